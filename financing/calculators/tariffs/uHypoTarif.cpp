/*
 * Turns raw rows of the mortgage offers table into offers for one interest period, hands a chosen
 * offer to a mortgage block and presents offers as a table model. Lade fetches each row as a map
 * from column name to value, and BerechneTarif decodes from it the binary conditions block, the
 * date and the rhythm codes. UebernehmeTarif and TarifInfoText work on that record and go back to
 * the raw columns for values without a derived field. Reading is forgiving: an unreadable number
 * or date becomes 0 and a missing block leaves the rates at 0, so one bad row does not stop the
 * list.
 */
#include "financing/calculators/tariffs/uHypoTarif.h"

#include "data/financing/uFinanzDb.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uKreditObjects.h"

#include <QDate>
#include <QLocale>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace px {

namespace {

// Does not check the range: the caller must have made sure that offset + 8 bytes exist.
// LeseKonditionenBlock does so once for the whole block.
double LeseDouble(const QByteArray& b, int offset)
{
    return qFromLittleEndian<double>(b.constData() + offset);
}

void SchreibeDouble(QByteArray& b, int offset, double v)
{
    qToLittleEndian<double>(v, b.data() + offset);
}

// Day 0 of the program's day numbers; 1 January 2000 is day 36526. DatumAusText in the update code
// counts from the same day.
QDate Basis() { return QDate(1899, 12, 30); }

// Rows are stored with texts in number columns at times ("2", "2,5"): read both forms. "inf" and
// "nan" read as numbers but are none: they count as unreadable, 0.
double Zahl(const QVariant& v)
{
    double z = 0;
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        z = t.toDouble();
    } else {
        z = v.toDouble();
    }
    return std::isfinite(z) ? z : 0;
}

// A code column: a number beyond any code is no code either.
int Ganz(const QVariant& v)
{
    const double z = Zahl(v);
    // The bound keeps the conversion to int within its range; a fraction is cut off, so 2.9 gives
    // 2.
    return std::fabs(z) < 1e9 ? int(z) : 0;
}

// Trailing white space goes before the "<BR>" marks do, so blanks standing in front of a final
// mark stay. Marks in another letter case are kept.
QString Memo(const QVariant& v)
{
    QString t = v.toString();
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t.remove(QStringLiteral("<BR>"));
}

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as "0,3". Without group
// separators 100000 stays "100000".
QString ZahlText(double v)
{
    QLocale de(QLocale::German, QLocale::Germany);
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(v, 'g', 15);
}

// Shared by both loaders. With nurAngebote it keeps the rows flagged for the period that also have
// a readable block, and sorts them by effective rate; otherwise it returns all rows in lender
// order.
std::vector<THypoTarif> Lade(data::financing::TFinanzDb& db, int periode, bool nurAngebote)
{
    // The names are paired with the values of SELECT * by position, so both must come in the
    // table's own column order.
    const QStringList cols = db.Columns(QStringLiteral("HypoTarife"));
    std::vector<THypoTarif> out;
    // Each period has its own flag column: period 0 uses F0-75, period 3 uses F0-78.
    const QString filter = QStringLiteral("[F0-%1]").arg(75 + std::clamp(periode, 0, 3));
    // coalesce and CAST make NULL and texts without a number count as 0, which means not offered.
    const QString where = nurAngebote ? QStringLiteral(" WHERE CAST(coalesce(%1, 0) AS REAL) <> 0").arg(filter) : QString();
    for (const QVariantList& r : db.Rows(QStringLiteral("SELECT * FROM HypoTarife%1 ORDER BY [F0-1] ASC, [Index] ASC").arg(where))) {
        QHash<QString, QVariant> spalten;
        for (int i = 0; i < cols.size() && i < r.size(); ++i)
            spalten.insert(cols[i], r[i]);
        THypoTarif t = BerechneTarif(spalten, periode);
        if (nurAngebote && !t.Block)
            continue;
        out.push_back(std::move(t));
    }
    // The stable sort keeps offers with the same effective rate in the lender and Index order of
    // the query.
    if (nurAngebote)
        std::stable_sort(out.begin(), out.end(), [](const THypoTarif& a, const THypoTarif& b) { return a.Effz < b.Effz; });
    return out;
}

} // namespace

