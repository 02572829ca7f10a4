/*
 * Shows and edits the links between one document and the objects it belongs to, and attaches
 * existing documents to such objects. The link frame holds its rows in m_zeilen and draws the
 * table from them; edits change that list first and reach the database when the owner calls
 * Speichern. A row gets its kind from the combo box in column 0 and its target from the lookup
 * popup, whose ID SetZiel stores and has described. The dialog at the end joins the folder tree to
 * the document list, and DokumentZuordnen hands its selection to the data functions in one call.
 */
#include "documents/links/FrameDMSZuordnung.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/set/uVeltrumControls.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "documents/folders/FrameOrdner.h"
#include "documents/meters/frmVbdatenSWH.h"
#include "documents/vehicles/frmVerbrauchsdaten.h"
#include "documents/store/FrameDokumentTabelle.h"
#include "entities/uDzoSql.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QDate>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace px::documents {

namespace {

// Window title and query of the lookup for one kind. Both point to string literals, so the raw
// pointers stay valid after LookupArt has returned.
struct TLookupArt {
    const char* caption;
    const char* sql;
};

// Each statement gives the key first, then the visible columns.
TLookupArt LookupArt(int art)
{
    // LookupLaden relies on the column order: column 0 is hidden and read as the ID, and for
    // bookings column 2 is formatted as a date and column 5 as an amount. Moving a booking column
    // means changing those indexes too.
    switch (art) {
    case zuordnung::Adresse: return {"Wählen Sie einen Adressaten...", "SELECT AdressID AS ID, SpeichernUnter AS Adressat FROM Adressen ORDER BY SpeichernUnter"};
    case zuordnung::Buchung:
        // The left join keeps bookings whose account is missing; their account name is then null.
        return {"Wählen Sie eine Buchung...",
                "SELECT b.BuchungID AS ID, k.Kontoname AS KontoName, b.Buchungsdatum AS Buchungsdatum, b.Empfaenger AS Empfänger, "
                "b.Verwendungszweck1bis8 AS Verwendungszweck, b.BetragEUR AS Betrag FROM Buchung b LEFT JOIN KontoIntern k ON k.KontoID = b.KontoID "
                "ORDER BY b.Buchungsdatum DESC"};
    case zuordnung::Konto:
        return {"Wählen Sie ein Konto...",
                "SELECT k.KontoID AS ID, k.Kontoname AS KontoName, a.SpeichernUnter AS KontoInhaber FROM KontoIntern k LEFT JOIN Adressen a ON "
                "a.AdressID = k.AdressID ORDER BY k.Kontoname"};
    case zuordnung::Verbraucher: return {"Wählen Sie einen Verbraucher...", "SELECT ZaehlerID AS ID, Beschreibung FROM VdSwhZaehler ORDER BY Beschreibung"};
    case zuordnung::Fahrzeug:
        return {"Wählen Sie ein Fahrzeug...", "SELECT AutoID AS ID, Name AS Fahrzeug, Beschreibung FROM VD_Auto_Typ ORDER BY Name"};
    default: return {"", ""};
    }
}

} // namespace

// ---- the links of one document ----

TFrameDokumentZuordnung::TFrameDokumentZuordnung(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameZuordnung"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    tblZuordnung = new QTableWidget(0, 2, this);
    tblZuordnung->setObjectName(QStringLiteral("tblZuordnung"));
    tblZuordnung->setHorizontalHeaderLabels({QStringLiteral("Ziel"), QStringLiteral("Auswahl")});
    tblZuordnung->horizontalHeader()->setStretchLastSection(true);
    tblZuordnung->verticalHeader()->hide();
    tblZuordnung->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblZuordnung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(tblZuordnung, 1);
    lblAktionen = new QLabel(QStringLiteral("<a href=\"mNeu\">Neu</a>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<a href=\"mDelete\">Löschen</a>"), this);
    lay->addWidget(lblAktionen);
    // Both links sit in one label and are told apart by their href; whatever is not "mNeu" deletes
    // the current row.
    connect(lblAktionen, &QLabel::linkActivated, this, [this](const QString& a) {
        if (a == QLatin1String("mNeu"))
            Neu();
        else
            Loeschen();
    });
    // Opening wins over editing: with m_oeffnen set a double click goes to the target even while
    // the frame is editable. Otherwise column 1 alone reacts, as column 0 holds the kind.
    connect(tblZuordnung, &QTableWidget::cellDoubleClicked, this, [this](int, int spalte) {
        if (m_oeffnen)
            GeheZuZiel();
        else if (m_editierbar && spalte == 1)
            AuswahlKlick();
    });
}

