#pragma once
// The waiting notice of an online transfer with a button that aborts the transfer.
#include "shell/main/frmTransparentHint.h"

#include <functional>

class QPushButton;

namespace px::shell {

class TFormHinweisTerminate : public TFormHinweis {
    Q_OBJECT
public:
    explicit TFormHinweisTerminate(QWidget* parent = nullptr);
    void btnTerminateClick();
    QPushButton* BtnTerminate() const { return m_btnTerminate; }

private:
    QPushButton* m_btnTerminate;
};

// What the button aborts: the banking layer installs its cancel routine; without one the button
// only tells the user.
void SetHinweisAbbruch(std::function<void()> abbrechen);

} // namespace px::shell
