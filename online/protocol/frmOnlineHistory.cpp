#include "online/protocol/frmOnlineHistory.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/GridAuswahl.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "controls/grids/GridSortMemory.h"
#include "entities/online/uDzoOnlineHistory.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

namespace px::online {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormOnlineHistory, &TFormOnlineHistory::PanelForm>;

std::vector<TVXFieldDef> Felder()
{
    return {{QStringLiteral("ID"), TFieldType::ftInteger, 0},
            {QStringLiteral("Datum"), TFieldType::ftDateTime, 0},
            {QStringLiteral("Konto"), TFieldType::ftString, 0},
            {QStringLiteral("Aktion"), TFieldType::ftString, 0},
            {QStringLiteral("MText"), TFieldType::ftString, 0},
            {QStringLiteral("FehlerStatus"), TFieldType::ftString, 0}};
}

// The grid's columns as the query names them; sorting and grouping only ever use these names.
const char* const kSpalten[] = {"Datum", "Konto", "Aktion", "MText", "FehlerStatus"};
const char* const kTitel[] = {"Datum", "Konto", "Vorgang", "Hinweis-Text", "Fehlerstatus"};
constexpr int kSpaltenZahl = 5;
const QString kGruppierText = QStringLiteral(" Ziehen Sie einen Spaltenkopf in diesen Bereich, um nach dieser Spalte zu gruppieren!");
const QString kSpaltenMime = QStringLiteral("application/x-pennox-gridspalte");

void Ausfuehren(const QString& sql, int id = -1)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (id >= 0)
        entities::ExecBound(q.get(), sql, {entities::BindInt(QStringLiteral("id"), id)});
    else
        entities::ExecBound(q.get(), sql, std::initializer_list<entities::TBoundValue>{});
}

} // namespace

void BereinigeOnlineProtokoll(int tage)
{
    // Without a number of days the protocol keeps everything.
    if (tage <= 0)
        return;
    if (auto* h = GlobalDzoAs<TDzoOnlineHistory>(GlobalDzo::OnlineHistory))
        h->DeleteAelterAls(tage);
}

