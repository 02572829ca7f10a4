#include "shell/dbfile/uKennwort.h"

#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "entities/settings/uObjUser.h"
#include "platform/AesGcm.h"
#include "base/Globals.h"
#include "base/MsgBox.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/dbfile/uDbState.h"
#include "shell/dialogs/frmMPInfo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::shell {

namespace {

PasswortDialogRunner& runner()
{
    static PasswortDialogRunner r;
    return r;
}

const QString kHinweis = QStringLiteral("Bitte beachten Sie, dass Sie mit dieser Änderung nur Ihr ") + QString::fromLatin1(kProductName)
                         + QStringLiteral(" Datei Kennwort ändern, nicht Ihr Datentresor ") + QStringLiteral("Kennwort. Dieses müssen Sie im Datentresor selbst ändern.");

HinweisAnzeige& hinweis()
{
    static HinweisAnzeige h;
    return h;
}

void zeigeHinweis()
{
    if (hinweis())
        hinweis()(QStringLiteral("Kennwort ändern"), kHinweis);
    else
        ShowMPInfo(QStringLiteral("Kennwort ändern"), kHinweis, true);
}

// A vault password of the generated form: never the user's own password, which is kept nowhere.
QString neuesTresorKennwort()
{
    const QByteArray r = platform::randomBytes(4);
    const quint32 v = (quint32(quint8(r[0])) | quint32(quint8(r[1])) << 8 | quint32(quint8(r[2])) << 16 | quint32(quint8(r[3])) << 24)
                      % 2000000000u;
    return DefaultDatenbankPasswort() + QString::number(v);
}

} // namespace

QString KennwortFehlerText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Das alte Kennwort ist nicht korrekt. Bitte wiederholen \r\nSie die Eingabe!");
    case 2: return QStringLiteral("Das Kennwort muss aus Sicherheitsgründen eine \r\nMindestlänge von 8 Zeichen haben!");
    case 3: return QStringLiteral("Das Kennwort darf maximal 23 Zeichen haben!");
    default: return QString();
    }
}

int ChangeDateiKennwort(const QString& oldIn, const QString& newIn, bool silent)
{
    const QString oldPassword = oldIn.isEmpty() ? DefaultDatenbankPasswort() : oldIn;
    const QString newPassword = newIn.isEmpty() ? DefaultDatenbankPasswort() : newIn;
    TObjUser& user = ObjUser();
    auto fail = [&](int code) {
        if (!silent)
            MsgBox(KennwortFehlerText(code), mtError, mbOk);
        return code;
    };
    if (HashPasswordDES(oldPassword) != user.GetPasswort())
        return fail(1);
    if (newPassword.size() <= 7)
        return fail(2);
    if (newPassword.size() >= 24)
        return fail(3);

    // The vault made with the file follows the password change; the hash is stored only when it
    // did, so file and vault never part.
    const QString vaultName = user.GetDatentresorname();
    if (!vaultName.isEmpty()) {
        const QString stored = user.GetDatentresorKennwort();
        const QString current = stored == QLatin1String("Standard") ? DefaultDatenbankPasswort() : stored;
        const bool follows = !stored.isEmpty() && (oldPassword == current || current.startsWith(DefaultDatenbankPasswort()));
        bool notice = !follows || !DatentresorGeladen();
        if (follows && DatentresorGeladen()) {
            TresorClose();
            const QString next = neuesTresorKennwort();
            if (TresorChangePassword(vaultName, current, next) != 0) {
                if (!silent)
                    zeigeHinweis();
                return 4;
            }
            user.SetDatentresorKennwort(next);
            notice = false;
        }
        if (notice && !silent)
            zeigeHinweis();
    }
    user.SetPasswort(HashPasswordDES(newPassword));
    if (DbFileHooks().passwordChanged)
        DbFileHooks().passwordChanged(newPassword == DefaultDatenbankPasswort());
    user.Speichern();
    return 0;
}

TFormPasswort::TFormPasswort(bool altKennwortGesperrt, QWidget* parent) : TPXForm(QStringLiteral("FormPasswort"), parent)
{
    setWindowTitle(QStringLiteral("Kennwort ändern"));
    auto* form = new QFormLayout;
    auto edit = [&](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setEchoMode(QLineEdit::Password);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    EditPasswortOld = edit("EditPasswortOld", 0);
    EditPasswort1 = edit("EditPasswort1", 23);
    EditPasswort2 = edit("EditPasswort2", 23);
    EditPasswortOld->setEnabled(!altKennwortGesperrt);
    form->addRow(QStringLiteral("Altes &Kennwort:"), EditPasswortOld);
    form->addRow(QStringLiteral("&Neues Kennwort:"), EditPasswort1);
    form->addRow(QStringLiteral("&Wiederholung:"), EditPasswort2);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setDefault(true);
    btnAbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbrechen);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TFormPasswort::btnOkClick);
    connect(btnAbrechen, &QPushButton::clicked, this, &QDialog::reject);
    FormActivate();
    (EditPasswortOld->isEnabled() ? EditPasswortOld : EditPasswort1)->setFocus();
}

void TFormPasswort::FormActivate()
{
    EditPasswortOld->clear();
    EditPasswort1->clear();
    EditPasswort2->clear();
}

void TFormPasswort::btnOkClick()
{
    if (EditPasswort1->text() != EditPasswort2->text()) {
        MsgBox(QStringLiteral("Die doppelte Eingabe des Kennwortes stimmt nicht überein. \r\nBitte wiederholen Sie die Eingabe des Kennwortes."),
               mtInformation, mbOk);
        EditPasswort1->clear();
        EditPasswort2->clear();
        EditPasswort1->setFocus();
        return;
    }
    const int code = ChangeDateiKennwort(EditPasswortOld->text(), EditPasswort1->text(), false);
    if (code == 0) {
        FormActivate();
        accept();
        MsgBox(QStringLiteral("Das Kennwort der Datendatei wurde geändert."), mtInformation, mbOk);
        return;
    }
    if (code == 1) {
        EditPasswortOld->clear();
        EditPasswortOld->setFocus();
    } else if (code == 2 || code == 3) {
        EditPasswort1->clear();
        EditPasswort2->clear();
        EditPasswort1->setFocus();
    }
}

void SetHinweisAnzeige(HinweisAnzeige show)
{
    hinweis() = std::move(show);
}

QString KennwortHinweisText() { return kHinweis; }

void SetPasswortDialogRunner(PasswortDialogRunner r)
{
    runner() = std::move(r);
}

int ExecPasswortDialog(bool altKennwortGesperrt)
{
    if (runner())
        return runner()(altKennwortGesperrt);
    TFormPasswort dlg(altKennwortGesperrt);
    return dlg.exec() == QDialog::Accepted ? mrOk : mrCancel;
}

} // namespace px::shell
