/*
 * Turns bank bookings from pasted HTML or a CSV file into a table the user can reshape, then books
 * its rows into the chosen account. Loading fills m_table, drops the old marks and column
 * assignments and takes a title row as column names; the grid shows the result through m_model.
 * Cell edits and menu actions go through the member RunCommand, which changes the table, hands the
 * step to m_macro and refreshes the grid. m_eintragSpalte, m_ausTitel and m_titelSchritte describe
 * the table as it stands, so a load or replay has to bring them in line again. DoCSVImport comes
 * last and needs the source kind, the account and the named columns.
 */
#include "exchange/csvimport/frmFrameCSVImport.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/notices/uDzoInfo.h"
#include "entities/settings/uObjUser.h"
#include "exchange/common/uDateiKennung.h"
#include "exchange/csvimport/uCaptureModel.h"
#include "platform/Paths.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace px::exchange {

namespace {
// Limits in pixels for SpaltenBreiten, and the number of rows it measures.
constexpr int kMinSpaltenBreite = 90;
constexpr int kMaxSpaltenBreite = 260;
constexpr int kBreiteAusZeilen = 60;

// The replacement for the text dialog, kept in a function-local static so that it exists from its
// first use. It is empty until SetColumnTextFrage fills it.
std::function<bool(QString&)>& ColumnTextFrage()
{
    static std::function<bool(QString&)> f;
    return f;
}
// Can be null, so callers test it before use.
TDzoScreenParser* ScreenParser() { return GlobalDzoAs<TDzoScreenParser>(GlobalDzo::ScreenParser); }
} // namespace

