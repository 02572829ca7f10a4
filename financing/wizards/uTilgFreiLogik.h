#pragma once
// What the interest-only loan calculator computes without widgets: the working copy of the block,
// the fee couplings and the payout amount, the date rules, the rate table as typed cells, the
// transfer of both tables to the block on OK and the overview of the schedule.
#include "financing/calculators/forms/uHypoFormLogik.h"
#include "financing/calculators/payouts/uTeilZRaster.h"
#include "financing/engine/uKreditObjects.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace px {

// One row of the rate table: the date (0 empty) and the rate as typed.
struct TZinsZeile {
    double Datum = 0;
    QString Satz;
};

// The agreed rate changes as the table "Zinswechsel" shows them; data rows count from 1.
class TZinsTabelle {
public:
    // Data rows the table always offers (eleven rows with the header).
    static constexpr int kMinZeilen = 10;

    TZinsTabelle();
    int ZeilenAnzahl() const { return static_cast<int>(m_zeilen.size()); }
    const TZinsZeile& Zeile(int row) const { return m_zeilen[row - 1]; }

    // One row per record (rate with five decimals), sorted by date.
    void Fuellen(const std::vector<TDatumWert>& liste);
    void Sortieren();
    // The rate of a cell; nullopt when it is empty or no number.
    static std::optional<double> Satz(const QString& text);
    int FindeDatum(double datum) const;

    bool KannHinzufuegen(double datum, const QString& satz) const;
    bool KannLoeschen(int aktuell) const;
    // Whether "Ändern" is enabled; nullopt where the button keeps its state.
    std::optional<bool> KannAendern(int aktuell, double datum, const QString& satz) const;
    // The row written (the table grows when every row has a date).
    int Hinzufuegen(double datum, const QString& satz);
    void Aendern(int row, double datum, const QString& satz);
    // The row selected afterwards.
    int Loeschen(int row);
    // Dates before the contract date move to it.
    void DatenBegrenzen(double vertrag);
    // The rows with a date and a rate of 0 or more; a rate that cannot be read is a fault naming its row.
    std::optional<TEingabeFehler> Liste(std::vector<TDatumWert>& out) const;
    // The same list, rows that cannot be read left out (the overview computes without them).
    std::vector<TDatumWert> LesbareListe() const;

private:
    std::vector<TZinsZeile> m_zeilen;
};

class TTilgFreiLogik {
public:
    using Feld = THypoFormLogik::Feld;
    enum class Datum { Vertrag, Verrechnung };

    TTilgFreiLogik();

    TKreditHypoObject& Kopie() { return *m_kopie; }
    const TKreditHypoObject& Kopie() const { return *m_kopie; }
    // The working copy handed over (OK); the logic keeps a fresh empty one.
    std::unique_ptr<TKreditHypoObject> Uebergeben();

    // A copy of the block's settings becomes the working copy and fills both tables; the block is
    // not touched.
    void LoadBlock(const TKreditHypoObject& block);

    void Kopplung(Feld changed);
    // Amounts follow their percentages (a page change).
    void SyncFees() { syncFees(Feld::NominalBetrag); }
    double Auszahlungsbetrag() const { return m_auszahlung; }
    // Whether leaving the nominal amount asks to take the lending limit (0: no limit).
    bool UeberMaximum(double maximum) const { return maximum != 0 && m_kopie->NominalBetrag > maximum; }

    void SyncDates(Datum changed);
    // The first settlement may not lie before this date (strictly after the contract date).
    double MinVerrechnung() const { return px::MinVerrechnung(*m_kopie); }
    double LaufzeitEnde() const;
    void SetLaufzeitEnde(double date);
    double ZinsfreiEnde() const { return px::ZinsfreiEnde(*m_kopie); }
    void SetZinsfreiEnde(double date) { px::SetZinsfreiEnde(*m_kopie, date); }

    TTeilZRaster Teil;
    TZinsTabelle Zinsen;
    void NormalizePayouts();
    void LimitGridDates() { Zinsen.DatenBegrenzen(m_kopie->VertragAbDate); }

    std::optional<TEingabeFehler> CheckInputs() const;
    // Writes both tables into the working copy's lists and empties its special-repayment and
    // repayment-change lists; a rate that cannot be read refuses with its row.
    std::optional<TEingabeFehler> GridsToLists();

    // Builds the working copy's events (interest-only, repaid at the end of the term) and computes
    // the overview.
    THypoUeberblick Berechnen();

private:
    void syncFees(Feld changed);
    void auszahlung();

    std::unique_ptr<TKreditHypoObject> m_kopie;
    double m_auszahlung = 0;
};

} // namespace px
