#pragma once
// The receipt without widgets: net, VAT and total in cents, the total in words digit by digit,
// the running number, and drawing the receipt with its copy on one A4 page.
#include <QDate>
#include <QString>
#include <cstdint>

class QPainter;
class QPaintDevice;

namespace px {
class TVXDatabase;
}

namespace px::payments {

// The general VAT rate in per cent the law sets for a day (0 before VAT existed).
int MwStSatzAm(const QDate& tag);
// The copy lies this far below the receipt, on the same sheet at any resolution.
constexpr double kKopieAbstandMm = 148;

struct TQuittungBetraege {
    std::int64_t Netto = 0, MwSt = 0, Brutto = 0; // cents
};
// From the net: the total rounded to cents, the VAT the difference, so net + VAT = total.
TQuittungBetraege AusNetto(std::int64_t netto, double satz);
// From the total: the net rounded to cents, the VAT the difference.
TQuittungBetraege AusBrutto(std::int64_t brutto, double satz);
// Whole euros and the two cent digits of an amount in cents.
QString Euro(std::int64_t cent);
QString Cent(std::int64_t cent);
// The whole euros spelled digit by digit ("Eins-Zwei-Null-Drei"), every digit.
QString ZahlInWorten(std::int64_t euro);
// The number shown: the last one + 1, left-filled with "0" to 7 digits.
QString QuittungsNummerText(int letzte);

struct TAussteller {
    QString Name, Strasse, PLZ, Ort;
};
// The user's own address (key 1): business or private fields as its flag says; empty when missing.
TAussteller EigeneAdresse(TVXDatabase* db);

struct TQuittung {
    QString Nummer, SteuerNr, Zahler, Zweck, Ort, Datum;
    double Satz = 19;
    TQuittungBetraege Betraege;
    TAussteller Aussteller;
};
// The receipt in its frame from (2 cm, 2 cm) and the copy marked "Kopie" 148 mm below.
void QuittungZeichnen(QPainter& p, const QPaintDevice& geraet, const TQuittung& q);

} // namespace px::payments
