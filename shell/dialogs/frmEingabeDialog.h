#pragma once
// Asks for one text or one date.
#include "shell/global/uPXForm.h"

class QLabel;

namespace px::controls {
class TVeltrumButton;
class TVeltrumEdit;
class TVeltrumPopupCalendar;
} // namespace px::controls

namespace px::shell {

class TFormEingabeDialog : public TPXForm {
    Q_OBJECT
public:
    explicit TFormEingabeDialog(QWidget* parent = nullptr);
    // mode 1: a text; any other mode: a date ("DD.MM.YYYY").
    void Prepare(const QString& caption, const QString& prompt, const QString& initial, int mode);
    QString Value() const;

    QLabel* LabelText = nullptr;
    controls::TVeltrumEdit* EditText = nullptr;
    controls::TVeltrumPopupCalendar* DateEdit = nullptr;
    controls::TVeltrumButton* btnOk = nullptr;
    controls::TVeltrumButton* btnAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int m_mode = 1;
};

// The entered text (a date as "DD.MM.YYYY") after OK; empty after Abbrechen or closing.
QString ShowEingabeDialog(const QString& caption, const QString& prompt, const QString& initial, int mode);

// The key filter of edit fields: tab, double and single quote become a blank.
QChar FilterEditKey(QChar c);

} // namespace px::shell
