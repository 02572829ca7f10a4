#pragma once
// Printing of payment forms without widgets: the pre-printed transfer, debit and cheque layouts as
// lists of labels with millimetre positions, and drawing them (or the general sheet) on a painter.
#include <QList>
#include <QString>

class QPainter;
class QPaintDevice;

namespace px::payments {

// Layout codes of the print templates (DruckIndex mod 1000).
namespace Layout {
constexpr int UeberAllg = 1, DBUeber = 2, KvUeber = 3, SigUeber = 4, ScheckAllg = 5, KvScheck = 6, SigScheck = 7, LastAllg = 8,
              SigLast = 9, ZweckUeber = 10;
}

// One printed label: position of its top-left corner in mm from the band origin, a fixed width
// (0: grows with its text on one line) and height in lines, its font and alignment.
struct TDruckFeld {
    QString Name;
    double X = 0, Y = 0, W = 0;
    int Zeilen = 1;
    QString Text;
    QString Schrift = QStringLiteral("Liberation Sans");
    double Punkt = 12;
    bool Fett = false;
    int Ausrichtung = 0; // 0 left, 1 centred, 2 right
    // > 0: what does not fit the box's width goes into one further line this far below (mm).
    double Folgezeile = 0;
};

// A box of a drawn form with its caption in its top-left corner, in mm from the band origin.
struct TDruckRahmen {
    double X = 0, Y = 0, B = 0, H = 0;
    QString Titel;
};

// A page of one layout: A4 portrait, the band origin at (Links, Oben) mm.
struct TDruckSeite {
    double Links = 0, Oben = 0;
    QList<TDruckFeld> Felder;
    QList<TDruckRahmen> Rahmen;
    const TDruckFeld* Feld(const QString& name) const;
    // A captioned box with its value set in it (one line, or zeilen lines that wrap).
    void Kasten(const QString& name, double x, double y, double b, const QString& titel, const QString& wert, int zeilen = 1);
};

// The thirteen print texts of a transfer or debit, as the order dialog holds them.
struct TUeberweisungsTexte {
    QString InhName, InhKonto, InhBLZ, InhBank;
    QString EmpfName, EmpfKonto, EmpfBLZ, EmpfBank;
    QString Waehrung; // empty when the currency is not printed
    QString Betrag;   // already formatted
    QString Zweck1, Zweck2, Datum;
};

// "#,##0.00;#,##0.00": German grouping, two decimals, no sign.
QString BetragDruckText(double betrag);
// The currency word of the transfer layouts: "DM" for "DEM"/"DM", "EUR" for other texts, empty for empty.
QString WaehrungsWort(const QString& waehrung);
// Whether the code is a pre-printed transfer or debit layout.
bool IstVordruck(int code);
// The pre-printed layout of a code (2, 3, 4, 9, 10) filled with the texts, every label moved by
// the corrections in mm; an empty page for other codes.
TDruckSeite UeberweisungsLayout(int code, const TUeberweisungsTexte& t, int offSetX, int offSetY);

// Draws the boxes and labels on a painter whose device is an A4 page with its origin at the page
// corner; the boxes in the forms' red when farbe, else in black.
void SeiteZeichnen(QPainter& p, const QPaintDevice& geraet, const TDruckSeite& seite, bool farbe = false);
// Millimetres to device pixels of a device.
double MmX(const QPaintDevice& geraet, double mm);
double MmY(const QPaintDevice& geraet, double mm);

// The general sheet "Nur für Ihre Unterlagen!": a title, the date and time, and below them the order
// drawn as a form, its captions, boxes and the filled values as text.
TDruckSeite AllgSeite(const QString& titel, const QString& datumZeit);
// The transfer or direct-debit form of the order on the general sheet.
TDruckSeite UeberweisungsBlatt(const QString& datumZeit, const TUeberweisungsTexte& t, bool lastschrift);

} // namespace px::payments
