/*
 * Works out, child by child and month by month, which allowances and how much child benefit count
 * in the tax year, and whether the allowances save more tax than the benefit is worth. Child
 * records are derived from the inputs on demand and kept in the context; the monthly evaluation
 * rebuilds them and sets flags of 0, 1 or 2 parental halves. The comparison books flagged months
 * into slots and stores a tax saving per child. The full-year booking reads those savings, and the
 * tree writer copies the resulting slots. The order is therefore evaluate, compare, book the year,
 * write.
 */
#include "taxcalc/uKinder.h"

#include "taxcalc/CalcContext.h"
#include "taxcalc/uCalcRoutines.h"
#include "taxcalc/uTarif.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace px::taxcalc {

// The store is created on first use, so the reference is valid even before a child has been
// evaluated.
TKinderDaten& CalcContext::Kinder()
{
    if (!m_kinder)
        m_kinder = std::make_shared<TKinderDaten>();
    return *m_kinder;
}

namespace {

TFNS& felder(CalcContext& ctx)
{
    // Loading comes first so that the field table dereferenced next belongs to a loaded tree.
    ctx.Tree().EnsureLoaded();
    return *ctx.GetFNS();
}

// Goes by the document being calculated, not by the joint-assessment setting, so a separate
// document worked out within a joint case still yields 1.
int personen(CalcContext& ctx)
{
    return ctx.Document() == docZusammenVA ? 2 : 1;
}

bool deckt(const TZeitraum& z, int monat)
{
    // An unset period covers no month, so it is ruled out before its dates are compared.
    return !z.Leer() && MonatImZeitraum(z.Von, z.Bis, monat);
}

// Packs a date as yyyymmdd: 2003, 2, 1 becomes 20030201. Dates can then be compared and sorted as
// plain integers, which the period code below relies on.
int jahresDatum(int jahr, int monat, int tag)
{
    return jahr * 10000 + monat * 100 + tag;
}

int monatsEnde(int datum)
{
    const int m = TTaxConsts::MonthOf(datum);
    const int j = TTaxConsts::YearOf(datum);
    return jahresDatum(j, m, TTaxConsts::TageImMonatKurz(m, j));
}

// A limit date taken with its day and month in the tax year (29 February falls back to the 28th).
int imSteuerjahr(int datum, int jahr)
{
    int tag = TTaxConsts::DayOf(datum);
    const int monat = TTaxConsts::MonthOf(datum);
    tag = std::min(tag, TTaxConsts::TageImMonatKurz(monat, jahr));
    return jahresDatum(jahr, monat, tag);
}

// Joins overlapping or adjoining periods; empty ones are dropped.
std::vector<TZeitraum> vereinigen(std::vector<TZeitraum> liste)
{
    liste.erase(std::remove_if(liste.begin(), liste.end(), [](const TZeitraum& z) { return z.Leer(); }),
                liste.end());
    // Sorting by start date lets the loop compare a period with the last result alone; unsorted
    // input would leave overlaps unjoined.
    std::sort(liste.begin(), liste.end(), [](const TZeitraum& a, const TZeitraum& b) { return a.Von < b.Von; });
    std::vector<TZeitraum> ergebnis;
    for (const TZeitraum& z : liste) {
        // The extra day joins periods that merely touch: one ending 20030131 and one starting
        // 20030201 become a single period.
        if (!ergebnis.empty() && z.Von <= TTaxConsts::DatumAddieren(ergebnis.back().Bis, 1, 0, 0)) {
            TTaxConsts::ZeitraumVereinigen(ergebnis.back().Von, ergebnis.back().Bis, z.Von, z.Bis,
                                           ergebnis.back().Von, ergebnis.back().Bis);
            continue;
        }
        ergebnis.push_back(z);
    }
    return ergebnis;
}

// Keeps the periods inside [von, bis]; a bound of 0 does not limit.
void begrenzen(std::vector<TZeitraum>& liste, int von, int bis)
{
    // Cutting can turn a period round: January with a lower bound of 1 March ends before it
    // starts. Such leftovers are erased after the loop.
    for (TZeitraum& z : liste) {
        if (von > 0 && z.Von < von)
            z.Von = von;
        if (bis > 0 && z.Bis > bis)
            z.Bis = bis;
    }
    liste.erase(std::remove_if(liste.begin(), liste.end(), [](const TZeitraum& z) { return z.Bis < z.Von; }),
                liste.end());
}

bool decktEine(const std::vector<TZeitraum>& liste, int monat)
{
    return std::any_of(liste.begin(), liste.end(), [&](const TZeitraum& z) { return deckt(z, monat); });
}

// Age at the end of the month before month m of the tax year.
int alterVormonat(int geburt, int monat, int jahr)
{
    // January has no earlier month in the tax year, so December of the year before is used.
    return monat == 1 ? AlterAm(geburt, 12, jahr - 1, false) : AlterAm(geburt, monat - 1, jahr, false);
}

// Maps child number n to one of three groups, numbered in the order under 18, in education, other
// adults. The inputs count in tenths, with a trailing 5 for a half child, and the rounding gives
// that half a number of its own. With KinderUnter18 = 15 and KinderInAusbildung = 10, a is 2 and b
// is 1: child 2 is a half child under 18, child 3 is in education, and child 4 is invalid. Only
// the last child of a group can be the half one.
void klassifizieren(const TBerechEingaben& in, int n, bool& gueltig, bool& ausbildung, bool& anderer, bool& halb)
{
    const int a = (in.KinderUnter18 + 5) / 10;
    const int b = (in.KinderInAusbildung + 5) / 10;
    const int c = (in.KinderUeber18Andere + 5) / 10;
    gueltig = n >= 1 && n <= a + b + c;
    ausbildung = anderer = halb = false;
    if (!gueltig)
        return;
    if (n <= a) {
        halb = n == a && in.KinderUnter18 % 10 == 5;
    } else if (n <= a + b) {
        ausbildung = true;
        halb = n == a + b && in.KinderInAusbildung % 10 == 5;
    } else {
        anderer = true;
        halb = n == a + b + c && in.KinderUeber18Andere % 10 == 5;
    }
}

const QString kTeilKfb = PasFuncText(22);

} // namespace

// --- child iteration

TKindBase::TKindBase(int aktuell) : m_aktuell(aktuell)
{
    TKindBase::Init();
    m_position = 1;
}

// Leaves m_position and m_aktuell alone, so the constructors set the position themselves after
// calling it.
void TKindBase::Init()
{
    m_inAusbildung = false;
    m_daten.fill(kLeeresDatum);
    m_zaehler.fill(0);
    m_name.clear();
}

// The base stands for a single entry: the first step already ends the iteration.
bool TKindBase::Naechstes()
{
    m_aktuell = -1;
    ++m_position;
    return false;
}

