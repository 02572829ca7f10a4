#include "shell/dbfile/frmDBLogin.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>
#include <QVBoxLayout>

namespace px::shell {

TFormDBLogin::TFormDBLogin(QWidget* parent) : TBasicFormWindow(QStringLiteral("FormDBLogin"), parent)
{
    // Qt adds the program's name after the title.
    setWindowTitle(QStringLiteral("Anmeldung"));
    dfPXDateiname = new QLineEdit(this);
    dfPXDateiname->setObjectName(QStringLiteral("dfPXDateiname"));
    btnBrowse = new QToolButton(this);
    btnBrowse->setText(QStringLiteral("..."));
    btnRecent = new QToolButton(this);
    btnRecent->setText(QStringLiteral("▾"));
    dfKennwort = new QLineEdit(this);
    dfKennwort->setObjectName(QStringLiteral("dfKennwort"));
    dfKennwort->setEchoMode(QLineEdit::Password);
    PopupDBListe = new QMenu(this);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(dfPXDateiname, 1);
    fileRow->addWidget(btnBrowse);
    fileRow->addWidget(btnRecent);
    auto* form = new QFormLayout;
    // A label beside a row of widgets needs its buddy set, or the "&" shows instead of the accelerator.
    auto* dateiLabel = new QLabel(QStringLiteral("&Dateiname:"), this);
    dateiLabel->setBuddy(dfPXDateiname);
    form->addRow(dateiLabel, fileRow);
    form->addRow(QStringLiteral("&Kennwort:"), dfKennwort);

    btnOk = new QPushButton(QStringLiteral("&Anmelden"), this);
    btnOk->setDefault(true);
    btnAbbruch = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnNeu = new QPushButton(QStringLiteral("&Neu"), this);
    btnNeu->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNeu);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbruch);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(buttons);

    // Tab goes file name, password, sign in; the list buttons come last.
    setTabOrder(dfPXDateiname, dfKennwort);
    setTabOrder(dfKennwort, btnOk);
    setTabOrder(btnOk, btnAbbruch);
    setTabOrder(btnAbbruch, btnBrowse);
    setTabOrder(btnBrowse, btnRecent);

    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnNeu, &QPushButton::clicked, this, [this] { done(5); });
    connect(btnBrowse, &QToolButton::clicked, this, &TFormDBLogin::dfPXDateinameDialogExecute);
    connect(btnRecent, &QToolButton::clicked, this, [this] {
        LetzteGeoeffneteDBsauslesen();
        PopupDBListe->popup(dfPXDateiname->mapToGlobal(QPoint(10, 10)));
    });
}

void TFormDBLogin::Prepare(const TLoginRequest& request)
{
    dfPXDateiname->setText(request.fileText);
    dfKennwort->clear();
    btnNeu->setVisible(request.allowNew);
    btnAbbruch->setText(request.exitOnCancel ? QStringLiteral("&Beenden") : QStringLiteral("A&bbrechen"));
    LetzteGeoeffneteDBsauslesen();
    const bool named = !request.fileText.isEmpty() && !request.fileText.contains(QLatin1Char('*'));
    (named ? dfKennwort : dfPXDateiname)->setFocus();
}

TLoginAnswer TFormDBLogin::Answer() const
{
    TLoginAnswer a;
    a.result = result();
    a.fileText = dfPXDateiname->text();
    a.password = dfKennwort->text();
    return a;
}

void TFormDBLogin::LetzteGeoeffneteDBsauslesen()
{
    try {
        PopupDBListe->clear();
        for (const QString& file : GetLastOpenDBStringList()) {
            const QString caption = CompressDokumentePfad(file);
            PopupDBListe->addAction(caption, this, [this, caption] { PopupDBListClick(caption); });
        }
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormDBLogin.LetzteGeoeffneteDBsauslesen"));
    }
}

void TFormDBLogin::PopupDBListClick(const QString& caption)
{
    dfPXDateiname->setText(caption);
    DateiGewaehlt();
}

// Once a file is chosen the next thing typed is its password, so it must never land in the
// name field, where it would be shown.
void TFormDBLogin::DateiGewaehlt()
{
    dfKennwort->clear();
    dfKennwort->setFocus();
}

void TFormDBLogin::dfPXDateinameDialogExecute()
{
    const QString start = ExpandDokumentePfad(dfPXDateiname->text());
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Datei-Auswahl"), QFileInfo(start).absolutePath(),
                                                        QStringLiteral("Dateien (*.pxd *.PXD *.pxz *.PXZ)"));
    if (!chosen.isEmpty()) {
        dfPXDateiname->setText(CompressDokumentePfad(chosen));
        DateiGewaehlt();
    }
}

TLoginAnswer ShowLoginDialog(const TLoginRequest& request)
{
    TFormDBLogin dlg;
    dlg.Prepare(request);
    dlg.exec();
    return dlg.Answer();
}

} // namespace px::shell
