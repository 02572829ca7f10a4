/*
 * Line edits that check a change before it happens: the text that typing or pasting would give is
 * built from an EditState and tested against a character set and a maximum length. The free
 * functions hold these rules without a widget, and TTextEdit feeds them from its key and paste
 * handling. TTextEdit also puts a default text in place of an empty one. TMaskInput shares only
 * the focus colours and the border.
 */
#include "controls/inputs/TxtInput.h"

#include "platform/CodePage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace px::controls {

namespace {
// The character's byte in Windows-1252, or -1.
int latin1Code(QChar c)
{
    // A question mark in the encoded result is read below as a character that Windows-1252 lacks,
    // so a real one must be answered first.
    if (c == QLatin1Char('?'))
        return '?';
    const QByteArray b = platform::encode(QString(c), platform::CodePage::Windows1252);
    if (b.size() != 1 || b[0] == '?')
        return -1;
    return static_cast<unsigned char>(b[0]);
}

QString withoutSelection(const EditState& s)
{
    QString t = s.text;
    if (s.selLength > 0)
        t.remove(s.selStart, s.selLength);
    return t;
}
} // namespace

bool InZeichenmenge(TMainWahl set, QChar c)
{
    const int b = latin1Code(c);
    // Turns away control characters and the -1 of characters outside the code page in one test.
    if (b < 32)
        return false;
    switch (set) {
    // The three codes are Ä, Ö and Ü, and in the next case ä, ö and ü; ß is in neither set.
    case Upperchars: return (b >= 'A' && b <= 'Z') || b == 0xC4 || b == 0xD6 || b == 0xDC;
    case Lowerchars: return (b >= 'a' && b <= 'z') || b == 0xE4 || b == 0xF6 || b == 0xFC;
    case Numeric: return b >= '0' && b <= '9';
    case Telefon: return b == ' ' || b == '*' || b == '-' || b == '/' || (b >= '0' && b <= '9');
    case Banking: return b != '"' && b != '\'' && b != '`' && b != '|';
    case All: return true;
    }
    return false;
}

bool IsAllowedText(TMainWahl set, const QString& text)
{
    for (QChar c : text) {
        if (!InZeichenmenge(set, c))
            return false;
    }
    return true;
}

bool TextEditAcceptKey(TMainWahl set, int maxLaenge, const EditState& s, QChar key)
{
    QString candidate;
    if (InZeichenmenge(set, key)) {
        candidate = withoutSelection(s);
        // Typing replaces the selection: in "abcd" with "bc" selected, x gives "axd", so a full
        // field still accepts a key over a selection.
        candidate.insert(s.selLength > 0 ? s.selStart : s.caret, key);
    } else if (key == QChar(3) || key == QChar(8) || key == QChar(22) || key == QChar(24) || key == QChar(27)) {
        candidate = s.text;
    } else {
        return false;
    }
    return candidate.size() <= maxLaenge;
}

QString TextEditPasteResult(TMainWahl set, int maxLaenge, const EditState& s, const QString& clip)
{
    QString candidate = withoutSelection(s);
    candidate.insert(s.selLength > 0 ? s.selStart : s.caret, clip);
    // The whole result is tested, not just the clip, and a paste that is too long is refused
    // rather than cut. Null marks the refusal, which Paste tells apart from an empty result.
    if (candidate.size() > maxLaenge || !IsAllowedText(set, candidate))
        return QString();
    return candidate;
}

// ---- text edit ----

TTextEdit::TTextEdit(QWidget* parent) : QLineEdit(parent)
{
    // Dropped text would get in without passing the paste rules.
    setAcceptDrops(false);
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        // With "0" as m_leerWert, clearing the field sets "0", which comes back here as a second
        // change; OnChange runs once and never sees the empty text.
        if (text().isEmpty() && !m_leerWert.isEmpty()) {
            setText(m_leerWert); // raises the change itself
            return;
        }
        if (OnChange)
            OnChange(this);
    });
}

void TTextEdit::SetMaxLaenge(int v)
{
    // Larger values are ignored and the old limit stays. Text already in the field is not
    // shortened.
    if (v < 256)
        m_maxLaenge = v;
}

