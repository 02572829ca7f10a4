/*
 * Wraps a QDateTimeEdit that is rebuilt when the kind, format, mode, check box or parse setting
 * changes, while the day number in m_value outlives it. User input arrives in WindowChanged, which
 * passes it to SetDate or SetTime; these write the result back through SetDateTime. m_inProgress
 * marks the picker's own writes, so that they are not taken for user input. The event filter
 * serves the edit, its calendar and the free text field, and drives focus colours, F2 and the
 * drop-down callbacks.
 */
#include "controls/inputs/NewDateTimePicker.h"

#include "platform/Clock.h"
#include "base/NumberDate.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextCharFormat>
#include <cmath>
#include <utility>

namespace px::controls {

namespace {
const QString kNurMitCheckbox = QStringLiteral("Um das Datum zu setzen, müssen Sie im Modus ShowCheckbox sein");

// Splits a day number: 45000.75 has the day 45000 and the time 0.75, which is 18:00.
double wholeDays(double v) { return std::trunc(v); }
double timeOf(double v) { return v - std::trunc(v); }
} // namespace

TDateTimeColors::TDateTimeColors()
{
    const QPalette p;
    m_colors = {p.color(QPalette::Base), p.color(QPalette::Text), p.color(QPalette::Highlight),
                QColor(Qt::white), QColor(Qt::white), p.color(QPalette::Disabled, QPalette::Text)};
}

TNewDateTimePicker::TNewDateTimePicker(QWidget* parent) : QWidget(parent)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    m_value = toDayNumber(platform::now());
    setFocusPolicy(Qt::StrongFocus);
    resize(186, height());
    // Comes after m_value is set, because the new edit is filled from it.
    RecreateWindow();
}

TNewDateTimePicker::~TNewDateTimePicker()
{
    // Done here because the QWidget base would delete the edit only after this class's members are
    // gone.
    DropWindow();
}

// The calendar's own events while it dies must not reach a half-destroyed edit.
void TNewDateTimePicker::DropWindow()
{
    // With m_edit null before the delete, eventFilter no longer matches the edit or its calendar.
    // The filters come off first because calendarWidget() needs the living edit.
    QDateTimeEdit* old = std::exchange(m_edit, nullptr);
    if (!old)
        return;
    old->removeEventFilter(this);
    if (old->calendarPopup())
        old->calendarWidget()->removeEventFilter(this);
    delete old;
}

void TNewDateTimePicker::RecreateWindow()
{
    // The filter must go before the field dies: a FocusOut during the deletion would otherwise
    // commit the text. What was typed so far is dropped.
    if (m_textField) {
        m_textField->removeEventFilter(this);
        m_textField = nullptr; // a child of the window deleted below
    }
    DropWindow();
    delete m_check;
    m_check = nullptr;
    if (m_showCheckbox) {
        m_check = new QCheckBox(this);
        layout()->addWidget(m_check);
        // Setting the box from SetChecked raises this signal too; m_inProgress keeps that from
        // reaching OnChange, so it reports only the user's clicks.
        QObject::connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
            if (m_inProgress)
                return;
            if (on) {
                SetChecked(true);
            } else {
                m_checked = false;
                m_edit->setEnabled(false);
            }
            if (OnChange)
                OnChange(this);
        });
    }
    m_edit = new QDateTimeEdit(this);
    layout()->addWidget(m_edit);
    setFocusProxy(m_edit);
    m_edit->setLocale(germanLocale());
    m_edit->setMinimumDateTime(QDateTime(dayZero(), QTime(0, 0)));
    if (m_kind == dtkTime)
        m_edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    else
        m_edit->setDisplayFormat(m_format == dfLong ? QStringLiteral("dddd, d. MMMM yyyy") : QStringLiteral("dd.MM.yyyy"));
    m_edit->setCalendarPopup(m_kind == dtkDate && m_mode == dmComboBox);
    if (m_edit->calendarPopup()) {
        m_edit->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
        m_edit->calendarWidget()->installEventFilter(this);
    }
    m_edit->installEventFilter(this);
    // Connected after the range and format are set, so a date change caused by them is not taken
    // for the user's.
    QObject::connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, [this] { WindowChanged(); });
    SetDateTime(m_value);
    ApplyCalColors();
    SetChecked(m_checked);
    AdjustHeight();
}

// Shows a value and stores it, both or neither. The flag is a plain bool and is cleared at the
// end, so a caller that sets it itself must clear it before calling, as SetChecked does.
void TNewDateTimePicker::SetDateTime(double value)
{
    const QDateTime dt = dateTimeFromDayNumber(value);
    if (!dt.isValid() || dt < m_edit->minimumDateTime() || dt > m_edit->maximumDateTime())
        return; // the window refuses it: the stored value stays
    m_inProgress = true;
    m_edit->setDateTime(dt);
    m_value = value;
    m_inProgress = false;
}