// Rebuilds the whole table from m_zeilen. Each combo box captures its row number, so adding or
// removing a row needs this rebuild; otherwise a combo box could change the kind of a neighbouring
// row.
void TFrameDokumentZuordnung::Anzeigen()
{
    const int aktuell = tblZuordnung->currentRow();
    tblZuordnung->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const TZuordnungZeile& z = m_zeilen[r];
        if (m_editierbar) {
            auto* combo = new QComboBox(tblZuordnung);
            // The blank entry carries 0, the kind of a row for which nothing has been chosen yet.
            combo->addItem(QString(), 0);
            // By name, as the kind list is sorted; kinds 6 to 8 only when a row carries them.
            for (int art : {zuordnung::Adresse, zuordnung::Buchung, zuordnung::Fahrzeug, zuordnung::Konto, zuordnung::Verbraucher})
                combo->addItem(ZuordnungsArtName(art), art);
            // Without an entry of its own, a row of kind 6 would make findData return -1 and look
            // unset although it has a kind.
            if (z.art > zuordnung::Fahrzeug)
                combo->addItem(ZuordnungsArtName(z.art), z.art);
            combo->setCurrentIndex(combo->findData(z.art));
            // Connected after the index is set, so that filling the combo box does not reach
            // SetArt, which would wipe the row's target.
            connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, r] { SetArt(r, combo->currentData().toInt()); });
            tblZuordnung->setCellWidget(r, 0, combo);
        } else {
            // A combo box left from edit mode would cover the text item of this cell.
            tblZuordnung->removeCellWidget(r, 0);
            tblZuordnung->setItem(r, 0, new QTableWidgetItem(ZuordnungsArtName(z.art)));
        }
        tblZuordnung->setItem(r, 1, new QTableWidgetItem(z.auswahl));
    }
    // Restores the row that was current before the rebuild, clamped to the new list. With row 2 of
    // three current, a deletion leaves two rows and qBound(0, 2, 1) gives 1; a table without a
    // current row (-1) gets row 0.
    if (!m_zeilen.isEmpty())
        tblZuordnung->setCurrentCell(qBound(0, aktuell, int(m_zeilen.size()) - 1), 1);
}

// Returns true also without a database, with an empty list. If the load itself throws, m_zeilen is
// not assigned and keeps its former rows; the error is logged and false comes back.
bool TFrameDokumentZuordnung::ZuordnungenLaden(int dokumentId)
{
    try {
        // The namespace is written out because inside the class the bare name finds this method,
        // not the free function.
        m_zeilen = GlobalDatabase ? documents::ZuordnungenLaden(GlobalDatabase, dokumentId) : QList<TZuordnungZeile>();
        Anzeigen();
        return true;
    } catch (const std::exception& e) {
        LogException(e, objectName() + QStringLiteral(".ZuordnungenLaden"));
    }
    return false;
}

// Replaces all links of the document by the rows held here, so the list must belong to this
// document before the call. Needs an open GlobalDatabase.
void TFrameDokumentZuordnung::Speichern(int dokumentId) { ZuordnungenSpeichern(GlobalDatabase, dokumentId, m_zeilen); }

// Appends a link whose kind and target are already known, without the lookup. A kind for which
// ZuordnungsSpalte gives no column is ignored; whether the same link is already listed is not
// checked.
void TFrameDokumentZuordnung::AddZuordnung(int art, int id)
{
    if (ZuordnungsSpalte(art).isEmpty())
        return;
    TZuordnungZeile z;
    z.art = art;
    // The slot is the kind minus 1: kind 3 goes to ids[2].
    z.ids[size_t(art - 1)] = id;
    // Also sets auswahlVorhanden, without which ZuordnungenSpeichern drops a row of kinds 1 to 5.
    if (GlobalDatabase)
        ZielBeschreiben(GlobalDatabase, z);
    m_zeilen << z;
    Anzeigen();
}

void TFrameDokumentZuordnung::Clear()
{
    m_zeilen.clear();
    Anzeigen();
}

