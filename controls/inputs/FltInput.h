#pragma once
// A one-line number edit with a fixed count of decimals: only what can still become a valid number
// of the allowed size may be typed or pasted; plain while focused, grouped with the fixed decimals
// when not.
#include "controls/inputs/FocusColors.h"
#include "controls/set/FocusReason.h"

#include <QLineEdit>
#include <functional>

namespace px::controls {

enum TInitStrings { Standard, Leer, Null };

// Whether Escape in the field goes to its dialog (which cancels) rather than resetting the field.
bool EscapeGehoertDemDialog(const QWidget* feld);

// The text of an edit with its caret and selection.
struct EditState {
    QString text;
    int caret = 0;
    int selStart = 0;
    int selLength = 0;
};

// The rules of the number edit, without a widget.
class TFloatEditRules {
public:
    int Vorkomma = 9;
    int Nachkomma = 2;
    bool Negativ = true;
    QString ResetText; // empty until the reset kind is chosen

    int MaxLength() const { return Vorkomma + Nachkomma + 1; }
    bool IsAllowedChar(QChar c) const;
    static QString RemoveThousandSeparators(const QString& text);
    QString FormatNumber(const QString& text) const;
    QString FormatValue(double value) const;
    bool IsValidText(const QString& text) const;
    static QString ResetTextFor(TInitStrings kind, int nachkomma);

    // Whether a typed character (Qt's text of the key, control characters as their codes) may go in.
    bool AcceptKey(const EditState& s, QChar key) const;
    // Whether the Delete key may delete.
    bool AcceptDelete(const EditState& s) const;
    // The text after pasting, or a null string when the paste is refused.
    QString PasteResult(const EditState& s, const QString& clip) const;

private:
    bool acceptCandidate(const QString& candidate) const;
};

class TFloatEdit : public QLineEdit {
public:
    explicit TFloatEdit(QWidget* parent = nullptr);

    int Vorkomma() const { return m_rules.Vorkomma; }
    void SetVorkomma(int v);
    int Nachkomma() const { return m_rules.Nachkomma; }
    void SetNachkomma(int v);
    bool Negativ() const { return m_rules.Negativ; }
    void SetNegativ(bool v) { m_rules.Negativ = v; }
    TInitStrings IntitString() const { return m_initString; }
    void SetIntitString(TInitStrings v);
    const TFloatEditRules& Rules() const { return m_rules; }

    // Without thousands separators.
    QString Text() const;
    void SetText(const QString& value);
    QString TextTh() const;
    double Zahl() const;
    void SetZahl(double v);

    TFocusColors& Colors() { return m_colors; }
    void SetBorderColor(const QColor& c);
    void SetFocusColor(const QColor& c) { m_colors.SetFocusColor(this, c); }
    void SetFocusTextColor(const QColor& c) { m_colors.SetFocusTextColor(this, c); }

    std::function<void(QObject*)> OnChange;
    void Paste();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    EditState state() const;
    void showOwnText(const QString& t);
    void textChangedHandler();
    TFloatEditRules m_rules;
    TInitStrings m_initString = Standard;
    TFocusColors m_colors;
    TFocusTracker m_focus;
    bool m_redisplay = false;
    bool m_klickFokus = false; // the focus came with a mouse press not yet released
};

} // namespace px::controls
