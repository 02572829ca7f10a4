#pragma once
// The rules the loan forms apply alike to their working copy of a block: the fee pairs and their
// boxes, the payout amount, the contract and settlement dates, the day counts the block keeps, the
// check of name and amount, and the overview read off the engine.
#include "financing/calculators/payouts/uTeilZRaster.h"
#include "financing/engine/uKreditObjects.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace px {

class THypo;
struct THypoKennzahlen;

// The inputs whose change couples others.
enum class TKreditFeld {
    NominalBetrag, NominalZins, Anfangstilgung, RateMonat,
    DisagioBetrag, DisagioProz, DisagioFinanziert,
    KreditGebDEM, KreditGebProz, KreditGebFinanziert, KreditGebAbschlag,
    CapDEM, CapProz, CapFinanziert, CapAbschlag,
    EinGeb, EinGebFinanziert, EinGebZuschlag, EinGeb2, EinGebFinanziert2, EinGebZuschlag2,
};

// Due date of a date for the forms' list indexes (position: 0 start, 1 middle, 2 end, 3 the day;
// rhythm 0 monthly ... 4 yearly).
double AlignDueDate(double date, int position, int rhythm);
// The same, always after the date.
double FirstDueAfter(double date, int position, int rhythm);
// A 31st becomes the 30th of its month.
double Ohne31(double date);

struct TEingabeFehler {
    QString Meldung;
    QString Control;  // object name of the control, or of the table
    int Zeile = -1;   // table row (0-based) for a table's fault
    int Spalte = -1;
};

// The overview of a preview; a value the engine cannot compute is empty.
struct THypoUeberblick {
    QString Ergebnis;
    double Nominalbetrag = 0;
    double Darlehensbetrag = 0;
    double NominalZins = 0;
    double Auszahlung = 0;
    double Restschuld = 0;
    QString RestschuldAm;
    double Gebuehren = 0;
    double Sonderzahlungen = 0;
    double BereitZinsen = 0;
    double Aufwand = 0;
    double Zinsen = 0;
    double LaufzeitMonate = 0;
    double Anfangsrate = 0;
    std::optional<double> FestJahre;         // hidden when empty
    QString RateNachCaption;                 // "Rate n. Zinsbindung" or "Ablösebetrag"; empty: hidden
    double RateNach = 0;
    QString Kontofuehrung;
    std::optional<double> Barwert;
    std::optional<double> EffZinsAlt;
    std::optional<double> EffZins;
};

// "1,234 %" or "–" for a rate the engine did not find.
QString EffZinsText(const std::optional<double>& rate);

// Where the forms' fee rules part.
struct TGebuehrRegeln {
    bool Cap = true;             // the interest-cap premium is one of the pairs
    bool BetragAufCent = false;  // an amount derived from its rate is kept rounded to cents
    bool EinGebAbschlag = false; // a one-off fee added to the loan is paid out less
};

// A box "mitfinanziert" and its partner "als Abschlag" (one-off fees: "Zuschlag"): ticking the
// partner ticks "mitfinanziert", clearing "mitfinanziert" clears the partner.
void KoppleGebuehrHaken(TKreditHypoObject& k, TKreditFeld changed);
// The partner of a changed fee amount or rate; a new nominal amount recomputes every amount from
// its rate. Without a nominal amount a derived rate is 0.
void FolgeGebuehrPaar(TKreditHypoObject& k, TKreditFeld changed, const TGebuehrRegeln& regeln);
double Auszahlungsbetrag(const TKreditHypoObject& k, const TGebuehrRegeln& regeln);

// A working copy of the block; the regular fees start no earlier than its contract.
std::unique_ptr<TKreditHypoObject> FormKopie(const TKreditHypoObject& block);
// The first interest settlement may not lie before this date (strictly after the contract date).
double MinVerrechnung(const TKreditHypoObject& k);
// After a new contract date: the regular fees start no earlier than it and the first settlement
// lies after it.
void FolgeVertragsdatum(TKreditHypoObject& k);
// After a new first settlement date, position or rhythm: the first due date on or after it.
void RichteVerrechnungAus(TKreditHypoObject& k);

// A date as 30/360 days after the contract date, held to 0 .. 32,767 as the block stores them.
std::int16_t TageAbVertrag(const TKreditHypoObject& k, double date);
double DatumNachVertrag(const TKreditHypoObject& k, std::int32_t days);
// The commitment-free period is stored in months of 30 days, as the engine reads it.
double ZinsfreiEnde(const TKreditHypoObject& k);
void SetZinsfreiEnde(TKreditHypoObject& k, double date);

// The payout rows from the contract date on, open-ended, no 31st, as shares of the payout amount.
void NormalisiereTeilauszahlungen(TTeilZRaster& teil, double vertrag, double auszahlung);

// "Bitte geben Sie eine Bezeichnung ein." or "Bitte geben Sie den Darlehensbetrag ein.".
std::optional<TEingabeFehler> PruefeBezeichnungUndBetrag(const TKreditHypoObject& k);

// The overview's figures the engine's key figures give, the result line and the day count.
THypoUeberblick UeberblickAusKennzahlen(const TKreditHypoObject& k, THypo& h, const THypoKennzahlen& kz);
// Both effective rates under the financing settings; the engine shows its plan again afterwards.
void RechneEffektivzinsen(THypoUeberblick& u, THypo& h);

} // namespace px