// The rebuild is needed because column 0 switches between combo boxes and plain text.
void TFrameDokumentZuordnung::SetEditierbar(bool an)
{
    m_editierbar = an;
    lblAktionen->setVisible(an);
    Anzeigen();
}

// Runs from the row's own combo box. It therefore refreshes column 1 alone: Anzeigen would replace
// the combo box whose signal is still being handled.
void TFrameDokumentZuordnung::SetArt(int zeile, int art)
{
    if (zeile < 0 || zeile >= m_zeilen.size())
        return;
    TZuordnungZeile& z = m_zeilen[zeile];
    // The whole row is reset, as the old ID belongs to another table and means nothing for the new
    // kind.
    z = TZuordnungZeile{};
    z.art = art;
    tblZuordnung->setItem(zeile, 1, new QTableWidgetItem(QString()));
}

// Ignores a row of kind 0, for which art - 1 would index before the start of ids.
void TFrameDokumentZuordnung::SetZiel(int zeile, int id)
{
    if (zeile < 0 || zeile >= m_zeilen.size() || m_zeilen[zeile].art == 0)
        return;
    TZuordnungZeile& z = m_zeilen[zeile];
    // Leaves one ID per row. The kind is not stored but derived on loading from the first column
    // above 0, so an old booking ID in ids[1] would turn a row of kind 4 into kind 2 the next time
    // it is loaded.
    z.ids.fill(0);
    z.ids[size_t(z.art - 1)] = id;
    if (GlobalDatabase)
        ZielBeschreiben(GlobalDatabase, z);
    tblZuordnung->setItem(zeile, 1, new QTableWidgetItem(z.auswahl));
}

// Opens the page that belongs to the current row's target. A target that was not found, a kind
// without a page and an action the shell does not offer all end without a message.
void TFrameDokumentZuordnung::GeheZuZiel()
{
    const int r = tblZuordnung->currentRow();
    if (r < 0 || r >= m_zeilen.size() || !m_zeilen[r].auswahlVorhanden)
        return;
    const TZuordnungZeile& z = m_zeilen[r];
    // A booking opens the booking centre on its account.
    if (z.art == zuordnung::Buchung && GlobalDatabase && shell::HasMainAction(shell::action::ShowBuchungscenter)) {
        // The booking centre takes an account, so the booking's KontoID is fetched first. If that
        // query finds nothing, none of the branches below matches and nothing opens.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM Buchung WHERE BuchungID = :b"), {entities::BindInt(QStringLiteral("b"), z.Ziel())})) {
            shell::RunMainAction(shell::action::ShowBuchungscenter, q->GetDataSet()->Field(0).AsInteger());
            return;
        }
    }
    if (z.art == zuordnung::Adresse && shell::ShellDienste().ShowAdressDetails) {
        shell::ShellDienste().ShowAdressDetails(z.Ziel());
        return;
    }
    if (z.art == zuordnung::Konto && shell::HasMainAction(shell::action::ShowKontoverwaltung)) {
        shell::RunMainAction(shell::action::ShowKontoverwaltung, z.Ziel());
        return;
    }
    if (z.art == zuordnung::Verbraucher) {
        frmVbdatenSWH::generateForm();
        frmVbdatenSWH::showForm(z.Ziel());
        return;
    }
    if (z.art == zuordnung::Fahrzeug) {
        frmVerbrauchsdaten::generateForm();
        frmVerbrauchsdaten::showForm(z.Ziel());
        return;
    }
    // Securities, plans and orders have no page to open on one object.
}

// Adds an unset row and drops its kind list down at once. A row that is left without a kind is
// skipped on saving.
void TFrameDokumentZuordnung::Neu()
{
    m_zeilen << TZuordnungZeile{};
    Anzeigen();
    // Anzeigen has just put the selection back on the earlier row, so the new last row is made
    // current here.
    tblZuordnung->setCurrentCell(int(m_zeilen.size()) - 1, 0);
    // While the frame is not editable the cell holds no combo box; the cast then gives null and
    // the list is not opened.
    if (auto* combo = qobject_cast<QComboBox*>(tblZuordnung->cellWidget(int(m_zeilen.size()) - 1, 0))) {
        combo->setFocus();
        combo->showPopup();
    }
}

// Takes the row out of the list without asking; the stored link goes with the next Speichern,
// which rewrites them all.
void TFrameDokumentZuordnung::Loeschen()
{
    const int r = tblZuordnung->currentRow();
    if (r < 0 || r >= m_zeilen.size())
        return;
    m_zeilen.removeAt(r);
    Anzeigen();
}

