/*
 * Builds the dialog that links the quick-entry program to the current database and carries out the
 * activation when the user confirms. The constructor fills the fields with the present or a
 * suggested setup, and nothing is stored until OkClick. Paths are shown in the compressed form of
 * CompressDokumentePfad and expanded again before a file dialog or an activation step uses them.
 * OkClick then installs the program, sets the transfer file and activates the link in that order,
 * and the dialog closes as accepted only when no step has failed.
 */
#include "documents/quickentry/frmSchnellerfassungAktivieren.h"

#include "base/MsgBox.h"
#include "base/ProgramPaths.h"
#include "documents/quickentry/uUtilSchnellerfassung.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace px::documents {

namespace {

// Plain text format keeps the line breaks of the text and stops Qt from reading any of it as
// markup. The label wraps, so its height depends on its width; the callers fix that width.
QLabel* Text(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A file-name field with its button.
QHBoxLayout* Dateifeld(QWidget* parent, const char* name, QLineEdit*& feld, QToolButton*& knopf)
{
    // The row layout has no parent yet: the form layout that receives it through addRow takes it
    // over, while the field and the button belong to the given parent. Both are handed back
    // through the reference parameters.
    auto* h = new QHBoxLayout;
    feld = new QLineEdit(parent);
    feld->setObjectName(QString::fromLatin1(name));
    knopf = new QToolButton(parent);
    knopf->setText(QStringLiteral("..."));
    h->addWidget(feld, 1);
    h->addWidget(knopf);
    return h;
}

} // namespace

// Replaces the last extension of the file name by .bse, or appends it where there is none:
// "C:/Daten/a.b.txt" becomes "C:/Daten/a.b.bse" and "C:/Daten/a" becomes "C:/Daten/a.bse".
QString MitBseEndung(const QString& pfad)
{
    const QFileInfo info(pfad);
    const QString name = info.fileName();
    const int punkt = name.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 starts the name and is no extension, so ".daten" becomes ".daten.bse"
    // and not just ".bse".
    const QString stamm = punkt > 0 ? name.left(punkt) : name;
    // The folder is cut from the given string by length, so its separators and a relative start
    // stay as they were. Dots in folder names play no part, since only the file name was searched.
    const QString ordner = pfad.left(pfad.size() - name.size());
    return ordner + stamm + QStringLiteral(".bse");
}

TFormSchnellerfassungAktivieren::TFormSchnellerfassungAktivieren(QWidget* parent)
    : TPXForm(QStringLiteral("FormSchnellerfassungAktivieren"), parent)
{
    setObjectName(QStringLiteral("FormSchnellerfassungAktivieren"));
    setWindowTitle(QStringLiteral("Schnellerfassung aktivieren"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    auto* lay = new QVBoxLayout(this);
    // The dialog always takes the size its layout asks for, so it grows and shrinks by itself when
    // pnlDetails is shown or hidden.
    lay->setSizeConstraint(QLayout::SetFixedSize);
    lblEinleitung = Text(QStringLiteral("Die Schnellerfassung ist ein praktisches Werkzeug, mit dem Sie jederzeit Belege, Dokumente und "
                                        "Tankquittungen erfassen können, ohne sich erst an die Datenbank anmelden zu müssen.\n\n"
                                        "Wählen Sie OK, um die Schnellerfassung jetzt zu aktivieren."),
                         this);
    lblEinleitung->setObjectName(QStringLiteral("lblEinleitung"));
    lblEinleitung->setFixedWidth(460);
    lay->addWidget(lblEinleitung);

    // The warning has its own container, so hiding that one widget also frees its space in the
    // layout.
    pnlWarning = new QWidget(this);
    pnlWarning->setObjectName(QStringLiteral("pnlWarning"));
    auto* w = new QVBoxLayout(pnlWarning);
    w->setContentsMargins(0, 0, 0, 0);
    auto* warnung = Text(QStringLiteral("Achtung: Die Schnellerfassung ist bereits mit einer anderen Datenbank verbunden. Wenn Sie die "
                                        "Schnellerfassung jetzt aktivieren, wird sie für die andere Datenbank deaktiviert. Wählen Sie "
                                        "\"Abbrechen\", wenn die Verbindung mit der anderen Datenbank bestehen bleiben soll."),
                         pnlWarning);
    warnung->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    warnung->setFixedWidth(460);
    w->addWidget(warnung);
    lay->addWidget(pnlWarning);

    pnlDetails = new QWidget(this);
    pnlDetails->setObjectName(QStringLiteral("pnlDetails"));
    auto* d = new QVBoxLayout(pnlDetails);
    d->setContentsMargins(0, 0, 0, 0);
    auto* install = new QGroupBox(QStringLiteral("Programm"), pnlDetails);
    pnlInstall = install;
    pnlInstall->setObjectName(QStringLiteral("pnlInstall"));
    auto* il = new QVBoxLayout(install);
    auto* it = Text(QStringLiteral("Damit die Schnellerfassung jederzeit zur Verfügung steht, muss sie auf die lokale Festplatte kopiert "
                                   "werden. Wählen Sie dafür ein Verzeichnis aus:"),
                    install);
    it->setFixedWidth(440);
    il->addWidget(it);
    auto* pf = new QFormLayout;
    pf->addRow(QStringLiteral("&Programmverzeichnis:"), Dateifeld(install, "dfProgrammPfad", dfProgrammPfad, btnProgrammPfad));
    // The field of this row is a layout, not a widget, and QFormLayout sets a buddy only for
    // widgets. Without this the Alt shortcut of the label would not reach the edit field.
    if (auto* l = qobject_cast<QLabel*>(pf->labelForField(pf->itemAt(0, QFormLayout::FieldRole)->layout())))
        l->setBuddy(dfProgrammPfad);
    il->addLayout(pf);
    cbCreateStartFolder = new QCheckBox(QStringLiteral("&Startmenüeintrag erzeugen"), install);
    cbCreateStartFolder->setObjectName(QStringLiteral("cbCreateStartFolder"));
    cbCreateStartFolder->setChecked(true);
    cbCreateDesktopIcon = new QCheckBox(QStringLiteral("D&esktopicon erzeugen"), install);
    cbCreateDesktopIcon->setObjectName(QStringLiteral("cbCreateDesktopIcon"));
    cbCreateDesktopIcon->setChecked(true);
    il->addWidget(cbCreateStartFolder);
    il->addWidget(cbCreateDesktopIcon);
    d->addWidget(install);
    auto* transfer = new QGroupBox(QStringLiteral("Transferdatei"), pnlDetails);
    auto* tl = new QVBoxLayout(transfer);
    auto* tt = Text(QStringLiteral("Für den Datenaustausch zwischen Schnellerfassung und ihrer Datenbank wird eine Transferdatei benötigt, "
                                   "da die Schnellerfassung aus Sicherheitsgründen keine direkte Datenbankanbindung hat. Sie können den "
                                   "Speicherort für diese Datei selbst festlegen."),
                    transfer);
    tt->setFixedWidth(440);
    tl->addWidget(tt);
    auto* tf = new QFormLayout;
    tf->addRow(QStringLiteral("&Transferdatei:"), Dateifeld(transfer, "dfTransferdatei", dfTransferdatei, btnTransferdatei));
    if (auto* l = qobject_cast<QLabel*>(tf->labelForField(tf->itemAt(0, QFormLayout::FieldRole)->layout())))
        l->setBuddy(dfTransferdatei);
    tl->addLayout(tf);
    d->addWidget(transfer);
    lay->addWidget(pnlDetails);
    // Hidden explicitly before the first show, which matches the ">>" caption that btnDetails
    // starts with.
    pnlDetails->hide();

    auto* knoepfe = new QHBoxLayout;
    btnDetails = new QPushButton(QStringLiteral("&Details >>"), this);
    btnDetails->setObjectName(QStringLiteral("btnDetails"));
    knoepfe->addWidget(btnDetails);
    knoepfe->addStretch();
    pbOk = new QPushButton(QStringLiteral("&Ok"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setDefault(true);
    pbAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    pbAbbrechen->setObjectName(QStringLiteral("pbAbbrechen"));
    knoepfe->addWidget(pbOk);
    knoepfe->addWidget(pbAbbrechen);
    lay->addLayout(knoepfe);

    // The state the dialog opens with.
    pnlWarning->setVisible(IsAndereSchnellerfassungDB());
    // A transfer file that is already set is offered again; otherwise the suggestion is
    // Schnellerfassung.bse in the database folder.
    QString datei = Transferdatei();
    if (datei.isEmpty())
        datei = QDir(GetDatenbankPfad()).filePath(QStringLiteral("Schnellerfassung.bse"));
    dfTransferdatei->setText(CompressDokumentePfad(datei));
    dfProgrammPfad->setText(CompressDokumentePfad(SchnellerfassungProgramm()));
    // Only these two edits are watched; eventFilter colours them as the focus comes and goes.
    for (QLineEdit* e : {dfProgrammPfad, dfTransferdatei})
        e->installEventFilter(this);

    connect(btnDetails, &QPushButton::clicked, this, &TFormSchnellerfassungAktivieren::btnDetailsClick);
    connect(btnProgrammPfad, &QToolButton::clicked, this, [this] {
        // A save dialog is used because the chosen file need not exist yet. Picking an existing
        // one only names it here, hence no overwrite question.
        const QString d = QFileDialog::getSaveFileName(this, QStringLiteral("Programmpfad"), ExpandDokumentePfad(dfProgrammPfad->text()),
                                                       QStringLiteral("Schnellerfassung (PXBSE)"), nullptr, QFileDialog::DontConfirmOverwrite);
        // Cancelling returns an empty string, and the field then keeps its text.
        if (!d.isEmpty())
            ProgrammPfadGewaehlt(d);
    });
    connect(btnTransferdatei, &QToolButton::clicked, this, [this] {
        const QString d = QFileDialog::getSaveFileName(this, QStringLiteral("Transferdatei"), ExpandDokumentePfad(dfTransferdatei->text()),
                                                       QStringLiteral("Schnellerfassung Transferdatei (*.bse)"), nullptr,
                                                       QFileDialog::DontConfirmOverwrite);
        if (!d.isEmpty())
            TransferdateiGewaehlt(d);
    });
    // OK runs the activation instead of accepting directly, so a failed step can leave the dialog
    // open for a correction.
    connect(pbOk, &QPushButton::clicked, this, &TFormSchnellerfassungAktivieren::OkClick);
    connect(pbAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// Only changes the colour and then passes the event on, so the edit still handles its focus change
// itself.
bool TFormSchnellerfassungAktivieren::eventFilter(QObject* o, QEvent* e)
{
    if (auto* w = qobject_cast<QWidget*>(o)) {
        if (e->type() == QEvent::FocusIn)
            shell::SetEditColorFocus(w);
        else if (e->type() == QEvent::FocusOut)
            shell::SetEditColorNormal(w);
    }
    return TPXForm::eventFilter(o, e);
}

void TFormSchnellerfassungAktivieren::btnDetailsClick()
{
    // isHidden tells the panel's own state, whether or not the dialog is on screen, so the toggle
    // also works before it is shown. The caption below is chosen from the state after the switch.
    pnlDetails->setVisible(pnlDetails->isHidden());
    btnDetails->setText(pnlDetails->isHidden() ? QStringLiteral("&Details >>") : QStringLiteral("<< Keine &Details"));
}

void TFormSchnellerfassungAktivieren::ProgrammPfadGewaehlt(const QString& pfad) { dfProgrammPfad->setText(CompressDokumentePfad(pfad)); }

void TFormSchnellerfassungAktivieren::TransferdateiGewaehlt(const QString& pfad) { dfTransferdatei->setText(CompressDokumentePfad(pfad)); }

// Every failure shows its message and returns with the dialog still open. Steps already done are
// not undone, and the next OK starts again with the installation.
void TFormSchnellerfassungAktivieren::OkClick()
{
    QString fehler;
    const QString programm = ExpandDokumentePfad(dfProgrammPfad->text().trimmed());
    // An empty program field skips the installation, and the link is then activated without
    // copying the program.
    if (!programm.isEmpty() && !SchnellerfassungInstallieren(programm, cbCreateStartFolder->isChecked(), cbCreateDesktopIcon->isChecked(), fehler)) {
        MessageBoxInfo(QStringLiteral("Das Programm konnte nicht erfolgreich installiert werden.\r\n") + fehler);
        return;
    }
    // The ending is enforced on the expanded path and the result written back, so the user sees
    // the name really used even if a later step fails.
    const QString datei = MitBseEndung(ExpandDokumentePfad(dfTransferdatei->text().trimmed()));
    dfTransferdatei->setText(CompressDokumentePfad(datei));
    // The file is set before the activation because SchnellerfassungAktivieren is given no path.
    if (!SetTransferdatei(datei)) {
        MsgBox(QStringLiteral("Der Ordner der Transferdatei \"%1\" konnte nicht angelegt werden.").arg(QFileInfo(datei).absolutePath()), mtWarning, mbOk);
        return;
    }
    // Records another database left waiting in the file are not given away: the link stays then.
    if (!SchnellerfassungAktivieren(fehler)) {
        MsgBox(fehler, mtWarning, mbOk);
        return;
    }
    accept();
}

// Runs the dialog modally and returns true only after a complete activation. A new dialog is built
// for each call, so it opens with the current settings; without a main window the active window
// becomes its parent.
bool ExecSchnellerfassungAktivieren()
{
    TFormSchnellerfassungAktivieren dlg(shell::MainWindow() ? shell::MainWindow() : QApplication::activeWindow());
    return dlg.exec() == QDialog::Accepted;
}

} // namespace px::documents
