/*
 * Computes how account balances develop up to a chosen day, as rows in date order with a running
 * balance. BerechnePrognose drives it: it reads the accounts, adds today's balance, then
 * schedules, loans, tax and bookings, then interest, and finally sorts and sums. Schedules, loans
 * and bookings also pass their movements to the interest calculation, which therefore has to come
 * after them. The remaining functions hold the rules for yearly changes, period ends,
 * double-clicks, heading and markers, and draw the finished rows page by page.
 */
#include "planning/forecast/uPrognose.h"

#include "base/CalendarDates.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/uDzoSql.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uHypo.h"
#include "shell/global/uGlobalRoutines.h"

#include <QDate>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

namespace px::planning {

using entities::BindDate;
using entities::BindInt;

namespace {

// Values of KontoTyp that get special treatment: bonus accounts are left out of the starting
// balance, the bookings and the interest, while the other two have their repayment plans read.
constexpr int kKontoBonus = 601, kKontoHypothek = 304, kKontoBauspar = 204;

// Cuts off the time of day or the ordering fraction that Neu adds to a value date.
double Tag(double d) { return std::floor(d); }
double Silvester(int jahr) { return toDayNumber(QDate(jahr, 12, 31)); }
int JahrVon(double d) { return dateFromDayNumber(d).year(); }
// The German form without group separators, as the locale writes it when told to leave them out.
QString Zahl(double v)
{
    // Built once and kept, because the interest protocol formats two numbers for each of its
    // lines.
    static const QLocale ohneGruppen = [] {
        QLocale l = germanLocale();
        l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
        return l;
    }();
    return ohneGruppen.toString(v, 'g', 15);
}

// "Datum:DD.MM.YYYY   Stand:1234,5   Zinsen:0,12", made in one piece.
QString ProtokollZeile(QStringView kopf, const QString& datum, double stand, double zinsen)
{
    const QString a = Zahl(stand), b = Zahl(zinsen);
    QString z;
    z.reserve(kopf.size() + datum.size() + a.size() + b.size() + 18);
    z.append(kopf).append(datum).append(QLatin1String("   Stand:")).append(a).append(QLatin1String("   Zinsen:")).append(b);
    return z;
}

// "DD.MM.YYYY" as formatDate writes it, put together by hand for four-digit years.
QString DatumText(double d)
{
    int j = 0, m = 0, t = 0;
    const QDate q = dateFromDayNumber(d);
    if (!q.isValid())
        return formatDate(d);
    q.getDate(&j, &m, &t);
    // The digit arithmetic below assumes exactly four digits for the year; other years go through
    // formatDate.
    if (j < 1000 || j > 9999)
        return formatDate(d);
    // Digits are split off by division: for 2025 the year gives 2, 0, 2 and 5, and a month of 3
    // gives "03".
    const char16_t z[10] = {char16_t(u'0' + t / 10), char16_t(u'0' + t % 10), u'.', char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'.',
                            char16_t(u'0' + j / 1000), char16_t(u'0' + j / 100 % 10), char16_t(u'0' + j / 10 % 10), char16_t(u'0' + j % 10)};
    // The array has no terminating zero, so the length is passed explicitly.
    return QString(reinterpret_cast<const QChar*>(z), 10);
}
// Uses a decimal point and up to 12 significant digits, whatever the locale, unlike Zahl with its
// German comma.
QString ZahlText(double v) { return QString::number(v, 'g', 12); }

// The caller owns the returned query and must keep it while reading from its dataset.
std::unique_ptr<TVXSqlBase> Abfrage(TVXDatabase* db, const QString& text)
{
    std::unique_ptr<TVXSqlBase> q(db->CreateSql());
    entities::OpenBound(q.get(), text, {});
    return q;
}

// The texts of a schedule or booking row, from its purpose column on: purpose, categories, payee, bank
// code and account number.
void Texte(TPrognoseZeile& z, TVXDataSet* ds, int r, int ab)
{
    // Six columns must follow each other in this order in the SELECT; they start at column 10 for
    // schedules and at column 2 for bookings.
    z.Verwendungszweck = ds->FieldAt(r, ab).AsString();
    z.Kategorie1 = ds->FieldAt(r, ab + 1).AsString();
    z.Kategorie2 = ds->FieldAt(r, ab + 2).AsString();
    z.Empfaenger = ds->FieldAt(r, ab + 3).AsString();
    z.EmpfBLZ = ds->FieldAt(r, ab + 4).AsString();
    z.EmpfKTO = ds->FieldAt(r, ab + 5).AsString();
}


QDate Jahrestag(const QDate& start, int jahre)
{
    // QDate moves 29 February to 28 February in common years and keeps the day otherwise.
    return start.addYears(jahre);
}

} // namespace

// ---- interest ----

void TZinsrechnungTaggenau::Add(int art, int konto, double betrag, double datum)
{
    // A value below 100 means "no date" and is read as today; BerechnePrognose passes 0 for a
    // balance without a date.
    if (datum < 100)
        datum = Tag(todayDayNumber());
    std::vector<Eintrag>& liste = m_konten[konto];
    QHash<qint64, int>& tage = m_index[konto];
    const qint64 schluessel = qint64(datum);
    // Movements of one day are gathered in one entry, which may also be the one holding the
    // opening balance: 1000 and -50 on the same day stay a single entry with both values. An
    // opening balance (art 0) gets an entry of its own.
    if (art == 1) {
        const auto it = tage.constFind(schluessel);
        if (it != tage.constEnd()) {
            liste[size_t(*it)].bewegung += betrag;
            return;
        }
    }
    // The size before the push is the position the new entry is about to take, so the index is set
    // first.
    tage.insert(schluessel, int(liste.size()));
    Eintrag e;
    e.art = art;
    e.datum = datum;
    if (art == 0)
        e.stand = betrag;
    else
        e.bewegung = betrag;
    liste.push_back(e);
}

// A factor of 1.02 on 1000 gives 20 for m_tage days and 5 for a quarter of them. Credit interest
// comes out positive and debit interest negative; a balance of zero takes the second branch and
// yields zero.
double TZinsrechnungTaggenau::PeriodenZins(double basis, double datum, double von) const
{
    const double tage = Tag(datum) - Tag(von);
    if (basis > 0)
        return std::fabs(basis * m_haben - basis) * tage / m_tage;
    return -std::fabs(basis * m_soll - basis) * tage / m_tage;
}

// Turns one account's entries into balances and books interest at each year's end. The entries are
// changed in place and their balances added up, so it has to run once per account, after all its
// Add calls and after both factors are set.
void TZinsrechnungTaggenau::Berechne(int konto, double ende)
{
    // The protocol covers the account of the latest call; a caller that wants several has to
    // collect it in between, as Zinsen does.
    m_protokoll.clear();
    auto it = m_konten.find(konto);
    if (it == m_konten.end() || it->empty())
        return;
    std::vector<Eintrag>& liste = *it;
    // Sorting moves the entries, so the positions kept for Add no longer hold.
    m_index.remove(konto);
    const auto nachDatum = [](const Eintrag& a, const Eintrag& b) { return a.datum < b.datum; };
    // The stable sort keeps entries of the same day in the order they were added.
    std::stable_sort(liste.begin(), liste.end(), nachDatum);
    // The first period starts at the account's own first entry, whatever other accounts hold.
    const double erster = liste.front().datum;
    // Makes sure that every year touched has an entry on 31 December. From 15.01.2025 to
    // 31.03.2026 these are the ends of 2025 and 2026; the latter lies after the period, and Zinsen
    // does not ask for it.
    for (double r = erster; r <= ende;) {
        const double y = Silvester(JahrVon(r));
        const auto gleich = std::find_if(liste.begin(), liste.end(), [y](const Eintrag& e) { return e.datum == y; });
        // A movement that already falls on 31 December serves as the year's end; a second entry
        // would split the day.
        if (gleich == liste.end()) {
            Eintrag e;
            e.datum = y;
            liste.push_back(e);
        }
        r = y + 1;
    }
    // The year ends were appended at the back and have to be in date order before balances are
    // carried forward.
    std::stable_sort(liste.begin(), liste.end(), nachDatum);
    // Carries the balance forward: an opening 1000 followed by -50 and an empty year end becomes
    // 1000, 950 and 950.
    double a = 0;
    for (Eintrag& e : liste) {
        e.stand = e.stand + e.bewegung + a;
        a = e.stand;
    }
    // The base of each period is the balance after the previous entry with all interest credited so
    // far; each credit is counted once.
    double p = erster, zinsJahr = 0, gutgeschrieben = 0, basis = liste.front().stand;
    // The entries are in date order: the year's end and the date's text change only with the date.
    double silvester = -1, datumVon = -1;
    QString datumText;
    m_protokoll.reserve(qsizetype(liste.size()) + 4);
    for (Eintrag& e : liste) {
        // The first pass knew nothing of interest, so whatever was credited at earlier year ends
        // is added here.
        e.stand += gutgeschrieben;
        // The base is still the balance before this entry's movement, since the movement counts
        // from its own day on. For the first entry no days have passed and the interest is zero.
        e.periode = PeriodenZins(basis, e.datum, p);
        zinsJahr += e.periode;
        basis = e.stand;
        p = e.datum;
        if (e.datum != datumVon) {
            datumVon = e.datum;
            datumText = DatumText(e.datum);
            // The year's end is worked out again just when the date has moved past the last one;
            // the initial -1 forces it for the first entry.
            if (std::trunc(e.datum) > silvester)
                silvester = Silvester(JahrVon(e.datum));
        }
        m_protokoll << ProtokollZeile(u"Datum:", datumText, e.stand, e.periode);
        // At the year's end the collected interest joins the balance and earns interest itself
        // from then on. With 1000 and 20 of interest the entry becomes 1020, and the following
        // entries are raised by 20.
        if (std::trunc(e.datum) == silvester) {
            e.stand += zinsJahr;
            e.gebucht = zinsJahr;
            gutgeschrieben += zinsJahr;
            basis = e.stand;
            m_protokoll << ProtokollZeile(u"Übertrag:", datumText, e.stand, zinsJahr);
            zinsJahr = 0;
        }
    }
}

// Gives the interest booked on 31 December of the year the date falls in, so Berechne must have
// run for the account. An unknown account or a year without an entry gives 0.
double TZinsrechnungTaggenau::GetZinsen(int konto, double datum) const
{
    const double y = Silvester(JahrVon(datum));
    auto it = m_konten.constFind(konto);
    if (it == m_konten.constEnd())
        return 0;
    for (const Eintrag& e : *it)
        if (e.datum == y)
            return e.gebucht;
    return 0;
}

// ---- yearly change ----

namespace {

// The change's days, start first, while they reach the day up to which they are asked.
std::vector<double> Jahrestage(const TAnpassung& a, double bis)
{
    std::vector<double> tage;
    const QDate start = dateFromDayNumber(a.Start);
    // The day is stored before the next one is computed, so the list's size is the number of years
    // to add. A start after the limit gives an empty list.
    for (double b = a.Start; b <= bis; b = toDayNumber(Jahrestag(start, int(tage.size()))))
        tage.push_back(b);
    return tage;
}

// A fixed amount takes precedence over the percentage. Two steps of 5 turn 100 into 110, while two
// steps of 10 percent compound to 110 and then 121.
double MitSchritten(const TAnpassung& a, int n, double betrag)
{
    if (a.Betrag != 0)
        return betrag + n * a.Betrag;
    for (int i = 0; i < n; ++i)
        betrag += a.Prozent / 100 * betrag;
    return betrag;
}

} // namespace

int AnpassungsSchritte(const TAnpassung& a, double tag)
{
    const QDate start = dateFromDayNumber(a.Start);
    // The end is exclusive: with an end on 01.01.2026, the anniversary on that day no longer
    // counts. An end that is not set leaves a tiny or negative limit, and the asked day takes its
    // place.
    double grenze = a.Ende - 1;
    if (grenze <= 100)
        grenze = tag;
    int n = 0;
    // The steps fall on the anniversaries of the start: the same day every year.
    for (double b = a.Start; b <= tag && b <= grenze; b = toDayNumber(Jahrestag(start, n)))
        ++n;
    return n;
}

double BetragAnpassen(const TAnpassung& a, double tag, double betrag)
{
    if (a.Betrag == 0 && a.Prozent == 0)
        return betrag;
    return MitSchritten(a, AnpassungsSchritte(a, tag), betrag);
}

// ---- period ends ----

double EndeInMonaten(int monate)
{
    // Moves by whole months first and then to the month's last day: from 15.01.2025, twelve months
    // lead to 31.01.2026.
    const QDate h = dateFromDayNumber(todayDayNumber()).addMonths(monate);
    return toDayNumber(QDate(h.year(), h.month(), h.daysInMonth()));
}

double EndeQuartal()
{
    const QDate h = dateFromDayNumber(todayDayNumber());
    // Integer division finds the quarter's last month: May gives (5 - 1) / 3 + 1 = 2, times 3 is
    // June.
    const int monat = ((h.month() - 1) / 3 + 1) * 3;
    const QDate q(h.year(), monat, 1);
    return toDayNumber(QDate(h.year(), monat, q.daysInMonth()));
}

double EndeHalbjahr()
{
    // June already counts to the second half, as users of the program know it.
    const QDate h = dateFromDayNumber(todayDayNumber());
    return toDayNumber(h.month() <= 5 ? QDate(h.year(), 6, 30) : QDate(h.year(), 12, 31));
}

double EndeJahr() { return Silvester(dateFromDayNumber(todayDayNumber()).year()); }

// ---- the page's rules ----

TPrognoseZiel DoppelklickZiel(int terminId, int kursiv)
{
    if (terminId == 0 && kursiv == 0)
        return TPrognoseZiel::Nichts;
    // The order of the tests matters: a provisional booking goes to the bookings before the sign
    // is looked at, while a row with a positive schedule number goes to its payment even if kursiv
    // is set.
    if (terminId <= 0 && kursiv != 0)
        return TPrognoseZiel::Buchungen;
    return terminId < 0 ? TPrognoseZiel::Kreditkonto : TPrognoseZiel::Zahlung;
}

QString PrognoseUeberschrift(const QString& konto, int monate, double ende)
{
    const QString kopf = QStringLiteral("    Finanzprognose: ") + konto.trimmed();
    // The end date is read just in this case; with zero or more months the caller may pass 0 for
    // it.
    if (monate < 0)
        return kopf + QStringLiteral(" (bis: ") + formatDate(ende) + QStringLiteral(" )");
    return kopf + QStringLiteral(" (Zeitraum: Heute +%1 Monate)").arg(monate);
}

std::vector<TPrognoseMarker> PrognoseMarker(const std::vector<TPrognoseZeile>& zeilen, const QList<int>& ausgewaehlt, int fokus, int terminId)
{
    std::vector<TPrognoseMarker> out;
    // An index outside the rows, as a selection from an earlier forecast may hold, yields no
    // marker instead of reading past the vector.
    const auto marker = [&](int i, bool rot) {
        if (i >= 0 && i < int(zeilen.size()))
            out.push_back({zeilen[size_t(i)].Valuta, zeilen[size_t(i)].StandEUR, rot, formatDate(zeilen[size_t(i)].Valuta)});
    };
    if (ausgewaehlt.size() == 1) {
        for (int i = 0; i < int(zeilen.size()); ++i)
            if (zeilen[size_t(i)].TerminID == terminId)
                marker(i, false);
        // The focus row may already have a grey marker; the red one is added as well and comes
        // last in the list.
        marker(fokus, true);
    } else if (ausgewaehlt.size() > 1) {
        for (int i : ausgewaehlt)
            marker(i, true);
    }
    return out;
}

double MarkerRadius(const std::vector<TPrognoseZeile>& zeilen, int hoehe)
{
    // Guards the division by the height and keeps the starting values of lo and hi from being
    // taken for balances.
    if (zeilen.empty() || hoehe <= 0)
        return 0;
    double lo = 100000000, hi = -10000000000.0;
    for (const TPrognoseZeile& z : zeilen) {
        lo = std::min(lo, z.StandEUR);
        hi = std::max(hi, z.StandEUR);
    }
    return std::fabs(hi - lo) * 10 / hoehe;
}

// ---- the printout ----

namespace {
constexpr double kZeilenhoehe = 14, kKopf = 3; // points; title, blank line, column heads
}

// At least one row a page, however low the page is; SeitenZahl divides by this number.
int TPrognoseDruck::ZeilenJeSeite(const QSizeF& seite) const { return std::max(1, int(seite.height() / kZeilenhoehe) - int(kKopf)); }

int TPrognoseDruck::SeitenZahl(const QSizeF& seite)
{
    const int je = ZeilenJeSeite(seite);
    // Rounds up: 100 rows at 39 a page make 3 pages. An empty list still prints one page with
    // title and heads.
    return std::max(1, (int(m_zeilen.size()) + je - 1) / je);
}

// The page index starts at 0 and the printed number at 1. SeitenZahl must have been asked with the
// same size, or the pages would not fit together.
void TPrognoseDruck::MaleSeite(QPainter& painter, int seite, const QSizeF& groesse)
{
    const double w = groesse.width();
    // Left edges of the columns in parts of the width; the amounts end at the next edge.
    const double x[] = {0, 0.11, 0.42, 0.62, 0.80, 0.90, 1.0};
    const QStringList kopf{QStringLiteral("Wertstellung"), QStringLiteral("Verwendungszweck"), QStringLiteral("Kategorie"),
                           QStringLiteral("Inhaberkontoname"), QStringLiteral("Betrag [€]"), QStringLiteral("Stand [€]")};
    QFont f = painter.font();
    f.setPointSizeF(8);
    painter.setFont(f);
    const auto zelle = [&](int spalte, double y, const QString& text) {
        // Seven edges bound the six columns; the 4 points taken off the width keep neighbouring
        // texts apart.
        const QRectF r(x[spalte] * w, y, (x[spalte + 1] - x[spalte]) * w - 4, kZeilenhoehe);
        painter.drawText(r, (spalte >= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
    };
    painter.drawText(QRectF(0, 0, w, kZeilenhoehe), Qt::AlignLeft | Qt::AlignVCenter, m_titel + QStringLiteral(" (Seite %1)").arg(seite + 1));
    // The heads stand on the third line, which leaves the second one blank, in step with kKopf.
    for (int c = 0; c < kopf.size(); ++c)
        zelle(c, 2 * kZeilenhoehe, kopf[c]);
    const int je = ZeilenJeSeite(groesse);
    // Here i runs through all rows and n through the lines of the page: with 39 rows a page, page
    // index 1 starts at row 39.
    for (int i = seite * je, n = 0; i < int(m_zeilen.size()) && n < je; ++i, ++n) {
        const TPrognoseZeile& z = m_zeilen[size_t(i)];
        const double y = (kKopf + n) * kZeilenhoehe;
        zelle(0, y, formatDate(z.Valuta));
        zelle(1, y, z.Verwendungszweck);
        zelle(2, y, z.Kategorie1);
        zelle(3, y, z.Inhaberkontoname);
        zelle(4, y, germanLocale().toString(z.BetragEUR, 'f', 2));
        zelle(5, y, germanLocale().toString(z.StandEUR, 'f', 2));
    }
}

// ---- the forecast ----

TPrognose::TPrognose(TVXDatabase* db) : m_db(db) {}

// Sets the three callbacks to the program's own sources. Each may be replaced afterwards, and one
// that is empty merely leaves out its part of the forecast.
void TPrognose::StandardQuellen()
{
    TKalenderDaten quellen(m_db);
    quellen.StandardQuellen();
    Steuer = quellen.Steuer;
    KreditPlaene = quellen.KreditPlaene;
    Hinweis = [] {
        shell::MsgNichtMehrZeigen(QStringLiteral("Liquidität"),
                                  QStringLiteral("Es sind keine Termine, Daueraufträge oder Planungsbuchungen vorhanden, \r\n"
                                                 "die zur Berechnung eines zukünftigen Kontostands verwendet werden könnten."),
                                  true);
    };
}

// One flag for the whole process, shared by all forecasts; the reference lets a caller set or
// clear it.
bool& TPrognose::HinweisGezeigtProzess()
{
    static bool gezeigt = false;
    return gezeigt;
}

// Selection 0 takes every account, -1 the accounts flagged Anzeigen, and other values just the
// account with that id. The flagged set is filled by KontenLesen, which has to run first.
bool TPrognose::KontoEinbezogen(int auswahl, int kontoId) const
{
    if (auswahl == 0)
        return true;
    if (auswahl == -1)
        return m_markiert.contains(kontoId);
    return kontoId == auswahl;
}

// An id without an account, such as a loan that has no counter account, gives an empty name.
QString TPrognose::Kontoname(int id) const
{
    for (const Konto& k : m_konten)
        if (k.id == id)
            return k.name;
    return QString();
}

void TPrognose::Betrag(TPrognoseZeile& z, double betrag, double mwst)
{
    z.BetragEUR = betrag;
    z.MwSt = mwst;
    // Amounts recur (each occurrence of a schedule, the same rent, the same fee): their texts are
    // made once a forecast.
    const std::pair<double, double> schluessel(betrag, mwst);
    auto it = m_betragTexte.constFind(schluessel);
    if (it == m_betragTexte.constEnd()) {
        const std::pair<QString, QString> texte(ZahlText(MwstAusBrutto(betrag, mwst)), ZahlText(NettoAusBrutto(betrag, mwst)));
        // NaN is not equal to itself and could not be found again in the cache, so texts of such
        // amounts go straight to the row.
        if (!std::isfinite(betrag) || !std::isfinite(mwst)) {
            z.MwStEur = texte.first;
            z.NettoEUR = texte.second;
            return;
        }
        it = m_betragTexte.insert(schluessel, texte);
    }
    z.MwStEur = it->first;
    z.NettoEUR = it->second;
}

void TPrognose::Platz(size_t dazu)
{
    // Rows are large: each growth of the vector moves them all, so room is made ahead, by half at least.
    const size_t noetig = m_zeilen.size() + dazu;
    // With a capacity of 100 and a need of 101, room is made for 150; a larger need is met
    // exactly.
    if (noetig > m_zeilen.capacity())
        m_zeilen.reserve(std::max(noetig, m_zeilen.capacity() + m_zeilen.capacity() / 2));
}

// Appends a row and returns a reference that holds until the next call of Neu or Platz, as both
// may move the vector. Callers fill the row before they add another.
TPrognoseZeile& TPrognose::Neu(double tag)
{
    ++m_zaehler;
    TPrognoseZeile& z = m_zeilen.emplace_back();
    // The order of adding is kept apart from the date, since the fraction below stops growing at
    // 9999: row 12 gets .0012, and row 20000 gets .9999.
    z.Folge = m_zaehler;
    // The fraction orders same-day rows as long as it stays below a day.
    z.Valuta = Tag(tag) + std::min(m_zaehler, 9999) / 10000.0;
    z.Waehrung = QStringLiteral("EUR");
    // Rows that do not go through Betrag, such as balance, loan, tax and interest, keep these
    // texts.
    z.MwStEur = z.NettoEUR = QStringLiteral("0");
    return z;
}

// The accounts are read again for each forecast, so changed balances, rates and flags take effect
// with the next run. The column numbers below follow the order of the SELECT.
void TPrognose::KontenLesen()
{
    m_konten.clear();
    m_markiert.clear();
    auto q = Abfrage(m_db,
                     QStringLiteral("SELECT KontoID, Kontoname, KontoTyp, Kontostand, SaldoVom, HabenZins, SollZins, Anzeigen, GegenkontoID,"
                                    " TilgungskategorieID, ZinskategorieID FROM KontoIntern ORDER BY KontoID"));
    TVXDataSet* ds = q->GetDataSet();
    for (int r = 0; r < ds->RecordCount(); ++r) {
        Konto k;
        k.id = ds->FieldAt(r, 0).AsInteger();
        k.name = ds->FieldAt(r, 1).AsString();
        k.typ = ds->FieldAt(r, 2).AsInteger();
        k.stand = ds->FieldAt(r, 3).AsFloat();
        k.saldoVom = ds->FieldAt(r, 4).AsFloat();
        k.haben = ds->FieldAt(r, 5).AsFloat();
        k.soll = ds->FieldAt(r, 6).AsFloat();
        k.anzeigen = ds->FieldAt(r, 7).AsBoolean();
        k.gegenkonto = ds->FieldAt(r, 8).AsInteger();
        k.tilgungKat = ds->FieldAt(r, 9).AsInteger();
        k.zinsKat = ds->FieldAt(r, 10).AsInteger();
        if (k.anzeigen)
            m_markiert << k.id;
        m_konten.push_back(k);
    }
}

// Builds all rows up to the given end and returns the final balance. Everything from an earlier
// run is cleared first, so the object can be used again; without a database it returns 0 and holds
// no rows.
double TPrognose::BerechnePrognose(double ende)
{
    m_zeilen.clear();
    m_betragTexte.clear();
    m_zaehler = 0;
    m_summe = 0;
    m_ende = ende;
    m_zins = TZinsrechnungTaggenau();
    if (!m_db)
        return 0;
    KontenLesen();
    const double heute = Tag(todayDayNumber());
    qint64 start = 0;
    for (const Konto& k : m_konten) {
        if (!KontoEinbezogen(Auswahl, k.id) || k.typ == kKontoBonus)
            continue;
        // Adding in whole cents keeps binary fractions from piling up over many accounts.
        start += toCents(k.stand);
        // Interest of earlier years is in the balance already: this year's period starts on 1 January
        // at the latest.
        const double jahresAnfang = toDayNumber(QDate(JahrVon(heute), 1, 1));
        // Each account opens its interest calculation with its balance. On 15.01.2025, a balance
        // dated 10.11.2024 counts from 01.01.2025 and one dated 10.01.2025 from its own day.
        m_zins.Add(0, k.id, k.stand, k.saldoVom > 100 ? std::max(Tag(k.saldoVom), jahresAnfang) : 0);
    }
    // As the first row added, it has the lowest order number and stays ahead of other rows of
    // today after the sort.
    TPrognoseZeile& saldo = Neu(heute);
    saldo.Verwendungszweck = QStringLiteral("Aktueller Kontostand");
    saldo.Kategorie1 = saldo.Kategorie2 = QStringLiteral("Keine");
    saldo.BetragEUR = saldo.StandEUR = start / 100.0;
    // The bookings are read first, so that the room for all rows is made once.
    const std::unique_ptr<TVXSqlBase> buchungen = BuchungenLesen(ende);
    size_t weitere = size_t(buchungen->GetDataSet()->RecordCount());
    // A month is taken as 28 days so that the estimate is rather too high: 365 days give 13 + 2 =
    // 15. An end in the past gives 2.
    const size_t monate = size_t(std::max(0.0, Tag(ende) - heute) / 28) + 2;
    for (const Konto& k : m_konten) {
        if ((k.typ == kKontoHypothek || k.typ == kKontoBauspar) && KreditPlaene)
            weitere += 2 * monate;
        if (k.haben != 0 || k.soll != 0)
            weitere += monate / 12 + 1;
    }
    // The extra row is the tax row. The order of these calls also decides how rows of the same day
    // are sorted.
    Termine(ende, weitere + 1);
    Kredite(ende);
    if (!m_nurSaldo)
        SteuerZeile(ende);
    Buchungen(buchungen->GetDataSet());
    // Comes after the other sources because it needs their movements in m_zins.
    Zinsen(ende);

    // Sorted by day and order of adding through small keys, then moved once: the rows are large.
    struct Schluessel {
        // The day is kept without its fraction, so that the order of adding alone decides within a
        // day.
        double tag;
        int folge, index;
    };
    std::vector<Schluessel> schluessel;
    schluessel.reserve(m_zeilen.size());
    for (size_t i = 0; i < m_zeilen.size(); ++i)
        schluessel.push_back({Tag(m_zeilen[i].Valuta), m_zeilen[i].Folge, int(i)});
    // Each row's order of adding is its own: the keys never tie.
    std::sort(schluessel.begin(), schluessel.end(),
              [](const Schluessel& a, const Schluessel& b) { return a.tag != b.tag ? a.tag < b.tag : a.folge < b.folge; });
    // Row i takes the row of key i, cycle by cycle, in place.
    for (size_t i = 0; i < schluessel.size(); ++i) {
        // A negative index marks a place already filled by an earlier cycle, and an equal one a
        // row that is where it belongs.
        if (schluessel[i].index < 0 || size_t(schluessel[i].index) == i)
            continue;
        // With the indexes 2, 0, 1, row 0 is lifted out, place 0 takes row 2, place 2 takes row 1,
        // and place 1 closes the cycle with the row held back.
        TPrognoseZeile halter = std::move(m_zeilen[i]);
        size_t ziel = i;
        for (;;) {
            const size_t von = size_t(schluessel[ziel].index);
            schluessel[ziel].index = -1;
            if (von == i) {
                m_zeilen[ziel] = std::move(halter);
                break;
            }
            m_zeilen[ziel] = std::move(m_zeilen[von]);
            ziel = von;
        }
    }
    // The balances can be formed only after sorting. The first row's amount is the starting
    // balance, so 1000 followed by -50 gives 1000 and 950.
    qint64 summe = 0;
    for (TPrognoseZeile& z : m_zeilen) {
        summe += toCents(z.BetragEUR);
        z.StandEUR = summe / 100.0;
    }
    m_summe = summe / 100.0;
    return m_summe;
}

// Runs a whole forecast for another selection and then restores the old one. The rows and the sum
// of this run stay in the object, and tax and the loan accounts' own repayments are left out.
double TPrognose::GetPrognoseSaldo(int auswahl, double ende)
{
    const int vorher = Auswahl;
    Auswahl = auswahl;
    m_nurSaldo = true;
    const double saldo = BerechnePrognose(ende);
    m_nurSaldo = false;
    Auswahl = vorher;
    return saldo;
}

// Describes the latest run, so BerechnePrognose has to come first.
QString TPrognose::SummenText() const
{
    return QStringLiteral("bis einschließlich: ") + formatDate(m_ende) + QStringLiteral("   Summe: ") +
           germanLocale().toString(m_summe, 'f', 2);
}

// Goes through the schedules twice: once to estimate how many rows to make room for, then to add
// them. The second argument is the room that later sources will need.
void TPrognose::Termine(double ende, size_t weitere)
{
    auto q = Abfrage(m_db,
                     QStringLiteral("SELECT TerminID, KontoId, Art, Turnus, WocheMonat, AnfangsTag, NextTermin, EndDatum, BetragEUR, Extern,"
                                    " Verwendungszweck1bis8, Kategorie1, Kategorie2, Empfaenger, EmpfBLZ, EmpfKontonummer, Inhaberkontoname,"
                                    " MWSTSatz, LiquidActive, LiquidBetrag, LiquidProzent, LiquidStart, LiquidEnd"
                                    " FROM Termine WHERE SplittID = 0 ORDER BY TerminID"));
    TVXDataSet* ds = q->GetDataSet();
    bool nutzbar = false;
    // Entries of kind 27 do not count; if there is nothing else, the user is told that the
    // forecast has no basis.
    for (int r = 0; r < ds->RecordCount() && !nutzbar; ++r)
        nutzbar = ds->FieldAt(r, 2).AsInteger() != 27;
    // The notice appears only while neither this object nor the process has shown it; both flags
    // are set before the callback runs.
    if (!nutzbar && !HinweisGezeigt && !HinweisGezeigtProzess()) {
        HinweisGezeigt = HinweisGezeigtProzess() = true;
        if (Hinweis)
            Hinweis();
    }
    // The moment with its time of day is kept next to the day's start, because recurring and
    // single payments are compared with different ones.
    const double jetzt = nowDayNumber();
    const double heute = Tag(jetzt);
    const double letzterTag = Tag(ende);
    // Room for the occurrences, a month taken as four weeks, and the rows that follow.
    size_t anzahl = weitere;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        const double next = Tag(ds->FieldAt(r, 6).AsFloat()), endDatum = ds->FieldAt(r, 7).AsFloat();
        const double bis = endDatum > 0 ? std::min(letzterTag, Tag(endDatum)) : letzterTag;
        if (ds->FieldAt(r, 18).AsBoolean() || next > bis || !KontoEinbezogen(Auswahl, ds->FieldAt(r, 1).AsInteger()))
            continue;
        // A rhythm of 2 gives steps of 14 days for weeks and 56 for months; a rhythm of 0 is taken
        // as 1 so that the division below holds.
        const int schritt = std::max(1, ds->FieldAt(r, 3).AsInteger()) * (ds->FieldAt(r, 4).AsBoolean() ? 7 : 28);
        anzahl += 1 + size_t((bis - std::max(next, heute)) / schritt);
    }
    Platz(anzahl);
    for (int r = 0; r < ds->RecordCount(); ++r) {
        // A set LiquidActive takes the schedule out of the forecast.
        if (ds->FieldAt(r, 18).AsBoolean())
            continue;
        const int art = ds->FieldAt(r, 2).AsInteger();
        const bool wiederkehrend = art == 10 || art == 11 || art == 36 || art == 38;
        const bool einmalig = art == 12 || art == 13 || art == 35 || art == 37;
        const int konto = ds->FieldAt(r, 1).AsInteger();
        // Kinds in neither list bring no rows, among them the 27 tested above.
        if ((!wiederkehrend && !einmalig) || !KontoEinbezogen(Auswahl, konto))
            continue;
        const TAnpassung anpassung{ds->FieldAt(r, 19).AsFloat(), ds->FieldAt(r, 20).AsFloat(), ds->FieldAt(r, 21).AsFloat(),
                                   ds->FieldAt(r, 22).AsFloat()};
        const double mwst = ds->FieldAt(r, 17).AsFloat();
        double grundbetrag = ds->FieldAt(r, 8).AsFloat();
        // The column Extern turns the sign of the stored amount, so the yearly change below works
        // on the signed value.
        if (ds->FieldAt(r, 9).AsBoolean())
            grundbetrag = -grundbetrag;
        const int terminId = ds->FieldAt(r, 0).AsInteger();
        // Every occurrence shares the schedule's texts.
        TPrognoseZeile vorlage;
        Texte(vorlage, ds, r, 10);
        vorlage.Inhaberkontoname = ds->FieldAt(r, 16).AsString();
        // The change's days once per schedule, not again for each occurrence.
        const bool anpassen = anpassung.Betrag != 0 || anpassung.Prozent != 0;
        const std::vector<double> jahrestage = anpassen ? Jahrestage(anpassung, letzterTag) : std::vector<double>();
        const auto zeile = [&](double tag) {
            double betrag = grundbetrag;
            if (anpassen) {
                // Follows the same rule as AnpassungsSchritte, with the last day before the end as
                // limit, and must be kept in step with it.
                const double grenze = anpassung.Ende - 1 <= 100 ? tag : anpassung.Ende - 1;
                const double bis = std::min(tag, grenze);
                // The number of anniversaries up to the limit is the number of steps. The prepared
                // list ends at the last day of the forecast, so a later day would be counted
                // afresh.
                betrag = tag <= letzterTag ? MitSchritten(anpassung, int(std::upper_bound(jahrestage.begin(), jahrestage.end(), bis) - jahrestage.begin()), grundbetrag)
                                           : BetragAnpassen(anpassung, tag, grundbetrag);
            }
            TPrognoseZeile& z = Neu(tag);
            z.Verwendungszweck = vorlage.Verwendungszweck;
            z.Kategorie1 = vorlage.Kategorie1;
            z.Kategorie2 = vorlage.Kategorie2;
            z.Empfaenger = vorlage.Empfaenger;
            z.EmpfBLZ = vorlage.EmpfBLZ;
            z.EmpfKTO = vorlage.EmpfKTO;
            z.Inhaberkontoname = vorlage.Inhaberkontoname;
            Betrag(z, betrag, mwst);
            z.TerminID = terminId;
            // The changed amount, not the base amount, moves the balance on which interest is
            // reckoned.
            m_zins.Add(1, konto, betrag, Tag(tag));
        };
        const double next = Tag(ds->FieldAt(r, 6).AsFloat());
        if (einmalig) {
            // A single payment is compared with the start of today, so one due today is still
            // included.
            if (next >= heute && next <= letzterTag)
                zeile(next);
            continue;
        }
        const int turnus = ds->FieldAt(r, 3).AsInteger();
        const bool woche = ds->FieldAt(r, 4).AsBoolean();
        const int tagCode = ds->FieldAt(r, 5).AsInteger();
        const double endDatum = ds->FieldAt(r, 7).AsFloat();
        // Starts at the stored next date even if that has passed; missed occurrences are stepped
        // over without a row, which keeps the rhythm.
        for (double d = next; d > 0 && d <= letzterTag;) {
            // The end date itself still counts, as the loop stops just when it lies before the
            // occurrence.
            if (endDatum > 0 && endDatum < d)
                break;
            // An occurrence of today is taken as done once the day has begun.
            if (d >= jetzt && d <= ende)
                zeile(d);
            const double weiter = Tag(NextTerminDatum(woche, turnus, tagCode, d));
            // A date that does not move forward would keep the loop running for ever.
            if (!(weiter > d))
                break;
            d = weiter;
        }
    }
}

// Adds the future rows of the repayment plans, using the accounts read by KontenLesen. One plan
// row can bring two forecast rows, one for the loan account and one for the account that pays.
void TPrognose::Kredite(double ende)
{
    if (!KreditPlaene)
        return;
    const double heute = Tag(todayDayNumber());
    auto kategorien = TBaseDzo::Create<TDzoKategorie>(m_db);
    for (const Konto& k : m_konten) {
        if (k.typ != kKontoHypothek && k.typ != kKontoBauspar)
            continue;
        // The loan account and its counter account are checked separately. With both included, a
        // payment of 500 and a change of -400 give rows of -500 and +400, which lower the total by
        // 100.
        const bool tilgung = KontoEinbezogen(Auswahl, k.id);
        const bool rate = KontoEinbezogen(Auswahl, k.gegenkonto);
        if (!tilgung && !rate)
            continue;
        const std::vector<std::shared_ptr<THypo>> plaene = KreditPlaene(k.id);
        if (plaene.empty())
            continue;
        const QString tilgungKat = k.tilgungKat ? kategorien->GetKategorieName(k.tilgungKat) : QString();
        const QString zinsKat = k.zinsKat ? kategorien->GetKategorieName(k.zinsKat) : QString();
        const QString zahler = Kontoname(k.gegenkonto);
        for (const auto& plan : plaene) {
            const TRecLst<THypoRec>& zeilen = plan->Rows();
            // Starts at the second row of the plan; row 0 brings no payment here.
            for (int i = 1; i < zeilen.Count(); ++i) {
                const THypoRec& row = zeilen[i];
                // The plan counts days in a 360-day calendar, so they are converted before being
                // compared with real dates.
                const double datum = Day360ToDate(row.Tag);
                // Leaving the loop here relies on the plan's rows being in date order.
                if (datum > ende)
                    break;
                const bool ereignis = row.Code == HypoCode::Zinswechsel || row.Code == HypoCode::Tilgungswechsel || row.Code == HypoCode::Nominalzins;
                // Payments up to and including today are taken as part of the balance. Rows
                // without a payment are skipped unless they mark a change of interest or
                // repayment.
                if (datum <= heute || (row.Zahlung == 0 && !ereignis))
                    continue;
                if (!m_nurSaldo && tilgung && std::fabs(row.Aenderung) > 0.001) {
                    TPrognoseZeile& z = Neu(datum);
                    z.Verwendungszweck = QStringLiteral("Kredit");
                    z.Kategorie1 = tilgungKat;
                    z.BetragEUR = -row.Aenderung;
                    z.Inhaberkontoname = k.name;
                    // The negative account number is what leads a double-click to the loan account
                    // instead of a payment.
                    z.TerminID = -k.id;
                    m_zins.Add(1, k.id, -row.Aenderung, Tag(datum));
                }
                if (rate && std::fabs(row.Zahlung) > 0.001) {
                    TPrognoseZeile& z = Neu(datum);
                    z.Verwendungszweck = k.name;
                    z.Kategorie1 = zinsKat;
                    z.BetragEUR = -row.Zahlung;
                    z.Inhaberkontoname = zahler;
                    z.TerminID = -k.id;
                    m_zins.Add(1, k.gegenkonto, -row.Zahlung, Tag(datum));
                }
            }
        }
    }
}

// Adds at most one row, on 31 December of the current year, and none if the period ends before
// that day.
void TPrognose::SteuerZeile(double ende)
{
    const int jahr = JahrVon(todayDayNumber());
    const double silvester = Silvester(jahr);
    if (!Steuer || silvester > ende)
        return;
    double b1 = 0, b2 = 0;
    // A result other than 1 or an amount that rounds to zero cents brings no row.
    if (Steuer(jahr, b1, b2) != 1 || toCents(b2) == 0)
        return;
    TPrognoseZeile& z = Neu(silvester);
    z.Verwendungszweck = b2 >= 0 ? QStringLiteral("Zu erwartende Steuerrückerstattung:") : QStringLiteral("Zu erwartende Steuernachzahlung:");
    z.Kategorie1 = z.Kategorie2 = QStringLiteral("Keine");
    z.Empfaenger = z.Inhaberkontoname = QStringLiteral("n/a");
    // Positive is a refund and negative a payment due. The amount belongs to no account and is not
    // passed to the interest calculation.
    z.BetragEUR = b2;
}

std::unique_ptr<TVXSqlBase> TPrognose::BuchungenLesen(double ende)
{
    // Bookings of tomorrow on: today's are in the balance already. Nearly every booking has SplittID 0:
    // that index would walk them all, the date range few.
    const double morgen = Tag(todayDayNumber()) + 1;
    // The plus sign before SplittID keeps SQLite from using an index on that column, which leaves
    // the date range to steer the search.
    QString sql = QStringLiteral(
        "SELECT KontoID, Valuta, Verwendungszweck1bis8, Kategorie1, Kategorie2, Empfaenger, EmpfBLZ, EmpfKontonummer, BetragEUR,"
        " MwstSatz, Inhaberkontoname, Standort FROM Buchung WHERE Valuta >= :morgen AND Valuta < :danach AND +SplittID = 0");
    // The upper bound is the day after the end and exclusive, so a booking with a time of day on
    // the last day is still found.
    QList<entities::TBoundValue> werte{BindDate(QStringLiteral("morgen"), morgen), BindDate(QStringLiteral("danach"), Tag(ende) + 1)};
    // Only a single account is filtered in the query; the flagged set and the bonus accounts are
    // sorted out in Buchungen.
    if (Auswahl > 0) {
        sql += QStringLiteral(" AND KontoID = :konto");
        werte << BindInt(QStringLiteral("konto"), Auswahl);
    }
    sql += QStringLiteral(" ORDER BY Valuta, BuchungID");
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    entities::OpenBound(q.get(), sql, werte);
    return q;
}

void TPrognose::Buchungen(TVXDataSet* ds)
{
    // Saves a search through the accounts for each booking; an unknown account has type 0 and is
    // not taken for a bonus account.
    QHash<int, int> typen;
    for (const Konto& k : m_konten)
        typen.insert(k.id, k.typ);
    Platz(size_t(ds->RecordCount()));
    for (int r = 0; r < ds->RecordCount(); ++r) {
        const int konto = ds->FieldAt(r, 0).AsInteger();
        if (typen.value(konto) == kKontoBonus || !KontoEinbezogen(Auswahl, konto))
            continue;
        const double valuta = ds->FieldAt(r, 1).AsFloat();
        const double betrag = ds->FieldAt(r, 8).AsFloat();
        const double mwst = ds->FieldAt(r, 9).AsFloat();
        TPrognoseZeile& z = Neu(valuta);
        Texte(z, ds, r, 2);
        Betrag(z, betrag, mwst);
        z.Inhaberkontoname = ds->FieldAt(r, 10).AsString();
        // The value of Standort decides whether a double-click on the row leads to the bookings.
        z.kursiv = ds->FieldAt(r, 11).AsInteger();
        m_zins.Add(1, konto, betrag, Tag(valuta));
    }
}

// Adds one row per account and year end inside the period, starting with the current year. It
// needs the movements of all other sources in m_zins.
void TPrognose::Zinsen(double ende)
{
    // Cleared before the early return, so a short period does not show the protocol of an earlier
    // run.
    m_zinsProtokoll.clear();
    const int diesesJahr = JahrVon(todayDayNumber());
    if (Silvester(diesesJahr) > ende)
        return;
    for (const Konto& k : m_konten) {
        // Accounts without either rate or without a balance date bring no interest.
        if (!KontoEinbezogen(Auswahl, k.id) || (k.haben == 0 && k.soll == 0) || k.saldoVom <= 0 || k.typ == kKontoBonus)
            continue;
        // A rate of 2 percent becomes the factor 1.02. Both factors belong to the shared
        // calculator and have to be set anew before each account's Berechne.
        m_zins.SetHabenFaktor(k.haben / 100 + 1);
        m_zins.SetSollFaktor(k.soll / 100 + 1);
        m_zins.Berechne(k.id, ende);
        m_zinsProtokoll << m_zins.Protokoll();
        // Year ends before today are in the balance already.
        for (int jahr = diesesJahr; Silvester(jahr) <= ende; ++jahr) {
            // Rounded to cents before the test, so that interest of less than half a cent leaves
            // no row.
            const double z = RoundTo(2, m_zins.GetZinsen(k.id, Silvester(jahr)));
            if (toCents(z) == 0)
                continue;
            // This row is not passed to m_zins, because Berechne has already credited the amount
            // to the following years.
            TPrognoseZeile& zeile = Neu(Silvester(jahr));
            zeile.Verwendungszweck = QStringLiteral("Geschaetzte Wertsteigerung");
            zeile.Kategorie1 = QStringLiteral("Keine");
            zeile.BetragEUR = z;
            zeile.Inhaberkontoname = k.name;
        }
    }
}

} // namespace px::planning
