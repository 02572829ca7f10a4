#include "shell/dialogs/frmAssistent.h"

#include "controls/set/uVeltrumControls.h"
#include "controls/set/uVeltrumEdit.h"
#include "base/MsgBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

namespace px::shell {

namespace {

const QEvent::Type kUpdateButtonsEvent = QEvent::Type(QEvent::User + kMsgUpdateButtons);

QWidget* buttonPanel(QWidget* parent, controls::TVeltrumButton*& button, const QString& name, const QString& caption)
{
    auto* panel = new controls::TVeltrumPanel(parent);
    panel->setObjectName(QStringLiteral("pnlButton") + name);
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    button = new controls::TVeltrumButton(panel);
    button->setText(caption);
    button->setAutoDefault(false);
    button->setMinimumWidth(90);
    l->addWidget(button);
    return panel;
}

} // namespace

TdlgGenericAssistent::TdlgGenericAssistent(const QString& name, QWidget* parent) : TBasicFormWindow(name, parent)
{
    auto* main = new QVBoxLayout(this);
    pControl = new controls::TVeltrumPageControl(this);
    pControl->setObjectName(QStringLiteral("pControl"));
    pControl->TabStrip()->hide(); // the user cannot switch pages
    main->addWidget(pControl, 1);

    pnlBottomButtons = new controls::TVeltrumPanel(this);
    pnlBottomButtons->setObjectName(QStringLiteral("pnlBottomButtons"));
    m_buttonLayout = new QHBoxLayout(pnlBottomButtons);
    m_buttonLayout->setContentsMargins(5, 5, 5, 5);
    m_buttonLayout->setSpacing(5);
    pnlButtonHilfe = buttonPanel(pnlBottomButtons, btnHilfe, QStringLiteral("Hilfe"), QStringLiteral("&Hilfe"));
    pnlButtonAbbrechen =
        buttonPanel(pnlBottomButtons, btnAbbruch, QStringLiteral("Abbrechen"), QStringLiteral("&Abbrechen"));
    pnlButtonFertigstellen = buttonPanel(pnlBottomButtons, btnFertigstellen, QStringLiteral("Fertigstellen"),
                                         QStringLiteral("&Fertigstellen"));
    pnlButtonWeiter = buttonPanel(pnlBottomButtons, btnWeiter, QStringLiteral("Weiter"), QStringLiteral("&Weiter  >>"));
    pnlButtonZurueck =
        buttonPanel(pnlBottomButtons, btnZurueck, QStringLiteral("Zurueck"), QString::fromUtf8("<<  &Zurück"));
    btnHilfe->setObjectName(QStringLiteral("btnHilfe"));
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));
    btnFertigstellen->setObjectName(QStringLiteral("btnFertigstellen"));
    btnWeiter->setObjectName(QStringLiteral("btnWeiter"));
    btnZurueck->setObjectName(QStringLiteral("btnZurueck"));
    btnWeiter->setDefault(true);
    main->addWidget(pnlBottomButtons);

    connect(btnWeiter, &QPushButton::clicked, this, [this] { NextPage(); });
    connect(btnZurueck, &QPushButton::clicked, this, [this] { PrevPage(); });
    connect(btnFertigstellen, &QPushButton::clicked, this, [this] { Finish(); });
    connect(btnHilfe, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(btnAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
    ArrangeButtons();
}

int TdlgGenericAssistent::AddPage(QWidget* page, const QString& caption)
{
    m_captions << caption;
    return pControl->AddPage(page, caption);
}
QWidget* TdlgGenericAssistent::Page(int index) const { return pControl->Page(index); }
QWidget* TdlgGenericAssistent::ActivePage() const { return pControl->ActivePage(); }

int TdlgGenericAssistent::PageIndex(const QWidget* page) const
{
    for (int i = 0; i < pControl->PageCount(); ++i) {
        if (pControl->Page(i) == page)
            return i;
    }
    return -1;
}

bool TdlgGenericAssistent::Execute() { return exec() == mrOk; }

void TdlgGenericAssistent::SetStartPage(QWidget* page) { m_startPage = page; }
void TdlgGenericAssistent::SetStartPageIndex(int index) { m_startPage = Page(index); }
void TdlgGenericAssistent::SetNextPage(QWidget* page) { m_nextPage = page; }

void KnopfAbloesen(QPushButton* geht, QWidget* gehtHuelle, QPushButton* kommt, QWidget* kommtHuelle)
{
    const bool fokus = geht->hasFocus();
    kommtHuelle->setVisible(true);
    kommt->setDefault(true);
    geht->setDefault(false);
    if (fokus && kommt->isEnabled())
        kommt->setFocus();
    gehtHuelle->setVisible(false);
}

namespace {
// Enter stays with going on or finishing: when the button that had the focus goes or is greyed, the
// focus moves to the one that comes instead of landing on "Zurück" or "Abbrechen".
void FokusWeiter(bool hatte, QPushButton* fertig, QPushButton* weiter, QWidget* dialog)
{
    if (!hatte || fertig->hasFocus() || weiter->hasFocus())
        return;
    for (QPushButton* b : {fertig, weiter})
        if (b->isVisibleTo(dialog) && b->isEnabled()) {
            b->setFocus();
            return;
        }
}
} // namespace

void TdlgGenericAssistent::UpdateButtons()
{
    QWidget* page = ActivePage();
    const bool fokus = btnWeiter->hasFocus() || btnFertigstellen->hasFocus();
    btnWeiter->setEnabled(HasNextPage(page));
    SetFinishEnabled(IsFinishPage(page));
    FokusWeiter(fokus, btnFertigstellen, btnWeiter, this);
}

void TdlgGenericAssistent::SetFinishEnabled(bool flag) { ApplyFinishState(flag, false); }

void TdlgGenericAssistent::ApplyFinishState(bool flag, bool force)
{
    pnlBottomButtons->setUpdatesEnabled(false);
    if (force || flag != btnFertigstellen->isEnabled()) {
        if (!m_alwaysShowFinish) {
            pnlButtonFertigstellen->setVisible(flag);
            pnlButtonWeiter->setVisible(!flag);
            btnFertigstellen->setDefault(flag);
            btnWeiter->setDefault(!flag);
            ArrangeButtons();
        }
    }
    btnFertigstellen->setEnabled(flag);
    pnlBottomButtons->setUpdatesEnabled(true);
}

void TdlgGenericAssistent::SetAlwaysShowFinishButton(bool on)
{
    m_alwaysShowFinish = on;
    if (on) {
        pnlButtonWeiter->setVisible(true);
        pnlButtonFertigstellen->setVisible(true);
    } else {
        ApplyFinishState(IsFinishPage(ActivePage()), true);
    }
    ArrangeButtons();
}

void TdlgGenericAssistent::SetShowHelpButton(bool on)
{
    m_showHelp = on;
    pnlButtonHilfe->setVisible(on);
    ArrangeButtons();
}

void TdlgGenericAssistent::ArrangeButtons()
{
    while (m_buttonLayout->count() > 0)
        delete m_buttonLayout->takeAt(0);
    m_buttonLayout->addStretch(1);
    for (QWidget* p : {pnlButtonAbbrechen, pnlButtonHilfe, pnlButtonZurueck, pnlButtonWeiter, pnlButtonFertigstellen})
        m_buttonLayout->addWidget(p);
    // No button keeps the hover look of a button that just moved away from the mouse.
    for (QWidget* b : {static_cast<QWidget*>(btnZurueck), static_cast<QWidget*>(btnFertigstellen),
                       static_cast<QWidget*>(btnWeiter)}) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
    }
}

