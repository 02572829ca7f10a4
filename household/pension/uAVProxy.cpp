#include "household/pension/uAVProxy.h"

#include "base/ProgramPaths.h"
#include "platform/Registry.h"
#include "platform/pension/AVStandin.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace px::household::rente {

namespace {

const char* const kAVFunktionen[] = {
    "avInit", "avEinzelergebnis", "avFoerderrechner", "avKinderoptimierung", "avAnbieterEinzelberechnung",
    "avTarifeEinesAnbieters", "avFondsFuerStrategie", "avStrategienFuerTarif", "avFonds", "avZwischenergebnis",
    "avAnbieterdaten", "avAnbieterarten", "avFondsinformationen", "avStrategieinformationen", "avVersicherungsverlauf",
    "avLeistungsfragen", "avLeistungsantworten", "avSpezifischeTarifbedingungen", "avSpezifischeTarifantworten",
    "avSpalteninfos", "avEnumLeistungsfragenkategorien", "avEnumWerstellung", "avEnumFondstypen", "avEnumRentenfaktoren",
    "avEnumFondsentfernung", "avEnumAusgabeAufschlag", "avEnumBundeslaender", "avEnumPersonengruppen", "avSteuersatz"};

using TAus = qint32 (*)(qint32, char*);
using TIdAus = qint32 (*)(qint32, qint32, char*);
using TZweiIdAus = qint32 (*)(qint32, qint32, qint32, char*);
using TEinAus = qint32 (*)(qint32, const char*, qint32, char*);
using TModusEinAus = qint32 (*)(qint32, qint32, const char*, qint32, char*);
using TInit = qint32 (*)(qint32);
using TSparplan = qint32 (*)(const char*, char*);

template <class T>
void Setze(QByteArray& b, int pos, T v)
{
    std::memcpy(b.data() + pos, &v, sizeof(T));
}
template <class T>
T Wert(const QByteArray& b, int pos)
{
    T v;
    std::memcpy(&v, b.constData() + pos, sizeof(T));
    return v;
}

// The part both savings-plan records share (offsets 0 to 2263).
QByteArray Sparplankopf(const TEingaben& e, int groesse, int zahlweise)
{
    QByteArray b(groesse, '\0');
    const TPersonendaten& p = e.Personen[0];
    const int alter = AlterAm(p.Geburtsdatum, e.Vertragsbeginn);
    Setze<qint32>(b, 0, EnumCode(TMM_GESCHLECHT, p.Geschlecht));
    Setze<qint32>(b, 4, alter);
    Setze<qint32>(b, 8, e.Rentenbeginn - alter);
    Setze<qint32>(b, 12, zahlweise);
    const QByteArray block = (e.ZulagenVon ? *e.ZulagenVon : e.Zulagen).Block();
    std::memcpy(b.data() + 16, block.constData(), size_t(block.size()));
    return b;
}

template <size_t N>
void SetzeFaktoren(QByteArray& b, int pos, const std::array<std::array<double, 6>, N>& f)
{
    for (size_t i = 0; i < N; ++i)
        for (size_t k = 0; k < 6; ++k)
            Setze<double>(b, pos + int((i * 6 + k) * 8), f[i][k]);
}

} // namespace

QString AVOrdner()
{
    const QString exe = GetExePath();
    for (const QString& o : {exe, exe + QStringLiteral("../lib/pennox/"), exe + QStringLiteral("../lib/")})
        if (QFileInfo(o + QStringLiteral("AVProxy.so")).isFile())
            return QDir::cleanPath(o) + QLatin1Char('/');
    return {};
}

int AVZugangscode()
{
    return platform::regReadInteger(platform::RegRoot::LocalMachine, QString::fromLatin1(pension::kZugangscodeSchluessel),
                          QString::fromLatin1(pension::kZugangscodeName), pension::kZugangscodeStandard);
}

QByteArray BankEingabe(const TEingaben& e, const TBanksparplan& p)
{
    static const int frequenz[] = {0, 4, 3, 2, 1};
    QByteArray b = Sparplankopf(e, kBankEingabe, e.Zahlweise >= 0 && e.Zahlweise <= 4 ? frequenz[e.Zahlweise] : 0);
    Setze<double>(b, 2264, p.Wert2);
    Setze<double>(b, 2272, 0.0);
    Setze<qint32>(b, 2280, e.Vertragsbeginn.month());
    Setze<qint32>(b, 2284, e.Vertragsbeginn.year());
    Setze<double>(b, 2288, p.Wert1);
    SetzeFaktoren(b, 2296, p.Faktoren);
    // 2488: the plan's reserve, zero.
    for (int j = 0; j < kJahre; ++j)
        Setze<double>(b, 2496 + j * 8, size_t(j) < p.Reihe1.size() ? p.Reihe1[size_t(j)] : 0.0);
    return b;
}

