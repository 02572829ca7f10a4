#pragma once
// The print button of the order dialog: a transfer or direct debit printed onto the pre-printed
// bank form chosen as template, or as a picture of the order on the general sheet for the records.
#include "payments/print/uFormularDruck.h"

namespace px::payments {

class TFormNeuerAuftrag;

inline const QString kNurUnterlagen = QStringLiteral(
    "Die von Ihnen gewählte Druckvorlage ist nicht für die Abgabe bei Ihrer Bank,\r\nsondern ausschließlich für Ihre Unterlagen "
    "bestimmt.\r\nVon der Bank akzeptierte Formulare erhalten Sie im Fachhandel.\r\nWählen Sie die entsprechende Vorlage im folgenden "
    "Druckdialog über Optionen aus.");
inline const QString kEuroFrage = QStringLiteral("Sollen die EURO - Symbole mitgedruckt werden?");

// The print texts of the dialog now; the currency only when it is printed.
TUeberweisungsTexte DruckTexte(const TFormNeuerAuftrag& f, bool mitWaehrung);
// The print flow; true when a page was printed.
bool UeberweisungDrucken(TFormNeuerAuftrag& f);

} // namespace px::payments
