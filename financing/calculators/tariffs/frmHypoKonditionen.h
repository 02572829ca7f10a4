#pragma once
// "Aktuelle Zinskonditionen" and "Tarifkonditionen": the mortgage offers of the conditions file,
// for the mortgage forms and the calculators.
class QWidget;

namespace px {

class TKreditHypoObject;

// Lists the offers for the block's kind (fixed 5/10/15 years or variable), best effective rate
// first. "&Übernehmen" copies the chosen offer into block and returns QDialog::Accepted; cancel,
// an empty list or a refused row return QDialog::Rejected and leave block as it was.
int ExecHypoKonditionen(TKreditHypoObject& block, QWidget* parent = nullptr);
// Every column of the offers on three pages; the fixed-rate or the variable group of rates.
void ExecRAZHypoTarife(bool variabel, QWidget* parent = nullptr);

} // namespace px
