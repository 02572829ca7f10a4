#pragma once
// Small pictures the program draws itself: the form of an evaluation and the planning tools.
#include <QIcon>
#include <QString>

namespace px::controls {

// 0 table, 1 bars, 2 pie, 3 lines; any other value the table.
QIcon BerichtFormSymbol(int form);
// The planning overview's tools: 0 budget, 1 forecast, 2 financing, 3 payments, 4 tax preview,
// 5 salary calculator, 6 pension; any other value none.
QIcon PlanungSymbol(int werkzeug);
// The pictures of the main window's 16-pixel list that the payment kinds use: 10 transfer, 14 direct
// debit, 16 scheduled transfer, 18 standing order, 85 EU transfer; any other index none.
QIcon ZahlungsSymbol(int bildIndex);
// The same as a picture address for the program's HTML texts ("idx:" images); empty for none.
QString ZahlungsSymbolAdresse(int bildIndex);
// A short address of the same picture that every text document of the program resolves; for texts
// with many pictures, which would otherwise carry the whole picture in each address.
QString ZahlungsSymbolName(int bildIndex);

} // namespace px::controls
