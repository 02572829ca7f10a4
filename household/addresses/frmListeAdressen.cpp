#include "household/addresses/frmListeAdressen.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "controls/grids/GridLayouts.h"
#include "controls/grids/Outldbgr.h"
#include "controls/grids/frmFelderAuswahl.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/reports/uDzoBerichte.h"
#include "household/addresses/frmAdressDialoge.h"
#include "household/addresses/frmAdressenDetails.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>

namespace px::household {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormListeAdressen, &TFormListeAdressen::FormPanel>;

TDZOAdressen* Adressen() { return GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen); }

struct TSpalte {
    int tag;
    const char* titel;
    const char* feld;
};
// The grid's columns with the tags the stored layout names them by.
const TSpalte kSpalten[] = {
    {1, "Empfängerstatus", "Empfaenger"}, {2, "Bezeichnung", "SpeichernUnter"}, {3, "Anrede", "Anrede"}, {4, "Vorname", "Vorname"},
    {5, "weitere Vornamen", "ZusatzVorname"}, {6, "Namenszusatz", "Namenszusatz"}, {7, "Nachname", "Nachname"},
    {8, "Strasse (priv)", "StrassePriv"}, {9, "Strasse (gesch)", "StrasseGesch"}, {10, "PLZ (priv)", "PLZPriv"}, {11, "PLZ (gesch)", "PLZGesch"},
    {12, "Ort (priv)", "OrtPriv"}, {13, "Ort (gesch)", "OrtGesch"}, {14, "Bundesland (priv)", "BundeslandPriv"},
    {15, "Bundesland (gesch)", "BundeslandGesch"}, {16, "Telefon 1 (priv)", "Tel1priv"}, {17, "Telefon 2 (priv)", "Tel2priv"},
    {18, "Fax (priv)", "Faxpriv"}, {19, "Mobil (priv)", "Mobilpriv"}, {20, "Telefon 1 (gesch)", "Tel1gesch"}, {21, "Telefon 2 (gesch)", "Tel2gesch"},
    {22, "Fax (gesch)", "Faxgesch"}, {23, "Mobil (gesch)", "Mobilgesch"}, {24, "Firmenname", "Organisation"}, {25, "Position", "Position"},
    {26, "E-Mail (priv)", "EMailpriv"}, {27, "E-Mail (gesch)", "EMailgesch"}, {28, "Webseite (priv)", "WebSeitepriv"},
    {29, "Webseite (gesch)", "WebSeitegesch"}, {40, "BLZ 1", "BLZ1"}, {41, "Kontonummer 1", "Kontonummer1"}, {42, "BLZ 2", "BLZ2"},
    {43, "Kontonummer 2", "Kontonummer2"}, {44, "BLZ 3", "BLZ3"}, {45, "Kontonummer 3", "Kontonummer3"}, {46, "BLZ 4", "BLZ4"},
    {47, "Kontonummer 4", "Kontonummer4"}, {48, "BLZ 5", "BLZ5"}, {49, "Kontonummer 5", "Kontonummer5"}, {0, "Summe [€]", "SumEuroBetrag"},
};

// The list's grid: its keys, the payee image and the cells "0" and "keine" drawn empty.
class TAdressGrid : public controls::TOutLookDBGrid {
public:
    using TOutLookDBGrid::TOutLookDBGrid;
    std::function<void(int key)> OnTaste;

    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool status = ColumnFieldName(index.column()) == QLatin1String("Empfaenger");
        if (!status && !AdressZellText(index.data().toString()).isEmpty()) {
            TOutLookDBGrid::PaintCell(painter, option, index);
            return;
        }
        const bool hervor = HighlightCell(index);
        QColor grund = hervor ? HighBackColor() : Color();
        if (!hervor && MultiColor())
            grund = (index.row() - std::max(0, rowAt(0))) % 2 == 0 ? Color2() : Color1();
        painter->fillRect(option.rect, grund);
        if (status) {
            const bool aktiv = index.data(Qt::EditRole).toInt() == -1;
            const QIcon bild = style()->standardIcon(aktiv ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton);
            const int s = std::min(16, option.rect.height() - 2);
            bild.paint(painter, QRect(option.rect.left() + 2, option.rect.top() + 1, s, s));
        }
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool strg = e->modifiers() == Qt::ControlModifier;
        if (e->matches(QKeySequence::SelectAll)) {
            selectAll();
            return;
        }
        if (OnTaste && ((strg && (e->key() == Qt::Key_D || e->key() == Qt::Key_N)) ||
                        (e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Delete || e->key() == Qt::Key_F2 || e->key() == Qt::Key_F5)))) {
            OnTaste(e->key());
            return;
        }
        TOutLookDBGrid::keyPressEvent(e);
    }
};

