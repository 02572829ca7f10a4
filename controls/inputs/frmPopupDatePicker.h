#pragma once
// A small calendar window opened at a point to pick a date from a link. The caller sets Date,
// calls PlaceAt and reads Date after an OK result.
#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QPushButton;

namespace px::controls {

// Top-left corner of a window of the given size opened at p: left of / above p where it would
// leave the screen on the right / at the bottom.
QPoint PopupPlacement(const QPoint& p, const QSize& window, const QRect& screen);

class TFormPopupDatePicker : public QWidget {
public:
    explicit TFormPopupDatePicker(QWidget* parent = nullptr);

    QDate Date() const; // invalid: no date ("Löschen")
    void SetDate(const QDate& d);
    // 1 (OK) or 2 (cancel).
    int PlaceAt(const QPoint& screenPoint);
    int WaitForChoice();

    QCalendarWidget* DatePicker() const { return m_calendar; }
    QPushButton* HeuteButton() const { return m_heute; }
    QPushButton* LoeschenButton() const { return m_loeschen; }

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void finish(int result);
    QCalendarWidget* m_calendar;
    QPushButton* m_heute;
    QPushButton* m_loeschen;
    bool m_empty = false;
    int m_result = 0;
};

// The one instance of the program, from start to end.
TFormPopupDatePicker* FormPopupDatePicker();
void CreateFormPopupDatePicker();
void FreeFormPopupDatePicker();

} // namespace px::controls