// Without a stored name the position serves as the name, e.g. "2. Kind". It counts from where the
// iteration began, not from the child number.
QString TKindBase::KindName() const
{
    return m_name.isEmpty() ? QString::number(m_position) + QStringLiteral(". Kind") : m_name;
}

TKind::TKind(const CalcContext& context, int kindNummer) : TKindBase(0), m_context(context)
{
    // The number must be set before Init, which classifies the child by it. Values below 1 start
    // at the first child; the tree writer passes -1 for that.
    m_nummer = kindNummer < 1 ? 1 : kindNummer;
    TKind::Init();
    m_position = 1;
}

// Keeps m_aktuell in step with m_nummer: the child number while it is valid, 0 once it lies beyond
// the three groups.
void TKind::Klassifizieren()
{
    bool gueltig = false;
    bool halb = false;
    klassifizieren(m_context.Inputs(), m_nummer, gueltig, m_inAusbildung, m_andererGrund, halb);
    m_aktuell = gueltig ? m_nummer : 0;
}

void TKind::Init()
{
    TKindBase::Init();
    Klassifizieren();
}

int TKind::Kinderzahl() const
{
    return m_context.Inputs().AnzahlKinder();
}

// Number and position advance together, then the group is worked out again for the new child.
// Passing the number of children sets m_aktuell to 0 as well.
bool TKind::Naechstes()
{
    ++m_nummer;
    ++m_position;
    Klassifizieren();
    if (m_nummer > Kinderzahl())
        m_aktuell = 0;
    return !IstEnde();
}

// --- records

bool KindRecAnlegen(const CalcContext& context, int n, TKindsatz& satz)
{
    const TBerechEingaben& in = context.Inputs();
    bool gueltig = false, ausbildung = false, anderer = false, halb = false;
    klassifizieren(in, n, gueltig, ausbildung, anderer, halb);
    // On failure the caller's record is left untouched, because it is reset only after this check.
    if (!gueltig || n > kMaxKinder)
        return false;
    const int jahr = context.TaxYear();
    const TZeitraum ganzesJahr{jahresDatum(jahr, 1, 1), jahresDatum(jahr, 12, 31)};
    const bool zusammen = context.Global().JointAssessment();
    const TTaxConsts k = context.Consts();

    // Starting from a fresh record also drops the monthly flags and booked sums of an earlier run.
    satz = TKindsatz();
    satz.Nummer = n;
    satz.Zeitraum = ganzesJahr;
    satz.Marker1 = 1;
    // The inputs hold no birthdays, so one is assumed that fits the group. For 2003 an adult child
    // gets 20-year-old status through 19830201 and a minor gets 20010201, which keeps the former
    // between the limits of 18 and 21 all year.
    satz.Geburtstag = jahresDatum(jahr - (ausbildung || anderer ? 20 : 2), 2, 1);
    if (ausbildung) {
        satz.Ausbildung1 = ganzesJahr;
        satz.Auswaerts1 = ganzesJahr;
    }
    if (anderer)
        satz.AndererGrund = ganzesJahr;
    satz.Eltern1[0] = ganzesJahr;
    if (zusammen)
        satz.Eltern2[0] = ganzesJahr;
    satz.Weiterer2 = ganzesJahr;
    satz.Marker2 = 1;
    satz.Schulgeld = n == 1 ? in.Schulgeld : 0;
    // A half child gets half the monthly rate in integer division. The rate depends on n, so the
    // numbering of the children affects the amount.
    const int kindergeld = k.KindergeldMonat(n) / (halb ? 2 : 1);
    satz.Kindergeld.fill(kindergeld);
    // 13 lies past December, so by default no month is without child benefit.
    satz.ErsterMonatOhneKindergeld = 13;
    satz.FbAnteil = zusammen ? 100.0 : 50.0;
    return true;
}

// Returns the stored record, not a copy, so flags and sums written by callers persist until the
// record is rebuilt. A rebuild happens on request, after Leeren, or when the stored number
// differs. Null means that n is out of range or that no record could be made, and callers must
// check for it.
TKindsatz* TKinderDaten::Satz(CalcContext& context, int n, bool neuAnlegen)
{
    if (n < 1 || n > kMaxKinder || n > context.Inputs().AnzahlKinder())
        return nullptr;
    const size_t i = size_t(n);
    if (neuAnlegen || !m_gefuellt[i] || m_saetze[i].Nummer != n) {
        m_gefuellt[i] = KindRecAnlegen(context, n, m_saetze[i]);
        if (!m_gefuellt[i])
            return nullptr;
        // The callback runs after the defaults are filled in, so it can replace them with real
        // data before the record is used.
        if (m_quelle)
            m_quelle(m_saetze[i]);
    }
    return &m_saetze[i];
}

// Clearing the filled marks is enough for the records, since Satz rebuilds them on the next
// access. The objects in m_behind are kept.
void TKinderDaten::Leeren()
{
    m_gefuellt.fill(false);
    m_werte.fill(TKindWerte());
}

// Creates a default object on first access. The store keeps ownership, so the reference ends when
// SetBehindDat replaces the object.
TBehindDat& TKinderDaten::BehindDat(int n)
{
    auto& b = m_behind[size_t(clamp(n))];
    if (!b)
        b = std::make_unique<TBehindDatKind>(n, 0);
    return *b;
}

// Takes ownership and destroys the object held before. After a null pointer, the next BehindDat
// call creates a default one again.
void TKinderDaten::SetBehindDat(int n, std::unique_ptr<TBehindDat> daten)
{
    m_behind[size_t(clamp(n))] = std::move(daten);
}

TKindsatz* Kindsatz(CalcContext& context, int n)
{
    return context.Kinder().Satz(context, n);
}

// Copies the record, so changes to satz do not reach the store. If there is no record, satz stays
// as it was.
bool Kindsatz(CalcContext& context, int n, TKindsatz& satz)
{
    const TKindsatz* s = Kindsatz(context, n);
    if (s)
        satz = *s;
    return s != nullptr;
}

// --- monthly evaluation