TformColumnText::TformColumnText(QWidget* parent) : TPXForm(QStringLiteral("formColumnText"), parent)
{
    setWindowTitle(QStringLiteral("Text hinzufügen"));
    auto* l = new QFormLayout(this);
    edtColText = new QLineEdit(this);
    edtColText->setObjectName(QStringLiteral("edtColText"));
    l->addRow(QStringLiteral("Text"), edtColText);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoepfe->addButton(QStringLiteral("A&bbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addRow(knoepfe);
}

// Setting an empty function brings the dialog back, since FrageColumnText tests whether there is
// one.
void SetColumnTextFrage(std::function<bool(QString&)> frage) { ColumnTextFrage() = std::move(frage); }

// A function that was set answers in place of the dialog, and its return value counts as Ok or
// cancel. On cancel in the dialog, text keeps what the caller put in.
bool FrageColumnText(QWidget* parent, QString& text)
{
    if (ColumnTextFrage())
        return ColumnTextFrage()(text);
    TformColumnText f(parent);
    if (f.exec() != QDialog::Accepted)
        return false;
    text = f.edtColText->text();
    return true;
}

TFrameCSVImport::TFrameCSVImport(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameCSVImport"));
    // One slot per naming entry, in the order of NamensEintraege(): the index is the link between
    // the two lists, so their sizes must match.
    for (int i = 0; i < NamensEintraege().size(); ++i)
        m_eintragSpalte << -1;
    auto* l = new QVBoxLayout(this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    m_model = new TCaptureModel(m_table, this);
    // A cell typed over in the grid becomes a command like the menu's, so a macro being recorded
    // gets it too.
    m_model->OnEdit = [this](int r, int c, const QString& v) { RunCommand(Befehl::ChangeColumnValue, {r, c, v}); };
    StringGrid1->setModel(m_model);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(kMinSpaltenBreite);
    StringGrid1->verticalHeader()->setDefaultSectionSize(16);
    // The column names are what the user assigns: the header must show them in full.
    StringGrid1->horizontalHeader()->setMinimumHeight(22);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    StringGrid1->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, &TFrameCSVImport::Kontextmenue);
    // Beside the last section logicalIndexAt gives -1, which becomes column 0. The column is made
    // current first because the menu acts on the current column, and the point is converted
    // because Kontextmenue expects viewport coordinates.
    connect(StringGrid1->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const int c = StringGrid1->horizontalHeader()->logicalIndexAt(p);
        StringGrid1->setCurrentIndex(m_model->index(0, std::max(c, 0)));
        Kontextmenue(StringGrid1->viewport()->mapFromGlobal(StringGrid1->horizontalHeader()->mapToGlobal(p)));
    });
    l->addWidget(StringGrid1, 1);
    auto* unten = new QHBoxLayout;
    btnAufzeichnen = new QPushButton(QStringLiteral("Makro aufzeichnen"), this);
    btnAufzeichnen->setObjectName(QStringLiteral("btnAufzeichnen"));
    btnSpeichern = new QPushButton(QStringLiteral("Makro speichern"), this);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnAusfuehren = new QPushButton(QStringLiteral("Makro ausführen"), this);
    btnAusfuehren->setObjectName(QStringLiteral("btnAusfuehren"));
    btnDaten = new QPushButton(this);
    btnDaten->setObjectName(QStringLiteral("btnDaten"));
    // There is nothing to record or run yet; MakroAktionenNachDaten enables the buttons once the
    // table has rows.
    for (QPushButton* b : {btnAufzeichnen, btnSpeichern, btnAusfuehren}) {
        b->setEnabled(false);
        unten->addWidget(b);
    }
    unten->addStretch(1);
    // Account lines above the column titles (as some banks write them) are left out; the user may
    // set how many.
    auto* oben = new QHBoxLayout;
    lblVorspann = new QLabel(QStringLiteral("&Zeilen am Anfang überspringen:"), this);
    seVorspann = new QSpinBox(this);
    seVorspann->setObjectName(QStringLiteral("seVorspann"));
    seVorspann->setRange(0, 1000);
    lblVorspann->setBuddy(seVorspann);
    oben->addWidget(lblVorspann);
    oben->addWidget(seVorspann);
    oben->addStretch(1);
    l->insertLayout(0, oben);
    lblVorspann->setVisible(false);
    seVorspann->setVisible(false);
    connect(seVorspann, &QSpinBox::valueChanged, this, [this](int n) {
        // Without a CSV file there is nothing to load again, and a number the table already skips
        // needs no reload.
        if (m_csvDatei.isEmpty() || n == m_table.UebersprungeneZeilen())
            return;
        // Setting the skip after naming the columns must not undo the naming, as long as the
        // table keeps its columns. The names are not recorded again into a macro.
        const QList<TSpaltenName> namen = m_table.ColumnNames();
        // The names were copied beforehand because LoadCsv replaces the table and its assignments.
        // With another column count the old names could land on the wrong columns, so the freshly
        // loaded ones stay.
        if (!LoadCsv(m_csvDatei, n) || m_table.ColCount() != namen.size())
            return;
        // A macro that is not recording takes the steps here. Columns still called by their
        // default name, such as "Spalte_3" for index 2, are passed over, so a name just taken from
        // a title is not overwritten by a placeholder.
        TMacro ohneAufnahme;
        for (int c = 0; c < namen.size(); ++c)
            if (namen[c].Name != QStringLiteral("Spalte_%1").arg(c + 1))
                exchange::RunCommand(m_table, ohneAufnahme, Befehl::ChangeColumnName, {c, namen[c].Name, namen[c].CheckerArt});
        // LoadCsv has reset the assignments, and the direct commands above do not set them, so
        // they are read back from the names.
        EintraegeAusNamen();
        Refresh();
    });
    unten->addWidget(btnDaten);
    l->addLayout(unten);
    connect(btnAufzeichnen, &QPushButton::clicked, this, &TFrameCSVImport::MakroAufzeichnen);
    connect(btnSpeichern, &QPushButton::clicked, this, &TFrameCSVImport::MakroSpeichern);
    connect(btnAusfuehren, &QPushButton::clicked, this, &TFrameCSVImport::MakroAusfuehren);
    // One button serves both sources; m_quelle decides at the click what it does.
    connect(btnDaten, &QPushButton::clicked, this, [this] {
        if (m_quelle == Quelle::WebCopy) {
            if (!PasteFromClipboard())
                MsgBox(m_table.Fehler().isEmpty()
                           ? QStringLiteral("Es wurde keine Umsatztabelle gefunden. Bitte versuchen Sie, den Tabellenbereich anders zu markieren.")
                           : m_table.Fehler(),
                       mtInformation, mbOk);
        } else if (m_quelle == Quelle::CsvDatei) {
            const QString f = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("CSV files (*.csv *.CSV)"));
            if (!f.isEmpty())
                LoadCsv(f);
        }
    });
    // The paste shortcut works while the grid or a child of it has the focus. It goes through the
    // button's click, so it gives the same message when no table is found.
    auto* einfuegen = new QAction(this);
    einfuegen->setShortcut(QKeySequence::Paste);
    einfuegen->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    StringGrid1->addAction(einfuegen);
    connect(einfuegen, &QAction::triggered, this, [this] {
        if (m_quelle == Quelle::WebCopy)
            btnDaten->click();
    });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
}

