#include "shell/global/uPXForm.h"
#include "shell/global/uBarMarker.h"

#include "controls/grids/GridStyle.h"
#include "controls/grids/frmFelderAuswahl.h"
#include "controls/set/uVeltrumControls.h"
#include "controls/set/uVeltrumEdit.h"
#include "platform/Clock.h"
#include "base/ExceptionLog.h"
#include "base/Globals.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>
#include <QTreeView>
#include <exception>

namespace px::shell {

namespace {

const char* const kTagProperty = "Tag";

void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setRole(QWidget* w, QPalette::ColorRole role, const QColor& c, QPalette::ColorGroup group = QPalette::All)
{
    QPalette p = w->palette();
    p.setColor(group, role, c);
    w->setPalette(p);
}

// Active and inactive only: children inherit the palette, and a disabled button or label in a
// panel must still look disabled.
void setTextColor(QWidget* w, const QString& key)
{
    const QColor c = FaQColor(key);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            setRole(w, role, c, group);
}

// Background by the tag colour rule; -1 shows the parent's colour where allowed.
void applyTagColor(QWidget* w, bool allowParent, bool panelTag4 = false)
{
    const int tag = Tag(w);
    if (panelTag4 && tag == 4) {
        setBackground(w, PxToQColor(kPanelTag4Color));
        return;
    }
    const QString key = TagColorKey(tag, allowParent);
    if (key.isEmpty()) {
        w->setAutoFillBackground(false);
        w->setPalette(QPalette());
        return;
    }
    setBackground(w, FaQColor(key));
}

void applyEditColors(QWidget* w)
{
    setRole(w, QPalette::Base, FaQColor(QStringLiteral("faHintergrund1")), QPalette::Disabled);
    setRole(w, QPalette::Text, FaQColor(QStringLiteral("faTextStandard")), QPalette::Disabled);
    setRole(w, QPalette::Text, FaQColor(QStringLiteral("faTextStandard")));
    setRole(w, QPalette::Mid, FaQColor(QStringLiteral("faRahmenEingabe")));
}

void styleGrid(QAbstractItemView* v, bool gridLines)
{
    setRole(v, QPalette::Window, FaQColor(QStringLiteral("faHintergrund2")));
    setRole(v, QPalette::Text, FaQColor(QStringLiteral("faTextStandard")));
    controls::StyleGridHeaders(v, Tag(v));
    if (auto* t = qobject_cast<QTableView*>(v)) {
        if (gridLines) {
            t->setShowGrid(Tag(v) == 0);
            t->setGridStyle(Qt::SolidLine);
            setRole(v, QPalette::Mid, FaQColor(QStringLiteral("faTabelleRahmenFeld")));
        }
    }
}

bool isPlainPanel(const QWidget* w)
{
    // Labels and scroll areas are frames too; only plain frames are panels.
    return w->metaObject() == &QFrame::staticMetaObject;
}

bool isInputLikeForFocusColor(const QWidget* w)
{
    return qobject_cast<const QDoubleSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QListView*>(w)
           || qobject_cast<const QTableWidget*>(w);
}

void styleChildren(QWidget* root)
{
    const QList<QWidget*> children = root->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (Tag(w) >= 999) {
            // Its own palette, so the colours given to its parents do not reach it.
            QPalette p = w->palette();
            p.setResolveMask(~QPalette::ResolveMask(0));
            w->setPalette(p);
        }
    }
    for (QWidget* w : children)
        StyleComponent(w);
}

struct HelpEntry {
    const char* name;
    int page;
};

// Search order; an earlier entry wins over a later one of the same name.
const HelpEntry kHelpPages[] = {
    {"FORMSCHALTZENTRALE", 149}, {"FormSchaltzentraleAnpassen", 97}, {"FORMKONTOANLEGEN", 151},
    {"FORMKONTOANLEGEN_KONTOTYPEN", 230}, {"FORMKONTOANLEGEN_ZUGANGSART", 231}, {"FORMKONTOANLEGEN_HBCI", 251},
    {"FORMKONTOBEARBEITEN", 232}, {"FORMKONTOBEARBEITEN_ZUGANGSART", 231}, {"FORMAUSGANGSKORB", 154},
    {"FORMONLINEHISTORY", 363}, {"FormAbgleich", 365}, {"FORMFELDERAUSWAHL", 101}, {"FORMBUCHUNGSCENTER", 281},
    {"FORMPFVERMOEGEN", 369}, {"FORMPFWERTPAPIERE", 380}, {"FORMPFDEVISEN", 368}, {"FORMPFORDERHIST", 368},
    {"FORMPFVERMOEGEN", 368}, {"FORMPFREALGEWINN", 368}, {"FORMPFSPESEN", 368}, {"FORMPFSACHVERMOEGEN", 393},
    {"FORMNEUESWERTPAPIER", 368}, {"FORMNEUEORDER", 368}, {"FORMLISTEADRESSEN", 334}, {"FORMNEUEADRESSE", 334},
    {"FORMADRESSENDETAILS", 336}, {"FORMADRESSMERGE", 334}, {"FORMGETADRESSEN", -1}, {"FORMKATEGORIEN", 29},
    {"FORMKATEGORIENAUSWAHL", 30}, {"FormKategorien_Auswertung", 42}, {"FORMBAUMDETAILS", 30}, {"FORMKAT_NEU", 39},
    {"FORMKATEGORIEDETAIL", 32}, {"FORMTERMINVERWALTUNG", 297}, {"FORMTERMINEINGABE", -1},
    {"FORMNEUERAUFTRAG_UEBERWEISUNG", 153}, {"FORMNEUERAUFTRAG_TERMINAUFTRAG", 316},
    {"FORMNEUERAUFTRAG_DAUERAUFTRAG", 314}, {"FORMNEUERAUFTRAG_LASTSCHRIFT", 324}, {"FormNeuerAuftrag_EUAuftrag", 274},
    {"FormNeuerAuftrag_EMail", 274}, {"FORMNEUERAUFTRAG_AUSGABE", 274}, {"FORMNEUERAUFTRAG_EINNAHME", 274},
    {"FORMNEUERAUFTRAG_AUSFUEHRUNGSART", 280}, {"FORMREGELN", 104}, {"FORMREGELEINGABE", 105},
    {"FORMVERBRAUCHSDATEN", 45}, {"FORMNEUEVERBRAUCHSDATEN", 50}, {"FormVbdatenSWH", 53}, {"FormNeueVbdaSWH", 55},
    {"BANKAUSWAHLFORM", -1}, {"VIELKONTOSFORM", -1}, {"FORMSCHECKDRUCK", -1}, {"FORMIMPORT", 132},
    {"FORMEXPORT", 142}, {"FORMPLANSPIELMODUS", 79}, {"FORMPROGNOSEKONTOSTAND", 83},
    {"FORMPROGNOSEKONTENAUSWAHL", -1}, {"FORMANPASSEN_ALL", 64}, {"FORMANPASSEN_DATUM", 65},
    {"FORMANPASSEN_BETRAG", 66}, {"FORMANPASSEN_EMPF", 67}, {"FORMANPASSEN_KONTEN", 68},
    {"FORMANPASSEN_KATEGORIE", 69}, {"FORMANPASSEN_DETAILS", 70}, {"FORMANPASSEN_SUCHE", 63},
    {"FORMAUSWERTUNGSAUSWAHL", 62}, {"FORMUSTVORANMELDUNG", 72}, {"FORMUEBERSCHUSS", 73}, {"FORMOPTIONEN", 89},
    {"FORMOPTIONEN_ONLINE", 90}, {"FORMOPTIONEN_DRUCK", 91}, {"FORMOPTIONEN_HINWEISE", 92},
    {"FORMOPTIONEN_ZUSATZ", 93}, {"FORMOPTIONEN_Datenbank", 94}, {"FORMOPTIONEN_Kredite", 95},
    {"FORMOPTIONEN_Trandor", 88}, {"FORMPASSWORT", -1}, {"FORMDTPASSWORT", 256}, {"FORMQUITTUNGMAIN", -1},
    {"frmHTMLTAB", 360}, {"FORMTAXVIEWER", 272},
};

} // namespace

