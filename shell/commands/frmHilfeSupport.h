#pragma once
// The support page and the about box of the help menu.
#include "shell/global/uPXForm.h"

class QLabel;
class QTextBrowser;
class QTimer;

namespace px::shell {

// The greeting in front of the support text, from the customer file (section "Adresse").
QString SupportAnrede(const QString& kundenIniPath);
// Sets a name in bold at its first occurrence, or takes the bold away again.
QString SetNameFett(const QString& text, const QString& name, bool fett);

class TformHilfeSupport : public TPXForm {
    Q_OBJECT
public:
    explicit TformHilfeSupport(const QString& kundenIniPath, QWidget* parent = nullptr);
    QLabel* lblProg = nullptr;
    QTextBrowser* apKooperation = nullptr;
};

class TInfoForm : public TPXForm {
    Q_OBJECT
public:
    explicit TInfoForm(const QString& version, QWidget* parent = nullptr);
    // The next highlight state (2, 3, 4, 5, then 2 again).
    void NextState();
    int State() const { return m_state; }
    QLabel* lblProg = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblOnline = nullptr;
    QTextBrowser* apKooperation = nullptr;

private:
    QString m_text;
    int m_state = 2;
    QTimer* m_timer = nullptr;
};

void ShowHilfeSupport(QWidget* parent = nullptr);
void ShowInfo(QWidget* parent = nullptr);

} // namespace px::shell