QByteArray FondsEingabe(const TEingaben& e, const TFondssparplan& p)
{
    static const int frequenz[] = {1, 4, 3, 2, 1};
    QByteArray b = Sparplankopf(e, kFondsEingabe, e.Zahlweise >= 1 && e.Zahlweise <= 3 ? frequenz[e.Zahlweise] : 1);
    Setze<double>(b, 2264, e.Wertentwicklung / 100);
    Setze<qint32>(b, 2272, e.Vertragsbeginn.month());
    Setze<qint32>(b, 2276, e.Vertragsbeginn.year());
    Setze<double>(b, 2280, p.Wert1);
    Setze<double>(b, 2288, p.Wert2);
    Setze<double>(b, 2296, p.Wert3);
    Setze<double>(b, 2304, p.Wert4);
    Setze<qint32>(b, 2312, p.Kennzahl);
    Setze<qint32>(b, 2316, 0);
    Setze<double>(b, 2320, p.Wert5);
    SetzeFaktoren(b, 2328, p.Faktoren);
    return b;
}

TSparplanErgebnis LeseSparplanErgebnis(const QByteArray& b)
{
    TSparplanErgebnis r;
    const char* hinweis = b.constData() + 2688;
    r.Hinweis = QString::fromLatin1(hinweis, qsizetype(strnlen(hinweis, 128)));
    r.KapitalGarantiert = Wert<double>(b, 2824);
    r.KapitalPrognose = std::max(Wert<double>(b, 2872), r.KapitalGarantiert);
    r.RenteGarantiert = Wert<double>(b, 2880);
    r.RentePrognose = Wert<double>(b, 2928);
    r.RenditeEigenbeitrag = Wert<double>(b, 3288);
    r.RenditeGesamtbeitrag = Wert<double>(b, 3296);
    return r;
}

TAVProxy::TAVProxy(const QString& ordner) : m_ein(kEingabePuffer, '\0'), m_aus(kAusgabePuffer, '\0')
{
    const QString o = ordner.isEmpty() ? QString() : QDir(ordner).path() + QLatin1Char('/');
    m_av.setFileName(o + QStringLiteral("AVProxy.so"));
    if (o.isEmpty() || !m_av.load())
        throw EAVFehler(QStringLiteral("AVProxy.DLL nicht gefunden bzw. kann nicht geladen werden."));
    m_rk.setFileName(o + QStringLiteral("Korvani.so"));
    if (!m_rk.load())
        throw EAVFehler(QStringLiteral("Korvani.DLL nicht gefunden bzw. kann nicht geladen werden."));
    try {
        LeseDatendatei(o + QStringLiteral("bank.bin"), m_bank);
        LeseDatendatei(o + QStringLiteral("fonds.bin"), m_fonds);
        LeseDatendatei(o + QStringLiteral("Fragen.bin"), m_fragen);
    } catch (const EStreamFehler& e) {
        throw EAVFehler(e.Text());
    }
    for (const char* name : kAVFunktionen)
        m_funktionen.emplace_back(name, Binde(m_av, name));
    m_funktionen.emplace_back("rk_fonds", Binde(m_rk, "rk_fonds"));
    m_funktionen.emplace_back("rk_bank", Binde(m_rk, "rk_bank"));
    if (reinterpret_cast<TInit>(Binde(m_av, "avInit"))(AVZugangscode()) != 1)
        throw EAVFehler(QStringLiteral("AVProxy DLL kann nicht initialisiert werden"));
}

TAVProxy::~TAVProxy()
{
    m_av.unload();
    m_rk.unload();
}

TAVProxy::TFunktion TAVProxy::Binde(QLibrary& lib, const char* name)
{
    for (const auto& f : m_funktionen)
        if (f.first == name)
            return f.second;
    const TFunktion f = lib.resolve(name);
    if (!f)
        throw EAVFehler(QStringLiteral("Funktion %1 in AVProxy.DLL nicht gefunden").arg(QLatin1String(name)));
    return f;
}

void TAVProxy::Eingabe(const TEingaben& e)
{
    TRentenSchreiber s;
    e.Write(s);
    // A cut input set would be read as a different question.
    if (s.Daten().size() > kEingabePuffer)
        throw EAVFehler(QStringLiteral("Die Eingaben sind zu umfangreich für den Rentenrechner."));
    std::memcpy(m_ein.data(), s.Daten().constData(), size_t(s.Daten().size()));
    m_einLaenge = qint32(s.Daten().size());
}

