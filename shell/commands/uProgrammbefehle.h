#pragma once
// The one place every user command of the main window ends: menu items, bar buttons, work-area
// anchors and "programmbefehl_" links of the program's own HTML pages. Feature pages register
// the actions they offer; a command whose page is not in this build says so instead of failing
// silently.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace px::shell {

enum class TCommandSourceKind { None, BarButton, MenuItem, Other };

// The component a command came from, as far as the dispatcher looks at it.
struct TCommandSource {
    QString name;
    TCommandSourceKind kind = TCommandSourceKind::None;
    QString hint; // recent-database items keep their path here
};

// How a row of the command tables acts.
enum class TCommandActionKind {
    Feature,  // an action a page or dialog registers under the row's command name
    Alias,    // the same as another command
    Back,     // page history back
    Forward,  // page history forward
    Message,  // an information message
    Nothing,
    Video,    // the tutorial player with a chapter number
};

struct TCommandRow {
    char table;  // 'A' link and lower-case texts, 'B' bar buttons, 'C' menu items
    QString name;
    TCommandActionKind kind;
    QString target; // Alias: the command it runs; Message: the text; Video: the chapter ("" first)
};

// The rows of the three command tables in their order.
const std::vector<TCommandRow>& CommandTable();
const TCommandRow* FindCommand(char table, const QString& name);

// What ExecuteProgrammbefehl did, for callers and tests.
enum class TCommandResult { NoMatch, Ran, Unavailable, Failed };

// Where an HTML link came from: only pages shipped with the program may run commands.
enum class TLinkOrigin { BuiltinPage, OutsidePage };

inline const QString kNichtVerfuegbar = QStringLiteral(
    "Diese Funktion ist in dieser Programmversion nicht verfügbar:\r\n");
inline const QString kNochNichtFreigegeben =
    QStringLiteral("Dieser Bereich ist in der derzeitigen Version noch nicht zum \r\nTesten freigegeben!");

// A command as the user knows it: its menu path ("Wechseln zu › Buchungen") or its button's caption.
// Texts that are no command name come back unchanged; a message never shows an internal name.
QString BefehlsText(const QString& name);

class TProgrammbefehle {
public:
    using Action = std::function<void()>;

    static TProgrammbefehle& Instance();

    // Pages and dialogs offer their command here (name as in the command tables, for example
    // "btnKategorien" or "mauswertungnachkategorie").
    void RegisterCommand(const QString& name, Action action);
    void UnregisterCommand(const QString& name);
    bool IsRegistered(const QString& name) const;
    QStringList RegisteredCommands() const { return m_actions.keys(); }

    // Runs before every command (pages that must save pending edits first).
    void SetBeforeCommand(Action action) { m_before = std::move(action); }
    // A further page's step before every command, run after the one above.
    void AddBeforeCommand(Action action) { m_beforeMore.push_back(std::move(action)); }
    int BeforeCommandCount() const { return (m_before ? 1 : 0) + int(m_beforeMore.size()); }
    // Opens a database from a recent-database menu item (path already expanded).
    void SetOpenRecentDatabase(std::function<void(const QString&)> open) { m_openRecent = std::move(open); }
    bool HasOpenRecentDatabase() const { return bool(m_openRecent); }
    // History navigation (the page history installs itself).
    void SetHistory(Action back, Action forward) { m_back = std::move(back); m_forward = std::move(forward); }
    // Ends the program ("PRGENDE").
    void SetEndProgram(Action end) { m_end = std::move(end); }
    // The main window names its components so that links can find them (case-insensitive).
    void SetComponentLookup(std::function<TCommandSource(const QString&)> lookup) { m_lookup = std::move(lookup); }
    // Names of the main window's components known to the dispatcher without a lookup.
    TCommandSource FindComponent(const QString& name) const;

    TCommandResult ExecuteProgrammbefehl(const TCommandSource& source, const QString& commandText);
    // Runs a "programmbefehl_" link; true when the address held one and it ran without error.
    bool ProgrammbefehlLink(const QString& address, TLinkOrigin origin);
    void DefaultAnchor(const QString& anchor);

    void ResetForTests();

private:
    TCommandResult Run(const TCommandRow& row, int depth);

    QHash<QString, Action> m_actions;
    Action m_before, m_back, m_forward, m_end;
    std::vector<Action> m_beforeMore;
    std::function<void(const QString&)> m_openRecent;
    std::function<TCommandSource(const QString&)> m_lookup;
};

// Shortcuts on the one dispatcher.
TCommandResult ExecuteProgrammbefehl(const TCommandSource& source, const QString& commandText = {});
bool ProgrammbefehlLink(const QString& address, TLinkOrigin origin);
void DefaultAnchor(const QString& anchor);

// Version texts ("1.10.2", "6,0") compared field by field as numbers; a field that is no number
// counts as 0, a missing field as 0. Returns -1, 0 or 1.
int CompareVersionTexts(const QString& a, const QString& b);

// Starts a program with an argument list or opens a document. Programs run only when the file is
// an executable file in the folder; documents open only as http(s)/mailto addresses or existing
// files. Returns whether a program was started.
bool ExecuteDokument(const QString& file, const QString& folder, const QStringList& arguments, bool wait);

// Whether the update assistant fetched an update, read from its "update.cfg".
bool IsUpdateDownloaded(const QString& updateCfgPath);

// The broker component's vault library needs an update when it is missing or below version 1.2.
bool TrandorNeedsUpdate(bool libraryExists, const QString& fileVersion);
// Tells the user where to get the component; never starts an installer found through settings.
inline const QString kTrandorVeraltet = QStringLiteral(
    "Korvani Pennox hat eine veraltete Komponente gefunden.\r\n"
    "Bitte laden und installieren Sie die neueste Version der Trandor - Komponente.\r\n"
    "Diese finde Sie unter:\r\n");
// The notice for the component below installPath: empty when it is current or no install path
// is given, else the text with the download address.
QString TrandorHinweis(const QString& installPath, const QString& downloadAddress);
// Checks the component below installPath; shows the message with the download address when
// it is outdated. Returns whether it is outdated.
bool CheckTrandorKomponente(const QString& installPath, const QString& downloadAddress);

} // namespace px::shell