namespace {

// Both lists come out of vereinigen sorted and without overlaps. Months found in the first list
// are marked as adult months for the income limit; those found in the second are not.
struct Gruppen {
    std::vector<TZeitraum> erste;  // education and other reasons
    std::vector<TZeitraum> zweite; // unemployment
};

Gruppen beruecksichtigungszeiten(const TKindsatz& s, int jahr)
{
    Gruppen g;
    const int geburt = s.Geburtstag;
    // Months of service move the birth date forward and so postpone the limits of 27 and 21. Born
    // 19760315 with 10 months of service, the child is treated as born 19770115 and reaches 27 in
    // 2004 instead of 2003. The 18th birthday below still uses the real date.
    const int verschoben = TTaxConsts::DatumAddieren(geburt, 0, s.DienstMonate, 0);
    const int alterJan = AlterAm(verschoben, 1, jahr, true);
    if (geburt <= 0 || alterJan > 26 || alterJan <= 0)
        return g;

    std::vector<TZeitraum> erste{s.Ausbildung1, s.Ausbildung2, s.Ausbildung3, s.Ausbildung4};
    if (AlterAm(geburt, 1, jahr, true) < 27)
        erste.push_back(s.AndererGrund);
    g.erste = vereinigen(erste);

    // Ends with the month of the birthday; a birthday on the 1st ends the month before.
    const auto grenze = [&](int jahre) {
        // Returns the last day that counts, or 0 if the birthday falls in a later year and sets no
        // limit. Reaching 27 on 20030315 gives 20030331; on 20030301 it gives 20030228. A birthday
        // in an earlier year yields a value just below 1 January, which serves only for
        // comparison.
        const int tag = TTaxConsts::DatumAddieren(verschoben, 0, 0, jahre);
        if (TTaxConsts::YearOf(tag) != jahr)
            return TTaxConsts::YearOf(tag) > jahr ? 0 : jahresDatum(jahr, 1, 1) - 1;
        const int d = imSteuerjahr(tag, jahr);
        return TTaxConsts::DayOf(d) == 1 ? TTaxConsts::DatumAddieren(d, -1, 0, 0) : monatsEnde(d);
    };
    // 0 leaves the start open, which suits a child who turned 18 in an earlier year. For one still
    // under 18 it does no harm, as those months count before the lists are consulted.
    int startErste = 0;
    int startZweite = 0;
    const int achtzehn = TTaxConsts::DatumAddieren(geburt, 0, 0, 18);
    if (TTaxConsts::YearOf(achtzehn) == jahr) {
        const int d = imSteuerjahr(achtzehn, jahr);
        // The first group starts with the first full month after the 18th birthday: 20030715 gives
        // 20030801, while 20030701 stays as it is. The second group starts on the birthday itself.
        startErste = TTaxConsts::DayOf(d) == 1 ? d : TTaxConsts::DatumAddieren(monatsEnde(d), 1, 0, 0);
        startZweite = d;
    }
    const int endeErste = grenze(27);
    begrenzen(g.erste, startErste, endeErste);
    // begrenzen alone would keep a period that began in the previous year, because its cut end
    // still lies after its start. Once the limit lies before this year, the whole list has to go.
    if (endeErste > 0 && endeErste < jahresDatum(jahr, 1, 1))
        g.erste.clear();

    if (alterJan <= 20) {
        g.zweite = vereinigen(std::vector<TZeitraum>(s.Arbeitslos.begin(), s.Arbeitslos.end()));
        const int endeZweite = grenze(21);
        begrenzen(g.zweite, startZweite, endeZweite);
        if (endeZweite > 0 && endeZweite < jahresDatum(jahr, 1, 1))
            g.zweite.clear();
    }
    return g;
}

// Decides whether the exclusion period removes a month. A month that it covers only in part
// survives if a parent's period in that month reaches beyond the exclusion. With an exclusion from
// 16 April and a parent's period from 1 January, April still counts and May does not.
bool ausgeschlossen(const TKindsatz& s, int monat, bool zweiPersonen, int jahr)
{
    const TZeitraum& a = s.Ausschluss;
    if (!deckt(a, monat))
        return false;
    const int ersterMonat = TTaxConsts::MonthOf(a.Von);
    const int letzterMonat = TTaxConsts::MonthOf(a.Bis);
    std::vector<TZeitraum> bez{s.Eltern1[0], s.Eltern1[1]};
    if (zweiPersonen) {
        bez.push_back(s.Eltern2[0]);
        bez.push_back(s.Eltern2[1]);
    }
    if (monat == ersterMonat && TTaxConsts::DayOf(a.Von) != 1) {
        for (const TZeitraum& z : bez)
            if (deckt(z, monat) && z.Von < a.Von)
                return false;
    }
    if (monat == letzterMonat && TTaxConsts::DayOf(a.Bis) != TTaxConsts::TageImMonatKurz(monat, jahr)) {
        for (const TZeitraum& z : bez)
            if (deckt(z, monat) && z.Bis > a.Bis)
                return false;
    }
    return true;
}

// Turns one record into monthly flags and benefit amounts. For each month it finds which parental
// sides count, adjusts for shares passed between parents, and aligns the benefit; the income limit
// is applied after the loop, since it needs the number of adult months. The record keeps the
// original monthly benefit in s.Kindergeld, while w.Kindergeld is the working copy that gets
// reduced.
void kindAuswerten(CalcContext& ctx, TFNS& fns, int n, TKindsatz& s)
{
    const int jahr = ctx.TaxYear();
    const TTaxConsts k = ctx.Consts();
    const bool zweiPersonen = personen(ctx) == 2;
    TKindWerte& w = ctx.Kinder().Werte(n);
    bool halb = false, gueltig = false, ausb = false, anderer = false;
    klassifizieren(ctx.Inputs(), n, gueltig, ausb, anderer, halb);
    const QString name = QStringLiteral(" ") + QString::number(n) + QStringLiteral(". Kind ");

    s.ZaehltImJahr = false;
    s.IrgendeinFb = false;
    s.VolljaehrigMonat.fill(false);
    s.GanzerMonat.fill(false);
    s.KfbFlag.fill(0);
    s.BfbFlag.fill(0);

    w = TKindWerte();
    for (int i = 0; i < 12; ++i) {
        w.Kindergeld[size_t(i)] = s.Kindergeld[size_t(i)];
        // Element 12 holds the annual total. Later changes to a month must adjust it too, because
        // the comparison with the tax saving reads this total alone.
        w.Kindergeld[12] += s.Kindergeld[size_t(i)];
    }
    w.Schulgeld = s.Schulgeld;

    if (s.ErsterMonatOhneKindergeld >= 1 && s.ErsterMonatOhneKindergeld <= 12) {
        QString monat;
        TTaxConsts::MonatsName(s.ErsterMonatOhneKindergeld, monat);
        Hinweis(5407, {name, s.ErsterMonatOhneKindergeld == 1 ? monat : monat + QStringLiteral(" mehr")});
    }

    const Gruppen g = beruecksichtigungszeiten(s, jahr);
    const int verschoben = TTaxConsts::DatumAddieren(s.Geburtstag, 0, s.DienstMonate, 0);
    const double monatsGrenze = k.GrenzbetragKind() / 12.0;
    double anteilig = 0.0, ganzjahr = 0.0, ergaenzend = 0.0;
    int ausgeschlosseneMonate = 0;
    int verlaengerung = 0;
    int ersterNichtMehr = 0;
    int letzterGemeldet = 0;
    bool hinweis5178 = false, hinweis1034 = false, hinweis5181 = false, beideSeiten = false;
    // These full monthly rates serve to recognise, further down, a benefit that has not been
    // halved yet.
    const int vollesKindergeld[3] = {k.KindergeldMonat(1), k.KindergeldMonat(3), k.KindergeldMonat(4)};

    for (int i = 1; i <= 12; ++i) {
        const size_t mi = size_t(i - 1);
        s.KfbFlag[mi] = 0;
        s.BfbFlag[mi] = 0;
        // An excluded month keeps flags of 0 and adds nothing to the three income limits.
        if (ausgeschlossen(s, i, zweiPersonen, jahr)) {
            ++ausgeschlosseneMonate;
            continue;
        }
        const bool behindert = deckt(s.Behinderung, i);
        const bool e1 = deckt(s.Eltern1[0], i) || deckt(s.Eltern1[1], i);
        const bool e2Zeitraum = deckt(s.Eltern2[0], i) || deckt(s.Eltern2[1], i);
        // A parent's second period counts for both sides: if Eltern1[1] covers the month, e1 and
        // e1Nur2 are both true and two halves result. This is dropped when one document of a joint
        // case is calculated separately and the other parent covers the month as well.
        const bool e1Nur2 = deckt(s.Eltern1[1], i)
                            && !(ctx.Global().JointAssessment() && ctx.Document() != docZusammenVA && e2Zeitraum);
        const bool e2 = zweiPersonen && e2Zeitraum;
        const bool e2Nur2 = zweiPersonen && deckt(s.Eltern2[1], i);
        const bool u1 = deckt(s.Uebertragung1, i);
        const bool u2 = zweiPersonen && deckt(s.Uebertragung2, i);
        // 0 means no grandparent period applies, 1 gives one side and 2 gives both. It is worked
        // out only when a transfer covers the month.
        int grosseltern = 0;
        if (u1 || u2) {
            if (deckt(s.Grosseltern1, i))
                grosseltern = 2;
            else if (deckt(s.Grosseltern2, i))
                grosseltern = deckt(s.Eltern1[0], i) || (zweiPersonen && deckt(s.Eltern2[0], i)) ? 2 : 1;
            else if (u1 && u2 && !hinweis5178) {
                hinweis5178 = true;
                Hinweis(5178, {name});
            }
        }

        w.Art[mi] = 4;
        s.GanzerMonat[mi] = true;
        // The three sums grow alike here, and the end of the loop body takes the month out of one
        // of them. With 12 counted months, 5 of them adult, anteilig ends at 5/12 of the limit,
        // ergaenzend at 7/12 and ganzjahr at 12/12.
        anteilig += monatsGrenze;
        ganzjahr += monatsGrenze;
        ergaenzend += monatsGrenze;

        const int alterVor = alterVormonat(s.Geburtstag, i, jahr);
        const int alterVorVerschoben = alterVormonat(verschoben, i, jahr);
        const bool geboren = AlterAm(s.Geburtstag, i, jahr, false) >= 0;
        bool volljaehrig = false;
        // Whether the child counts for one parent's side in this month.
        const auto zaehlt = [&]() {
            // The real age decides for minors and a disability lifts the age limits; after that
            // the shifted age applies. The lambda also changes volljaehrig and verlaengerung, and
            // it runs once per side, so an extension month with both sides is counted twice.
            if ((alterVor < 18 && geboren) || behindert)
                return true;
            if (alterVorVerschoben >= 27 || !geboren)
                return false;
            if (decktEine(g.erste, i)) {
                volljaehrig = true;
                if (alterVor >= 27)
                    ++verlaengerung;
                return true;
            }
            if (decktEine(g.zweite, i)) {
                if (alterVor >= 21)
                    ++verlaengerung;
                return true;
            }
            return false;
        };
        const bool seite1 = e1 || e2Nur2 || u1 || u2;
        const bool seite2 = e2 || e1Nur2 || ((u1 || u2) && grosseltern == 2);
        int kfb = 0;
        int bfb = 0;
        int seiten = 0;
        const auto betreuungErhoehen = [&]() {
            // The second allowance follows the first, so kfb must be raised before this is called.
            // Before 2002 it also requires an age below 16 or a disability.
            if (kfb <= 0)
                return;
            if (jahr >= 2002 || alterVor < 16 || behindert)
                ++bfb;
            else if (!hinweis1034) {
                hinweis1034 = true;
                HinweisOhneArgumente(1034);
            }
        };
        if (seite1 && zaehlt()) {
            ++seiten;
            // A transfer without a matching grandparent period still counts as a side but brings
            // no allowance.
            if (!(u1 && grosseltern == 0))
                ++kfb;
            betreuungErhoehen();
        }
        if (seite2 && zaehlt()) {
            ++seiten;
            ++kfb;
            betreuungErhoehen();
        }
        beideSeiten = beideSeiten || seiten == 2;
        const bool ohneKindergeld = i >= s.ErsterMonatOhneKindergeld;
        // The adjustment between parents is skipped for such a month, and with both flags at 0 its
        // child benefit is removed below.
        if (ohneKindergeld)
            kfb = bfb = 0;
        if (!seite1 && !seite2 && geboren && !hinweis5181) {
            hinweis5181 = true;
            Hinweis(5181, {name});
        }

        if (!ohneKindergeld) {
            const int alterMonat = AlterAm(s.Geburtstag, i, jahr, false);
            const bool genauEiner = e1 != e2;
            const bool betreuWeg = s.FbAbgetreten || (s.BetreuAbgetreten && alterMonat <= 17 && bfb > 0);
            const bool betreuHer = s.FbErhalten || (s.BetreuErhalten && alterMonat <= 17 && bfb > 0);
            const auto melden = [&](int teil) {
                if (i != letzterGemeldet) {
                    // One notice per month: if both allowances are given up, the first one
                    // reported suppresses the second.
                    letzterGemeldet = i;
                    Hinweis(5250, {PasFuncText(teil), i});
                }
            };
            // With one parent known, the other half is added unless the child is entered as a half
            // child. In a single assessment the default record has e1 without e2, so kfb goes from
            // 1 to 2; a half child stays at 1. With both parents in a joint document kfb is
            // already 2 and this step is not needed.
            if ((genauEiner && kfb == 1) || (s.FbAbgetreten && kfb > 0) || betreuWeg || betreuHer) {
                if (s.FbAbgetreten) {
                    kfb = 0;
                    melden(22);
                } else if ((!halb || s.FbErhalten) && kfb > 0) {
                    ++kfb;
                }
                if ((genauEiner && bfb == 1) || betreuWeg || betreuHer) {
                    if (betreuWeg) {
                        bfb = 0;
                        melden(24);
                    } else if ((!halb || betreuHer) && bfb > 0) {
                        ++bfb;
                    }
                }
            }
        }
        // An allowance received from the other parent can lift a count of 2 to 3, while the
        // booking knows two halves at most.
        kfb = std::min(kfb, 2);
        bfb = std::min(bfb, 2);
        s.KfbFlag[mi] = std::uint8_t(kfb);
        s.BfbFlag[mi] = std::uint8_t(bfb);
        s.VolljaehrigMonat[mi] = volljaehrig && kfb > 0;

        // Reports the first month without allowances although a parental side exists, once per
        // child. The reason is chosen in order: not yet born, shifted age limit of 27 reached, or
        // no qualifying period.
        if (kfb == 0 && bfb == 0 && (seite1 || seite2) && ersterNichtMehr == 0 && !ohneKindergeld) {
            ersterNichtMehr = i;
            if (!geboren) {
                Hinweis(5247, {name, i});
            } else if (alterVorVerschoben >= 27) {
                Hinweis(5242, {name, i, s.DienstMonate > 0 ? PasFuncText(9, s.DienstMonate) : PasFuncText(10)});
            } else {
                Hinweis(alterVorVerschoben < 21 ? 5244 : 5245, {name, i});
                // With two sides the extension months were counted once per side, so 4 months
                // appear as 8 and are halved.
                Hinweis(5246, {beideSeiten ? verlaengerung / 2 : verlaengerung});
            }
        }

        int teiler = 1;
        // One allowance half goes with half the benefit, so a full rate of, say, 154 becomes 77.
        // The amount of a half child was halved when the record was made, does not match a full
        // rate, and is left alone.
        if (kfb == 1 && std::find(std::begin(vollesKindergeld), std::end(vollesKindergeld),
                                  int(w.Kindergeld[mi])) != std::end(vollesKindergeld)) {
            const double haelfte = w.Kindergeld[mi] / 2.0;
            w.Kindergeld[mi] = haelfte;
            w.Kindergeld[12] -= haelfte;
            teiler = 2;
        } else if (kfb == 0 && bfb == 0) {
            w.Kindergeld[12] -= w.Kindergeld[mi];
            w.Kindergeld[mi] = 0.0;
        }
        // Taken from the untouched record, so a month whose working benefit was just set to 0
        // still keeps its amount here. The full-year booking uses it when the benefit went to the
        // grandparents.
        s.KindergeldAngerechnet[mi] = s.Kindergeld[mi] / teiler;

        if (s.VolljaehrigMonat[mi])
            ergaenzend -= monatsGrenze;
        else
            anteilig -= monatsGrenze;
    }

    // Cuts off after two decimals instead of rounding: 598.999 becomes 598.99.
    const auto aufCent = [](double x) { return std::trunc(x * 100.0) / 100.0; };
    anteilig = aufCent(anteilig);
    ganzjahr = aufCent(ganzjahr);
    ergaenzend = aufCent(ergaenzend);
    s.Grenzbetrag = anteilig;

    // Own income of the child in its periods; the library knows none, so it stays 0.
    TEinkBezProZtr einkProZtr;
    double einkuenfte = 0.0;
    double bezuege = 0.0;
    s.EinkZeitraumVon.fill(0.0);
    s.EinkZeitraumBis.fill(0.0);
    for (size_t p = 0; p < 5 && p < g.erste.size(); ++p) {
        s.EinkZeitraumVon[p] = YMDToDate(g.erste[p].Von);
        s.EinkZeitraumBis[p] = YMDToDate(g.erste[p].Bis);
        einkuenfte += einkProZtr.BetragA();
        bezuege += einkProZtr.BetragB();
    }
    if (g.erste.empty()) {
        einkuenfte = einkProZtr.BetragA();
        bezuege = einkProZtr.BetragB();
    }
    if (s.GanzjahrPruefung == 1 && bezuege > ganzjahr)
        Hinweis(5420, {name, bezuege, ganzjahr});
    if (ersterNichtMehr > 0) {
        // The supplement is added in the same proportion as the limit: if ergaenzend is half the
        // annual limit, half the supplement is added, cut to whole units.
        const double grenze = ergaenzend + std::trunc(ergaenzend / k.GrenzbetragKind() * k.GrenzbetragZuschlag());
        if (grenze > einkuenfte)
            Hinweis(5490, {name, grenze, QStringLiteral("%1").arg(ersterNichtMehr, 2, 10, QLatin1Char('0'))});
    }

    // When the child's receipts exceed the limit for its adult months, those months lose both
    // allowances and the benefit. Other months are untouched, and the annual total drops by what
    // was removed. Notice 5176 is used when nothing of the total remains, 1022 otherwise.
    if (std::trunc(bezuege) > anteilig) {
        Hinweis(5180, {name, bezuege, anteilig, bezuege - anteilig});
        double gesammelt = 0.0;
        for (size_t mi = 0; mi < 12; ++mi) {
            if (!s.VolljaehrigMonat[mi])
                continue;
            gesammelt += w.Kindergeld[mi];
            w.Kindergeld[mi] = 0.0;
            s.KfbFlag[mi] = 0;
            s.BfbFlag[mi] = 0;
        }
        if (w.Kindergeld[12] > 0 && gesammelt > 0) {
            Hinweis(w.Kindergeld[12] != gesammelt ? 1022 : 5176, {gesammelt});
            w.Kindergeld[12] -= gesammelt;
        }
    } else if (bezuege > 0) {
        Hinweis(5179, {name, bezuege, anteilig});
    }

    // Done after the income check so that months cleared there no longer count.
    for (size_t mi = 0; mi < 12; ++mi)
        s.IrgendeinFb = s.IrgendeinFb || s.KfbFlag[mi] > 0 || s.BfbFlag[mi] > 0;
    s.ZaehltImJahr = s.IrgendeinFb;

    if (ausgeschlosseneMonate > 0)
        Hinweis(5238, {ausgeschlosseneMonate, name});
    (void)fns;
}

// Books one month of one allowance into the record's slots.
void viertelBuchen(int art, int betrag, std::uint8_t& flag, TFbZaehler& monate, TFbZaehler& summen)
{
    if (flag == 0 || art < 1 || art > 4)
        return;
    // Multiplying before dividing keeps the truncation small. With an amount of 152, flag 2 and
    // art 3, the value is 304 * 3 / 4 = 228.
    int wert = betrag * flag;
    switch (art) {
    case 3: wert = wert * 3 / 4; break;
    case 2: wert = wert / 2; break;
    case 1: wert = wert / 4; break;
    default: break;
    }
    // Slots 0 to 3 hold full allowances and 4 to 7 half ones, in each case from art 4 down to art
    // 1. Flag 2 with art 3 gives slot 1; flag 1 with art 2 gives slot 6. slotfelder lists the tree
    // fields in the same order, so both must change together.
    const size_t slot = size_t((flag >= 2 ? 0 : 4) + (4 - art));
    summen[slot] += wert;
    ++monate[slot];
    if (summen[slot] < 0)
        flag = 0;
}

void monatBuchen(const TTaxConsts& k, TKindsatz& s, int art, size_t mi)
{
    viertelBuchen(art, k.KinderfreibetragMonat(), s.KfbFlag[mi], s.KfbMonate, s.KfbSummen);
    if (s.BfbFlag[mi] > 0)
        viertelBuchen(art, k.BetreuungsfreibetragMonat(), s.BfbFlag[mi], s.BfbMonate, s.BfbSummen);
}

} // namespace

