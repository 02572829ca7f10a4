#pragma once
// The online centre's collective-order commands and its DTA export, handed to the collective orders
// and the DTAUS writer with what the page selected.
#include "payments/collective/uSammler.h"

#include <QList>
#include <QString>

namespace px::payments {

struct TSammlerFolge {
    int kopf = 0; // the head to show afterwards (0: none)
};
// The command of the anchor on the selected outbox rows, the head shown and its selected members.
TSammlerFolge FuehreSammlerBefehlAus(const QString& anchor, const QList<int>& auswahl, int kopf, const QList<int>& mitglieder);

// Writes the DTA file of the orders' bookings (folder dialog unless `ordner` is given); when it was
// written, the bookings become provisional, the protocol notes each order and the orders leave the
// outbox, in one transaction. The writer's result: 0 written, 1 cancelled, else failed.
int ExportiereDta(int kontoId, bool lastschrift, const QList<int>& buchungen, const QList<int>& akIds, const QString& ordner = QString());

} // namespace px::payments
