/*
 * Turns a copy of one loan or of a whole financing plan into the grids, summary texts and chart
 * series of the schedule views. SetPlan or SetHypo takes the source, then WaehleAnsicht picks the
 * whole plan or one block and WaehleIntervall the raster; both lead to zeigeHypoPlan or
 * zeigeFPlan, which let the engine calculate and copy its rows into the grids. The m_reraster flag
 * separates a mere change of raster from a new view, which also needs the totals and analyses. The
 * per-block page and the plan charts read the period rows built last, so they follow the chosen
 * raster.
 */
#include "financing/calculators/views/uTilgPlanDaten.h"

#include "base/NumberDate.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QLocale>
#include <cmath>

namespace px {

namespace {

// The position in this list is the stored interval and also the index into kPlanMonate, so both
// must keep the same order and length: entry 2, "halbjährlich", stands for 6 months.
const QStringList kPlanIntervalle = {QStringLiteral("5-jährlich"), QStringLiteral("jährlich"), QStringLiteral("halbjährlich"),
                                     QStringLiteral("vierteljährlich"), QStringLiteral("monatlich")};
// zeigeHypoPlan selects its calculation by comparing these texts, so a changed wording has to be
// changed there as well.
const QStringList kHypoIntervalle = {QStringLiteral("Zinstage"), QStringLiteral("Kalendertage"), QStringLiteral("jährlich")};
constexpr int kPlanMonate[] = {60, 12, 6, 3, 1};

QString rateText(const std::optional<double>& rate)
{
    // An analysis that finds nothing shows a dash, never a number.
    return rate ? FormatFinanzProzent(*rate) : QStringLiteral("–");
}

// The account grids show the rate with five decimals, in contrast to the summary labels, which go
// through rateText.
QString rate5(const std::optional<double>& rate)
{
    return rate ? germanLocale().toString(*rate, 'f', 5) + QStringLiteral("%") : QStringLiteral("–");
}

QString waehrung(const std::optional<double>& v) { return v ? FormatFinanzBetrag(*v) : QStringLiteral("–"); }

void zahl(TPlanRaster& g, int col, int row, double v) { g.SetBetrag(col, row, v); }

// Day 30 of a 30/360 plan is the month's last day.
void datum(TPlanRaster& g, int col, int row, std::int32_t tag) { g.SetPlanDatum(col, row, tag); }

// Rows go in one at a time behind the header; the grid always ends with one empty row, which is
// dropped at the end when more than `keep` rows remain.
struct Fueller {
    TPlanRaster& g;
    int row = 0;
    int keep = 2;
    explicit Fueller(TPlanRaster& grid, int keepRows = 2) : g(grid), keep(keepRows) { g.BeginFill(); }
    int next()
    {
        // Row count is the header, the rows so far and one empty row: the first call returns 1 and
        // leaves three rows.
        ++row;
        g.SetRowCount(row + 2);
        return row;
    }
    // Callers close the block around the filler before their own EndFill, so dropping the empty
    // row falls into the same reset. If next was never called, the two rows from ClearGridRows
    // remain.
    ~Fueller()
    {
        g.EntferneLeereEndzeile(keep);
        g.EndFill();
    }
};

// Day number for the x axis of the charts, encoded from the decoded year, month and day; the grids
// go through Day360ToDateEOM instead.
double kalenderDatum(std::int32_t tag)
{
    int y, m, d;
    DecodeDay360(tag, y, m, d);
    return SafeEncodeDate(y, m, d);
}

// Rows with these codes state a rate, not a payment, and stay in the schedule even when details
// are off.
bool istFestzeile(int code)
{
    return code == HypoCode::Zinswechsel || code == HypoCode::Tilgungswechsel || code == HypoCode::Nominalzins;
}

} // namespace

QString TilgBetrag(double value) { return TPlanRaster::BetragText(value); }

// Day 30 of a 30/360 plan is the month's last day: "30.02." is no date a user can find.
QString TilgDatum(std::int32_t tag) { return formatDate(Day360ToDateEOM(tag)); }

// The texts end in a separator so that the loan's name can follow directly. A mode not listed,
// such as 5, gives an empty text, which setTitel checks for.
QString TilgArtText(const THypo& h)
{
    switch (h.Mode) {
    case 0:
        return h.IsVariabel() ? QStringLiteral("Hypothek (variabel) - ") : QStringLiteral("Hypothek (fest) - ");
    case 1:
        return QStringLiteral("LV-Darlehen - ");
    case 2:
        return QStringLiteral("BSV-Ansparphase - ");
    case 3:
        return QStringLiteral("BSV-Darlehen - ");
    case 4:
        return QStringLiteral("LV-Beiträge - ");
    case 6:
        return QStringLiteral("Tilgungsdarlehen - ");
    case 7:
        return QStringLiteral("Tilgungsfreies Darlehen - ");
    default:
        return {};
    }
}

TTilgPlanDaten::TTilgPlanDaten(bool rahmen) : m_rahmen(rahmen) {}

TTilgPlanDaten::~TTilgPlanDaten() = default;

// Works on a clone, so calculations here leave the caller's plan untouched. Nothing is filled yet;
// the grids follow with WaehleAnsicht. A null plan only drops the held plan, and a loan set
// earlier stays.
void TTilgPlanDaten::SetPlan(const TFPlan* plan)
{
    m_plan.reset();
    if (!plan)
        return;
    m_plan = plan->Clone();
    // Entry 0 is the whole plan and entry i the block i - 1, the same shift AktuelleHypo uses.
    m_ansichten = QStringList{m_rahmen ? QStringLiteral("Alle") : QStringLiteral("Gesamt")};
    for (int i = 0; i < m_plan->HypoCount(); ++i)
        m_ansichten << m_plan->Hypo(i)->KreditBez;
    m_ansicht = 0;
    fillRaster(true);
    // A loan left here would win in AktuelleHypo and hide the new plan.
    m_hypo.reset();
}

// Mirror of SetPlan for a single loan: the list has one entry, and a plan held before is dropped
// once the loan is copied.
void TTilgPlanDaten::SetHypo(const THypo* hypo)
{
    m_hypo.reset();
    if (!hypo)
        return;
    m_hypo = hypo->Clone();
    m_ansichten = QStringList{m_hypo->KreditBez};
    m_ansicht = 0;
    fillRaster(false);
    m_plan.reset();
}

// Default raster for each kind of source: "jährlich" for a plan, "Zinstage" for a loan.
void TTilgPlanDaten::fillRaster(bool plan) { m_intervall = plan ? 1 : 0; }

QStringList TTilgPlanDaten::Intervalle() const { return Gesamt() ? kPlanIntervalle : kHypoIntervalle; }

// An index outside the list gives an empty text, as QStringList::value does.
QString TTilgPlanDaten::IntervallText() const { return Intervalle().value(m_intervall); }

// Months per period of the plan view, for example 60 for interval 0 and 3 for interval 3. A loan
// view or an index outside the table gives 1.
int TTilgPlanDaten::PeriodenMonate() const
{
    return Gesamt() && m_intervall >= 0 && m_intervall < 5 ? kPlanMonate[m_intervall] : 1;
}

// The separately set loan comes first, then the selected block of the plan. The result is null for
// the whole plan or without a source; the pointer belongs to the copy held here and ends with the
// next SetPlan or SetHypo.
THypo* TTilgPlanDaten::AktuelleHypo() const
{
    if (m_hypo)
        return m_hypo.get();
    if (m_plan && m_ansicht > 0 && m_ansicht <= m_plan->HypoCount())
        return m_plan->Hypo(m_ansicht - 1).get();
    return nullptr;
}

void TTilgPlanDaten::WaehleAnsicht(int index)
{
    if (!HatQuelle())
        return;
    // Must be off before the fill below, as it decides whether the totals and analyses are
    // calculated again for the new view.
    m_reraster = false;
    // An index beyond the list is clamped: a plan with three blocks has four entries, so 9 becomes
    // 3. A single loan has only entry 0.
    m_ansicht = m_plan ? std::clamp(index, 0, int(m_ansichten.size()) - 1) : 0;
    m_seite = TilgSeite::Tilgungsplan;
    m_aufschluesselung = false;
    if (Gesamt()) {
        fillRaster(true);
        zeigeFPlan();
    } else {
        fillRaster(false);
        THypo* h = AktuelleHypo();
        // The title depends on the loan and not on the raster, so it is set here; zeigeFPlan sets
        // its own.
        setTitel(*h);
        zeigeHypoPlan(*h);
    }
}

void TTilgPlanDaten::WaehleIntervall(int index)
{
    if (!HatQuelle())
        return;
    // Clamped against the list of the current view, five entries for a plan and three for a loan.
    m_intervall = std::clamp(index, 0, int(Intervalle().size()) - 1);
    // The totals and effective rates do not depend on the raster, so the fill skips them and only
    // the schedule grid is made anew.
    m_reraster = true;
    if (Gesamt())
        zeigeFPlan();
    else
        zeigeHypoPlan(*AktuelleHypo());
    m_reraster = false;
}

void TTilgPlanDaten::SetDetails(bool on)
{
    // The switch is kept even without a source and then applies to the first fill. Otherwise the
    // schedule is refilled with the interval unchanged.
    m_details = on;
    WaehleIntervall(m_intervall);
}

bool TTilgPlanDaten::DetailsAktiv() const
{
    // For a loan only interval 0 looks at the details switch; the other two show aggregated rows,
    // where it has no effect.
    return m_seite == TilgSeite::Tilgungsplan && (Gesamt() || (AktuelleHypo() && m_intervall == 0));
}

void TTilgPlanDaten::SetSeite(int page) { m_seite = page; }

bool TTilgPlanDaten::BtnDetailsAktiv() const { return Gesamt() && m_seite == TilgSeite::Tilgungsplan; }

bool TTilgPlanDaten::RestschuldAktiv() const { return AktuelleHypo() != nullptr; }

// Only the frame keeps the part behind the prefix in m_titelZusatz. In the window, a loan without
// a kind text is titled with the bare word and without its name.
void TTilgPlanDaten::setTitel(const THypo& h)
{
    const QString art = TilgArtText(h);
    if (m_rahmen) {
        m_titelZusatz = art + h.KreditBez;
        m_titel = QStringLiteral("Tilgungsplan: ") + m_titelZusatz;
    } else {
        m_titel = art.isEmpty() ? QStringLiteral("Tilgungsplan") : art + h.KreditBez;
    }
}

// Fills the schedule of one loan, either from aggregated rows or from the full plan with one text
// per row. The two cases differ in columns, so each sets its own header after clearing the rows.
void TTilgPlanDaten::zeigeHypoPlan(THypo& h)
{
    m_aufschluesselung = false;
    const QString iv = IntervallText();
    if (iv == QLatin1String("Kalendertage") || iv == QStringLiteral("jährlich")) {
        // The engine aggregates into a list of its own; its rows stay the full plan.
        const std::vector<THypoRec> jahre = h.CalcJahresPlan(iv == QStringLiteral("jährlich"));
        m_tilg.BeginFill();
        ClearGridRows(m_tilg);
        m_tilg.SetHeader({QStringLiteral("Datum"), QStringLiteral("Zahlung"), QStringLiteral("Disagio/Geb."), QStringLiteral("Auszahlung"),
                          QStringLiteral("Kapitalrest"), QStringLiteral("Zinsen"), QStringLiteral("Tilgung")});
        {
            Fueller f(m_tilg);
            for (const THypoRec& r : jahre) {
                const int z = f.next();
                m_tilg.SetTag(z, r.Tag);
                datum(m_tilg, 0, z, r.Tag);
                zahl(m_tilg, 1, z, r.Zahlung);
                // The grid turns the engine's signs: a balance of -100000 appears as 100.000,00.
                // Fees are shown without a sign, and the payment is taken as it is.
                zahl(m_tilg, 2, z, std::abs(r.ZinsBasis));
                zahl(m_tilg, 3, z, -r.Betrag);
                zahl(m_tilg, 4, z, -r.Saldo);
                zahl(m_tilg, 5, z, -r.Zinsen);
                zahl(m_tilg, 6, z, -r.Aenderung);
            }
        }
        m_tilg.EndFill();
    } else {
        h.CalcPlan(THypo::StdMonate);
        const TRecLst<THypoRec>& R = h.Rows();
        m_tilg.BeginFill();
        ClearGridRows(m_tilg);
        m_tilg.SetHeader({QStringLiteral("Datum"), QStringLiteral("Text"), QStringLiteral("Bewegung"), QStringLiteral("Saldo"),
                          QStringLiteral("+Zins"), QStringLiteral("Kapitalrest"), QStringLiteral("Zins"), QStringLiteral("Tilgung")});
        {
            Fueller f(m_tilg);
            for (const THypoRec& r : R) {
                // Without details a row needs a payment or a rate change to appear. It is skipped
                // before next is called, so no gap arises in the grid.
                if (!m_details && r.Zahlung == 0 && !istFestzeile(r.Code))
                    continue;
                const int z = f.next();
                m_tilg.SetTag(z, r.Tag);
                datum(m_tilg, 0, z, r.Tag);
                m_tilg.SetCell(1, z, r.Text);
                // In rate rows the movement column holds a percentage, with the number stored
                // beside the text. A repayment change takes it from Betrag; the interest codes
                // multiply the day's factor by 36000, so 0.000125 is stored as 4.5.
                if (r.Code == HypoCode::Tilgungswechsel)
                    m_tilg.SetZahl(2, z, germanLocale().toString(r.Betrag, 'f', 4) + QStringLiteral(" %"), r.Betrag);
                else if (r.Code == HypoCode::Zinswechsel || r.Code == HypoCode::Nominalzins)
                    m_tilg.SetZahl(2, z, h.GetZinsText(r.Tag) + QStringLiteral(" %"), h.GetZinsFaktor(r.Tag) * 36000.0);
                else
                    zahl(m_tilg, 2, z, r.Zahlung);
                zahl(m_tilg, 3, z, -r.ZinsBasis);
                zahl(m_tilg, 4, z, -r.ZinsAufgelaufen);
                zahl(m_tilg, 5, z, -r.Saldo);
                zahl(m_tilg, 6, z, -r.Zinsen);
                zahl(m_tilg, 7, z, -r.Aenderung);
            }
        }
        m_tilg.EndFill();
    }
    // Only WaehleAnsicht gets here with the flag off, and it has set interval 0 before. So the
    // full plan has just been calculated when the totals are read.
    if (!m_reraster)
        hypoSummen(h);
}

// Calculates the key figures and the three analyses of a loan. Each analysis leaves its rows in
// ExtraRows, so each grid has to be filled before the next analysis starts.
void TTilgPlanDaten::hypoSummen(THypo& h)
{
    ++m_summenlaeufe;
    const auto& s = FinanzSettings();
    const THypoKennzahlen k = h.GetKennzahlen();
    // Starts from the default labels, so captions set for a plan or for Mode 4 do not carry over
    // to this loan.
    m_summen = {};
    m_summen.lNombetrag = FormatFinanzBetrag(k.DarlehenMitDisagio);
    m_summen.LGesAufw = FormatFinanzBetrag(k.Zahlungen);
    m_summen.LRest = FormatFinanzBetrag(k.LetzteZahlung);
    m_summen.LGeb = FormatFinanzBetrag(k.Gebuehren);
    m_summen.LZinsen = FormatFinanzBetrag(k.Zinsen);

    // Common frame of the three account grids: it clears, sets the header, and gives each row its
    // day; the passed function writes the columns.
    const auto konto = [](TPlanRaster& g, const TRecLst<THypoRec>& rows, const QStringList& header, auto zeile) {
        g.BeginFill();
        ClearGridRows(g);
        g.SetHeader(header);
        {
            Fueller f(g);
            for (int i = 0; i < rows.Count(); ++i) {
                const int z = f.next();
                g.SetTag(z, rows[i].Tag);
                zeile(z, rows[i]);
            }
        }
        g.EndFill();
    };

    const std::optional<double> alt = h.CalcEffZins(true, false, s.GlobalNoTeilAusz);
    m_summen.LEffzPangV = rateText(alt);
    konto(m_effzPangV, h.ExtraRows(),
          {QStringLiteral("Datum"), QStringLiteral("Text"), QStringLiteral("Bewegung"), QStringLiteral("Saldo"), QStringLiteral("+Zins"),
           QStringLiteral("Kapitalrest"), QStringLiteral("Zins"), QStringLiteral("Tilgung")},
          [this](int z, const THypoRec& r) {
              datum(m_effzPangV, 0, z, r.Tag);
              // The row that carries the nominal rate in the schedule stands for the calculated
              // rate in this account, so its text is replaced.
              m_effzPangV.SetCell(1, z, r.Code == HypoCode::Nominalzins ? QStringLiteral("Effektivzins") : r.Text);
              zahl(m_effzPangV, 2, z, r.Zahlung);
              zahl(m_effzPangV, 3, z, -r.ZinsBasis);
              zahl(m_effzPangV, 4, z, -r.ZinsAufgelaufen);
              zahl(m_effzPangV, 5, z, -r.Saldo);
              zahl(m_effzPangV, 6, z, -r.Zinsen);
              zahl(m_effzPangV, 7, z, -r.Aenderung);
          });
    // Puts the rate into the movement cell of the first row in place of the amount, or a dash if
    // none was found. Without any analysis row, row 1 is the empty one; it has no day and stays
    // empty.
    if (m_effzPangV.RowCount() > 1 && m_effzPangV.Tag(1))
        m_effzPangV.SetCell(2, 1, rate5(alt));

    const std::optional<double> isma = h.CalcEffZins(false, s.GlobalAIBD365, s.GlobalNoTeilAusz);
    konto(m_effzIsma, h.ExtraRows(),
          {QStringLiteral("Datum"), QStringLiteral("Text"), QStringLiteral("Bewegung"), QStringLiteral("Saldo"), QStringLiteral("Kapitalrest"),
           QStringLiteral("Zins"), QStringLiteral("Tilgung")},
          [this, &s](int z, const THypoRec& r) {
              // With the 365 setting the row's own calendar date is shown, otherwise its 30/360
              // day as a calendar date. The setting must be the one given to CalcEffZins above, or
              // dates and rate would not belong together.
              m_effzIsma.SetDatum(0, z, s.GlobalAIBD365 ? r.Datum : Day360ToDateEOM(r.Tag));
              m_effzIsma.SetCell(1, z, r.Code == HypoCode::Nominalzins ? QStringLiteral("Effektivzins") : r.Text);
              zahl(m_effzIsma, 2, z, r.Zahlung);
              zahl(m_effzIsma, 3, z, -r.ZinsBasis);
              zahl(m_effzIsma, 4, z, -r.Saldo);
              zahl(m_effzIsma, 5, z, -r.Zinsen);
              zahl(m_effzIsma, 6, z, -r.Aenderung);
          });
    if (m_effzIsma.RowCount() > 1 && m_effzIsma.Tag(1))
        m_effzIsma.SetCell(2, 1, rate5(isma));
    m_summen.LEffzISMA = rateText(isma);

    // The present value comes first, because the grid below shows the rows this calculation
    // leaves.
    m_summen.LBarwert = waehrung(h.CalcBarwert(s.GlobalBarZins));
    konto(m_bar, h.ExtraRows(),
          {QStringLiteral("Datum"), QStringLiteral("Text"), QStringLiteral("Bewegung"), QStringLiteral("Saldo"), QStringLiteral("Kapitalrest"),
           QStringLiteral("Zins")},
          [this](int z, const THypoRec& r) {
              datum(m_bar, 0, z, r.Tag);
              m_bar.SetCell(1, z, r.Text);
              zahl(m_bar, 2, z, r.Zahlung);
              zahl(m_bar, 3, z, -r.ZinsBasis);
              zahl(m_bar, 4, z, -r.Saldo);
              zahl(m_bar, 5, z, -r.Zinsen);
          });
    // Mode 4 is the "LV-Beiträge" case of TilgArtText. Only the captions change; the rates stay
    // those calculated above.
    if (h.Mode == 4) {
        m_summen.LISMA = QStringLiteral("Rendite");
        m_summen.LPangV = QStringLiteral("Rendite (alt)");
    }
    // The analyses leave their own rows; the pages after this one read the full plan.
    h.EnsurePlan();
}

// Fills the views of the whole plan: first totals and analyses if the view is new, then the period
// rows of the chosen raster, and from these either the summary schedule or the one with a column
// per block.
void TTilgPlanDaten::zeigeFPlan()
{
    TFPlan& p = *m_plan;
    m_aufschluesselung = false;
    if (m_rahmen) {
        m_titelZusatz = QStringLiteral(" - ") + p.Name;
        m_titel = QStringLiteral("Finanzierungsplan: ") + m_titelZusatz;
    } else {
        m_titel = QStringLiteral("Finanzplan: - ") + p.Name;
    }
    if (!m_reraster) {
        const TFPlanKennzahlen k = p.GetKennzahlen();
        m_summen.lNombetrag = FormatFinanzBetrag(-k.Auszahlungen);
        m_summen.LGesAufw = FormatFinanzBetrag(k.Zahlungen);
        // The remaining debt below is read with back(), which needs at least one period row.
        if (p.PeriodRows().empty())
            return;
        ++m_summenlaeufe;
        m_summen.LRest = FormatFinanzBetrag(-p.PeriodRows().back().Restschuld);
        m_summen.LGeb = FormatFinanzBetrag(std::abs(k.Gebuehren));
        m_summen.LZinsen = FormatFinanzBetrag(std::abs(k.Zinsen));
        // Copies the merged rows of all blocks with the block name in front. Unlike the loan
        // accounts, balance, remaining capital and interest keep the engine's sign. It is called
        // right after each of the two analyses, since both grids read the same MergedRows.
        const auto planGrid = [&p](TPlanRaster& g) {
            g.BeginFill();
            ClearGridRows(g);
            g.SetHeader({QStringLiteral("Name"), QStringLiteral("Datum"), QStringLiteral("Text"), QStringLiteral("Bewegung"), QStringLiteral("Saldo"),
                         QStringLiteral("Kapitalrest"), QStringLiteral("Zins")});
            {
                Fueller f(g);
                for (const TFPlanZeile& m : p.MergedRows()) {
                    const THypoRec& r = m.Row;
                    const int z = f.next();
                    g.SetTag(z, r.Tag);
                    g.SetCell(0, z, r.PlanName);
                    datum(g, 1, z, r.Tag);
                    g.SetCell(2, z, r.Text);
                    zahl(g, 3, z, r.Zahlung);
                    zahl(g, 4, z, r.ZinsBasis);
                    zahl(g, 5, z, r.Saldo);
                    zahl(g, 6, z, r.Zinsen);
                }
            }
            g.EndFill();
        };
        const std::optional<double> misch = p.CalcEffZins();
        planGrid(m_mischEff);
        m_summen.LPangV = QStringLiteral("Mischeffektivzins");
        m_summen.PangvHinweis = true;
        // A plan shows one mixed rate, so the captions change and the second rate is hidden.
        m_summen.LNomb = QStringLiteral("Auszahlungssumme");
        m_summen.IsmaSichtbar = false;
        m_summen.LEffzPangV = rateText(misch);
        m_summen.LBarwert = waehrung(p.CalcBarwert(FinanzSettings().GlobalBarZins));
        planGrid(m_gesBar);
    }
    p.KalenderJahre = true;
    // Comes after the analyses and runs again for each raster. Details, the per-block page and the
    // plan charts all read the rows built here; KalenderJahre has to be set before.
    p.BuildPeriodRows(PeriodenMonate());
    if (m_details) {
        zeigeFPlanDetails();
        return;
    }
    m_tilg.BeginFill();
    ClearGridRows(m_tilg);
    m_tilg.SetHeader({QStringLiteral("Datum"), QStringLiteral("Zahlung"), QStringLiteral("Disagio/Geb."), QStringLiteral("Auszahlung"),
                      QStringLiteral("Kapitalrest"), QStringLiteral("Zinsen"), QStringLiteral("Tilgung")});
    if (!p.PeriodRows().empty()) {
        Fueller f(m_tilg);
        for (const TFPlanSumme& s : p.PeriodRows()) {
            const int z = f.next();
            // The period's end is kept as the row's day; OeffneEinzelbausteine takes it from there
            // to find the period again.
            m_tilg.SetTag(z, s.PeriodenEnde);
            datum(m_tilg, 0, z, s.PeriodenEnde);
            zahl(m_tilg, 1, z, s.Zahlungen);
            zahl(m_tilg, 2, z, std::abs(s.Gebuehren));
            zahl(m_tilg, 3, z, -s.Auszahlungen);
            zahl(m_tilg, 4, z, -s.Restschuld);
            zahl(m_tilg, 5, z, -s.Zinsen);
            zahl(m_tilg, 6, z, -s.Aenderung);
        }
    }
    m_tilg.EndFill();
}

// Builds one column per block between the date and the two total columns. It relies on the period
// rows that zeigeFPlan has just built.
void TTilgPlanDaten::zeigeFPlanDetails()
{
    TFPlan& p = *m_plan;
    if (p.PeriodRows().empty())
        return;
    m_aufschluesselung = true;
    const int monate = PeriodenMonate();
    // The first period supplies the column names. The months are passed as a negative number
    // together with the period's end; fillEinzelbausteine uses the same form for the span that
    // ends on that day.
    const std::vector<THypoSumme> kopf = p.GetHypoSummen(p.PeriodRows().front().PeriodenEnde, -monate);
    QStringList header{QStringLiteral("Datum")};
    for (const THypoSumme& b : kopf)
        header << b.Name;
    header << QStringLiteral("Belastung ges.") << QStringLiteral("Kapitalrest");
    m_tilg.BeginFill();
    ClearGridRows(m_tilg);
    m_tilg.SetHeader(header);
    {
        // A single period keeps its trailing empty row (three rows).
        Fueller f(m_tilg, 3);
        // Two blocks give five columns: the date, blocks in 1 and 2, the total in 3 and the
        // remaining capital in 4.
        const int n = int(header.size());
        for (const TFPlanSumme& s : p.PeriodRows()) {
            const std::vector<THypoSumme> bloecke = p.GetHypoSummen(s.PeriodenEnde, -monate);
            const int z = f.next();
            m_tilg.SetTag(z, s.PeriodenEnde);
            // The bound n - 2 keeps block amounts out of the two total columns, should a later
            // period return more blocks than the first one.
            for (std::size_t b = 0; b < bloecke.size() && int(b) + 1 < n - 2; ++b) {
                // The frame adds payouts to payments, in the block columns as well as in the total
                // below, so both follow the same rule. A block without an amount leaves its cell
                // empty instead of showing 0,00.
                const double v = m_rahmen ? bloecke[b].Zahlungen + bloecke[b].Auszahlungen : bloecke[b].Zahlungen;
                if (v != 0)
                    zahl(m_tilg, int(b) + 1, z, v);
            }
            // The displayed date is the end day of the last block, while the row's day remains the
            // period's end, which is needed to look the period up.
            datum(m_tilg, 0, z, bloecke.empty() ? s.PeriodenEnde : bloecke.back().EndTag);
            zahl(m_tilg, n - 2, z, m_rahmen ? s.Zahlungen + s.Auszahlungen : s.Zahlungen);
            zahl(m_tilg, n - 1, z, -s.Restschuld);
        }
    }
    m_tilg.EndFill();
}

// Takes a grid row counted with the header, so the first data row is 1. The header, the empty end
// row and any view other than the whole plan are refused, and the page then stays unchanged.
bool TTilgPlanDaten::OeffneEinzelbausteine(int gridRow)
{
    if (!Gesamt() || gridRow < 1)
        return false;
    const auto tag = m_tilg.Tag(gridRow);
    if (!tag)
        return false;
    m_seite = TilgSeite::Einzelbausteine;
    m_periodenEnde = *tag;
    m_periodenMonate = -PeriodenMonate();
    // Sets the scroll position to the opened period; a negative search result becomes the first
    // period.
    if (!m_plan->PeriodRows().empty())
        m_periodenPos = std::max(0, m_plan->FindPeriodRow(m_periodenEnde));
    fillEinzelbausteine();
    return true;
}

int TTilgPlanDaten::PeriodenAnzahl() const { return m_plan ? int(m_plan->PeriodRows().size()) : 0; }

// Moves the per-block page to another period, counted from 0 and clamped: with ten periods, 12
// becomes 9. The period length stays the one OeffneEinzelbausteine stored, so that call comes
// first.
void TTilgPlanDaten::ScrollePeriode(int position)
{
    if (!m_plan || m_plan->PeriodRows().empty())
        return;
    m_periodenPos = std::clamp(position, 0, PeriodenAnzahl() - 1);
    m_periodenEnde = m_plan->PeriodRows()[std::size_t(m_periodenPos)].PeriodenEnde;
    fillEinzelbausteine();
}

// Fills the grid with one row per block and a second grid with their sum, both with the same
// header so that the columns match.
void TTilgPlanDaten::fillEinzelbausteine()
{
    const std::vector<THypoSumme> bloecke = m_plan->GetHypoSummen(m_periodenEnde, m_periodenMonate);
    const QStringList header{QStringLiteral("Name"), QStringLiteral("Zahlung"), QStringLiteral("Disagio/Geb."), QStringLiteral("Auszahlung"),
                             QStringLiteral("Kapitalrest"), QStringLiteral("Zinsen"), QStringLiteral("Tilgung")};
    m_detail.BeginFill();
    ClearGridRows(m_detail);
    m_detail.SetHeader(header);
    double zahlung = 0, geb = 0, ausz = 0, rest = 0, zins = 0, tilg = 0;
    {
        Fueller f(m_detail);
        for (const THypoSumme& b : bloecke) {
            const int z = f.next();
            m_detail.SetCell(0, z, b.Name);
            zahl(m_detail, 1, z, b.Zahlungen);
            zahl(m_detail, 2, z, std::abs(b.Gebuehren));
            zahl(m_detail, 3, z, std::abs(b.Auszahlungen));
            zahl(m_detail, 4, z, -b.Restschuld);
            zahl(m_detail, 5, z, -b.Zinsen);
            zahl(m_detail, 6, z, -b.Aenderung);
            // The sums collect the engine's signed values, and the sign is changed only on output.
            // Fees of -100 and 40 appear as 100,00 and 40,00 in their rows, but as 60,00 in the
            // sum.
            zahlung += b.Zahlungen;
            geb += b.Gebuehren;
            ausz += b.Auszahlungen;
            rest += b.Restschuld;
            zins += b.Zinsen;
            tilg += b.Aenderung;
        }
    }
    m_detail.EndFill();
    m_bis = TilgDatum(m_periodenEnde);
    // In 30/360 a month counts 30 days, so a yearly period starts 360 days before its end: 30
    // December goes back to 30 December of the year before, and both are displayed as the 31st.
    m_von = TilgDatum(m_periodenEnde - std::abs(m_periodenMonate) * 30);
    m_detailSum.BeginFill();
    ClearGridRows(m_detailSum);
    m_detailSum.SetHeader(header);
    // The sum uses the one empty row that ClearGridRows leaves, so no further row has to be added.
    m_detailSum.SetCell(0, 1, m_plan->Name);
    zahl(m_detailSum, 1, 1, zahlung);
    zahl(m_detailSum, 2, 1, std::abs(geb));
    zahl(m_detailSum, 3, 1, std::abs(ausz));
    zahl(m_detailSum, 4, 1, -rest);
    zahl(m_detailSum, 5, 1, -zins);
    zahl(m_detailSum, 6, 1, -tilg);
    m_detailSum.EndFill();
}

QString TTilgPlanDaten::ChartName() const
{
    if (const THypo* h = AktuelleHypo())
        return h->KreditBez;
    return m_plan ? m_plan->Name : QString();
}

// Remaining debt over time, turned to positive values as in the grids. For a loan the points are
// the plan's rows, for a plan the periods of the current raster.
TChartReihe TTilgPlanDaten::RestschuldReihe() const
{
    TChartReihe s;
    s.Titel = ChartName();
    if (THypo* h = AktuelleHypo()) {
        // The loan's full plan has to be in place before its rows are read, since the analyses
        // work with rows of their own.
        h->EnsurePlan();
        const TRecLst<THypoRec>& R = h->Rows();
        // Begins with the second row, so the first one gives no point and a plan of a single row
        // gives an empty series.
        for (int i = 1; i < R.Count(); ++i)
            s.Punkte.push_back({kalenderDatum(R[i].Tag), -R[i].Saldo});
    } else if (m_plan) {
        for (const TFPlanSumme& p : m_plan->PeriodRows())
            s.Punkte.push_back({kalenderDatum(p.PeriodenEnde), -p.Restschuld});
    }
    return s;
}

// The three series always get their points together, so they have the same length and the same
// dates at each index.
std::vector<TChartReihe> TTilgPlanDaten::ZinsTilgReihen() const
{
    std::vector<TChartReihe> out{{QStringLiteral("Tilgung"), {}}, {QStringLiteral("Zinsen"), {}}, {QStringLiteral("Zahlung"), {}}};
    if (THypo* h = AktuelleHypo()) {
        h->EnsurePlan();
        for (const THypoRec& r : h->Rows()) {
            // Rows without a payment, or with a negative one, give no point; the small threshold
            // also leaves out rounding remainders. For a plan below, only an exact 0 is skipped.
            if (r.Zahlung <= 0.0001)
                continue;
            const double d = kalenderDatum(r.Tag);
            out[0].Punkte.push_back({d, -r.Aenderung});
            out[1].Punkte.push_back({d, -r.Zinsen});
            out[2].Punkte.push_back({d, r.Zahlung});
        }
    } else if (m_plan) {
        for (const TFPlanSumme& p : m_plan->PeriodRows()) {
            if (p.Zahlungen == 0)
                continue;
            const double d = kalenderDatum(p.PeriodenEnde);
            out[0].Punkte.push_back({d, -p.Aenderung});
            out[1].Punkte.push_back({d, -p.Zinsen});
            // Same rule as in the details schedule: the frame shows payments and payouts added,
            // the window the payments alone.
            out[2].Punkte.push_back({d, m_rahmen ? p.Zahlungen + p.Auszahlungen : p.Zahlungen});
        }
    }
    return out;
}

} // namespace px
