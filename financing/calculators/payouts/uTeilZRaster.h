#pragma once
// The partial payouts of a loan as dated shares of a base amount that always add up to 100 %.
// Widget-free: the grid shows and edits it, the forms and wizards read and fill it.
#include "financing/engine/uKreditObjects.h"

#include <QString>
#include <optional>
#include <vector>

namespace px {

struct TTeilZZeile {
    double Datum = 0;               // day number, 0 empty
    std::optional<double> Prozent;  // share of the base amount; empty cell without a value
    double Betrag = 0;              // base × share / 100, written by the normalisation
    QString Kommentar;
    bool Leer() const { return Datum == 0 && !Prozent && Kommentar.isEmpty(); }
    double Anteil() const { return Prozent.value_or(0); }
};

class TTeilZRaster {
public:
    // Rows the grid always offers; more are added as the payouts need them.
    static constexpr int kMinZeilen = 14;

    TTeilZRaster();

    // Host settings: base of every conversion, the date of a first row made by the grid, the date
    // limits (0: none above) and whether a picked 31st becomes the 30th.
    double Basis = 0;
    double ErstesDatum = 0;
    double UntereGrenze = 0;
    double ObereGrenze = 0;
    bool Tag31Auf30 = true;

    // Data rows are numbered from 1 as in the grid.
    int ZeilenAnzahl() const { return static_cast<int>(m_zeilen.size()); }
    const TTeilZZeile& Zeile(int row) const { return m_zeilen[row - 1]; }
    int AktuelleZeile() const { return m_aktuell; }
    void SetAktuelleZeile(int row) { m_aktuell = row; }
    int LetzteZeile() const { return m_letzte; }

    void Leeren();
    // One row per record (date, share, comment); amounts follow at the next normalisation.
    void Fuellen(const std::vector<TDatumWert>& teile);
    // The rows with a positive share, in grid order (comments cut to 255 characters).
    std::vector<TDatumWert> Teilzahlungen() const;

    bool KannBearbeiten(int row) const;
    // Editor values. A share or amount of 0 removes the row instead; false when the row could not
    // be removed (the only payout) and keeps its value.
    bool SetzeProzent(int row, double prozent);
    bool SetzeBetrag(int row, double betrag);
    void SetzeDatum(int row, double datum);
    void SetzeKommentar(int row, const QString& text);
    // Removes a payout whose value became 0: its share moves to the neighbouring date.
    bool Entfernen(int row);
    // The 100 % rule.
    void Normalisieren();
    void NachDatumSortieren();
    double Summe() const;

private:
    TTeilZZeile& zeile(int row);
    void sichereZeile(int row);
    void betragNach(int row);
    void nachOben(int from);
    void kuerzen();
    double inGrenzen(double datum) const;

    std::vector<TTeilZZeile> m_zeilen;
    int m_aktuell = 0;
    int m_letzte = 0;
};

} // namespace px
