#pragma once
// What the mortgage and repayment-loan forms compute without widgets: the working copy of the
// block, the couplings of instalment, repayment and fees, the date rules, the four tables as
// typed rows, validation and the overview of the preview.
#include "financing/calculators/forms/uKreditFormRegeln.h"
#include "financing/calculators/payouts/uTeilZRaster.h"
#include "financing/engine/uKreditObjects.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace px {

struct TSonderZeile {
    std::optional<int> Anzahl;
    std::optional<int> Periode; // 0 monthly, 1 every two months, 2 quarterly, 3 half-yearly, 4 yearly
    double Betrag = 0;
    double Beginn = 0;          // day number, 0 empty
    QString Kommentar;
    bool Vollstaendig() const { return Anzahl && Periode && Betrag > 0 && Beginn > 0; }
};

struct TWechselZeile {
    double Datum = 0;
    double Satz = 0;
};

class THypoFormLogik {
public:
    using Feld = TKreditFeld;
    enum class Datum { Vertrag, RatenTermin, Verrechnung, TilgVerrechnung, ErsteRate, FreieMonate };

    // A mortgage form, or the repayment-loan form.
    explicit THypoFormLogik(bool tilgungsdarlehen);

    bool Tilgungsdarlehen() const { return m_tilg; }
    TKreditHypoObject& Kopie() { return *m_kopie; }
    const TKreditHypoObject& Kopie() const { return *m_kopie; }
    // The working copy handed over (OK); the logic keeps a fresh empty one.
    std::unique_ptr<TKreditHypoObject> Uebergeben();

    // A copy of the block becomes the working copy and fills the tables; the block is not touched.
    void LoadBlock(const TKreditHypoObject& block);

    // Couplings after a change of a field (the value is already in the working copy).
    void Kopplung(Feld changed);
    // The fee coupling alone (a page change: amounts follow the rates).
    void SyncFees() { syncFees(Feld::NominalBetrag); }
    double RateMonat() const { return m_kopie->AnfangsTilgungDEM / 12.0; }
    void SetRateMonat(double monthly) { m_kopie->AnfangsTilgungDEM = monthly * 12.0; }
    double Auszahlungsbetrag() const { return m_auszahlung; }

    // The date rules after a change (values already in the working copy; freieMonate for its rule).
    void SyncDates(Datum changed, int freieMonate = 0);
    double MinErsteRate() const;
    // The interest part of the yearly rate on what is financed: a mortgage's rate must exceed it;
    // the repayment loan's rate is repayment only, so 0 there.
    double ZinsAnteilRate() const;
    double MinVerrechnung() const { return px::MinVerrechnung(*m_kopie); }
    double MinTilgVerrechnung() const;
    double MinAbloese() const { return m_kopie->VertragAbDate + 1; }
    double ZinsfestEnde() const;
    void SetZinsfestEnde(double date);
    double ZinsfreiEnde() const { return px::ZinsfreiEnde(*m_kopie); }
    void SetZinsfreiEnde(double date) { px::SetZinsfreiEnde(*m_kopie, date); }

    // Tables.
    TTeilZRaster Teil;
    std::vector<TSonderZeile> Sonder;
    std::vector<TWechselZeile> Zinswechsel;
    std::vector<TWechselZeile> Tilgwechsel;
    // Host settings of the payout rows from the working copy, then the 100 % rule.
    void NormalizePayouts();
    // Dates of special repayments and of changes before the contract date move to it.
    void LimitGridDates();
    void StoreTables();

    // The first fault in the order the form checks; empty when everything is valid.
    std::optional<TEingabeFehler> CheckInputs() const;
    std::optional<TEingabeFehler> CheckSpecialRepayments() const;

    // Builds the working copy's events with the block's own builder and computes the overview.
    THypoUeberblick CalcPreview();

private:
    void syncFees(Feld changed);
    void auszahlung();
    TGebuehrRegeln regeln() const;
    void calcRate(Feld changed);
    double rateBasis() const;
    void tilgFreiMonate();

    bool m_tilg;
    std::unique_ptr<TKreditHypoObject> m_kopie;
    double m_auszahlung = 0;
};

} // namespace px