// The grid and its model read the table: they go before it, not with the widget's children after it.
TFrameCSVImport::~TFrameCSVImport()
{
    // The view goes first, while the model it shows still exists.
    delete StringGrid1;
    delete m_model;
}

// Changes only the controls that belong to the source; a table already loaded stays.
void TFrameCSVImport::SetSourceKind(int kind)
{
    if (kind == m_quelle)
        return;
    m_quelle = kind;
    btnDaten->setText(kind == Quelle::WebCopy ? QStringLiteral("Aus Zwischenablage einfügen")
                                              : kind == Quelle::CsvDatei ? QStringLiteral("Aus CSV Datei einfügen") : QString());
    btnDaten->setVisible(kind == Quelle::WebCopy || kind == Quelle::CsvDatei);
    lblVorspann->setVisible(kind == Quelle::CsvDatei);
    seVorspann->setVisible(kind == Quelle::CsvDatei);
}

// False as long as no account is chosen or the account object is not there. The answer selects
// which naming entries apply, so it can change with SetAccount.
bool TFrameCSVImport::IstDepot() const
{
    auto* k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    return k && m_konto > 0 && k->GetKontoTypByID(m_konto) == 501;
}

void TFrameCSVImport::SetAccount(int kontoId)
{
    if (kontoId == m_konto)
        return;
    m_konto = kontoId;
    m_erste = m_zweite = -1;
    Refresh();
}

// Without a current cell this is column 0, so callers get a column number even when nothing is
// selected.
int TFrameCSVImport::AktuelleSpalte() const
{
    const QModelIndex i = StringGrid1->currentIndex();
    return i.isValid() ? i.column() : 0;
}

// The order matters: the model takes up the changed table first, then the marks, and the widths
// are measured last from the model's new headers and cells.
void TFrameCSVImport::Refresh()
{
    m_model->Neu();
    m_model->SetMarken(m_erste, m_zweite);
    SpaltenBreiten();
}

// Each column as wide as its name and the cells in view, so the user reads what a column holds and
// which field it was given; a long text column stops at a width that leaves the others in sight.
void TFrameCSVImport::SpaltenBreiten()
{
    QHeaderView* kopf = StringGrid1->horizontalHeader();
    // Room for the header's margin on both sides plus a little air, added to the text width.
    const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 8;
    // Only the first 60 rows are measured, from the top of the table and not from the scroll
    // position, so a long table does not slow down each refresh.
    const int zeilen = std::min(m_model->rowCount(), kBreiteAusZeilen);
    // The grids' headers are set in bold.
    QFont fett = kopf->font();
    fett.setBold(true);
    const QFontMetrics kopfSchrift(fett);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int breite = kopfSchrift.horizontalAdvance(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + rand;
        for (int r = 0; r < zeilen; ++r)
            breite = std::max(breite, StringGrid1->fontMetrics().horizontalAdvance(m_model->index(r, c).data().toString()) + rand);
        // A text needing 40 pixels gets 90, one needing 180 keeps 180, and one needing 700 stops
        // at 260.
        kopf->resizeSection(c, std::clamp(breite, kMinSpaltenBreite, kMaxSpaltenBreite));
    }
}

