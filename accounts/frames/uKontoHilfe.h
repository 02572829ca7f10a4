#pragma once
// The help texts of the account pages' info panel: one HTML text per page heading and help number
// (the field's tag; on the type page the account type).
#include <QString>

class QObject;
class QWidget;

namespace px::accounts {

// The heading every page line follows.
QString KontoHilfeKopf();
// The full heading of a page line ("Kontotyp auswählen" -> header + line).
QString KontoHilfeUeberschrift(const QString& zeile);
// The text for a heading (with or without the header part, a final "\r\n" ignored); empty when
// the heading has no text for that number.
QString KontoHilfeText(const QString& ueberschrift, int nummer);
// Puts the text into the panel (a rich-text label or browser) and lets it repaint at once.
void ShowKontoHilfe(QWidget* panel, const QString& ueberschrift, int nummer);
// The help number of a control (its tag); -1 for anything that is not a control.
int GetComponentTag(const QObject* component);

} // namespace px::accounts
