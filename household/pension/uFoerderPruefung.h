#pragma once
// The subsidy assistant's checks and suggestions without widgets: the age window of a contract
// holder, the taxable incomes it proposes, the checks of a child, and the counts of a household.
#include "household/pension/uFoerderStand.h"

#include <QDate>
#include <QString>

namespace px::household {

// Between 15 and 65 years old today, both ends allowed.
bool GeburtsdatumGueltig(const QDate& geburt, const QDate& heute);
// Taxable income proposed for a gross income: the gross less 5,000 from 5,001 on, else 0.
int SteuerEinkommenVorschlag(int brutto);
// Under the splitting table: person 1's gross plus person 2's when that one has an own, eligible contract.
int SplittingVorschlag(int brutto1, int brutto2, bool person2Zaehlt);

struct TKindPruefung {
    QString Fehler;  // the child is refused with this text
    QString Hinweis; // accepted, with this notice
};
TKindPruefung PruefeKind(const QString& name, const QDate& geburt, int kindergeldBis, const QDate& heute);

int AnzahlPersonen(const TFoerderStand& s);
int AnzahlVertraege(const TFoerderStand& s);
int AnzahlKinder(const TFoerderStand& s);

} // namespace px::household