// Runs the lookup modally for the current row and stores the pick through SetZiel. Cancelling
// leaves the row as it was.
void TFrameDokumentZuordnung::AuswahlKlick()
{
    const int r = tblZuordnung->currentRow();
    if (r < 0 || r >= m_zeilen.size())
        return;
    // Kinds above Fahrzeug have no lookup query, so they are turned away together with unset rows.
    if (m_zeilen[r].art < 1 || m_zeilen[r].art > zuordnung::Fahrzeug) {
        MsgBox(QStringLiteral("Bitte wählen Sie zuerst ein Ziel aus."), mtInformation, mbOk);
        return;
    }
    TFormPopupDokumentZuordnung popup(this);
    popup.LookupLaden(m_zeilen[r].art);
    const QRect zelle = tblZuordnung->visualRect(tblZuordnung->model()->index(r, 1));
    const QPoint unten = tblZuordnung->viewport()->mapToGlobal(zelle.bottomRight());
    // Sets the popup's right edge at the cell's lower right corner, like a drop-down list. With
    // the corner at x = 400 and a width of 520 the left edge would be -120; qMax makes it 0.
    popup.move(qMax(0, unten.x() - popup.width()), unten.y());
    if (popup.exec() == QDialog::Accepted && popup.GewaehlteID() > 0)
        SetZiel(r, popup.GewaehlteID());
}

// ---- the lookup ----

TFormPopupDokumentZuordnung::TFormPopupDokumentZuordnung(QWidget* parent) : QDialog(parent)
{
    resize(520, 300);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    tblLookup = new QTableWidget(this);
    tblLookup->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblLookup->setSelectionMode(QAbstractItemView::SingleSelection);
    tblLookup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblLookup->setSortingEnabled(true);
    tblLookup->verticalHeader()->hide();
    tblLookup->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(tblLookup);
    // A click picks a row, "&Ok" or Enter takes it; the double click stays a shortcut.
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setContentsMargins(6, 4, 6, 6);
    knoepfe->addStretch();
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto* abbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbruch->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(btnOk);
    knoepfe->addWidget(abbruch);
    lay->addLayout(knoepfe);
    // As the default button it also answers the Enter key.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (GewaehlteID() > 0)
            accept();
    });
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    // Accepts without the ID test of the Ok button; AuswahlKlick tests the ID again before it uses
    // it.
    connect(tblLookup, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(tblLookup, &QTableWidget::currentCellChanged, this, [this] { btnOk->setEnabled(GewaehlteID() > 0); });
    // Nothing can be picked before LookupLaden has run; selecting the first row there enables the
    // button through currentCellChanged.
    btnOk->setEnabled(false);
}

void TFormPopupDokumentZuordnung::LookupLaden(int art)
{
    const TLookupArt a = LookupArt(art);
    setWindowTitle(QString::fromUtf8(a.caption));
    // Sorting must be off while the cells are set: a sorted table may move a row as soon as its
    // sort cell arrives, and the remaining cells would land in another row.
    tblLookup->setSortingEnabled(false);
    tblLookup->clear();
    tblLookup->setRowCount(0);
    // The popup then stays without rows and GewaehlteID returns 0.
    if (!GlobalDatabase || !*a.sql)
        return;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    entities::OpenBound(q.get(), QString::fromUtf8(a.sql), {});
    TVXDataSet* ds = q->GetDataSet();
    const int spalten = int(ds->fields.size());
    tblLookup->setColumnCount(spalten);
    QStringList kopf;
    for (const auto& f : ds->fields)
        kopf << f.name;
    tblLookup->setHorizontalHeaderLabels(kopf);
    // The ID column is hidden, not left out, because GewaehlteID reads its item.
    tblLookup->setColumnHidden(0, true);
    tblLookup->setRowCount(ds->RecordCount());
    for (int r = 0; r < ds->RecordCount(); ++r) {
        for (int c = 0; c < spalten; ++c) {
            const TVXField f = ds->FieldAt(r, c);
            QString text = f.AsString();
            // Bookings alone need formatting: the date is stored as a day number, and an amount
            // such as 12.5 is shown as "12,50".
            if (art == zuordnung::Buchung && c == 2)
                text = formatDate(dateFromDayNumber(f.AsFloat()));
            else if (art == zuordnung::Buchung && c == 5)
                text = germanLocale().toString(f.AsFloat(), 'f', 2);
            auto* item = new QTableWidgetItem(text);
            // The ID travels with the item as a number, so it survives sorting and does not depend
            // on the displayed text.
            item->setData(Qt::UserRole, ds->FieldAt(r, 0).AsInteger());
            tblLookup->setItem(r, c, item);
        }
    }
    q->Close();
    tblLookup->setSortingEnabled(true);
    // Chosen after sorting is back on, so that the first row is the one shown at the top.
    if (tblLookup->rowCount() > 0)
        tblLookup->selectRow(0);
}