std::optional<TKonditionenBlock> LeseKonditionenBlock(const QByteArray& b)
{
    // This one check covers all reads below, as the highest offset is 416. Bytes beyond 417 are
    // ignored.
    if (b.size() < kKonditionenBlockGroesse)
        return std::nullopt;
    TKonditionenBlock k;
    // Each period takes 24 bytes: for p = 1 nominal lies at 24, payout at 32 and effective at 40.
    for (int p = 0; p < 4; ++p) {
        k.Nominal[p] = LeseDouble(b, p * 24);
        k.Auszahlung[p] = LeseDouble(b, p * 24 + 8);
        k.Effektiv[p] = LeseDouble(b, p * 24 + 16);
    }
    // The periods end at byte 96 and reading resumes at 288. What lies between is not held in the
    // structure.
    k.ZB = LeseDouble(b, 288);
    k.ZK = LeseDouble(b, 296);
    k.KR = LeseDouble(b, 304);
    for (int i = 0; i < 6; ++i)
        k.ZBStufen[i] = LeseDouble(b, 312 + 8 * i);
    for (int i = 0; i < 7; ++i)
        k.ZKStufen[i] = LeseDouble(b, 360 + 8 * i);
    k.ZEH = std::uint8_t(b[416]);
    return k;
}

QByteArray SchreibeKonditionenBlock(const TKonditionenBlock& k)
{
    // Filling with zeros gives bytes 96 to 287 a defined value. Reading a block and writing it
    // back therefore does not preserve anything that stood there.
    QByteArray b(kKonditionenBlockGroesse, '\0');
    for (int p = 0; p < 4; ++p) {
        SchreibeDouble(b, p * 24, k.Nominal[p]);
        SchreibeDouble(b, p * 24 + 8, k.Auszahlung[p]);
        SchreibeDouble(b, p * 24 + 16, k.Effektiv[p]);
    }
    SchreibeDouble(b, 288, k.ZB);
    SchreibeDouble(b, 296, k.ZK);
    SchreibeDouble(b, 304, k.KR);
    for (int i = 0; i < 6; ++i)
        SchreibeDouble(b, 312 + 8 * i, k.ZBStufen[i]);
    for (int i = 0; i < 7; ++i)
        SchreibeDouble(b, 360 + 8 * i, k.ZKStufen[i]);
    b[416] = char(k.ZEH);
    return b;
}

namespace {

// Days before the end of the period: 0 the end, 1 or 30 the start, 15 the middle, else the day.
void TerminVorEnde(int d, TTarifRhythmus& r)
{
    if (d == 0)
        r.Termin = QLatin1Char('n');
    else if (d == 1 || d == 30)
        r.Termin = QLatin1Char('v');
    else if (d == 15)
        r.Termin = QLatin1Char('m');
    else {
        r.Termin = QLatin1Char('t');
        // Counts in a month of 30 days: 10 days before the end is day 20. The result is not 0
        // here, since 30 was taken as the start above.
        r.Tag = 30 - d;
    }
}

// A day of the month: 1 the start, 15 the middle, 30 the end, else that day.
void TerminAmTag(int d, TTarifRhythmus& r)
{
    if (d == 1)
        r.Termin = QLatin1Char('v');
    else if (d == 15)
        r.Termin = QLatin1Char('m');
    else if (d == 30)
        r.Termin = QLatin1Char('n');
    else {
        r.Termin = QLatin1Char('t');
        r.Tag = d;
    }
}

} // namespace

// Codes 0, 2 and 4 are monthly, 1 and 3 quarterly, 5 half-yearly and 6 yearly; another code leaves
// 0 payments. The day counts only for 2, 3 and 4. Example: code 3 with day 10 gives 4 payments a
// year, due on day 20.
TTarifRhythmus RatenRhythmus(int c, int d)
{
    TTarifRhythmus r;
    if (c == 1 || c == 3)
        r.ProJahr = 4;
    else if (c == 5)
        r.ProJahr = 2;
    else if (c == 6)
        r.ProJahr = 1;
    else if (c == 0 || c == 2 || c == 4)
        r.ProJahr = 12;
    if (c == 2 || c == 3)
        TerminVorEnde(d, r);
    else if (c == 4)
        TerminAmTag(d, r);
    // A code 4 without a day gives "t" with day 0; day 1 makes that a date that exists.
    if (r.Tag == 0)
        r.Tag = 1;
    return r;
}

