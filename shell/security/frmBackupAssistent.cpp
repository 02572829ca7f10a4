/*
 * Leads the user through either writing a backup of the open data file or reading one back. Init
 * collects the source paths and documents in Quellen, the first page picks the branch, and
 * InitPage proposes file names for it. QueryCanLeavePage checks the entries and asks about
 * existing files; after that DoFinish runs Sichern or Zuruecklesen. Both bracket the long work
 * with SetBusy, whose flag makes done turn a close request into a question that ZipAfterCallback
 * puts to the user during a backup.
 */
#include "shell/security/frmBackupAssistent.h"

#include "controls/set/uVeltrumControls.h"
#include "controls/set/uVeltrumEdit.h"
#include "entities/settings/uObjUser.h"
#include "platform/Clock.h"
#include "platform/Tresor.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/ProgramPaths.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDbState.h"
#include "shell/global/uShellGlobals.h"
#include "shell/security/uDateiWahl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace px::shell {

namespace {

QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setEchoMode(QLineEdit::Password);
    return e;
}

QCheckBox* box(QWidget* parent, const char* name, const QString& text)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Yes alone counts as consent: No and Cancel both give false, and the callers then stop what they
// were about to do.
bool ja(const QString& question) { return MsgBox(question, mtConfirmation, mbYesNoCancel) == mrYes; }

QString ueberschreiben(const QString& file)
{
    return QStringLiteral("Die Datei \"%1\" existiert bereits, soll sie überschrieben werden?").arg(file);
}

} // namespace

