/*
 * Wraps the schedule view in a window with buttons for details, printing, export and explanations.
 * ExecTilgForm builds the form on the stack, hands it the plan or engine and either runs it
 * modally or prints without showing it. The view does its first fill only when the form is first
 * shown, so the source must be set before that. After each change the view emits Geaendert, and
 * folge then adjusts the title and the buttons.
 */
#include "financing/calculators/views/TilgPlan.h"

#include "financing/calculators/info/frmHtml.h"

#include "base/MsgBox.h"
#include "financing/calculators/prints/FinanzDrucke.h"
#include "financing/calculators/views/GRS.h"
#include "financing/calculators/views/TilgPlanView.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace px {

namespace {

QPointer<TTilgForm>& instanz()
{
    static QPointer<TTilgForm> f;
    return f;
}

} // namespace

TTilgForm::TTilgForm(QWidget* parent) : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TTilgForm"));
    setWindowTitle(QStringLiteral("Tilgungsplan"));
    setMinimumSize(640, 435);
    instanz() = this;
    auto* lay = new QVBoxLayout(this);
    m_view = new TTilgPlanView(false, this);
    lay->addWidget(m_view, 1);
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and the Enter key would
        // then press one of them.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
        return b;
    };
    btnDetails = knopf(QStringLiteral("Details"), "btnDetails");
    btnDrucken = knopf(QStringLiteral("Drucken"), "TransparentButton2");
    knoepfe->addStretch(1);
    btnExport = knopf(QStringLiteral("Excel-Export"), "TransparentButton1");
    btnErl = knopf(QStringLiteral("Erläutern"), "btnErl");
    btnSchliessen = knopf(QStringLiteral("Schließen"), "btnSchliessen");
    Button1 = knopf(QStringLiteral("Button1"), "Button1");
    Button1->hide();
    lay->addLayout(knoepfe);

    connect(btnDetails, &QPushButton::clicked, this, [this] {
        m_view->CloseInfoWindows();
        m_view->ShowEinzelbausteine();
    });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { m_view->Drucken(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { m_view->Exportieren(); });
    connect(btnErl, &QPushButton::clicked, this, [this] {
        // Indexed by tab position, so the entries must keep the order in which TTilgPlanView adds
        // its nine tabs. Positions 6 and 7 are the two charts and share a page. An index outside 0
        // to 8, such as -1 for no tab, falls back to the first entry.
        static const char* const kSeiten[] = {"TILGUNG.HTML", "EFFZPANG.HTML", "EFFZISMA.HTML", "BARWERT.HTML", "EFFZMISC.HTML",
                                              "BARWERTG.HTML", "CHART.HTML",   "CHART.HTML",    "TILGUNG.HTML"};
        const int seite = m_view->PageControl1->currentIndex();
        ShowHtmlInfo(QString::fromLatin1(kSeiten[seite >= 0 && seite < 9 ? seite : 0]));
    });
    connect(btnSchliessen, &QPushButton::clicked, this, &QDialog::close);
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (THypo* h = m_view->Daten().AktuelleHypo())
            ExecShowWorkLst(*h, this);
    });
    connect(m_view, &TTilgPlanView::Geaendert, this, [this] { folge(); });
}

TTilgForm::~TTilgForm()
{
    // A form built later overwrites the entry, so an older form must not erase it when it is
    // destroyed.
    if (instanz() == this)
        instanz() = nullptr;
}

void TTilgForm::SetPlan(const TFPlan* plan)
{
    if (plan)
        m_view->SetPlan(plan);
}

void TTilgForm::SetHypo(const THypo* hypo)
{
    if (hypo)
        m_view->SetHypo(hypo);
}

// Reads the state from the view's data, so it has to run after the view has updated it. Geaendert
// is emitted at the end of the view's refresh for that reason.
void TTilgForm::folge()
{
    TTilgPlanDaten& d = m_view->Daten();
    setWindowTitle(d.Titel());
    const bool seite0 = m_view->PageControl1->currentIndex() == TilgSeite::Tilgungsplan;
    const bool chart = m_view->PageControl1->currentIndex() == TilgSeite::ChartRestschuld
        || m_view->PageControl1->currentIndex() == TilgSeite::ChartZinsTilg;
    btnDetails->setEnabled(d.BtnDetailsAktiv());
    btnDrucken->setEnabled(seite0 || chart);
    btnExport->setEnabled(seite0);
}

void TTilgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Further show events can follow, for instance after the window was minimised, and must not
    // start the first fill again.
    if (!m_aktiviert) {
        m_aktiviert = true;
        m_view->Aktiviere();
    }
}

void TTilgForm::closeEvent(QCloseEvent* e)
{
    m_view->CloseInfoWindows();
    QDialog::closeEvent(e);
}

// Needs only SetPlan or SetHypo, not a shown window. The parent widget is passed on because this
// form may be invisible. With neither a plan nor an engine, nothing is printed.
void TTilgForm::btnDruckenClick()
{
    // The hidden window never ran a view: the plan keeps its own period alignment.
    TTilgPlanDaten& d = m_view->Daten();
    if (d.PlanModus())
        PrintFPlan(*d.Plan(), 12, parentWidget());
    else if (d.Hypo())
        PrintTilgplan(*d.Hypo(), false, parentWidget());
}

void ExecTilgForm(const TFPlan* plan, const THypo* engine, bool show, QWidget* parent)
{
    // The previous form is closed before the new one is built, because the new form's constructor
    // takes over the shared pointer.
    if (instanz())
        instanz()->close();
    TTilgForm form(parent);
    form.SetPlan(plan);
    form.SetHypo(engine);
    if (!show) {
        form.btnDruckenClick();
        return;
    }
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.exec();
}

TTilgForm* TilgFormInstanz() { return instanz().data(); }

} // namespace px
