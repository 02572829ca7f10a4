/*
 * Shows a schedule view inside a host widget and lends it the financing page's title, work panel
 * and help while it is open. ShowTilgFrame closes the frame the schedule hook names, creates the
 * new one, saves the page state in it and routes panel links to AnchorClick. From then on
 * AnchorClick switches the view's pages, and the view's change signal brings menu, help page and
 * title into line through nachAnsicht. The destructor hands the saved state back, so the save must
 * be complete before m_uebernommen is set.
 */
#include "financing/wizards/TilgPlanFrame.h"

#include "financing/calculators/views/TilgPlanView.h"
#include "financing/engine/uFinanzSettings.h"
#include "shell/global/uGlobalRoutines.h"

#include <QComboBox>
#include <QLayout>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace px {

// Heading and texts go into the HTML unescaped, so markup in them takes effect. AnchorClick looks
// for the href attribute exactly as it is written here, quotes included; a change of this format
// must be made there too.
QString FinanzPanelMenu(const QString& heading, const QList<std::pair<QString, QString>>& links)
{
    QString html = QStringLiteral("<b>") + heading + QStringLiteral("</b><br>");
    for (const auto& [ref, text] : links) {
        if (ref.isEmpty())
            html += QStringLiteral("<br>");
        else
            html += QStringLiteral("&nbsp;&nbsp;&nbsp;<a href=\"%1\">%2</a><br>").arg(ref, text);
    }
    return html;
}

namespace {

const QString kPlanTopic = QStringLiteral("Zahlungsverlauf_eines_Finanzierungsplans");
const QString kHypoTopic = QStringLiteral("Zahlungsverlauf_eines_Bausteins");

} // namespace

QString TTilgFrame::HypoMenu()
{
    return FinanzPanelMenu(QStringLiteral("Tilgungsplan..."), {{QStringLiteral("TPlan"), QStringLiteral("Tilgungsplan")},
                                                     {QStringLiteral("Eff"), QStringLiteral("Effektivzins")},
                                                     {QStringLiteral("Bar"), QStringLiteral("Barwertkonto")},
                                                     {QStringLiteral("ChartRS"), QStringLiteral("Grafik Restschuld")},
                                                     {QStringLiteral("ChartZT"), QStringLiteral("Grafik Zins/Tilgung")},
                                                     {{}, {}},
                                                     {QStringLiteral("Print"), QStringLiteral("Drucken")},
                                                     {{}, {}},
                                                     {QStringLiteral("Back"), QStringLiteral("Zurück")}});
}

// Besides filling the panel, the menu decides which links AnchorClick accepts. EffMisch, BarGes
// and Details are offered only here, Eff and Bar only in HypoMenu.
QString TTilgFrame::PlanMenu()
{
    return FinanzPanelMenu(QStringLiteral("Zahlungsverlauf..."), {{QStringLiteral("TPlan"), QStringLiteral("Tilgungsplan")},
                                                        {QStringLiteral("EffMisch"), QStringLiteral("Mischeffektivzins")},
                                                        {QStringLiteral("BarGes"), QStringLiteral("Gesamtbarwert")},
                                                        {QStringLiteral("ChartRS"), QStringLiteral("Grafik Restschuld")},
                                                        {QStringLiteral("ChartZT"), QStringLiteral("Grafik Zins/Tilgung")},
                                                        {{}, {}},
                                                        {QStringLiteral("Details"), QStringLiteral("Bausteine")},
                                                        {QStringLiteral("Print"), QStringLiteral("Drucken")},
                                                        {{}, {}},
                                                        {QStringLiteral("Back"), QStringLiteral("Zurück")}});
}

TTilgFrame::TTilgFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TTilgFrame"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_view = new TTilgPlanView(true, this);
    lay->addWidget(m_view);
    connect(m_view, &TTilgPlanView::Geaendert, this, [this] { nachAnsicht(); });
    // The prefix belongs to a page chosen by link. Once another entry is picked in the combo box
    // it is dropped, and nachAnsicht falls back to the view's own full title.
    connect(m_view->CbBauteine, &QComboBox::currentIndexChanged, this, [this] { m_prefix.clear(); });
}

