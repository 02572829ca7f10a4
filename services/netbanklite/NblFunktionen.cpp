#include "services/netbanklite/NblFunktionen.h"

#include "services/netbanklite/NblDienste.h"

namespace px::services::nbl {

TCoNbLite::TCoNbLite() : m_bac(std::make_unique<TBACInterface>()) {}

QString FehlerAntwort()
{
    tKeyValueBearbeitung a;
    a.AddInteger(QStringLiteral("RC"), -1);
    a.AddString(QStringLiteral("RCText"), GetRCText(-1));
    return a.GetText();
}

void TCoNbLite::AnswerUndefined()
{
    m_antwort.Clear();
    m_antwort.AddInteger(QStringLiteral("RC"), -1);
    m_antwort.AddString(QStringLiteral("RCText"), QStringLiteral("undefinierter Fehler -1"));
}

QString TCoNbLite::Funktion(const QString& kvbIn)
{
    m_anfrage.SetText(kvbIn);
    m_antwort.Clear();
    const QString f = m_anfrage.GetString(QStringLiteral("Funktion"));
    if (f == QLatin1String("ChipKartenWizard")) {
        m_bac->CardTerminalWizard(m_antwort);
    } else if (f == QLatin1String("HbciKontaktWizard")) {
        // Only the key's presence counts.
        if (m_anfrage.KeyExists(QStringLiteral("New")))
            m_bac->NewContactWizard();
        else
            m_bac->ContactWizard();
    } else if (f == QLatin1String("GKauslesen")) {
        ReadGeldKarte(m_antwort);
    } else if (f == QLatin1String("HbciKontenForBlz")) {
        HbciKontenForBlz();
    } else if (f == QLatin1String("Internet")) {
        Internet();
    } else if (f == QLatin1String("GetKontactProps")) {
        if (!m_bac->GetContactProps(m_anfrage, m_antwort))
            m_antwort.Clear();
    } else {
        AnswerUndefined();
    }
    return m_antwort.GetText();
}

void TCoNbLite::HbciKontenForBlz()
{
    const QString blz = m_anfrage.GetString(QStringLiteral("Blz"));
    tKeyValueBearbeitung kontakte;
    m_bac->ListContacts(kontakte);
    int n = 0;
    for (int b = 1; kontakte.KeyExistsIdx(QStringLiteral("KontaktName"), b); ++b) {
        tKeyValueBearbeitung konten;
        konten.AddString(QStringLiteral("KontaktName"), kontakte.GetStringIdx(QStringLiteral("KontaktName"), b));
        m_bac->ListAccounts(konten);
        for (int c = 1; konten.KeyExistsIdx(QStringLiteral("KontoNr"), c); ++c) {
            if (konten.GetStringIdx(QStringLiteral("Blz"), c) != blz)
                continue;
            ++n;
            m_antwort.AddStringIdx(QStringLiteral("HauptBlz"), kontakte.GetStringIdx(QStringLiteral("Blz"), b), n);
            m_antwort.AddStringIdx(QStringLiteral("BenutzerKennung"), kontakte.GetStringIdx(QStringLiteral("BenutzerKennung"), b), n);
            m_antwort.AddStringIdx(QStringLiteral("UnterKMM"), QString(), n);
            m_antwort.AddStringIdx(QStringLiteral("Medium"), kontakte.GetStringIdx(QStringLiteral("Medium"), b), n);
            m_antwort.AddStringIdx(QStringLiteral("Blz"), konten.GetStringIdx(QStringLiteral("Blz"), c), n);
            m_antwort.AddStringIdx(QStringLiteral("KontoNr"), konten.GetStringIdx(QStringLiteral("KontoNr"), c), n);
            m_antwort.AddStringIdx(QStringLiteral("KontoWaehrung"), konten.GetStringIdx(QStringLiteral("Waehrung"), c), n);
            m_antwort.AddStringIdx(QStringLiteral("Inhaber1"), konten.GetStringIdx(QStringLiteral("Inhaber"), c), n);
            m_antwort.AddStringIdx(QStringLiteral("Inhaber2"), konten.GetStringIdx(QStringLiteral("Inhaber2"), c), n);
            m_antwort.AddStringIdx(QStringLiteral("Produkt"), konten.GetStringIdx(QStringLiteral("Produkt"), c), n);
            m_antwort.AddStringIdx(QStringLiteral("KundenId"), konten.GetStringIdx(QStringLiteral("KundenId"), c), n);
        }
    }
}

void TCoNbLite::Internet()
{
    std::int32_t rc = 0;
    QString info;
    const bool verbinden = m_anfrage.GetBoolean(QStringLiteral("Connect"));
    const bool trennen = m_anfrage.GetBoolean(QStringLiteral("DisConnect"));
    if (verbinden) {
        rc = InternetConnect(true, info) ? 0 : -1;
    } else if (trennen) {
        InternetConnect(false, info);
    } else {
        m_antwort.AddBoolean(QStringLiteral("AlreadyConnected"), Verbindung().bereitsVerbunden);
        m_antwort.AddBoolean(QStringLiteral("Connected"), Verbindung().verbunden);
    }
    m_antwort.AddInteger(QStringLiteral("RC"), rc);
    m_antwort.AddString(QStringLiteral("RCText"), GetRCText(rc));
    m_antwort.AddString(QStringLiteral("Internet InfoText"), info);
}

} // namespace px::services::nbl
