#pragma once
// The editable "Zweck" choice every loan form and wizard offers (object name "ComboBox1").
class QComboBox;
class QWidget;

namespace px {

QComboBox* ZweckAuswahl(QWidget* parent);

} // namespace px
