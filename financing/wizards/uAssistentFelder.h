#pragma once
// The edits of the block wizards' pages bound to their values: each change goes through a setter
// and the window's refresh, and Anzeigen writes every value back without echoing a change.
#include <QString>
#include <functional>
#include <vector>

class QDateEdit;
class QDialog;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace px {

class TFeldBinder {
public:
    explicit TFeldBinder(std::function<void()> nachAenderung) : m_nach(std::move(nachAenderung)) {}
    QLineEdit* Zahl(QFormLayout* f, const QString& name, const QString& caption, std::function<double()> get,
                    std::function<void(double)> set, int nachkomma = 2);
    QDateEdit* Datum(QFormLayout* f, const QString& name, const QString& caption, std::function<double()> get,
                     std::function<void(double)> set);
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

// "&Zurück", "&Weiter" (default) and "A&bbrechen" (rejects) in a row below the pages.
struct TAssistentKnoepfe {
    QPushButton* Zurueck;
    QPushButton* Weiter;
    QPushButton* Abbrechen;
};
TAssistentKnoepfe AssistentKnoepfe(QDialog* d, QVBoxLayout* v);

} // namespace px
