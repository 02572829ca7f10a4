#pragma once
// The backup wizard: writes a ".pxb" backup of the open data file and what belongs to it, or reads
// one back into a chosen place (uBackup does the work).
#include "shell/dialogs/frmAssistent.h"
#include "shell/security/uBackup.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace px::shell {

class TdlgBackupAssistent : public TdlgPXAssistent {
    Q_OBJECT
public:
    explicit TdlgBackupAssistent(QWidget* parent = nullptr);

    void Init();
    // Reads the document table into Quellen and labels the two document boxes.
    void DokumenteZeigen();
    // Labels the boxes from Quellen: count, size, missing files in red.
    void DokumenteBeschriften();
    // The database file a restore writes: the archive's file name in the chosen folder.
    QString RestoreDatei();
    TBackupInhalt SicherungPruefen();
    bool Sichern();
    bool Zuruecklesen();

    bool QueryCanLeavePage(QWidget* page) override;
    bool QueryCanGoNext(QWidget* page) override;
    bool QueryCanFinish(QWidget* page) override;
    void ShowHelp() override;
    bool HasNextPage(QWidget* page) override;
    bool IsFinishPage(QWidget* page) override;
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override;
    bool DoFinish() override;

    // What a backup takes besides the data file; Init fills it from the open data file.
    TBackupQuellen Quellen;
    // Around a restore over the open data file: closing it and opening the restored file again.
    std::function<void()> SchliesseOffeneDatenbank;
    std::function<bool(const QString& file)> OeffneDatenbank;

    QWidget* TabAuswahl = nullptr;
    QWidget* TabSicherung = nullptr;
    QWidget* TabRestore = nullptr;
    QRadioButton* rbBackup = nullptr;
    QRadioButton* rbRestore = nullptr;
    QLineEdit* dfZielDateiname = nullptr;
    QCheckBox* cbDatenbank = nullptr;
    QCheckBox* cbDokumente = nullptr;
    QCheckBox* cbDokumenteExtern = nullptr;
    QLineEdit* dfKennwort = nullptr;
    QLineEdit* dfKennwortWiederholung = nullptr;
    QCheckBox* cbKennwortKlartext = nullptr;
    QLineEdit* dfQuellDateiname = nullptr;
    QLineEdit* dfKennwortRestore = nullptr;
    QLineEdit* dfRestoreZiel = nullptr;
    QCheckBox* cbRestoreDatenbank = nullptr;
    QCheckBox* cbRestoreDT = nullptr;
    QCheckBox* cbRestoreDokumente = nullptr;
    QCheckBox* cbRestoreDokumenteExtern = nullptr;
    QCheckBox* cbRestoreHBCI = nullptr;
    QProgressBar* ProgressBar = nullptr;

    // Between pieces of a running backup: shows the progress, lets the window work and, when
    // Abbrechen was pressed meanwhile, asks whether to stop; false stops the backup.
    bool ZipAfterCallback(int percent);

protected:
    void done(int result) override;

private:
    void cbKennwortKlartextChange();
    void dfQuellDateinameChange();
    void SetBusy(bool busy);
    QString DatenbankPfad() const;
    bool m_busy = false;
    bool m_abbruchAnfrage = false;
};

// Runs the wizard modally; true when it closed with a finished backup or restore.
bool ExecBackupAssistent(QWidget* owner = nullptr);

} // namespace px::shell
