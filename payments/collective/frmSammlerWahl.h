#pragma once
// The chooser "Sammler auswählen": the collective orders of one kind and account in euro, one modal
// use; the chosen head's AkSammlerId after "&OK".
#include "shell/global/uPXForm.h"

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace px::payments {

class TFormSammlerWahl : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormSammlerWahl(QWidget* parent = nullptr);
    // Lists the heads of the collective kind (22 or 32) and the account.
    void Fuelle(int sammlerVorgang, int kontoId);
    int Ergebnis() const { return m_ergebnis; }

    QTableView* dbGridSammlerAuswahl = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QStandardItemModel* Modell() const { return m_modell; }

    void btnOKClick();

private:
    QStandardItemModel* m_modell = nullptr;
    int m_ergebnis = 0;
};

} // namespace px::payments
