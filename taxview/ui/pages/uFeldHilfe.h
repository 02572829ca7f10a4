#pragma once
// The help texts of the input pages' fields: by page (the frame type), the field's place in the page's
// tab order and, for a few fields, the tax year. The figures quoted are those of the law of 2005; they
// need a review whenever the law's amounts change.
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace px::taxview {

// The raw text with "|" where a line breaks; empty for pages and indexes without help.
QString GetFeldHilfe(int page, int index, int jahr);
// The text as the help panel shows it: every "|" a line break.
QString FeldHilfeText(int page, int index, int jahr);

// Shows the control's help in the panel whenever the control takes the focus. jahr gives the tax year
// at that moment (the basic data page passes its spin's year).
void SetzeFeldHilfe(QWidget* control, QLabel* panel, int page, int index, std::function<int()> jahr);
// Empties the panel whenever the button takes the focus.
void SetzeKnopfOhneHilfe(QWidget* button, QLabel* panel);
// F1 anywhere in the widget shows the help page of the topic (the installed "hilfe_<topic>.htm").
void HilfeTaste(QWidget* widget, const QString& topic);

} // namespace px::taxview
