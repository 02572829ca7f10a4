#pragma once
// A payment order from a file or another program, put into the outbox held back: the user releases
// it in the online centre, so that nothing from a shared folder sends payments on its own.
#include <QString>

namespace px::exchange {

struct TAuftragDaten {
    int kontoId = 0, buchungId = 0, vorgang = 0;
    double datum = 0, betrag = 0;
    QString kontoname, empfName, empfBlz, empfKtoNr, text;
};
// False with the outbox's reason when it refused the order.
bool AuftragZurueckstellen(const TAuftragDaten& a, QString& grund);

} // namespace px::exchange
