#pragma once
// The contacts page of the import assistant: the contacts listed for selection each time the page
// is shown, the choice of the postal address, and the import of the selected ones.
#include "exchange/contacts/uKontaktImport.h"

#include <QWidget>

class QTableView;
class QRadioButton;

namespace px::exchange {

class TFrameImportOutlook : public QWidget {
    Q_OBJECT
public:
    explicit TFrameImportOutlook(QWidget* parent = nullptr);

    int LoadContacts();
    int CountSelected() const { return m_liste->CountSelected(); }
    int CountSelectedExisting() const { return m_liste->CountSelectedExisting(); }
    bool ImportSelected();
    TKontaktListe* Liste() const { return m_liste; }

    QTableView* tblOutlookAdressen = nullptr;
    QRadioButton* rbPrivarAnschrift = nullptr;
    QRadioButton* rbFirmenanschrift = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TKontaktListe* m_liste = nullptr;
};

// Puts the contacts frame onto the assistant's contacts page.
void KontakteSeiteFuellen(QWidget* seite);
// Fertigstellen on the contacts page: refuses without a selection, asks before existing ones are
// imported again, imports. False keeps the assistant open.
bool KontakteAusAssistent(QWidget* assistent);

} // namespace px::exchange