// Codes 2, 4 and 6 are monthly, 3 and 5 quarterly, 7 half-yearly and 8 yearly. Any other code
// except 1 leaves 0 payments, which UebernehmeTarif turns into immediate repayment settlement.
TTarifRhythmus TilgungsRhythmus(int c, int d, int ratenProJahr)
{
    TTarifRhythmus r;
    if (c == 1)
        r.ProJahr = ratenProJahr;
    else if (c == 3 || c == 5)
        r.ProJahr = 4;
    else if (c == 7)
        r.ProJahr = 2;
    else if (c == 8)
        r.ProJahr = 1;
    else if (c == 2 || c == 4 || c == 6)
        r.ProJahr = 12;
    // Code 1 takes the day as it stands and does not translate it: day 15 stays "t" with day 15,
    // while code 6 would make it "m".
    if (c == 1) {
        r.Termin = QLatin1Char('t');
        r.Tag = d;
    } else if (c == 4 || c == 5) {
        TerminVorEnde(d, r);
    } else if (c == 6) {
        TerminAmTag(d, r);
    }
    if (r.Tag == 0)
        r.Tag = 1;
    return r;
}

int RhythmusCode(int proJahr)
{
    switch (proJahr) {
    case 12: return 0;
    case 6: return 1;
    case 4: return 2;
    case 2: return 3;
    case 1: return 4;
    // -1 tells UebernehmeTarif to leave the block's present value alone; TerminCode uses it in the
    // same way.
    default: return -1;
    }
}

int TerminCode(QChar t)
{
    switch (t.toLower().unicode()) {
    case 'v': return 0;
    case 'm': return 1;
    case 'n': return 2;
    case 't': return 3;
    default: return -1;
    }
}

// A month counts 30 days, so 1.5 months give 45 and 2 weeks give 14. Part days are cut off.
int BereitstellungsfreieTage(double anzahl, int einheit)
{
    return int(anzahl * (einheit == 1 ? 30 : einheit == 2 ? 7 : 1));
}