// The way for a step the user makes: m_macro goes along so that it can record the step. Steps that
// must stay out of the macro call exchange::RunCommand with another TMacro instead.
void TFrameCSVImport::RunCommand(int code, const QVariantList& args)
{
    exchange::RunCommand(m_table, m_macro, code, args);
    Refresh();
}

// Runs m_macro on the loaded table. Whether the title row is already gone decides where the macro
// starts, because its steps count rows and columns of the table they were recorded on.
void TFrameCSVImport::ReplayMacro()
{
    // This table has had its title row taken: a macro that begins with those steps goes on after them.
    const QStringList& schritte = m_titelSchritte.Lines();
    // The macro must begin with exactly the lines of the title steps. If those are three lines
    // (two names and the row deletion) and the macro has five, only the last two are run.
    if (!schritte.isEmpty() && m_macro.Lines().mid(0, schritte.size()) == schritte) {
        TMacro rest;
        rest.SetText(m_macro.Lines().mid(schritte.size()).join(QStringLiteral("\r\n")));
        rest.Replay(m_table);
    } else {
        // A macro made before titles were taken by themselves removes the title row itself: it
        // gets the table as it came, or it would delete a booking in its place.
        if (!schritte.isEmpty()) {
            // Loads through the table itself and not through LoadCsv, which would take the title
            // row away again. The same number of leading lines is skipped as before.
            if (!m_csvDatei.isEmpty())
                m_table.LoadCsvFile(m_csvDatei, m_table.UebersprungeneZeilen());
            else
                m_table.ParseHtml(m_html);
            // The table has its title row back, so these steps no longer describe it.
            m_titelSchritte.Clear();
        }
        m_macro.Replay(m_table);
    }
    // The replay worked on the table alone, so the assignments are read anew from the names it
    // left.
    EintraegeAusNamen();
    // The names are the macro's now, the user's own.
    m_ausTitel.clear();
    Refresh();
}

// The names the table's columns carry take their naming entries.
void TFrameCSVImport::EintraegeAusNamen()
{
    // Name and account kind must both fit, otherwise the entry becomes free. Should two columns
    // carry the same name, the later one is kept, as the inner loop runs on to the end.
    const QList<TSpaltenName> namen = m_table.ColumnNames();
    for (int i = 0; i < m_eintragSpalte.size(); ++i) {
        m_eintragSpalte[i] = -1;
        for (int c = 0; c < namen.size(); ++c)
            if (namen[c].Name == NamensEintraege()[i].name && NamensEintraege()[i].depot == IstDepot())
                m_eintragSpalte[i] = c;
    }
}

// Expects the assignments to be cleared by the caller, as it can return before setting them. On
// such a return the title steps are empty, which tells ReplayMacro that no row was taken.
void TFrameCSVImport::SpaltenAusTitelzeile()
{
    m_ausTitel.clear();
    m_titelSchritte.Clear();
    // At least two rows are needed: taking a title from a single row would leave no booking.
    if (m_table.RowCount() < 2 || m_table.ColCount() < 2 || IstDepot() || !IstTitelzeile(m_table.RowValues(0)))
        return;
    // Recording is on only for the steps below, so m_titelSchritte holds the naming and the row
    // deletion in the order they were done.
    m_titelSchritte.SetRecording(true);
    const QStringList titel = m_table.RowValues(0);
    for (int c = 0; c < titel.size() && c < m_table.ColCount(); ++c) {
        const int i = EintragAusTitel(titel[c]);
        // An entry goes to the first column whose title fits. A second title for the same entry
        // falls through to the other branch and gets a plain name, if NameAusTitel has one;
        // otherwise the column keeps the name it had.
        if (i >= 0 && !m_ausTitel.contains(i)) {
            m_ausTitel.insert(i);
            const TNamensEintrag& e = NamensEintraege()[i];
            exchange::RunCommand(m_table, m_titelSchritte, Befehl::ChangeColumnName, {c, e.name, e.checkerArt});
        } else if (const QString n = NameAusTitel(titel[c]); !n.isEmpty()) {
            // The bank's name for a field the import does not book: readable, and named for the check.
            exchange::RunCommand(m_table, m_titelSchritte, Befehl::ChangeColumnName, {c, n, CheckerArt::Titel});
        }
    }
    // The titles are the header now, not a booking.
    exchange::RunCommand(m_table, m_titelSchritte, Befehl::DeleteRow, {0});
    m_titelSchritte.SetRecording(false);
    EintraegeAusNamen();
}

