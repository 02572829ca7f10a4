/*
 * Runs a calendar popup as a blocking choice: the caller presets a date, PlaceAt positions the
 * window, and WaitForChoice turns a local event loop until a result is set. A day click and both
 * buttons set 1, hiding the window sets 2, and 0 means still waiting. The date lives in the
 * calendar plus an empty flag, since the calendar itself has to show some day.
 */
#include "controls/inputs/frmPopupDatePicker.h"

#include "platform/Clock.h"
#include "base/NumberDate.h"

#include <QCalendarWidget>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace px::controls {

namespace {
TFormPopupDatePicker*& instance()
{
    static TFormPopupDatePicker* form = nullptr;
    return form;
}
} // namespace

QPoint PopupPlacement(const QPoint& p, const QSize& window, const QRect& screen)
{
    // QRect::right() is the last column inside, hence the + 1: on a screen 1024 wide a window 200
    // wide stays at 824 and flips to 625 from 825.
    const int x = p.x() + window.width() > screen.right() + 1 ? p.x() - window.width() : p.x();
    const int y = p.y() + window.height() > screen.bottom() + 1 ? p.y() - window.height() : p.y();
    return {x, y};
}

TFormPopupDatePicker::TFormPopupDatePicker(QWidget* parent)
    : QWidget(parent, Qt::Popup), m_calendar(new QCalendarWidget(this)),
      m_heute(new QPushButton(QStringLiteral("Heute"), this)), m_loeschen(new QPushButton(QStringLiteral("Löschen"), this))
{
    setWindowTitle(QStringLiteral("Datum wählen"));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setLocale(germanLocale());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(m_calendar);
    auto* b = new QHBoxLayout;
    b->addWidget(m_heute);
    b->addWidget(m_loeschen);
    l->addLayout(b);
    QObject::connect(m_calendar, &QCalendarWidget::clicked, this, [this] {
        m_empty = false;
        finish(1);
    });
    QObject::connect(m_heute, &QPushButton::clicked, this, [this] {
        SetDate(platform::now().date());
        finish(1);
    });
    QObject::connect(m_loeschen, &QPushButton::clicked, this, [this] {
        m_empty = true;
        finish(1);
    });
}

QDate TFormPopupDatePicker::Date() const { return m_empty ? QDate() : m_calendar->selectedDate(); }

void TFormPopupDatePicker::SetDate(const QDate& d)
{
    m_empty = !d.isValid();
    // An empty date shows today in the calendar, while the flag keeps Date() invalid.
    m_calendar->setSelectedDate(d.isValid() ? d : platform::now().date());
}

int TFormPopupDatePicker::PlaceAt(const QPoint& screenPoint)
{
    // The flip in PopupPlacement needs the final size, so the layout is applied before the window
    // is shown.
    adjustSize();
    QScreen* screen = QGuiApplication::screenAt(screenPoint);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    move(PopupPlacement(screenPoint, size(), screen->geometry()));
    return WaitForChoice();
}

int TFormPopupDatePicker::WaitForChoice()
{
    m_result = 0;
    show();
    QEventLoop loop;
    while (m_result == 0) {
        if (!isVisible()) // closed without a choice
            m_result = 2;
        else
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    // This runs hideEvent, whose finish(2) changes nothing because a result is already set.
    hide();
    return m_result;
}

void TFormPopupDatePicker::finish(int result)
{
    if (m_result == 0)
        m_result = result;
}

void TFormPopupDatePicker::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    finish(2); // lost the activation before a choice
}

TFormPopupDatePicker* FormPopupDatePicker() { return instance(); }

void CreateFormPopupDatePicker()
{
    if (!instance())
        instance() = new TFormPopupDatePicker;
}

void FreeFormPopupDatePicker()
{
    // Reset to null, so that a later create builds a new window.
    delete instance();
    instance() = nullptr;
}

} // namespace px::controls
