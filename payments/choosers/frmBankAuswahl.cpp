/*
 * Lets the user find a bank in the shared bank directory and hands its code and name back to the
 * calling form. Rows, filter and current bank are reached through pointers in TBankTabelle, so the
 * dialog works on its owner's data and has to leave it unfiltered. Typing sets the filter, the
 * model rebuilds its list of matching rows, and the dialog then returns to the bank that was
 * current before. Closing runs through done(), which copies the chosen row, updates the current
 * bank and resets the filter. ExecBankAuswahl wraps this for callers.
 */
#include "payments/choosers/frmBankAuswahl.h"

#include "base/MsgBox.h"
#include "shell/global/uPXForm.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/frmMain.h"
#include "shell/global/uGlobalRoutines.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace px::payments {

namespace {
// The main window's table has no notion of a current row; the bank search keeps it here.
int& ProgrammAktuelleBankId()
{
    // Lives as long as the program, so the next search opens on the bank chosen last; 0 means none
    // yet.
    static int id = 0;
    return id;
}

// Accepts an edit field or a label; another kind of widget, or null, is ignored.
void SetzeText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
}
} // namespace

TBankTabelle ProgrammBanktabelle()
{
    // Without the expected main window the result holds null pointers, which ExecBankAuswahl
    // answers with a message.
    auto* main = qobject_cast<shell::TFormMain*>(shell::MainWindow());
    if (!main)
        return {};
    return {&main->Banks(), &main->BankFilter(), &ProgrammAktuelleBankId()};
}

// ---- the list ----

TBankAuswahlModell::TBankAuswahlModell(TBankTabelle tabelle, QObject* parent) : QAbstractTableModel(parent), m_t(tabelle) { neuFiltern(); }

// A flat table: a valid parent has no children. The count is that of the matching rows, not of the
// whole directory.
int TBankAuswahlModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_sichtbar.size()); }
int TBankAuswahlModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant TBankAuswahlModell::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1 and yields no row, hence an empty value.
    const TBankRow* r = Zeile(index.row());
    if (!r)
        return {};
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return r->BLZ;
        case 1: return r->Bankname;
        case 2: return r->Ort;
        default: return {};
        }
    }
    if (role == Qt::BackgroundRole) {
        QColor schrift;
        // The function also fills in a font colour, which is not used here.
        return shell::GetGridRowColor(index.row(), false, schrift);
    }
    if (role == Qt::UserRole)
        return r->BankID;
    return {};
}

QVariant TBankAuswahlModell::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const titel[] = {"BLZ", "Bankname", "Ort"};
    return section >= 0 && section < 3 ? QString::fromUtf8(titel[section]) : QVariant();
}

// A search with three empty fields leaves the filter as it is. Deleting "100" one character at a
// time therefore ends with the hits for "1"; the full list comes back through Zuruecksetzen.
void TBankAuswahlModell::Suche(const QString& blz, const QString& name, const QString& ort)
{
    if (!m_t.filter || (blz.isEmpty() && name.isEmpty() && ort.isEmpty()))
        return;
    m_t.filter->blz = blz;
    m_t.filter->name = name;
    m_t.filter->ort = ort;
    m_t.filter->active = true;
    neuFiltern();
}

void TBankAuswahlModell::Zuruecksetzen()
{
    // Overwrites the shared filter itself, so its owner sees the change too.
    if (m_t.filter)
        *m_t.filter = TBankFilter{};
    neuFiltern();
}

// Collects the indexes of the accepted rows instead of copying them. The model reset makes the
// view lose its current row, so callers note the bank ID before and reposition afterwards. Without
// a filter object every row is accepted.
void TBankAuswahlModell::neuFiltern()
{
    beginResetModel();
    m_sichtbar.clear();
    if (m_t.rows) {
        for (int i = 0; i < m_t.rows->size(); ++i)
            if (!m_t.filter || m_t.filter->Accepts(m_t.rows->at(i)))
                m_sichtbar << i;
    }
    endResetModel();
}