// Gives a column the name and check of an entry. False when the account kind has no entry of that
// name, or when the name is held by another column and did not come from a title.
bool TFrameCSVImport::SpalteBenennen(int col, const QString& name)
{
    const bool depot = IstDepot();
    for (int i = 0; i < NamensEintraege().size(); ++i) {
        const TNamensEintrag& e = NamensEintraege()[i];
        if (e.name != name || e.depot != depot)
            continue;
        // Named so already (from its title): named again, so that a macro being recorded holds it.
        const QList<TSpaltenName> jetzt = m_table.ColumnNames();
        // The entry takes the column from any other entry that held it.
        const auto nennen = [&] {
            // From here on the name is the user's choice, so it no longer gives way to a later
            // naming.
            m_ausTitel.remove(i);
            // A column belongs to one entry at most; without this the old entry would stay greyed
            // out in the menu.
            for (int& s : m_eintragSpalte)
                if (s == col)
                    s = -1;
            m_eintragSpalte[i] = col;
            RunCommand(Befehl::ChangeColumnName, {col, e.name, e.checkerArt});
            return true;
        };
        // The column has this name already, so the checks for a taken name further down must not
        // refuse it.
        if (m_eintragSpalte[i] == col || (col >= 0 && col < jetzt.size() && jetzt[col].Name == e.name))
            return nennen();
        // A name a column took from its title gives way: that column is unnamed again.
        if (m_eintragSpalte[i] >= 0 && m_ausTitel.contains(i)) {
            // Example: the title gave the entry to column index 2 and the user now assigns it to
            // index 4. Index 2 goes back to "Spalte_3" without a check, and this step is not
            // recorded.
            const QList<TSpaltenName> namen = m_table.ColumnNames();
            TMacro ohneAufnahme;
            for (int c = 0; c < namen.size(); ++c)
                if (c != col && namen[c].Name == e.name)
                    exchange::RunCommand(m_table, ohneAufnahme, Befehl::ChangeColumnName, {c, QStringLiteral("Spalte_%1").arg(c + 1), 0});
            // Frees the entry so that the test below lets the new naming through.
            m_eintragSpalte[i] = -1;
        }
        // A name the user gave to another column is not moved; that column has to lose it first.
        if (m_table.ColCount() < 2 || m_eintragSpalte[i] >= 0 || m_table.HasColumnName(name))
            return false;
        return nennen();
    }
    return false;
}

// Marks exist only in the frame and the model: the table does not change and no macro step arises.
void TFrameCSVImport::MarkiereSpalte(int col, bool erste)
{
    (erste ? m_erste : m_zweite) = col;
    m_model->SetMarken(m_erste, m_zweite);
}

void TFrameCSVImport::SpaltenZusammenfuehren()
{
    // Both marks must be set and differ, as a column cannot be joined with itself.
    if (m_erste < 0 || m_zweite < 0 || m_erste == m_zweite)
        return;
    // Copied before the marks are cleared, because the refresh inside RunCommand passes the marks
    // on to the model. The column marked first is the first argument, wherever it stands in the
    // table.
    const int a = m_erste, b = m_zweite;
    m_erste = m_zweite = -1;
    RunCommand(Befehl::ConcatColumns, {a, b});
}