// The visible columns of the grid as a table document (texts inserted as plain text).
void TabelleDokument(const controls::TOutLookDBGrid& grid, const QString& titel, QTextDocument& dok)
{
    QList<int> spalten;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.ColVisible(c))
            spalten << c;
    QTextCursor cur(&dok);
    cur.insertText(titel);
    cur.insertBlock();
    const int zeilen = grid.model()->rowCount();
    QTextTable* t = cur.insertTable(zeilen + 1, int(std::max<qsizetype>(1, spalten.size())));
    for (int i = 0; i < spalten.size(); ++i) {
        t->cellAt(0, i).firstCursorPosition().insertText(grid.ColumnCaption(spalten[i]));
        for (int r = 0; r < zeilen; ++r)
            t->cellAt(r + 1, i).firstCursorPosition().insertText(AdressZellText(grid.model()->index(r, spalten[i]).data().toString()));
    }
}

} // namespace

std::function<QString()>& TFormListeAdressen::BriefkopfDatei()
{
    static std::function<QString()> f = [] {
        QTemporaryFile t(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("Briefkopf-XXXXXX.odt")));
        t.setAutoRemove(false);
        return t.open() ? t.fileName() : QString();
    };
    return f;
}

std::function<void(const QString&)>& TFormListeAdressen::BriefkopfOeffnen()
{
    static std::function<void(const QString&)> f = [](const QString& datei) { QDesktopServices::openUrl(QUrl::fromLocalFile(datei)); };
    return f;
}

TFormListeAdressen::TFormListeAdressen(QWidget* parent) : TPXForm(QStringLiteral("FormListeAdressen"), parent)
{
    Page::Register(this);
    setWindowTitle(QStringLiteral("Adressen"));
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("FormPanel"), QStringLiteral("Adressverwaltung"));
    FormPanel = frame.Panel;
    QVBoxLayout* v = frame.Column;

    auto* grid = new TAdressGrid(FormPanel);
    dbGridAdressen = grid;
    dbGridAdressen->setObjectName(QStringLiteral("dbGridAdressen"));
    dbGridAdressen->SetOptions(controls::dgTitles | controls::dgColumnResize | controls::dgRowSelect | controls::dgMultiSelect |
                               controls::dgAlwaysShowSelection);
    dbGridAdressen->SetReadOnly(true);
    // The stored widths are proportions of the list's width: the list never scrolls sideways.
    dbGridAdressen->SetBeOutlook(true);
    dbGridAdressen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Einfaerben();
    v->addWidget(dbGridAdressen, 1);
    grid->OnTaste = [this](int key) {
        switch (key) {
        case Qt::Key_D:
            DruckenClick();
            break;
        case Qt::Key_N:
            NeueAdresse();
            break;
        case Qt::Key_Delete:
            LoescheAdresseClick();
            break;
        case Qt::Key_F2:
            Bearbeiten();
            break;
        case Qt::Key_F5:
            RefreshBehalteFokus();
            break;
        }
        ArbeitsbereichGenerieren();
    };
    connect(dbGridAdressen, &QAbstractItemView::doubleClicked, this, [this] { Bearbeiten(); });
    dbGridAdressen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbGridAdressen, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QMenu* m = TObjArbeitsbereich::Instance().ContextMenu(); m && !m->isEmpty())
            m->popup(dbGridAdressen->viewport()->mapToGlobal(p));
    });
}

TFormListeAdressen::~TFormListeAdressen() { Page::Unregister(this); }

