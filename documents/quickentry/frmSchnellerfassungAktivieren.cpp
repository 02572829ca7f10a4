#include "documents/quickentry/frmSchnellerfassungAktivieren.h"

#include "base/MsgBox.h"
#include "documents/quickentry/uUtilSchnellerfassung.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::documents {

TFormSchnellerfassungAktivieren::TFormSchnellerfassungAktivieren(QWidget* parent)
    : TPXForm(QStringLiteral("FormSchnellerfassungAktivieren"), parent)
{
    setObjectName(QStringLiteral("FormSchnellerfassungAktivieren"));
    setWindowTitle(QStringLiteral("Schnellerfassung aktivieren"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Transferdatei der Schnellerfassung:"), this));
    auto* zeile = new QHBoxLayout;
    edTransferdatei = new QLineEdit(this);
    edTransferdatei->setObjectName(QStringLiteral("edTransferdatei"));
    QString datei = Transferdatei();
    if (datei.isEmpty())
        datei = QDir(platform::dataDir()).filePath(QStringLiteral("Schnellerfassung.bse"));
    edTransferdatei->setText(datei);
    pbDurchsuchen = new QPushButton(QStringLiteral("Durchsuchen..."), this);
    zeile->addWidget(edTransferdatei, 1);
    zeile->addWidget(pbDurchsuchen);
    lay->addLayout(zeile);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    pbOk = new QPushButton(QStringLiteral("&Ok"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setDefault(true);
    pbAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    knoepfe->addWidget(pbOk);
    knoepfe->addWidget(pbAbbrechen);
    lay->addLayout(knoepfe);
    connect(pbDurchsuchen, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getSaveFileName(this, windowTitle(), edTransferdatei->text(), QStringLiteral("Transferdatei (*.bse)"), nullptr,
                                                       QFileDialog::DontConfirmOverwrite);
        if (!d.isEmpty())
            edTransferdatei->setText(d);
    });
    connect(pbOk, &QPushButton::clicked, this, &TFormSchnellerfassungAktivieren::OkClick);
    connect(pbAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSchnellerfassungAktivieren::OkClick()
{
    const QString datei = edTransferdatei->text().trimmed();
    if (datei.isEmpty()) {
        MsgBox(QStringLiteral("Bitte geben Sie eine Transferdatei an."), mtInformation, mbOk);
        return;
    }
    QString grund;
    if (!TransferdateiZulaessig(datei, grund)) {
        MsgBox(grund, mtInformation, mbOk);
        return;
    }
    QDir().mkpath(QFileInfo(datei).absolutePath());
    SetTransferdatei(datei);
    QString fehler;
    if (!SchnellerfassungAktivieren(fehler)) {
        MsgBox(fehler, mtWarning, mbOk);
        return;
    }
    // The quick-entry program is installed with this one: it only gets its launchers.
    if (!SchnellerfassungStarterAnlegen(fehler))
        MsgBox(fehler, mtWarning, mbOk);
    accept();
}

bool ExecSchnellerfassungAktivieren()
{
    TFormSchnellerfassungAktivieren dlg(QApplication::activeWindow());
    return dlg.exec() == QDialog::Accepted;
}

} // namespace px::documents
