#include "bookings/rules/frmRegeln.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "bookings/rules/frmRegelEingabe.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/rules/uDzoRegeln.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace px::bookings {

using namespace px::shell;

namespace {

QPointer<TFormRegeln>& Instance()
{
    static QPointer<TFormRegeln> form;
    return form;
}

constexpr int kIdRolle = Qt::UserRole + 1;
constexpr int kSystemRolle = Qt::UserRole + 2;

void MarkiereButton(bool down)
{
    if (QWidget* main = MainWindow())
        if (auto* b = main->findChild<QAbstractButton*>(QStringLiteral("btnRegeln")))
            SetMenuButtonDown(b, down);
}

TDzoRegeln* Regeln() { return GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln); }

// The grid: Delete removes, Ctrl+A selects all rows.
class TRegelGrid : public QTableView {
public:
    using QTableView::QTableView;
    std::function<void()> OnEntf;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Delete && OnEntf) {
            OnEntf();
            return;
        }
        QTableView::keyPressEvent(e);
    }
};

} // namespace

TFormRegeln::TFormRegeln(QWidget* parent) : TPXForm(QStringLiteral("FormRegeln"), parent)
{
    Instance() = this;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    FormPanel = new QWidget(this);
    FormPanel->setObjectName(QStringLiteral("FormPanel"));
    outer->addWidget(FormPanel);
    auto* v = new QVBoxLayout(FormPanel);
    v->setContentsMargins(0, 0, 0, 0);
    m_kopf = new QLabel(QStringLiteral("Regelverwaltung"), FormPanel);
    m_kopf->setObjectName(QStringLiteral("LabelUeberschrift"));
    QFont f = m_kopf->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    m_kopf->setFont(f);
    m_kopf->setContentsMargins(8, 4, 8, 4);
    v->addWidget(m_kopf);
    MDRegeln = new QStandardItemModel(0, 3, this);
    MDRegeln->setHorizontalHeaderLabels({QStringLiteral("Benennung"), QStringLiteral("Kontoname"), QStringLiteral("Aktiv")});
    auto* grid = new TRegelGrid(FormPanel);
    DBGridRegeln = grid;
    DBGridRegeln->setObjectName(QStringLiteral("DBGridRegeln"));
    DBGridRegeln->setModel(MDRegeln);
    DBGridRegeln->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridRegeln->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridRegeln->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridRegeln->setAlternatingRowColors(true);
    DBGridRegeln->verticalHeader()->hide();
    DBGridRegeln->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGridRegeln->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    DBGridRegeln->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    v->addWidget(DBGridRegeln, 1);
    grid->OnEntf = [this] {
        Loeschen();
        BaueArbeitsbereich();
    };
    connect(DBGridRegeln, &QTableView::doubleClicked, this, [this] {
        Bearbeiten();
        BaueArbeitsbereich();
    });
    connect(DBGridRegeln->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (FormPanel->isVisible())
            BaueArbeitsbereich();
    });
    MarkiereButton(true);
}

TFormRegeln::~TFormRegeln()
{
    if (Instance() == this)
        Instance() = nullptr;
}

void TFormRegeln::ShowPage(int kontoFilter)
{
    m_konto = kontoFilter;
    SetCurrentFormName(QStringLiteral("FormRegeln"));
    RegisterPage();
    LoadRegeln();
    if (MDRegeln->rowCount() > 0 && Ausgewaehlt().isEmpty())
        DBGridRegeln->selectRow(0);
    BaueArbeitsbereich();
    ShowHelpTopic(QStringLiteral("Regelverwaltung"));
}

void TFormRegeln::RegisterPage()
{
    TObjHistory& h = TObjHistory::Instance();
    h.SetCreateProc([](TObjHistoryElement&) { return frmRegeln::generateForm(); });
    h.SetDestroyProc([](TObjHistoryElement&) { frmRegeln::destroyForm(); });
    h.SetName(QStringLiteral("Automatismen"));
    h.SetShowProc([](qintptr p) { frmRegeln::showForm(int(p)); });
    h.SetParam(m_konto);
    h.AddHistory(FormPanel);
}