void TFormListeAdressen::Einfaerben()
{
    QColor schrift;
    dbGridAdressen->SetColor2(GetGridRowColor(0, false, schrift));
    dbGridAdressen->SetColor1(GetGridRowColor(1, false, schrift));
    dbGridAdressen->SetHighBackColor(GetGridRowColor(0, true, schrift));
    dbGridAdressen->SetHighTextColor(schrift);
}

void TFormListeAdressen::ShowPage(int adressId)
{
    if (dbGridAdressen->selectionModel())
        disconnect(dbGridAdressen->selectionModel(), nullptr, this, nullptr);
    SetCurrentFormName(QStringLiteral("FormListeAdressen"));
    TObjHistory& h = TObjHistory::Instance();
    // Coming from the details page, the list stands on the address shown there.
    m_aktuell = adressId;
    if (h.CurrentIndex() >= 0 && h.Entry(h.CurrentIndex()).Name == QLatin1String("Adressen"))
        m_aktuell = int(h.Entry(h.CurrentIndex()).Param);
    RegisterPage();
    TDZOAdressen* a = Adressen();
    if (a) {
        a->SetWhere(QString());
        a->Refresh();
        if (dbGridAdressen->DataModel()->DataSet() == nullptr) {
            std::vector<controls::TColumn> spalten;
            for (const TSpalte& s : kSpalten) {
                controls::TColumn c;
                c.FieldName = QString::fromLatin1(s.feld);
                c.Caption = QString::fromUtf8(s.titel);
                c.Id = s.tag;
                c.Width = s.tag == 2 ? 200 : s.tag == 1 ? 30 : 100;
                if (s.tag == 0)
                    c.Format = QStringLiteral("BE");
                spalten.push_back(c);
            }
            dbGridAdressen->SetDataSet(a->GetListeDataSet(), spalten);
            for (int c = 0; c < dbGridAdressen->ColCount(); ++c) {
                const int tag = dbGridAdressen->ColumnId(c);
                dbGridAdressen->SetColVisible(c, tag == 2 || tag == 40 || tag == 41);
            }
            dbGridAdressen->SetSortState(1, 1);
            controls::KeepDesignedLayout(*dbGridAdressen);
        } else {
            a->GetListeDataSet();
            dbGridAdressen->DataModel()->Refresh();
        }
    }
    if (GlobalDatabase)
        controls::LoadGridFromDB(*GlobalDatabase, *dbGridAdressen, kLayoutZeile);
    if (m_aktuell <= 0 || !Locate(m_aktuell)) {
        if (dbGridAdressen->model()->rowCount() > 0) {
            dbGridAdressen->setCurrentIndex(dbGridAdressen->model()->index(0, 0));
            dbGridAdressen->selectRow(0);
        }
    }
    dbGridAdressen->setFocus();
    connect(dbGridAdressen->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (FormPanel->isVisible())
            try {
                ArbeitsbereichGenerieren();
            } catch (const std::exception& e) {
                LogException(e, QStringLiteral("FormListeAdressen.dbGridAdressenSelectedCountChange"));
            }
    });
    ArbeitsbereichGenerieren();
    ShowHelpTopic(QStringLiteral("Adressverwaltung"));
}

void TFormListeAdressen::RegisterPage()
{
    TObjHistory& h = Page::BeginEntry(QStringLiteral("Adressliste "), [](qintptr p) { Page::Show(int(p)); });
    h.SetParam(m_aktuell);
    h.AddHistory(FormPanel);
}

QList<TAdressEintrag> TFormListeAdressen::Ausgewaehlt() const
{
    QList<TAdressEintrag> e;
    const TVXDataSet* d = dbGridAdressen->DataModel()->DataSet();
    if (!d)
        return e;
    const int idSpalte = d->FieldIndex(QStringLiteral("AdressID"));
    const int nameSpalte = d->FieldIndex(QStringLiteral("SpeichernUnter"));
    for (const QModelIndex& i : dbGridAdressen->selectionModel()->selectedRows(0))
        if (i.row() >= 0 && i.row() < d->RecordCount())
            e << TAdressEintrag{d->FieldAt(i.row(), idSpalte).AsInteger(), d->FieldAt(i.row(), nameSpalte).AsString()};
    return e;
}

