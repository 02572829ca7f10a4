/*
 * Runs the dialog that either creates a vault or picks one from the list of existing ones. m_list
 * holds the names read by LadeDatentresore and serves the combo box, the name check and the test
 * behind Ok, so Init has to run before the dialog is shown. ShowMode swaps the visible fields,
 * UpdateKennwortFelder decides which of them take input, and switching to another vault empties
 * both passwords. Ok collects the input, has it checked, and applies it only when the check
 * passes.
 */
#include "shell/security/frmDTPasswort.h"

#include "entities/settings/uObjUser.h"
#include "base/MsgBox.h"
#include "base/PaymentTexts.h"
#include "shell/dbfile/uDbState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace px::shell {

TFormDTPasswort::TFormDTPasswort(QWidget* parent) : TBasicFormWindow(QStringLiteral("FormDTPasswort"), parent)
{
    setWindowTitle(QStringLiteral("Datentresorverwaltung"));
    auto* main = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral(
        "Im Datentresor werden Ihre PINs, TANs und Zugangsdaten verschlüsselt aufbewahrt. Ein neuer Datentresor braucht einen "
        "eindeutigen Namen und ein Kennwort von mindestens 8 Zeichen. Wird das Kennwort in Pennox hinterlegt, öffnet das "
        "Programm den Datentresor ohne Rückfrage."), this);
    info->setWordWrap(true);
    main->addWidget(info);
    RadioNeu = new QRadioButton(QStringLiteral("Neuen Datentresor erstellen"), this);
    RadioUebernehmen = new QRadioButton(QStringLiteral("Existierenden Datentresor auswählen"), this);
    main->addWidget(RadioNeu);
    main->addWidget(RadioUebernehmen);
    auto* form = new QFormLayout;
    EditDTName = new QLineEdit(this);
    ComboDTName = new QComboBox(this);
    auto* names = new QHBoxLayout;
    names->addWidget(EditDTName);
    names->addWidget(ComboDTName);
    form->addRow(QStringLiteral("Name:"), names);
    lblPasswort1 = new QLabel(QStringLiteral("Neues Kennwort:"), this);
    EditPasswort1 = new QLineEdit(this);
    EditPasswort2 = new QLineEdit(this);
    for (QLineEdit* e : {EditPasswort1, EditPasswort2})
        e->setEchoMode(QLineEdit::Password);
    form->addRow(lblPasswort1, EditPasswort1);
    form->addRow(QStringLiteral("Wiederholung:"), EditPasswort2);
    main->addLayout(form);
    CheckPXAblage = new QCheckBox(QStringLiteral("Datentresorkennwort in Korvani Pennox hinterlegen"), this);
    CheckPXAblage->setToolTip(QStringLiteral(
        "Das eigentliche Datentresor Kennwort müssen Sie im Datentresor selber ändern; an dieser Stelle wird es lediglich hinterlegt!"));
    main->addWidget(CheckPXAblage);
    AdvPanel2 = new QLabel(QStringLiteral(
        "Sollten Sie hier das Kennwort eines existierenden Tresors abändern, ist es <B>unbedingt</B> erforderlich das neue "
        "Kennwort auch im Datentresor selbst anzupassen (Datentresor öffnen,  \"Administration\")!"), this);
    AdvPanel2->setWordWrap(true);
    main->addWidget(AdvPanel2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbrechen);
    main->addLayout(buttons);

    for (QObject* o : {static_cast<QObject*>(EditDTName), static_cast<QObject*>(EditPasswort1), static_cast<QObject*>(EditPasswort2)})
        o->installEventFilter(this);
    // clicked comes only from the user, not from the setChecked in ShowMode. With toggled, Init
    // would end up in RadioNeuClick, which sets the combo box back to the first vault.
    connect(RadioNeu, &QRadioButton::clicked, this, [this] { RadioNeuClick(); });
    connect(RadioUebernehmen, &QRadioButton::clicked, this, [this] { RadioNeuClick(); });
    connect(ComboDTName, &QComboBox::currentTextChanged, this, [this] {
        UpdateKennwortFelder();
        EditPasswort1->clear();
        EditPasswort2->clear();
    });
    connect(CheckPXAblage, &QCheckBox::toggled, this, [this] {
        UpdateKennwortFelder();
        EditPasswort1->clear();
        EditPasswort2->clear();
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormDTPasswort::LadeDatentresore()
{
    m_list = shell::LadeDatentresore();
    // Clearing and filling change the current text; without the block they would run the handler
    // that empties the password fields.
    ComboDTName->blockSignals(true);
    ComboDTName->clear();
    ComboDTName->addItems(m_list);
    ComboDTName->blockSignals(false);
}

bool TFormDTPasswort::IsNameFrei(const QString& name) const { return shell::IsNameFrei(name, m_list); }

void TFormDTPasswort::Init(int mode)
{
    LadeDatentresore();
    // Choosing needs at least two vaults. With one or none, a requested mode 2 becomes 1, and
    // DbState().name is put in as the suggested name.
    if (m_list.size() > 1) {
        RadioUebernehmen->setEnabled(true);
    } else {
        RadioUebernehmen->setEnabled(false);
        EditDTName->setText(DbState().name);
        mode = 1;
    }
    m_mode = mode;
    ShowMode(mode == 1);
    if (mode == 2) {
        // MatchFixedString compares the whole text without regard to case. If the user's vault is
        // not listed, the result is -1 and the first vault stays selected.
        const int i = ComboDTName->findText(ObjUser().GetDatentresorname(), Qt::MatchFixedString);
        if (i >= 0)
            ComboDTName->setCurrentIndex(i);
    }
    // Needed although the combo box has a handler: if the user's vault is already the first one,
    // the index does not change and no signal comes.
    UpdateKennwortFelder();
}

void TFormDTPasswort::ShowMode(bool neu)
{
    AdvPanel2->setVisible(!neu);
    (neu ? RadioNeu : RadioUebernehmen)->setChecked(true);
    lblPasswort1->setText(neu ? QStringLiteral("Neues Kennwort:") : QStringLiteral("Kennwort:"));
    EditDTName->setVisible(neu);
    ComboDTName->setVisible(!neu);
}

void TFormDTPasswort::RadioNeuClick()
{
    const bool neu = RadioNeu->isChecked();
    ShowMode(neu);
    if (!neu && ComboDTName->count() > 0)
        ComboDTName->setCurrentIndex(0);
    UpdateKennwortFelder();
    EditPasswort1->clear();
    EditPasswort2->clear();
}

void TFormDTPasswort::UpdateKennwortFelder()
{
    if (RadioNeu->isChecked()) {
        EditPasswort1->setEnabled(true);
        EditPasswort2->setEnabled(true);
        CheckPXAblage->setEnabled(true);
        return;
    }
    // A locked vault accepts no password here: the fields are emptied and greyed, and the tick is
    // forced on and fixed.
    if (KennwortGesperrt(ComboDTName->currentText())) {
        EditPasswort1->clear();
        EditPasswort2->clear();
        EditPasswort1->setEnabled(false);
        EditPasswort2->setEnabled(false);
        // The toggled handler calls this method again, so the tick is set with signals off.
        CheckPXAblage->blockSignals(true);
        CheckPXAblage->setChecked(true);
        CheckPXAblage->blockSignals(false);
        CheckPXAblage->setEnabled(false);
        return;
    }
    // For other existing vaults a password is taken only if it is to be stored; with the tick off,
    // both fields are grey.
    CheckPXAblage->setEnabled(true);
    EditPasswort1->setEnabled(CheckPXAblage->isChecked());
    EditPasswort2->setEnabled(CheckPXAblage->isChecked());
}

bool TFormDTPasswort::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Arrow keys, Shift and the like carry no text, leave c null and pass on to the normal
        // handling.
        QChar c = k->text().isEmpty() ? QChar() : k->text().at(0);
        // Tab is let through so that it still moves the focus. If FilterKeyChar reports a hit, c
        // goes into the field in place of the key; insert() replaces a selection just as typing
        // does.
        if (!c.isNull() && k->key() != Qt::Key_Tab && FilterKeyChar(c)) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                edit->insert(QString(c));
            // In the password fields the dots hide what was inserted, so the user is told; in the
            // name field it can be seen.
            if (watched != EditDTName)
                MsgBox(QStringLiteral("Ein ungültiges Zeichen (meist \" oder ') wurde in ein Leerzeichen gewandelt!"), mtWarning, mbOk);
            // Swallows the key press; otherwise the original character would be entered as well.
            return true;
        }
    }
    return TBasicFormWindow::eventFilter(watched, e);
}

