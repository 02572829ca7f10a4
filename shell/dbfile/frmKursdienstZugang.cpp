#include "shell/dbfile/frmKursdienstZugang.h"

#include "base/MsgBox.h"
#include "entities/settings/uObjUser.h"
#include "shell/dbfile/uDemoBank.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::shell {

TFormKursdienstZugang::TFormKursdienstZugang(QWidget* parent) : TBasicFormWindow(QStringLiteral("FormKursdienstZugang"), parent)
{
    setWindowTitle(QStringLiteral("Anmeldung am Kursdienst"));
    LabelGrund = new QLabel(this);
    LabelGrund->setObjectName(QStringLiteral("LabelGrund"));
    LabelGrund->setWordWrap(true);
    LabelGrund->setTextFormat(Qt::PlainText);
    auto* ablage = new QLabel(QStringLiteral("Das Programm speichert die Zugangsdaten im Datentresor dieser Datenbank (Eintrag "
                                             "\"Kursdienst\"); dort ändern Sie sie auch später unter \"Extras › Datentresor\"."),
                              this);
    ablage->setWordWrap(true);
    LabelBeispiel = new QLabel(this);
    LabelBeispiel->setObjectName(QStringLiteral("LabelBeispiel"));
    LabelBeispiel->setWordWrap(true);
    LabelBeispiel->setTextFormat(Qt::PlainText);
    LabelBeispiel->hide();
    EditBenutzer = new QLineEdit(this);
    EditBenutzer->setObjectName(QStringLiteral("EditBenutzer"));
    EditBenutzer->setMaxLength(64);
    EditKennwort = new QLineEdit(this);
    EditKennwort->setObjectName(QStringLiteral("EditKennwort"));
    EditKennwort->setEchoMode(QLineEdit::Password);
    EditKennwort->setMaxLength(64);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Benutzername:"), EditBenutzer);
    form->addRow(QStringLiteral("&Kennwort:"), EditKennwort);
    btnOk = new QPushButton(QStringLiteral("&Speichern"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnAbbruch = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbruch);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(LabelGrund);
    outer->addWidget(ablage);
    outer->addWidget(LabelBeispiel);
    outer->addLayout(form);
    outer->addLayout(buttons);
    setMinimumWidth(420);
    setTabOrder(EditBenutzer, EditKennwort);
    setTabOrder(EditKennwort, btnOk);
    setTabOrder(btnOk, btnAbbruch);
    connect(btnOk, &QPushButton::clicked, this, &TFormKursdienstZugang::Pruefen);
    connect(btnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormKursdienstZugang::Prepare(const QString& benutzer, const QString& kennwort, const QString& grund)
{
    LabelGrund->setText(grund);
    EditBenutzer->setText(benutzer);
    EditKennwort->setText(kennwort);
    // The sample's quote service is the demo one: the user reads its access here.
    if (ObjUser().GetIsBeispielDB()) {
        LabelBeispiel->setText(QStringLiteral("Der Kursdienst der Beispieldatenbank: Benutzername \"%1\", Kennwort \"%2\".")
                                   .arg(QLatin1String(kDemoKursdienstBenutzer), QLatin1String(kDemoKursdienstKennwort)));
        LabelBeispiel->show();
    }
    (benutzer.isEmpty() ? EditBenutzer : EditKennwort)->setFocus();
}

QString TFormKursdienstZugang::Benutzer() const { return EditBenutzer->text().trimmed(); }
QString TFormKursdienstZugang::Kennwort() const { return EditKennwort->text(); }

void TFormKursdienstZugang::Pruefen()
{
    if (Benutzer().isEmpty()) {
        MsgBox(QStringLiteral("Bitte geben Sie Ihren Benutzernamen für den Kursdienst ein."), mtInformation, mbOk);
        EditBenutzer->setFocus();
        return;
    }
    done(mrOk);
}

bool FrageKursdienstZugang(QString& benutzer, QString& kennwort, const QString& grund, QWidget* parent)
{
    TFormKursdienstZugang dlg(parent);
    dlg.Prepare(benutzer, kennwort, grund);
    if (dlg.exec() != mrOk)
        return false;
    benutzer = dlg.Benutzer();
    kennwort = dlg.Kennwort();
    return true;
}

} // namespace px::shell