bool TdlgGenericAssistent::QueryCanLeavePage(QWidget*) { return true; }
bool TdlgGenericAssistent::QueryCanGoNext(QWidget* page) { return QueryCanLeavePage(page); }
bool TdlgGenericAssistent::QueryCanFinish(QWidget* page) { return QueryCanLeavePage(page); }

bool TdlgGenericAssistent::NextPage()
{
    QWidget* active = ActivePage();
    if (!QueryCanGoNext(active))
        return false;
    QWidget* target = m_nextPage;
    if (!target) {
        const int next = PageIndex(active) + 1;
        if (next < pControl->PageCount())
            target = Page(next);
    }
    if (!target)
        return false;
    m_stack.push_back(PageIndex(active));
    ShowPage(target);
    m_nextPage = nullptr;
    InitPage(+1, active, target);
    UpdateButtons();
    return true;
}

bool TdlgGenericAssistent::PrevPage()
{
    if (m_stack.isEmpty())
        return false;
    QWidget* active = ActivePage();
    QWidget* target = Page(m_stack.takeLast());
    // A following Weiter returns to the page just left.
    m_nextPage = active;
    ShowPage(target);
    InitPage(-1, active, target);
    UpdateButtons();
    return true;
}

bool TdlgGenericAssistent::Finish()
{
    const bool ok = QueryCanFinish(ActivePage()) && DoFinish();
    if (ok)
        done(mrOk);
    return ok;
}