void KinderMonateAuswerten(CalcContext& context)
{
    TFNS& fns = felder(context);
    const int spouse = context.PersonIndex();
    const int doc = context.Document();
    const int anzahl = std::min(context.Inputs().AnzahlKinder(), kMaxKinder);
    for (int n = 1; n <= anzahl; ++n) {
        // The index is capped at the current block count, so a write goes to an existing block or
        // directly behind the last one.
        fns.HinwBeiOmaAbtrittKindergeld->SetBooleanAt(spouse, doc, false, std::min(n - 1, fns.HinwBeiOmaAbtrittKindergeld->BlockCount()));
        // Forces a rebuild, which discards flags and bookings of an earlier run. Booking and
        // comparison must therefore come after this function.
        TKindsatz* s = context.Kinder().Satz(context, n, true);
        if (!s)
            continue;
        kindAuswerten(context, fns, n, *s);
    }
}

void AlleinErzFbSetzen(CalcContext& context)
{
    if (context.Global().JointAssessment())
        return;
    // Without this input the field keeps its value; with it, the field is set to the relief or, if
    // there is no child under 18, to 0.
    if (context.Inputs().HaushaltOhneHilfe)
        felder(context).AlleinErziehFb->SetInteger(0, 0, context.Inputs().KinderUnter18 > 0
                                                              ? context.Consts().EntlastungAlleinerziehende()
                                                              : 0);
}

