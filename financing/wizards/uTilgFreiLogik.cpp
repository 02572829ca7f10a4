/*
 * Keeps the working copy of an interest-only loan in step with the calculator's entries and
 * computes its overview. LoadBlock copies a block and moves its payout and rate-change lists into
 * two tables; later edits pass through Kopplung and SyncDates, which renew the dependent fees,
 * payout amount and dates. Berechnen leaves out unreadable rates, while GridsToLists refuses them
 * and has to succeed before Uebergeben gives the copy away. In the rate table a row with date 0 is
 * empty, and the methods count rows from 1.
 */
#include "financing/wizards/uTilgFreiLogik.h"

#include "base/NumberDate.h"
#include "financing/calculators/uFinanzHelfer.h"
#include "financing/engine/uDay360.h"
#include "financing/engine/uFinanzSettings.h"

#include <QDate>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace px {

namespace {

std::unique_ptr<TKreditHypoObject> neueKopie() { return std::make_unique<TKreditTilgFreiObject>(QStringLiteral("Temp")); }

// The interest-only form keeps its fee amounts unrounded and pays a one-off fee added to the loan out less.
constexpr TGebuehrRegeln kRegeln{.Cap = true, .BetragAufCent = false, .EinGebAbschlag = true};

} // namespace

// ------------------------------------------------------------------ rate table

TZinsTabelle::TZinsTabelle() : m_zeilen(kMinZeilen) {}

