#pragma once
// The salary calculator: binds the wage-tax library of one year ("steuer" + year, loaded by file
// name), sends one calculation's inputs to its export getGEHALT as XML and reads gross pay, taxes,
// contributions and net pay, or a German error text, from its answer.
#include <QByteArray>
#include <QString>

#include <memory>

class QLibrary;

namespace px::household {

// One calculation's inputs; the names are the request's elements.
struct TGehaltsdaten {
    int ZEITRAUM = 2;
    int MONAT = 1;
    int JAHR = 2005;
    int KINDERLOS = 1;
    int BUNDESLAND = 11;
    int RELIGION = 1;
    int STKLASSE = 1;
    int AV = 1;
    int RV = 1;
    int PV = 1;
    int GZRV = 1;
    bool Tarif = false; // true: general wage-tax tariff
    int EINHEIT = 0;
    int BERECHNUNGSART = 1;
    float KFB = 0;
    float KV = 10;
    float BETRAG = 300;
    float FREIBETRAG = 0;
    QString GEBURTSDATUM = QStringLiteral("01.01.1970");
};

// The library file of a year in the program's library folder; empty when there is none.
QString SteuerBibliothek(int jahr);
// Tests point the search at a folder of their own (empty: the program's folders again).
void SetSteuerOrdner(const QString& ordner);

// The request text for the inputs (one line, ISO-8859-1 declaration, fixed element order).
QByteArray GehaltsAnfrage(const TGehaltsdaten& d);
// A single-precision value as the request writes it: up to 15 significant digits of its widened
// value, decimal comma.
QString GehaltsZahl(float wert);
// A euro amount in cents, halves to the even neighbour.
qint64 GehaltsCent(float euro);
// The German text of an error code of the library.
QString GehaltsFehlertext(const QString& meldung);

class TObjGehaltsrechner {
public:
    // Loads the library of the year; without it an error box says so and the object stays usable.
    explicit TObjGehaltsrechner(int jahr);
    ~TObjGehaltsrechner();
    TObjGehaltsrechner(const TObjGehaltsrechner&) = delete;
    TObjGehaltsrechner& operator=(const TObjGehaltsrechner&) = delete;

    bool HatBibliothek() const;
    // The year of the loaded library.
    int Jahr() const { return m_jahr; }

    // True when the library was called; whether it computed says an empty Fehlertext. A missing
    // export or an answer without the expected elements clears the values and sets Fehlertext.
    bool Berechnen();
    // Reads an answer text into the values (also used on its own by tests).
    void Auswerten(const QByteArray& antwort);

    TGehaltsdaten Daten;
    float Brutto = 0, LohnSt = 0, Soli = 0, KiSt = 0, KV = 0, PV = 0, PVAuschale = 0, RV = 0, AV = 0, Abzuege = 0, Netto = 0;
    QByteArray Antwort;
    QString Fehlertext;

private:
    void Leeren();
    std::unique_ptr<QLibrary> m_lib;
    int m_jahr = 0;
};

} // namespace px::household
