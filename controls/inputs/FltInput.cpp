/*
 * Keeps a line edit to numbers written with a decimal comma and optional thousands points.
 * TFloatEditRules works on a snapshot of text, caret and selection: it builds the text that a key,
 * a deletion or a paste would leave and judges that, so the rules need no widget. TFloatEdit takes
 * the snapshot in its event handlers and hands accepted keys on to QLineEdit. Entering the field
 * shows the text without separators, leaving it formats the number again.
 */
#include "controls/inputs/FltInput.h"

#include <QMouseEvent>
#include <utility>

#include "controls/set/uEditLogic.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>

namespace px::controls {

bool EscapeGehoertDemDialog(const QWidget* feld)
{
    // A dialog answers Escape with its cancel before any field sees the key.
    return feld && qobject_cast<const QDialog*>(feld->window()) != nullptr;
}

namespace {
constexpr QChar kDecimal = QLatin1Char(',');
constexpr QChar kThousands = QLatin1Char('.');

QString withoutSelection(const EditState& s)
{
    QString t = s.text;
    if (s.selLength > 0)
        t.remove(s.selStart, s.selLength);
    return t;
}

// A selection is replaced, so new text goes to its start; the caret may stand at its other end.
int insertPos(const EditState& s) { return s.selLength > 0 ? s.selStart : s.caret; }
} // namespace

// ---- rules ----

bool TFloatEditRules::IsAllowedChar(QChar c) const
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == kDecimal || (Negativ && c == QLatin1Char('-'));
}

QString TFloatEditRules::RemoveThousandSeparators(const QString& text)
{
    QString t = text;
    t.remove(kThousands);
    return t;
}

// The detour over 15 digits drops binary noise before the decimals are fixed: 0.1 + 0.2 is held as
// 0.30000000000000004 and becomes 0.3.
QString TFloatEditRules::FormatValue(double value) const
{
    // 15 significant digits, then the fixed decimals
    const double v = QString::number(value, 'g', 15).toDouble();
    return FormatFixed(v, Nachkomma, true);
}

QString TFloatEditRules::FormatNumber(const QString& text) const
{
    return FormatValue(TextToFloat(RemoveThousandSeparators(text)).value_or(0));
}

bool TFloatEditRules::IsValidText(const QString& text) const
{
    const QString t = RemoveThousandSeparators(text);
    // A minus alone is no number yet, but it must pass, or no negative value could be typed from
    // its first character.
    if (t == QLatin1String("-"))
        return true;
    if (!TextToFloat(t))
        return false;
    const int sep = t.indexOf(kDecimal);
    if (sep < 0)
        return t.size() <= Vorkomma;
    // The comma's index is the number of characters before it, so a minus uses up one of the
    // Vorkomma places: with 3 and 2, -12,50 passes and -123,5 does not.
    return sep + 1 <= Vorkomma + 1 && t.size() - sep - 1 <= Nachkomma;
}

QString TFloatEditRules::ResetTextFor(TInitStrings kind, int nachkomma)
{
    switch (kind) {
    case Standard: return nachkomma > 0 ? QStringLiteral("0") + kDecimal + QString(nachkomma, QLatin1Char('0')) : QStringLiteral("0");
    case Leer: return QString();
    case Null: return QStringLiteral("0");
    }
    return QString();
}

bool TFloatEditRules::acceptCandidate(const QString& candidate) const
{
    const QString c = RemoveThousandSeparators(candidate);
    if (c.size() > MaxLength())
        return false;
    return c.isEmpty() || IsValidText(c);
}

bool TFloatEditRules::AcceptKey(const EditState& s, QChar key) const
{
    QString candidate;
    if (IsAllowedChar(key)) {
        candidate = withoutSelection(s);
        candidate.insert(insertPos(s), key);
    } else {
        switch (key.unicode()) {
        case 8: // Backspace
            if (s.selLength == 0) {
                // Deleting the only character empties the field, and textChangedHandler then fills
                // in ResetText, so that is the text to judge.
                if (s.text.size() == 1)
                    candidate = ResetText;
                else {
                    candidate = s.text;
                    if (s.caret > 0)
                        candidate.remove(s.caret - 1, 1);
                }
            } else {
                candidate = s.selLength == s.text.size() ? ResetText : withoutSelection(s);
            }
            break;
        case 3: case 22: case 24: case 27:
            candidate = s.text;
            break;
        default:
            return false;
        }
    }
    return acceptCandidate(candidate);
}