// Returns the sum of one child and also adds it to summe, which lets a caller accumulate over
// several children.
double KindFbSumme(const TKindsatz& satz, double& summe)
{
    double s = 0.0;
    for (size_t i = 0; i < 8; ++i)
        s += satz.KfbSummen[i] + satz.BfbSummen[i];
    summe += s;
    return s;
}

// One month with an allowance or a remaining benefit is enough. It relies on the flags and amounts
// left by the monthly evaluation.
bool KindHatFbOderKindergeld(CalcContext& context, int n)
{
    const TKindsatz* s = context.Kinder().Satz(context, n);
    if (!s)
        return false;
    const TKindWerte& w = context.Kinder().Werte(n);
    for (size_t mi = 0; mi < 12; ++mi)
        if (s->KfbFlag[mi] > 0 || s->BfbFlag[mi] > 0 || w.Kindergeld[mi] > 0)
            return true;
    return false;
}

// Month 0 clears the slots, 1 to 12 add that month, and 13 clears them and books the whole year;
// child 0 means all children. Booking the same month twice without clearing counts it twice. The
// result is the sum now held by the children handled, not just what this call added. nichtGebucht
// is written only for month 13 with all children.
double KinderFbBuchen(CalcContext& context, int monat, int kind, double& nichtGebucht)
{
    const TTaxConsts k = context.Consts();
    const int anzahl = std::min(context.Inputs().AnzahlKinder(), kMaxKinder);
    const bool jahr = monat == 13;
    const bool alle = kind == 0;
    TKindsatz schatten;
    double ergebnis = 0.0;
    TFNS* fns = nullptr;
    if (jahr && alle)
        nichtGebucht = 0.0;
    for (int n = alle ? 1 : kind; n <= (alle ? anzahl : kind); ++n) {
        TKindsatz* s = context.Kinder().Satz(context, n);
        if (!s)
            continue;
        TKindWerte& w = context.Kinder().Werte(n);
        if (monat == 0 || jahr) {
            s->KfbMonate.fill(0);
            s->KfbSummen.fill(0);
            s->BfbMonate.fill(0);
            s->BfbSummen.fill(0);
        }
        const double entlastung = context.Run().ChildTaxSaving[size_t(n)];
        const double kindergeldJahr = w.Kindergeld[12];
        // Equal amounts keep the benefit, matching the strict comparison in KindergeldVergleich. A
        // benefit of 1848 with a saving of 0 stays and nothing is booked; a saving of 2000 leads
        // to booking. A benefit of 0 does not block the allowances.
        const bool kindergeldBleibt = jahr && kindergeldJahr != 0 && kindergeldJahr >= entlastung;
        if (monat >= 1 && monat <= 12) {
            monatBuchen(k, *s, w.Art[size_t(monat - 1)], size_t(monat - 1));
        } else if (jahr && !kindergeldBleibt) {
            for (size_t mi = 0; mi < 12; ++mi) {
                monatBuchen(k, *s, w.Art[mi], mi);
                if (!alle)
                    continue;
                // With a saving of 0 this point is reached only if the child's own annual benefit
                // is not positive. The amount passed to the grandparents is then added back
                // instead. AddedChildBenefit is not reset here, so another full-year run adds to
                // it again.
                if (entlastung == 0 && s->KindergeldBeiGrosseltern) {
                    context.Run().AddedChildBenefit += s->KindergeldAngerechnet[mi];
                    if (!fns)
                        fns = &felder(context);
                    fns->HinwBeiOmaAbtrittKindergeld->SetBooleanAt(
                        context.PersonIndex(), context.Document(), true,
                        std::min(n - 1, fns->HinwBeiOmaAbtrittKindergeld->BlockCount()));
                } else {
                    context.Run().AddedChildBenefit += w.Kindergeld[mi];
                }
            }
        }
        if (jahr && alle && kindergeldBleibt && s->IrgendeinFb) {
            // What the allowances would have been had the child benefit not been kept.
            const std::uint8_t maxKfb = *std::max_element(s->KfbFlag.begin(), s->KfbFlag.end());
            const std::uint8_t maxBfb = *std::max_element(s->BfbFlag.begin(), s->BfbFlag.end());
            const int maxArt = *std::max_element(w.Art.begin(), w.Art.begin() + 12);
            for (size_t mi = 0; mi < 12; ++mi) {
                // viertelBuchen can clear the flag it is given, so a fresh copy is passed each
                // month and the record stays unchanged.
                std::uint8_t f = maxKfb;
                viertelBuchen(maxArt, k.KinderfreibetragMonat(), f, schatten.KfbMonate, schatten.KfbSummen);
                f = maxBfb;
                viertelBuchen(maxArt, k.BetreuungsfreibetragMonat(), f, schatten.BfbMonate, schatten.BfbSummen);
            }
        }
        KindFbSumme(*s, ergebnis);
    }
    if (jahr && alle)
        KindFbSumme(schatten, nichtGebucht);
    return ergebnis;
}