TTilgFrame::~TTilgFrame()
{
    TFinanzState& st = FinanzState();
    // The hook is cleared only while it still names this frame, so that a frame entered later
    // keeps its entry.
    if (st.scheduleHook.frame == this)
        st.scheduleHook = {};
    m_view->CloseInfoWindows();
    // A frame that never took the page over has nothing saved; restoring then would blank the
    // title, panel and help and remove the click handler.
    if (m_uebernommen) {
        SetFinanzPanelClick(std::move(m_altClick));
        SetFinanzPanelText(m_altHtml);
        SetFinanzTitel(m_altTitel);
        SetFinanzHelpTopic(m_altTopic);
        SetFinanzHelpPage(m_altPage);
    }
}

void TTilgFrame::SetPlan(const TFPlan* plan)
{
    if (plan)
        m_view->SetPlan(plan);
}

void TTilgFrame::SetHypo(const THypo* hypo)
{
    if (hypo)
        m_view->SetHypo(hypo);
}

void TTilgFrame::FormActivate()
{
    // The view is activated on the first call after ShowTilgFrame has set the flag; later calls do
    // nothing.
    if (m_ersteAnzeige)
        m_view->Aktiviere();
    m_ersteAnzeige = false;
}

void TTilgFrame::nachAnsicht()
{
    // Changes that the view signals while ShowTilgFrame is still setting up are ignored. Otherwise
    // the frame's own title and menu would be saved as the page's previous state.
    if (!m_uebernommen)
        return;
    TTilgPlanDaten& d = m_view->Daten();
    // The menu and help page follow the view; the previous values were saved at the takeover.
    const bool gesamt = d.Gesamt();
    if (FinanzState().panelText != (gesamt ? PlanMenu() : HypoMenu()))
        SetFinanzPanelText(gesamt ? PlanMenu() : HypoMenu());
    SetFinanzHelpPage(gesamt ? QStringLiteral("zahlungsverlauf_eines_finanzierungsplans.htm") : QStringLiteral("Zahlungsverlauf_eines_Bausteins.htm"));
    // With a prefix from a link the title is that prefix plus the view's addition; without one the
    // view supplies the whole title.
    if (m_prefix.isEmpty())
        SetFinanzTitel(d.Titel());
    else
        SetFinanzTitel(m_prefix + d.TitelZusatz());
}

void TTilgFrame::setTitel(const QString& prefix)
{
    m_prefix = prefix;
    SetFinanzTitel(prefix + m_view->Daten().TitelZusatz());
}

void TTilgFrame::AnchorClick(const QString& anchor)
{
    TTilgPlanDaten& d = m_view->Daten();
    const bool gesamt = d.Gesamt();
    const QString angeboten = gesamt ? PlanMenu() : HypoMenu();
    // The closing quote is part of the search, so only whole keys match: "Bar" is refused in the
    // plan menu although "BarGes" is there.
    if (anchor.isEmpty() || !angeboten.contains(QStringLiteral("href=\"%1\"").arg(anchor)))
        return;
    const auto seite = [this](int page) { m_view->PageControl1->setCurrentIndex(page); };
    if (anchor == QLatin1String("Back")) {
        // Freed once the link handler has returned.
        hide();
        // The destructor exchanges the panel's click handler, the one this call came through, so
        // the deletion waits for the event loop.
        deleteLater();
        return;
    }
    if (anchor == QLatin1String("Print")) {
        Print();
        return;
    }
    if (anchor == QLatin1String("Details")) {
        m_view->CloseInfoWindows();
        m_view->ShowEinzelbausteine();
        shell::ShowHelpTopic(QStringLiteral("Kontobewegung_aufschlüsseln"));
        // The empty prefix leaves only the view's addition as title now, and lets nachAnsicht use
        // the full title at the next change.
        setTitel({});
        return;
    }
    if (anchor == QLatin1String("TPlan")) {
        seite(TilgSeite::Tilgungsplan);
        shell::ShowHelpTopic(gesamt ? kPlanTopic : kHypoTopic);
        SetFinanzHelpPage(gesamt ? QStringLiteral("zahlungsverlauf_eines_finanzierungsplans.htm") : QStringLiteral("Zahlungsverlauf_eines_Bausteins.htm"));
        setTitel(gesamt ? QStringLiteral("Finanzierungsplan: ") : QStringLiteral("Tilgungsplan: "));
    } else if (anchor == QLatin1String("Eff")) {
        seite(TilgSeite::EffzIsma);
        shell::ShowHelpTopic(QStringLiteral("Effektiv-Barwert-Konto"));
        setTitel(QStringLiteral("Effektivzins: "));
    } else if (anchor == QLatin1String("Bar")) {
        seite(TilgSeite::Barwert);
        shell::ShowHelpTopic(QStringLiteral("Effektiv-Barwert-Konto"));
        setTitel(QStringLiteral("Barwertkonto: "));
    } else if (anchor == QLatin1String("EffMisch")) {
        seite(TilgSeite::MischEff);
        shell::ShowHelpTopic(kPlanTopic);
        setTitel(QStringLiteral("Mischeffektivzins: "));
    } else if (anchor == QLatin1String("BarGes")) {
        seite(TilgSeite::GesBarwert);
        shell::ShowHelpTopic(kPlanTopic);
        setTitel(QStringLiteral("Gesamtbarwertkonto: "));
    } else if (anchor == QLatin1String("ChartRS")) {
        seite(TilgSeite::ChartRestschuld);
        setTitel(QStringLiteral("Chart Restschuld: "));
    } else if (anchor == QLatin1String("ChartZT")) {
        seite(TilgSeite::ChartZinsTilg);
        setTitel(QStringLiteral("Chart Zins/Tilgung: "));
    }
}