// Builds the menu anew at each call, since what is enabled depends on the table, the marks and the
// account kind. The position is in viewport coordinates.
void TFrameCSVImport::Kontextmenue(const QPoint& pos)
{
    // The cell under the mouse becomes current so that the actions hit what was clicked; beside
    // the cells the current one stays.
    const QModelIndex unter = StringGrid1->indexAt(pos);
    if (unter.isValid())
        StringGrid1->setCurrentIndex(unter);
    PopupMenu1->clear();
    // With a single column the actions are shown but greyed.
    const bool an = m_model->columnCount() > 1;
    // The actions hold this number by value, because popup returns before the user has chosen and
    // the locals are gone by then.
    const int col = AktuelleSpalte();
    auto aktion = [&](const QString& text, std::function<void()> f) {
        QAction* a = PopupMenu1->addAction(text, this, std::move(f));
        a->setEnabled(an);
        return a;
    };
    aktion(QStringLiteral("Trennzeichen löschen"), [this, col] { RunCommand(Befehl::DelColSeparator, {col}); });
    aktion(QStringLiteral("Spalte löschen"), [this, col] { RunCommand(Befehl::DelColumn, {col}); });
    aktion(QStringLiteral("In Spalten zerlegen"), [this, col] { RunCommand(Befehl::AddColSeparator, {col}); });
    aktion(QStringLiteral("Spalte hinzufügen"), [this] {
        QString t;
        if (FrageColumnText(this, t))
            RunCommand(Befehl::AddColumn, {QStringLiteral("Neue Spalte"), t});
    });
    aktion(QStringLiteral("Text hinzufügen"), [this, col] {
        QString t;
        if (FrageColumnText(this, t))
            RunCommand(Befehl::AddColumnText, {col, t});
    });
    aktion(QStringLiteral("Eintrag ändern"), [this] { StringGrid1->edit(StringGrid1->currentIndex()); });
    // The row is read when the action runs, not when the menu opens.
    aktion(QStringLiteral("Zeile löschen"), [this] {
        if (StringGrid1->currentIndex().isValid())
            RunCommand(Befehl::DeleteRow, {StringGrid1->currentIndex().row()});
    });
    aktion(QStringLiteral("Spalte kopieren"), [this, col] { RunCommand(Befehl::CopyColumn, {col}); });
    // Two commands, so a macro being recorded holds both in this order: the separators go before
    // the sign is turned.
    aktion(QStringLiteral("Betrag negieren"), [this, col] {
        RunCommand(Befehl::DelColSeparator, {col});
        RunCommand(Befehl::NegativAmount, {col});
    });
    PopupMenu1->addSeparator();
    aktion(QStringLiteral("Erste Spalte markieren"), [this, col] { MarkiereSpalte(col, true); });
    aktion(QStringLiteral("Zweite Spalte markieren"), [this, col] { MarkiereSpalte(col, false); });
    // The condition here replaces the one aktion has set: two different marks are needed as well.
    aktion(QStringLiteral("Spalten zusammenführen"), [this] { SpaltenZusammenfuehren(); })
        ->setEnabled(an && m_erste >= 0 && m_zweite >= 0 && m_erste != m_zweite);
    QMenu* namen = PopupMenu1->addMenu(QStringLiteral("Spalten zuweisen"));
    const bool depot = IstDepot();
    for (int i = 0; i < NamensEintraege().size(); ++i) {
        const TNamensEintrag& e = NamensEintraege()[i];
        if (e.depot != depot)
            continue;
        // The name is copied into the action, as e refers to the loop's entry.
        QAction* a = namen->addAction(e.name, this, [this, col, n = e.name] { SpalteBenennen(col, n); });
        // Greyed when an entry is assigned or a column carries its name, also when that name came
        // from the title row.
        a->setEnabled(an && m_eintragSpalte[i] < 0 && !m_table.HasColumnName(e.name));
    }
    PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(pos));
}

// An empty table leaves the buttons as they are. Running needs a macro stored for the account,
// recording only needs rows.
void TFrameCSVImport::MakroAktionenNachDaten()
{
    if (m_table.RowCount() <= 0)
        return;
    btnAufzeichnen->setEnabled(true);
    btnAusfuehren->setEnabled(ScreenParser() && ScreenParser()->ExistsForKonto(m_konto));
}