void TFormDTPasswort::btnOkClick()
{
    TDTPasswortEingabe e;
    e.neu = RadioNeu->isChecked();
    e.name = e.neu ? EditDTName->text() : ComboDTName->currentText();
    e.kennwort1 = EditPasswort1->text();
    e.kennwort2 = EditPasswort2->text();
    e.ablage = CheckPXAblage->isChecked();
    // Nothing is applied until this check passes. A failed one leaves the dialog open, and p says
    // whether the passwords have to be typed again.
    const TDTPasswortPruefung p = PruefeDTPasswort(e, m_list);
    if (!p.ok) {
        MsgBox(p.meldung, mtInformation, mbOk);
        if (p.kennwortLeeren) {
            EditPasswort1->clear();
            EditPasswort2->clear();
            EditPasswort1->setFocus();
        }
        return;
    }
    QString status;
    const bool ok = UebernehmeDTPasswort(e, DbState().folder, &status);
    if (ok && DbFileHooks().statusBar)
        DbFileHooks().statusBar(QString(), status);
    done(ok ? mrOk : mrCancel);
}

void ShowFormDTPasswort(int mode, QWidget* parent)
{
    TFormDTPasswort dlg(parent);
    // Init must come first: the constructor leaves the combo box empty and neither choice ticked.
    dlg.Init(mode);
    dlg.exec();
}

} // namespace px::shell
