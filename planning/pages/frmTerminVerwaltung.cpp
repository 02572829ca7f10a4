#include "planning/pages/frmTerminVerwaltung.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "bookings/receipts/frmNeuerBeleg.h"
#include "data/database/uDzoDatabase.h"
#include "entities/uDzoSql.h"
#include "payments/frmNeuerAuftrag.h"
#include "payments/uAuftragModell.h"
#include "planning/pages/frmFrameTermin.h"
#include "planning/pages/frmFrameZahlungenUebersicht.h"
#include "planning/pages/frmTerminkalender.h"
#include "planning/pages/uTerminModell.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>

namespace px::planning {

using namespace px::shell;

namespace {

QPointer<TFormTerminVerwaltung>& Instance()
{
    static QPointer<TFormTerminVerwaltung> form;
    return form;
}

void MarkiereButton(bool down)
{
    if (QWidget* main = MainWindow())
        if (auto* b = main->findChild<QAbstractButton*>(QStringLiteral("btnTermine")))
            SetMenuButtonDown(b, down);
}

void Befehl(const QString& name) { ExecuteProgrammbefehl(TProgrammbefehle::Instance().FindComponent(name)); }

} // namespace

TFormTerminVerwaltung::TFormTerminVerwaltung(QWidget* parent) : TPXForm(QStringLiteral("FormTerminVerwaltung"), parent)
{
    Instance() = this;
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    pnlFormWindow = new QWidget(this);
    pnlFormWindow->setObjectName(QStringLiteral("pnlFormWindow"));
    aussen->addWidget(pnlFormWindow);
    auto* v = new QVBoxLayout(pnlFormWindow);
    v->setContentsMargins(4, 4, 4, 4);
    auto* kopf = new QLabel(QStringLiteral("Zahlungsverwaltung"), pnlFormWindow);
    kopf->setObjectName(QStringLiteral("LabelUeberschrift"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    kopf->setFont(f);
    v->addWidget(kopf);
    FrameUebersicht = new TFrameZahlungenUebersicht(pnlFormWindow);
    v->addWidget(FrameUebersicht);
    auto* wahl = new QHBoxLayout;
    wahl->addWidget(new QLabel(QStringLiteral("Ansicht:"), pnlFormWindow));
    cbWahl = new QComboBox(pnlFormWindow);
    cbWahl->setObjectName(QStringLiteral("cbWahl"));
    cbWahl->addItems({QStringLiteral("Alle Buchungen"), QStringLiteral("Bankseitig verwaltet "), QStringLiteral("Programmintern verwaltet"),
                      QStringLiteral("Nur für Planungszwecke")});
    wahl->addWidget(cbWahl);
    wahl->addSpacing(12);
    wahl->addWidget(new QLabel(QStringLiteral("Konto:"), pnlFormWindow));
    cbAuswahl = new QComboBox(pnlFormWindow);
    cbAuswahl->setObjectName(QStringLiteral("cbAuswahl"));
    cbAuswahl->setMinimumWidth(160);
    wahl->addWidget(cbAuswahl);
    wahl->addStretch(1);
    v->addLayout(wahl);
    FrameTermin = new TFrameTermin(pnlFormWindow);
    FrameTermin->Init(10, 0);
    FrameTermin->SetFooterVersteckt(true);
    v->addWidget(FrameTermin, 1);
    connect(cbWahl, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            SetAnsicht(i + 1);
    });
    connect(cbAuswahl, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            SetKontoFilter(cbAuswahl->itemData(i).toInt());
    });
    connect(FrameTermin, &TFrameTermin::TerminDoppelklick, this, [this](int) { Bearbeiten(); });
    connect(FrameTermin->DBGridTermine, &QTableView::clicked, this, [this] { ArbeitsbereichGenerieren(); });
    FrameTermin->DBGridTermine->installEventFilter(this);
    MarkiereButton(true);
}

TFormTerminVerwaltung::~TFormTerminVerwaltung()
{
    if (Instance() == this)
        Instance() = nullptr;
}

void TFormTerminVerwaltung::ShowPage(int terminId)
{
    SetCurrentFormName(QStringLiteral("FormTerminVerwaltung"));
    TObjHistory& h = TObjHistory::Instance();
    h.SetCreateProc([](TObjHistoryElement&) { return frmTerminVerwaltung::generateForm(); });
    h.SetDestroyProc([](TObjHistoryElement&) { frmTerminVerwaltung::destroyForm(); });
    h.SetName(QStringLiteral("Zahlungsverwaltung"));
    h.SetShowProc([](qintptr p) { frmTerminVerwaltung::showForm(p); });
    h.SetParam(terminId);
    h.SetRefreshProc([](QObject*) {
        if (TFormTerminVerwaltung* f = FormTerminVerwaltung())
            f->RefreshListe();
    });
    h.AddHistory(pnlFormWindow);
    // Due schedules are booked before the list shows them.
    if (const auto& faellig = ShellDienste().ProcessFaelligeTermine)
        faellig();
    {
        const QSignalBlocker sperre(cbWahl);
        cbWahl->setCurrentIndex(0);
    }
    m_ansicht = Ansicht::Alle;
    FillKontoAuswahl();
    m_konto = 0;
    LoadListe();
    if (terminId > 0)
        Auswaehlen(terminId);
    ArbeitsbereichGenerieren();
    ShowHelpTopic(QStringLiteral("Zahlungsverwaltung"));
}

void TFormTerminVerwaltung::FillKontoAuswahl()
{
    const QSignalBlocker sperre(cbAuswahl);
    cbAuswahl->clear();
    cbAuswahl->addItem(QStringLiteral("Alle Konten"), 0);
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern WHERE KontoTyp < 400 AND KontoTyp <> 304 ORDER BY KontoID"),
                            std::initializer_list<entities::TBoundValue>{});
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            cbAuswahl->addItem(q->GetDataSet()->FieldAt(r, 1).AsString(), q->GetDataSet()->FieldAt(r, 0).AsInteger());
    }
    cbAuswahl->setCurrentIndex(0);
}