// Takes HTML only, since the table is read from its markup. The result tells whether the table has
// rows afterwards.
bool TFrameCSVImport::PasteFromClipboard()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (mime && mime->hasHtml()) {
        const QString html = mime->html();
        // The log holds bank statements: only when asked for, and for the user's eyes only.
        if (ObjUser().GetLogging()) {
            QDir().mkpath(platform::stateDir());
            QSaveFile log(QDir(platform::stateDir()).filePath(QStringLiteral("Web-copy.log")));
            if (log.open(QIODevice::WriteOnly)) {
                // The rights are narrowed before the first byte is written. The file takes its
                // name with commit, so it replaces the log of the paste before.
                log.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                log.write(html.toUtf8() + "\n");
                log.commit();
            }
        }
        m_table.ParseHtml(html);
        // Kept so that ReplayMacro can build the table again with its title row.
        m_html = html;
        // An empty file name marks the table as pasted: ReplayMacro then parses the HTML, and the
        // skip box does nothing.
        m_csvDatei.clear();
        m_erste = m_zweite = -1;
        for (int& s : m_eintragSpalte)
            s = -1;
        SpaltenAusTitelzeile();
    }
    Refresh();
    MakroAktionenNachDaten();
    return m_table.RowCount() > 0;
}

bool TFrameCSVImport::LoadCsv(const QString& fileName, int ueberspringen)
{
    m_table.LoadCsvFile(fileName, ueberspringen);
    // Remembered even when no rows were found, so that the user can try the same file with another
    // number of skipped lines.
    m_csvDatei = fileName;
    {
        // The box shows the number the table really skipped. Its signal is held back, as this is a
        // display and not a request to load again.
        const QSignalBlocker b(seVorspann);
        seVorspann->setValue(m_table.UebersprungeneZeilen());
    }
    m_erste = m_zweite = -1;
    // Column numbers of the old table mean nothing in the new one. This has to happen before the
    // title row is read, which may assign entries again.
    for (int& s : m_eintragSpalte)
        s = -1;
    SpaltenAusTitelzeile();
    Refresh();
    // The table's own reason is shown if it has one, otherwise the general hint about the format.
    if (m_table.RowCount() <= 0) {
        if (!m_table.Fehler().isEmpty())
            MsgBox(m_table.Fehler(), mtWarning, mbOk);
        else
            MsgBox(QStringLiteral("Es wurden keine Umsätze gefunden. Die CSV-Datei hat das falsche Format.\r\nEs ist nur \";\" als Trennzeichen erlaubt."),
                   mtInformation, mbOk);
        return false;
    }
    MakroAktionenNachDaten();
    return true;
}

void TFrameCSVImport::MakroAufzeichnen()
{
    // Asked only when the account has a stored macro; anything but Yes leaves macro and buttons
    // untouched.
    if (ScreenParser() && ScreenParser()->ExistsForKonto(m_konto) &&
        MsgBox(QStringLiteral("Soll das vorhandene Macro überschrieben werden?"), mtConfirmation, mbYesNoCancel) != mrYes)
        return;
    // Replaces what m_macro held. Recording goes on after the title steps, while changes the user
    // made before pressing the button are not part of it.
    m_macro.SetText(m_titelSchritte.Text());
    m_macro.SetRecording(true);
    btnSpeichern->setEnabled(true);
    btnAufzeichnen->setEnabled(false);
    btnAusfuehren->setEnabled(false);
}

void TFrameCSVImport::MakroSpeichern()
{
    // Recording ends even if nothing can be stored; without an account the macro stays in m_macro
    // only.
    m_macro.SetRecording(false);
    btnAufzeichnen->setEnabled(true);
    btnSpeichern->setEnabled(false);
    TDzoScreenParser* sp = ScreenParser();
    if (!sp || m_konto <= 0)
        return;
    try {
        // The account needs a record before the macro text can be set on it, so the first save
        // creates one.
        if (!sp->ExistsForKonto(m_konto)) {
            sp->New();
            sp->SetKontoId(m_konto);
            sp->Post();
        }
        sp->SetMacroByKonto(m_konto, m_macro.Text());
        sp->Refresh();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFrameCSVImport.MakroSpeichern"));
        MsgBox(QString::fromUtf8(e.what()), mtError, mbOk);
    }
    btnAusfuehren->setEnabled(true);
}

