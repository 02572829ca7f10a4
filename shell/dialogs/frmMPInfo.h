#pragma once
// The notice the user can switch off (TFormMPInfo, ShowMPInfo) and the support information window
// (TFormHtmlInfo, ShowHtmlHinweis).
#include "shell/global/uPXForm.h"

class QCheckBox;
class QLabel;

namespace px::controls {
class TVeltrumButton;
class TVeltrumHTMLStaticText;
} // namespace px::controls

namespace px::shell {

class TFormMPInfo : public TPXForm {
    Q_OBJECT
public:
    explicit TFormMPInfo(QWidget* parent = nullptr);
    // Information (Ok) or question (Ja, Nein) with the text; lays the window out.
    void Prepare(const QString& text, bool information);

    QLabel* labelMessage = nullptr;
    QLabel* ImageIcon = nullptr;
    QCheckBox* cbNichtMehrZeigen = nullptr;
    QLabel* lblTipp = nullptr;
    QWidget* Panel1 = nullptr;
    controls::TVeltrumButton* btnJa = nullptr;
    controls::TVeltrumButton* btnNein = nullptr;
    controls::TVeltrumButton* btnOK = nullptr;

protected:
    void reject() override;
};

// Shows the notice unless it is switched off (information: returns true) or its answer is
// remembered (question: returns that answer). A ticked box stores the answer.
bool ShowMPInfo(const QString& bereich, const QString& text, bool information);

class TFormHtmlInfo : public TPXForm {
    Q_OBJECT
public:
    explicit TFormHtmlInfo(QWidget* parent = nullptr);
    controls::TVeltrumHTMLStaticText* apInfo = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* cbHinweisNichtMehrZeigen = nullptr;
    controls::TVeltrumButton* btnOk = nullptr;
    int Nummer = 0;

    void AnchorClicked(const QString& anchor);
};

// Shows the information of that number once per run unless switched off (3: support information).
void ShowHtmlHinweis(int nummer);
// Forgets which informations were shown in this run (tests).
void ResetHtmlHinweiseShown();
// Lets one information be shown again in this run (the support command shows it on every call).
void ErlaubeHtmlHinweis(int nummer);

} // namespace px::shell
