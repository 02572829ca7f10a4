#include "services/netbanklite/NblKontakte.h"

#include "services/netbanklite/NblDienste.h"

#include "platform/banking/SimCardReader.h"

namespace px::services::nbl {

using platform::SimContact;
using platform::SimUpdSegment;

EBACException::EBACException(std::int32_t code) : std::runtime_error(GetRCText(code).toStdString()), m_code(code) {}

std::function<bool(QList<SimContact>&)>& KontaktSpeicher()
{
    static std::function<bool(QList<SimContact>&)> f = [](QList<SimContact>& k) {
        QString fehler;
        return platform::LoadInstalledContacts(k, fehler);
    };
    return f;
}

QString TUserParameterData::GetValue(const QString& element) const
{
    QString v;
    if (m_aktuell >= 0 && m_aktuell < m_segmente.size())
        m_segmente[m_aktuell].Value(QString(), element, v);
    return v;
}

QString TUserParameterData::GetGroupValue(const QString& group, const QString& element) const
{
    if (element.isEmpty())
        return GetValue(group);
    QString v;
    if (m_aktuell >= 0 && m_aktuell < m_segmente.size())
        m_segmente[m_aktuell].Value(group, element, v);
    return v;
}

bool TUserParameterData::IsAllowed(const QString& code) const
{
    if (m_aktuell < 0 || m_aktuell >= m_segmente.size())
        return false;
    for (int n = 1;; ++n) {
        QString v;
        if (!m_segmente[m_aktuell].Value(QStringLiteral("ErlaubteGeschaeftsvorfaelle%1").arg(n), QStringLiteral("Geschaeftsvorfall1"), v))
            return false;
        if (v == code)
            return true;
    }
}

TBACInterface::TBACInterface()
{
    if (!KontaktSpeicher() || !KontaktSpeicher()(m_kontakte))
        throw EBACException(-1019);
}

void TBACInterface::ContactWizard()
{
    QList<SimContact> neu;
    if (!KontaktSpeicher() || !KontaktSpeicher()(neu))
        throw EBACException(-1019);
    m_kontakte = std::move(neu);
}

void TBACInterface::NewContactWizard()
{
    QList<SimContact> neu;
    if (KontaktSpeicher() && KontaktSpeicher()(neu))
        m_kontakte = std::move(neu);
}

void TBACInterface::CardTerminalWizard(tKeyValueBearbeitung& antwort) const
{
    QString grund;
    antwort.AddInteger(QStringLiteral("RC"), platform::InstalledCardTerminal(grund) ? 0 : -1);
}

int TBACInterface::Position(const QString& name) const
{
    for (int i = 0; i < m_kontakte.size(); ++i)
        if (m_kontakte[i].name == name)
            return i;
    return -1;
}

bool TBACInterface::ReadContact(const QString& name, int index, tKeyValueBearbeitung& r) const
{
    const int pos = name.isEmpty() ? index - 1 : Position(name);
    if (pos < 0 || pos >= m_kontakte.size())
        return false;
    const SimContact& k = m_kontakte[pos];
    if (!k.readable)
        return false;
    auto p = [&k](const char* n) { return k.properties.value(QString::fromLatin1(n)); };
    const bool disk = p("SecurityMediaType") == QLatin1String("0");
    r.AddStringIdx(QStringLiteral("Medium"), disk ? QStringLiteral("DISK") : QStringLiteral("CHIP"), index);
    if (disk) {
        r.AddStringIdx(QStringLiteral("DiscFile"), p("SecurityMediaID"), index);
        r.AddStringIdx(QStringLiteral("MediumTyp"), QStringLiteral("DISKRDH"), index);
    } else {
        r.AddStringIdx(QStringLiteral("MediumTyp"), p("SecurityProgID").contains(QLatin1String("DDV")) ? QStringLiteral("CHIP_DDV") : QStringLiteral("CHIP_RDH"),
                       index);
    }
    const bool synchron = p("NeedSynchronisation") == QLatin1String("0");
    r.AddStringIdx(QStringLiteral("Synchronized"), synchron ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), index);
    bool manuell = false;
    if (synchron)
        manuell = p("ManualUPD") == QLatin1String("1") || k.upd.isEmpty();
    r.AddStringIdx(QStringLiteral("ManualUpd"), manuell ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), index);
    r.AddStringIdx(QStringLiteral("HbciVersion"), p("HBCIVersion"), index);
    r.AddStringIdx(QStringLiteral("KontaktName"), p("Contact"), index);
    r.AddStringIdx(QStringLiteral("Blz"), k.blz, index);
    r.AddStringIdx(QStringLiteral("BenutzerKennung"), k.userId, index);
    r.AddStringIdx(QStringLiteral("KundenId"), p("CustomerID"), index);
    r.AddStringIdx(QStringLiteral("KomService"), p("DedadarareravuService"), index);
    r.AddStringIdx(QStringLiteral("KomAddress"), p("DedadarareravuAddress"), index);
    r.AddStringIdx(QStringLiteral("KomAdSuffix"), p("DedadarareravuAddressSuffix"), index);
    return true;
}

