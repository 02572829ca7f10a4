#pragma once
// What the meter dialog checks and stores, without widgets: default names, the checks of OK in
// their order, and the writes of meters, tariff rows and readings, each action in one transaction.
// Readings chain by date: a reading's consumption is its value minus the reading before it.
#include <QString>
#include <QStringList>

namespace px {
class TVXDatabase;
}

namespace px::documents {

// Kinds 0 to 3: names in the dialog's list, on the page, their fixed unit (empty: chosen) and
// default meter names.
QString ZaehlerTypName(int typ);
QString ZaehlerTypSeite(int typ);
QString ZaehlerTypEinheit(int typ);
QStringList ZaehlerEinheiten();
// The kind's default name, or the first free of name + "(2)", "(3)", ...
QString StandardZaehlerName(TVXDatabase* db, int typ);

struct TZaehlerDaten {
    int zaehlerId = 0; // 0: a new meter
    int typ = -1;      // -1: "Bitte wählen..."
    QString beschreibung, einheit;
};
struct TGrundwertDaten {
    int grundwertId = 0;
    int zaehlerId = 0;
    double datum = 0, zaehlerstand = 0, preisProJahr = 0, abschlag = 0, preisProEinheit = 0;
};
struct TAblesungDaten {
    int ablesungId = 0;
    int zaehlerId = 0;
    double datum = 0, stand = 0, verbrauch = 0;
    bool versorger = false;
};

// The checks of OK (messages and questions through the message box); false keeps the dialog open.
bool ZaehlerPruefen(TVXDatabase* db, const TZaehlerDaten& z, double datum);
bool GrundwertPruefen(TVXDatabase* db, const TGrundwertDaten& g, bool datumPruefen);
bool AblesungPruefen(TVXDatabase* db, const TAblesungDaten& a, bool verbrauchPruefen);

// Consumption the dialog shows for a reading: value minus the meter's latest reading before the
// date (without the edited one); 0 when there is none.
double VerbrauchAusStand(TVXDatabase* db, int zaehler, int ablesungAusser, double datum, double stand);
// The reading that follows from a consumption; the given reading when nothing lies before.
double StandAusVerbrauch(TVXDatabase* db, int zaehler, int ablesungAusser, double datum, double verbrauch, double stand);

// A new meter with its first tariff row and first reading; returns its key (0 failed).
int ZaehlerAnlegen(TVXDatabase* db, const TZaehlerDaten& z, const TGrundwertDaten& g, const TAblesungDaten& a);
bool ZaehlerAendern(TVXDatabase* db, const TZaehlerDaten& z);
// The meter with its readings, tariff rows and document links.
bool ZaehlerLoeschen(TVXDatabase* db, int zaehlerId);
int GrundwertSpeichern(TVXDatabase* db, const TGrundwertDaten& g);
bool GrundwertLoeschen(TVXDatabase* db, int grundwertId);
// Stores the reading; the next reading by date takes its consumption from it, a moved reading's
// old neighbour as well; the meter's first reading has none.
int AblesungSpeichern(TVXDatabase* db, const TAblesungDaten& a);
bool AblesungLoeschen(TVXDatabase* db, int ablesungId);

} // namespace px::documents