void TFrameCSVImport::MakroAusfuehren()
{
    btnAufzeichnen->setEnabled(false);
    btnAusfuehren->setEnabled(false);
    TDzoScreenParser* sp = ScreenParser();
    if (sp && sp->ExistsForKonto(m_konto)) {
        // The stored macro replaces whatever m_macro held, and recording is off before the replay.
        m_macro.SetText(sp->GetMacroByKonto(m_konto));
        m_macro.SetRecording(false);
        ReplayMacro();
    }
    btnAufzeichnen->setEnabled(true);
    btnAusfuehren->setEnabled(true);
}

// Checks the table, asks about repeats and then books. Nothing is booked before the last question
// is answered; false means refused, cancelled or failed.
bool TFrameCSVImport::DoCSVImport()
{
    const QStringList fehler = TCsvBuchung::Pruefe(m_table, IstDepot());
    // One message for one cause: what is missing and where.
    if (!fehler.isEmpty()) {
        // The start of the first text decides the kind of message, so these words must stay the
        // same as in the texts Pruefe returns. Row errors are listed together, the others show the
        // first text alone.
        if (fehler.first().startsWith(QLatin1String("Bitte ordnen")))
            MsgBox(fehler.first(), mtError, mbOk);
        else if (fehler.first().startsWith(QLatin1String("Zeile")))
            MsgBox(fehler.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nDer Import wurde abgebrochen."), mtWarning, mbOk);
        else
            MsgBox(fehler.first(), mtInformation, mbOk);
        return false;
    }
    // The same table booked into the account before: asked first, as a file known before is.
    const QString kennung = TCsvBuchung::Fingerabdruck(m_table);
    // The file name is passed only for a CSV source. The same fingerprint goes to Buche further
    // down.
    if (!DateiErneutImportieren(m_konto, kennung, m_quelle == Quelle::CsvDatei ? m_csvDatei : QString()))
        return false;
    // Lines the account holds already (a booking typed by hand, another import): the user decides.
    QSet<int> auslassen;
    if (const QList<TCsvBuchung::TDoppelt> doppelt = TCsvBuchung::MoeglicheDoppelte(m_table, m_konto); !doppelt.isEmpty()) {
        // Yes books all rows, No leaves out the doubtful ones, and any other answer ends the
        // import.
        const int antwort = MsgBox(TCsvBuchung::DoppelteFrage(doppelt), mtConfirmation, mbYesNoCancel);
        if (antwort != mrYes && antwort != mrNo)
            return false;
        if (antwort == mrNo)
            for (const TCsvBuchung::TDoppelt& d : doppelt)
                auslassen.insert(d.zeile);
    }
    TImportErgebnis e;
    try {
        // The bar counts the bookings written; the count stands beside it.
        const int anzahl = m_table.RowCount();
        shell::ShowFortschritt(m_quelle == Quelle::CsvDatei ? QStringLiteral("CSV-Import") : QStringLiteral("Web-Copy Import"),
                               QStringLiteral("Import gestartet."), 0, anzahl);
        e = TCsvBuchung::Buche(
            m_table, m_konto, m_quelle,
            [anzahl](int pos) {
                // Limits the redrawing: with 250 rows the display moves at 100, 200 and 250. The
                // last position is tested separately because it is seldom a multiple of 100.
                if (pos % 100 == 0 || pos == anzahl) {
                    shell::SetFortschrittText2(QStringLiteral("%1 von %2 Buchungen importiert").arg(pos).arg(anzahl));
                    shell::SetFortschrittPos(pos);
                }
            },
            kennung, auslassen);
        shell::HideFortschritt();
    } catch (const std::exception& ex) {
        // The progress window is closed on this path too, before the message opens.
        shell::HideFortschritt();
        LogException(ex, QStringLiteral("TFrameCSVImport.DoCSVImport"));
        MsgBox(QStringLiteral("Der Import wurde abgebrochen:\r\n") + QString::fromUtf8(ex.what()), mtError, mbOk);
        return false;
    }
    // Buche can return without an exception and still report no success, so the summary's icon and
    // the result both follow Erfolg().
    MsgBox(e.Zusammenfassung(), e.Erfolg() ? mtInformation : mtError, mbOk);
    return e.Erfolg();
}

} // namespace px::exchange