namespace {

// Pairs month counters and amounts by slot: 0 to 7 for the first allowance, 8 to 15 for the
// second, each half in the slot order of viertelBuchen.
struct Slotfelder {
    std::array<TFastNodeAccess*, 16> monate;
    std::array<TFastNodeAccess*, 16> hoehe;
};

Slotfelder slotfelder(TFNS& f)
{
    return {{f.Monate4ViertGanzerKinderFb, f.Monate3ViertGanzerKinderFb, f.Monate2ViertGanzerKinderFb,
             f.Monate1ViertGanzerKinderFb, f.Monate4ViertHalberKinderFb, f.Monate3ViertHalberKinderFb,
             f.Monate2ViertHalberKinderFb, f.Monate1ViertHalberKinderFb, f.Monate4ViertGanzerBetreuFb,
             f.Monate3ViertGanzerBetreuFb, f.Monate2ViertGanzerBetreuFb, f.Monate1ViertGanzerBetreuFb,
             f.Monate4ViertHalberBetreuFb, f.Monate3ViertHalberBetreuFb, f.Monate2ViertHalberBetreuFb,
             f.Monate1ViertHalberBetreuFb},
            {f.Hoehe4ViertGanzerKinderFb, f.Hoehe3ViertGanzerKinderFb, f.Hoehe2ViertGanzerKinderFb,
             f.Hoehe1ViertGanzerKinderFb, f.Hoehe4ViertHalberKinderFb, f.Hoehe3ViertHalberKinderFb,
             f.Hoehe2ViertHalberKinderFb, f.Hoehe1ViertHalberKinderFb, f.Hoehe4ViertGanzerBetreuFb,
             f.Hoehe3ViertGanzerBetreuFb, f.Hoehe2ViertGanzerBetreuFb, f.Hoehe1ViertGanzerBetreuFb,
             f.Hoehe4ViertHalberBetreuFb, f.Hoehe3ViertHalberBetreuFb, f.Hoehe2ViertHalberBetreuFb,
             f.Hoehe1ViertHalberBetreuFb}};
}

// Lists the fields that hold one block per child. A block has to be removed from them together, or
// later children would no longer line up across the fields.
std::vector<TFastNodeAccess*> kindFelder(TFNS& f)
{
    const Slotfelder sf = slotfelder(f);
    std::vector<TFastNodeAccess*> v{f.NummerKindsatz, f.NameKind, f.GarKeinKinderfreibetrag,
                                    f.GarKeinBetreuungsfreibetrag, f.HinwBeiOmaAbtrittKindergeld};
    v.insert(v.end(), sf.monate.begin(), sf.monate.end());
    v.insert(v.end(), sf.hoehe.begin(), sf.hoehe.end());
    return v;
}

} // namespace

