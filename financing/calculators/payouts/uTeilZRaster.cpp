#include "financing/calculators/payouts/uTeilZRaster.h"

#include "base/NumberDate.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace px {

namespace {
// Below a thousandth of a cent a share counts as gone.
bool positiv(double v) { return v > 1e-9; }
} // namespace

TTeilZRaster::TTeilZRaster() { Leeren(); }

void TTeilZRaster::Leeren()
{
    m_zeilen.assign(kMinZeilen, TTeilZZeile{});
    m_aktuell = m_letzte = 0;
}

TTeilZZeile& TTeilZRaster::zeile(int row)
{
    sichereZeile(row);
    return m_zeilen[row - 1];
}

void TTeilZRaster::sichereZeile(int row)
{
    if (static_cast<int>(m_zeilen.size()) < row)
        m_zeilen.resize(row);
}

// One empty row always stays below the last filled one, so a further payout can be typed.
void TTeilZRaster::kuerzen()
{
    int used = 0;
    for (int r = 1; r <= ZeilenAnzahl(); ++r)
        if (!Zeile(r).Leer())
            used = r;
    m_zeilen.resize(std::max(kMinZeilen, used + 1));
}

void TTeilZRaster::Fuellen(const std::vector<TDatumWert>& teile)
{
    Leeren();
    int r = 1;
    for (const TDatumWert& t : teile) {
        TTeilZZeile& z = zeile(r++);
        z.Datum = t.Datum;
        z.Prozent = t.Wert;
        z.Kommentar = t.Kommentar.left(255);
    }
    kuerzen();
}

std::vector<TDatumWert> TTeilZRaster::Teilzahlungen() const
{
    std::vector<TDatumWert> out;
    for (const TTeilZZeile& z : m_zeilen)
        if (z.Prozent && positiv(*z.Prozent))
            out.push_back({z.Datum, *z.Prozent, z.Kommentar.left(255)});
    return out;
}

double TTeilZRaster::Summe() const
{
    double s = 0;
    for (const TTeilZZeile& z : m_zeilen)
        if (positiv(z.Anteil()))
            s += z.Anteil();
    return s;
}

bool TTeilZRaster::KannBearbeiten(int row) const
{
    if (row == 1)
        return true;
    if (row < 1 || row > ZeilenAnzahl() || row > m_letzte + 1)
        return false;
    const TTeilZZeile& oben = Zeile(row - 1);
    return oben.Datum != 0 && oben.Prozent && positiv(*oben.Prozent) && positiv(oben.Betrag);
}

void TTeilZRaster::betragNach(int row)
{
    TTeilZZeile& z = zeile(row);
    z.Betrag = Basis * z.Anteil() / 100.0;
}

bool TTeilZRaster::SetzeProzent(int row, double prozent)
{
    if (!positiv(prozent))
        return Entfernen(row);
    zeile(row).Prozent = prozent;
    betragNach(row);
    return true;
}

bool TTeilZRaster::SetzeBetrag(int row, double betrag)
{
    if (!positiv(betrag))
        return Entfernen(row);
    TTeilZZeile& z = zeile(row);
    if (Basis > 0) {
        z.Prozent = betrag * 100.0 / Basis;
        z.Betrag = betrag;
    } else {
        z.Betrag = 0;
    }
    return true;
}

void TTeilZRaster::SetzeDatum(int row, double datum)
{
    if (Tag31Auf30) {
        const QDate d = dateFromDayNumber(datum);
        if (d.isValid() && d.day() == 31)
            datum = toDayNumber(QDate(d.year(), d.month(), 30));
    }
    zeile(row).Datum = datum;
}

void TTeilZRaster::SetzeKommentar(int row, const QString& text) { zeile(row).Kommentar = text.left(255); }

void TTeilZRaster::nachOben(int from)
{
    if (from >= 1 && from <= ZeilenAnzahl())
        m_zeilen.erase(m_zeilen.begin() + (from - 1));
    kuerzen();
}

bool TTeilZRaster::Entfernen(int row)
{
    if (row < 1 || row > ZeilenAnzahl())
        return false;
    if (row == 1 && m_letzte <= 1)
        return false; // the only payout stays
    TTeilZZeile& z = zeile(row);
    if (row < m_letzte) {
        const TTeilZZeile unten = Zeile(row + 1);
        z.Datum = unten.Datum;
        z.Prozent = z.Anteil() + unten.Anteil();
        betragNach(row);
        nachOben(row + 1);
    } else {
        TTeilZZeile& oben = zeile(row - 1);
        oben.Prozent = oben.Anteil() + z.Anteil();
        betragNach(row - 1);
        nachOben(row);
    }
    Normalisieren();
    return true;
}

double TTeilZRaster::inGrenzen(double datum) const
{
    if (datum < UntereGrenze)
        datum = UntereGrenze;
    if (ObereGrenze > 0 && datum > ObereGrenze)
        datum = ObereGrenze;
    return datum;
}

void TTeilZRaster::Normalisieren()
{
    if (Zeile(1).Datum == 0) {
        TTeilZZeile& erste = zeile(1);
        erste.Datum = ErstesDatum;
        erste.Prozent = 100.0;
        erste.Betrag = Basis;
    }
    double sum = 0;
    m_letzte = 0;
    for (int r = 1; r <= ZeilenAnzahl(); ++r) {
        TTeilZZeile& z = zeile(r);
        if (!z.Prozent || !positiv(*z.Prozent))
            continue;
        z.Datum = inGrenzen(z.Datum);
        m_letzte = r;
        sum += *z.Prozent;
        betragNach(r);
    }
    if (sum > 100.0 + 1e-9) {
        const int r = m_aktuell >= 1 ? m_aktuell : 1;
        TTeilZZeile& z = zeile(r);
        const double rest = std::max(0.0, 100.0 - (sum - z.Anteil()));
        z.Prozent = rest;
        betragNach(r);
        sum = 100;
    }
    if (sum < 100.0 - 1e-9) {
        const double rest = 100.0 - sum;
        if (m_letzte == 0) {
            zeile(1).Prozent = zeile(1).Anteil() + rest;
            betragNach(1);
            m_letzte = 1;
        } else if (m_aktuell != m_letzte) {
            zeile(m_letzte).Prozent = Zeile(m_letzte).Anteil() + rest;
            betragNach(m_letzte);
        } else {
            // The grid grows: a remainder never falls off its end.
            const double datum = Zeile(m_letzte).Datum;
            TTeilZZeile& neu = zeile(m_letzte + 1);
            neu.Datum = datum;
            neu.Prozent = rest;
            ++m_letzte;
            betragNach(m_letzte);
        }
    }
    kuerzen();
}

void TTeilZRaster::NachDatumSortieren()
{
    std::vector<TTeilZZeile> filled;
    for (const TTeilZZeile& z : m_zeilen)
        if (!z.Leer())
            filled.push_back(z);
    std::stable_sort(filled.begin(), filled.end(), [](const TTeilZZeile& a, const TTeilZZeile& b) {
        // Rows without a date go last.
        if ((a.Datum == 0) != (b.Datum == 0))
            return b.Datum == 0;
        return a.Datum < b.Datum;
    });
    m_zeilen = filled;
    m_letzte = 0;
    for (int r = 1; r <= ZeilenAnzahl(); ++r)
        if (positiv(Zeile(r).Anteil()))
            m_letzte = r;
    kuerzen();
}

} // namespace px