int TFormListeAdressen::FokusID() const
{
    const TVXDataSet* d = dbGridAdressen->DataModel()->DataSet();
    const QModelIndex i = dbGridAdressen->currentIndex();
    if (!d || !i.isValid() || i.row() >= d->RecordCount())
        return 0;
    return d->FieldAt(i.row(), d->FieldIndex(QStringLiteral("AdressID"))).AsInteger();
}

bool TFormListeAdressen::Locate(int adressId)
{
    const TVXDataSet* d = dbGridAdressen->DataModel()->DataSet();
    if (!d || adressId <= 0)
        return false;
    const int spalte = d->FieldIndex(QStringLiteral("AdressID"));
    for (int r = 0; r < d->RecordCount(); ++r)
        if (d->FieldAt(r, spalte).AsInteger() == adressId) {
            dbGridAdressen->selectionModel()->clearSelection();
            dbGridAdressen->setCurrentIndex(dbGridAdressen->model()->index(r, 0));
            dbGridAdressen->selectRow(r);
            return true;
        }
    return false;
}

void TFormListeAdressen::RefreshBehalteFokus()
{
    const int fokus = FokusID();
    if (TDZOAdressen* a = Adressen()) {
        a->Refresh();
        a->GetListeDataSet();
    }
    dbGridAdressen->DataModel()->Refresh();
    if (!Locate(fokus) && dbGridAdressen->model()->rowCount() > 0) {
        dbGridAdressen->setCurrentIndex(dbGridAdressen->model()->index(0, 0));
        dbGridAdressen->selectRow(0);
    }
}