void TFormTerminVerwaltung::LoadListe()
{
    FrameUebersicht->LoadDaten(m_konto);
    const QList<TZahlungsZeile> liste = ZahlungsListe(GlobalDatabase, m_ansicht, m_konto);
    QList<TTerminZeile> zeilen(liste.cbegin(), liste.cend());
    FrameTermin->Modell->SetZeilen(zeilen, TTerminModell::LadeOnlineKonten());
}

void TFormTerminVerwaltung::RefreshListe()
{
    const int aktuell = FrameTermin->AktuelleTerminID();
    LoadListe();
    if (aktuell > 0)
        Auswaehlen(aktuell);
    ArbeitsbereichGenerieren();
}

void TFormTerminVerwaltung::SetAnsicht(int ansicht)
{
    m_ansicht = ansicht;
    if (cbWahl->currentIndex() != ansicht - 1) {
        const QSignalBlocker sperre(cbWahl);
        cbWahl->setCurrentIndex(ansicht - 1);
    }
    LoadListe();
    ArbeitsbereichGenerieren();
}

void TFormTerminVerwaltung::SetKontoFilter(int kontoId)
{
    m_konto = kontoId;
    LoadListe();
    ArbeitsbereichGenerieren();
}

void TFormTerminVerwaltung::Auswaehlen(int terminId)
{
    const int zeile = FrameTermin->Modell->ZeileVon(terminId);
    if (zeile < 0)
        return;
    QTableView* grid = FrameTermin->DBGridTermine;
    grid->setCurrentIndex(FrameTermin->Modell->index(zeile, TTerminModell::Empfaenger));
    grid->selectRow(zeile);
    grid->setFocus();
}