void TFormRegeln::LoadRegeln()
{
    const int aktuell = AktuelleID();
    MDRegeln->removeRows(0, MDRegeln->rowCount());
    TDzoRegeln* r = Regeln();
    if (!r)
        return;
    TVXDataSet* d = r->QtRegelListe(m_konto);
    for (int i = 0; d && i < d->RecordCount(); ++i) {
        d->MoveTo(i);
        auto* name = new QStandardItem(d->FieldByName(QStringLiteral("Benennung")).AsString());
        name->setData(d->FieldByName(QStringLiteral("RegelID")).AsInteger(), kIdRolle);
        name->setData(d->FieldByName(QStringLiteral("SystemRegel")).AsInteger() != 0, kSystemRolle);
        const bool aktiv = d->FieldByName(QStringLiteral("Aktiv")).AsInteger() != 0;
        MDRegeln->appendRow({name, new QStandardItem(d->FieldByName(QStringLiteral("KtoName")).AsString()),
                             new QStandardItem(aktiv ? QStringLiteral("Aktiviert") : QStringLiteral("Nicht aktiviert"))});
    }
    if (aktuell != 0)
        Waehle(aktuell);
}

QList<int> TFormRegeln::Ausgewaehlt() const
{
    QList<int> ids;
    for (const QModelIndex& i : DBGridRegeln->selectionModel()->selectedRows(0))
        ids << i.data(kIdRolle).toInt();
    return ids;
}

int TFormRegeln::AktuelleID() const
{
    const QModelIndex i = DBGridRegeln->currentIndex();
    return i.isValid() ? i.siblingAtColumn(0).data(kIdRolle).toInt() : 0;
}

bool TFormRegeln::Waehle(int regelId)
{
    for (int row = 0; row < MDRegeln->rowCount(); ++row)
        if (MDRegeln->item(row, 0)->data(kIdRolle).toInt() == regelId) {
            DBGridRegeln->selectionModel()->clearSelection();
            DBGridRegeln->setCurrentIndex(MDRegeln->index(row, 0));
            DBGridRegeln->selectRow(row);
            return true;
        }
    return false;
}

void TFormRegeln::BaueArbeitsbereich()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormRegeln> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    const QList<int> sel = Ausgewaehlt();
    const bool einzeln = sel.size() == 1;
    bool erste = false, letzte = false;
    if (einzeln && Regeln())
        Regeln()->IsErsteOderLetzte(sel.first(), erste, letzte);
    w.AddItemEx(-1, QString(), QStringLiteral("Regeln"), true, 0);
    w.AddItemEnabled(40, QStringLiteral("m_Neueregel"), QStringLiteral("Neu"), true, true);
    w.AddItemEnabled(43, QStringLiteral("m_Bearbeiten"), QStringLiteral("Bearbeiten"), true, einzeln);
    w.AddItemEnabled(44, QStringLiteral("m_löschen"), QStringLiteral("Löschen"), true, !sel.isEmpty());
    w.AddItemEnabled(0, QStringLiteral("m_kopieren"), QStringLiteral("Kopieren"), true, !sel.isEmpty());
    w.AddItemEx(-1, QString(), QStringLiteral("Verwaltung"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("m_PrioPlus"), QStringLiteral("Priorität erhöhen"), true, einzeln && !erste);
    w.AddItemEnabled(0, QStringLiteral("m_PrioMinus"), QStringLiteral("Priorität verringern"), true, einzeln && !letzte);
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItemEnabled(0, QStringLiteral("m_Standardansicht"), QStringLiteral("Standardansicht"), true, true);
    w.Render();
}

bool TFormRegeln::OnAnchor(const QString& anchor)
{
    const QString a = anchor.toLower();
    if (a == QLatin1String("m_hilfe_regeln"))
        return false;
    if (a == QLatin1String("m_neueregel")) {
        Neu();
    } else if (a == QLatin1String("m_bearbeiten")) {
        Bearbeiten();
    } else if (a == QStringLiteral("m_löschen")) {
        Loeschen();
    } else if (a == QLatin1String("m_kopieren")) {
        Kopieren();
    } else if (a == QLatin1String("m_prioplus") || a == QLatin1String("m_priominus")) {
        if (Ausgewaehlt().isEmpty())
            return true;
        Verschieben(a == QLatin1String("m_prioplus"));
    } else if (a == QLatin1String("m_standardansicht")) {
        DBGridRegeln->horizontalHeader()->reset();
        DBGridRegeln->sortByColumn(-1, Qt::AscendingOrder);
    } else {
        return false;
    }
    try {
        BaueArbeitsbereich();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("FormRegeln.OnAnchor"));
    }
    return true;
}

void TFormRegeln::Neu()
{
    ExecRegelEingabe(0);
    LoadRegeln();
}

void TFormRegeln::Bearbeiten()
{
    const int id = AktuelleID();
    if (id == 0)
        return;
    ExecRegelEingabe(id);
    LoadRegeln();
}

