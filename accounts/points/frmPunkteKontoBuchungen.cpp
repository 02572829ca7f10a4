/*
 * Builds and drives the page that lists the bookings of one points account, with an account combo
 * above the grid and the sum below it. ShowPage fills the combo, settles the account and hands
 * over to cbAuswahlChange, which reloads grid and sum; the refresh of the history entry takes the
 * same route. LadeBuchungen copies the bookings into m_punkte, and grid, deletion and PDF work
 * from that copy, so row numbers and booking ids match until the next load. Links of the workspace
 * arrive as anchors in ArbeitsbereichClick, while the Delete key calls DeleteBuchungen directly.
 */
#include "accounts/points/frmPunkteKontoBuchungen.h"

#include "accounts/points/uPunktecenter.h"
#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridAuswahl.h"
#include "controls/grids/Outldbgr.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/pdf/PdfExport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace px::accounts {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormPunkteKontoBuchungen, &TFormPunkteKontoBuchungen::PanelForm>;

// The page's copy of the bookings; the grid shows date, purpose and amount.
std::vector<TVXFieldDef> Felder()
{
    // The order is binding: LadeBuchungen adds the values of a row in this order, and BuchungIdIn
    // and ExportPdf read them back by index, from 0 for the id to 3 for the amount.
    return {{QStringLiteral("BuchungID"), TFieldType::ftInteger, 0},
            {QStringLiteral("Buchungsdatum"), TFieldType::ftDate, 0},
            {QStringLiteral("Verwendungszweck1bis8"), TFieldType::ftString, 0},
            {QStringLiteral("BetragEUR"), TFieldType::ftFloat, 0}};
}

} // namespace

TFormPunkteKontoBuchungen::TFormPunkteKontoBuchungen(QWidget* parent) : TPXForm(QStringLiteral("FormPunkteKontoBuchungen"), parent)
{
    Page::Register(this);
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("PanelForm"), QStringLiteral("Punkte"));
    PanelForm = frame.Panel;
    QVBoxLayout* v = frame.Column;

    auto* auswahl = new QHBoxLayout();
    auswahl->setContentsMargins(8, 0, 8, 4);
    auto* label = new QLabel(QStringLiteral("Konto:"), PanelForm);
    cbAuswahl = new QComboBox(PanelForm);
    cbAuswahl->setObjectName(QStringLiteral("cbAuswahl"));
    cbAuswahl->setMinimumWidth(240);
    label->setBuddy(cbAuswahl);
    auswahl->addWidget(label);
    auswahl->addWidget(cbAuswahl);
    auswahl->addStretch(1);
    v->addLayout(auswahl);

    // The grid columns below are bound by field name, so the fields are set up first, still
    // without rows.
    m_punkte.fields = Felder();
    m_punkte.Loaded();
    dbgPunkte = new controls::TOutLookDBGrid(PanelForm);
    dbgPunkte->setObjectName(QStringLiteral("dbgPunkte"));
    dbgPunkte->SetOptions(controls::dgTitles | controls::dgColumnResize | controls::dgRowSelect | controls::dgMultiSelect |
                          controls::dgAlwaysShowSelection);
    using controls::Spalte;
    dbgPunkte->SetDataSet(&m_punkte, {Spalte("Buchungsdatum", "Buchungsdatum", 95, "D"),
                                      Spalte("Verwendungszweck1bis8", "Verwendungszweck", 360, "T"),
                                      Spalte("BetragEUR", "Betrag", 90, "F2")});

    // schrift receives the text colour of each call. Just the value of the last one, the
    // highlighted row, is used, so that call must stay directly before SetHighTextColor.
    QColor schrift;
    dbgPunkte->SetColor2(GetGridRowColor(0, false, schrift));
    dbgPunkte->SetColor1(GetGridRowColor(1, false, schrift));
    dbgPunkte->SetHighBackColor(GetGridRowColor(0, true, schrift));
    dbgPunkte->SetHighTextColor(schrift);
    v->addWidget(dbgPunkte, 1);
    auto* entf = new QShortcut(QKeySequence(Qt::Key_Delete), dbgPunkte, this, [this] { DeleteBuchungen(); });
    // Limits the Delete key to moments when the grid itself has the focus; pressed in the combo it
    // deletes no booking.
    entf->setContext(Qt::WidgetShortcut);

    // The information bar with the sum on the right.
    auto* leiste = new QHBoxLayout();
    leiste->setContentsMargins(8, 4, 8, 4);
    leiste->addStretch(1);
    LabelSaldo = new QLabel(PanelForm);
    LabelSaldo->setObjectName(QStringLiteral("LabelSaldo"));
    leiste->addWidget(LabelSaldo);
    v->addLayout(leiste);

    // Filling the combo in ShowPage moves its current index. m_fuellen holds those changes back,
    // otherwise bookings would be loaded for an account that was not chosen.
    connect(cbAuswahl, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_fuellen)
            cbAuswahlChange();
    });
    connect(dbgPunkte, &controls::TOutLookDBGrid::TitleClick, this, &TFormPunkteKontoBuchungen::TitelKlick);
    dbgPunkte->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt reports this point in viewport coordinates, hence the mapping through
    // viewport(). Mapping through the grid would shift the menu by the height of the title row.
    connect(dbgPunkte, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QMenu* m = TObjArbeitsbereich::Instance().ContextMenu(); m && !m->isEmpty())
            m->popup(dbgPunkte->viewport()->mapToGlobal(p));
    });
}