// Day 36526 gives "01.01.2000"; 0, the mark for no date, gives an empty text instead of the base
// day.
QString THypoTarif::ZDatumText() const
{
    return ZDatum > 0 ? Basis().addDays(qint64(ZDatum)).toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Derives everything from the given columns without touching the database, so a single row can be
// recalculated for another period from its Spalten.
THypoTarif BerechneTarif(const QHash<QString, QVariant>& spalten, int periode)
{
    THypoTarif t;
    t.Spalten = spalten;
    // Clamped first because it indexes the arrays of the block and bindung below.
    t.Periode = std::clamp(periode, 0, 3);
    const QVariant block = spalten.value(QStringLiteral("F0-7"));
    // A block stored as text holds one character per byte. Latin-1 turns each back into one byte,
    // whereas UTF-8 would make two of each byte above 127 and shift the offsets.
    t.Block = LeseKonditionenBlock(block.typeId() == QMetaType::QString ? block.toString().toLatin1() : block.toByteArray());
    // Years fixed for each period; 0 stands for the variable rate.
    static const int bindung[] = {5, 10, 15, 0};
    t.ZBindung = bindung[t.Periode];
    if (t.Block) {
        t.Zins = t.Block->Nominal[t.Periode];
        t.Ausz = t.Block->Auszahlung[t.Periode];
        t.Effz = t.Block->Effektiv[t.Periode];
        t.Beleihung = t.Block->ZB;
    }
    t.Institut = spalten.value(QStringLiteral("F0-1")).toString();
    // An unreadable date stays empty instead of stopping the list.
    const QDate d = QDate::fromString(spalten.value(QStringLiteral("F0-8")).toString().trimmed(), QStringLiteral("d.M.yyyy"));
    t.ZDatum = d.isValid() ? double(Basis().daysTo(d)) : 0;
    auto ganz = [&](const char* c) { return Ganz(spalten.value(QString::fromLatin1(c))); };
    t.Raten = RatenRhythmus(ganz("F0-18"), ganz("F0-19"));
    t.Verrechnung = RatenRhythmus(ganz("F0-53"), ganz("F0-54"));
    // Comes after Raten, because repayment code 1 takes over the payments a year found there.
    t.Tilgung = TilgungsRhythmus(ganz("F0-20"), ganz("F0-21"), t.Raten.ProJahr);
    return t;
}

std::vector<THypoTarif> LadeHypoTarife(data::financing::TFinanzDb& db, int periode) { return Lade(db, periode, true); }
std::vector<THypoTarif> LadeAlleHypoTarife(data::financing::TFinanzDb& db, int periode) { return Lade(db, periode, false); }

// Three helpers read the raw columns: s gives the text as stored, z a number in German form (0 if
// unreadable) and m a remark without its "<BR>" marks.
QString TarifInfoText(const THypoTarif& t)
{
    auto s = [&](const char* c) { return t.Wert(QString::fromLatin1(c)).toString(); };
    auto z = [&](const char* c) { return ZahlText(Zahl(t.Wert(QString::fromLatin1(c)))); };
    auto m = [&](const char* c) { return Memo(t.Wert(QString::fromLatin1(c))); };
    const QString nl = QStringLiteral("\r\n");
    QString klein;
    // A nonzero F0-16 means smaller loans are refused; 0 or an empty cell means they cost the
    // surcharge in F0-17.
    if (Ganz(t.Wert(QStringLiteral("F0-16"))) != 0)
        klein = QStringLiteral("Darlehen unter\t") + z("F0-14") + QStringLiteral(" werden abgelehnt.") + nl;
    else
        klein = QStringLiteral("Aufschlag für Darlehen unter:\t") + z("F0-14") + nl + QStringLiteral("von:\t\t") + z("F0-17") + QStringLiteral("%") + nl;
    QString sonder;
    // Compared as text so that an empty cell gives no statement at all; read as a number it would
    // count as 0 and claim that extra repayments are possible.
    const QString st = s("F0-36").trimmed();
    if (st == QLatin1String("0"))
        sonder = QStringLiteral("Sondertilgung generell möglich\r\n");
    else if (st == QLatin1String("1"))
        sonder = QStringLiteral("Sondertilgung generell nicht möglich\r\n");
    return QStringLiteral("Aktualisiert am:\t") + t.ZDatumText() + QStringLiteral(":") + nl + t.Institut + nl + nl + QStringLiteral("Ausgewiesen:\t") +
           ZahlText(t.Effz) + QStringLiteral("% effektiv") + nl + QStringLiteral("Mindestdarlehen:\t") + z("F0-12") + nl + klein + nl + sonder + nl +
           QStringLiteral("Anmerkung:") + m("F0-41") + nl + nl + QStringLiteral("Tel.:\t") + s("F0-3") + nl + QStringLiteral("Fax: \t") + s("F0-4") + nl +
           nl + QStringLiteral("EMail:") + nl + s("F0-5") + nl + QStringLiteral("Internet:") + nl + s("F0-6") + nl + nl +
           QStringLiteral("Anmerkung zu KfW-Darlehen:") + nl + m("F0-46") + nl + nl + QStringLiteral("Weitere Bemerkungen:") + nl + m("F0-68");
}

// Overwrites the block's fields for which the offer has a value and keeps others, such as rhythms
// with an unknown code. The block's Variabel and VertragAbDate are read here, so they must be set
// before the call.
void UebernehmeTarif(const THypoTarif& t, TKreditHypoObject& b, double euroFaktor, double euKurs)
{
    auto zahl = [&](const char* c) { return Zahl(t.Wert(QString::fromLatin1(c))); };
    // The table's amounts are euro; a program counting in DEM converts them.
    const double c = euroFaktor != 1.0 ? 1.0 : euKurs;
    b.NominalZins = t.Zins;
    // Stored in days of a 360-day year: 10 years give 3600, the variable rate gives 0.
    b.Zinsfestschriebung = std::int16_t(t.ZBindung * 360);
    b.Institut = t.Institut.left(50);
    // A payout of 98 gives a disagio of 2. An offer without a conditions block has payout 0 and
    // would yield 100, so the offer needs its block.
    b.DisagioProzent = 100 - t.Ausz;
    b.MitFinanziert = true;
    // The offers carry no repayment of their own: the one the user typed stays, a block without one takes 1 %.
    if (b.AnfangstilgungProz <= 0)
        b.AnfangstilgungProz = 1;
    b.KreditGebuehrProz = b.Variabel ? zahl("F0-71") : zahl("F0-22");
    b.KreditgebMitFinanz = true;
    b.BereitstellungsZinsen = zahl("F0-28");
    // The field takes days despite its name: 3 months in F0-29 are stored as 90.
    b.BZinsfreieMonate = std::int16_t(BereitstellungsfreieTage(zahl("F0-29"), int(zahl("F0-30"))));
    // With euroFaktor 1 and a euKurs of 1.95583, a fee of 200 becomes 391.166; with another
    // euroFaktor it stays 200.
    b.Wertermittlung = zahl("F0-26") * c;
    // A 0 or empty F0-73 marks a monthly fee, which is raised to a year: 1.50 becomes 18.
    b.KontoFuehrungsgebuehr = zahl("F0-70") * c * (zahl("F0-73") == 0 ? 12 : 1);
    b.KontenGebMitFinanz = true;
    if (const int r = RhythmusCode(t.Raten.ProJahr); r >= 0)
        b.RatenTermin = std::uint8_t(r);
    if (const int r = RhythmusCode(t.Verrechnung.ProJahr); r >= 0)
        b.Termin = std::uint8_t(r);
    if (const int r = RhythmusCode(t.Tilgung.ProJahr); r >= 0)
        b.TilgTermin = std::uint8_t(r);
    // Without a repayment rhythm only this flag changes; TilgTermin above keeps its former value.
    b.TilgSofort = t.Tilgung.ProJahr == 0;
    if (const int v = TerminCode(t.Raten.Termin); v >= 0)
        b.VMNRatenTermin = std::uint8_t(v);
    if (const int v = TerminCode(t.Verrechnung.Termin); v >= 0)
        b.VMNTermin = std::uint8_t(v);
    if (const int v = TerminCode(t.Tilgung.Termin); v >= 0)
        b.TMNTermin = std::uint8_t(v);
    // Due days fall in the month after the contract start: a contract of 10 March with day 20
    // gives 20 April. A December start yields month 13, hence the NormalizeMonth call.
    const QDate vertrag = Basis().addDays(qint64(b.VertragAbDate));
    auto tagDatum = [&](int tag) {
        int month = vertrag.month() + 1;
        int year = vertrag.year();
        NormalizeMonth(month, year);
        return SafeEncodeDate(year, month, tag);
    };
    // Only "t" carries a day of its own; for the other due codes the block's date is left as it
    // was.
    if (t.Raten.Termin == QLatin1Char('t'))
        b.ErsteRateDate = tagDatum(t.Raten.Tag);
    if (t.Verrechnung.Termin == QLatin1Char('t'))
        b.VerrechnungsDate = tagDatum(t.Verrechnung.Tag);
    if (t.Tilgung.Termin == QLatin1Char('t'))
        b.TilgVerrechDate = tagDatum(t.Tilgung.Tag);
    // Again compared as text, so that an empty F0-31 does not pass for the code 0.
    if (zahl("F0-32") > 0 && t.Wert(QStringLiteral("F0-31")).toString().trimmed() == QLatin1String("0"))
        b.TeilZuschlag = zahl("F0-32");
    b.Infos = TarifInfoText(t).left(32000);
}

// A colon would allow a scheme of its own, and a question mark would start mailto fields such as a
// subject, so both are refused along with blanks.
QUrl TarifMailAdresse(const QString& text)
{
    const QString a = text.trimmed();
    if (!a.contains(QLatin1Char('@')) || a.contains(QLatin1Char(':')) || a.contains(QLatin1Char(' ')) || a.contains(QLatin1Char('?')))
        return QUrl();
    const QUrl u(QStringLiteral("mailto:") + a, QUrl::StrictMode);
    return u.isValid() ? u : QUrl();
}

QUrl TarifWebAdresse(const QString& text)
{
    QString a = text.trimmed();
    if (a.isEmpty() || a.contains(QLatin1Char(' ')))
        return QUrl();
    if (!a.contains(QStringLiteral("://")))
        a = QStringLiteral("https://") + a;
    // Strict mode rejects malformed text where the default would try to repair it.
    const QUrl u(a, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return u;
}

// The reset calls must enclose the exchange: attached views drop their indexes and read the new
// row count afterwards.
void THypoTarifModell::SetTarife(std::vector<THypoTarif> tarife)
{
    beginResetModel();
    m_tarife = std::move(tarife);
    endResetModel();
}

// A valid parent has no children, as a flat table model has to report.
int THypoTarifModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_tarife.size()); }

int THypoTarifModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant THypoTarifModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_tarife.size()))
        return QVariant();
    const THypoTarif& t = m_tarife[size_t(index.row())];
    const int c = index.column();
    // Raw values let a sort compare numbers and days; as texts "10,00" would come before "9,50".
    if (role == Qt::UserRole) {
        switch (c) {
        case 0: return t.Institut;
        case 1: return t.Ausz;
        case 2: return t.Beleihung;
        case 3: return t.Effz;
        default: return t.ZDatum;
        }
    }
    if (role == Qt::DisplayRole) {
        const QLocale de(QLocale::German, QLocale::Germany);
        switch (c) {
        case 0: return t.Institut;
        case 1: return de.toString(t.Ausz, 'f', 2);
        case 2: return de.toString(t.Beleihung, 'f', 2);
        case 3: return de.toString(t.Effz, 'f', 2);
        default: return t.ZDatumText();
        }
    }
    if (role == Qt::TextAlignmentRole && c > 0 && c < 4)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return QVariant();
}

QVariant THypoTarifModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The order must match the columns in data(), and the number of titles the 5 of columnCount().
    // The text is UTF-8 because of the umlaut.
    static const char* titel[] = {"Institut", "Auszahlung", "Beleihung", "Effektivzins", "gültig seit"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
        return QString::fromUtf8(titel[section]);
    return QVariant();
}

} // namespace px
