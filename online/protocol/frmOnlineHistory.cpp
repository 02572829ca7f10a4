#include "online/protocol/frmOnlineHistory.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "entities/online/uDzoOnlineHistory.h"
#include "entities/settings/uObjUser.h"
#include "data/sql/uVXTransaction.h"
#include "entities/uDzoSql.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

namespace px::online {

using namespace px::shell;

namespace {

QPointer<TFormOnlineHistory>& Instance()
{
    static QPointer<TFormOnlineHistory> form;
    return form;
}

std::vector<TVXFieldDef> Felder()
{
    return {{QStringLiteral("ID"), TFieldType::ftInteger, 0},
            {QStringLiteral("Datum"), TFieldType::ftDateTime, 0},
            {QStringLiteral("Konto"), TFieldType::ftString, 0},
            {QStringLiteral("Aktion"), TFieldType::ftString, 0},
            {QStringLiteral("MText"), TFieldType::ftString, 0},
            {QStringLiteral("FehlerStatus"), TFieldType::ftString, 0}};
}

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
    Instance() = this;
    setWindowTitle(QStringLiteral("Online History"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PanelForm = new QWidget(this);
    PanelForm->setObjectName(QStringLiteral("PanelForm"));
    outer->addWidget(PanelForm);
    auto* v = new QVBoxLayout(PanelForm);
    v->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QLabel(QStringLiteral("Onlinecenter, Onlineprotokoll"), PanelForm);
    kopf->setObjectName(QStringLiteral("PanelUeberschrift"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    kopf->setFont(f);
    kopf->setContentsMargins(8, 4, 8, 4);
    v->addWidget(kopf);

    m_daten.fields = Felder();
    m_daten.Loaded();
    griddxOnlineHistory = new controls::TOutLookDBGrid(PanelForm);
    griddxOnlineHistory->setObjectName(QStringLiteral("griddxOnlineHistory"));
    griddxOnlineHistory->SetOptions(controls::dgTitles | controls::dgColumnResize | controls::dgRowSelect | controls::dgMultiSelect |
                                    controls::dgAlwaysShowSelection);
    const auto spalte = [](const char* feld, const char* titel, int breite, const char* format) {
        controls::TColumn c;
        c.FieldName = QString::fromLatin1(feld);
        c.Caption = QString::fromUtf8(titel);
        c.Width = breite;
        c.Format = QString::fromLatin1(format);
        return c;
    };
    griddxOnlineHistory->SetDataSet(&m_daten, {spalte("Datum", "Datum", 130, "DT"), spalte("Konto", "Konto", 110, "T"),
                                               spalte("Aktion", "Vorgang", 120, "T"), spalte("MText", "Hinweis-Text", 280, "T"),
                                               spalte("FehlerStatus", "Fehlerstatus", 80, "T")});
    QColor schrift;
    griddxOnlineHistory->SetColor2(GetGridRowColor(0, false, schrift));
    griddxOnlineHistory->SetColor1(GetGridRowColor(1, false, schrift));
    griddxOnlineHistory->SetHighBackColor(GetGridRowColor(0, true, schrift));
    griddxOnlineHistory->SetHighTextColor(schrift);
    v->addWidget(griddxOnlineHistory, 1);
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

TFormOnlineHistory::~TFormOnlineHistory()
{
    if (Instance() == this)
        Instance() = nullptr;
}

void TFormOnlineHistory::ShowPage()
{
    const TWarteCursor warten;
    BereinigeOnlineProtokoll(ObjUser().GetOnlineProtokollTage());
    SetCurrentFormName(QStringLiteral("FormOnlineHistory"));
    RegisterPage();
    Lade();
    BaueArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Onlineprotokoll"));
    // The newest entry is focused and selected.
    if (Zeilen() > 0) {
        WaehleZeilen({Zeilen() - 1});
        griddxOnlineHistory->setCurrentIndex(griddxOnlineHistory->model()->index(Zeilen() - 1, 0));
    }
}

void TFormOnlineHistory::RegisterPage()
{
    TObjHistory& h = TObjHistory::Instance();
    h.SetCreateProc([](TObjHistoryElement&) { return frmOnlineHistory::generateForm(); });
    h.SetDestroyProc([](TObjHistoryElement&) { frmOnlineHistory::destroyForm(); });
    h.SetName(QStringLiteral("OnlineHistory"));
    h.SetShowProc([](qintptr p) { frmOnlineHistory::showForm(int(p)); });
    h.SetParam(0);
    h.SetRefreshProc([](QObject*) {
        if (TFormOnlineHistory* f = FormOnlineHistory())
            f->Lade();
    });
    h.AddHistory(PanelForm);
}

void TFormOnlineHistory::Lade()
{
    m_daten.Clear();
    m_daten.fields = Felder();
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT ID, Datum, Konto, Aktion, MText, FehlerStatus FROM OnlineHistory ORDER BY Datum, ID;"));
        q->Open();
        TVXDataSet* d = q->GetDataSet();
        for (d->First(); !d->Eof(); d->Next()) {
            m_daten.AddInt(d->Field(0).AsInteger());
            m_daten.AddFloat(d->Field(1).AsFloat());
            for (int c = 2; c < 6; ++c)
                m_daten.AddText(d->Field(c).AsString());
        }
        q->Close();
    }
    m_daten.Loaded();
    griddxOnlineHistory->DataModel()->Refresh();
    griddxOnlineHistory->selectionModel()->clearSelection();
    griddxOnlineHistory->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    if (Instance() == this && isVisible())
        BaueArbeitsbereich();
}

int TFormOnlineHistory::Zeilen() const { return m_daten.RecordCount(); }
int TFormOnlineHistory::IdIn(int zeile) const { return m_daten.FieldAt(zeile, 0).AsInteger(); }
QString TFormOnlineHistory::TextIn(int zeile, int spalte) const { return m_daten.FieldAt(zeile, spalte).AsString(); }

QList<int> TFormOnlineHistory::Ausgewaehlt() const
{
    QList<int> ids;
    for (const QModelIndex& i : griddxOnlineHistory->selectionModel()->selectedRows(0))
        if (i.row() >= 0 && i.row() < Zeilen())
            ids << IdIn(i.row());
    return ids;
}

void TFormOnlineHistory::WaehleZeilen(const QList<int>& zeilen)
{
    QItemSelection neu;
    for (int row : zeilen) {
        const QModelIndex i = griddxOnlineHistory->model()->index(row, 0);
        neu.select(i, i);
    }
    griddxOnlineHistory->selectionModel()->select(neu, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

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
            DefaultAnchor(QStringLiteral("btnAusgangskorb"));
        else if (anchor == QLatin1String("NoSorting"))
            ShowPage();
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
    const bool zeilen = Zeilen() > 0;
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
    for (const QString& z : hinweis)
        w.AddItem(0, QString(), QStringLiteral("<font color=\"clGray\">") + z + QStringLiteral("</font>"), false);
    w.AddItemEx(-1, QString(), QStringLiteral("PDF"), true, 0);
    w.AddItem(0, QStringLiteral("mPdfAusgabe"), QStringLiteral("PDF-Datei ausgeben"), true);
    w.SetTitle(QStringLiteral("Onlineprotokoll"));
    w.Render();
}

TFormOnlineHistory* FormOnlineHistory() { return Instance().data(); }

namespace frmOnlineHistory {

QWidget* generateForm() { return DockedForm(FormOnlineHistory(), TObjHistory::Instance().Host())->PanelForm; }

void destroyForm()
{
    TFormOnlineHistory* form = FormOnlineHistory();
    if (!form)
        return;
    Instance() = nullptr;
    form->deleteLater();
}

void showForm(int)
{
    if (TFormOnlineHistory* form = FormOnlineHistory())
        form->ShowPage();
}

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
