#pragma once
// The program's one top-level window: menu, button bar, work-area column, page container, help
// panel and status bar, the in-memory bank directory, and the deferred commands posted to it.
#include "base/BankDirectory.h"

#include <QEvent>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class QLabel;
class QMenu;
class QSplitter;
class QTextBrowser;
class QTimer;
class QToolButton;
class QWidget;

namespace px {
class TVXDatabase;
}

namespace px::shell {

class TColorChannel;

// Message 3524: a command that runs after the current event.
class TMenuCommandEvent : public QEvent {
public:
    static QEvent::Type EventType();
    TMenuCommandEvent(int code, int param, QString text = {})
        : QEvent(EventType()), code(code), param(param), text(std::move(text)) {}
    int code;
    int param;
    QString text; // code 18: the component's name
};

// Orders in the outbox that wait to be sent (active and visible payment orders).
int CountActiveOrders(TVXDatabase* db);

inline const QString kFrageBeenden = QStringLiteral(
    "Sie haben noch aktive Aufträge im Onlinecenter. Möchten Sie vor dem Beenden ins Onlinecenter wechseln?");
inline const QString kProduktTitel = QStringLiteral("Korvani Pennox 2006");

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // arguments without the program: database files named there are remembered for the start.
    explicit TFormMain(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TFormMain() override;

    // False when the start sequence refused to go on (the program ends).
    bool StartOk() const { return m_startOk; }
    void SetStartOk(bool ok) { m_startOk = ok; }

    void PostMenuCommand(int code, int param, const QString& text = {});
    // Runs a command now (code 19 is sent, not posted).
    void RunMenuCommand(int code, int param, const QString& text = {});
    static QString MenuCommandContext(int code);

    // 1 below 601 pixels, 2 up to 700, 3 above.
    static int SizeClassForHeight(int height);
    int SizeClass() const { return m_sizeClass; }

    QString CommandLineDatabase() const { return m_commandLineDb; }
    bool CommandRunning() const { return m_commandRunning; }
    bool Closing() const { return m_closing; }
    bool FirstStart() const { return m_firstStart; }

    // The one click handler of menu entries and bar buttons (by component name).
    void MainAuswahlMenuClick(const QString& component);
    void ArrangeButtonLeiste(bool extended, bool portfolio);
    // The options' switch: without the extended bar the given buttons leave it; the others close up.
    void SetSymbolleisteErweitert(bool extended, const QStringList& ohneErweiterung);
    void SetPanelButtonLeiste();
    void SetArbeitsPanelFarben();
    void FormResize();
    // The window rectangle r (client area) moved and shrunk so that the window, frame included, lies
    // in the free area of its screen: a size stored on a larger screen or at another scale factor.
    QRect AufDemBildschirm(QRect r) const;
    QStringList OverflowEntries() const;
    void OverflowItemClick(const QString& caption);
    void RepaintAll();

    // A second start's argument (message 3021) and dropped files.
    void HandOver(const QString& argument);
    // A numbered message of another program on the single-instance socket: the quick-entry
    // program's 3524 (code 12: new records) and 3525 (refresh the take-over window).
    void ProgramMessage(int message, int wParam, int lParam);
    bool ImportVorlage(const QString& file);
    // Dropped files (accepted from the first activation on): templates are imported.
    void DropFiles(const QList<QUrl>& urls);

    // The bank directory.
    void SetBanks(QList<TBankRow> rows) { m_banks = std::move(rows); }
    const QList<TBankRow>& Banks() const { return m_banks; }
    TBankFilter& BankFilter() { return m_bankFilter; }
    QList<TBankRow> FilteredBanks() const;

    // Closing: the close query alone (true: may close).
    bool FormCloseQuery();

    QWidget* PageContainer() const { return m_container; }
    QWidget* HelpPanel() const;
    QToolButton* BarButton(const QString& name) const;
    QLabel* DateLabel() const { return m_date; }
    // The open file's name in the status bar and the window title; empty: no file open.
    void SetStatusFile(const QString& name);
    // The second panel: the data vault's name and whether its password is stored.
    void SetStatusTresor(const QString& text);
    void OpenColorChannel();
    TColorChannel* ColorChannel() const { return m_colorChannel; }

signals:
    // For test runs: one line per step of the start and the end.
    void traced(const QString& line);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void buildMenus();
    void buildButtonBar();
    void runCommand(int code, int param, const QString& text);
    void endOfStart();
    void quickEntry(int param);
    void arrangeHelpPanel();
    void openStartDatabase();
    void formActivate();
    void formClose();
    void trace(const QString& line);
    void placeRightButtons();
    // Steps of FormResize that depend on the bar's width: placement of the right buttons, visibility
    // and the overflow menu. Also run when the bar itself gets its size.
    void updateBarOverflow();
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool m_startOk = true;
    bool m_commandRunning = false;
    bool m_closing = false;
    bool m_ended = false;
    bool m_firstStart = true;
    bool m_shown = false;
    bool m_quickEntryRunning = false;
    bool m_tippGezeigt = false;
    bool m_acceptDrops = false;
    int m_sizeClass = 0;
    int m_helpWidth = 250;
    QString m_commandLineDb;
    QList<TBankRow> m_banks;
    TBankFilter m_bankFilter;

    QWidget* m_bar = nullptr;
    QMenu* m_overflow = nullptr;
    QList<QPointer<QToolButton>> m_buttons;
    QList<QWidget*> m_separators;
    QStringList m_ausgeblendet;
    QWidget* m_workArea = nullptr;
    QWidget* m_container = nullptr;
    QTextBrowser* m_help = nullptr;
    QSplitter* m_splitter = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_statusFile = nullptr;
    QLabel* m_statusTresor = nullptr;
    QLabel* m_keineDatei = nullptr;
    QTimer* m_tutorTimer = nullptr;
    QList<QAction*> m_recent;
    TColorChannel* m_colorChannel = nullptr;
};

} // namespace px::shell