void TTilgFrame::Print() { m_view->Drucken(); }

// Works only for a frame created with new, and nothing may touch the frame after the call.
void TTilgFrame::CloseFrame() { delete this; }

void ShowTilgFrame(const TFPlan* plan, const THypo* engine, QWidget* parent)
{
    TFinanzState& st = FinanzState();
    // The old frame must go first: its destructor puts the page's original state back, which the
    // new frame then saves. In the other order the new frame would save the old one's title and
    // menu and restore those at its end.
    if (st.scheduleHook && st.scheduleHook.close)
        st.scheduleHook.close();
    auto* f = new TTilgFrame(parent);
    st.scheduleHook.frame = f;
    st.scheduleHook.close = [f] { f->CloseFrame(); };
    f->SetPlan(plan);
    f->SetHypo(engine);
    if (parent) {
        // A layout the parent already has is used as it is; one is created only when there is
        // none.
        if (!parent->layout()) {
            auto* lay = new QVBoxLayout(parent);
            lay->setContentsMargins(0, 0, 0, 0);
        }
        parent->layout()->addWidget(f);
    }
    f->m_ersteAnzeige = true;
    // The setters return the value they replace, so each of these calls both saves the old state
    // and sets the new one.
    f->m_altTitel = SetFinanzTitel(QString());
    // Must be copied before SetFinanzPanelClick below replaces the handler.
    f->m_altClick = st.panelClick;
    if (plan) {
        f->m_altHtml = SetFinanzPanelText(TTilgFrame::PlanMenu());
        f->m_altTopic = SetFinanzHelpTopic(QStringLiteral("Zahlungsverlauf_eines_Finanzierungsplans.htm"));
        f->m_altPage = SetFinanzHelpPage(QStringLiteral("zahlungsverlauf_eines_finanzierungsplans.htm"));
    } else {
        f->m_altHtml = SetFinanzPanelText(TTilgFrame::HypoMenu());
        f->m_altTopic = SetFinanzHelpTopic(QStringLiteral("Zahlungsverlauf_eines_Bausteins.htm"));
        f->m_altPage = SetFinanzHelpPage(QStringLiteral("Zahlungsverlauf_eines_Bausteins.htm"));
    }
    // Everything is saved at this point; from here on nachAnsicht and the destructor may change
    // the page.
    f->m_uebernommen = true;
    // The handler holds a bare pointer to the frame. It stays valid because the destructor puts
    // the previous handler back.
    SetFinanzPanelClick([f](const QString& a) { f->AnchorClick(a); });
    f->show();
    // Comes after the takeover so that a change signalled during the first activation reaches the
    // title and menu.
    f->FormActivate();
}

// The cast is unchecked: it relies on the hook's frame being a TTilgFrame, as ShowTilgFrame enters
// it.
TTilgFrame* TilgFrameInstanz() { return static_cast<TTilgFrame*>(FinanzState().scheduleHook.frame); }

} // namespace px