// Returns the position in the filtered list, not in the directory; -1 when the bank is missing or
// filtered out.
int TBankAuswahlModell::ZeileVon(int bankId) const
{
    for (int i = 0; i < m_sichtbar.size(); ++i)
        if (m_t.rows->at(m_sichtbar[i]).BankID == bankId)
            return i;
    return -1;
}

const TBankRow* TBankAuswahlModell::Zeile(int row) const
{
    // Points into the directory itself, so the pointer is good only while the directory stays
    // unchanged.
    return row >= 0 && row < m_sichtbar.size() ? &m_t.rows->at(m_sichtbar[row]) : nullptr;
}

// ---- the dialog ----

TBankAuswahlForm::TBankAuswahlForm(TBankTabelle tabelle, QWidget* parent) : QDialog(parent), m_t(tabelle)
{
    setObjectName(QStringLiteral("BankAuswahlForm"));
    setWindowTitle(QStringLiteral("Banksuche"));
    resize(560, 420);
    auto* lay = new QVBoxLayout(this);
    auto* felder = new QFormLayout;
    EditBLZ = new QLineEdit(this);
    EditBLZ->setObjectName(QStringLiteral("EditBLZ"));
    EditBankname = new QLineEdit(this);
    EditBankname->setObjectName(QStringLiteral("EditBankname"));
    EditOrt = new QLineEdit(this);
    EditOrt->setObjectName(QStringLiteral("EditOrt"));
    felder->addRow(QStringLiteral("Bankleitzahl:"), EditBLZ);
    felder->addRow(QStringLiteral("Bankname:"), EditBankname);
    felder->addRow(QStringLiteral("Ort:"), EditOrt);
    lay->addLayout(felder);

    Liste = new QTableView(this);
    Liste->setObjectName(QStringLiteral("GridBanken"));
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->verticalHeader()->hide();
    Liste->horizontalHeader()->setStretchLastSection(true);
    m_modell = new TBankAuswahlModell(m_t, this);
    Liste->setModel(m_modell);
    Liste->setColumnWidth(0, 90);
    Liste->setColumnWidth(1, 280);
    lay->addWidget(Liste, 1);

    auto* knoepfe = new QHBoxLayout;
    btnZuruecksetzen = new QPushButton(QStringLiteral("&Zurücksetzen"), this);
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    // Pressing Enter in a search field accepts the current row.
    btnOK->setDefault(true);
    knoepfe->addWidget(btnZuruecksetzen);
    knoepfe->addStretch();
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    lay->addLayout(knoepfe);

    connect(btnZuruecksetzen, &QPushButton::clicked, this, &TBankAuswahlForm::btnZuruecksetzenClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Accepting, rejecting and double-clicking all end in done(), where the choice is settled.
    connect(Liste, &QTableView::doubleClicked, this, &QDialog::accept);
    for (QLineEdit* e : {EditBLZ, EditBankname, EditOrt})
        connect(e, &QLineEdit::textChanged, this, &TBankAuswahlForm::EditBLZChange);

    // Remembered so that done() can restore it after a cancel.
    m_startBankId = m_t.aktuelleBankId ? *m_t.aktuelleBankId : 0;
    // A filter left over in the shared table could hide the starting bank, so it is cleared before
    // positioning.
    m_modell->Zuruecksetzen();
    positioniere(m_startBankId);
    EditBLZ->setFocus();
}

TBankAuswahlForm::~TBankAuswahlForm() = default;

void TBankAuswahlForm::positioniere(int bankId)
{
    // If the wanted bank is not among the hits, the first hit becomes current, so OK has a row to
    // take. With an empty list nothing is selected.
    int zeile = m_modell->ZeileVon(bankId);
    if (zeile < 0 && m_modell->rowCount() > 0)
        zeile = 0;
    if (zeile >= 0) {
        Liste->setCurrentIndex(m_modell->index(zeile, 0));
        Liste->scrollTo(m_modell->index(zeile, 0));
    }
}

int TBankAuswahlForm::aktuelleZeilenBankId() const
{
    const TBankRow* r = m_modell->Zeile(Liste->currentIndex().row());
    // 0 stands for no current row, and done() treats it as no choice.
    return r ? r->BankID : 0;
}

void TBankAuswahlForm::SetBLZSuche(const QString& blz)
{
    EditBLZ->setText(blz);
    // setText signals only when the text really changes; the direct call makes the search run in
    // any case.
    EditBLZChange();
}

void TBankAuswahlForm::EditBLZChange()
{
    const QString blz = EditBLZ->text().trimmed();
    const QString name = EditBankname->text().trimmed();
    const QString ort = EditOrt->text().trimmed();
    if (blz.isEmpty() && name.isEmpty() && ort.isEmpty())
        return;
    // Has to be read before the search, because the model reset clears the current row.
    const int vorher = aktuelleZeilenBankId();
    {
        shell::TWarteCursor warten;
        m_modell->Suche(blz, name, ort);
    }
    positioniere(vorher);
}

void TBankAuswahlForm::btnZuruecksetzenClick()
{
    const int vorher = aktuelleZeilenBankId();
    for (QLineEdit* e : {EditBLZ, EditBankname, EditOrt}) {
        // Without the blocker, clearing the first of two filled fields would start a search with
        // the other one before the reset below.
        const QSignalBlocker b(e);
        e->clear();
    }
    m_modell->Zuruecksetzen();
    positioniere(vorher);
}

// Points to the form's own copy, so the result ends with the form; null until a bank was accepted.
const TBankRow* TBankAuswahlForm::GewaehlteBank() const { return m_gewaehlt ? &m_bank : nullptr; }

void TBankAuswahlForm::done(int r)
{
    // Must be read before the filter is reset further down, which would lose the current row.
    const int zeilenBank = aktuelleZeilenBankId();
    // OK on an empty list gives bank 0 and so counts as a cancel, even though the dialog was
    // accepted.
    m_gewaehlt = r == QDialog::Accepted && zeilenBank > 0;
    if (m_gewaehlt) {
        m_gewaehlteBankId = zeilenBank;
        // Copied by value, so the result does not depend on the directory or on the model's rows
        // any more.
        m_bank = *m_modell->Zeile(Liste->currentIndex().row());
    }
    // Without a choice the table goes back to the bank that was current at the start.
    if (m_t.aktuelleBankId)
        *m_t.aktuelleBankId = m_gewaehlt ? m_gewaehlteBankId : m_startBankId;
    // The filter belongs to the shared table, which would otherwise stay reduced to the last hits.
    m_modell->Zuruecksetzen();
    QDialog::done(m_gewaehlt ? QDialog::Accepted : QDialog::Rejected);
}

// ---- entry points ----

QString ExecBankAuswahl(TBankTabelle tabelle, QLineEdit* edit, QWidget* nameControl)
{
    // Covers both a missing table and an empty directory; the caller's fields stay untouched.
    if (!tabelle.rows || tabelle.rows->isEmpty()) {
        MsgBox(QStringLiteral("Das Bankverzeichnis ist nicht geladen; die Banksuche ist nicht möglich."), mtInformation, mbOk);
        return {};
    }
    // When called from an open modal dialog, that dialog becomes the parent, so the search opens
    // in front of it.
    QWidget* eltern = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : shell::MainWindow();
    TBankAuswahlForm form(tabelle, eltern);
    if (edit && !edit->text().trimmed().isEmpty())
        form.SetBLZSuche(edit->text().trimmed());
    form.exec();
    // Points into the form, so it must be used before this function returns.
    const TBankRow* bank = form.GewaehlteBank();
    if (!bank)
        return {};
    if (edit)
        edit->setText(bank->BLZ);
    SetzeText(nameControl, bank->Bankname);
    // The code is returned as well, for callers that pass no edit field; an empty string means
    // nothing was chosen.
    return bank->BLZ;
}

// The same search on the main window's directory.
QString ExecBankAuswahl(QLineEdit* edit, QWidget* nameControl) { return ExecBankAuswahl(ProgrammBanktabelle(), edit, nameControl); }

} // namespace px::payments