void TNewDateTimePicker::SetDate(double value)
{
    // The time of day is kept: with 45000.75 stored, a new date 45010.2 gives 45010.75. A bound
    // replaces the whole value, so a maximum of 45005 turns that into 45005.
    double v = wholeDays(value) + timeOf(m_value);
    // Day 0 means no date and needs the check box. The box is cleared, and the stored day becomes
    // 0, or the minimum if one is set.
    if (wholeDays(value) == 0) {
        if (!m_showCheckbox)
            throw EDateTimeError(kNurMitCheckbox);
        SetChecked(false);
    }
    if (m_maxDate != 0 && v > m_maxDate)
        v = m_maxDate;
    if (m_minDate != 0 && v < m_minDate)
        v = m_minDate;
    const double previous = m_value;
    try {
        SetDateTime(v);
    } catch (...) {
        SetDateTime(previous);
        throw;
    }
}

void TNewDateTimePicker::SetTime(double value)
{
    // Only the fraction counts: with 45000.75 stored, SetTime(0.25) gives 45000.25. An equal time
    // returns before the check for no date below.
    if (timeOf(value) == timeOf(m_value))
        return;
    const double v = wholeDays(m_value) + timeOf(value);
    // Day 0 at midnight is the number 0 and so stands for no date, while day 0 with any other time
    // is stored as it is.
    if (v != 0) {
        SetDateTime(v);
    } else if (m_showCheckbox) {
        SetChecked(false);
    } else {
        throw EDateTimeError(kNurMitCheckbox);
    }
}

void TNewDateTimePicker::SetMaxDate(double value)
{
    // A bound of 0 means none, so the two are compared only when both are set; equal bounds are
    // allowed.
    if (m_minDate != 0 && value != 0 && value < m_minDate)
        throw EDateTimeError(QStringLiteral("Das Datum unterschreitet das Minimum von %1").arg(formatDate(m_minDate)));
    if (value != m_maxDate) {
        // While SetRange moves the value, SetDate still clamps against the old bounds; the new one
        // is stored afterwards.
        SetRange(m_minDate, value);
        m_maxDate = value;
    }
}

void TNewDateTimePicker::SetMinDate(double value)
{
    if (m_maxDate != 0 && value != 0 && value > m_maxDate)
        throw EDateTimeError(QStringLiteral("Das Datum überschreitet das Maximum von %1").arg(formatDate(m_maxDate)));
    if (value != m_minDate) {
        SetRange(value, m_maxDate);
        m_minDate = value;
    }
}

// Compares the whole day, so with a maximum of 45000 a stored 45000.75 stays where it is. The new
// bounds come as parameters because the members still hold the old ones.
void TNewDateTimePicker::SetRange(double minDate, double maxDate)
{
    // the window keeps its own range: any date may be picked and is moved in when it arrives
    if (minDate != 0 && wholeDays(m_value) < minDate)
        SetDate(minDate);
    if (maxDate != 0 && wholeDays(m_value) > maxDate)
        SetDate(maxDate);
}

// Without a check box only the flag is recorded and the edit stays enabled. The stored value
// survives unchecking, so checking again shows the same date.
void TNewDateTimePicker::SetChecked(bool on)
{
    m_checked = on;
    if (!m_showCheckbox)
        return;
    m_inProgress = true;
    m_check->setChecked(on);
    m_inProgress = false;
    if (on)
        SetDateTime(m_value);
    m_edit->setEnabled(on); // an unchecked picker shows no usable date
    update();
}

void TNewDateTimePicker::WindowChanged()
{
    // SetDateTime changes the edit itself, which would otherwise lead back here and report the
    // change twice.
    if (m_inProgress)
        return;
    const double v = toDayNumber(m_edit->dateTime());
    if (m_kind == dtkTime)
        SetTime(v);
    else
        SetDate(v);
    if (m_showCheckbox)
        SetChecked(true);
    // Comes last, so the handler reads the value already moved into the range and the box already
    // ticked.
    if (OnChange)
        OnChange(this);
}

// Like the other setters that rebuild, this does nothing for an unchanged value, since a rebuild
// destroys the edit and closes an open text field. Pointers taken from Window() or CheckBox() are
// dead afterwards.
void TNewDateTimePicker::SetKind(TDateTimeKind k)
{
    if (k != m_kind) {
        m_kind = k;
        RecreateWindow();
    }
}

void TNewDateTimePicker::SetDateFormat(TDTDateFormat f)
{
    if (f != m_format) {
        m_format = f;
        RecreateWindow();
    }
}

void TNewDateTimePicker::SetDateMode(TDTDateMode m)
{
    if (m != m_mode) {
        m_mode = m;
        RecreateWindow();
    }
}

void TNewDateTimePicker::SetShowCheckbox(bool on)
{
    if (on != m_showCheckbox) {
        m_showCheckbox = on;
        RecreateWindow();
    }
}

void TNewDateTimePicker::SetParseInput(bool on)
{
    if (on != m_parseInput) {
        m_parseInput = on;
        RecreateWindow();
    }
}

