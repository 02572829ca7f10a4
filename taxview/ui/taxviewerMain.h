#pragma once
// The tax preview's window: the menu of links on the left with the result below it, the current page
// on the right. It shows what the core object (uSteuerKern.h) holds and runs the pages' actions.
#include "taxview/ui/FrmBase.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace px::taxview {

class TSteuerKern;

class TFormSteuer : public QDialog {
    Q_OBJECT
public:
    TFormSteuer(TSteuerKern& kern, bool onTop, QWidget* parent = nullptr);
    ~TFormSteuer() override;

    // Loads and computes the year and shows the overview; runs once, when the window first shows.
    void FormShow();
    void BuildMenu();
    void HandleAnchor(const QString& name);
    void ShowFrame(int type);
    void FreeFrame(TSteuerFrame* page);
    bool DoFrameAction(int action);
    bool DoFrameCallback(int frameType, int action, const QString& text);
    void ShowAbout();
    // Runs a key of the form's own (Ctrl+Shift+E, I, L, S, F5); false when it did nothing.
    bool FormKey(int key);
    // The unsaved-changes question; true when the changes may go.
    bool AenderungenVerwerfen();

    TSteuerKern& Kern() { return m_kern; }
    TSteuerFrame* CurrentPage() const { return m_page; }
    int CurrentPageType() const { return m_pageType; }
    int LastAction() const { return m_lastAction; }
    THTMLMenuBuilder& Menu() { return m_menu; }
    bool OnTop() const { return m_onTop; }

    // Creates the page of a type; tests put their own pages here.
    std::function<TSteuerFrame*(int type, QWidget* parent)> SeitenFabrik;

    QLabel* AdvPanelMenu = nullptr;
    QLabel* LabelInfo = nullptr;
    QLabel* LabelErgebnis = nullptr;
    QWidget* PanelContent = nullptr;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ZeigeErgebnis();
    void Titel();
    bool LadenUndRechnen(bool ok);

    TSteuerKern& m_kern;
    bool m_onTop = false;
    bool m_gezeigt = false;
    QPointer<TSteuerFrame> m_page;
    int m_pageType = frmt_none;
    int m_lastAction = frma_none;
    QString m_captionFormat;
    THTMLMenuBuilder m_menu;
    QVBoxLayout* m_content = nullptr;
};

} // namespace px::taxview