// Reads the ID from the item, since sorting breaks the tie between table rows and the order of the
// query result.
int TFormPopupDokumentZuordnung::GewaehlteID() const
{
    const int r = tblLookup->currentRow();
    return r >= 0 && tblLookup->item(r, 0) ? tblLookup->item(r, 0)->data(Qt::UserRole).toInt() : 0;
}

// ---- linking existing documents ----

TdlgDokumentZuordnen::TdlgDokumentZuordnen(QWidget* parent) : TPXForm(QStringLiteral("dlgDokumentZuordnen"), parent)
{
    setObjectName(QStringLiteral("dlgDokumentZuordnen"));
    setWindowTitle(QStringLiteral("Bestehendes Dokument zuordnen"));
    resize(760, 480);
    auto* lay = new QVBoxLayout(this);
    auto* teiler = new QSplitter(this);
    FrameOrdner = new TFrameDokumentOrdner(teiler);
    FrameDokumente = new TFrameDokumente(teiler);
    FrameDokumente->SetShowMenuZuordnen(false);
    FrameDokumente->SetShowMenuZuordnungAufheben(false);
    teiler->addWidget(FrameOrdner);
    teiler->addWidget(FrameDokumente);
    // The first argument is the index: the document list, at index 1, gets the factor 2.
    teiler->setStretchFactor(1, 2);
    lay->addWidget(teiler, 1);
    auto* knoepfe = new QHBoxLayout;
    auto* suchen = new QPushButton(QStringLiteral("&Suchen..."), this);
    knoepfe->addWidget(suchen);
    knoepfe->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setDefault(true);
    auto* abbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbruch);
    lay->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &TdlgDokumentZuordnen::OkClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(suchen, &QPushButton::clicked, FrameOrdner, &TFrameDokumentOrdner::Suchen);
    connect(FrameOrdner, &TFrameDokumentOrdner::OrdnerGewechselt, this, [this](int id) {
        FrameDokumente->SetFilterOrdner(id);
        FrameDokumente->Refresh(0);
    });
    connect(FrameDokumente->tblDokumente, &QAbstractItemView::doubleClicked, this, &TdlgDokumentZuordnen::OkClick);
    // The list is filtered and filled explicitly, so its first content does not depend on
    // FocusOrdner emitting OrdnerGewechselt. The filter uses the folder that really has the focus,
    // which need not be the requested 1.
    FrameOrdner->FocusOrdner(1, true);
    FrameDokumente->SetFilterOrdner(FrameOrdner->GetFocusedOrdnerID());
    FrameDokumente->Refresh(0);
}

// Holds the dialog open until something is selected. An empty selection would make
// DokumenteZuordnen return false and appear to the user as a failure.
void TdlgDokumentZuordnen::OkClick()
{
    if (FrameDokumente->GetSelectedCount() == 0) {
        MessageBoxInfo(QStringLiteral("Bitte wählen Sie zuerst ein Dokument aus."));
        return;
    }
    accept();
}

// The result tells whether the dialog was confirmed, not whether linking worked: a failure is
// reported in a message box and still returns true.
bool DokumentZuordnen(const TDokumentFilter& filter)
{
    TdlgDokumentZuordnen dlg(QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const shell::TWarteCursor warten;
    // The dialog object lives until the end of the function, so its selection can still be read
    // after it has closed.
    if (!DokumenteZuordnen(GlobalDatabase, dlg.FrameDokumente->GetDokumentIDs(), filter))
        MsgBox(QStringLiteral("Die Dokumente konnten nicht zugeordnet werden."), mtError, mbOk);
    return true;
}

} // namespace px::documents
