#pragma once
// "Verbrauchte TAN's" and "Unterstützte Geschäftsvorfälle": the answers of two direct account jobs.
#include "online/uBCXml.h"
#include "shell/global/uPXForm.h"

class QLabel;
class QTableWidget;

namespace px::online {

class TFormKontoAdminListe : public shell::TPXForm {
    Q_OBJECT
public:
    TFormKontoAdminListe(const QString& name, const QString& titel, int kontoId, QWidget* parent = nullptr);
    QTableWidget* Tabelle() const { return m_tabelle; }
    void Kopf(const QStringList& zeilen);

private:
    QTableWidget* m_tabelle;
    QLabel* m_kopf;
};

// Shows the used TANs of the answer.
void ShowTANListe(int kontoId, const TBCNode& bt);
// Stores the reported transactions as the account's GV list, then shows them.
void ShowAccountInfo(int kontoId, const TBCNode& bt);

} // namespace px::online
