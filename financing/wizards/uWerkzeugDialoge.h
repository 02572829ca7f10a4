#pragma once
// The loan calculators' small tool dialogs as the wizards and the building-savings window call them;
// each window holds one set, and tests put doubles in its places.
#include "financing/calculators/tools/frmLaufzeitDialoge.h"
#include "financing/calculators/tools/frmNominalDialoge.h"
#include "financing/calculators/tools/frmZinswaage.h"

#include <functional>

namespace px {

class THypo;

struct TWerkzeugDialoge {
    // Term in months, end date in and out, start date.
    std::function<int(int, double&, double)> Laufzeit = ExecYearToMonth;
    // Yearly instalment and the least one accepted: the yearly instalment.
    std::function<double(double, double)> Rate = ExecRatenCalc;
    // Rate, yearly instalment and repayment rate in and out: the nominal amount or -1.
    std::function<double(double&, double&, double&)> Nominal = ExecCalcNom;
    // Months, amount, rate and repayment, the second rate, the contract date ("Kritischer Zins").
    std::function<void(int, double, double, double, double, double)> Zinswaage = ExecZinswaage;
    // The nominal rate for an effective rate, or -1.
    std::function<double(const THypo&)> NomByEffz = ExecCalcNomByEffz;
};

} // namespace px
