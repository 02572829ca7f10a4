#pragma once
// The employee's pages of the tax preview (income, commuting and business trips, income-related
// expenses) and what their two-column layout shares.
#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace px::taxview {

class TSteuerFrame;

// The page of one of these types, or null for any other type.
TSteuerFrame* ArbeitnehmerSeite(int type, QWidget* parent);

// The column heads "Steuerpflichtiger/Ehemann" and "Ehefrau" in row 0 over the columns given.
void SpaltenKoepfe(QGridLayout* g, QWidget* parent, int spalte1, int spalte2);
// A field label with its mnemonic going to the field.
QLabel* FeldLabel(const QString& text, QWidget* feld, QWidget* parent);

} // namespace px::taxview
