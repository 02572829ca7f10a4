#pragma once
// The account chooser "Konten- & Depotaktualisierung" (TFormKontenauswahl) in its four modes, the
// question "Direkt ausführen" or "In Onlinecenter" (TFormDirektOderOnlinecenter), and the runners
// of the account update and of the bank's stock query that show them.
#include "online/update/uKontenauswahl.h"
#include "shell/global/uPXForm.h"
#include "shell/start/StartBlocks.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace px::online {

class TFormKontenauswahl : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormKontenauswahl(QWidget* parent = nullptr);
    void Init(int modus, int konto = 0);
    // The ticked entries as the dialog closed with one of its action buttons; empty after a cancel.
    QList<int> Gewaehlt() const { return m_gewaehlt; }
    const TKontenauswahlModell& Modell() const { return m_modell; }

    QListWidget* ChLiBxKonten = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAusgangskorb = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QLabel* memText = nullptr;

    void reject() override;

private:
    void Fuellen();
    void Knoepfe();
    void Schliessen(int ergebnis);

    TKontenauswahlModell m_modell;
    QList<int> m_gewaehlt;
    bool m_fuellt = false;
};

class TFormDirektOderOnlinecenter : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormDirektOderOnlinecenter(QWidget* parent = nullptr);
    QLabel* advPanel = nullptr;
    QPushButton* btnOnlinecenter = nullptr;
    QPushButton* btnDirekt = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    // The close box answers like "Abbrechen".
    void reject() override { done(mrKontenAbbruch); }
};

// 6 "In Onlinecenter", 10 "Direkt ausführen", 2 cancelled.
int ExecDirektOderOnlinecenter(const QString& caption, const QString& text);
// The chooser shown modally in a mode: the chosen IDs, empty when cancelled.
QList<int> ExecKontenauswahl(int modus);
// -1 nothing done, 0 queued, 1 sent directly, -2 the direct send failed.
int ExecKontenAktualisieren(bool ausBoerse, int konto);
int ExecBestandsabfrage();

// A start-page click on an account row's online cell: the question, then the job queued (and sent).
void StartOnlineJob(shell::TKontoKlick klick, int kontoId);

// The chooser and the question behind the shell's hooks and the update commands.
void InstallKontenaktualisierung();
bool KontenaktualisierungInstalliert();

} // namespace px::online