TFormOnlineHistory::TFormOnlineHistory(QWidget* parent) : TPXForm(QStringLiteral("FormOnlineHistory"), parent)
{
    Page::Register(this);
    setWindowTitle(QStringLiteral("Online History"));
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("PanelForm"), QStringLiteral("Onlinecenter, Onlineprotokoll"), TPageFrameStyle::Flush, QStringLiteral("PanelUeberschrift"));
    PanelForm = frame.Panel;
    QVBoxLayout* v = frame.Column;

    GruppierFeld = new QLabel(kGruppierText, PanelForm);
    GruppierFeld->setObjectName(QStringLiteral("GruppierFeld"));
    GruppierFeld->setAcceptDrops(true);
    GruppierFeld->setFrameShape(QFrame::StyledPanel);
    GruppierFeld->setContentsMargins(6, 6, 6, 6);
    GruppierFeld->setStyleSheet(QStringLiteral("color: gray;"));
    GruppierFeld->setToolTip(QStringLiteral("Doppelklick hebt die Gruppierung auf."));
    GruppierFeld->installEventFilter(this);
    v->addWidget(GruppierFeld);

    m_daten.fields = Felder();
    m_daten.Loaded();
    griddxOnlineHistory = new controls::TOutLookDBGrid(PanelForm);
    griddxOnlineHistory->setObjectName(QStringLiteral("griddxOnlineHistory"));
    griddxOnlineHistory->SetOptions(controls::dgTitles | controls::dgColumnResize | controls::dgRowSelect | controls::dgMultiSelect |
                                    controls::dgAlwaysShowSelection);
    using controls::Spalte;
    griddxOnlineHistory->SetDataSet(&m_daten, {Spalte("Datum", "Datum", 130, "DT"), Spalte("Konto", "Konto", 110, "T"),
                                               Spalte("Aktion", "Vorgang", 120, "T"), Spalte("MText", "Hinweis-Text", 280, "T"),
                                               Spalte("FehlerStatus", "Fehlerstatus", 80, "T")});
    QColor schrift;
    griddxOnlineHistory->SetColor2(GetGridRowColor(0, false, schrift));
    griddxOnlineHistory->SetColor1(GetGridRowColor(1, false, schrift));
    griddxOnlineHistory->SetHighBackColor(GetGridRowColor(0, true, schrift));
    griddxOnlineHistory->SetHighTextColor(schrift);
    // A bank's answer runs to several lines: each row shows all of its text.
    griddxOnlineHistory->SetRowsFitText(true);
    v->addWidget(griddxOnlineHistory, 1);
    connect(griddxOnlineHistory, &controls::TOutLookDBGrid::TitleClick, this, &TFormOnlineHistory::SortiereNach);
    griddxOnlineHistory->horizontalHeader()->viewport()->installEventFilter(this);
    auto kurz = [this](const QKeySequence& k, auto fn) {
        auto* s = new QShortcut(k, griddxOnlineHistory, this, fn);
        s->setContext(Qt::WidgetShortcut);
    };
    kurz(QKeySequence(Qt::Key_Delete), [this] { LoeschenSelektiert(); });
    kurz(QKeySequence(Qt::Key_F5), [this] { Lade(); });
    kurz(QKeySequence(Qt::CTRL | Qt::Key_A), [this] { griddxOnlineHistory->selectAll(); });

    griddxOnlineHistory->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(griddxOnlineHistory, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        auto* m = new QMenu(this);
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->addAction(QStringLiteral("Markierten Eintrag löschen"), this, [this] { LoeschenSelektiert(); });
        m->addAction(QStringLiteral("Gesamtes Protokoll löschen"), this, [this] { LoeschenAlles(); });
        m->addSeparator();
        m->addAction(QStringLiteral("Ins Onlinecenter wechseln"), this, [this] { ArbeitsbereichClick(QStringLiteral("mAusgangskorbAnzeigen")); });
        m->popup(griddxOnlineHistory->viewport()->mapToGlobal(p));
    });
}

TFormOnlineHistory::~TFormOnlineHistory() { Page::Unregister(this); }

void TFormOnlineHistory::ShowPage()
{
    const TWarteCursor warten;
    BereinigeOnlineProtokoll(ObjUser().GetOnlineProtokollTage());
    SetCurrentFormName(QStringLiteral("FormOnlineHistory"));
    RegisterPage();
    SortierungLaden();
    Lade();
    BaueArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Onlineprotokoll"));
    // The newest entry is focused and selected.
    int neuste = -1;
    for (int r = 0; r < Zeilen(); ++r)
        if (IdIn(r) > 0 && (neuste < 0 || m_daten.FieldAt(r, 1).AsFloat() > m_daten.FieldAt(neuste, 1).AsFloat() ||
                            (m_daten.FieldAt(r, 1).AsFloat() == m_daten.FieldAt(neuste, 1).AsFloat() && IdIn(r) > IdIn(neuste))))
            neuste = r;
    if (neuste >= 0) {
        WaehleZeilen({neuste});
        griddxOnlineHistory->setCurrentIndex(griddxOnlineHistory->model()->index(neuste, 0));
    }
    MarkBarButton(QLatin1String(kBarButton), true);
}

void TFormOnlineHistory::RegisterPage()
{
    TObjHistory& h = Page::BeginEntry(QStringLiteral("OnlineHistory"), [](qintptr p) { frmOnlineHistory::showForm(int(p)); });
    h.SetParam(0);
    h.SetRefreshProc(Page::OnForm(&TFormOnlineHistory::Lade));
    h.AddHistory(PanelForm);
}