bool TFloatEditRules::AcceptDelete(const EditState& s) const
{
    QString candidate;
    if (s.selLength > 0)
        candidate = s.selLength == s.text.size() ? ResetText : withoutSelection(s);
    else {
        // Removing the comma joins both halves: with 3 places before it, 123,45 would become
        // 12345, so the key is refused. At the end of the text, remove changes nothing.
        candidate = s.text;
        candidate.remove(s.caret, 1);
    }
    const QString c = RemoveThousandSeparators(candidate);
    return c.isEmpty() || IsValidText(c);
}

// Gives the whole new text, or a null string when the paste is refused, which Paste() tests for.
// Points are stripped from the clipboard text first, so 1.234,5 goes in as 1234,5.
QString TFloatEditRules::PasteResult(const EditState& s, const QString& clip) const
{
    const QString plain = RemoveThousandSeparators(clip.trimmed());
    // the pasted text obeys the characters typing obeys, the minus sign included
    for (QChar c : plain) {
        if (!IsAllowedChar(c))
            return QString();
    }
    if (plain.isEmpty() || !IsValidText(plain))
        return QString();
    QString candidate = withoutSelection(s);
    candidate.insert(insertPos(s), plain);
    // A clip that is valid by itself can still spoil the whole: with 3 places before the comma, 12
    // pasted into 34 makes four digits.
    if (RemoveThousandSeparators(candidate).size() > MaxLength() || !IsValidText(candidate))
        return QString();
    return candidate;
}

// ---- widget ----

TFloatEdit::TFloatEdit(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    setDragEnabled(false);
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { textChangedHandler(); });
}

// The places before and after the comma share 24, and a value outside that is ignored. An accepted
// one puts the field back to the reset text, so set it before the number.
void TFloatEdit::SetVorkomma(int v)
{
    if (v <= 0 || v > 24 - m_rules.Nachkomma)
        return;
    m_rules.Vorkomma = v;
    SetText(m_rules.ResetText);
}

void TFloatEdit::SetNachkomma(int v)
{
    if (v < 0 || v > 24 - m_rules.Vorkomma)
        return;
    m_rules.Nachkomma = v;
    SetText(m_rules.ResetText);
}

void TFloatEdit::SetIntitString(TInitStrings v)
{
    m_initString = v;
    m_rules.ResetText = TFloatEditRules::ResetTextFor(v, m_rules.Nachkomma);
    SetText(m_rules.ResetText);
}

QString TFloatEdit::Text() const { return TFloatEditRules::RemoveThousandSeparators(QLineEdit::text()); }

void TFloatEdit::SetText(const QString& value)
{
    // Separators do not count as a difference, so setting the number already shown raises no
    // change.
    if (TFloatEditRules::RemoveThousandSeparators(value) == Text())
        return;
    setText(m_rules.FormatNumber(value));
}

QString TFloatEdit::TextTh() const { return m_rules.FormatNumber(QLineEdit::text()); }

double TFloatEdit::Zahl() const { return TextToFloat(Text()).value_or(0); }

void TFloatEdit::SetZahl(double v) { SetText(m_rules.FormatValue(v)); }

void TFloatEdit::SetBorderColor(const QColor& c)
{
    if (m_colors.SetBorderColor(c))
        update();
}

EditState TFloatEdit::state() const
{
    EditState s;
    s.text = QLineEdit::text();
    s.caret = cursorPosition();
    s.selStart = hasSelectedText() ? selectionStart() : s.caret;
    s.selLength = hasSelectedText() ? int(selectedText().size()) : 0;
    return s;
}

