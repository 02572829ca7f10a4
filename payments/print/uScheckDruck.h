#pragma once
// Cheque printing without widgets: the texts of the coding line, the amount in words in lines,
// the recipient line and the two pre-printed cheque layouts.
#include "payments/print/uFormularDruck.h"

#include <QStringList>

namespace px::payments {

// The family of the coding line's font.
inline const QString kOcrSchrift = QStringLiteral("OCRA");
// The group characters of the coding line (codes 0xB2 and 0xB5 of the OCR-A font).
inline const QChar kGruppeB2 = QChar(0xB2);
inline const QChar kGruppeB5 = QChar(0xB5);

struct TScheckTexte {
    QString BankName, BLZ, KontoNr, Waehrung, Ort, Datum, VonName, Zweck, ScheckNr;
    double Betrag = 0;
    QStringList Adresse;
};

// "0" prepended while the text is shorter; longer texts stay whole.
QString LinksGefuellt(const QString& text, int breite);
// The amount in cents as digits, taken from the number.
QString BetragsZiffern(double betrag);
// The parts the amount's words are run together from (number words and "tausend"), the cents
// last as " 45/100" when there are any.
QStringList WortTeile(double betrag);
// The words in lines of at most `breite` characters, broken only between parts.
QStringList WorteZeilen(double betrag, int breite = 30);
// The first address line, then lines 2 to 4 that are not empty, joined by ", ".
QString EmpfaengerZeile(const QStringList& adresse);
// The letters a to z as capitals; umlauts and "ß" stay.
QString Grossbuchstaben(const QString& text);

// The coding-line fields of a layout (6: 13-digit cheque number, 11 amount digits; 7: 12 and 9).
struct TCodierzeile {
    QString ScheckNr, KontoNr, Betrag, BLZ, Textschluessel;
};
TCodierzeile Codierzeile(int code, const TScheckTexte& t);

// Layout 6 or 7 filled, every item moved by the corrections in mm.
TDruckSeite ScheckLayout(int code, const TScheckTexte& t, int offSetX, int offSetY);
// The cheque drawn as a form on the general sheet: its boxes filled and its coding line with the
// cheque's numbers.
TDruckSeite ScheckBlatt(const QString& datumZeit, const TScheckTexte& t);

} // namespace px::payments