void TNewDateTimePicker::OpenTextField()
{
    if (m_textField)
        return;
    m_textField = new QLineEdit(m_edit);
    m_textField->setGeometry(m_edit->rect());
    m_textField->setText(m_edit->text());
    // With everything selected, the first typed character replaces the old date.
    m_textField->selectAll();
    m_textField->installEventFilter(this);
    m_textField->show();
    m_textField->setFocus();
}

void TNewDateTimePicker::CloseTextField(bool commit)
{
    if (!m_textField)
        return;
    QLineEdit* field = m_textField;
    // Cleared first because hiding the field and moving the focus send it a FocusOut, which leads
    // back here; the second call then returns at once and the text is committed only once.
    m_textField = nullptr;
    const QString text = field->text();
    field->hide();
    // The call can come from the field's own event, which is still being delivered, so the field
    // must live until control is back in the event loop.
    field->deleteLater();
    m_edit->setFocus();
    if (commit)
        UserString(text);
}

void TNewDateTimePicker::UserString(const QString& text)
{
    if (!OnUserInput)
        return; // without a handler the text is refused
    double value = 0;
    bool accept = true;
    OnUserInput(this, text, value, accept);
    // An accepted value that differs from the shown one comes back through WindowChanged, and is
    // there clamped, ticks the box and raises OnChange.
    if (accept) {
        // handed back to the window, which reports it as its own change
        m_edit->setDateTime(dateTimeFromDayNumber(value));
    } else if (m_showCheckbox) {
        SetChecked(false);
        if (OnChange)
            OnChange(this);
    }
}

void TNewDateTimePicker::SetCalColors(const TDateTimeColors& colors) { m_calColors = colors; }

void TNewDateTimePicker::SetCalColor(int index, const QColor& c)
{
    // An index outside 0 to 5 is ignored here, whereas TDateTimeColors::Color throws for it.
    if (index < 0 || index > 5)
        return;
    m_calColors.m_colors[std::size_t(index)] = c;
    ApplyCalColors();
}

void TNewDateTimePicker::ApplyCalColors()
{
    // Time pickers and up-down pickers have no drop-down calendar to colour.
    if (!m_edit->calendarPopup())
        return;
    QCalendarWidget* cal = m_edit->calendarWidget();
    QPalette p = cal->palette();
    p.setColor(QPalette::Base, m_calColors.Color(4));
    p.setColor(QPalette::Window, m_calColors.Color(0));
    p.setColor(QPalette::Text, m_calColors.Color(1));
    p.setColor(QPalette::Disabled, QPalette::Text, m_calColors.Color(5));
    cal->setPalette(p);
    // The calendar's header takes its colours from a text format, not from the palette entries set
    // above.
    QTextCharFormat header;
    header.setBackground(m_calColors.Color(2));
    header.setForeground(m_calColors.Color(3));
    cal->setHeaderTextFormat(header);
}

void TNewDateTimePicker::SetFocusColor(const QColor& c) { m_colors.SetFocusColor(m_edit, c); }
void TNewDateTimePicker::SetFocusTextColor(const QColor& c) { m_colors.SetFocusTextColor(m_edit, c); }

bool TNewDateTimePicker::eventFilter(QObject* o, QEvent* e)
{
    if (m_textField && o == m_textField) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                // Return and Enter commit, Escape discards. The key is swallowed so that it does
                // not also act on the dialog or the edit.
                CloseTextField(key != Qt::Key_Escape);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            CloseTextField(true);
        }
        return QWidget::eventFilter(o, e);
    }
    if (o == m_edit) {
        if (e->type() == QEvent::KeyPress && m_parseInput && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            OpenTextField();
            return true;
        }
        // The colours go on the inner edit, which holds the focus as this widget's focus proxy.
        if (e->type() == QEvent::FocusIn)
            m_colors.Enter(m_edit);
        else if (e->type() == QEvent::FocusOut)
            m_colors.Leave(m_edit);
    } else if (m_edit && m_edit->calendarPopup() && o == m_edit->calendarWidget()) {
        if (e->type() == QEvent::Show) {
            if (m_calAlignment == dtaRight) {
                QWidget* popup = m_edit->calendarWidget()->window();
                const QPoint rightEdge = m_edit->mapToGlobal(QPoint(m_edit->width(), m_edit->height()));
                // Lines up the right edges: an edit ending at screen x 500 and a popup 220 wide
                // put the popup at x 280.
                popup->move(rightEdge.x() - popup->width(), popup->y());
            }
            if (OnDropDown)
                OnDropDown(this);
        } else if (e->type() == QEvent::Hide) {
            SetDateTime(m_value); // shows a value that was moved into the range
            if (OnCloseUp)
                OnCloseUp(this);
        }
    }
    return QWidget::eventFilter(o, e);
}

void TNewDateTimePicker::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        AdjustHeight();
}

void TNewDateTimePicker::AdjustHeight()
{
    const int h = fontMetrics().height() + 8;
    // The larger of the two wins: a font height of 16 asks for 24, but an edit that wants 26 gets
    // 26. Without an edit the font alone decides.
    setFixedHeight(std::max(h, m_edit ? m_edit->sizeHint().height() : h));
}

} // namespace px::controls
