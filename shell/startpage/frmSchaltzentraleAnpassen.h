#pragma once
// The dialog "Startseite anpassen": which blocks the start page shows in which order, which
// accounts each account block holds, own account blocks.
#include "shell/global/uPXForm.h"
#include "shell/startpage/uStartCustomize.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTabBar;
class QStackedWidget;

namespace px::shell {

// What a dragged entry of the dialog's lists carries: the list's name and the entry's row.
inline const QString kStartListMime = QStringLiteral("application/x-pennox-startliste");

class TFormSchaltzentraleAnpassen : public TPXForm {
    Q_OBJECT
public:
    explicit TFormSchaltzentraleAnpassen(QWidget* parent = nullptr);

    // Fills the dialog on page 0 or 1 with the account block berichtId selected; shows it modally
    // unless modal is false (tests drive it without a loop). Returns the modal result.
    int LoadBlocks(int page, int berichtId, bool modal = true);

    TStartPageCustomizer State;
    QTabBar* Tabs = nullptr;
    QStackedWidget* Pages = nullptr;
    QListWidget* ListBoxAuswahl = nullptr;
    QListWidget* ListBoxAnzeigen = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btndown = nullptr;
    QPushButton* btnHinzu = nullptr;
    QPushButton* btnweg = nullptr;
    QCheckBox* chkbNavLinks = nullptr;
    QComboBox* cbkontenbloecke = nullptr;
    QListWidget* ListBoxKonten = nullptr;
    QGroupBox* GroupBoxKonten = nullptr;
    QListWidget* ListBoxKontoblockKonten = nullptr;
    QPushButton* btnKontenzu = nullptr;
    QPushButton* btnKontenWeg = nullptr;
    QPushButton* btnNeu = nullptr;
    QPushButton* btnLoeschen = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnAbbrechen = nullptr;

    // Asks for the name of a new block; replaceable for tests.
    std::function<QString()> AskBlockName;

private:
    void ShowBlocks();
    void ShowKonten();
    void NeuerBlock();
    bool m_filling = false;
};

// Opens the dialog as the start page and its blocks do; true unless it was cancelled.
bool ExecSchaltzentraleAnpassen(int page, int berichtId);

} // namespace px::shell
