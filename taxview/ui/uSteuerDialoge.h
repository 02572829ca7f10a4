#pragma once
// The module's message dialog and its about dialog. Every message of the module goes through the
// message-box service (MyMessageDlg); while the window runs, the service shows this dialog, and tests
// script the service instead.
#include "base/MsgBox.h"
#include "taxview/ui/uSteuerOptionen.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace px::taxview {

// Captions of the kinds 0..3; kind 4 takes the application's title.
QString MeldungsTitel(int kind);
// The answer of Enter and of Escape for a button set: OK, else Ja, else Wiederholen; Abbrechen, else
// Nein, else OK.
int MeldungsStandard(int buttons);
int MeldungsAbbruch(int buttons);

class TSteuerMeldungDlg : public QDialog {
    Q_OBJECT
public:
    TSteuerMeldungDlg(const QString& text, int kind, int buttons, QWidget* parent = nullptr);
    QLabel* Text = nullptr;
    QLabel* Symbol = nullptr; // null for kind 4
    QList<QPushButton*> Knoepfe;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    int m_abbruch = mrCancel;
};

// Shows every message of the service in the module's dialog, above the module's owner window.
class TSteuerMeldungHandler : public MsgBoxHandler {
public:
    int show(const MsgBoxRequest& request) override;
};

// The window the module's dialogs belong to during a call (the caller's window), or null.
QWidget* SteuerOwner();
QWidget* SetSteuerOwner(QWidget* owner); // returns the former one
// Dialogs of the module stay on top during a call in on-top mode.
bool SteuerOnTop();
void SetSteuerOnTop(bool onTop);

// Shows a help page of the installed data ("hilfe_<topic>.htm") in a window above parent.
void ZeigeSteuerHilfe(const QString& topic, QWidget* parent);
// The installed file of a help topic; empty when there is none.
QString SteuerHilfeDatei(const QString& topic);

int MyMessageDlg(const QString& text, int kind, int buttons, int helpContext = 0);
// As MyMessageDlg, with the dialog's top-left corner where x and y are not negative.
int MyMessageDlgPos(const QString& text, int kind, int buttons, int helpContext, const QString& helpFile, int x, int y);

class TSteuerAboutDlg : public QDialog {
    Q_OBJECT
public:
    TSteuerAboutDlg(const TSteuerOptionen& optionen, bool onTop, QWidget* parent = nullptr);
    // Fills the six fields from the options; names only, or full paths while those are on.
    void Fuellen();
    bool VollePfade() const { return m_vollePfade; }

    QLineEdit *edModul = nullptr, *edModulVersion = nullptr;
    QLineEdit *edRechner = nullptr, *edRechnerVersion = nullptr;
    QLineEdit *edDaten = nullptr, *edDatenVersion = nullptr;
    QPushButton* btnSchliessen = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TSteuerOptionen m_optionen;
    bool m_vollePfade = false;
};

} // namespace px::taxview
