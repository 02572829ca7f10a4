#pragma once
// The entries of six calendar weeks, without widgets: bookings by value date, the occurrences of
// schedules projected forward, the instalments of the loan accounts' financing plans and the
// expected tax result on 31 December of the tax-preview year.
#include "planning/pages/uKalenderTag.h"

#include <QList>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace px {
class TVXDatabase;
class THypo;
} // namespace px

namespace px::planning {

constexpr int KalenderTage = 42;

struct TKalenderMonat {
    double Erster = 0; // Monday of the first row
    std::array<QList<TKalenderEintrag>, KalenderTage> Tage;
};

// The tax library's answer for a year (result code; the second amount is the refund or payment).
using TSteuerRechner = std::function<int(int jahr, double& betrag1, double& betrag2)>;
// The computed schedules of a loan account's financing block; empty when there is none.
using TKreditPlanQuelle = std::function<std::vector<std::shared_ptr<THypo>>(int kontoId)>;

// The printed list of the month of the date: one row per shown entry of its days in day order
// (date, payee or text, amount, purpose); entries never shown in a cell are left out.
QStringList KalenderDruckKopf();
QList<QStringList> KalenderDruckZeilen(const TKalenderMonat& m, double monat);

class TKalenderDaten {
public:
    explicit TKalenderDaten(TVXDatabase* db);

    // The program's own sources: the shell's tax call and the financing store.
    void StandardQuellen();
    TSteuerRechner Steuer;
    TKreditPlanQuelle KreditPlaene;
    int SteuerJahr = 0;

    // Monday of the week that holds the first of the date's month.
    static double ErsterTag(double datum);
    // 1..42, or 0 outside the grid.
    static int IndexVon(double erster, double datum);

    // Rows of all accounts for kontoId 0; today from the program's clock.
    TKalenderMonat Fuellen(double erster, int kontoId) const;

private:
    void Buchungen(TKalenderMonat& m, int kontoId) const;
    void Termine(TKalenderMonat& m, int kontoId) const;
    void Kredite(TKalenderMonat& m, int kontoId, double heute) const;
    void SteuerEintrag(TKalenderMonat& m) const;

    TVXDatabase* m_db;
};

} // namespace px::planning
