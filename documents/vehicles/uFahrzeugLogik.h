#pragma once
// What the fuel-receipt dialog and the vehicle page compute and store, without widgets: the three
// amount fields that compute each other, trip and odometer, the checks on OK and the writes, each
// user action in one transaction.
#include <QString>

namespace px {
class TVXDatabase;
}

namespace px::documents {

// "Liter:", "Preis/l:" and "Rechnungsbetrag:": the two fields validated last give the third.
class TTankBetraege {
public:
    enum Feld { Keins = -1, Liter = 0, Preis = 1, Betrag = 2 };

    // Mode 4 (editing a stored receipt) counts one validated field as two.
    explicit TTankBetraege(bool bearbeiten = false) : m_bearbeiten(bearbeiten) {}
    void Setzen(double liter, double preis, double betrag);
    // The user validated one field with this value; returns the field that was computed (Keins
    // while only one field is known).
    Feld Validiert(Feld feld, double wert);

    double liter = 0, preis = 0, betrag = 0;

private:
    bool m_bearbeiten;
    Feld m_letztes = Keins, m_vorletztes = Keins;
};

// Leaving "Trip:": the odometer that follows from the trip and the last reading before (unchanged
// when the trip is 0 or the odometer already reaches it).
double StandNachTrip(double stand, double trip, double letzter);
// Validating "KM-Stand:": the trip that follows from the odometer and the last reading before.
double TripNachStand(double stand, double trip, double letzter);

struct TFahrzeugDaten {
    int autoId = 0; // 0: a new vehicle
    QString name, beschreibung;
    int kilometerstand = 0, fahrleistungPA = 0;
    double standAm = 0;
};

// Refuses a name another vehicle has, also on renaming (the quick-entry program maps vehicles by
// name); returns the vehicle's key, 0 when refused or failed (the cause went to the message box).
int FahrzeugSpeichern(TVXDatabase* db, const TFahrzeugDaten& daten);
// The vehicle with its receipts and its document links, in one transaction.
bool FahrzeugLoeschen(TVXDatabase* db, int autoId);

struct TTankbeleg {
    int belegId = 0; // 0: a new receipt
    int autoId = 0;
    double zeitpunkt = 0; // date plus time of day
    double stand = 0, trip = 0, liter = 0, preis = 0, betrag = 0;
    bool vollGetankt = true;
    QString notiz;
};

// The checks of OK in their order; the first failure is shown and false returned.
bool TankbelegPruefen(const TTankbeleg& b);
// The odometer question: true when saving may go on; hochrechnen tells whether the odometers after
// the receipt follow its trips afterwards. In mode 4 nothing is asked when trip, odometer and place
// in time stayed.
bool KmPlausibel(TVXDatabase* db, const TTankbeleg& b, bool& hochrechnen);
// Stores the receipt with its rounded amounts, recomputes the odometers when asked and the
// consumption of every stretch it touches, in one transaction; returns the receipt's key (0 failed).
int TankbelegSpeichern(TVXDatabase* db, const TTankbeleg& b, bool hochrechnen);
// The selected receipts by key; the stretches around them are recomputed.
bool TankbelegeLoeschen(TVXDatabase* db, const QList<int>& ids);

} // namespace px::documents