// Copies the slots as they were last booked, so the full-year booking has to run first. The block
// index follows the iteration, with child 1 in block 0.
void KinderInBaumSchreiben(CalcContext& context, int spouse, int document)
{
    TFNS& f = felder(context);
    const int anzahl = std::min(context.Inputs().AnzahlKinder(), kMaxKinder);
    f.AnzahlKinder->SetInteger(spouse, document, anzahl);
    const Slotfelder sf = slotfelder(f);
    bool inAusbildung = false;
    for (TKind kind(context, -1); !kind.IstEnde() && kind.Nummer() <= anzahl; kind.Naechstes()) {
        const TKindsatz* s = context.Kinder().Satz(context, kind.Nummer());
        if (!s)
            continue;
        const int block = kind.Position() - 1;
        const auto schreiben = [&](TFastNodeAccess* feld, const auto& setter) {
            // Blocks are appended in order; a missing earlier block is created empty first.
            while (feld->BlockCount() < block)
                feld->AddBlock(QString());
            setter(feld);
        };
        bool keinKfb = true;
        bool keinBfb = true;
        for (size_t slot = 0; slot < 16; ++slot) {
            const int monate = slot < 8 ? s->KfbMonate[slot] : s->BfbMonate[slot - 8];
            const int summe = slot < 8 ? s->KfbSummen[slot] : s->BfbSummen[slot - 8];
            (slot < 8 ? keinKfb : keinBfb) = (slot < 8 ? keinKfb : keinBfb) && monate == 0;
            schreiben(sf.monate[slot], [&](TFastNodeAccess* a) { a->SetIntegerAt(spouse, document, monate, block); });
            schreiben(sf.hoehe[slot], [&](TFastNodeAccess* a) { a->SetIntegerAt(spouse, document, summe, block); });
        }
        const QString name = QStringLiteral(" ") + kind.KindName() + QStringLiteral(" ");
        schreiben(f.NameKind, [&](TFastNodeAccess* a) { a->SetTextAt(spouse, document, name, block); });
        schreiben(f.NummerKindsatz, [&](TFastNodeAccess* a) { a->SetIntegerAt(spouse, document, s->Nummer, block); });
        schreiben(f.GarKeinKinderfreibetrag, [&](TFastNodeAccess* a) { a->SetBooleanAt(spouse, document, keinKfb, block); });
        schreiben(f.GarKeinBetreuungsfreibetrag,
                  [&](TFastNodeAccess* a) { a->SetBooleanAt(spouse, document, keinBfb, block); });
        inAusbildung = inAusbildung || kind.InAusbildung();
    }
    f.MindEinKindInAusbildung->SetBoolean(spouse, document, inAusbildung);
}

// Changes the tree alone; the inputs and the stored records keep the child. The block is looked up
// by child number, because after an earlier removal the blocks have moved up and no longer match
// the numbers.
void KindAusBaumEntfernen(CalcContext& context, int n)
{
    TFNS& f = felder(context);
    for (int block = 0; block < f.NummerKindsatz->BlockCount(); ++block) {
        if (f.NummerKindsatz->GetIntegerAt(0, 0, block) != n)
            continue;
        for (TFastNodeAccess* feld : kindFelder(f))
            if (block < feld->BlockCount())
                feld->DeleteBlock(block);
        // The number is expected in one block, and the deletion has shifted the blocks being
        // looped over.
        break;
    }
    const auto senken = [&](int spouse, int doc) {
        f.AnzahlKinder->SetInteger(spouse, doc, f.AnzahlKinder->GetInteger(spouse, doc) - 1);
    };
    senken(0, 0);
    // In a joint case the counter exists for both persons in documents 0 to 2, so the other five
    // are lowered as well.
    if (context.Global().JointAssessment())
        for (auto [sp, doc] : {std::pair{1, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}})
            senken(sp, doc);
}

