#pragma once
// The arithmetic of the consumption evaluations, without widgets or database: the period list, the
// vehicle evaluation over fuel receipts and the utility evaluation over tariff rows and readings.
// Dates are whole day numbers; the results are the charts' points and bars and the key figures.
#include <QList>
#include <QPointF>
#include <QString>

namespace px::documents {

// "Letzte 3 Monate" ... "Freier Zeitraum": from and to for the index (5 keeps the given dates).
void ZeitraumSetzen(int index, double heute, double& von, double& bis);
QStringList ZeitraumNamen();

struct TKennzahl {
    QString name, wert; // a value that begins with three blanks is drawn in red
};

struct TTankDaten {
    double kaufdatum = 0; // with time of day
    double kilometerGesamt = 0, tageskilometer = 0, liter = 0, preis = 0, gesamtEur = 0, literPro100 = 0;
};
struct TFahrzeugVertrag {
    int fahrleistungPA = 0, kilometerstand = 0;
    double giltAb = 0; // 0: not set
};

struct TFahrzeugAuswertung {
    QList<QPointF> preis, verbrauch, kmProTag; // x: day number
    QList<QPointF> kostenMonat, kmMonat;       // x: first day of the month
    double preisMin = 0, preisMax = 0, verbrauchMin = 0, verbrauchMax = 0, kmTagMin = 0, kmTagMax = 0;
    QList<TKennzahl> kennzahlen;
};

// Receipts of one vehicle in odometer order, already limited to the period.
TFahrzeugAuswertung FahrzeugAuswerten(const QList<TTankDaten>& belege, const TFahrzeugVertrag& vertrag, double heute);

struct TTarifDaten {
    double datum = 0, preisProEinheit = 0, preisProJahr = 0;
};
struct TAblesungWert {
    double datum = 0, verbrauch = 0;
};

struct TZaehlerAuswertung {
    QList<QPointF> preis, verbrauchTag;
    QList<QPointF> grundkostenMonat, verbrauchskostenMonat, verbrauchMonat; // x: first day of the month
    double preisMin = 0, preisMax = 0, tagMin = 0, tagMax = 0;
    QList<TKennzahl> kennzahlen;
    // Empty when it went through; else why it stopped (the charts show what was computed before).
    QString fehler;
};

// Tariff rows and readings of one meter in date order.
TZaehlerAuswertung ZaehlerAuswerten(const QList<TTarifDaten>& tarife, const QList<TAblesungWert>& ablesungen, double von, double bis,
                                    bool mitGrundpreis, const QString& einheit);

} // namespace px::documents