TdlgBackupAssistent::TdlgBackupAssistent(QWidget* parent) : TdlgPXAssistent(QStringLiteral("dlgBackupAssistent"), parent)
{
    TabAuswahl = new QWidget;
    TabAuswahl->setObjectName(QStringLiteral("TabAuswahl"));
    {
        auto* l = new QVBoxLayout(TabAuswahl);
        l->addWidget(new QLabel(QStringLiteral("Wählen Sie eine Aktion"), TabAuswahl));
        rbBackup = new QRadioButton(QStringLiteral("Eine Datensicherung durchführen."), TabAuswahl);
        rbRestore = new QRadioButton(QStringLiteral("Eine Datensicherung zurücklesen."), TabAuswahl);
        rbBackup->setChecked(true);
        l->addWidget(rbBackup);
        l->addWidget(rbRestore);
    }
    TabSicherung = new QWidget;
    TabSicherung->setObjectName(QStringLiteral("TabSicherung"));
    {
        auto* l = new QFormLayout(TabSicherung);
        dfZielDateiname = new QLineEdit(TabSicherung);
        dfZielDateiname->setObjectName(QStringLiteral("dfZielDateiname"));
        l->addRow(QStringLiteral("&Ziel-Datei:"), dfZielDateiname);
        cbDatenbank = box(TabSicherung, "cbDatenbank", QStringLiteral("Datenbank (erforderlich)"));
        // The database is part of each backup, so the box is fixed and Sichern does not read it.
        cbDatenbank->setChecked(true);
        cbDatenbank->setEnabled(false);
        // Both boxes start without a text; DokumenteBeschriften supplies it once the documents are
        // known.
        cbDokumente = box(TabSicherung, "cbDokumente", QString());
        cbDokumenteExtern = box(TabSicherung, "cbDokumenteExtern", QString());
        l->addRow(cbDatenbank);
        l->addRow(cbDokumente);
        l->addRow(cbDokumenteExtern);
        dfKennwort = passwordEdit(TabSicherung, "dfKennwort");
        dfKennwortWiederholung = passwordEdit(TabSicherung, "dfKennwortWiederholung");
        l->addRow(QStringLiteral("&Kennwort:"), dfKennwort);
        l->addRow(QStringLiteral("Wieder&holung:"), dfKennwortWiederholung);
        cbKennwortKlartext = box(TabSicherung, "cbKennwortKlartext", QStringLiteral("Kennwort im Klartext &zeigen"));
        l->addRow(cbKennwortKlartext);
        l->addRow(new QLabel(QStringLiteral("(mindestens 8 Zeichen)"), TabSicherung));
        connect(cbKennwortKlartext, &QCheckBox::toggled, this, [this] { cbKennwortKlartextChange(); });
    }
    TabRestore = new QWidget;
    TabRestore->setObjectName(QStringLiteral("TabRestore"));
    {
        auto* l = new QFormLayout(TabRestore);
        dfQuellDateiname = new QLineEdit(TabRestore);
        dfQuellDateiname->setObjectName(QStringLiteral("dfQuellDateiname"));
        l->addRow(QStringLiteral("&Quell-Datei:"), dfQuellDateiname);
        dfKennwortRestore = passwordEdit(TabRestore, "dfKennwortRestore");
        l->addRow(QStringLiteral("&Kennwort:"), dfKennwortRestore);
        dfRestoreZiel = new QLineEdit(TabRestore);
        dfRestoreZiel->setObjectName(QStringLiteral("dfRestoreZiel"));
        l->addRow(QStringLiteral("&Zielverzeichnis:"), dfRestoreZiel);
        cbRestoreDatenbank = box(TabRestore, "cbRestoreDatenbank", QStringLiteral("Datenbank"));
        cbRestoreDatenbank->setChecked(true);
        cbRestoreDatenbank->setEnabled(false);
        cbRestoreDT = box(TabRestore, "cbRestoreDT", QStringLiteral("Datentresor"));
        cbRestoreDokumente = box(TabRestore, "cbRestoreDokumente", QStringLiteral("Dokumente"));
        cbRestoreDokumenteExtern = box(TabRestore, "cbRestoreDokumenteExtern", QStringLiteral("verknüpfte Dokumente"));
        cbRestoreHBCI = box(TabRestore, "cbRestoreHBCI", QStringLiteral("HBCI Kontakte"));
        for (QCheckBox* c : {cbRestoreDatenbank, cbRestoreDT, cbRestoreDokumente, cbRestoreDokumenteExtern, cbRestoreHBCI})
            l->addRow(c);
        // textChanged also fires for setText, so a source proposed by InitPage sets the restore
        // boxes just as a typed one does.
        connect(dfQuellDateiname, &QLineEdit::textChanged, this, [this] { dfQuellDateinameChange(); });
    }
    AddPage(TabAuswahl, QStringLiteral("Datensicherung"));
    AddPage(TabSicherung, QStringLiteral("Datensicherung"));
    AddPage(TabRestore, QStringLiteral("Datensicherung"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setVisible(false);
    // count() - 1 puts the bar in front of the layout's last item: with 3 items it gets index 2
    // and the last one moves to 3.
    if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
        l->insertWidget(l->count() - 1, ProgressBar);
    const TDateiWahl sicherung{TDateiWahlArt::Speichern, QStringLiteral("Datensicherungsdatei"),
                               QStringLiteral("Pennox Datensicherung (*.pxb)"), QStringLiteral("pxb")};
    DateiWahlAnfuegen(dfZielDateiname, sicherung);
    DateiWahlAnfuegen(dfQuellDateiname, {TDateiWahlArt::Oeffnen, sicherung.titel, sicherung.filter, sicherung.endung});
    DateiWahlAnfuegen(dfRestoreZiel, {TDateiWahlArt::Ordner, QStringLiteral("Zielverzeichnis"), QString(), QString()});
    for (QLineEdit* e : {dfZielDateiname, dfQuellDateiname, dfRestoreZiel})
        FokusFarbeAnfuegen(e, FaQColor(QStringLiteral("fa_Markierung")));
    SetStartPage(TabAuswahl);
    SetAlwaysShowFinishButton(false);
    SetUseTabCaptionForDialog(false);
    // Without a parent the program's name takes the place of the main window's title.
    const QWidget* main = parent ? parent->window() : nullptr;
    setWindowTitle((main ? main->windowTitle() : QApplication::applicationDisplayName()) + QStringLiteral(" - Datensicherung"));
    // The window system adds the program's name to the title: both fit the frame.
    setMinimumWidth(qMax(minimumWidth(), fontMetrics().horizontalAdvance(windowTitle() + QStringLiteral(" \u2014 ") +
                                                                         QApplication::applicationDisplayName()) + 140));
    // Defaults for two public hooks. Zuruecklesen calls them only if they are set, so a caller may
    // replace or empty them before the wizard runs.
    SchliesseOffeneDatenbank = [] { CloseDatenbankUI(true, false); };
    OeffneDatenbank = [](const QString& file) { return OpenDatenbankDialog(file, QString(), true, false, false); };
}

QString TdlgBackupAssistent::DatenbankPfad() const { return DbState().Base() + QStringLiteral(".pxd"); }

// Has to run before a backup, because Sichern works on a copy of what is collected here. The data
// file and its companion share one base: a base of "X" gives "X.pxd" and "X.tdb". A user without a
// vault name gets an empty vault path.
void TdlgBackupAssistent::Init()
{
    SetStartPage(TabAuswahl);
    Quellen.datenbank = DatenbankPfad();
    Quellen.tdb = DbState().Base() + QStringLiteral(".tdb");
    const QString vault = ObjUser().GetDatentresorname();
    Quellen.tresor = vault.isEmpty() ? QString() : platform::tresor::vaultFile(vault);
    Quellen.ddbacOrdner = GetBankingDataDir();
    DokumenteZeigen();
}

void TdlgBackupAssistent::DokumenteZeigen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An exception derived from std::exception is logged and goes no further, so Init still
    // completes and the override cursor is taken back below. If DokumenteErmitteln throws, the
    // boxes keep the text they had.
    try {
        DokumenteErmitteln(Quellen.dokumente, Quellen.dokumenteExtern);
        DokumenteBeschriften();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TdlgBackupAssistent.DokumenteZeigen"));
    }
    QApplication::restoreOverrideCursor();
}

void TdlgBackupAssistent::DokumenteBeschriften()
{
    auto show = [](QCheckBox* c, const QString& label, const QStringList& files) {
        double mb = 0;
        int missing = 0;
        // Missing files count as pieces but add no size. Two files of 1572864 bytes and one
        // missing file give "(3 Stück, ca. 3,0 MB),  1 Dokument(e) nicht gefunden!" in red.
        for (const QString& f : files) {
            const QFileInfo fi(f);
            if (fi.isFile())
                mb += double(fi.size()) / 1048576.0;
            else
                ++missing;
        }
        QString text = label + QStringLiteral(" (%1 Stück, ca. %2 MB)").arg(files.size()).arg(QLocale(QLocale::German).toString(mb, 'f', 1));
        if (missing > 0)
            text += QStringLiteral(",  %1 Dokument(e) nicht gefunden!").arg(missing);
        c->setText(text);
        c->setStyleSheet(missing > 0 ? QStringLiteral("color: red") : QString());
        // A box without files can't be ticked. One with files is ticked again on each labelling,
        // so calling this later overrides what the user had chosen.
        c->setEnabled(!files.isEmpty());
        c->setChecked(!files.isEmpty());
    };
    QStringList extern_;
    for (const TExternesDokument& d : Quellen.dokumenteExtern)
        extern_ << d.pfad;
    show(cbDokumente, QStringLiteral("Dokumente"), Quellen.dokumente);
    show(cbDokumenteExtern, QStringLiteral("verknüpfte Dokumente"), extern_);
}

void TdlgBackupAssistent::cbKennwortKlartextChange()
{
    // In clear text the user can read the password, so the repetition is locked, and
    // QueryCanLeavePage skips the comparison on the same condition. The two places have to change
    // together.
    const auto mode = cbKennwortKlartext->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
    dfKennwort->setEchoMode(mode);
    dfKennwortWiederholung->setEchoMode(mode);
    dfKennwortWiederholung->setEnabled(!cbKennwortKlartext->isChecked());
}

bool TdlgBackupAssistent::HasNextPage(QWidget* page) { return page == TabAuswahl; }
// A null page is no finish page. The two branch pages are both ends of the wizard; neither leads
// to the other.
bool TdlgBackupAssistent::IsFinishPage(QWidget* page) { return page && page != TabAuswahl; }

bool TdlgBackupAssistent::QueryCanGoNext(QWidget* page)
{
    // The branch is set on each attempt to go on, so a user who goes back and picks the other
    // action gets the other page.
    if (page == TabAuswahl)
        SetNextPage(rbBackup->isChecked() ? TabSicherung : TabRestore);
    return QueryCanLeavePage(page);
}

bool TdlgBackupAssistent::QueryCanFinish(QWidget* page) { return QueryCanLeavePage(page); }

// Serves both Next and Finish. False keeps the user on the page; each message or question comes
// one at a time, and the first failed check ends the run. The first page meets neither branch and
// passes.
bool TdlgBackupAssistent::QueryCanLeavePage(QWidget* page)
{
    if (page == TabSicherung) {
        const QString pw = dfKennwort->text();
        // An empty password is allowed and means none was entered; 1 to 7 characters are refused,
        // 8 or more pass.
        if (!pw.isEmpty() && pw.size() < 8) {
            MsgBox(QStringLiteral("Ihr Kennwort muss mindestens 8 Zeichen lang sein."), mtInformation, mbOk);
            return false;
        }
        if (!cbKennwortKlartext->isChecked() && pw != dfKennwortWiederholung->text()) {
            MsgBox(QStringLiteral("Die beiden Kennwörter sind nicht identisch. Geben Sie zur Sicherheit beide Kennwörter neu ein."),
                   mtInformation, mbOk);
            // Hidden input doesn't show which of the two has the typing error, so both are
            // emptied.
            dfKennwort->clear();
            dfKennwortWiederholung->clear();
            return false;
        }
        if (QFileInfo::exists(ExpandDokumentePfad(dfZielDateiname->text())) && !ja(ueberschreiben(dfZielDateiname->text())))
            return false;
    } else if (page == TabRestore) {
        // The source is checked before the target, because RestoreDatei reads the database name
        // out of this archive.
        const QString source = ExpandDokumentePfad(dfQuellDateiname->text());
        if (source.contains(QLatin1Char('*')) || !QFileInfo(source).isFile()) {
            MsgBox(QStringLiteral("Bitte wählen Sie eine Datensicherung aus."), mtInformation, mbOk);
            return false;
        }
        const QString target = RestoreDatei();
        if (target.isEmpty()) {
            MsgBox(QStringLiteral("Wählen Sie bitte wo Ihre Datensicherung wiederhergestellt werden soll."), mtInformation, mbOk);
            return false;
        }
        const QFileInfo t(target);
        // The pattern covers the files beside the database too: for a target "Konten.pxd" any
        // "Konten.px" plus one more character leads to the question. A folder that doesn't exist
        // yet gives an empty list and no question.
        const QStringList existing = QDir(t.absolutePath()).entryList({t.completeBaseName() + QStringLiteral(".px?")}, QDir::Files);
        if (!existing.isEmpty() && !ja(ueberschreiben(target)))
            return false;
        if (cbRestoreDokumenteExtern->isChecked()
            && !ja(QStringLiteral("Sie haben gewählt, das auch die externen Dokumente wiederhergestellt werden sollen\r\n"
                                  "Beachten Sie bitte, das diese nicht an Ihrem ursprünglichen Ort gespeichert werden.\r\n\r\n"
                                  "Möchten Sie diese Dokumente mit in der Datenbank speichern?")))
            return false;
        if (cbRestoreHBCI->isChecked() && !ja(QStringLiteral("Sind Sie sicher, das die HBCI Kontakte zurückgelesen werden sollen?")))
            return false;
    }
    return true;
}

void TdlgBackupAssistent::InitPage(int direction, QWidget* oldPage, QWidget* newPage)
{
    TdlgPXAssistent::InitPage(direction, oldPage, newPage);
    const QString last = ObjUser().GetLastBackupFilename();
    // The folder of the last backup comes first; without one it is "Backup/" below the data
    // folder. Both forms end in a slash, because the file name is appended directly.
    const QString folder = !last.isEmpty() ? QFileInfo(last).absolutePath() + QLatin1Char('/')
                                           : DbState().folder + QStringLiteral("Backup/");
    if (newPage == TabSicherung) {
        // Filled only while empty, so going back and forth keeps what the user typed. The name
        // carries the day but no time: a second backup on the same day into the same folder
        // proposes the same name, and leaving the page then asks about overwriting.
        if (dfZielDateiname->text().isEmpty())
            dfZielDateiname->setText(CompressDokumentePfad(
                folder + DbState().name + QLatin1Char('_') + platform::now().date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pxb")));
        dfZielDateiname->setFocus();
    } else if (newPage == TabRestore) {
        // Defaults are real names, never patterns: the newest backup of the folder (else the folder)
        // and the data folder, where the archive's own file name is used. The folder comes first:
        // choosing the source names the target inside it.
        if (dfRestoreZiel->text().isEmpty())
            dfRestoreZiel->setText(CompressDokumentePfad(DbState().folder));
        if (dfQuellDateiname->text().isEmpty()) {
            // QDir::Time puts the most recently modified file first, so first() goes by the file's
            // time and not by the day in its name.
            const QFileInfoList backups = QDir(folder).entryInfoList({QStringLiteral("*.pxb")}, QDir::Files, QDir::Time);
            dfQuellDateiname->setText(CompressDokumentePfad(backups.isEmpty() ? folder : backups.first().absoluteFilePath()));
        }
        dfQuellDateiname->setFocus();
    }
}

QString TdlgBackupAssistent::RestoreDatei()
{
    // The field names a folder; the file takes the name the archive's database has.
    const QString ordner = ExpandDokumentePfad(dfRestoreZiel->text()).trimmed();
    // An empty result means that no folder was given, and both callers test for it. Otherwise the
    // archive is examined anew on each call, so the name follows the source field as it stands
    // now.
    return ordner.isEmpty() ? QString() : RestoreZiel(ordner + QLatin1Char('/'), SicherungPruefen().datenbankEintrag);
}

TBackupInhalt TdlgBackupAssistent::SicherungPruefen()
{
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // argument, and hides the function of the namespace.
    return shell::SicherungPruefen(ExpandDokumentePfad(dfQuellDateiname->text()));
}

void TdlgBackupAssistent::dfQuellDateinameChange()
{
    const QString source = ExpandDokumentePfad(dfQuellDateiname->text());
    // This runs for each typed character, so an unfinished name is passed over without a message.
    // The boxes then keep the state of the last archive that could be read.
    if (source.contains(QLatin1Char('*')) || !QFileInfo(source).isFile())
        return;
    const TBackupInhalt inhalt = SicherungPruefen();
    if (!inhalt.ok)
        return;
    // A part the archive lacks is unticked and locked, so it can't be requested. A part that is
    // present but has tick false is merely unlocked: a tick set by the user survives a change to
    // another archive that has the part as well.
    auto enable = [](QCheckBox* c, bool present, bool tick) {
        c->setEnabled(present);
        if (!present)
            c->setChecked(false);
        else if (tick)
            c->setChecked(true);
    };
    // The vault holds the file's banking secrets and the quote service's login: restored with it
    // unless the user unticks it.
    enable(cbRestoreDT, inhalt.tresor, true);
    enable(cbRestoreDokumente, inhalt.dokumente, true);
    // Linked documents and HBCI contacts are left for the user to tick, and QueryCanLeavePage asks
    // once more about each of them.
    enable(cbRestoreDokumenteExtern, inhalt.dokumenteExtern, false);
    enable(cbRestoreHBCI, inhalt.hbci, false);
}

bool TdlgBackupAssistent::ZipAfterCallback(int percent)
{
    ProgressBar->setValue(percent);
    // A press on Abbrechen is delivered in here: it reaches done, which sets m_abbruchAnfrage.
    // That is why the flag is read after this call and not before.
    QCoreApplication::processEvents();
    if (!m_abbruchAnfrage)
        return true;
    // Cleared before asking, so after a No the backup goes on and the question returns only on a
    // new request.
    m_abbruchAnfrage = false;
    return MsgBox(QStringLiteral("Möchten Sie die Datensicherung wirklich abbrechen?"), mtConfirmation, mbYesNo) != mrYes;
}

void TdlgBackupAssistent::done(int result)
{
    // Abbrechen (button, Esc, closing the window) while a backup runs asks to stop it instead.
    if (m_busy) {
        // The base method isn't called, so the dialog stays open. Closing it now would end the
        // wizard while BackupSchreiben is still calling back into this object.
        m_abbruchAnfrage = true;
        return;
    }
    TdlgPXAssistent::done(result);
}

// Calls must come in pairs, true and then false, since Qt keeps override cursors on a stack. The
// cancel request is cleared both ways, so one from an earlier run can't stop the next. With the
// finish button hidden and pControl disabled, the events handled during a backup can't start a
// second one from there.
void TdlgBackupAssistent::SetBusy(bool busy)
{
    m_busy = busy;
    m_abbruchAnfrage = false;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    ProgressBar->setValue(0);
    ProgressBar->setVisible(busy);
    pnlButtonFertigstellen->setVisible(!busy);
    pControl->setEnabled(!busy);
}

bool TdlgBackupAssistent::Sichern()
{
    QString target = ExpandDokumentePfad(dfZielDateiname->text());
    // The ending is appended and doesn't replace another: "Konten.zip" becomes "Konten.zip.pxb",
    // while "Konten.PXB" stays. The field is updated to show the name really used.
    if (QFileInfo(target).suffix().compare(QLatin1String("pxb"), Qt::CaseInsensitive) != 0) {
        target += QStringLiteral(".pxb");
        dfZielDateiname->setText(CompressDokumentePfad(target));
    }
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        MsgBox(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht erstellt werden").arg(folder), mtError, mbOk);
        return false;
    }
    // A copy is thinned out, not Quellen itself: after a failed or stopped attempt the user can
    // tick a box again and its documents are still there.
    TBackupQuellen q = Quellen;
    if (!cbDokumente->isChecked())
        q.dokumente.clear();
    if (!cbDokumenteExtern->isChecked())
        q.dokumenteExtern.clear();
    SetBusy(true);
    QString why;
    const TBackupErgebnis ergebnis = BackupSchreiben(q, target, dfKennwort->text(), &why, [this](int percent) {
        return ZipAfterCallback(percent);
    });
    // Comes before the message boxes, so they appear with the normal cursor, and closing the
    // dialog works again.
    SetBusy(false);
    // Stopping is the user's own choice and is reported as information, not as an error. Both ways
    // return false, and the record of the last backup stays unchanged.
    if (ergebnis == TBackupErgebnis::Abgebrochen) {
        MsgBox(why, mtInformation, mbOk);
        return false;
    }
    if (ergebnis != TBackupErgebnis::Ok) {
        MsgBox(why, mtError, mbOk);
        return false;
    }
    TObjUser& user = ObjUser();
    // Reached only after a complete backup. The stored file name is what InitPage takes the folder
    // from next time.
    user.SetLastBackupCount(0);
    user.SetLastBackupDate(toDayNumber(platform::now()));
    user.SetLastBackupFilename(target);
    user.Speichern();
    MsgBox(QStringLiteral("Ihre Datensicherung wurde erfolgreich durchgeführt."), mtInformation, mbOk);
    return true;
}

bool TdlgBackupAssistent::Zuruecklesen()
{
    TRestoreAuftrag a;
    a.quelle = ExpandDokumentePfad(dfQuellDateiname->text());
    a.ziel = RestoreDatei();
    // QueryCanLeavePage makes the same check, but this method is public and can be called without
    // it.
    if (a.ziel.isEmpty()) {
        MsgBox(QStringLiteral("Wählen Sie bitte wo Ihre Datensicherung wiederhergestellt werden soll."), mtInformation, mbOk);
        return false;
    }
    a.passwort = dfKennwortRestore->text();
    a.tresor = cbRestoreDT->isChecked();
    a.dokumente = cbRestoreDokumente->isChecked();
    a.dokumenteExtern = cbRestoreDokumenteExtern->isChecked();
    a.hbci = cbRestoreHBCI->isChecked();
    a.hbciOrdner = GetBankingDataDir();
    // The vault is looked up under the restored file's name: a target "Haushalt.pxd" asks about a
    // vault "Haushalt". The question comes before the open data file is closed, so a No leaves
    // everything as it was.
    const QString vaultName = QFileInfo(a.ziel).completeBaseName();
    if (a.tresor && !platform::tresor::vaultFile(vaultName).isEmpty()
        && !ja(QStringLiteral("Ein Datentresor mit diesem Namen existiert bereits. Soll dieser überschrieben werden?")))
        return false;
    // Has to be worked out before the closing hook runs, as it depends on the open state. Absolute
    // paths are compared without regard to case, so "Konten.pxd" and "KONTEN.PXD" in one folder
    // count as the same file.
    const bool wasOpen = DbState().open
        && QFileInfo(DatenbankPfad()).absoluteFilePath().compare(QFileInfo(a.ziel).absoluteFilePath(), Qt::CaseInsensitive) == 0;
    SetBusy(true);
    // Unlike a backup, the restore gets no progress callback, so nothing would answer a cancel
    // request; the button is locked for its duration.
    btnAbbruch->setEnabled(false);
    // Closing comes before the restore, which writes to this same file.
    if (wasOpen && SchliesseOffeneDatenbank)
        SchliesseOffeneDatenbank();
    QString why;
    const TRestoreErgebnis r = BackupZuruecklesen(a, &why);
    btnAbbruch->setEnabled(true);
    SetBusy(false);
    // A wrong password has a text of its own; for other failures the text comes from why. Both
    // return false, so the user can correct the entry and try again.
    if (r == TRestoreErgebnis::FalschesPasswort) {
        MsgBox(QStringLiteral("Bitte geben Sie Ihr korrektes Kennwort ein um die Datensicherung wiederherzustellen."), mtError, mbOk);
        return false;
    }
    if (r != TRestoreErgebnis::Ok) {
        MsgBox(why, mtError, mbOk);
        return false;
    }
    // If a different data file is open, its path is saved after the restored one, so the file
    // still in use is the last one recorded.
    SaveLastOpenDB(a.ziel);
    if (!wasOpen && DbState().open)
        SaveLastOpenDB(DatenbankPfad());
    MsgBox(QStringLiteral("Ihre Datensicherung wurde erfolgreich zurückgelesen."), mtInformation, mbOk);
    // A restored file is opened only if it was the open one before. The hook's result is not used:
    // the restore counts as finished even if opening returns false.
    if (wasOpen && OeffneDatenbank)
        OeffneDatenbank(a.ziel);
    return true;
}

// Goes by the radio button and not by the page shown; the two agree because QueryCanGoNext chose
// the page from the same button.
bool TdlgBackupAssistent::DoFinish() { return rbBackup->isChecked() ? Sichern() : Zuruecklesen(); }

void TdlgBackupAssistent::ShowHelp()
{
    TdlgPXAssistent::ShowHelp();
    MsgBox(objectName() + QLatin1Char('.') + ActivePage()->objectName(), mtInformation, mbOk);
}

bool ExecBackupAssistent(QWidget* owner)
{
    TdlgBackupAssistent dlg(owner);
    // Without this call Quellen would be empty and the two document boxes would have no text.
    dlg.Init();
    return dlg.Execute();
}

} // namespace px::shell
