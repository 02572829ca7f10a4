/*
 * Turns loan plans, financing plans and the discounting account into TFinanzReport values whose
 * figures are already formatted text, and shows them in the print preview. The builders that
 * calculate do so on a clone, so the caller's object keeps its state. They fill the title band
 * from the key figures first and append the table rows afterwards. Balances, interest and
 * principal carry the opposite sign in the plan records and are negated for print. Each Print
 * function only passes a builder's result on to ShowReport, which shows nothing for a report
 * without rows.
 */
#include "financing/calculators/prints/FinanzDrucke.h"

#include "base/NumberDate.h"
#include "financing/calculators/views/uTilgPlanDaten.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QLocale>
#include <cmath>

namespace px {

namespace {

// A dash marks a figure that could not be determined and keeps it apart from a real zero.
QString rate(const std::optional<double>& r) { return r ? FormatFinanzProzent(*r) : QStringLiteral("–"); }
QString geld(const std::optional<double>& v) { return v ? FormatFinanzBetrag(*v) : QStringLiteral("–"); }

// An unknown mode gives an empty text, which leaves the top left of the title band blank.
QString artText(int mode)
{
    switch (mode) {
    case 0:
        return QStringLiteral("Hypothek");
    case 1:
        return QStringLiteral("LV");
    case 2:
        return QStringLiteral("BSV-Ansparphase");
    case 3:
        return QStringLiteral("BSV-Kreditphase");
    case 4:
        return QStringLiteral("LV-Beiträge");
    default:
        return {};
    }
}

// The title band of the engine prints, from the engine as it stands.
void hypoKopf(TFinanzReport& r, THypo& h)
{
    // Expects a calculated plan; both callers run CalcPlan directly before.
    const auto& s = FinanzSettings();
    r.Art = artText(h.Mode);
    r.Titel = h.KreditBez;
    const THypoKennzahlen k = h.GetKennzahlen();
    // The two effective rates differ in the first flag. The GlobalAIBD365 setting acts on the
    // second only; the "alt" rate passes false in its place.
    const std::optional<double> alt = h.CalcEffZins(true, false, s.GlobalNoTeilAusz);
    const std::optional<double> neu = h.CalcEffZins(false, s.GlobalAIBD365, s.GlobalNoTeilAusz);
    const std::optional<double> bar = h.CalcBarwert(s.GlobalBarZins);
    r.Paare = {
        {{{QStringLiteral("Nominalbetrag"), FormatFinanzBetrag(k.DarlehenMitDisagio)},
          {QStringLiteral("Disagio/Gebühren"), FormatFinanzBetrag(k.Gebuehren)},
          {QStringLiteral("Effektivzins (alt)"), rate(alt)}}},
        {{{QStringLiteral("eff. Auszahlung"), FormatFinanzBetrag(k.Auszahlungen)},
          {QStringLiteral("Zinsen"), FormatFinanzBetrag(k.Zinsen)},
          {QStringLiteral("Effektivzins"), rate(neu)}}},
        {{{QStringLiteral("Gesamtaufwand"), FormatFinanzBetrag(k.Zahlungen)},
          {QStringLiteral("Restschuld"), FormatFinanzBetrag(k.LetzteZahlung)},
          {QStringLiteral("Barwert"), geld(bar)}}},
    };
}

// Rows with these codes change the terms of the loan. They stay in the short print although they
// move no money.
bool festzeile(int code)
{
    return code == HypoCode::Zinswechsel || code == HypoCode::Tilgungswechsel || code == HypoCode::Nominalzins;
}

} // namespace

TFinanzReport TilgplanReport(const THypo& engine, bool details)
{
    TFinanzReport r;
    const std::unique_ptr<THypo> h = engine.Clone();
    h->CalcPlan(THypo::StdMonate);
    hypoKopf(r, *h);
    // hypoKopf gets the engine non-const and runs its rate and present value calculations on it,
    // so the plan is built afresh before its rows are read.
    h->CalcPlan(THypo::StdMonate);
    r.Spalten = {QStringLiteral("Datum"), QStringLiteral("Text"), QStringLiteral("Bewegung"), QStringLiteral("Saldo"), QStringLiteral("+Zins"),
                 QStringLiteral("Restschuld"), QStringLiteral("Zins"), QStringLiteral("Tilgung")};
    r.TextSpalten = {0, 1};
    // A reference into the clone: h must outlive it, and another CalcPlan during the loop would
    // pull the rows away from under it.
    const TRecLst<THypoRec>& R = h->Rows();
    for (int i = 0; i < R.Count(); ++i) {
        const THypoRec& z = R[i];
        // The short print skips rows without payment, except changes of terms and the last row,
        // which shows the closing balance. An interest row with payment 0 in mid-plan is dropped;
        // the same row at the end is printed.
        if (!details && i < R.Count() - 1 && z.Zahlung == 0 && !festzeile(z.Code))
            continue;
        // The column holds two kinds of value: a percentage where the terms change, an amount in
        // the other rows. For a repayment change the percentage is in Betrag, while an interest
        // change has its text looked up by the row's day.
        QString bewegung;
        if (z.Code == HypoCode::Tilgungswechsel)
            bewegung = germanLocale().toString(z.Betrag, 'f', 4) + QStringLiteral(" %");
        else if (z.Code == HypoCode::Zinswechsel || z.Code == HypoCode::Nominalzins)
            bewegung = h->GetZinsText(z.Tag) + QStringLiteral(" %");
        else
            bewegung = TilgBetrag(z.Zahlung);
        // GetPlanRowDate needs the index in the full plan, not the number of the printed line,
        // which falls behind once rows are skipped. A Saldo of -100000 prints as a remaining debt
        // of 100000.
        r.Zeilen << QStringList{formatDate(GetPlanRowDate(i, R)), z.Text, bewegung, TilgBetrag(-z.ZinsBasis), TilgBetrag(-z.ZinsAufgelaufen),
                                TilgBetrag(-z.Saldo), TilgBetrag(-z.Zinsen), TilgBetrag(-z.Aenderung)};
    }
    return r;
}

TFinanzReport TilgplanJahreReport(const THypo& engine)
{
    TFinanzReport r;
    const std::unique_ptr<THypo> h = engine.Clone();
    h->CalcPlan(THypo::StdMonate);
    hypoKopf(r, *h);
    r.Spalten = {QStringLiteral("Datum"), QStringLiteral("Zahlung"), QStringLiteral("Disagio/Geb."), QStringLiteral("Auszahlung"),
                 QStringLiteral("Kapitalrest"), QStringLiteral("Zinsen"), QStringLiteral("Tilgung")};
    r.TextSpalten = {0};
    // Payment, fees and payout print without sign, since the column heading tells their direction.
    // The other amounts are only negated, so a Saldo of 50 still shows up as -50.
    for (const THypoRec& z : h->CalcJahresPlan(true))
        r.Zeilen << QStringList{TilgDatum(z.Tag), TilgBetrag(std::abs(z.Zahlung)), TilgBetrag(std::abs(z.ZinsBasis)),
                                TilgBetrag(std::abs(z.Betrag)), TilgBetrag(-z.Saldo), TilgBetrag(-z.Zinsen), TilgBetrag(-z.Aenderung)};
    return r;
}

TFinanzReport FPlanReport(const TFPlan& plan, int months)
{
    TFinanzReport r;
    const std::unique_ptr<TFPlan> p = plan.Clone();
    r.Titel = p->Name;
    const TFPlanKennzahlen k = p->GetKennzahlen();
    TReportPaar ausz{QStringLiteral("eff. Auszahlung"), FormatFinanzBetrag(-k.Auszahlungen)};
    TReportPaar aufw{QStringLiteral("Gesamtaufwand"), FormatFinanzBetrag(k.Zahlungen)};
    // Looks at the period rows the plan brings along, as BuildPeriodRows runs only further down.
    // Without any, back() below would be undefined, so the report ends with two pairs and no
    // table.
    if (p->PeriodRows().empty()) {
        r.Paare = {{{ausz, {}, {}}}, {{aufw, {}, {}}}};
        return r;
    }
    // The closing balance is read here, before BuildPeriodRows makes the rows for the requested
    // period length.
    const QString rest = FormatFinanzBetrag(-p->PeriodRows().back().Restschuld);
    const std::optional<double> misch = p->CalcEffZins();
    const std::optional<double> bar = p->CalcBarwert(FinanzSettings().GlobalBarZins);
    // The empty pairs fill up the three places of a line; Paint skips them because they have no
    // caption.
    r.Paare = {
        {{ausz, {QStringLiteral("Disagio/Gebühren"), FormatFinanzBetrag(std::abs(k.Gebuehren))}, {QStringLiteral("Mischeffektivzins"), rate(misch)}}},
        {{aufw, {QStringLiteral("Zinsen"), FormatFinanzBetrag(std::abs(k.Zinsen))}, {QStringLiteral("Barwert"), geld(bar)}}},
        {{{QStringLiteral("Restschuld"), rest}, {}, {}}},
    };
    p->BuildPeriodRows(months);
    r.Spalten = {QStringLiteral("Datum"), QStringLiteral("Zahlung"), QStringLiteral("Disagio/Geb."), QStringLiteral("Auszahlung"),
                 QStringLiteral("Kapitalrest"), QStringLiteral("Zinsen"), QStringLiteral("Tilgung")};
    r.TextSpalten = {0};
    for (const TFPlanSumme& s : p->PeriodRows())
        r.Zeilen << QStringList{TilgDatum(s.PeriodenEnde), TilgBetrag(s.Zahlungen), TilgBetrag(std::abs(s.Gebuehren)), TilgBetrag(s.Auszahlungen),
                                TilgBetrag(-s.Restschuld), TilgBetrag(-s.Zinsen), TilgBetrag(-s.Aenderung)};
    return r;
}

// The totals arrive as finished texts and are only placed in the band. They are not compared with
// the rows, so the caller must pass texts and rows of the same calculation.
TFinanzReport AbzinsungskontoReport(const TRecLst<THypoRec>& rows, const QString& restschuld, const QString& zahllast, const QString& risiko,
                                    const QString& bearbeitung, const QString& verwaltung, const QString& vorfaelligkeit,
                                    const QString& abloese)
{
    TFinanzReport r;
    r.Titel = QStringLiteral("Abzinsungskonto");
    // The empty last entry prints as a blank line between the explanation and the pairs.
    r.Memo = {QStringLiteral("Das Abzinsungskonto gibt den planmäßigen Verlauf des Restdarlehens an."),
              QStringLiteral("Die einzelnen Raten (Spalte Bewegung) werden mit den entsprechenden Diskontfaktoren abgezinst."),
              QStringLiteral("Dabei handelt es sich um Abzinsungsfaktoren, die – wie vom BGH (7.11.00) gefordert,"),
              QStringLiteral("den unterschiedlichen Wiederanlagesätzen Rechnung tragen."),
              QStringLiteral("Der vorläufige Ablösebetrag ist zu kürzen um die entfallenden Kosten für Risiko und Verwaltung."),
              QStringLiteral("Die Differenz zwischen Ablösebetrag und Restschuld bei Ablösung ergibt die Vorfälligkeitsentschädigung."),
              QString()};
    // Two empty pairs in the last line push the payoff amount into the right-hand third, below the
    // penalty and the fee it belongs with.
    r.Paare = {
        {{{QStringLiteral("Restschuld"), restschuld}, {QStringLiteral("Risikokosten"), risiko}, {QStringLiteral("Vorfälligkeit"), vorfaelligkeit}}},
        {{{QStringLiteral("vorl. Zahllast"), zahllast}, {QStringLiteral("Verwaltungskosten"), verwaltung},
          {QStringLiteral("Bearbeitungsgebühr"), bearbeitung}}},
        {{{}, {}, {QStringLiteral("Ablösebetrag"), abloese, true}}},
    };
    r.Fuss = QStringLiteral("Erstellt mit Pennox Finanzieren");
    // Eight columns, without the interest days and the running sum of the on-screen account. The
    // order must match the cells below, and TextSpalten counts by it.
    r.Spalten = {QStringLiteral("Datum"), QStringLiteral("Typ"), QStringLiteral("Bewegung"), QStringLiteral("Kapitalrest"),
                 QStringLiteral("Zinssatz"), QStringLiteral("Diskontfaktor"), QStringLiteral("abgez. Rate"), QStringLiteral("abgez. RsP.")};
    r.TextSpalten = {0, 1};
    for (int i = 0; i < rows.Count(); ++i) {
        const THypoRec& z = rows[i];
        // Zinsen is a fraction here, so 0.045 prints as 4.5 with five decimals and no percent
        // sign. Aenderung is the discount factor, ZinsAufgelaufen the discounted instalment.
        r.Zeilen << QStringList{formatDate(GetPlanRowDate(i, rows)), z.Text, TilgBetrag(z.Zahlung), TilgBetrag(-z.Saldo),
                                germanLocale().toString(z.Zinsen * 100.0, 'f', 5), germanLocale().toString(z.Aenderung, 'f', 7),
                                TilgBetrag(z.ZinsAufgelaufen), TilgBetrag(z.ZinsBasis)};
    }
    return r;
}

// The temporary report lives until ShowReport returns, that is until the preview is closed, so the
// preview can repaint from it at any time. The same holds for the functions below.
void PrintTilgplan(const THypo& engine, bool details, QWidget* parent) { ShowReport(TilgplanReport(engine, details), parent); }

void PrintTilgplanJahre(const THypo& engine, QWidget* parent) { ShowReport(TilgplanJahreReport(engine), parent); }

// A plan without period rows yields a report without table rows, so no preview opens.
void PrintFPlan(const TFPlan& plan, int months, QWidget* parent) { ShowReport(FPlanReport(plan, months), parent); }

void PrintAbzinsungskonto(const TRecLst<THypoRec>& rows, const QString& restschuld, const QString& zahllast, const QString& risiko,
                          const QString& bearbeitung, const QString& verwaltung, const QString& vorfaelligkeit, const QString& abloese,
                          QWidget* parent)
{
    ShowReport(AbzinsungskontoReport(rows, restschuld, zahllast, risiko, bearbeitung, verwaltung, vorfaelligkeit, abloese), parent);
}

} // namespace px