template <class T>
T TAVProxy::Lies(const char* fehlertext) const
{
    TRentenLeser l(m_aus);
    T t;
    try {
        if constexpr (std::is_same_v<T, TKurzinfoliste> || std::is_same_v<T, TPersonengruppen> || std::is_same_v<T, TZwischenergebnisse> ||
                      std::is_same_v<T, TLeistungsantworten> || std::is_same_v<T, TLeistungsfragen>)
            LeseListe(l, t);
        else
            t.Read(l);
    } catch (const EStreamFehler& e) {
        throw EAVFehler(QString::fromUtf8(fehlertext) + QStringLiteral(": ") + e.Text().trimmed());
    }
    return t;
}

TKurzinfoliste TAVProxy::Bundeslaender()
{
    if (reinterpret_cast<TAus>(Binde(m_av, "avEnumBundeslaender"))(kAusgabePuffer, m_aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Kann Bundesländer nicht lesen"));
    return Lies<TKurzinfoliste>("Kann Bundesländer nicht lesen");
}

TPersonengruppen TAVProxy::Personengruppen()
{
    if (reinterpret_cast<TAus>(Binde(m_av, "avEnumPersonengruppen"))(kAusgabePuffer, m_aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Kann Personengruppen nicht lesen"));
    TPersonengruppen g = Lies<TPersonengruppen>("Kann Personengruppen nicht lesen");
    for (TPersonengruppe& p : g)
        if (p.Name == QLatin1String("Erziehungsurlaub 3 Jahre (RV-pflichtig)")) {
            p.Name = QStringLiteral("Erziehungszeit 3 Jahre (RV-pflichtig)");
            break;
        }
    return g;
}

int TAVProxy::Steuersatz(int einkommen, int steuertabelle)
{
    if (reinterpret_cast<TZweiIdAus>(Binde(m_av, "avSteuersatz"))(einkommen, EnumCode(TMM_STEUERTABELLE, steuertabelle), kAusgabePuffer,
                                                                m_aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Kann Steuersatz nicht ermitteln"));
    TRentenLeser l(m_aus);
    return l.Int();
}

TFoerderungen TAVProxy::Foerderrechner(const TEingaben& e)
{
    Eingabe(e);
    if (reinterpret_cast<TEinAus>(Binde(m_av, "avFoerderrechner"))(kEingabePuffer, m_ein.constData(), kAusgabePuffer, m_aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Kann Förderrechner nicht aufrufen"));
    return Lies<TFoerderungen>("Kann Förderrechner nicht aufrufen");
}

TFoerderungen TAVProxy::Kinderoptimierung(const TEingaben& e)
{
    Eingabe(e);
    if (reinterpret_cast<TEinAus>(Binde(m_av, "avKinderoptimierung"))(kEingabePuffer, m_ein.constData(), kAusgabePuffer, m_aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Kann Förderrechner nicht aufrufen"));
    return Lies<TFoerderungen>("Kann Förderrechner nicht aufrufen");
}

TZwischenergebnisse TAVProxy::Zwischenergebnis(int modus, const TEingaben& e)
{
    Eingabe(e);
    if (reinterpret_cast<TModusEinAus>(Binde(m_av, "avZwischenergebnis"))(modus, kEingabePuffer, m_ein.constData(), kAusgabePuffer,
                                                                           m_aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Kann Zwischenergebnis nicht aufrufen"));
    return Lies<TZwischenergebnisse>("Kann Zwischenergebnis nicht aufrufen");
}

TBerechnungsergebnis TAVProxy::Einzelergebnis(const TEingaben& e)
{
    TRentenSchreiber s;
    e.Write(s);
    const qint32 rc = reinterpret_cast<TEinAus>(Binde(m_av, "avEinzelergebnis"))(qint32(s.Daten().size()), s.Daten().constData(),
                                                                                 kAusgabePuffer, m_aus.data());
    if (rc == 1)
        return Lies<TBerechnungsergebnis>("Kann avEinzelergebnis nicht aufrufen");
    if (rc == 1003) {
        TBerechnungsfehler f = Lies<TBerechnungsfehler>("Kann avEinzelergebnis nicht aufrufen");
        const QString text = f.Text;
        throw EAVBerechnungsfehler(text, std::move(f));
    }
    if (rc == 1004) {
        TBerechnungsfehler f;
        f.Code = -1004;
        f.Text = QStringLiteral("Das über wir nochmal");
        throw EAVBerechnungsfehler(QStringLiteral("Das üben wir nochmal"), std::move(f));
    }
    throw EAVFehler(QStringLiteral("Kann avEinzelergebnis nicht aufrufen Nr:%1").arg(rc));
}

TAnbieterDaten TAVProxy::Anbieterdaten(int anbieterId)
{
    if (reinterpret_cast<TIdAus>(Binde(m_av, "avAnbieterdaten"))(anbieterId, kAusgabePuffer, m_aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Kann Anbieterdaten nicht lesen"));
    return Lies<TAnbieterDaten>("Kann Anbieterdaten nicht lesen");
}

TLeistungsantworten TAVProxy::Tarifantworten(int tarifId, int strategieId)
{
    if (reinterpret_cast<TZweiIdAus>(Binde(m_av, "avSpezifischeTarifantworten"))(tarifId, strategieId, kAusgabePuffer, m_aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Kann Tarifantworten nicht lesen"));
    return Lies<TLeistungsantworten>("Kann Tarifantworten nicht lesen");
}

TLeistungsantworten TAVProxy::Leistungsantworten(int tarifId)
{
    if (reinterpret_cast<TIdAus>(Binde(m_av, "avLeistungsantworten"))(tarifId, kAusgabePuffer, m_aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Kann Leistungsantworten nicht lesen"));
    return Lies<TLeistungsantworten>("Kann Leistungsantworten nicht lesen");
}

TLeistungsfragen TAVProxy::Leistungsfragen(int produktArt)
{
    if (reinterpret_cast<TIdAus>(Binde(m_av, "avLeistungsfragen"))(EnumCode(TMM_ProduktArt, produktArt), kAusgabePuffer, m_aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Kann Leistungsfragen nicht lesen"));
    return Lies<TLeistungsfragen>("Kann Leistungsfragen nicht lesen");
}

TSparplanErgebnis TAVProxy::Banksparplan(int id, const TEingaben& e)
{
    const auto it = std::find_if(m_bank.begin(), m_bank.end(), [id](const TBanksparplan& p) { return p.ID == id; });
    if (it == m_bank.end())
        throw EAVFehler(QStringLiteral("Ungültige ID für Banksparplan"));
    const QByteArray ein = BankEingabe(e, *it);
    QByteArray aus(kSparplanErgebnis, '\0');
    if (reinterpret_cast<TSparplan>(Binde(m_rk, "rk_bank"))(ein.constData(), aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Fehler beim auslesen der Banksparplandaten"));
    return LeseSparplanErgebnis(aus);
}

TSparplanErgebnis TAVProxy::Fondssparplan(int id, const TEingaben& e)
{
    const auto it = std::find_if(m_fonds.begin(), m_fonds.end(), [id](const TFondssparplan& p) { return p.ID == id; });
    if (it == m_fonds.end())
        throw EAVFehler(QStringLiteral("Ungültige ID für Fondssparplan"));
    const QByteArray ein = FondsEingabe(e, *it);
    QByteArray aus(kSparplanErgebnis, '\0');
    if (reinterpret_cast<TSparplan>(Binde(m_rk, "rk_fonds"))(ein.constData(), aus.data()) != 1)
        throw EAVFehler(QStringLiteral("Fehler beim auslesen der Fondssparplandaten"));
    return LeseSparplanErgebnis(aus);
}

TAnbieterDaten TAVProxy::SparplanAnbieter(int bankId, int fondsId) const
{
    TAnbieterDaten d;
    const auto fuelle = [&d](const auto& p) {
        d.Name = p.Anbieter;
        d.Telefon = p.Telefon;
        d.EMail = p.EMail;
        d.Internet = p.Internet;
    };
    if (fondsId != 0) {
        const auto it = std::find_if(m_fonds.begin(), m_fonds.end(), [fondsId](const TFondssparplan& p) { return p.ID == fondsId; });
        if (it == m_fonds.end())
            throw EAVFehler(QStringLiteral("Ungültige ID für Fondssparplan"));
        fuelle(*it);
    } else {
        const auto it = std::find_if(m_bank.begin(), m_bank.end(), [bankId](const TBanksparplan& p) { return p.ID == bankId; });
        if (it == m_bank.end())
            throw EAVFehler(QStringLiteral("Ungültige ID für Banksparplan"));
        fuelle(*it);
    }
    return d;
}

std::unique_ptr<TBSFragenkatalog> TAVProxy::SparplanFragen(int bankId, int fondsId) const
{
    auto k = std::make_unique<TBSFragenkatalog>();
    for (int i = 0; i < m_fragen.Count(); ++i)
        if (m_fragen[i].BanksparplanID == bankId && m_fragen[i].FondssparplanID == fondsId)
            k->Add(&m_fragen[i]);
    return k;
}

} // namespace px::household::rente