TFormPunkteKontoBuchungen::~TFormPunkteKontoBuchungen() { Page::Unregister(this); }

void TFormPunkteKontoBuchungen::ShowPage(int kontoId)
{
    m_kontoId = kontoId;
    SetCurrentFormName(QStringLiteral("FormPunkteKontoBuchungen"));
    // The history entry takes the id as it was passed in, 0 included, because the first account is
    // picked only further down.
    RegisterPage();
    const QList<std::pair<int, QString>> konten = PunkteKonten();
    {
        m_fuellen = true;
        cbAuswahl->clear();
        for (const auto& [id, name] : konten)
            cbAuswahl->addItem(name, id);
        m_fuellen = false;
    }
    if (m_kontoId <= 0 && !konten.isEmpty())
        m_kontoId = konten.first().first;
    // An id that is not listed gives -1. The combo then has no choice, and cbAuswahlChange goes on
    // with account 0.
    const int index = cbAuswahl->findData(m_kontoId);
    {
        // Set silently and followed by an explicit call: after filling, the first account is
        // already current, so choosing it would raise no signal and load nothing.
        const QSignalBlocker block(cbAuswahl);
        cbAuswahl->setCurrentIndex(index);
    }
    cbAuswahlChange();
    BaueArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Punktecenter"));
}

void TFormPunkteKontoBuchungen::RegisterPage()
{
    // The account id is the parameter from which the callback reopens the page. The refresh runs
    // cbAuswahlChange instead, which keeps the account now shown in the combo.
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Punktecenter"), [](qintptr p) { frmPunkteKontoBuchungen::showForm(int(p)); });
    h.SetParam(m_kontoId);
    h.SetRefreshProc(Page::OnForm(&TFormPunkteKontoBuchungen::cbAuswahlChange));
    h.AddHistory(PanelForm);
}

// Ascending, descending, then the list's own order (newest first) again.
void TFormPunkteKontoBuchungen::TitelKlick(int spalte)
{
    if (spalte < 0 || spalte >= dbgPunkte->ColCount())
        return;
    // A new column starts ascending, and further clicks on it run through 2, 0 and 1 again. Both
    // members start at 0, so the very first click on the date column gives (0 + 1) % 3 = 1 as
    // well.
    m_sortZustand = spalte == m_sortSpalte ? (m_sortZustand + 1) % 3 : 1;
    m_sortSpalte = spalte;
    LadeBuchungen();
}

void TFormPunkteKontoBuchungen::cbAuswahlChange()
{
    // Without a choice the data is invalid and the account becomes 0, for which the list is empty
    // and the sum 0.
    const QVariant id = cbAuswahl->currentData();
    m_kontoId = id.isValid() ? id.toInt() : 0;
    LadeBuchungen();
    LabelSaldo->setText(PunkteSummeText(PunkteSumme(m_kontoId)));
}

void TFormPunkteKontoBuchungen::LadeBuchungen()
{
    // The copy is rebuilt from the database even when just the sort changes. The bookings arrive
    // in the list's own order and state 0 leaves it alone, which is how the third click on a title
    // restores it.
    m_punkte.Clear();
    m_punkte.fields = Felder();
    QList<TPunkteBuchung> liste = PunkteBuchungen(m_kontoId);
    SortierePunkteBuchungen(liste, m_sortSpalte, m_sortZustand);
    for (const TPunkteBuchung& b : liste) {
        // No call marks the end of a row, so number and order of these Add calls must match
        // Felder; one call too few would shift the values that follow.
        m_punkte.AddInt(b.buchungId);
        m_punkte.AddFloat(b.buchungsdatum);
        m_punkte.AddText(QString(b.verwendungszweck));
        m_punkte.AddFloat(b.betrag);
    }
    m_punkte.Loaded();
    dbgPunkte->DataModel()->Refresh();
    // The selection goes by row number and could mark other bookings after the reload, which a
    // following deletion would then hit.
    dbgPunkte->selectionModel()->clearSelection();
    for (int c = 0; c < dbgPunkte->ColCount(); ++c)
        dbgPunkte->SetSortState(c, c == m_sortSpalte ? m_sortZustand : 0);
    // Date and amount as wide as their texts; the purpose takes the rest of the page.
    QHeaderView* kopf = dbgPunkte->horizontalHeader();
    // Sections count grid columns, not fields: the id has no column, so 0 is the date, 1 the
    // purpose and 2 the amount. TitelKlick and SortierePunkteBuchungen use the same numbers.
    kopf->setMinimumSectionSize(30);
    kopf->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    kopf->setSectionResizeMode(1, QHeaderView::Stretch);
    kopf->setSectionResizeMode(2, QHeaderView::ResizeToContents);
}