void TFormOnlineHistory::Lade()
{
    m_daten.Clear();
    m_daten.fields = Felder();
    m_eintraege = 0;
    if (GlobalDatabase) {
        // Group column first, then the sorted column, then the protocol's own order.
        QStringList ordnung;
        if (m_gruppe >= 0)
            ordnung << QString::fromLatin1(kSpalten[m_gruppe]);
        for (int c = 0; c < kSpaltenZahl; ++c) {
            const int z = griddxOnlineHistory->SortState(c);
            if (z != 0) {
                ordnung << QString::fromLatin1(kSpalten[c]) + (z == 2 ? QStringLiteral(" DESC") : QString());
                break;
            }
        }
        ordnung << QStringLiteral("Datum") << QStringLiteral("ID");
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT ID, Datum, Konto, Aktion, MText, FehlerStatus FROM OnlineHistory ORDER BY ") +
                      ordnung.join(QStringLiteral(", ")) + QLatin1Char(';'));
        q->Open();
        TVXDataSet* d = q->GetDataSet();
        struct Zeile {
            int id;
            double datum;
            QString text[4];
            QString gruppe;
        };
        std::vector<Zeile> zeilen;
        for (d->First(); !d->Eof(); d->Next()) {
            Zeile z{d->Field(0).AsInteger(), d->Field(1).AsFloat(), {}, {}};
            for (int c = 2; c < 6; ++c)
                z.text[c - 2] = d->Field(c).AsString();
            if (m_gruppe >= 0)
                z.gruppe = m_gruppe == 0 ? formatDate(z.datum) : z.text[m_gruppe - 1];
            zeilen.push_back(std::move(z));
        }
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const Zeile& z = zeilen[i];
            if (m_gruppe >= 0 && (i == 0 || z.gruppe != zeilen[i - 1].gruppe)) {
                size_t n = i;
                while (n < zeilen.size() && zeilen[n].gruppe == z.gruppe)
                    ++n;
                m_daten.AddInt(0);
                m_daten.AddNull();
                m_daten.AddText(QStringLiteral("%1: %2 (%3)").arg(QString::fromUtf8(kTitel[m_gruppe]), z.gruppe).arg(n - i));
                for (int c = 3; c < 6; ++c)
                    m_daten.AddNull();
            }
            m_daten.AddInt(z.id);
            m_daten.AddFloat(z.datum);
            for (const QString& t : z.text)
                m_daten.AddText(QString(t));
            ++m_eintraege;
        }
        q->Close();
    }
    m_daten.Loaded();
    griddxOnlineHistory->DataModel()->Refresh();
    griddxOnlineHistory->selectionModel()->clearSelection();
    griddxOnlineHistory->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    GruppierFeldZeigen();
    if (Page::Form() == this && isVisible())
        BaueArbeitsbereich();
}

void TFormOnlineHistory::SetSortierung(int spalte, int zustand)
{
    for (int c = 0; c < griddxOnlineHistory->ColCount(); ++c)
        griddxOnlineHistory->SetSortState(c, c == spalte ? zustand : 0);
}

void TFormOnlineHistory::SortiereNach(int spalte)
{
    if (spalte < 0 || spalte >= kSpaltenZahl)
        return;
    SetSortierung(spalte, griddxOnlineHistory->SortState(spalte) == 1 ? 2 : 1);
    Lade();
}

void TFormOnlineHistory::GruppiereNach(int spalte)
{
    m_gruppe = spalte >= 0 && spalte < kSpaltenZahl ? spalte : -1;
    Lade();
}

void TFormOnlineHistory::GruppierFeldZeigen()
{
    GruppierFeld->setText(m_gruppe < 0 ? kGruppierText
                                       : QStringLiteral(" Gruppiert nach: %1").arg(QString::fromUtf8(kTitel[m_gruppe])));
}

void TFormOnlineHistory::SortierungSpeichern()
{
    if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
        controls::SaveTableSort(*b, 0, QStringLiteral("OnlineHistory"), griddxOnlineHistory);
}

