#pragma once
// The edits of the block wizards' pages bound to their values: each change goes through a setter
// and the window's refresh, and Anzeigen writes every value back without echoing a change.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QDateEdit;
class QDialog;
class QWidget;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace px {

// The field with a tool button at its right (the field itself without one), for a form row.
QWidget* MitKnopf(QWidget* feld, QWidget* daneben);

class TFeldBinder {
public:
    explicit TFeldBinder(std::function<void()> nachAenderung) : m_nach(std::move(nachAenderung)) {}
    QLineEdit* Zahl(QFormLayout* f, const QString& name, const QString& caption, std::function<double()> get,
                    std::function<void(double)> set, int nachkomma = 2, QWidget* daneben = nullptr);
    QDateEdit* Datum(QFormLayout* f, const QString& name, const QString& caption, std::function<double()> get,
                     std::function<void(double)> set, QWidget* daneben = nullptr);
    QLineEdit* Text(QFormLayout* f, const QString& name, const QString& caption, std::function<QString()> get,
                    std::function<void(const QString&)> set);
    void Dazu(std::function<void()> anzeige) { m_anzeige.push_back(std::move(anzeige)); }
    void Anzeigen();
    bool Schreibt() const { return m_schreibt; }

private:
    std::function<void()> m_nach;
    std::vector<std::function<void()>> m_anzeige;
    bool m_schreibt = false;
};

// The wizards' info panel: the tool tip of the control that has the focus, or the page's hint when
// the control (and the controls around it) has none.
class TAssistentInfo : public QObject {
public:
    // A child of the dialog; it follows the application's focus changes.
    TAssistentInfo(QDialog* d, QLabel* info);
    void SetSeitenHinweis(const QString& html);
    // What the panel shows for a control of the dialog taking the focus.
    QString HinweisFuer(const QWidget* fokus) const;
    void Zeigen(const QWidget* fokus);

private:
    QDialog* m_dialog;
    QPointer<QLabel> m_info;
    QString m_seite;
};

// The info panel "apInfo" at the left of a wizard's pages, the two in a row of v; with its
// TAssistentInfo (info) following the focus.
QLabel* AssistentInfoPanel(QDialog* d, QVBoxLayout* v, QWidget* seiten, TAssistentInfo** info);

// The wizards' hints of their input controls by object name (the names the wizards share), for
// every control that has none of its own.
void AssistentHinweise(QWidget* fenster);

// Opens or closes a side panel at the right of a window's pages: the pages keep their width, the
// window grows by the panel (and the layout's spacing before it) and moves left by half of that,
// or shrinks back and moves right. spacing is the gap the layout puts before the panel.
void SeitenpanelUmschalten(QWidget* fenster, QWidget* panel, int spacing);

// "&Zurück", "&Weiter" (default) and "A&bbrechen" (rejects) in a row below the pages.
struct TAssistentKnoepfe {
    QPushButton* Zurueck;
    QPushButton* Weiter;
    QPushButton* Abbrechen;
};
TAssistentKnoepfe AssistentKnoepfe(QDialog* d, QVBoxLayout* v);

} // namespace px