// Changes only how the number is shown. setText raises textChanged before it returns, so the flag
// covers that handler call and OnChange stays silent.
void TFloatEdit::showOwnText(const QString& t)
{
    m_redisplay = true;
    setText(t);
    m_redisplay = false;
}

void TFloatEdit::textChangedHandler()
{
    if (Text().isEmpty() && !m_rules.ResetText.isEmpty()) {
        SetText(m_rules.ResetText); // raises the change itself
        return;
    }
    if (!m_redisplay && OnChange)
        OnChange(this);
}

void TFloatEdit::Paste()
{
    if (isReadOnly())
        return;
    const QString result = m_rules.PasteResult(state(), QGuiApplication::clipboard()->text());
    if (result.isNull())
        return;
    // Read before setText, which would move the caret to the end. It belongs behind the inserted
    // part: 34 pasted at caret 1 of 12 gives 1342, and 1 + (4 - 2) = 3.
    const EditState s = state();
    const int caret = (s.selLength > 0 ? s.selStart : s.caret) + int(result.size() - (s.text.size() - s.selLength));
    setText(result);
    setCursorPosition(caret);
}

void TFloatEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Delete:
        if (!m_rules.AcceptDelete(state()))
            return;
        QLineEdit::keyPressEvent(e);
        return;
    case Qt::Key_Backspace:
        if (!m_rules.AcceptKey(state(), QChar(8)))
            return;
        QLineEdit::keyPressEvent(e);
        return;
    case Qt::Key_Escape:
        if (EscapeGehoertDemDialog(this)) {
            // An ignored key event travels on to the parent, so the dialog can cancel and the
            // field keeps its text.
            e->ignore();
            return;
        }
        SetText(m_rules.ResetText);
        e->accept();
        return;
    default:
        break;
    }
    const QString t = e->text();
    if (t == QLatin1String(".") && e->modifiers().testFlag(Qt::KeypadModifier)) {
        // the keypad's point stands for the decimal comma
        QKeyEvent comma(e->type(), Qt::Key_Comma, e->modifiers(), QStringLiteral(","), e->isAutoRepeat(), e->count());
        // The comma goes through the same checks as a typed one. Its text is no longer a point, so
        // the call does not repeat itself.
        keyPressEvent(&comma);
        return;
    }
    if (t.size() == 1 && t[0].isPrint()) {
        if (!m_rules.AcceptKey(state(), t[0]))
            return;
    }
    QLineEdit::keyPressEvent(e);
}

void TFloatEdit::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    if (QLineEdit::text().isEmpty())
        SetText(m_rules.ResetText);
}

void TFloatEdit::focusInEvent(QFocusEvent* e)
{
    if (!m_focus.Enter(e)) {
        QLineEdit::focusInEvent(e);
        return;
    }
    m_colors.Enter(this);
    QLineEdit::focusInEvent(e);
    showOwnText(Text());
    // Must follow the new text, since setText drops the selection.
    selectAll();
    // The next mouse release uses this up, so later clicks place the cursor as usual.
    m_klickFokus = e->reason() == Qt::MouseFocusReason;
}

void TFloatEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    // The press placed the cursor behind the zero's full decimals, where no digit fits: a click
    // into a field still at zero selects it, so typing replaces it as after Tab.
    if (std::exchange(m_klickFokus, false) && !hasSelectedText() && !isReadOnly() && Zahl() == 0)
        selectAll();
}

void TFloatEdit::focusOutEvent(QFocusEvent* e)
{
    if (!m_focus.Exit(e)) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    m_colors.Leave(this);
    // "-", a lone comma and the empty text all become 0 with the fixed decimals
    showOwnText(m_rules.FormatNumber(Text()));
    // QLineEdit can raise editingFinished in here, so the formatted text must already be in place.
    QLineEdit::focusOutEvent(e);
}

void TFloatEdit::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    m_colors.PaintBorder(this, hasFrame());
}

void TFloatEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu is given this field's Paste(), which puts the clipboard text through the same rules
    // as the keyboard shortcut.
    ExecContextMenuWithOwnPaste(this, e, [this] { Paste(); });
}

} // namespace px::controls
