#pragma once
// Small routines pages call around long or visual work: the cursor stack, the window-drawing lock,
// a message pump that paints without taking input, transparency, the help pane and a few others.
#include <QDomDocument>
#include <QString>
#include <Qt>

class QIcon;
class QImage;
class QWidget;

namespace px::shell {

// Saves the present cursor and sets the given one.
void PushCursor(Qt::CursorShape cursor);
// Restores the cursor saved last; with nothing saved, the default cursor.
void PopCursor();
// The cursor the program shows now (Qt::ArrowCursor for the default).
Qt::CursorShape CurrentCursor();
// Empties the stack and shows the default cursor (shutdown).
void ClearCursorStack();
// The wait cursor on the stack for the length of a scope.
class TWarteCursor {
public:
    TWarteCursor() { PushCursor(Qt::WaitCursor); }
    ~TWarteCursor() { PopCursor(); }
    TWarteCursor(const TWarteCursor&) = delete;
    TWarteCursor& operator=(const TWarteCursor&) = delete;
};

// Pages that rebuild in one go set this; LockUpdate then does nothing.
void SetLockSuppression(bool on);
bool LockSuppressed();
// Stops drawing of the window (nullptr: draws the locked window again).
void LockUpdate(QWidget* window);
QWidget* LockedWindow();

// Repaints the main window and runs every pending event except keyboard and mouse input and close
// and quit requests, which are dropped. A call while one runs returns at once.
void ProcessMessagesMain();

void SetLayeredWindowAlpha(QWidget* window, int alpha);
bool IsLargeFonts();
bool IsLargeFontsDpi(int logicalDpi);
QDomDocument CreateXmlDocument();

// Shows a topic of the pane help file in the main window's help pane.
void ShowHelpTopic(const QString& topic);
QString LastHelpTopic();
void ResetHelpTopic();

// A notice (information with Ok) or a yes/no question the user can switch off, stored under the
// notice name; returns the answer.
bool MsgNichtMehrZeigen(const QString& hinweisName, const QString& text, bool information);

// Removes every use of a category tree (1 to 5; others do nothing), in one transaction: bookings,
// scheduled payments and report definitions lose their category of that tree, the tree's categories
// go, and for tree 1 the loan accounts lose their interest and repayment categories.
void ClearBaumZuordnung(int baumId);

// When the open database is the sample one (user settings), offers to open another; Ja posts
// command 18.
bool AskBeispielDB();

// Flips the lowest bit of every character: applied twice it gives the text back. It hides a text
// from a casual look at the binary and protects nothing: passwords, PINs and keys never go through
// it; they belong to the data vault and the sealed user settings.
QString ScrambleTextBit0(const QString& text);

// A picture or icon from the program's data folder by its relative name; false (target unchanged)
// when the file is missing or unreadable, or the name leaves the folder.
bool LoadImageFromFile(QImage& target, const QString& name);
bool LoadIconFromFile(QIcon& target, const QString& name);

} // namespace px::shell