void TFormListeAdressen::ArbeitsbereichGenerieren()
{
    if (!dbGridAdressen->DataModel()->DataSet())
        return;
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormListeAdressen> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    const QList<TAdressEintrag> sel = Ausgewaehlt();
    const int n = int(sel.size());
    const bool hat = dbGridAdressen->model()->rowCount() > 0 && n > 0;
    bool benannt = false, aktiv = false;
    if (const TVXDataSet* d = dbGridAdressen->DataModel()->DataSet(); d && dbGridAdressen->currentIndex().isValid()) {
        const int r = dbGridAdressen->currentIndex().row();
        benannt = !d->FieldAt(r, d->FieldIndex(QStringLiteral("Nachname"))).AsString().trimmed().isEmpty();
        aktiv = d->FieldAt(r, d->FieldIndex(QStringLiteral("Empfaenger"))).AsInteger() == -1;
    }
    w.AddItemEx(-1, QString(), QStringLiteral("Adresse"), true, 0);
    w.AddItemEnabled(40, QStringLiteral("m_NeueAdresse"), QStringLiteral("Neue Adresse"), true, true);
    w.AddItemEnabled(43, QStringLiteral("m_Bearbeiten"), QStringLiteral("Bearbeiten"), true, hat && n < 2);
    w.AddItemEnabled(44, QStringLiteral("m_Loeschen"), QStringLiteral("Löschen"), true, hat);
    w.AddItemEnabled(0, QStringLiteral("m_Zusammenfuehren"), QStringLiteral("Zusammenführen"), true, n > 1);
    w.AddItemEnabled(64, QStringLiteral("m_ImportOutlook"), QStringLiteral("Import aus Outlook"), true, true);
    w.AddItemEx(-1, QString(), QStringLiteral("Zahlungsempfänger"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("m_Aktivieren"), QStringLiteral("Empf. aktivieren"), true, hat && (n > 1 || !aktiv));
    w.AddItemEnabled(0, QStringLiteral("m_Deaktivieren"), QStringLiteral("Empf. deaktivieren"), true, hat && (n > 1 || aktiv));
    w.AddItemEx(-1, QString(), QStringLiteral("Drucken / Exportieren"), true, 0);
    w.AddItemEnabled(46, QStringLiteral("m_Drucken"), QStringLiteral("Übersicht drucken"), true, hat);
    w.AddItemEnabled(64, QStringLiteral("m_ExOutlook"), QStringLiteral("Export nach Outlook"), true, hat);
    w.AddItemEnabled(101, QStringLiteral("m_ExWord"), QStringLiteral("Word mit Briefkopf"), true, hat && benannt && n < 2);
    w.AddItemEnabled(60, QStringLiteral("m_ExExcel"), QStringLiteral("Excel-Datei erstellen"), true, hat);
    w.AddItemEnabled(61, QStringLiteral("m_ExHtml"), QStringLiteral("HTML-Datei erstellen"), true, hat);
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("m_Felder"), QStringLiteral("Felder auswählen"), true, true);
    w.AddItemEnabled(0, QStringLiteral("m_StandardGrid"), QStringLiteral("Standardansicht"), true, true);
    w.AddItemEx(-1, QString(), QStringLiteral("PDF"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("mPdfAusgabe"), QStringLiteral("PDF-Datei ausgeben"), true, true);
    w.SetTitle(QStringLiteral("Adressen"));
    w.Render();
}

bool TFormListeAdressen::OnAnchor(const QString& anchor)
{
    const QString a = anchor.toLower();
    if (a == QLatin1String("m_neueadresse"))
        NeueAdresse();
    else if (a == QLatin1String("m_bearbeiten"))
        Bearbeiten();
    else if (a == QLatin1String("m_loeschen"))
        LoescheAdresseClick();
    else if (a == QLatin1String("m_zusammenfuehren"))
        ZusammenfuehrenClick();
    else if (a == QLatin1String("m_importoutlook"))
        ImportOutlookClick();
    else if (a == QLatin1String("m_exoutlook"))
        ExportOutlookClick();
    else if (a == QLatin1String("m_aktivieren") || a == QLatin1String("m_deaktivieren"))
        EmpfAktivierenClick(a == QLatin1String("m_aktivieren"));
    else if (a == QLatin1String("m_drucken"))
        DruckenClick();
    else if (a == QLatin1String("m_exword"))
        ExportWordClick();
    else if (a == QLatin1String("m_exexcel") || a == QLatin1String("m_exhtml"))
        ExportDatei(a == QLatin1String("m_exhtml"));
    else if (a == QLatin1String("mpdfausgabe"))
        PdfAusgabe();
    else if (a == QLatin1String("m_felder"))
        FelderAuswaehlen();
    else if (a == QLatin1String("m_standardgrid"))
        Standardansicht();
    else
        return false;
    try {
        if (FormListeAdressen() == this)
            ArbeitsbereichGenerieren();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormListeAdressen.OnAnchor"));
    }
    return true;
}

void TFormListeAdressen::NeueAdresse()
{
    const int id = ExecNeueAdresse(this);
    if (id <= 0)
        return;
    m_aktuell = id;
    RefreshBehalteFokus();
    Locate(id);
}

void TFormListeAdressen::Bearbeiten()
{
    if (Ausgewaehlt().size() != 1 || FokusID() <= 0)
        return;
    if (const auto& details = ShellDienste().ShowAdressDetails)
        details(FokusID());
}

void TFormListeAdressen::LoescheAdresseClick()
{
    const QList<TAdressEintrag> sel = Ausgewaehlt();
    if (sel.isEmpty() || !GlobalDatabase)
        return;
    TWarteCursor warte;
    // The focus moves off the selection first: to the first unselected row below, else above.
    QSet<int> gewaehlt;
    for (const QModelIndex& i : dbGridAdressen->selectionModel()->selectedRows(0))
        gewaehlt.insert(i.row());
    const int fokusZeile = dbGridAdressen->currentIndex().row();
    int ziel = -1;
    for (int r = fokusZeile + 1; r < dbGridAdressen->model()->rowCount() && ziel < 0; ++r)
        if (!gewaehlt.contains(r))
            ziel = r;
    for (int r = fokusZeile - 1; r >= 0 && ziel < 0; --r)
        if (!gewaehlt.contains(r))
            ziel = r;
    const TVXDataSet* d = dbGridAdressen->DataModel()->DataSet();
    const int zielId = ziel >= 0 && d ? d->FieldAt(ziel, d->FieldIndex(QStringLiteral("AdressID"))).AsInteger() : 0;
    TAdressBuch buch(GlobalDatabase);
    const QList<int> weg = buch.LoeschenMitFragen(sel);
    if (weg.isEmpty())
        return;
    RefreshBehalteFokus();
    if (zielId > 0)
        Locate(zielId);
    m_aktuell = FokusID();
}

void TFormListeAdressen::ZusammenfuehrenClick()
{
    const QList<TAdressEintrag> sel = Ausgewaehlt();
    if (sel.size() <= 1) {
        MsgBox(QStringLiteral("Wählen Sie bitte mindestens 2 Einträge zum Zusammenführen!"), mtInformation, mbOk);
        return;
    }
    if (sel.size() > 1000) {
        MsgBox(QStringLiteral("Wählen Sie bitte höchstens 1000 Einträge zum Zusammenführen!"), mtInformation, mbOk);
        return;
    }
    QStringList namen;
    for (const TAdressEintrag& e : sel)
        namen << e.second;
    const QString wahl = ExecAdressMerge(namen, this);
    if (wahl.isEmpty() || !GlobalDatabase)
        return;
    TWarteCursor warte;
    const int ziel = TAdressBuch::ZielVon(sel, wahl);
    TAdressBuch(GlobalDatabase).Zusammenfuehren(ziel, sel);
    m_aktuell = ziel;
    RefreshBehalteFokus();
    Locate(ziel);
}

void TFormListeAdressen::ImportOutlookClick()
{
    const auto& import = AdressDienste().KontakteImport;
    if (!import) {
        MsgBox(kNichtVerfuegbar + QStringLiteral("Import aus Outlook"), mtInformation, mbOk);
        return;
    }
    if (import()) {
        RefreshBehalteFokus();
        if (dbGridAdressen->model()->rowCount() > 0) {
            dbGridAdressen->selectionModel()->clearSelection();
            dbGridAdressen->setCurrentIndex(dbGridAdressen->model()->index(0, 0));
            dbGridAdressen->selectRow(0);
        }
    }
}

void TFormListeAdressen::ExportOutlookClick()
{
    const auto& export_ = AdressDienste().KontakteExport;
    if (!export_) {
        MsgBox(kNichtVerfuegbar + QStringLiteral("Export nach Outlook"), mtInformation, mbOk);
        return;
    }
    QList<int> ids;
    for (const TAdressEintrag& e : Ausgewaehlt())
        ids << e.first;
    if (!ids.isEmpty())
        export_(ids);
}

void TFormListeAdressen::EmpfAktivierenClick(bool aktiv)
{
    QList<int> ids;
    for (const TAdressEintrag& e : Ausgewaehlt())
        ids << e.first;
    if (ids.isEmpty() || !GlobalDatabase)
        return;
    TAdressBuch(GlobalDatabase).SetEmpfaenger(ids, aktiv);
    RefreshBehalteFokus();
    if (TFormAdressenDetails* d = FormAdressenDetails(); d && ids.contains(d->AdressID()))
        d->cbEmpfaenger->setChecked(aktiv);
}

void BriefkopfErstellen(int id)
{
    TDZOAdressen* a = Adressen();
    if (id <= 0 || !a)
        return;
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
    rq.AddInteger(QStringLiteral("AdressId"), id);
    a->ExecuteAktion(rq, an);
    if (an.GetInteger(QStringLiteral("RC")) < 0)
        return;
    const auto s = [&an](const char* k) { return an.GetString(QString::fromLatin1(k)); };
    if (s("Nachname").trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Der Export nach \"Word mit Briefkopf\" ist nicht möglich!\r\n\r\nBitte geben Sie bei den Adressendetails (Bearbeiten) "
                              "Anrede und Namen ein.\r\nUnter \"Privat\" oder \"Geschäftlich\" sollte eine Adresse eingegeben und\r\n\"Als "
                              "Postadresse verwenden\" markiert sein."),
               mtInformation, mbOk);
        return;
    }
    TBriefkopfDaten b;
    b.geschPost = an.GetBoolean(QStringLiteral("GeschPostAdresse"));
    b.organisation = s("Organisation");
    b.anrede = s("Anrede");
    b.vorname = s("Vorname");
    b.nachname = s("Nachname");
    b.strasseGesch = s("StrasseGesch");
    b.plzGesch = s("PLZGesch");
    b.ortGesch = s("OrtGesch");
    b.strassePriv = s("StrassePriv");
    b.plzPriv = s("PLZPriv");
    b.ortPriv = s("OrtPriv");
    const QString datei = TFormListeAdressen::BriefkopfDatei() ? TFormListeAdressen::BriefkopfDatei()() : QString();
    QString fehler;
    if (datei.isEmpty() || !BriefkopfSchreiben(BriefkopfAbsaetze(b), datei, fehler)) {
        MsgBox(QStringLiteral("Der Briefkopf konnte nicht erstellt werden.") + (fehler.isEmpty() ? QString() : QStringLiteral("\r\n") + fehler),
               mtInformation, mbOk);
        return;
    }
    if (TFormListeAdressen::BriefkopfOeffnen())
        TFormListeAdressen::BriefkopfOeffnen()(datei);
}