bool TdlgGenericAssistent::DoFinish() { return true; }
void TdlgGenericAssistent::ShowHelp() {}

bool TdlgGenericAssistent::HasNextPage(QWidget* page)
{
    const int i = PageIndex(page);
    return i >= 0 && i < pControl->PageCount() - 1;
}

bool TdlgGenericAssistent::IsFinishPage(QWidget* page)
{
    const int i = PageIndex(page);
    return i >= 0 && i == pControl->PageCount() - 1;
}

void TdlgGenericAssistent::InitPage(int, QWidget*, QWidget*) {}

void TdlgGenericAssistent::ShowPage(QWidget* page)
{
    for (int i = 0; i < pControl->PageCount(); ++i)
        Page(i)->setEnabled(Page(i) == page);
    pControl->SetActivePage(page);
    const bool fokus = btnWeiter->hasFocus() || btnFertigstellen->hasFocus();
    btnZurueck->setEnabled(!m_stack.isEmpty());
    btnWeiter->setEnabled(HasNextPage(page));
    SetFinishEnabled(IsFinishPage(page));
    FokusWeiter(fokus, btnFertigstellen, btnWeiter, this);
    if (m_useTabCaption) {
        const int i = PageIndex(page);
        if (i >= 0)
            setWindowTitle(PageCaption(i));
    }
}

void TdlgGenericAssistent::showEvent(QShowEvent* e)
{
    TBasicFormWindow::showEvent(e);
    if (e->spontaneous())
        return;
    m_stack.clear();
    QWidget* start = m_startPage ? m_startPage : Page(0);
    if (start) {
        ShowPage(start);
        InitPage(0, nullptr, start);
    }
    hookKeys();
}

void TdlgGenericAssistent::hookKeys()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
}

bool TdlgGenericAssistent::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched != this)
        QCoreApplication::postEvent(this, new QEvent(kUpdateButtonsEvent));
    return TBasicFormWindow::eventFilter(watched, e);
}

bool TdlgGenericAssistent::event(QEvent* e)
{
    if (e->type() == kUpdateButtonsEvent) {
        UpdateButtons();
        return true;
    }
    return TBasicFormWindow::event(e);
}

void TdlgGenericAssistent::reject() { done(mrCancel); }

// ---- styled variant ----

TdlgPXAssistent::TdlgPXAssistent(const QString& name, QWidget* parent) : TdlgGenericAssistent(name, parent)
{
    pnlAssistentHeader = new controls::TVeltrumPanel(this);
    pnlAssistentHeader->setObjectName(QStringLiteral("pnlAssistentHeader"));
    SetTag(pnlAssistentHeader, 10);
    auto* header = new QHBoxLayout(pnlAssistentHeader);
    lblHeaderText = new controls::TVeltrumHTMLStaticText(pnlAssistentHeader);
    lblHeaderText->setObjectName(QStringLiteral("lblHeaderText"));
    imgLogo = new QLabel(pnlAssistentHeader);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    header->addWidget(lblHeaderText, 1);
    header->addWidget(imgLogo);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, pnlAssistentHeader);
    SetTag(pnlBottomButtons, 12);
    SetTag(pControl, 11);

    pnlAbstandButtonsRechts = new QWidget(pnlBottomButtons);
    pnlAbstandButtonsRechts->setObjectName(QStringLiteral("pnlAbstandButtonsRechts"));
    pnlAbstandButtonsRechts->setFixedWidth(10);

    SetShowHelpButton(false);
    SetAlwaysShowFinishButton(false);
    SetUseTabCaptionForDialog(false);
    if (QWidget* main = MainWindow())
        setWindowTitle(main->windowTitle());
}

void TdlgPXAssistent::ArrangeButtons()
{
    TdlgGenericAssistent::ArrangeButtons();
    if (pnlAbstandButtonsRechts)
        buttonLayout()->addWidget(pnlAbstandButtonsRechts);
}

void TdlgPXAssistent::InitPage(int direction, QWidget* oldPage, QWidget* newPage)
{
    TdlgGenericAssistent::InitPage(direction, oldPage, newPage);
    const int i = PageIndex(newPage);
    if (i >= 0)
        lblHeaderText->SetHTMLText({PageCaption(i)});
}

} // namespace px::shell
