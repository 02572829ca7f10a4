#include "online/update/frmKontenauswahl.h"

#include "base/MsgBox.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "online/queue/uOnlineAuftraege.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/start/StartBlockWidgets.h"
#include "data/database/uDzoDatabase.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::online {

namespace {

void MarkiereAktualisieren(bool down)
{
    if (QWidget* main = shell::MainWindow())
        if (auto* b = main->findChild<QAbstractButton*>(QStringLiteral("btnKontenAbrufen")))
            shell::SetMenuButtonDown(b, down);
}

} // namespace

void StartOnlineJob(shell::TKontoKlick klick, int kontoId)
{
    using K = shell::TKontoKlick;
    shell::TShellDienste& d = shell::ShellDienste();
    if (klick == K::Geldkarte) {
        if (d.ImportGeldkarteUmsaetze)
            d.ImportGeldkarteUmsaetze(kontoId);
        return;
    }
    QString caption = QStringLiteral("Umsatzabfrage"), was = QStringLiteral("Umsatzabfrage");
    bool (*queue)(int, bool) = QueueKontoAbfrage;
    if (klick == K::Saldoabfrage) {
        caption = was = QStringLiteral("Saldoabfrage");
        queue = QueueKontostandAbfrage;
    } else if (klick == K::Depotstatus) {
        caption = was = QStringLiteral("Depotabfrage");
        queue = QueueDepotAbfrage;
    } else if (klick != K::Umsatzabfrage) {
        return;
    }
    const int antwort = ExecDirektOderOnlinecenter(
        caption, QStringLiteral("Sie können die ") + was +
                     QStringLiteral(" in das <B>Onlinecenter</B> legen und dann von dort -zusammen mit anderen Aufträgen- ausführen oder <B>direkt "
                                    "an dieser Stelle</B> als einzelne Transaktion ausführen."));
    if (antwort != 6 && antwort != 10)
        return;
    const bool direkt = antwort == 10;
    if (direkt)
        if (auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb))
            korb->ResetDirektSenden();
    if (!queue(kontoId, direkt) || !direkt)
        return;
    if (!d.SendAusgangskorb) {
        MsgBox(QStringLiteral("Das Senden der Aufträge ist in dieser Version nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    if (!d.SendAusgangskorb())
        shell::RunMainAction(shell::action::ShowOnlineHistory, 0, 0);
}

TFormKontenauswahl::TFormKontenauswahl(QWidget* parent) : TPXForm(QStringLiteral("FormKontenauswahl"), parent)
{
    setWindowTitle(QStringLiteral("Konten- & Depotaktualisierung"));
    auto* v = new QVBoxLayout(this);
    auto* panelMain = new QWidget(this);
    panelMain->setObjectName(QStringLiteral("panelMain"));
    auto* pv = new QVBoxLayout(panelMain);
    pv->setContentsMargins(0, 0, 0, 0);
    // A wrapping label takes the height its text needs at any font.
    memText = new QLabel(QStringLiteral("Bitte wählen Sie nun unten die Depots aus, die in \"Korvani Börse\" geführt werden und aktualisiert "
                                        "werden sollen:"),
                         panelMain);
    memText->setObjectName(QStringLiteral("memText"));
    memText->setWordWrap(true);
    pv->addWidget(memText);
    ChLiBxKonten = new QListWidget(panelMain);
    ChLiBxKonten->setObjectName(QStringLiteral("ChLiBxKonten"));
    ChLiBxKonten->setMinimumHeight(175);
    pv->addWidget(ChLiBxKonten, 1);
    v->addWidget(panelMain, 1);
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    v->addWidget(bevel);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAusgangskorb = new QPushButton(QStringLiteral("I&n Onlinecenter"), this);
    btnAusgangskorb->setObjectName(QStringLiteral("btnAusgangskorb"));
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    for (QPushButton* b : {btnOK, btnAusgangskorb, btnAbbrechen})
        h->addWidget(b);
    v->addLayout(h);
    resize(360, 300);

    connect(btnOK, &QPushButton::clicked, this, [this] { Schliessen(mrKontenDirekt); });
    connect(btnAusgangskorb, &QPushButton::clicked, this, [this] { Schliessen(mrKontenOnlinecenter); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &TFormKontenauswahl::reject);
    connect(ChLiBxKonten, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_fuellt)
            return;
        m_modell.Klick(ChLiBxKonten->row(item), item->checkState() == Qt::Checked);
        Knoepfe();
    });
}

void TFormKontenauswahl::Init(int modus, int konto)
{
    m_modell.Init(modus, konto);
    setWindowTitle(m_modell.Caption());
    btnAusgangskorb->setVisible(m_modell.OnlinecenterSichtbar());
    btnOK->setText(m_modell.OkCaption());
    btnOK->setToolTip(m_modell.OkHint() ? QStringLiteral("Die gewählten Abfragen sofort an die Bank senden") : QString());
    memText->setVisible(m_modell.MemoSichtbar());
    Fuellen();
    Knoepfe();
}

void TFormKontenauswahl::Fuellen()
{
    m_fuellt = true;
    ChLiBxKonten->clear();
    for (const TKontenEintrag& e : m_modell.Eintraege()) {
        auto* item = new QListWidgetItem(e.text, ChLiBxKonten);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(e.haken ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, e.id);
    }
    m_fuellt = false;
}

void TFormKontenauswahl::Knoepfe()
{
    btnOK->setEnabled(m_modell.OkEnabled());
    btnAusgangskorb->setEnabled(m_modell.OnlinecenterEnabled());
}

void TFormKontenauswahl::Schliessen(int ergebnis)
{
    m_gewaehlt = m_modell.Gewaehlt();
    done(ergebnis);
}

void TFormKontenauswahl::reject()
{
    m_fuellt = true;
    ChLiBxKonten->clear();
    m_fuellt = false;
    m_gewaehlt.clear();
    done(mrKontenAbbruch);
}

TFormDirektOderOnlinecenter::TFormDirektOderOnlinecenter(QWidget* parent) : TPXForm(QStringLiteral("FormDirektOderOnlinecenter"), parent)
{
    setWindowTitle(QStringLiteral("Saldoabfrage"));
    auto* v = new QVBoxLayout(this);
    advPanel = new QLabel(this);
    advPanel->setObjectName(QStringLiteral("advPanel"));
    advPanel->setTextFormat(Qt::RichText);
    advPanel->setWordWrap(true);
    advPanel->setText(QStringLiteral("Sie können die Saldoabfrage in das <B>Onlinecenter</B> legen und dann von dort -zusammen mit anderen "
                                     "Aufträgen- ausführen oder <B>direkt an dieser Stelle</B> als einzelne Transaktion ausführen."));
    v->addWidget(advPanel, 1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    btnOnlinecenter = new QPushButton(QStringLiteral("I&n Onlinecenter"), this);
    btnOnlinecenter->setObjectName(QStringLiteral("btnOnlinecenter"));
    btnDirekt = new QPushButton(QStringLiteral("&Direkt ausführen"), this);
    btnDirekt->setObjectName(QStringLiteral("btnDirekt"));
    btnDirekt->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    for (QPushButton* b : {btnOnlinecenter, btnDirekt, btnAbbrechen})
        h->addWidget(b);
    v->addLayout(h);
    resize(420, 150);
    connect(btnOnlinecenter, &QPushButton::clicked, this, [this] { done(6); });
    connect(btnDirekt, &QPushButton::clicked, this, [this] { done(10); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { done(mrKontenAbbruch); });
}

int ExecDirektOderOnlinecenter(const QString& caption, const QString& text)
{
    TFormDirektOderOnlinecenter form(shell::MainWindow());
    form.setWindowTitle(caption);
    // The callers' explanations are the program's own texts.
    form.advPanel->setText(text);
    return form.exec();
}

QList<int> ExecKontenauswahl(int modus)
{
    TFormKontenauswahl form(shell::MainWindow());
    form.Init(modus);
    const int r = form.exec();
    return r == mrKontenDirekt || r == mrKontenOnlinecenter ? form.Gewaehlt() : QList<int>();
}

int ExecKontenAktualisieren(bool ausBoerse, int konto)
{
    MarkiereAktualisieren(true);
    int ergebnis = -1;
    {
        TFormKontenauswahl form(shell::MainWindow());
        form.Init(ausBoerse ? KontenauswahlModus::Boerse : KontenauswahlModus::Aktualisierung, ausBoerse ? konto : 0);
        const int r = form.exec();
        ergebnis = KontenAktualisierenAusfuehren(r, form.Gewaehlt(), ausBoerse);
    }
    MarkiereAktualisieren(false);
    return ergebnis;
}

int ExecBestandsabfrage()
{
    TFormKontenauswahl form(shell::MainWindow());
    form.Init(KontenauswahlModus::Bestand);
    const int r = form.exec();
    return BestandsabfrageAusfuehren(r, form.Gewaehlt());
}

void InstallKontenaktualisierung()
{
    shell::TShellDienste& d = shell::ShellDienste();
    d.Kontenauswahl = ExecKontenauswahl;
    d.ExecDirektOderOnlinecenter = ExecDirektOderOnlinecenter;
    d.BoerseKontenauswahl = [](int konto) {
        TFormKontenauswahl form(shell::MainWindow());
        form.Init(KontenauswahlModus::Boerse, konto);
        const int r = form.exec();
        return r == mrKontenDirekt || r == mrKontenOnlinecenter ? form.Gewaehlt() : QList<int>();
    };
    // The bar button "Aktualisieren" and the menu's update of all accounts open the chooser.
    shell::TProgrammbefehle& b = shell::TProgrammbefehle::Instance();
    b.RegisterCommand(QStringLiteral("btnKontenAbrufen"), [] { ExecKontenAktualisieren(false, 0); });
    b.RegisterCommand(QStringLiteral("mAlleKontenAktualisieren"), [] { ExecKontenAktualisieren(false, 0); });
    // The start page's account rows: queries sent at once or put into the online centre.
    shell::SetStartOnlineJobs(StartOnlineJob);
}

bool KontenaktualisierungInstalliert()
{
    const shell::TShellDienste& d = shell::ShellDienste();
    const shell::TProgrammbefehle& b = shell::TProgrammbefehle::Instance();
    return d.Kontenauswahl && d.ExecDirektOderOnlinecenter && b.IsRegistered(QStringLiteral("btnKontenAbrufen")) &&
           b.IsRegistered(QStringLiteral("mAlleKontenAktualisieren"));
}

} // namespace px::online
