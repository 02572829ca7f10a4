#pragma once
// The review list of the transactions entered on a handheld device: what will be booked and what
// not (with the reason), confirmed with "Buchen".
#include "exchange/mobile/uMobilSync.h"

#include <QDialog>

class QTableWidget;

namespace px::exchange {

class TFormMobilPruefliste : public QDialog {
    Q_OBJECT
public:
    TFormMobilPruefliste(const TMobilGeraet& geraet, const QList<TMobilTransaktion>& saetze, QWidget* parent = nullptr);
    QTableWidget* tblPosten = nullptr;
};

// Shows the list modally; true on "Buchen".
bool MobilPrueflisteZeigen(const TMobilGeraet& geraet, const QList<TMobilTransaktion>& saetze);

} // namespace px::exchange