void TFormListeAdressen::ExportWordClick() { BriefkopfErstellen(FokusID()); }

void TFormListeAdressen::DruckenClick()
{
    if (Ausgewaehlt().isEmpty())
        return;
    QPrinter drucker;
    drucker.setDocName(QStringLiteral("Adressübersicht"));
    QPrintPreviewDialog dlg(&drucker, this);
    dlg.setWindowTitle(QStringLiteral("Adressübersicht"));
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        QTextDocument dok;
        TabelleDokument(*dbGridAdressen, QStringLiteral("Adressübersicht"), dok);
        dok.print(p);
    });
    dlg.exec();
}

void TFormListeAdressen::ExportDatei(bool html)
{
    int status = -1;
    bool sichtbar = false;
    if (!html)
        for (int c = 0; c < dbGridAdressen->ColCount(); ++c)
            if (dbGridAdressen->ColumnId(c) == 1) {
                status = c;
                sichtbar = dbGridAdressen->ColVisible(c);
                dbGridAdressen->SetColVisible(c, false);
            }
    controls::ExportGridToFile(*dbGridAdressen, html, ExportHooks());
    if (status >= 0)
        dbGridAdressen->SetColVisible(status, sichtbar);
}

controls::TExportHooks& TFormListeAdressen::ExportHooks()
{
    static controls::TExportHooks hooks;
    return hooks;
}