int Tag(const QObject* o)
{
    const QVariant v = o ? o->property(kTagProperty) : QVariant();
    return v.isValid() ? v.toInt() : 0;
}

void SetTag(QObject* o, int tag) { o->setProperty(kTagProperty, tag); }

QString TagColorKey(int tag, bool allowParent)
{
    switch (tag) {
    case 1: return QStringLiteral("faHintergrund1");
    case 2: return QStringLiteral("faHintergrund2");
    case 3: return QStringLiteral("faHintergrund3");
    case 10: return QStringLiteral("faHintergrundAssistentHeader");
    case 11: return QStringLiteral("faHintergrundAssistentBody");
    case 12: return QStringLiteral("faHintergrundAssistentFooter");
    case -1:
        if (allowParent)
            return QString();
        break;
    default: break;
    }
    return QStringLiteral("faHintergrund0");
}

StyleRule StyleComponent(QWidget* w)
{
    if (Tag(w) >= 999)
        return StyleRule::Kept;
    const QString text = QStringLiteral("faTextStandard");
    if (auto* cb = qobject_cast<QCheckBox*>(w)) {
        setRole(cb, QPalette::Highlight, FaQColor(QStringLiteral("faRahmenCheckRadioFocus")));
        setRole(cb, QPalette::Mid, FaQColor(QStringLiteral("faRahmenCheckRadio")));
        return StyleRule::CheckBox;
    }
    if (auto* rb = qobject_cast<QRadioButton*>(w)) {
        setTextColor(rb, text);
        setRole(rb, QPalette::Highlight, FaQColor(QStringLiteral("faRahmenCheckRadioFocus")));
        setRole(rb, QPalette::Mid, FaQColor(QStringLiteral("faRahmenCheckRadio")));
        return StyleRule::RadioButton;
    }
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
        setRole(w, QPalette::Highlight, FaQColor(QStringLiteral("faRahmenButtonFocus")));
        setRole(w, QPalette::Light, FaQColor(QStringLiteral("faRahmenButtonMouseOver")));
        return StyleRule::Button;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        applyEditColors(combo);
        return StyleRule::ComboBox;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        applyEditColors(edit);
        return StyleRule::Edit;
    }
    if (qobject_cast<QDoubleSpinBox*>(w)) { // the currency edit
        setTextColor(w, text);
        // Read-only amounts stay readable, as the other edits do.
        setRole(w, QPalette::Text, FaQColor(text), QPalette::Disabled);
        setRole(w, QPalette::Mid, FaQColor(QStringLiteral("faRahmenEingabe")));
        return StyleRule::Edit;
    }
    if (qobject_cast<QAbstractSpinBox*>(w)) {
        applyEditColors(w);
        return StyleRule::SpinOrTimeEdit;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        applyTagColor(g, false);
        setTextColor(g, text);
        return StyleRule::GroupBox;
    }
    if (auto* header = dynamic_cast<controls::TVeltrumClientHeader*>(w)) {
        header->GradientEnd = Qt::white;
        setBackground(header, Qt::white);
        return StyleRule::ClientHeader;
    }
    if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        applyTagColor(tabs, true);
        setRole(tabs, QPalette::Button, FaQColor(QStringLiteral("faKarteiTab")));
        setRole(tabs, QPalette::Light, FaQColor(QStringLiteral("faHintergrund1")));
        setRole(tabs, QPalette::Highlight, FaQColor(QStringLiteral("faKarteiTabAktivMarkierung")));
        tabs->setExpanding(false);
        tabs->setUsesScrollButtons(true);
        tabs->setTabsClosable(false);
        return StyleRule::TabBar;
    }
    if (dynamic_cast<controls::TVeltrumPageControl*>(w) || qobject_cast<QTabWidget*>(w)) {
        applyTagColor(w, true);
        return StyleRule::PageControl;
    }
    if (auto* grid = qobject_cast<QTableView*>(w)) {
        styleGrid(grid, true);
        return StyleRule::DataGrid;
    }
    if (auto* tree = qobject_cast<QTreeView*>(w)) {
        styleGrid(tree, false);
        return StyleRule::TreeList;
    }
    if (qobject_cast<QScrollArea*>(w)) {
        applyTagColor(w, true);
        return StyleRule::ScrollBox;
    }
    if (qobject_cast<QListView*>(w)) {
        applyTagColor(w, true);
        return StyleRule::ListBox;
    }
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
        applyTagColor(w, true);
        return StyleRule::Memo;
    }
    if (isPlainPanel(w)) {
        applyTagColor(w, false, true);
        setTextColor(w, text);
        return StyleRule::Panel;
    }
    return StyleRule::None;
}

