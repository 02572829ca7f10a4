#pragma once
// "Verbrauchte TAN's" and "Unterstützte Geschäftsvorfälle": the answers of two direct account jobs.
#include "online/uBCXml.h"
#include "shell/global/uPXForm.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace px::online {

class TFormKontoAdminListe : public shell::TPXForm {
    Q_OBJECT
public:
    TFormKontoAdminListe(const QString& name, const QString& titel, int kontoId, QWidget* parent = nullptr);
    QTableWidget* Tabelle() const { return m_tabelle; }
    void Kopf(const QStringList& zeilen);
    // The TAN list's values for "PDF erstellen" (the button shows once they are set).
    void SetTanListe(const QString& zustand, const QString& nummer, const QString& erstellt);
    // The PDF of the TAN list: account data, list values, the used TANs; false when cancelled.
    bool PdfErstellen();
    QPushButton* PdfKnopf() const { return m_pdf; }

private:
    QTableWidget* m_tabelle;
    QLabel* m_kopf;
    QPushButton* m_pdf;
    int m_kontoId;
    QString m_zustand, m_nummer, m_erstellt;
};

// Shows the used TANs of the answer.
void ShowTANListe(int kontoId, const TBCNode& bt);
// Stores the reported transactions as the account's GV list, then shows them.
void ShowAccountInfo(int kontoId, const TBCNode& bt);

} // namespace px::online
