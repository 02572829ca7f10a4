#pragma once
// Wizard bases: TdlgGenericAssistent turns a page control into a step-by-step dialog with Hilfe,
// Abbrechen, Zurück, Weiter and Fertigstellen; subclasses add pages and override the page-flow
// operations. TdlgPXAssistent is the program's styled variant with an HTML header line.
#include "shell/dialogs/frmBasicFormWindow.h"

#include <QList>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace px::controls {
class TVeltrumButton;
class TVeltrumHTMLStaticText;
class TVeltrumPageControl;
} // namespace px::controls

namespace px::shell {

// "Weiter" gives way to "Fertigstellen" or back, each shown and hidden through the widget that holds
// it: the button that comes becomes the default and takes the focus of the one that goes, which would
// otherwise fall to "Zurück" or "Abbrechen". Enter stays with going on or finishing.
void KnopfAbloesen(QPushButton* geht, QWidget* gehtHuelle, QPushButton* kommt, QWidget* kommtHuelle);

// Posted to the wizard after every key of a child control: re-evaluates the buttons.
inline constexpr int kMsgUpdateButtons = 1066;

class TdlgGenericAssistent : public TBasicFormWindow {
    Q_OBJECT
public:
    explicit TdlgGenericAssistent(const QString& name = QStringLiteral("dlgGenericAssistent"),
                                  QWidget* parent = nullptr);

    // The pages are tab sheets of pControl; the caption is the tab caption.
    int AddPage(QWidget* page, const QString& caption);
    QWidget* Page(int index) const;
    QString PageCaption(int index) const { return m_captions.value(index); }
    QWidget* ActivePage() const;
    int PageIndex(const QWidget* page) const;

    // True when the wizard closed with OK.
    bool Execute();
    void SetStartPage(QWidget* page);
    void SetStartPageIndex(int index);
    // The target of the next Weiter step; used once.
    void SetNextPage(QWidget* page);
    QWidget* NextPageTarget() const { return m_nextPage; }
    const QList<int>& PageStack() const { return m_stack; }

    void UpdateButtons();
    void SetFinishEnabled(bool flag);

    bool UseTabCaptionForDialog() const { return m_useTabCaption; }
    void SetUseTabCaptionForDialog(bool on) { m_useTabCaption = on; }
    bool AlwaysShowFinishButton() const { return m_alwaysShowFinish; }
    void SetAlwaysShowFinishButton(bool on);
    bool ShowHelpButton() const { return m_showHelp; }
    void SetShowHelpButton(bool on);

    // The page-flow protocol.
    virtual void ArrangeButtons();
    virtual bool QueryCanLeavePage(QWidget* page);
    virtual bool QueryCanGoNext(QWidget* page);
    virtual bool QueryCanFinish(QWidget* page);
    virtual bool NextPage();
    virtual bool PrevPage();
    virtual bool Finish();
    virtual bool DoFinish();
    virtual void ShowHelp();
    virtual bool HasNextPage(QWidget* page);
    virtual bool IsFinishPage(QWidget* page);
    // direction +1 Weiter, -1 Zurück, 0 the first page at show time (oldPage nullptr then).
    virtual void InitPage(int direction, QWidget* oldPage, QWidget* newPage);

    controls::TVeltrumPageControl* pControl = nullptr;
    QWidget* pnlBottomButtons = nullptr;
    QWidget* pnlButtonHilfe = nullptr;
    QWidget* pnlButtonAbbrechen = nullptr;
    QWidget* pnlButtonFertigstellen = nullptr;
    QWidget* pnlButtonWeiter = nullptr;
    QWidget* pnlButtonZurueck = nullptr;
    controls::TVeltrumButton* btnHilfe = nullptr;
    controls::TVeltrumButton* btnAbbruch = nullptr;
    controls::TVeltrumButton* btnFertigstellen = nullptr;
    controls::TVeltrumButton* btnWeiter = nullptr;
    controls::TVeltrumButton* btnZurueck = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;
    void ShowPage(QWidget* page);
    void ApplyFinishState(bool flag, bool force);
    QHBoxLayout* buttonLayout() const { return m_buttonLayout; }

private:
    void hookKeys();
    QHBoxLayout* m_buttonLayout = nullptr;
    QWidget* m_startPage = nullptr;
    QWidget* m_nextPage = nullptr;
    QList<int> m_stack;
    QStringList m_captions;
    bool m_useTabCaption = true;
    bool m_alwaysShowFinish = true;
    bool m_showHelp = true;
};

class TdlgPXAssistent : public TdlgGenericAssistent {
    Q_OBJECT
public:
    explicit TdlgPXAssistent(const QString& name = QStringLiteral("dlgPXAssistent"), QWidget* parent = nullptr);

    void ArrangeButtons() override;
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override;

    QWidget* pnlAssistentHeader = nullptr;
    controls::TVeltrumHTMLStaticText* lblHeaderText = nullptr;
    QLabel* imgLogo = nullptr;
    QWidget* pnlAbstandButtonsRechts = nullptr;
};

} // namespace px::shell