void StyleFrame(QWidget* frame)
{
    styleChildren(frame);
    applyTagColor(frame, true);
}

void SetEditColorFocus(QWidget* control)
{
    if (isInputLikeForFocusColor(control))
        setRole(control, QPalette::Base, FaQColor(QStringLiteral("faHintergrundEingabeFocus")));
}

void SetEditColorNormal(QWidget* control)
{
    if (isInputLikeForFocusColor(control))
        setRole(control, QPalette::Base, QApplication::palette().color(QPalette::Base));
}

void InstallEditFocusColors()
{
    controls::TChooserList::FokusFarbe() = [](QWidget* list, bool focus) {
        if (focus)
            SetEditColorFocus(list);
        else
            SetEditColorNormal(list);
    };
}

void SetControlColor(QWidget* control, const QColor& color)
{
    if (isInputLikeForFocusColor(control))
        setRole(control, QPalette::Base, color);
}

void SetButtonColor(QWidget* button, const QColor& color)
{
    if (qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button))
        setRole(button, QPalette::Button, color);
}

void SetMenuButtonState(QAbstractButton* button, bool down, bool exclusive)
{
    QWidget* bar = ButtonBarPanel();
    if (down && exclusive && bar && button->parentWidget() == bar) {
        for (QAbstractButton* b : bar->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            QFont f = b->font();
            f.setUnderline(false);
            b->setFont(f);
        }
    }
    QFont f = button->font();
    f.setUnderline(down);
    button->setFont(f);
}