QList<int> TFormTerminVerwaltung::Ausgewaehlt() const
{
    QList<int> ids;
    if (QItemSelectionModel* s = FrameTermin->DBGridTermine->selectionModel())
        for (const QModelIndex& i : s->selectedRows())
            ids << FrameTermin->Modell->data(FrameTermin->Modell->index(i.row(), 0), Qt::UserRole).toInt();
    if (ids.isEmpty() && FrameTermin->AktuelleTerminID() > 0)
        ids << FrameTermin->AktuelleTerminID();
    return ids;
}

void TFormTerminVerwaltung::Bearbeiten()
{
    const QList<int> ids = Ausgewaehlt();
    if (ids.size() != 1)
        return;
    if (TerminImDialog(ids.first(), true))
        RefreshListe();
}

void TFormTerminVerwaltung::Loeschen()
{
    const QList<int> ids = Ausgewaehlt();
    if (ids.isEmpty())
        return;
    // Esc or closing the box deletes nothing.
    if (MsgBox(QStringLiteral("Wollen Sie wirklich löschen?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        const TLoeschErgebnis e = TermineLoeschen(GlobalDatabase, ids);
        if (!e.behalten.isEmpty())
            MsgBox(QStringLiteral("Diese Zahlungen wurden nicht gelöscht:\r\n") + e.behalten.join(QStringLiteral("\r\n")), mtInformation, mbOk);
    } catch (const std::exception& ex) {
        LogException(ex, QStringLiteral("TFormTerminVerwaltung.Loeschen"));
        MsgBox(QStringLiteral("Die Zahlungen konnten nicht gelöscht werden:\r\n") + QString::fromUtf8(ex.what()), mtError, mbOk);
    }
    RefreshListe();
}

bool TFormTerminVerwaltung::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == FrameTermin->DBGridTermine && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        Loeschen();
        return true;
    }
    return TPXForm::eventFilter(watched, e);
}

void TFormTerminVerwaltung::ArbeitsbereichGenerieren()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    QPointer<TFormTerminVerwaltung> self(this);
    w.Clear([self](QObject*, const QString& anker, bool& handled) {
        handled = true;
        if (self)
            self->OnAnchor(anker);
    }, this);
    const int n = Ausgewaehlt().size();
    int art = 0;
    if (n == 1)
        for (const TTerminZeile& z : FrameTermin->Modell->Zeilen())
            if (z.TerminID == Ausgewaehlt().first())
                art = z.Art;
    const bool zeilen = FrameTermin->Modell->rowCount() > 0;
    w.AddItemEx(-1, QString(), QStringLiteral("Ansicht"), true, 0);
    w.AddItem(0, QStringLiteral("AlleBuchungen"), QStringLiteral("Alle Buchungen"), true);
    w.AddItem(0, QStringLiteral("Bankseitig"), QStringLiteral("Bankseitig verwaltet"), true);
    w.AddItem(0, QStringLiteral("Intern"), QStringLiteral("Programmintern verwaltet"), true);
    w.AddItem(0, QStringLiteral("Planung"), QStringLiteral("Nur für Planungszwecke"), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Neu"), true, 0);
    const std::tuple<int, const char*, const char*> neu[] = {
        {10, "cmUeberweisung", "Überweisung"}, {16, "cmTerminueberweisung", "Terminauftrag"}, {18, "cmDauerauftrag", "Dauerauftrag"},
        {85, "cmEUUeberweisung", "EU-Überweisung"}, {14, "cmLastschrift", "Lastschrift"},   {80, "cmAusgabe", "Ausgabe"},
        {81, "cmGutschrift", "Einnahme/Gutschrift"}, {82, "cmRegelmBuch", "Regelmäßige Zahlung"}};
    for (const auto& [icon, anker, text] : neu)
        w.AddItem(icon, QString::fromLatin1(anker), QString::fromUtf8(text), true);
    w.AddItemEx(-1, QString(), QStringLiteral("Bearbeiten"), true, 0);
    w.AddItemEnabled(43, QStringLiteral("m_Bearbeiten"), QStringLiteral("Zahlung bearbeiten"), true, zeilen && n == 1 && art != 39);
    w.AddItemEnabled(44, QStringLiteral("m_loeschen"), QStringLiteral("Löschen"), true, zeilen && n > 0);
    w.AddItemEx(-1, QString(), QStringLiteral("Wechseln zu"), true, 0);
    w.AddItem(84, QStringLiteral("m_Liquiditaet"), QStringLiteral("Prognose"), true);
    w.AddItem(9, QStringLiteral("m_Kalender"), QStringLiteral("Zahlungskalender"), true);
    w.AddItem(4, QStringLiteral("m_Ausgefuehrte"), QStringLiteral("Buchungen"), true);
    w.SetTitle(QStringLiteral("Zahlungen"));
    w.Render();
}

