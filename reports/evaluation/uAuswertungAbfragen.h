#pragma once
// The statements an evaluation reads with, without widgets: the frame shows what these return.
#include "entities/uDzoSql.h"
#include "reports/evaluation/uAuswertungDaten.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace px {
struct TBerichtFilter;
}

namespace px::reports::abfragen {

using TIdName = std::pair<int, QString>;

// The money accounts (below the depots), ordered by ID or by name.
QList<TIdName> Geldkonten(bool nachName);
QList<int> GeldkontoIds();
// Every account but the points accounts, by ID.
QList<int> KontenOhnePunkte();
// "Unbekannt" when there is no such row.
QString EmpfaengerName(int adressId);
QString KategorieName(int kategorieId);
// The first value day of the file, 1 January 2001 when it has no booking.
double ErsteValuta();
// Whether the value days [von, bis) hold every booking (both ends from the date index).
bool HaeltAlleBuchungen(double von, double bis);
// The categories of a tree, by name; their sort parents by ID; by ID for tree 1's picker.
QList<TIdName> KategorienNachName(int baum);
QHash<int, int> SortierIds(int baum);
QList<TIdName> KategorienNachId(int baum);

// What the customising dialog lists: the payees by name; the accounts a report type may pick by ID;
// the names of trees 3 to 5 as stored; a tree's categories by name with their sort parents.
QList<TIdName> EmpfaengerNachName();
QList<TIdName> KontenFuerBerichtTyp(int typ);
QStringList BaumNamenDreiBisFuenf();
struct TKategorieMitEltern {
    int id = 0, parent = 0;
    QString name;
};
QList<TKategorieMitEltern> KategorienMitEltern(int baum);

// The number of bookings the filter holds.
int ZaehleBuchungen(const TBerichtFilter& filter);
// One pass over the filter's bookings: each of the count expressions (with their values).
QList<int> ZaehleJe(const TBerichtFilter& filter, const QStringList& zaehler, const QList<entities::TBoundValue>& werte);
// Per day and account: the sum (signed, or of the amounts) and the income and expenses.
TErgebnis KontoVerlauf(const TBerichtFilter& filter, bool valuta, bool mitVorzeichen);
// Per category of a tree: the sum, income, expenses and count, with the further count columns asked
// for; ohneDatumsIndex takes the filter's condition with its period unindexed.
TErgebnis BaumSummen(const TBerichtFilter& filter, int baum, bool mitVorzeichen, bool ohneDatumsIndex, const QStringList& zaehler,
                     const QList<entities::TBoundValue>& werte);

} // namespace px::reports::abfragen