namespace {
std::function<void()>& pageButtonMarker()
{
    static std::function<void()> marker;
    return marker;
}
} // namespace

void SetPageButtonMarker(std::function<void()> marker) { pageButtonMarker() = std::move(marker); }

void SetMenuButtonDown(QAbstractButton* button, bool down)
{
    SetMenuButtonState(button, down, true);
    // A dialog that lit its button took the mark from the page's button: it goes back to the page.
    if (!down && pageButtonMarker() && button->parentWidget() == ButtonBarPanel())
        pageButtonMarker()();
}

void StyleLayoutControl(QWidget* layoutContainer, int kind)
{
    QString key;
    if (kind == 0 || kind == 1)
        key = QStringLiteral("faHintergrund1");
    else if (kind == 2)
        key = QStringLiteral("faHintergrund0");
    else
        return;
    const QColor group = FaQColor(key);
    for (QGroupBox* g : layoutContainer->findChildren<QGroupBox*>()) {
        setBackground(g, group);
        setRole(g, QPalette::WindowText, group);
    }
    for (QLabel* l : layoutContainer->findChildren<QLabel*>())
        setRole(l, QPalette::WindowText, FaQColor(QStringLiteral("faTextStandard")));
    for (QLineEdit* e : layoutContainer->findChildren<QLineEdit*>()) {
        e->setFrame(false);
        setRole(e, QPalette::Mid, FaQColor(QStringLiteral("faRahmenEingabe")));
    }
}

QColor GetGridRowColor(int row, bool selected, QColor& fontColor)
{
    if (selected) {
        fontColor = FaQColor(QStringLiteral("fa_textfarbeMar"));
        return FaQColor(QStringLiteral("fa_Markierung"));
    }
    return FaQColor(row % 2 == 0 ? QStringLiteral("faTabelleGeradeZeile") : QStringLiteral("faTabelleUngeradeZeile"));
}

int HelpPageFor(const QString& formName)
{
    const QString upper = formName.toUpper();
    for (const HelpEntry& e : kHelpPages) {
        if (e.page >= 0 && QString::fromLatin1(e.name).toUpper() == upper)
            return e.page;
    }
    return -1;
}

QString HelpAddressFor(const QString& helpFile, int page)
{
    if (page < 0)
        return helpFile;
    return helpFile + QStringLiteral("::/PX6") + QString::number(page) + QStringLiteral(".htm");
}

QPoint PlaceBelowPos(const QRect& control, const QSize& formSize, const QSize& screenSize)
{
    int left = control.x() + control.width() - formSize.width() - 1;
    int top = control.y() + control.height();
    if (top + formSize.height() > screenSize.height())
        top = control.y() - formSize.height();
    if (top < 0)
        top = 0;
    if (left + formSize.width() > screenSize.width())
        left = screenSize.width() - formSize.width();
    if (left < 0)
        left = 0;
    return {left, top};
}

void RecordFormVisit(const QString& formName)
{
    const std::shared_ptr<TUserHistoryStore> store = UserHistoryStore();
    if (!store)
        return;
    const QString context = QStringLiteral("TPXForm.SchreibeUserHistory [") + formName + QLatin1Char(']');
    try {
        if (!store->SeekByFormular(formName)) {
            store->New();
            store->SetFormular(formName);
        }
        store->SetTotalCounter(store->GetTotalCounter() + 1);
        const QDateTime now = platform::now();
        const QDateTime last = store->GetLastVisit();
        // More than 28 days, counted to the second: exactly 28 days still counts on.
        if (last.isValid() && last.secsTo(now) > qint64(28) * 24 * 3600)
            store->SetRestartableCounter(1);
        else
            store->SetRestartableCounter(store->GetRestartableCounter() + 1);
        store->SetLastVisit(now);
        store->Post();
    } catch (const std::exception& e) {
        LogException(e, context);
    } catch (...) {
        LogException(QStringLiteral("Exception"), QString(), context);
    }
}

