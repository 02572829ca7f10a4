#pragma once
// What the salary assistant decides without widgets: the year whose library is used, the result
// rows and the category each row goes to, and the stored profiles.
#include "bookings/centre/frmSplittbuchungsassistent.h"
#include "household/salary/uGehaltsrechner.h"

#include <QList>
#include <QString>
#include <functional>

namespace px {
class TDzoGehaltsrechner;
}

namespace px::household {

// A year with a library when the asked one has none: downwards from the year to 2005, then upwards
// from the smaller of the year and 2004 to 2020; 0 when none has one.
int AndererSteuerJahr(int jahr, const std::function<bool(int)>& vorhanden);

// The nine result rows of a calculation (deductions negative), with their default category IDs
// (0 for the net row) and no category yet.
QList<bookings::TGehaltsZeile> GehaltsZeilen(const TObjGehaltsrechner& r);
int StandardKategorie(const QString& bezeichnung);

// A row's category: the stored ID when that category still bears the stored name, else the default
// category when it bears the row's name, else none ("Keine"). name(id) gives a category's name.
void WaehleKategorie(bookings::TGehaltsZeile& zeile, int gespeicherteId, const QString& gespeicherterName,
                     const std::function<QString(int)>& name);

// The profile's stored category of a result row (by its name); false for a row without one.
bool ProfilKategorie(TDzoGehaltsrechner& p, const QString& bezeichnung, int& id, QString& name);
void SetProfilKategorie(TDzoGehaltsrechner& p, const QString& bezeichnung, int id, const QString& name);

// A euro amount typed in German form ("1.234,56", "1234,5 €"); false when it is no number.
bool LeseEuro(const QString& text, double& wert);

} // namespace px::household
