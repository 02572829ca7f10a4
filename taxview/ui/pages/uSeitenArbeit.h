#pragma once
// The employee's pages of the tax preview (income, commuting and business trips, income-related
// expenses) and what their two-column layout shares.
#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace px::taxview {

class TSteuerFrame;

// The page of one of these types, or null for any other type.
TSteuerFrame* ArbeitnehmerSeite(int type, QWidget* parent);

// The grid of a two-column page on its content widget: labels in the stretching column 0, the column
// heads "Steuerpflichtiger/Ehemann" and "Ehefrau" in row 0 over the columns given.
QGridLayout* SpaltenRaster(QWidget* inhalt, int spalte1, int spalte2);
// The "..." button of a category's items (its Tag the category); it empties the help panel.
QPushButton* ItemKnopf(QWidget* parent, int kategorie, QLabel* panel);
// A field label with its mnemonic going to the field.
QLabel* FeldLabel(const QString& text, QWidget* feld, QWidget* parent);
// A label's text raised by pixel against the controls of its row (the long texts of later years
// wrap and would crowd the next row); 0 puts it back in the middle. Setting it again moves nothing.
void HebeLabel(QLabel* label, int pixel);

} // namespace px::taxview
