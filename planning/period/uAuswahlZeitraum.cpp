#include "planning/period/uAuswahlZeitraum.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include <QDate>
#include <cmath>

namespace px::planning {

bool ZeitraumVonModus(int modus, double heute, double& von, double& bis)
{
    const double t = std::floor(heute);
    switch (modus) {
    case 0: case 7: case 11:
        von = FirstDayOfMonth(t);
        bis = LastDayOfMonth(t);
        return true;
    case 1:
        von = FirstDayOfQuarter(t);
        bis = LastDayOfQuarter(t);
        return true;
    case 2:
        von = FirstDayOfHalfYear(t);
        bis = LastDayOfHalfYear(t);
        return true;
    case 3: case 8:
        von = FirstDayOfYear(t);
        bis = LastDayOfYear(t);
        return true;
    case 4:
        von = FirstDayOfPrevMonth(t);
        bis = LastDayOfMonth(von);
        return true;
    case 5:
        von = VorquartalsAnfang(t);
        bis = LastDayOfQuarter(von);
        return true;
    case 6: case 9:
        von = VorjahresAnfang(t);
        bis = VorjahresEnde(t);
        return true;
    case 10:
        von = toDayNumber(QDate(1990, 1, 1));
        bis = LastDayOfMonth(t);
        return true;
    default:
        return false;
    }
}

} // namespace px::planning
