#pragma once
// The basic data page: tax year, marital status, whether a single person lives alone, the children to
// be taken into account, and both persons' birthdays and church-tax rates. No amounts, no items.
#include "taxview/ui/uSteuerSeite.h"

#include <QDate>
#include <QLineEdit>
#include <QSpinBox>

class QButtonGroup;
class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace px::taxview {

// A spin whose edit only shows: arrows and the arrow keys step it. Children are counted in halves:
// the position is half a child, the record keeps tenths (position × 5).
class TSteuerSpin : public QSpinBox {
    Q_OBJECT
public:
    TSteuerSpin(QWidget* parent, bool halbe);
    QLineEdit* Edit() const { return lineEdit(); }
    // The only values a step reaches (empty: every value of the range).
    void SetWerte(QList<int> werte);
    void stepBy(int steps) override;

protected:
    QString textFromValue(int value) const override;
    // A typed value counts only when a step could reach it.
    QValidator::State validate(QString& text, int& pos) const override;

private:
    bool m_halbe;
    QList<int> m_werte;
};

// A birthday typed as "dd.MM.yyyy" or picked from a calendar; a text that is no date becomes
// 01.01.1970 when the field is left, and Escape brings back the last date the page took from it.
class TGeburtstagEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TGeburtstagEdit(QWidget* parent);
    // The date of the text; invalid when the text is no date in the fixed format.
    QDate Datum() const;
    bool Gueltig() const { return Datum().isValid(); }
    void SetDatum(const QDate& d);
    // The date Escape returns to.
    QDate Gemerkt;
    void DropDown();
    QCalendarWidget* Kalender() const { return m_kalender; }
    // Never narrower than a whole date beside its calendar button.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    void Geaendert();

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QWidget* m_popup = nullptr;
    QCalendarWidget* m_kalender = nullptr;
};

class TGrunddatenFrame : public TSteuerBlockSeite<TSteuerGrunddaten, &TSteuerfall::grunddaten> {
    Q_OBJECT
public:
    explicit TGrunddatenFrame(QWidget* parent = nullptr);

    void LoadFrame() override;
    bool ApplyFrame() override;
    // Reads the controls into the block copy and sets "Übernehmen"; disabled while a birthday is no date.
    void Vergleichen();
    // The year the spin shows.
    int Jahr() const;

    QSpinBox* SCSpinButtonYear = nullptr;
    QLineEdit* SCEditYear = nullptr;
    QComboBox* SCCmbBFamilienstand = nullptr;
    QGroupBox* GroupBoxAlleine = nullptr;
    QRadioButton* SCRBtnAlleineJa = nullptr;
    QRadioButton* SCRBtnAlleineNein = nullptr;
    TSteuerSpin* SCSpinBtnUnter18 = nullptr;
    TSteuerSpin* SCSpinBtnUeber18Ausbildung = nullptr;
    TSteuerSpin* SCSpinBtnUeber18Sonstiges = nullptr;
    TGeburtstagEdit* SCPopupCalendarGeburtMann = nullptr;
    QComboBox* SCCmbBKircheMann = nullptr;
    TGeburtstagEdit* SCPopupCalendarGeburtFrau = nullptr;
    QComboBox* SCCmbBKircheFrau = nullptr;

protected:
    void Fuellen() override;

private:
    void FamilienstandGeaendert();
    void JahrGeaendert();
    // The alone group and the spouse's fields as the marital status says; ticks from the record.
    void Schalten(bool ausRecord);
    void Lesen();

    QButtonGroup* m_alleine = nullptr;
};

// The text the page refuses too many children with (the income-tax library's own).
QString ZuVieleKinderText();
// The number of children as the income-tax library counts them: each field's tenths rounded half up.
int KinderAnzahl(const TSteuerGrunddaten& g);

} // namespace px::taxview
