#pragma once
// Bracketed ID lists as stored in text columns: "(" + decimal IDs joined by "," + ")". The empty
// text means no list. The first and the last character are taken as the brackets unchecked.
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace px {

// A text that should be a number is not.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws EConvertError when an item is not a number.
bool IdInList(const QString& liste, int id);
void IdListeToList(const QString& liste, QStringList& ziel);
QString RemoveIdFromList(const QString& liste, int id);
int IndexInCommaList(const QString& liste, int zahl);      // 1-based; 0 when absent
int IndexInListe(const QString& liste, int position);      // the item; -1 when none or no number
int CountListenElemente(const QString& liste);             // commas + 1

struct CheckedRow {
    int id = 0;
    bool checked = false;
};
// The IDs of the checked rows, empty when every row is checked (meaning all). nichtsGewaehlt
// comes back set exactly when no row is checked and at least one is not; set on entry it forces
// the bracketed form.
void CheckedIdsToListe(const QList<CheckedRow>& rows, bool& nichtsGewaehlt, QString& ergebnis);

// For code that puts a list into SQL: the IDs as integers, false (and nothing) when any item is
// no number; the empty text gives an empty list.
bool ParseIdList(const QString& liste, QList<int>& ids);
QString FormatIdList(const QList<int>& ids);

} // namespace px
