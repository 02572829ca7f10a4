#pragma once
// A date or time input with an optional check box for "no date", a drop-down calendar and a date
// range. A date outside the range is moved to the nearest bound instead of being refused, and the
// drop-down offers every date; what the user picks is moved into the range when it arrives.
// Values are day numbers (days since 30.12.1899, fraction = time of day); 0 is no date or no bound.
#include "controls/inputs/FocusColors.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>
#include <stdexcept>

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;

namespace px::controls {

class EDateTimeError : public std::runtime_error {
public:
    explicit EDateTimeError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };
enum TDTDateMode { dmComboBox, dmUpDown };
enum TDTCalAlignment { dtaLeft, dtaRight };

// The program reads text the user typed: dateTime comes in 0 and accept true; a refused text
// leaves no date.
using TDTParseInputEvent = std::function<void(QObject* sender, const QString& userString, double& dateTime, bool& accept)>;

// Calendar colours by index: background, text, title background, title text, month background,
// trailing days.
class TDateTimeColors {
public:
    TDateTimeColors();
    QColor Color(int index) const { return m_colors.at(std::size_t(index)); }
    std::array<QColor, 6> m_colors;
};

class TNewDateTimePicker : public QWidget {
public:
    explicit TNewDateTimePicker(QWidget* parent = nullptr);
    ~TNewDateTimePicker() override;

    double Date() const { return m_value; }
    double Time() const { return m_value; }
    void SetDate(double value);
    void SetTime(double value);
    double MinDate() const { return m_minDate; }
    double MaxDate() const { return m_maxDate; }
    void SetMinDate(double value);
    void SetMaxDate(double value);

    TDateTimeKind Kind() const { return m_kind; }
    void SetKind(TDateTimeKind k);
    TDTDateFormat DateFormat() const { return m_format; }
    void SetDateFormat(TDTDateFormat f);
    TDTDateMode DateMode() const { return m_mode; }
    void SetDateMode(TDTDateMode m);
    TDTCalAlignment CalAlignment() const { return m_calAlignment; }
    void SetCalAlignment(TDTCalAlignment a) { m_calAlignment = a; }
    // With ParseInput, F2 opens a free text field over the date; Enter or leaving it hands the
    // text to OnUserInput.
    bool ParseInput() const { return m_parseInput; }
    void SetParseInput(bool on);
    void UserString(const QString& text);
    QLineEdit* TextField() const { return m_textField; }
    bool ShowCheckbox() const { return m_showCheckbox; }
    void SetShowCheckbox(bool on);
    bool Checked() const { return m_checked; }
    void SetChecked(bool on);

    const TDateTimeColors& CalColors() const { return m_calColors; }
    void SetCalColors(const TDateTimeColors& colors); // reaches the calendar when it is built again
    void SetCalColor(int index, const QColor& c);     // at once

    void SetFocusColor(const QColor& c);
    void SetFocusTextColor(const QColor& c);

    std::function<void(QObject*)> OnChange;
    std::function<void(QObject*)> OnDropDown;
    std::function<void(QObject*)> OnCloseUp;
    TDTParseInputEvent OnUserInput;

    QDateTimeEdit* Window() const { return m_edit; }
    QCheckBox* CheckBox() const { return m_check; }
    // The window's date changed (by the user or the drop-down).
    void WindowChanged();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void RecreateWindow();
    void DropWindow();
    void SetDateTime(double value);
    void SetRange(double minDate, double maxDate);
    void AdjustHeight();
    void ApplyCalColors();
    double m_value = 0;
    double m_minDate = 0;
    double m_maxDate = 0;
    TDateTimeKind m_kind = dtkDate;
    TDTDateFormat m_format = dfShort;
    TDTDateMode m_mode = dmComboBox;
    bool m_showCheckbox = false;
    bool m_parseInput = false;
    TDTCalAlignment m_calAlignment = dtaLeft;
    QLineEdit* m_textField = nullptr;
    void OpenTextField();
    void CloseTextField(bool commit);
    bool m_checked = true;
    bool m_inProgress = false;
    TDateTimeColors m_calColors;
    TFocusColors m_colors;
    QDateTimeEdit* m_edit = nullptr;
    QCheckBox* m_check = nullptr;
};

} // namespace px::controls
