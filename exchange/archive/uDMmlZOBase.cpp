#include "exchange/archive/uDMmlZOBase.h"

#include <cmath>

namespace px::exchange {

namespace {
std::vector<QByteArray> Gross(std::initializer_list<const char*> l)
{
    std::vector<QByteArray> v;
    for (const char* k : l)
        v.push_back(QByteArray(k).toUpper());
    return v;
}

const std::vector<QByteArray>& KontoKeys()
{
    static const std::vector<QByteArray> k = Gross({"KontoID", "KontoTyp", "BLZ", "Kontonummer", "Kontoname", "Kontowaehrung", "OnlineZugang",
                                                    "Verrechnungstyp", "AnzahlDerBuchungen", "AnzahlDerKonten", "InhaberName"});
    return k;
}

const std::vector<const char*>& BuchungKeyNamen()
{
    static const std::vector<const char*> k{"BuchungID", "Buchungsdatum", "Valuta", "KontoID", "Inhaberkontoname", "EmpfAdressID", "EmpfBLZ", "EmpfKontonummer", "Empfaenger",
         "Empfaengerkonto", "Vorgang", "KategorieID1", "KategorieID2", "KategorieID3", "KategorieID4", "KategorieID5", "Kategorie1",
         "Kategorie2", "Kategorie3", "Kategorie4", "Kategorie5", "MWSTSatz", "Notiz", "Verwendungszweck1bis8", "Verwendungszweck9bis16",
         "Kurs", "BetragEUR", "Waehrung", "DateiAttachment", "Status", "ZAst", "SolZ", "Standort", "Art", "BuchNummer", "GegenkontoID",
         "SplittID", "BuchungsNr"};
    return k;
}

const std::vector<QByteArray>& BuchungKeys()
{
    static const std::vector<QByteArray> k = [] {
        std::vector<QByteArray> v;
        for (const char* n : BuchungKeyNamen())
            v.push_back(QByteArray(n).toUpper());
        return v;
    }();
    return k;
}
} // namespace

bool TDMmlZOClass::OpenNext()
{
    if (!m_archiv.OpenSection(m_section))
        return false;
    ReadRecord();
    return true;
}

bool TDMmlZOClass::OpenFirstChild()
{
    if (!m_archiv.FindSubSection(m_section))
        return false;
    ReadRecord();
    return true;
}

bool TDMmlZOClass::OpenNextChild()
{
    if (!m_archiv.FindNextSubSection())
        return false;
    ReadRecord();
    return true;
}

QString Unterschied(const TMmlKontoFelder& a, const TMmlKontoFelder& b)
{
    const struct {
        const char* key;
        bool gleich;
    } felder[] = {{"KontoID", a.KontoID == b.KontoID},
                  {"KontoTyp", a.KontoTyp == b.KontoTyp},
                  {"BLZ", a.BLZ == b.BLZ},
                  {"Kontonummer", a.Kontonummer == b.Kontonummer},
                  {"Kontoname", a.Kontoname == b.Kontoname},
                  {"Kontowaehrung", a.Kontowaehrung == b.Kontowaehrung},
                  {"OnlineZugang", a.OnlineZugang == b.OnlineZugang},
                  {"Verrechnungstyp", a.Verrechnungstyp == b.Verrechnungstyp},
                  {"AnzahlDerBuchungen", a.AnzahlDerBuchungen == b.AnzahlDerBuchungen},
                  {"AnzahlDerKonten", a.AnzahlDerKonten == b.AnzahlDerKonten},
                  {"InhaberName", a.InhaberName == b.InhaberName}};
    for (const auto& f : felder)
        if (!f.gleich)
            return QString::fromLatin1(f.key);
    return {};
}

QString Unterschied(const TMmlBuchungFelder& a, const TMmlBuchungFelder& b)
{
    auto tag = [](double x, double y) { return std::llround(x * 86400000.0) == std::llround(y * 86400000.0); };
    auto cent = [](double x, double y) { return std::llround(x * 100.0) == std::llround(y * 100.0); };
    auto zahl = [](double x, double y) { return x == y || std::fabs(x - y) <= 1e-12 * std::max(std::fabs(x), std::fabs(y)); };
    bool kat = true;
    for (int i = 0; i < 5; ++i)
        kat = kat && a.KategorieID[i] == b.KategorieID[i] && a.Kategorie[i] == b.Kategorie[i];
    const struct {
        const char* key;
        bool gleich;
    } felder[] = {{"BuchungID", a.BuchungID == b.BuchungID},
                  {"Buchungsdatum", tag(a.Buchungsdatum, b.Buchungsdatum)},
                  {"Valuta", tag(a.Valuta, b.Valuta)},
                  {"KontoID", a.KontoID == b.KontoID},
                  {"Inhaberkontoname", a.Inhaberkontoname == b.Inhaberkontoname},
                  {"EmpfAdressID", a.EmpfAdressID == b.EmpfAdressID},
                  {"EmpfBLZ", a.EmpfBLZ == b.EmpfBLZ},
                  {"EmpfKontonummer", a.EmpfKontonummer == b.EmpfKontonummer},
                  {"Empfaenger", a.Empfaenger == b.Empfaenger},
                  {"Empfaengerkonto", a.Empfaengerkonto == b.Empfaengerkonto},
                  {"Vorgang", a.Vorgang == b.Vorgang},
                  {"Kategorie", kat},
                  {"MWSTSatz", zahl(a.MWSTSatz, b.MWSTSatz)},
                  {"Notiz", a.Notiz == b.Notiz},
                  {"Verwendungszweck1bis8", a.Verwendungszweck1bis8 == b.Verwendungszweck1bis8},
                  {"Verwendungszweck9bis16", a.Verwendungszweck9bis16 == b.Verwendungszweck9bis16},
                  {"Kurs", zahl(a.Kurs, b.Kurs)},
                  {"BetragEUR", cent(a.BetragEUR, b.BetragEUR)},
                  {"Waehrung", a.Waehrung == b.Waehrung},
                  {"DateiAttachment", a.DateiAttachment == b.DateiAttachment},
                  {"Status", a.Status == b.Status},
                  {"ZAst", zahl(a.ZAst, b.ZAst)},
                  {"SolZ", zahl(a.SolZ, b.SolZ)},
                  {"Standort", a.Standort == b.Standort},
                  {"Art", a.Art == b.Art},
                  {"BuchNummer", a.BuchNummer == b.BuchNummer},
                  {"GegenkontoID", a.GegenkontoID == b.GegenkontoID},
                  {"SplittID", a.SplittID == b.SplittID}};
    for (const auto& f : felder)
        if (!f.gleich)
            return QString::fromLatin1(f.key);
    return {};
}

void TDMmlZOKonto::ClearRecord()
{
    static_cast<TMmlKontoFelder&>(*this) = TMmlKontoFelder{};
}

void TDMmlZOKonto::ReadRecord()
{
    ClearRecord();
    LiesSchluessel(KontoKeys(), [this](int i, TMmlWert w) {
        switch (i) {
        case 0: KontoID = int(TObjMmlBase::IntVon(w)); break;
        case 1: KontoTyp = int(TObjMmlBase::IntVon(w)); break;
        case 2: BLZ = m_archiv.TextVon(w); break;
        case 3: Kontonummer = m_archiv.TextVon(w); break;
        case 4: Kontoname = m_archiv.TextVon(w); break;
        case 5: Kontowaehrung = m_archiv.TextVon(w); break;
        case 6: OnlineZugang = int(TObjMmlBase::IntVon(w)); break;
        case 7: Verrechnungstyp = int(TObjMmlBase::IntVon(w)); break;
        case 8: AnzahlDerBuchungen = int(TObjMmlBase::IntVon(w)); break;
        case 9: AnzahlDerKonten = int(TObjMmlBase::IntVon(w)); break;
        case 10: InhaberName = m_archiv.TextVon(w); break;
        default: break;
        }
    });
}

void TDMmlZOKonto::WriteRecord()
{
    TObjMmlBase& a = m_archiv;
    a.WriteInteger(QStringLiteral("KontoID"), KontoID);
    a.WriteInteger(QStringLiteral("KontoTyp"), KontoTyp);
    a.WriteString(QStringLiteral("BLZ"), BLZ);
    a.WriteString(QStringLiteral("Kontonummer"), Kontonummer);
    a.WriteString(QStringLiteral("Kontoname"), Kontoname);
    a.WriteString(QStringLiteral("Kontowaehrung"), Kontowaehrung);
    a.WriteInteger(QStringLiteral("OnlineZugang"), OnlineZugang);
    a.WriteInteger(QStringLiteral("Verrechnungstyp"), Verrechnungstyp);
    a.WriteInteger(QStringLiteral("AnzahlDerBuchungen"), AnzahlDerBuchungen);
    a.WriteInteger(QStringLiteral("AnzahlDerKonten"), AnzahlDerKonten);
    a.WriteString(QStringLiteral("InhaberName"), InhaberName);
}

void TDMmlZOBuchung::ClearRecord()
{
    static_cast<TMmlBuchungFelder&>(*this) = TMmlBuchungFelder{};
    m_fehler.clear();
}

void TDMmlZOBuchung::ReadRecord()
{
    ClearRecord();
    LiesSchluessel(BuchungKeys(), [this](int i, TMmlWert w) {
        auto ganz = [&] { return int(TObjMmlBase::IntVon(w)); };
        auto text = [&] { return m_archiv.TextVon(w); };
        auto falsch = [&](const char* was) {
            if (m_fehler.isEmpty())
                m_fehler = QStringLiteral("Zeile %1, Feld %2: \"%3\" ist %4.")
                               .arg(m_archiv.ZeileVon(w))
                               .arg(QString::fromLatin1(BuchungKeyNamen()[size_t(i)]), m_archiv.TextVon(w).left(40), QString::fromUtf8(was));
        };
        auto datum = [&](double& ziel) {
            if (!TObjMmlBase::DatumStrikt(w, ziel))
                falsch("kein Datum");
        };
        auto zahl = [&](double& ziel) {
            if (!TObjMmlBase::FloatStrikt(w, ziel))
                falsch("keine Zahl");
        };
        auto betrag = [&](double& ziel) {
            if (!TObjMmlBase::BetragStrikt(w, ziel))
                falsch("kein Betrag bis 99.999.999.999,99");
        };
        switch (i) {
        case 0: BuchungID = ganz(); break;
        case 1: datum(Buchungsdatum); break;
        case 2: datum(Valuta); break;
        case 3: KontoID = ganz(); break;
        case 4: Inhaberkontoname = text(); break;
        case 5: EmpfAdressID = ganz(); break;
        case 6: EmpfBLZ = text(); break;
        case 7: EmpfKontonummer = text(); break;
        case 8: Empfaenger = text(); break;
        case 9: Empfaengerkonto = text(); break;
        case 10: Vorgang = text(); break;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: KategorieID[i - 11] = ganz(); break;
        case 16:
        case 17:
        case 18:
        case 19:
        case 20: Kategorie[i - 16] = text(); break;
        case 21: zahl(MWSTSatz); break;
        case 22: Notiz = text(); break;
        case 23: Verwendungszweck1bis8 = text(); break;
        case 24: Verwendungszweck9bis16 = text(); break;
        case 25: zahl(Kurs); break;
        case 26: betrag(BetragEUR); break;
        case 27: Waehrung = text(); break;
        case 28: DateiAttachment = text(); break;
        case 29: Status = ganz(); break;
        case 30: zahl(ZAst); break;
        case 31: zahl(SolZ); break;
        case 32: Standort = ganz(); break;
        case 33: Art = ganz(); break;
        case 34: BuchNummer = text(); break;
        case 35: GegenkontoID = ganz(); break;
        case 36: SplittID = ganz(); break;
        case 37: BuchungsNr = ganz(); break;
        default: break;
        }
    });
}

void TDMmlZOBuchung::WriteRecord()
{
    TObjMmlBase& a = m_archiv;
    a.WriteInteger(QStringLiteral("BuchungID"), BuchungID);
    a.WriteDate(QStringLiteral("Buchungsdatum"), Buchungsdatum);
    a.WriteDate(QStringLiteral("Valuta"), Valuta);
    a.WriteInteger(QStringLiteral("KontoID"), KontoID);
    a.WriteString(QStringLiteral("Inhaberkontoname"), Inhaberkontoname);
    a.WriteInteger(QStringLiteral("EmpfAdressID"), EmpfAdressID);
    a.WriteString(QStringLiteral("EmpfBLZ"), EmpfBLZ);
    a.WriteString(QStringLiteral("EmpfKontonummer"), EmpfKontonummer);
    a.WriteString(QStringLiteral("Empfaenger"), Empfaenger);
    if (!Empfaengerkonto.isEmpty())
        a.WriteString(QStringLiteral("Empfaengerkonto"), Empfaengerkonto);
    if (!Vorgang.isEmpty())
        a.WriteString(QStringLiteral("Vorgang"), Vorgang);
    static const QString kId[5] = {QStringLiteral("KategorieID1"), QStringLiteral("KategorieID2"), QStringLiteral("KategorieID3"),
                                   QStringLiteral("KategorieID4"), QStringLiteral("KategorieID5")};
    static const QString kName[5] = {QStringLiteral("Kategorie1"), QStringLiteral("Kategorie2"), QStringLiteral("Kategorie3"),
                                     QStringLiteral("Kategorie4"), QStringLiteral("Kategorie5")};
    for (int i = 0; i < 5; ++i)
        if (KategorieID[i] != 0)
            a.WriteInteger(kId[i], KategorieID[i]);
    for (int i = 0; i < 5; ++i)
        a.WriteString(kName[i], Kategorie[i]);
    // Whole rates as integers, as always; a fractional rate keeps its fraction.
    if (MWSTSatz == std::floor(MWSTSatz) && std::fabs(MWSTSatz) < 1e9)
        a.WriteInteger(QStringLiteral("MWSTSatz"), qint64(MWSTSatz));
    else
        a.WriteFloat(QStringLiteral("MWSTSatz"), MWSTSatz);
    a.WriteString(QStringLiteral("Notiz"), Notiz);
    a.WriteString(QStringLiteral("Verwendungszweck1bis8"), Verwendungszweck1bis8);
    a.WriteString(QStringLiteral("Verwendungszweck9bis16"), Verwendungszweck9bis16);
    a.WriteFloat(QStringLiteral("Kurs"), Kurs);
    if (BetragEUR != 0)
        a.WriteFloat(QStringLiteral("BetragEUR"), BetragEUR);
    a.WriteString(QStringLiteral("Waehrung"), Waehrung);
    if (!DateiAttachment.isEmpty())
        a.WriteString(QStringLiteral("DateiAttachment"), DateiAttachment);
    a.WriteInteger(QStringLiteral("Status"), Status);
    a.WriteFloat(QStringLiteral("ZAst"), ZAst);
    a.WriteFloat(QStringLiteral("SolZ"), SolZ);
    a.WriteInteger(QStringLiteral("Standort"), Standort);
    if (Art != 0)
        a.WriteInteger(QStringLiteral("Art"), Art);
    a.WriteString(QStringLiteral("BuchNummer"), BuchNummer);
    a.WriteInteger(QStringLiteral("GegenkontoID"), GegenkontoID);
    a.WriteInteger(QStringLiteral("SplittID"), SplittID);
}

TDMmlZOBase::TDMmlZOBase()
    : m_archiv(std::make_unique<TObjMmlBase>()), m_konto(std::make_unique<TDMmlZOKonto>(*m_archiv)),
      m_buchung(std::make_unique<TDMmlZOBuchung>(*m_archiv))
{
}

TDMmlZOBase::~TDMmlZOBase()
{
    m_buchung.reset();
    m_konto.reset();
}

bool TDMmlZOBase::Read()
{
    m_readError = !m_archiv->Read();
    return m_readError;
}

} // namespace px::exchange