// Projects allowances booked for part of a year onto the missing months, using the values in the
// tree. The tree must have been written first, and missing blocks read as 0. kindergeld returns
// the benefit of children with booked months of the first allowance.
double FiktiveKinderFbSumme(CalcContext& context, double& kindergeld)
{
    TFNS& f = felder(context);
    const int spouse = context.PersonIndex();
    const int doc = context.Document();
    const Slotfelder sf = slotfelder(f);
    const int anzahl = f.AnzahlKinder->GetInteger(spouse, doc);
    double ergebnis = 0.0;
    kindergeld = 0.0;
    const auto wert = [&](TFastNodeAccess* a, int block) {
        return block < a->BlockCount() ? a->GetIntegerAt(spouse, doc, block) : 0;
    };
    for (int block = 0; block < anzahl; ++block) {
        const int nummer = wert(f.NummerKindsatz, block);
        for (size_t basis : {size_t(0), size_t(8)}) {
            for (size_t art = 0; art < 4; ++art) {
                const int m = wert(sf.monate[basis + art], block) + wert(sf.monate[basis + art + 4], block);
                if (m <= 0)
                    continue;
                if (basis == 0 && context.Kinder().Satz(context, nummer)) {
                    const TKindWerte& w = context.Kinder().Werte(nummer);
                    for (size_t mi = 0; mi < 12; ++mi)
                        kindergeld += w.Kindergeld[mi];
                }
                if (m >= 12)
                    continue;
                // 900 booked for 3 months gives 900 * 9 / 3 = 2700 for the other 9. Amounts
                // already booked at a lower art are then subtracted, so with 1350 there, 1350
                // remains. The first remainder other than 0 ends the search for that allowance.
                double teil = double(wert(sf.hoehe[basis + art], block) + wert(sf.hoehe[basis + art + 4], block))
                              * (12 - m) / m;
                for (size_t tiefer = art + 1; tiefer < 4; ++tiefer)
                    teil -= wert(sf.hoehe[basis + tiefer], block) + wert(sf.hoehe[basis + tiefer + 4], block);
                if (teil != 0.0) {
                    ergebnis += teil;
                    break;
                }
            }
        }
    }
    return ergebnis;
}

// Adds a monthly amount for adult children in training who live away from home, provided the month
// carries an allowance or child benefit. It therefore needs the monthly evaluation first.
int AusbildungsFbBerechnen(CalcContext& context)
{
    const TTaxConsts k = context.Consts();
    const int jahr = context.TaxYear();
    const int anzahl = std::min(context.Inputs().AnzahlKinder(), kMaxKinder);
    int summe = 0;
    for (int n = 1; n <= anzahl; ++n) {
        TKindsatz* s = context.Kinder().Satz(context, n);
        if (!s)
            continue;
        const TKindWerte& w = context.Kinder().Werte(n);
        s->AusbSumme1 = 0.0;
        s->AusbSumme2 = 0.0;
        // The third training period counts only if one of the first two is set.
        const bool p3 = !s->Ausbildung1.Leer() || !s->Ausbildung2.Leer();
        // A period that starts and ends on the same day is not taken as living away.
        const auto auswaerts = [&](const TZeitraum& z, int m) { return z.Von != z.Bis && deckt(z, m); };
        int betrag = 0;
        int monate = 0;
        for (int m = 1; m <= 12; ++m) {
            const size_t mi = size_t(m - 1);
            const bool inAusbildung = deckt(s->Ausbildung1, m) || deckt(s->Ausbildung2, m)
                                      || (p3 && deckt(s->Ausbildung3, m));
            if (!inAusbildung || AlterAm(s->Geburtstag, m, jahr, false) <= 17)
                continue;
            if (!auswaerts(s->Auswaerts1, m) && !auswaerts(s->Auswaerts2, m))
                continue;
            if (s->KfbFlag[mi] == 0 && s->BfbFlag[mi] == 0 && w.Kindergeld[mi] <= 0)
                continue;
            betrag += k.AusbildungFbMonat();
            ++monate;
        }
        // The child's own earnings and receipts of those months: none in this library.
        const double eigene = 0.0;
        // Own income reduces the amount only where it exceeds one twelfth of the exempt sum per
        // counted month, and the amount cannot fall below 0.
        const double anrechnen = std::max(0.0, eigene - monate * (k.AusbildungEigeneEinkuenfte() / 12.0));
        const double rest = std::max(0.0, betrag - anrechnen);
        // The parent's share is rounded half up per child: 385 at 50 percent is 192.5 and counts
        // as 193.
        summe += int(std::floor(rest * s->FbAnteil / 100.0 + 0.5));
    }
    return summe;
}

int KinderMitFbZaehlen(CalcContext& context, int& zaehler)
{
    const int anzahl = std::min(context.Inputs().AnzahlKinder(), kMaxKinder);
    int mitFb = 0;
    for (int n = 1; n <= anzahl; ++n) {
        TKindsatz* s = context.Kinder().Satz(context, n);
        if (!s || !s->ZaehltImJahr)
            continue;
        if (s->Marker2 == 1) {
            ++mitFb;
        } else {
            // Clearing the mark keeps a second call from adding the child to zaehler again.
            // zaehler is increased, not reset, so the caller sets its start value.
            s->ZaehltImJahr = false;
            ++zaehler;
        }
    }
    return mitFb;
}

// Checks the children in number order and returns the tax with the allowances of those for whom
// they pay off; the child benefit is not included. With a tax of 10000 and a benefit of 1848 each,
// a first child lowering it to 7900 saves 2100 and is accepted. A second lowering it to 6100 saves
// 1800 and is not, so 7900 is returned. Trial bookings remain in the slots until the next
// clearing.
double KindergeldVergleich(CalcContext& context, double einkommen, const TSteuerMitFb& steuer)
{
    TSteuerMitFb tarif = steuer;
    if (!tarif) {
        tarif = [&context, einkommen](double kinderFb) {
            // An unset divisor is replaced by 1, and the taxable income is cut to whole units
            // before the tariff is applied.
            const int divisor = context.Run().SplitDivisor > 0 ? context.Run().SplitDivisor : 1;
            const int zvE = int(std::trunc(einkommen - kinderFb));
            if (context.Tariff())
                return context.Tariff()(context, zvE, divisor);
            return TariffTaxOf(context.TaxYear(), zvE, divisor);
        };
    }
    auto& ersparnis = context.Run().ChildTaxSaving;
    ersparnis.fill(0.0);
    double unbenutzt = 0.0;
    double uebertrag = 0.0;
    // Month 0 empties the slots of all children, so the first tax figure contains no allowances.
    const double fb0 = KinderFbBuchen(context, 0, 0, unbenutzt);
    double basis = tarif(fb0);
    const int anzahl = std::min(context.Inputs().AnzahlKinder(), kMaxKinder);
    for (int m = 1; m <= anzahl; ++m) {
        if (!context.Kinder().Satz(context, m))
            continue;
        double fb = 0.0;
        double steuerMitKind = basis;
        for (int i = 1; i <= 12; ++i) {
            // The booking returns this child's sum so far, and the carry adds the accepted
            // children before it. The comparison uses the value after December.
            fb = KinderFbBuchen(context, i, m, unbenutzt) + uebertrag;
            steuerMitKind = tarif(fb);
        }
        const double e = basis - steuerMitKind;
        ersparnis[size_t(m)] = e;
        if (e > context.Kinder().Werte(m).Kindergeld[12]) {
            basis = steuerMitKind;
            uebertrag = fb;
        } else {
            // A saving of 0 tells the full-year booking to keep the child benefit. Basis and carry
            // stay as they were, so the next child is measured without this one.
            ersparnis[size_t(m)] = 0.0;
        }
    }
    return basis;
}

} // namespace px::taxcalc
