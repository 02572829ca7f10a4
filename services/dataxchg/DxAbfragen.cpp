#include "services/dataxchg/DxAbfragen.h"

#include "base/NumberDate.h"
#include "data/jet/uJetFunctions.h"
#include "data/sql/uVXSqlBase.h"

#include <QDate>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>

namespace px::services::dataxchg {

namespace {

QString DateText(double dayNumber)
{
    const QDate d = dateFromDayNumber(dayNumber);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return d.toString(QStringLiteral("dd.MM.yyyy"));
    // "dd.MM.yyyy" written by hand: the calendar's formatter costs more than the row's query.
    int y = 0, m = 0, t = 0;
    d.getDate(&y, &m, &t);
    const char16_t text[10] = {char16_t(u'0' + t / 10), char16_t(u'0' + t % 10), u'.', char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'.',
                               char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

// "%.2f" with the decimal comma, whatever locale the calling program runs in; Qt's formatter
// costs about as much as reading the row.
QString Amount(double value)
{
    // Room for the largest double with two decimals.
    char text[400];
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    for (char* c = text; c != r.ptr; ++c)
        if (*c == '.')
            *c = ',';
    return QString::fromLatin1(text, qsizetype(r.ptr - text));
}

QString Field(TVXSqlBase& q, const char* name)
{
    return q.FieldByName(QString::fromLatin1(name)).AsString();
}

// A date limit "DD.MM.YYYY" of the request; invalid when missing or unreadable.
QDate Limit(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TDxAbfragen::TDxAbfragen(TVXDatabase* db) : m_db(db) {}

TDxAbfragen::~TDxAbfragen() = default;

QString TDxAbfragen::OpNummer(const QString& attachment)
{
    const qsizetype at = attachment.indexOf(QLatin1String("OpNummer="));
    if (at < 0)
        return {};
    const qsizetype from = at + 9;
    const qsizetype hash = attachment.indexOf(QLatin1Char('#'), from);
    return attachment.mid(from, hash < 0 ? -1 : hash - from);
}

QString TDxAbfragen::BankName(const QString& text, const QString& blz)
{
    if (blz.isEmpty() || text.isEmpty())
        return {};
    const QString key = QLatin1Char('\t') + blz + QLatin1Char('\t');
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return {};
    const qsizetype from = at + key.size();
    qsizetype end = from;
    while (end < text.size() && text.at(end) != QLatin1Char('\t') && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
        ++end;
    return text.mid(from, qMin<qsizetype>(end - from, 41));
}

TDxAbfragen::Query TDxAbfragen::Open(const QString& sql, const QString& datum, int kontoId, int splittId)
{
    Query q(m_db->CreateSql());
    QString text = sql;
    const QDate limit = Limit(datum);
    text.replace(QLatin1String("@DATUM@"), limit.isValid() ? QStringLiteral("AND (Buchungsdatum >= :pDatum) ") : QString());
    text.replace(QLatin1String("@KONTO@"), kontoId > 0 ? QStringLiteral("AND (KontoID = :pKonto) ") : QString());
    q->SetSqlText(text);
    q->AdaptSql();
    // A caller reads the rows one call at a time: they are read as the cursor reaches them, not
    // all at the first call.
    q->SetFetchOnDemand(true);
    if (limit.isValid())
        q->SetParam(QStringLiteral("pDatum"), toDayNumber(limit), TFieldType::ftFloat);
    if (kontoId > 0)
        q->SetParam(QStringLiteral("pKonto"), kontoId, TFieldType::ftInteger);
    if (splittId > 0)
        q->SetParam(QStringLiteral("pSplitt"), splittId, TFieldType::ftInteger);
    q->Open();
    return q;
}

QString TDxAbfragen::HauptKategorie(const QString& sortierId)
{
    bool ok = false;
    const int id = sortierId.toInt(&ok);
    if (!ok)
        return {};
    Query q(m_db->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Kategoriename AS HauptKategorie FROM Kategorie WHERE KategorieID = :pId"));
    q->SetParam(QStringLiteral("pId"), id, TFieldType::ftInteger);
    q->Open();
    return q->GetRecordCount() > 0 ? Field(*q, "HauptKategorie") : QString();
}

void TDxAbfragen::RowSteuer(tKeyValueBearbeitung& a)
{
    TVXSqlBase& q = *m_steuer;
    a.AddInteger(QStringLiteral("RC"), 0);
    a.AddString(QStringLiteral("Konto"), Field(q, "Konto"));
    a.AddString(QStringLiteral("Empfaenger"), Field(q, "Empfaenger"));
    a.AddString(QStringLiteral("ValutaDatum"), DateText(q.FieldByName(QStringLiteral("Valuta")).AsFloat()));
    a.AddString(QStringLiteral("BuchungsDatum"), DateText(q.FieldByName(QStringLiteral("Buchungsdatum")).AsFloat()));
    a.AddString(QStringLiteral("Betrag"), Amount(q.FieldByName(QStringLiteral("BetragEUR")).AsFloat()));
    a.AddString(QStringLiteral("SollHaben"), QString());
    a.AddString(QStringLiteral("Waehrung"), Field(q, "Waehrung"));
    // A tax category that is gone answers an empty main category.
    a.AddString(QStringLiteral("Steuerkategorie"), HauptKategorie(Field(q, "SteuerhauptSortierID")));
    a.AddString(QStringLiteral("Steuerunterkategorie"), Field(q, "Steuerkategorie"));
    a.AddString(QStringLiteral("Buchungstext"), Field(q, "Verwendungszweck"));
    a.AddString(QStringLiteral("MwstSatz"), Field(q, "MwstSatz"));
}

void TDxAbfragen::RowOpNr(tKeyValueBearbeitung& a)
{
    TVXSqlBase& q = *m_opnr;
    const double betrag = q.FieldByName(QStringLiteral("BetragEUR")).AsFloat();
    const QString waehrung = Field(q, "Waehrung");
    a.AddInteger(QStringLiteral("RC"), 0);
    a.AddString(QStringLiteral("Konto"), Field(q, "InhKonto"));
    a.AddString(QStringLiteral("Empfaenger"), Field(q, "Empfaenger"));
    a.AddString(QStringLiteral("ValutaDatum"), DateText(q.FieldByName(QStringLiteral("Valuta")).AsFloat()));
    a.AddString(QStringLiteral("BuchungsDatum"), DateText(q.FieldByName(QStringLiteral("Buchungsdatum")).AsFloat()));
    a.AddString(QStringLiteral("Betrag"), Amount(waehrung == QLatin1String("EUR") ? std::fabs(betrag) : 0.0));
    a.AddString(QStringLiteral("SollHaben"), betrag < 0 ? QStringLiteral("S") : QStringLiteral("H"));
    a.AddString(QStringLiteral("Waehrung"), waehrung);
    a.AddString(QStringLiteral("OpNummer"), OpNummer(Field(q, "DateiAttachment")));
    a.AddString(QStringLiteral("Buchungstext"), Field(q, "VZweck1b8"));
    a.AddString(QStringLiteral("MwstSatz"), Field(q, "MWSTSatz"));
}

void TDxAbfragen::RowStd(tKeyValueBearbeitung& a)
{
    // Columns by their position, looked up once per cursor.
    static const char* const kSpalten[] = {"Valuta",     "Buchungsdatum", "KontoID",   "Konto",      "BuchungID",         "Empfaenger",
                                           "EmpfBLZ",    "EmpfKontoNr",   "BetragEUR", "Waehrung",   "StandardKategorie", "SteuerKategorie",
                                           "GegenkontoID", "Verwendungszweck", "MWSTSatz"};
    static_assert(std::size(kSpalten) == std::tuple_size_v<decltype(m_stdSpalten)>);
    const TVXDataSet& d = *m_std->GetDataSet();
    if (m_stdSpalten[0] < 0)
        for (size_t i = 0; i < std::size(kSpalten); ++i) {
            m_stdSpalten[i] = d.FieldIndex(QString::fromLatin1(kSpalten[i]));
            if (m_stdSpalten[i] < 0)
                throw std::runtime_error(std::string("no column ") + kSpalten[i]);
        }
    auto f = [&](int i) { return d.Field(m_stdSpalten[size_t(i)]); };
    a.AddInteger(QStringLiteral("RC"), 0);
    a.AddString(QStringLiteral("ValutaDatum"), DateText(f(0).AsFloat()));
    a.AddString(QStringLiteral("BuchungsDatum"), DateText(f(1).AsFloat()));
    a.AddInteger(QStringLiteral("KontoId"), f(2).AsInteger());
    a.AddString(QStringLiteral("Konto"), f(3).AsString());
    a.AddInteger(QStringLiteral("BuchungsId"), f(4).AsInteger());
    a.AddString(QStringLiteral("Empfaenger"), f(5).AsString());
    a.AddString(QStringLiteral("EmpfBlz"), f(6).AsString());
    a.AddString(QStringLiteral("EmpfKontoNr"), f(7).AsString());
    a.AddString(QStringLiteral("Betrag"), Amount(f(8).AsFloat()));
    a.AddString(QStringLiteral("Waehrung"), f(9).AsString());
    a.AddString(QStringLiteral("Kategorie"), f(10).AsString());
    a.AddString(QStringLiteral("Steuerkategorie"), f(11).AsString());
    a.AddInteger(QStringLiteral("GegenkontoID"), f(12).AsInteger());
    a.AddString(QStringLiteral("Buchungstext"), f(13).AsString());
    a.AddString(QStringLiteral("MwstSatz"), f(14).AsString());
}

namespace {

const QString kSteuerSql = QStringLiteral(
    "SELECT Buchung.Valuta, Buchung.Buchungsdatum, Buchung.Inhaberkontoname AS Konto, Buchung.Empfaenger AS Empfaenger, "
    "Buchung.Kategorie2 AS Steuerkategorie, Buchung.Waehrung AS Waehrung, Buchung.MwstSatz, "
    "IIf(Kategorie.SortierID=-1, Kategorie.KategorieID, Kategorie.SortierID) AS SteuerhauptSortierID, "
    "Mid(Buchung.Verwendungszweck1bis8,1,54) AS Verwendungszweck, Buchung.BetragEUR AS BetragEUR "
    "FROM Buchung LEFT JOIN Kategorie ON Buchung.KategorieID2 = Kategorie.KategorieID "
    "WHERE (Buchung.KategorieID1<>2) AND (Buchung.KategorieID2<>0) @DATUM@"
    "ORDER BY Buchung.Inhaberkontoname DESC");
const QString kOpNrSql = QStringLiteral(
    "SELECT Buchungsdatum, Valuta, Buchung.Inhaberkontoname AS InhKonto, Empfaenger, BetragEUR, Waehrung, MWSTSatz, DateiAttachment, "
    "MID(Verwendungszweck1bis8,1,216) AS VZweck1b8 FROM Buchung "
    "WHERE (DateiAttachment LIKE 'OpNummer*') AND (Standort=3) @DATUM@"
    "ORDER BY Buchung.Inhaberkontoname DESC");
const QString kStdSelect = QStringLiteral(
    "Valuta, Buchungsdatum, KontoID, Inhaberkontoname AS Konto, Empfaenger, EmpfBLZ, EmpfKontonummer AS EmpfKontoNr, "
    "Kategorie1 AS StandardKategorie, Kategorie2 AS SteuerKategorie, BetragEUR, Waehrung, MWSTSatz, GegenkontoID, "
    "Mid(Verwendungszweck1bis8,1,216) AS Verwendungszweck FROM Buchung WHERE (Standort=3) ");

} // namespace

void TDxAbfragen::Answer(Query& cursor, void (TDxAbfragen::*row)(tKeyValueBearbeitung&), tKeyValueBearbeitung& a)
{
    if (!cursor || cursor->GetEof()) {
        cursor.reset();
        a.AddInteger(QStringLiteral("RC"), 1);
        return;
    }
    (this->*row)(a);
}

void TDxAbfragen::Advance(Query& cursor, void (TDxAbfragen::*row)(tKeyValueBearbeitung&), tKeyValueBearbeitung& a)
{
    if (cursor && !cursor->GetEof())
        cursor->Next();
    Answer(cursor, row, a);
}

void TDxAbfragen::FirstSteuer(const QString& datum, tKeyValueBearbeitung& a)
{
    m_steuer = Open(kSteuerSql, datum);
    Answer(m_steuer, &TDxAbfragen::RowSteuer, a);
}

void TDxAbfragen::NextSteuer(tKeyValueBearbeitung& a)
{
    Advance(m_steuer, &TDxAbfragen::RowSteuer, a);
}

void TDxAbfragen::FirstOpNr(const QString& datum, tKeyValueBearbeitung& a)
{
    m_opnr = Open(kOpNrSql, datum);
    Answer(m_opnr, &TDxAbfragen::RowOpNr, a);
}

void TDxAbfragen::NextOpNr(tKeyValueBearbeitung& a)
{
    Advance(m_opnr, &TDxAbfragen::RowOpNr, a);
}

void TDxAbfragen::FirstStd(const QString& datum, int kontoId, tKeyValueBearbeitung& a)
{
    m_stdSpalten.fill(-1);
    m_std = Open(QStringLiteral("SELECT BuchungID, ") + kStdSelect + QStringLiteral("AND (SplittID=0) @KONTO@@DATUM@ORDER BY Buchungsdatum ASC"),
                 datum, kontoId);
    if (m_std->GetEof()) {
        a.AddInteger(QStringLiteral("RC"), 1);
        return;
    }
    RowStd(a);
}

void TDxAbfragen::NextStd(tKeyValueBearbeitung& a)
{
    if (m_std && !m_std->GetEof())
        m_std->Next();
    if (!m_std || m_std->GetEof()) {
        a.AddInteger(QStringLiteral("RC"), 1);
        return;
    }
    RowStd(a);
}

void TDxAbfragen::SplitBuchungen(int buchungsId, tKeyValueBearbeitung& a)
{
    if (buchungsId <= 0) {
        a.AddInteger(QStringLiteral("RC"), 1);
        return;
    }
    Query q = Open(QStringLiteral("SELECT ") + kStdSelect + QStringLiteral("AND (SplittID = :pSplitt) ORDER BY Buchungsdatum ASC"), QString(), 0,
                   buchungsId);
    if (q->GetEof()) {
        a.AddInteger(QStringLiteral("RC"), 1);
        return;
    }
    a.AddInteger(QStringLiteral("RC"), 0);
    for (int n = 1; !q->GetEof(); ++n, q->Next()) {
        a.AddStringIdx(QStringLiteral("ValutaDatum"), DateText(q->FieldByName(QStringLiteral("Valuta")).AsFloat()), n);
        a.AddStringIdx(QStringLiteral("BuchungsDatum"), DateText(q->FieldByName(QStringLiteral("Buchungsdatum")).AsFloat()), n);
        a.AddIntegerIdx(QStringLiteral("KontoId"), q->FieldByName(QStringLiteral("KontoID")).AsInteger(), n);
        a.AddStringIdx(QStringLiteral("Konto"), Field(*q, "Konto").trimmed(), n);
        a.AddStringIdx(QStringLiteral("Empfaenger"), Field(*q, "Empfaenger"), n);
        a.AddStringIdx(QStringLiteral("EmpfBlz"), Field(*q, "EmpfBLZ"), n);
        a.AddStringIdx(QStringLiteral("EmpfKontoNr"), Field(*q, "EmpfKontoNr"), n);
        a.AddStringIdx(QStringLiteral("Betrag"), Amount(q->FieldByName(QStringLiteral("BetragEUR")).AsFloat()), n);
        a.AddStringIdx(QStringLiteral("Waehrung"), Field(*q, "Waehrung"), n);
        a.AddStringIdx(QStringLiteral("Kategorie"), Field(*q, "StandardKategorie"), n);
        a.AddStringIdx(QStringLiteral("Steuerkategorie"), Field(*q, "SteuerKategorie"), n);
        a.AddIntegerIdx(QStringLiteral("GegenkontoID"), q->FieldByName(QStringLiteral("GegenkontoID")).AsInteger(), n);
        a.AddStringIdx(QStringLiteral("Buchungstext"), Field(*q, "Verwendungszweck"), n);
        a.AddStringIdx(QStringLiteral("MwstSatz"), Field(*q, "MWSTSatz"), n);
    }
}

void TDxAbfragen::KontoInformation(const QStringList& bankDirectory, tKeyValueBearbeitung& a)
{
    const QString directory = bankDirectory.join(QStringLiteral("\r\n"));
    Query q(m_db->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT KontoID, BLZ, Kontonummer, Kontoname, Kontowaehrung, KontoTyp, OnlineZugang, Kontostand, Bankkontostand, "
                                 "SaldoVom, LuAbfrage FROM KontoIntern ORDER BY Kontoname"));
    q->Open();
    for (int n = 1; !q->GetEof(); ++n, q->Next()) {
        const QString blz = Field(*q, "BLZ");
        a.AddIntegerIdx(QStringLiteral("KontoId"), q->FieldByName(QStringLiteral("KontoID")).AsInteger(), n);
        a.AddStringIdx(QStringLiteral("KontoName"), Field(*q, "Kontoname"), n);
        a.AddStringIdx(QStringLiteral("KontoNr"), Field(*q, "Kontonummer"), n);
        a.AddStringIdx(QStringLiteral("KontoWaehrung"), Field(*q, "Kontowaehrung"), n);
        a.AddIntegerIdx(QStringLiteral("KontoTyp"), q->FieldByName(QStringLiteral("KontoTyp")).AsInteger(), n);
        a.AddIntegerIdx(QStringLiteral("OnlineZugang"), q->FieldByName(QStringLiteral("OnlineZugang")).AsInteger(), n);
        a.AddFloatIdx(QStringLiteral("SaldoPrgDatum"), q->FieldByName(QStringLiteral("SaldoVom")).AsFloat(), n);
        a.AddFloatIdx(QStringLiteral("SaldoPrg"), q->FieldByName(QStringLiteral("Kontostand")).AsFloat(), n);
        a.AddFloatIdx(QStringLiteral("SaldoOnlDatum"), q->FieldByName(QStringLiteral("LuAbfrage")).AsFloat(), n);
        a.AddFloatIdx(QStringLiteral("SaldoOnl"), q->FieldByName(QStringLiteral("Bankkontostand")).AsFloat(), n);
        a.AddStringIdx(QStringLiteral("Blz"), blz, n);
        a.AddStringIdx(QStringLiteral("BankName"), BankName(directory, blz), n);
    }
}

bool TDxAbfragen::DeleteOpNr(const QString& konto, std::int32_t nummer)
{
    if (konto.isEmpty() || nummer <= 0)
        return false;
    const QString tag = QStringLiteral("OpNummer=%1#").arg(nummer);
    Query q(m_db->CreateSql());
    // The "#" belongs to the pattern (escaped: Jet reads it as a digit), so tag 12 never finds 120.
    q->SetSqlText(QStringLiteral("SELECT DateiAttachment, BuchungID FROM Buchung WHERE (Inhaberkontoname = :pKonto) AND (DateiAttachment LIKE :pMuster)"));
    q->SetParam(QStringLiteral("pKonto"), konto, TFieldType::ftString);
    q->SetParam(QStringLiteral("pMuster"), jet::JetLikeEscape(tag) + QLatin1Char('*'), TFieldType::ftString);
    q->Open();
    if (q->GetRecordCount() != 1)
        return false;
    const QString text = Field(*q, "DateiAttachment").mid(tag.size());
    const int id = q->FieldByName(QStringLiteral("BuchungID")).AsInteger();
    q.reset();
    Query u(m_db->CreateSql());
    u->SetSqlText(QStringLiteral("UPDATE Buchung SET DateiAttachment = :pText WHERE BuchungID = :pId"));
    u->SetParam(QStringLiteral("pText"), text, TFieldType::ftMemo);
    u->SetParam(QStringLiteral("pId"), id, TFieldType::ftInteger);
    u->ExecSql();
    Query check(m_db->CreateSql());
    check->SetSqlText(QStringLiteral("SELECT DateiAttachment FROM Buchung WHERE BuchungID = :pId"));
    check->SetParam(QStringLiteral("pId"), id, TFieldType::ftInteger);
    check->Open();
    return check->GetRecordCount() == 1 && Field(*check, "DateiAttachment") == text;
}

} // namespace px::services::dataxchg