int TFormPunkteKontoBuchungen::Zeilen() const
{
    return m_punkte.RecordCount();
}

int TFormPunkteKontoBuchungen::BuchungIdIn(int zeile) const
{
    // zeile is a row of the sorted copy, the same numbering the grid shows.
    return m_punkte.FieldAt(zeile, 0).AsInteger();
}

QList<int> TFormPunkteKontoBuchungen::Ausgewaehlt() const
{
    QList<int> ids;
    for (int row : controls::AusgewaehlteZeilen(dbgPunkte, Zeilen()))
        ids << BuchungIdIn(row);
    return ids;
}

void TFormPunkteKontoBuchungen::WaehleZeilen(const QList<int>& zeilen) { controls::WaehleZeilen(dbgPunkte, zeilen); }

void TFormPunkteKontoBuchungen::DeleteBuchungen()
{
    // The ids are read before the question opens, so the answer applies to the bookings that were
    // selected when it was asked.
    const QList<int> ids = Ausgewaehlt();
    if (ids.isEmpty())
        return;
    if (MsgBox(ids.size() == 1 ? QStringLiteral("Möchten Sie die Buchung wirklich löschen?") : QStringLiteral("Möchten Sie die Buchungen wirklich löschen?"),
               mtConfirmation, mbYesNo)
        != mrYes)
        return;
    const TWarteCursor warten;
    LoeschePunkteBuchungen(m_kontoId, ids);
    // List and sum are read again whether or not the deletion went through.
    LadeBuchungen();
    LabelSaldo->setText(PunkteSummeText(PunkteSumme(m_kontoId)));
}

bool TFormPunkteKontoBuchungen::ExportPdf()
{
    // A cancelled file choice ends here, before any output. After a successful start ExportPdfEnd
    // runs in any case, even if no document object was available.
    if (!ExportPdfStart(0))
        return false;
    if (TObjExportToPDF* doc = PdfExport()) {
        doc->AddText(QString());
        doc->AddText(QString());
        doc->AddText(QStringLiteral("Kontoname:\t\t") + cbAuswahl->currentText());
        doc->AddHeading(QStringLiteral("Buchungen"));
        QList<QStringList> zeilen;
        // Takes the rows from the copy, so the table follows the sort order of the grid. Amounts
        // are written the German way: 1234.5 becomes 1.234,50.
        for (int r = 0; r < Zeilen(); ++r)
            zeilen.append({formatDate(m_punkte.FieldAt(r, 1).AsFloat()), m_punkte.FieldAt(r, 2).AsString(),
                           germanLocale().toString(m_punkte.FieldAt(r, 3).AsFloat(), 'f', 2)});
        doc->AddTable({QStringLiteral("Buchungsdatum"), QStringLiteral("Verwendungszweck"), QStringLiteral("Betrag")}, zeilen);
        doc->AddText(LabelSaldo->text());
    }
    ExportPdfEnd();
    return true;
}

bool TFormPunkteKontoBuchungen::ArbeitsbereichClick(const QString& anchor)
{
    // An exception is logged and goes no further, and the link still counts as handled. False is
    // kept for anchors this page does not know.
    try {
        if (anchor == QLatin1String("mLoeschen")) {
            DeleteBuchungen();
            return true;
        }
        if (anchor == QLatin1String("mPdfAusgabe")) {
            ExportPdf();
            return true;
        }
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormPunkteKontoBuchungen.ArbeitsbereichClick"));
        return true;
    }
    return false;
}

void TFormPunkteKontoBuchungen::BaueArbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The workspace is shared and can outlive the page. The pointer turns null when the form is
    // destroyed, and a late click is then reported as not handled.
    QPointer<TFormPunkteKontoBuchungen> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->ArbeitsbereichClick(anchor); }, this);
    w.SetHideIcons(false);
    w.AddItemEx(-1, QString(), QStringLiteral("Buchungen"), true, 0);
    w.AddItem(44, QStringLiteral("mLoeschen"), QStringLiteral("Löschen"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("PDF"), true, 0);
    w.AddItem(0, QStringLiteral("mPdfAusgabe"), QStringLiteral("PDF-Datei ausgeben"), true);
    w.SetTitle(QStringLiteral(" Punkte-Center"));
    w.Render();
}

TFormPunkteKontoBuchungen* FormPunkteKontoBuchungen() { return Page::Form(); }

namespace frmPunkteKontoBuchungen {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

void showForm(int kontoId) { Page::Show(kontoId); }

} // namespace frmPunkteKontoBuchungen

} // namespace px::accounts