void TTextEdit::SetZeichenmenge(TMainWahl v)
{
    // Set before the default is cleared, which also empties the field, so no text from the old set
    // remains.
    m_set = v;
    SetLeerWert(QString());
}

void TTextEdit::SetLeerWert(const QString& v)
{
    // A default with a character outside the set becomes empty. Either way the field's present
    // text is replaced.
    m_leerWert = px::controls::IsAllowedText(m_set, v) ? v : QString();
    setText(m_leerWert);
}

void TTextEdit::SetBorderColor(const QColor& c)
{
    if (m_colors.SetBorderColor(c))
        update();
}

EditState TTextEdit::state() const
{
    EditState s;
    s.text = text();
    s.caret = cursorPosition();
    // Without a selection Qt reports the start as -1, so the caret stands in for it.
    s.selStart = hasSelectedText() ? selectionStart() : s.caret;
    s.selLength = hasSelectedText() ? int(selectedText().size()) : 0;
    return s;
}

void TTextEdit::Paste()
{
    if (isReadOnly())
        return;
    const EditState s = state();
    const QString clip = QGuiApplication::clipboard()->text();
    const QString result = TextEditPasteResult(m_set, m_maxLaenge, s, clip);
    if (result.isNull())
        return;
    setText(result);
    // setText leaves the caret at the end. Pasting "xyz" over "bc" in "abcd" gives "axyzd" with
    // the caret at 4, just after the pasted part.
    setCursorPosition((s.selLength > 0 ? s.selStart : s.caret) + int(clip.size()));
}

void TTextEdit::keyPressEvent(QKeyEvent* e)
{
    // Caught before QLineEdit sees it, whose own paste would skip the rules.
    if (e->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        if (EscapeGehoertDemDialog(this)) {
            // An ignored key event travels on to the parent, and so reaches the dialog.
            e->ignore();
            return;
        }
        // The textChanged handler then puts the default text back, if there is one.
        clear();
        e->accept();
        return;
    }
    const QString t = e->text();
    // Only single printable characters are tested; arrows, Backspace and shortcuts go straight to
    // QLineEdit.
    if (t.size() == 1 && t[0].isPrint() && !TextEditAcceptKey(m_set, m_maxLaenge, state(), t[0]))
        return;
    QLineEdit::keyPressEvent(e);
}

void TTextEdit::focusInEvent(QFocusEvent* e)
{
    // When the tracker answers false the colours stay as they are, but QLineEdit still needs the
    // event for its caret and selection.
    if (!m_focus.Enter(e)) {
        QLineEdit::focusInEvent(e);
        return;
    }
    m_colors.Enter(this);
    QLineEdit::focusInEvent(e);
}

void TTextEdit::focusOutEvent(QFocusEvent* e)
{
    if (!m_focus.Exit(e)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    m_colors.Leave(this);
    if (text().isEmpty())
        setText(m_leerWert);
    QLineEdit::focusOutEvent(e);
}

void TTextEdit::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    // Drawn after the base class, which would otherwise paint over the border.
    m_colors.PaintBorder(this, hasFrame());
}

void TTextEdit::contextMenuEvent(QContextMenuEvent* e)
{
    ExecContextMenuWithOwnPaste(this, e, [this] { Paste(); });
}

// ---- masked input ----

TMaskInput::TMaskInput(QWidget* parent) : QLineEdit(parent) {}

void TMaskInput::SetBorderColor(const QColor& c)
{
    if (m_colors.SetBorderColor(c))
        update();
}

void TMaskInput::focusInEvent(QFocusEvent* e)
{
    if (!m_focus.Enter(e)) {
        QLineEdit::focusInEvent(e);
        return;
    }
    m_colors.Enter(this);
    QLineEdit::focusInEvent(e);
}

void TMaskInput::focusOutEvent(QFocusEvent* e)
{
    // Leaves the colours alone when the tracker does not count this as losing the focus, matching
    // the test in focusInEvent.
    if (!m_focus.Exit(e)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    m_colors.Leave(this);
    QLineEdit::focusOutEvent(e);
}

void TMaskInput::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    m_colors.PaintBorder(this, hasFrame());
}

} // namespace px::controls