void TFormListeAdressen::PdfAusgabe()
{
    if (!ExportPdfStart(0))
        return;
    if (TObjExportToPDF* doc = PdfExport())
        doc->AddControl(dbGridAdressen, controls::GetGridLayout(*dbGridAdressen), QStringLiteral("Adressenübersicht"));
    ExportPdfEnd();
}

void TFormListeAdressen::FelderAuswaehlen()
{
    controls::TFormFelderauswahl f(this);
    f.LoadColumns(dbGridAdressen);
    f.exec();
    SpeichereLayout();
}

void TFormListeAdressen::Standardansicht()
{
    if (!GlobalDatabase)
        return;
    controls::ResetGridLayout(*GlobalDatabase, *dbGridAdressen, kLayoutZeile, [](int zeile) {
        if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
            b->ResetToDefaults(1, zeile, 0);
    });
    SpeichereLayout();
}

void TFormListeAdressen::SpeichereLayout()
{
    if (GlobalDatabase)
        controls::SaveGridToDB(*GlobalDatabase, *dbGridAdressen, kLayoutZeile);
}

TFormListeAdressen* FormListeAdressen() { return Page::Form(); }

namespace frmListeAdressen {

QWidget* generateForm() { return Page::GenerateLogged(QStringLiteral("frmListeAdressen.generateForm")); }

void destroyForm() { Page::Destroy(); }
void showForm(int adressId) { Page::Show(adressId); }

} // namespace frmListeAdressen

void ShowAdressListe(int adressId)
{
    frmListeAdressen::generateForm();
    frmListeAdressen::showForm(adressId);
}

} // namespace px::household
