#include "shell/dialogs/frmEingabeDialog.h"

#include "controls/set/uVeltrumControls.h"
#include "controls/set/uVeltrumEdit.h"
#include "base/MsgBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace px::shell {

QChar FilterEditKey(QChar c)
{
    if (c == QLatin1Char('\t') || c == QLatin1Char('"') || c == QLatin1Char('\''))
        return QLatin1Char(' ');
    return c;
}

TFormEingabeDialog::TFormEingabeDialog(QWidget* parent) : TPXForm(QStringLiteral("FormEingabeDialog"), parent)
{
    auto* l = new QVBoxLayout(this);
    LabelText = new QLabel(this);
    LabelText->setObjectName(QStringLiteral("LabelText"));
    LabelText->setTextFormat(Qt::PlainText);
    EditText = new controls::TVeltrumEdit(this);
    EditText->setObjectName(QStringLiteral("EditText"));
    EditText->installEventFilter(this);
    DateEdit = new controls::TVeltrumPopupCalendar(this);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    btnOk = new controls::TVeltrumButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setText(QStringLiteral("&OK"));
    btnOk->setDefault(true);
    btnAbbrechen = new controls::TVeltrumButton(this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnAbbrechen->setText(QStringLiteral("A&bbrechen"));
    btnAbbrechen->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbrechen);
    l->addWidget(LabelText);
    l->addWidget(EditText);
    l->addWidget(DateEdit);
    l->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormEingabeDialog::Prepare(const QString& caption, const QString& prompt, const QString& initial, int mode)
{
    m_mode = mode;
    setWindowTitle(caption);
    LabelText->setText(prompt);
    EditText->setVisible(mode == 1);
    DateEdit->setVisible(mode != 1);
    EditText->setText(initial);
    DateEdit->SetDate(QDate::fromString(initial, QStringLiteral("dd.MM.yyyy")));
    (mode == 1 ? static_cast<QWidget*>(EditText) : DateEdit)->setFocus();
    ApplyStyling();
}

QString TFormEingabeDialog::Value() const
{
    if (m_mode == 1)
        return EditText->text();
    const QDate d = DateEdit->GetDate();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

bool TFormEingabeDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == EditText && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->key() == Qt::Key_Tab ? QStringLiteral("\t") : k->text();
        if (t.size() == 1 && FilterEditKey(t[0]) != t[0]) {
            EditText->insert(QStringLiteral(" "));
            return true;
        }
    }
    return TPXForm::eventFilter(watched, e);
}

QString ShowEingabeDialog(const QString& caption, const QString& prompt, const QString& initial, int mode)
{
    TFormEingabeDialog dlg(QApplication::activeWindow());
    dlg.Prepare(caption, prompt, initial, mode);
    if (dlg.exec() != mrOk)
        return QString();
    return dlg.Value();
}

} // namespace px::shell
