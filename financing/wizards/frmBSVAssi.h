#pragma once
// The building-savings block wizard ("Bausparvertrag erfassen"): an existing contract, a new one or
// the constant model, page by page over TBSVAssiLogik.
#include "financing/wizards/uAssistentFelder.h"
#include "financing/wizards/uBSVAssi.h"
#include "shell/global/uPXForm.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace px {

class TfrmBSVAssi : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TfrmBSVAssi(QWidget* parent = nullptr);
    TBSVAssiLogik& Logik() { return m_logik; }
    // Fields of a block (with a sum above 0) and its name.
    void Laden(const TKreditBauObject& block);
    std::unique_ptr<TKreditBauObject> Ergebnis() { return std::move(m_ergebnis); }
    // The control of a page by its object name.
    template <class T> T* Feld(const QString& name) const { return findChild<T*>(name); }
    void Aktualisieren();

    QStackedWidget* Seiten = nullptr;
    QLabel* Kopf = nullptr;
    QLabel* apInfo = nullptr;
    TAssistentInfo* Info = nullptr;
    QPushButton* btnZurueck = nullptr;
    QPushButton* btnWeiter = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    // The tariff list; tests put a double in its place.
    std::function<int(TKreditBauObject&)> TarifListe;

private:
    void aufbauen();
    QWidget* seite(int index);
    void tilgBeitrag();
    void zahl(QWidget* seite, const QString& name, const QString& caption, std::function<double()> get, std::function<void(double)> set,
              int nachkomma = 2);
    void datum(QWidget* seite, const QString& name, const QString& caption, std::function<double()> get, std::function<void(double)> set);
    void auswahl(QWidget* seite, const QString& name, const QString& caption, const QStringList& items, std::function<int()> get,
                 std::function<void(int)> set);
    void text(QWidget* seite, const QString& name, const QString& caption, QString TBSVAssiWerte::*feld);
    void ergebnis(QWidget* seite, const QString& name, const QString& caption, std::function<QString()> get);
    void weiter();
    void zurueck();
    void tarif();

    TBSVAssiLogik m_logik;
    std::unique_ptr<TKreditBauObject> m_ergebnis;
    TFeldBinder m_felder{[this] { Aktualisieren(); }};
    std::vector<QWidget*> m_seiten;
};

// Runs the wizard: true with the built block in the caller's place (its payoff link kept), false
// with the caller's block left as it was.
bool ExecBSVAssi(std::unique_ptr<TKreditBauObject>& block, QWidget* parent = nullptr);

} // namespace px