void TFormOnlineHistory::SortierungLaden()
{
    SetSortierung(-1, 0);
    if (auto* b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte))
        controls::LoadTableSort(*b, 0, QStringLiteral("OnlineHistory"), griddxOnlineHistory);
}

bool TFormOnlineHistory::eventFilter(QObject* o, QEvent* e)
{
    // A column head dragged down out of the header can be dropped on the group field.
    if (o == griddxOnlineHistory->horizontalHeader()->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            m_ziehStart = m->position().toPoint();
            m_ziehSpalte = m->button() == Qt::LeftButton ? griddxOnlineHistory->horizontalHeader()->logicalIndexAt(m_ziehStart) : -1;
        } else if (e->type() == QEvent::MouseMove && m_ziehSpalte >= 0) {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint weg = m->position().toPoint() - m_ziehStart;
            if (qAbs(weg.y()) >= QApplication::startDragDistance() && qAbs(weg.y()) > qAbs(weg.x())) {
                auto* mime = new QMimeData;
                mime->setData(kSpaltenMime, QByteArray::number(m_ziehSpalte));
                m_ziehSpalte = -1;
                auto* drag = new QDrag(this);
                drag->setMimeData(mime);
                drag->exec(Qt::MoveAction);
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_ziehSpalte = -1;
        }
    } else if (o == GruppierFeld) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasFormat(kSpaltenMime)) {
                d->acceptProposedAction();
                return true;
            }
        } else if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasFormat(kSpaltenMime)) {
                bool ok = false;
                const int spalte = d->mimeData()->data(kSpaltenMime).toInt(&ok);
                d->acceptProposedAction();
                if (ok)
                    GruppiereNach(spalte);
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            GruppiereNach(-1);
            return true;
        }
    }
    return TPXForm::eventFilter(o, e);
}

int TFormOnlineHistory::Zeilen() const { return m_daten.RecordCount(); }
int TFormOnlineHistory::Eintraege() const { return m_eintraege; }
int TFormOnlineHistory::IdIn(int zeile) const { return m_daten.FieldAt(zeile, 0).AsInteger(); }
QString TFormOnlineHistory::TextIn(int zeile, int spalte) const { return m_daten.FieldAt(zeile, spalte).AsString(); }

QList<int> TFormOnlineHistory::Ausgewaehlt() const
{
    QList<int> ids;
    for (int row : controls::AusgewaehlteZeilen(griddxOnlineHistory, Zeilen()))
        if (IdIn(row) > 0)
            ids << IdIn(row);
    return ids;
}

void TFormOnlineHistory::WaehleZeilen(const QList<int>& zeilen) { controls::WaehleZeilen(griddxOnlineHistory, zeilen); }

void TFormOnlineHistory::LoeschenSelektiert()
{
    const QList<int> ids = Ausgewaehlt();
    if (ids.isEmpty())
        return;
    if (MsgBox(ids.size() == 1 ? QStringLiteral("Soll der markierte Eintrag gelöscht werden?") : QStringLiteral("Sollen die markierten Einträge gelöscht werden?"),
               mtConfirmation, mbYesNo) != mrYes)
        return;
    {
        TVXTransaction tx(GlobalDatabase);
        for (int id : ids)
            Ausfuehren(QStringLiteral("DELETE FROM OnlineHistory WHERE ID=:id;"), id);
        tx.Commit();
    }
    Lade();
}