// ---- stepping aside ----

namespace {

// done() ends a dialog's exec() only by hiding it, and a dialog hidden already stays in its exec():
// shown off screen and hidden again through QDialog, its exec() ends as it would in view.
void endHiddenDialog(QDialog* dialog)
{
    if (!dialog || !dialog->isHidden())
        return;
    dialog->setAttribute(Qt::WA_DontShowOnScreen, true);
    dialog->QWidget::setVisible(true);
    dialog->hide();
    dialog->setAttribute(Qt::WA_DontShowOnScreen, false);
}

} // namespace

TStepAside::TStepAside(QWidget* form) : m_form(form)
{
    if (!form || !form->isVisible())
        return;
    m_back = true;
    if (auto* dialog = qobject_cast<QDialog*>(form))
        m_finished = QObject::connect(dialog, &QDialog::finished, dialog, [this, dialog] {
            m_back = false;
            m_ended = true;
            endHiddenDialog(dialog);
        });
    // The widget's own hide: QDialog's would leave its exec().
    form->QWidget::setVisible(false);
}

TStepAside::~TStepAside()
{
    QObject::disconnect(m_finished);
    if (!m_form)
        return;
    if (m_back) {
        m_form->show();
        m_form->raise();
        m_form->activateWindow();
    } else if (m_keep && !m_ended) {
        endHiddenDialog(qobject_cast<QDialog*>(m_form.data()));
    }
}

// ---- form ----

TPXForm::TPXForm(const QString& name, QWidget* parent, int tag) : QDialog(parent)
{
    setObjectName(name);
    SetTag(this, tag);
    if (name.toUpper() != QLatin1String("FORMLISTEADRESSEN") && MainWindow())
        SetCurrentFormName(name);
    // Subclasses are not built yet: the base's own recording runs.
    TPXForm::SchreibeUserHistory(name);
    // A modal dialog keeps the main window's F1 from firing: each form answers it itself.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { ShowHelp(this); });
}

TPXForm::~TPXForm()
{
    if (MainWindow())
        SetCurrentFormName(QString());
}

void TPXForm::ApplyStyling()
{
    if (m_styled)
        return;
    m_styled = true;
    styleChildren(this);
    setBackground(this, FaQColor(TagColorKey(Tag(this), false)));
}

bool TPXForm::event(QEvent* e)
{
    if (e->type() == QEvent::Polish)
        ApplyStyling();
    const bool r = QDialog::event(e);
    if (e->type() == QEvent::WindowTitleChange || e->type() == QEvent::Show)
        ShowTitleOnce();
    return r;
}

void TPXForm::ShowTitleOnce()
{
    // The system puts the program's name ("Korvani Pennox 2006") after every title; a title that is
    // that name or its first part ("Korvani Pennox") would show it twice: the window shows the name alone.
    QWindow* fenster = windowHandle();
    const QString name = QGuiApplication::applicationDisplayName();
    const QString titel = windowTitle().trimmed();
    if (fenster && !titel.isEmpty() && !name.isEmpty() && name.startsWith(titel) && fenster->title() == windowTitle())
        fenster->setTitle(QString());
}

void TPXForm::SchreibeUserHistory(const QString& formName) { RecordFormVisit(formName); }

bool TPXForm::CanLeave(int) { return true; }

bool TPXForm::GetValue(const QString&, QVariant& value, int& kind)
{
    kind = 1;
    value = QString();
    return true;
}

void TPXForm::ShowHelp(const QWidget* form)
{
    QString name = form ? form->objectName() : CurrentFormName();
    if (name.isEmpty())
        name = CurrentPageName();
    OpenHelpAddress(HelpAddressFor(Globals().helpFile, HelpPageFor(name)));
}

void TPXForm::PlaceBelow(const QWidget* control)
{
    const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
    const QScreen* screen = control->screen() ? control->screen() : QGuiApplication::primaryScreen();
    move(PlaceBelowPos(r, frameGeometry().size(), screen->geometry().size()));
}

} // namespace px::shell