std::optional<double> TZinsTabelle::Satz(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    // The second trim is for a blank before the percent sign: "4,5 %" loses the sign first, then
    // the blank.
    t = t.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    try {
        return StrToFloatClean(t);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

void TZinsTabelle::Fuellen(const std::vector<TDatumWert>& liste)
{
    m_zeilen.assign(std::max<std::size_t>(kMinZeilen, liste.size()), TZinsZeile{});
    for (std::size_t i = 0; i < liste.size(); ++i)
        m_zeilen[i] = {liste[i].Datum, germanLocale().toString(liste[i].Wert, 'f', 5)};
    Sortieren();
}

void TZinsTabelle::Sortieren()
{
    // Date 0 marks an empty row and would sort first by value, so empty rows are put behind the
    // dated ones. The stable sort leaves rows of equal date in their order.
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [](const TZinsZeile& a, const TZinsZeile& b) {
        if ((a.Datum == 0) != (b.Datum == 0))
            return b.Datum == 0;
        return a.Datum < b.Datum;
    });
}

int TZinsTabelle::FindeDatum(double datum) const
{
    for (int i = 0; i < ZeilenAnzahl(); ++i)
        if (m_zeilen[i].Datum != 0 && m_zeilen[i].Datum == datum)
            return i + 1;
    return 0;
}

bool TZinsTabelle::KannHinzufuegen(double datum, const QString& satz) const
{
    const std::optional<double> s = Satz(satz);
    return FindeDatum(datum) == 0 && s && *s >= 0;
}

bool TZinsTabelle::KannLoeschen(int aktuell) const
{
    return aktuell >= 1 && aktuell <= ZeilenAnzahl() && Zeile(aktuell).Datum != 0;
}

// Gives nothing when the row is empty or the rate unusable, true when the change is allowed, and
// false when the date belongs to another row or nothing would change. Rates are compared as
// numbers, so "4,50" over "4,5" at the same date gives false.
std::optional<bool> TZinsTabelle::KannAendern(int aktuell, double datum, const QString& satz) const
{
    const std::optional<double> s = Satz(satz);
    if (!KannLoeschen(aktuell) || !s || *s < 0)
        return std::nullopt;
    if (FindeDatum(datum) == 0)
        return true;
    const TZinsZeile& z = Zeile(aktuell);
    return datum == z.Datum && Satz(z.Satz) != s;
}

int TZinsTabelle::Hinzufuegen(double datum, const QString& satz)
{
    auto frei = std::find_if(m_zeilen.begin(), m_zeilen.end(), [](const TZinsZeile& z) { return z.Datum == 0; });
    if (frei == m_zeilen.end()) {
        m_zeilen.push_back({});
        frei = m_zeilen.end() - 1;
    }
    *frei = {datum, satz.trimmed()};
    return static_cast<int>(frei - m_zeilen.begin()) + 1;
}

void TZinsTabelle::Aendern(int row, double datum, const QString& satz)
{
    if (row >= 1 && row <= ZeilenAnzahl())
        m_zeilen[row - 1] = {datum, satz.trimmed()};
}

// Returns the row to select next. The rows below move up, so the same number now names the
// follower; if that is empty or past the end, the row above is taken. With three dated rows,
// deleting row 3 gives 2.
int TZinsTabelle::Loeschen(int row)
{
    if (row < 1 || row > ZeilenAnzahl())
        return row;
    m_zeilen.erase(m_zeilen.begin() + (row - 1));
    if (ZeilenAnzahl() < kMinZeilen)
        m_zeilen.push_back({});
    if (row == 1 || (row <= ZeilenAnzahl() && Zeile(row).Datum != 0))
        return row;
    return row - 1;
}

void TZinsTabelle::DatenBegrenzen(double vertrag)
{
    for (TZinsZeile& z : m_zeilen)
        if (z.Datum != 0 && z.Datum < vertrag)
            z.Datum = vertrag;
}

// The first bad rate ends the reading, and out then holds just the rows before it. Rows lacking a
// date or a rate are skipped without an error. The message counts rows from 1, the error position
// from 0.
std::optional<TEingabeFehler> TZinsTabelle::Liste(std::vector<TDatumWert>& out) const
{
    out.clear();
    for (int row = 1; row <= ZeilenAnzahl(); ++row) {
        const TZinsZeile& z = Zeile(row);
        if (z.Datum == 0 || z.Satz.trimmed().isEmpty())
            continue;
        const std::optional<double> s = Satz(z.Satz);
        if (!s || *s < 0)
            return TEingabeFehler{QStringLiteral("Der Zinssatz \"%1\" in Zeile %2 der Zinswechsel ist keine gültige Zahl.")
                                      .arg(z.Satz.trimmed())
                                      .arg(row),
                                  QStringLiteral("StringGridZinsWechsel"), row - 1, 1};
        out.push_back({z.Datum, *s, {}});
    }
    return std::nullopt;
}

std::vector<TDatumWert> TZinsTabelle::LesbareListe() const
{
    std::vector<TDatumWert> out;
    for (int row = 1; row <= ZeilenAnzahl(); ++row) {
        const TZinsZeile& z = Zeile(row);
        const std::optional<double> s = Satz(z.Satz);
        if (z.Datum != 0 && s && *s >= 0)
            out.push_back({z.Datum, *s, {}});
    }
    return out;
}

// ------------------------------------------------------------------ the calculator's logic

TTilgFreiLogik::TTilgFreiLogik() : m_kopie(neueKopie()) {}

// A new copy is put in at once, since the other methods use m_kopie without a null check. The
// tables stay filled.
std::unique_ptr<TKreditHypoObject> TTilgFreiLogik::Uebergeben()
{
    auto out = std::move(m_kopie);
    m_kopie = neueKopie();
    return out;
}

// The block must not be the own working copy: the assignment destroys the old copy, and the
// block's lists are read after it.
void TTilgFreiLogik::LoadBlock(const TKreditHypoObject& block)
{
    m_kopie = FormKopie(block);
    TKreditHypoObject& k = *m_kopie;
    // Whatever the caller's block was, the copy is an interest-only loan with lists of its own;
    // the tables carry the given lists until OK writes them back.
    k.Art = KreditLadeCode::TilgFrei;
    k.Hypo->SetMode(7);
    k.TeilAuszahlungen.clear();
    k.Zinswechsel.clear();
    k.Sonderzahlungen.clear();
    k.Tilgungswechsel.clear();
    Teil.Fuellen(block.TeilAuszahlungen);
    Zinsen.Fuellen(block.Zinswechsel);
    auszahlung();
    SyncDates(Datum::Vertrag);
    SyncDates(Datum::Verrechnung);
}

void TTilgFreiLogik::Kopplung(Feld f)
{
    KoppleGebuehrHaken(*m_kopie, f);
    syncFees(f);
}

void TTilgFreiLogik::syncFees(Feld f)
{
    FolgeGebuehrPaar(*m_kopie, f, kRegeln);
    auszahlung();
}

// The amount is kept twice, here and as Basis of the payout table, so a fee change has to end in
// this method to hold both equal.
void TTilgFreiLogik::auszahlung()
{
    m_auszahlung = px::Auszahlungsbetrag(*m_kopie, kRegeln);
    Teil.Basis = m_auszahlung;
}

void TTilgFreiLogik::SyncDates(Datum d)
{
    TKreditHypoObject& k = *m_kopie;
    k.VertragAbDate = Ohne31(k.VertragAbDate);
    switch (d) {
    case Datum::Vertrag:
        // The end dates follow the contract date through the stored day counts.
        FolgeVertragsdatum(k);
        break;
    case Datum::Verrechnung:
        RichteVerrechnungAus(k);
        break;
    }
}

double TTilgFreiLogik::LaufzeitEnde() const { return DatumNachVertrag(*m_kopie, m_kopie->Zinsfestschriebung); }

// Only the distance in days from the contract date is stored, so a later change of that date moves
// the end with it.
void TTilgFreiLogik::SetLaufzeitEnde(double date)
{
    m_kopie->Zinsfestschriebung = TageAbVertrag(*m_kopie, date);
}

void TTilgFreiLogik::NormalizePayouts() { NormalisiereTeilauszahlungen(Teil, m_kopie->VertragAbDate, m_auszahlung); }

std::optional<TEingabeFehler> TTilgFreiLogik::CheckInputs() const { return PruefeBezeichnungUndBetrag(*m_kopie); }

std::optional<TEingabeFehler> TTilgFreiLogik::GridsToLists()
{
    // Read into a local list first, so a bad rate returns with the working copy unchanged.
    std::vector<TDatumWert> zinsen;
    if (auto fehler = Zinsen.Liste(zinsen))
        return fehler;
    TKreditHypoObject& k = *m_kopie;
    k.TeilAuszahlungen = Teil.Teilzahlungen();
    k.Zinswechsel = std::move(zinsen);
    k.Sonderzahlungen.clear();
    k.Tilgungswechsel.clear();
    return std::nullopt;
}

// Changes the object as well as returning figures: the payouts are normalised, the grid dates
// limited and both lists in the copy rewritten. FillHypo has to come after that, so that the
// engine computes with the new lists.
THypoUeberblick TTilgFreiLogik::Berechnen()
{
    NormalizePayouts();
    LimitGridDates();
    TKreditHypoObject& k = *m_kopie;
    k.Abloesung = true;
    k.TeilAuszahlungen = Teil.Teilzahlungen();
    k.Zinswechsel = Zinsen.LesbareListe();
    k.FillHypo();
    THypo& h = *k.Hypo;
    const TFinanzSettings& fs = FinanzSettings();
    // The present value computes the plan first; the other figures read the plan.
    const std::optional<double> barwert = h.CalcBarwert(fs.GlobalBarZins);
    h.CalcPlan();
    THypoUeberblick u = UeberblickAusKennzahlen(k, h, h.GetKennzahlen());
    u.Barwert = barwert;
    double erste = 0, zweite = 0;
    h.GetLetzteRate(erste, zweite);
    u.Anfangsrate = erste;
    std::int32_t tag = 0;
    // An interest-only loan is redeemed in one sum, so the field for the later rate shows that
    // amount under its own caption. The call needs tag, which is not used afterwards.
    u.RateNachCaption = QStringLiteral("Ablösebetrag");
    u.RateNach = h.GetTilgFreiZahlungen(tag);
    RechneEffektivzinsen(u, h);
    return u;
}

} // namespace px
