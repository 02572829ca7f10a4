#pragma once
// Two small modeless windows: the waiting notice shown while the database is updated or an online
// connection runs, and the tutor-tip note that fades in at the main window's bottom-left corner.
#include "shell/global/uPXForm.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace px::shell {

class TFormHinweis : public TPXForm {
    Q_OBJECT
public:
    explicit TFormHinweis(QWidget* parent = nullptr);
    void SetText(const QString& text);
    QString Zeile1() const;
    QString Zeile2() const;
    void SetStayInFront(bool on) { m_stayInFront = on; }

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QLabel* m_zeile1;
    QLabel* m_zeile2;
    bool m_stayInFront = true;
    bool m_closing = false;
};

class TFormTransparentHint : public QWidget {
    Q_OBJECT
public:
    explicit TFormTransparentHint(QWidget* parent = nullptr);
    ~TFormTransparentHint() override;

    void ShowTutorTipp(int tipNumber, const QString& text, const QString& caption);
    void TimershowTimer();
    void TimerHideTimer();
    void HTMLabel1MouseEnter();
    void HTMLabel1Click();
    void HideForm();

    int Step() const { return m_step; }
    int Opacity() const { return m_opacity; }
    int TipNumber() const { return m_tip; }
    // The user closed the window: no tutor tip shows again in this run.
    bool VomBenutzerGeschlossen() const { return m_geschlossen; }
    QString Html() const;
    QTimer* ShowTimer() const { return m_timerShow; }
    QTimer* HideTimer() const { return m_timerHide; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void applyOpacity();

    QLabel* m_label;
    QTimer* m_timerShow;
    QTimer* m_timerHide;
    int m_step = 1;
    int m_opacity = 0;
    int m_tip = 0;
    bool m_geschlossen = false;
};

// The one tutor-tip window of the run (made on first use, freed with the main window).
TFormTransparentHint* TutorTippWindow();
void ShowTutorTipp(int tipNumber, const QString& text, const QString& caption);
void HideTutorTipp();
void CloseTutorTipp();

} // namespace px::shell
