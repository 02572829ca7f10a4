#pragma once
// The data vault's administration dialog: its entries listed, added, changed and deleted. The vault
// shows it through DT_Admin while a vault is open; the secret texts never appear in the list.
#include "platform/Tresor.h"
#include "shell/global/uPXForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace px::shell {

// One entry in an edit form: name, number and the three texts, shown hidden unless asked.
class TFormDTEintrag : public TPXForm {
    Q_OBJECT
public:
    explicit TFormDTEintrag(QWidget* parent = nullptr);
    void SetEintrag(const platform::tresor::Entry& e);
    platform::tresor::Entry Eintrag() const;

    QLineEdit* EditName = nullptr;
    QSpinBox* EditNummer = nullptr;
    QLineEdit* EditText1 = nullptr;
    QLineEdit* EditText2 = nullptr;
    QLineEdit* EditText3 = nullptr;
    QCheckBox* CheckAnzeigen = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    void OkClick();
};

class TFormDTAdmin : public TPXForm {
    Q_OBJECT
public:
    explicit TFormDTAdmin(QWidget* parent = nullptr);

    // Reads the entries of the open vault into the list, keeping the selected one.
    void Aktualisieren();
    QString AusgewaehlterEintrag() const;
    void NeuClick();
    void AendernClick();
    void LoeschenClick();

    QTreeWidget* ListEintraege = nullptr;
    QPushButton* btnNeu = nullptr;
    QPushButton* btnAendern = nullptr;
    QPushButton* btnLoeschen = nullptr;
    QPushButton* btnSchliessen = nullptr;

private:
    void Auswahl(const QString& name);
    void UpdateButtons();
};

// Lets DT_Admin show the dialog over the active window (the program's composition installs it).
void InstallDatentresorAdmin();

} // namespace px::shell