bool TFormTerminVerwaltung::OnAnchor(const QString& name)
{
    const QString k = name.toLower();
    namespace Auftragsart = payments::Auftragsart;
    const std::pair<const char*, int> auftraege[] = {{"cmueberweisung", Auftragsart::Ueberweisung}, {"cmlastschrift", Auftragsart::Lastschrift},
                                                     {"cmterminueberweisung", Auftragsart::Termin},  {"cmdauerauftrag", Auftragsart::Dauer},
                                                     {"cmeuueberweisung", Auftragsart::EU},          {"cmneuerepayauftrag", Auftragsart::EMail}};
    for (const auto& [anker, art] : auftraege)
        if (k == QLatin1String(anker)) {
            if (payments::ExecNeuerAuftrag(art, payments::Ausfuehrung::Online, payments::Modus::Neu, 0, m_konto))
                RefreshListe();
            return true;
        }
    if (k == QLatin1String("allebuchungen"))
        SetAnsicht(Ansicht::Alle);
    else if (k == QLatin1String("bankseitig"))
        SetAnsicht(Ansicht::Bankseitig);
    else if (k == QLatin1String("intern"))
        SetAnsicht(Ansicht::Intern);
    else if (k == QLatin1String("planung"))
        SetAnsicht(Ansicht::Planung);
    else if (k == QLatin1String("cmausgabe") || k == QLatin1String("cmgutschrift")) {
        if (bookings::ExecNeuerBeleg(m_konto, k == QLatin1String("cmausgabe") ? 1 : 2, 0))
            RefreshListe();
    } else if (k == QLatin1String("cmregelmbuch")) {
        if (ExecuteProgrammbefehl(TProgrammbefehle::Instance().FindComponent(QStringLiteral("mRegelmBuch"))) == TCommandResult::Ran)
            TObjHistory::Instance().RefreshCurrent();
    } else if (k == QLatin1String("m_bearbeiten") || k == QLatin1String("m_ausfuehren") || k == QLatin1String("m_ausgefuehrt")) {
        Bearbeiten();
    } else if (k == QLatin1String("m_loeschen")) {
        Loeschen();
    } else if (k == QLatin1String("m_liquiditaet")) {
        Befehl(QStringLiteral("mPrognose"));
    } else if (k == QLatin1String("m_ausgefuehrte")) {
        Befehl(QStringLiteral("mBuchungsCenter"));
    } else if (k == QLatin1String("m_kalender")) {
        frmTerminKalender::generateForm();
        frmTerminKalender::showForm(0);
    }
    return true;
}

TFormTerminVerwaltung* FormTerminVerwaltung() { return Instance().data(); }

namespace frmTerminVerwaltung {

QWidget* generateForm() { return DockedForm(FormTerminVerwaltung(), TObjHistory::Instance().Host())->pnlFormWindow; }

void destroyForm()
{
    TFormTerminVerwaltung* form = FormTerminVerwaltung();
    if (!form)
        return;
    Instance() = nullptr;
    MarkiereButton(false);
    form->deleteLater();
}

void showForm(qintptr terminId)
{
    if (TFormTerminVerwaltung* form = FormTerminVerwaltung())
        form->ShowPage(int(terminId));
}

} // namespace frmTerminVerwaltung

} // namespace px::planning
