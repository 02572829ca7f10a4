#pragma once
// The mortgage block wizards: one dialog for the fixed-rate, variable-rate, interest-only and
// instalment loan, page by page over THypoAssiLogik.
#include "financing/wizards/uAssistentFelder.h"
#include "financing/wizards/uHypoAssi.h"
#include "financing/wizards/uWerkzeugDialoge.h"
#include "shell/global/uPXForm.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace px {

class TTeilZGrid;

class TfrmHypoAssi : public shell::TPXForm {
    Q_OBJECT
public:
    TfrmHypoAssi(THypoAssiLogik::Art art, QWidget* parent = nullptr);
    THypoAssiLogik& Logik() { return m_logik; }
    void Uebernehmen(const TKreditHypoObject& block);
    std::unique_ptr<TKreditHypoObject> Ergebnis() { return std::move(m_ergebnis); }
    template <class T> T* Feld(const QString& name) const { return findChild<T*>(name); }
    void Aktualisieren();

    QStackedWidget* Seiten = nullptr;
    QLabel* Kopf = nullptr;
    QLabel* AuszahlungsBetragLB = nullptr;
    TTeilZGrid* TeilZ = nullptr;
    QPushButton* btnZurueck = nullptr;
    QPushButton* btnWeiter = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QLabel* apInfo = nullptr;
    // The current-conditions dialog; tests put a double in its place.
    std::function<int(TKreditHypoObject&)> Konditionen;
    TWerkzeugDialoge Werkzeuge;
    TAssistentInfo* Info = nullptr;
    // The hint of a page shown in the info panel when the focused control has none.
    // The explanation of a page; the interest page of an interest-only loan speaks of no repayment.
    static QString SeitenHinweis(THypoAssiLogik::Seite s, THypoAssiLogik::Art art = THypoAssiLogik::Art::Fest);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* seite(THypoAssiLogik::Seite s);
    void aufbauen();
    void zahl(QWidget* s, const QString& name, const QString& caption, double TKreditHypoObject::*feld,
              std::optional<THypoFormLogik::Feld> kopplung, int nachkomma = 2, QWidget* daneben = nullptr);
    void rate(QWidget* s);
    // The financing currency beside an amount, before the row's tool button when it has one.
    QWidget* waehrung(QWidget* s, QWidget* knopf);
    void box(QWidget* s, const QString& name, const QString& caption, bool TKreditHypoObject::*feld,
             std::optional<THypoFormLogik::Feld> kopplung);
    void datum(QWidget* s, const QString& name, const QString& caption, std::function<double()> get, std::function<void(double)> set,
               QWidget* daneben = nullptr);
    QPushButton* werkzeug(QWidget* s, const QString& name, const QString& tip, void (TfrmHypoAssi::*aktion)());
    void laufzeit();
    void rateRechner();
    void nominalRechner();
    void kritischerZins();
    void nominalAusEffektiv();
    int festMonate() const;
    void gruppe(QWidget* s, const QString& name, const QString& caption, const QStringList& items, std::function<int()> get,
                std::function<void(int)> set);
    void text(QWidget* s, const QString& name, const QString& caption, QString TKreditBase::*feld);
    void weiter();
    void zurueck();
    void einlesen();

    THypoAssiLogik m_logik;
    std::unique_ptr<TKreditHypoObject> m_ergebnis;
    TFeldBinder m_felder{[this] { Aktualisieren(); }};
    std::vector<std::pair<THypoAssiLogik::Seite, QWidget*>> m_seiten;
};

// The entry routines: true with the built block in the caller's place (its payoff link kept),
// false with the caller's block untouched.
bool ExecHypoAssi(THypoAssiLogik::Art art, std::unique_ptr<TKreditHypoObject>& block, QWidget* parent = nullptr);
inline bool ExecHypoFestAssi(std::unique_ptr<TKreditHypoObject>& b, QWidget* p = nullptr) { return ExecHypoAssi(THypoAssiLogik::Art::Fest, b, p); }
inline bool ExecHypoVarAssi(std::unique_ptr<TKreditHypoObject>& b, QWidget* p = nullptr) { return ExecHypoAssi(THypoAssiLogik::Art::Variabel, b, p); }
inline bool ExecHypoFreiAssi(std::unique_ptr<TKreditHypoObject>& b, QWidget* p = nullptr) { return ExecHypoAssi(THypoAssiLogik::Art::TilgFrei, b, p); }
inline bool ExecHypoTilgAssi(std::unique_ptr<TKreditHypoObject>& b, QWidget* p = nullptr) { return ExecHypoAssi(THypoAssiLogik::Art::Tilgung, b, p); }

} // namespace px
