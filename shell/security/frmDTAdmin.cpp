/*
 * Shows the entries of the open vault in a list and lets the user add, change and delete them
 * through a second, smaller form. TFormDTAdmin keeps no copy of the entries: the name stored in a
 * list row is the key with which a click goes back to the vault, and after a successful change the
 * list is read again. TFormDTEintrag gathers and checks one entry; the list form passes it to the
 * vault and shows the vault's answer.
 */
#include "shell/security/frmDTAdmin.h"

#include "base/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace px::shell {

namespace tr = platform::tresor;

namespace {

// A set secret shows as dots of a fixed count, so its length is not given away either.
QString verdeckt(const QString& text) { return text.isEmpty() ? QString() : QStringLiteral("••••••"); }

// Checks the texts against the record fields before the vault is asked, so the user gets a message
// that names the field.
QString pruefe(const tr::Entry& e)
{
    if (e.name.trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie einen Namen für den Eintrag ein.");
    // The limits count UTF-8 bytes, not characters: "Müller" has 6 letters but takes 7 bytes, so a
    // name with umlauts reaches the limit sooner.
    if (e.name.toUtf8().size() > tr::kMaxEntryName)
        return QStringLiteral("Der Name des Eintrags darf max. %1 Zeichen lang sein!").arg(tr::kMaxEntryName);
    if (e.text1.toUtf8().size() > tr::kMaxEntryText)
        return QStringLiteral("Text 1 darf max. %1 Zeichen lang sein!").arg(tr::kMaxEntryText);
    if (e.text2.toUtf8().size() > tr::kMaxEntryText)
        return QStringLiteral("Text 2 darf max. %1 Zeichen lang sein!").arg(tr::kMaxEntryText);
    if (e.text3.toUtf8().size() > tr::kMaxEntryText3)
        return QStringLiteral("Text 3 darf max. %1 Zeichen lang sein!").arg(tr::kMaxEntryText3);
    return {};
}

} // namespace

TFormDTEintrag::TFormDTEintrag(QWidget* parent) : TPXForm(QStringLiteral("FormDTEintrag"), parent)
{
    setWindowTitle(QStringLiteral("Eintrag des Datentresors"));
    auto* main = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditNummer = new QSpinBox(this);
    EditNummer->setObjectName(QStringLiteral("EditNummer"));
    // A QSpinBox runs from 0 to 99 by default and clamps what it is given, so without this range a
    // stored 1234 would show as 99 and be written back that way.
    EditNummer->setRange(-2147483647, 2147483647);
    EditText1 = new QLineEdit(this);
    EditText1->setObjectName(QStringLiteral("EditText1"));
    EditText2 = new QLineEdit(this);
    EditText2->setObjectName(QStringLiteral("EditText2"));
    EditText3 = new QLineEdit(this);
    EditText3->setObjectName(QStringLiteral("EditText3"));
    // Password mode changes the display only; text() still returns the real characters, so
    // Eintrag() works the same whether the texts are shown or not.
    for (QLineEdit* e : {EditText1, EditText2, EditText3})
        e->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Name:"), EditName);
    form->addRow(QStringLiteral("N&ummer:"), EditNummer);
    form->addRow(QStringLiteral("Text &1:"), EditText1);
    form->addRow(QStringLiteral("Text &2:"), EditText2);
    form->addRow(QStringLiteral("Text &3:"), EditText3);
    main->addLayout(form);
    CheckAnzeigen = new QCheckBox(QStringLiteral("Texte &anzeigen"), this);
    CheckAnzeigen->setObjectName(QStringLiteral("CheckAnzeigen"));
    main->addWidget(CheckAnzeigen);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnAbbrechen);
    main->addLayout(buttons);
    connect(CheckAnzeigen, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineEdit* e : {EditText1, EditText2, EditText3})
            e->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormDTEintrag::SetEintrag(const tr::Entry& e)
{
    EditName->setText(e.name);
    EditNummer->setValue(e.number);
    EditText1->setText(e.text1);
    EditText2->setText(e.text2);
    EditText3->setText(e.text3);
}

tr::Entry TFormDTEintrag::Eintrag() const
{
    // The values are set by position, so they must follow the field order of Entry. Only the name,
    // which serves as the key, is trimmed; blanks around the three texts are kept as typed.
    return tr::Entry{EditName->text().trimmed(), EditNummer->value(), EditText1->text(), EditText2->text(), EditText3->text()};
}

void TFormDTEintrag::OkClick()
{
    const QString fehler = pruefe(Eintrag());
    if (!fehler.isEmpty()) {
        MsgBox(fehler, mtWarning, mbOk);
        EditName->setFocus();
        // Returning without accept() keeps the form open with all input in place.
        return;
    }
    accept();
}

TFormDTAdmin::TFormDTAdmin(QWidget* parent) : TPXForm(QStringLiteral("FormDTAdmin"), parent)
{
    setWindowTitle(QStringLiteral("Datentresor - Administration"));
    resize(560, 340);
    auto* main = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral(
        "Hier sehen Sie die Einträge Ihres Datentresors. PINs und Zugangsdaten werden nur verdeckt angezeigt; "
        "zum Ansehen oder Ändern öffnen Sie einen Eintrag mit \"Ändern\"."), this);
    info->setWordWrap(true);
    main->addWidget(info);
    auto* row = new QHBoxLayout;
    ListEintraege = new QTreeWidget(this);
    ListEintraege->setObjectName(QStringLiteral("ListEintraege"));
    ListEintraege->setRootIsDecorated(false);
    ListEintraege->setHeaderLabels({QStringLiteral("Eintrag"), QStringLiteral("Nummer"), QStringLiteral("Text 1"),
                                    QStringLiteral("Text 2"), QStringLiteral("Text 3")});
    ListEintraege->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    row->addWidget(ListEintraege, 1);
    auto* side = new QVBoxLayout;
    btnNeu = new QPushButton(QStringLiteral("&Neu..."), this);
    btnAendern = new QPushButton(QStringLiteral("Ä&ndern..."), this);
    btnLoeschen = new QPushButton(QStringLiteral("&Löschen"), this);
    btnSchliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    for (QPushButton* b : {btnNeu, btnAendern, btnLoeschen})
        side->addWidget(b);
    side->addStretch(1);
    side->addWidget(btnSchliessen);
    row->addLayout(side);
    main->addLayout(row);
    connect(btnNeu, &QPushButton::clicked, this, [this] { NeuClick(); });
    connect(btnAendern, &QPushButton::clicked, this, [this] { AendernClick(); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { LoeschenClick(); });
    connect(btnSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListEintraege, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(ListEintraege, &QTreeWidget::itemDoubleClicked, this, [this] { AendernClick(); });
    // Comes last because it fills the list and switches the buttons, which must all exist by then.
    Aktualisieren();
}

void TFormDTAdmin::Aktualisieren()
{
    // Read before clear(), which destroys the rows and with them the selection.
    const QString selected = AusgewaehlterEintrag();
    ListEintraege->clear();
    for (const tr::Entry& e : tr::entries()) {
        auto* item = new QTreeWidgetItem(ListEintraege, {e.name, QString::number(e.number), verdeckt(e.text1),
                                                         verdeckt(e.text2), verdeckt(e.text3)});
        // The name is kept as data besides the visible text; AusgewaehlterEintrag and Auswahl
        // identify a row by it.
        item->setData(0, Qt::UserRole, e.name);
    }
    Auswahl(selected);
    // Called directly because a selection signal need not come: if the remembered name is gone,
    // Auswahl selects nothing and both buttons have to go grey.
    UpdateButtons();
}

QString TFormDTAdmin::AusgewaehlterEintrag() const
{
    const QTreeWidgetItem* item = ListEintraege->currentItem();
    // A row can be current without being selected, for example after a Ctrl+click has taken the
    // selection away. Only a selected row counts; otherwise the result is an empty string, which
    // callers read as no entry.
    return item && item->isSelected() ? item->data(0, Qt::UserRole).toString() : QString();
}

void TFormDTAdmin::Auswahl(const QString& name)
{
    for (int i = 0; i < ListEintraege->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListEintraege->topLevelItem(i);
        // The comparison is exact, including case. With an empty or unknown name the loop runs
        // through and the selection stays as it is.
        if (!name.isEmpty() && item->data(0, Qt::UserRole).toString() == name) {
            ListEintraege->setCurrentItem(item);
            return;
        }
    }
}

void TFormDTAdmin::UpdateButtons()
{
    const bool any = !AusgewaehlterEintrag().isEmpty();
    btnAendern->setEnabled(any);
    btnLoeschen->setEnabled(any);
}

void TFormDTAdmin::NeuClick()
{
    // The form lives outside the loop, so when the vault refuses the entry it opens again with
    // everything the user typed. Cancelling ends the loop without a change.
    TFormDTEintrag form(this);
    form.setWindowTitle(QStringLiteral("Neuer Eintrag"));
    while (form.exec() == QDialog::Accepted) {
        const tr::Entry e = form.Eintrag();
        const int rc = tr::insertEntry(e);
        if (rc == tr::DT_OK) {
            Aktualisieren();
            Auswahl(e.name);
            return;
        }
        MsgBox(tr::DT_StatusText(rc), mtWarning, mbOk);
    }
}

void TFormDTAdmin::AendernClick()
{
    const QString name = AusgewaehlterEintrag();
    tr::Entry old;
    // Covers a double click without a selected row and an entry the vault does not find; both end
    // silently.
    if (name.isEmpty() || !tr::findEntry(name, old))
        return;
    TFormDTEintrag form(this);
    form.SetEintrag(old);
    while (form.exec() == QDialog::Accepted) {
        const tr::Entry e = form.Eintrag();
        // The old name says which entry to change, the new name travels inside e, so renaming
        // works. If "Bank" becomes "Bank 2", Aktualisieren no longer finds "Bank" and the call to
        // Auswahl below selects "Bank 2".
        const int rc = tr::changeEntry(name, e);
        if (rc == tr::DT_OK) {
            Aktualisieren();
            Auswahl(e.name);
            return;
        }
        MsgBox(tr::DT_StatusText(rc), mtWarning, mbOk);
    }
}

void TFormDTAdmin::LoeschenClick()
{
    const QString name = AusgewaehlterEintrag();
    if (name.isEmpty())
        return;
    if (MsgBox(QStringLiteral("Möchten Sie den Eintrag \"%1\" wirklich löschen?").arg(name), mtConfirmation, mbYesNo) != mrYes)
        return;
    const int rc = tr::deleteEntry(name);
    if (rc != tr::DT_OK)
        MsgBox(tr::DT_StatusText(rc), mtWarning, mbOk);
    // Runs after a failure as well, so the list shows what the vault holds now. After a deletion
    // the old name is not found and nothing is selected.
    Aktualisieren();
}

void InstallDatentresorAdmin()
{
    tr::setAdminDialog([] {
        // Built anew on each call, so the constructor reads the current entries. Without an active
        // window the parent is null and the dialog stands alone.
        TFormDTAdmin form(QApplication::activeWindow());
        form.exec();
        // Reports DT_OK however the dialog was closed; errors have already been shown inside it.
        return int(tr::DT_OK);
    });
}

} // namespace px::shell
