#pragma once
// A one-line text edit that takes only the characters of a chosen set up to a maximal length and
// shows a default text instead of an empty one.
#include "controls/inputs/FltInput.h"

#include <QLineEdit>

namespace px::controls {

enum TMainWahl { Upperchars, Lowerchars, Numeric, Telefon, Banking, All };

// Whether the character belongs to the set; the sets are defined on the Windows Latin-1 code page,
// so a character that page cannot hold belongs to none.
bool InZeichenmenge(TMainWahl set, QChar c);
bool IsAllowedText(TMainWahl set, const QString& text);

// Whether a typed character may go in, given the text state and the maximal length.
bool TextEditAcceptKey(TMainWahl set, int maxLaenge, const EditState& s, QChar key);
// The text after pasting, or a null string when the paste is refused as a whole.
QString TextEditPasteResult(TMainWahl set, int maxLaenge, const EditState& s, const QString& clip);

class TTextEdit : public QLineEdit {
public:
    explicit TTextEdit(QWidget* parent = nullptr);

    int MaxLaenge() const { return m_maxLaenge; }
    void SetMaxLaenge(int v);
    TMainWahl Zeichenmenge() const { return m_set; }
    void SetZeichenmenge(TMainWahl v);
    QString LeerWert() const { return m_leerWert; }
    void SetLeerWert(const QString& v);
    bool IsAllowedText(const QString& text) const { return px::controls::IsAllowedText(m_set, text); }

    TFocusColors& Colors() { return m_colors; }
    void SetBorderColor(const QColor& c);
    void SetFocusColor(const QColor& c) { m_colors.SetFocusColor(this, c); }
    void SetFocusTextColor(const QColor& c) { m_colors.SetFocusTextColor(this, c); }
    std::function<void(QObject*)> OnChange;
    void Paste();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    EditState state() const;
    int m_maxLaenge = 255;
    TMainWahl m_set = All;
    QString m_leerWert;
    TFocusColors m_colors;
    TFocusTracker m_focus;
};

// The masked edit with the border and focus colours of the other inputs.
class TMaskInput : public QLineEdit {
public:
    explicit TMaskInput(QWidget* parent = nullptr);
    TFocusColors& Colors() { return m_colors; }
    void SetBorderColor(const QColor& c);
    void SetFocusColor(const QColor& c) { m_colors.SetFocusColor(this, c); }
    void SetFocusTextColor(const QColor& c) { m_colors.SetFocusTextColor(this, c); }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    TFocusColors m_colors;
    TFocusTracker m_focus;
};

} // namespace px::controls