void TFormRegeln::Loeschen()
{
    const QList<int> sel = Ausgewaehlt();
    TDzoRegeln* r = Regeln();
    if (sel.isEmpty() || !r)
        return;
    if (MsgBox(QStringLiteral("Wollen Sie die Regeln wirklich löschen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    bool system = false;
    for (int row = 0; row < MDRegeln->rowCount(); ++row)
        system = system || (sel.contains(MDRegeln->item(row, 0)->data(kIdRolle).toInt()) && MDRegeln->item(row, 0)->data(kSystemRolle).toBool());
    if (system)
        MsgNichtMehrZeigen(QStringLiteral("Regeln"), QStringLiteral("Systemregeln können nicht gelöscht werden!\r\nDie Regel wird deaktiviert."), true);
    {
        // All or nothing: a failure leaves every selected rule as it was.
        TVXTransaction tx(GlobalDatabase);
        r->Refresh();
        for (int id : sel) {
            if (!r->Seek(id))
                continue;
            if (r->GetSystemRegel()) {
                r->SetAktiv(false);
                r->Post();
            } else {
                r->Delete();
            }
        }
        tx.Commit();
    }
    r->Refresh();
    LoadRegeln();
}

void TFormRegeln::Kopieren()
{
    const QList<int> sel = Ausgewaehlt();
    TDzoRegeln* r = Regeln();
    if (sel.isEmpty() || !r)
        return;
    struct TKopie {
        int typ, konto, e1;
        bool aktiv, system;
        QString t1, t2, t3, name, flag;
    };
    QList<TKopie> kopien;
    bool system = false;
    r->Refresh();
    for (int id : sel) {
        if (!r->Seek(id))
            continue;
        if (r->GetSystemRegel()) {
            system = true;
            continue;
        }
        kopien.push_back({r->GetTypNr(), r->GetKontoID(), r->GetE1(), r->GetAktiv(), r->GetSystemRegel(), r->GetT1(), r->GetT2(), r->GetT3(),
                          r->GetBenennung(), r->GetRegelFlag()});
    }
    if (system)
        MsgNichtMehrZeigen(QStringLiteral("Regeln"), QStringLiteral("Systemregeln können nicht kopiert werden!"), true);
    {
        TVXTransaction tx(GlobalDatabase);
        for (const TKopie& k : kopien) {
            const int sort = r->GetNextSortID();
            r->New();
            r->SetSortID(sort);
            r->SetTypNr(k.typ);
            r->SetAktiv(k.aktiv);
            r->SetKontoID(k.konto);
            r->SetT1(k.t1);
            r->SetT2(k.t2);
            r->SetT3(k.t3);
            r->SetE1(k.e1);
            r->SetBenennung(k.name);
            r->SetSystemRegel(k.system);
            r->SetRegelFlag(k.flag);
            r->Post();
        }
        tx.Commit();
    }
    r->Refresh();
    LoadRegeln();
}

bool TFormRegeln::Verschieben(bool hoch)
{
    const QList<int> sel = Ausgewaehlt();
    TDzoRegeln* r = Regeln();
    if (sel.isEmpty() || !r)
        return false;
    if (sel.size() > 1) {
        MsgBox(QStringLiteral("Bitte nur eine Regel auswählen!"), mtInformation, mbOk);
        return false;
    }
    bool bewegt = false;
    {
        // The two SortIDs change together or not at all.
        TVXTransaction tx(GlobalDatabase);
        r->Refresh();
        bewegt = r->MoveRegel(hoch, sel.first());
        tx.Commit();
    }
    r->Refresh();
    if (bewegt) {
        LoadRegeln();
        Waehle(sel.first());
    }
    return bewegt;
}

TFormRegeln* FormRegeln() { return Instance().data(); }

namespace frmRegeln {

QWidget* generateForm()
{
    if (!FormRegeln()) {
        auto* form = new TFormRegeln(TObjHistory::Instance().Host());
        form->setWindowFlags(Qt::Widget);
        form->hide();
    }
    return FormRegeln()->FormPanel;
}

void destroyForm()
{
    TFormRegeln* form = FormRegeln();
    if (!form)
        return;
    Instance() = nullptr;
    MarkiereButton(false);
    form->deleteLater();
}

void showForm(int kontoFilter)
{
    if (TFormRegeln* form = FormRegeln())
        form->ShowPage(kontoFilter);
}

} // namespace frmRegeln

} // namespace px::bookings