void TFormOnlineHistory::LoeschenAlles()
{
    if (MsgBox(QStringLiteral("Sollen wirklich alle Einträge gelöscht werden?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    Ausfuehren(QStringLiteral("DELETE FROM OnlineHistory;"));
    Lade();
}

bool TFormOnlineHistory::ExportPdf()
{
    if (!ExportPdfStart(0))
        return false;
    if (TObjExportToPDF* doc = PdfExport()) {
        doc->AddHeading(QStringLiteral("Onlineprotokoll"));
        QList<QStringList> zeilen;
        for (int r = 0; r < Zeilen(); ++r)
            if (IdIn(r) > 0)
                zeilen.append({formatDate(m_daten.FieldAt(r, 1).AsFloat()), TextIn(r, 2), TextIn(r, 3), TextIn(r, 4), TextIn(r, 5)});
        doc->AddTable({QStringLiteral("Datum"), QStringLiteral("Konto"), QStringLiteral("Vorgang"), QStringLiteral("Hinweis-Text"),
                       QStringLiteral("Fehlerstatus")},
                      zeilen);
    }
    ExportPdfEnd();
    return true;
}

bool TFormOnlineHistory::ArbeitsbereichClick(const QString& anchor)
{
    try {
        if (anchor == QLatin1String("mLoeschenSelektiert"))
            LoeschenSelektiert();
        else if (anchor == QLatin1String("mLoeschenAlles"))
            LoeschenAlles();
        else if (anchor == QLatin1String("mAusgangskorbAnzeigen"))
            DispatchCommand(QStringLiteral("btnAusgangskorb"));
        else if (anchor == QLatin1String("NoSorting")) {
            SetSortierung(-1, 0);
            m_gruppe = -1;
            SortierungSpeichern();
            ShowPage();
        }
        else if (anchor == QLatin1String("mPdfAusgabe"))
            ExportPdf();
        else
            return false;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormOnlineHistory.ArbeitsbereichClick"));
    }
    return true;
}

void TFormOnlineHistory::BaueArbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormOnlineHistory> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->ArbeitsbereichClick(anchor); }, this);
    w.SetHideIcons(true);
    const bool zeilen = Eintraege() > 0;
    w.AddItemEx(-1, QString(), QStringLiteral("Löschen"), true, 0);
    w.AddItem(0, QStringLiteral("mLoeschenSelektiert"), QStringLiteral("Markierten Eintrag"), zeilen);
    w.AddItem(0, QStringLiteral("mLoeschenAlles"), QStringLiteral("Gesamtes Protokoll"), zeilen);
    w.AddItemEx(-1, QString(), QStringLiteral("Wechseln zu"), true, 0);
    w.AddItem(0, QStringLiteral("mAusgangskorbAnzeigen"), QStringLiteral("Onlinecenter"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItem(0, QStringLiteral("NoSorting"), QStringLiteral("Standardansicht"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Hinweis"), true, 0);
    const int tage = ObjUser().GetOnlineProtokollTage();
    const QStringList hinweis{QStringLiteral("Die Einträge werden"),
                              tage > 0 ? QStringLiteral("%1 Tage gespeichert").arg(tage) : QStringLiteral("dauerhaft gespeichert"),
                              QString(), QStringLiteral("Bei fehlerhaften"), QStringLiteral("Transaktionen mit"),
                              QStringLiteral("TAN-Eingabe ist die"), QStringLiteral("TAN möglicherweise"), QStringLiteral("verbraucht!")};
    // Text without a function: an empty anchor would make each line a heading of its own, which stays hidden.
    for (const QString& z : hinweis)
        w.AddItemEnabled(0, QStringLiteral("mDummyAnchor"), QStringLiteral("<font color=\"clGray\">") + z + QStringLiteral("</font>"), true, false);
    w.AddItemEx(-1, QString(), QStringLiteral("PDF"), true, 0);
    w.AddItem(0, QStringLiteral("mPdfAusgabe"), QStringLiteral("PDF-Datei ausgeben"), true);
    w.SetTitle(QStringLiteral("Onlineprotokoll"));
    w.Render();
}

TFormOnlineHistory* FormOnlineHistory() { return Page::Form(); }

namespace frmOnlineHistory {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

void showForm(int) { Page::Show(); }

} // namespace frmOnlineHistory

void InstallOnlineProtokoll()
{
    RegisterMainAction(action::ShowOnlineHistory, [](int) {
        frmOnlineHistory::generateForm();
        frmOnlineHistory::showForm(0);
        return 1;
    });
}

} // namespace px::online