void TBACInterface::ListContacts(tKeyValueBearbeitung& r) const
{
    const QString name = r.GetString(QStringLiteral("KontaktName"));
    r.Clear();
    bool letzte = true;
    int geschrieben = 0;
    if (!name.isEmpty()) {
        letzte = ReadContact(name, 1, r);
        geschrieben = letzte ? 1 : 0;
    } else {
        for (int i = 1; i <= m_kontakte.size() && letzte; ++i) {
            letzte = ReadContact(QString(), i, r);
            if (letzte)
                ++geschrieben;
        }
    }
    // The number of contacts written, not of all: a reader must find every indexed one.
    r.AddInteger(QStringLiteral("Anzahl"), geschrieben);
    r.AddInteger(QStringLiteral("RC"), letzte ? 0 : -1);
}

void TBACInterface::ListAccounts(tKeyValueBearbeitung& r) const
{
    const QString name = r.GetString(QStringLiteral("KontaktName"));
    r.Clear();
    const int pos = Position(name);
    if (pos < 0) {
        r.AddInteger(QStringLiteral("RC"), -1);
        return;
    }
    const SimContact& k = m_kontakte[pos];
    TUserParameterData upd(k.upd);
    int h = 0;
    for (int s = 0; s < upd.Anzahl(); ++s) {
        if (upd.Name(s) != QLatin1String("HIUPD"))
            continue;
        upd.SelectSegment(s);
        ++h;
        const QString kv = QStringLiteral("Kontoverbindung1"), lim = QStringLiteral("Kontolimit1");
        r.AddStringIdx(QStringLiteral("KontoNr"), upd.GetGroupValue(kv, QStringLiteral("Kontonummer1")), h);
        r.AddStringIdx(QStringLiteral("Blz"), upd.GetGroupValue(kv, QStringLiteral("Kreditinstitutcode1")), h);
        r.AddStringIdx(QStringLiteral("KundenId"), upd.GetValue(QStringLiteral("Kundenid1")), h);
        r.AddStringIdx(QStringLiteral("Waehrung"), upd.GetValue(QStringLiteral("Kontowaehrung1")), h);
        r.AddStringIdx(QStringLiteral("Inhaber"), upd.GetValue(QStringLiteral("NameEins1")), h);
        r.AddStringIdx(QStringLiteral("Inhaber2"), upd.GetValue(QStringLiteral("NameZwei1")), h);
        r.AddStringIdx(QStringLiteral("Produkt"), upd.GetValue(QStringLiteral("Kontoproduktbezeichnung1")), h);
        r.AddStringIdx(QStringLiteral("LimitArt"), upd.GetGroupValue(lim, QStringLiteral("Art1")), h);
        r.AddStringIdx(QStringLiteral("LimitBetrag"), upd.GetGroupValue(lim, QStringLiteral("Betragswert1")), h);
        r.AddStringIdx(QStringLiteral("LimitWaehrung"), upd.GetGroupValue(lim, QStringLiteral("Betragswaehrung1")), h);
        r.AddStringIdx(QStringLiteral("LimitTage"), upd.GetGroupValue(lim, QStringLiteral("Tage1")), h);
        int typ = 2;
        if (upd.IsAllowed(QStringLiteral("HKUEB")) || k.properties.value(QStringLiteral("ManualUPD")) == QLatin1String("1"))
            typ = 0;
        else if (upd.IsAllowed(QStringLiteral("HKWPD")))
            typ = 1;
        r.AddIntegerIdx(QStringLiteral("KontoTyp"), typ, h);
    }
    r.AddInteger(QStringLiteral("Anzahl"), h);
    r.AddInteger(QStringLiteral("RC"), 0);
}

bool TBACInterface::FindContactByAccount(const QString& userId, const QString& blz, QString& kontakt, const QString& waehrung, const QString& kontoNr) const
{
    for (const SimContact& k : m_kontakte) {
        if (k.userId != userId)
            continue;
        for (const SimUpdSegment& s : k.upd) {
            QString b, n, w;
            s.Value(QStringLiteral("Kontoverbindung1"), QStringLiteral("Kreditinstitutcode1"), b);
            s.Value(QStringLiteral("Kontoverbindung1"), QStringLiteral("Kontonummer1"), n);
            s.Value(QString(), QStringLiteral("Kontowaehrung1"), w);
            if (b == blz && n == kontoNr && (waehrung.isEmpty() || w == waehrung)) {
                kontakt = k.name;
                return true;
            }
        }
    }
    kontakt.clear();
    return false;
}

bool TBACInterface::GetContactProps(const tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort) const
{
    antwort.Clear();
    QString name;
    if (!FindContactByAccount(anfrage.GetString(QStringLiteral("BenutzerKennung")), anfrage.GetString(QStringLiteral("Blz")), name,
                              anfrage.GetString(QStringLiteral("Waehrung")), anfrage.GetString(QStringLiteral("KontoNr"))))
        return false;
    const SimContact& k = m_kontakte[Position(name)];
    antwort.AddString(QStringLiteral("KontaktName"), k.properties.value(QStringLiteral("Contact")));
    antwort.AddString(QStringLiteral("HbciHauptBlz"), k.blz);
    antwort.AddString(QStringLiteral("Medium"), k.properties.value(QStringLiteral("SecurityMediaType")) == QLatin1String("0") ? QStringLiteral("DISK")
                                                                                                                        : QStringLiteral("CHIP"));
    return true;
}

} // namespace px::services::nbl
