#pragma once
// The assignment assistant "Zuweisungsassistent": page 1 chooses planned bookings of the account,
// page 2 the real booking they stand for (in a window of days around them), page 3 how they are
// joined. The joins are TKursivAbgleich's.
#include "bookings/planned/uKursivAbgleich.h"
#include "bookings/planned/uKursivListen.h"
#include "shell/dialogs/frmAssistent.h"

#include <QList>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace px::bookings {

class TformAssistentkursiveBuchungen : public shell::TdlgPXAssistent {
    Q_OBJECT
public:
    TformAssistentkursiveBuchungen(int kontoId, TKursivAbgleich& abgleich, QWidget* parent = nullptr);

    // A click on a planned row (the check column or anywhere in the row).
    void ZeileKlick(int row);
    void cbSammlerChanged(bool an);
    void ZeitraumErweitern();

    const QList<TKursivZeile>& Kursive() const { return m_kursiv; }
    const QList<TKandidatZeile>& Kandidaten() const { return m_kandidaten; }
    int AnzahlGewaehlt() const { return m_anzahl; }
    std::int64_t SummeGewaehltCent() const { return m_summe; }
    const TZeitraum& Zeitraum() const { return m_zeitraum; }
    // Set by finishing when planned bookings are left and the user wants to go on.
    bool Wiederholen = false;

    bool QueryCanGoNext(QWidget* page) override;
    bool HasNextPage(QWidget* page) override;
    bool IsFinishPage(QWidget* page) override;
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override;
    bool DoFinish() override;
    // The button "Hilfe" shows the assistant's page, as F1 does.
    void ShowHelp() override { shell::TPXForm::ShowHelp(this); }

    QWidget* Seite1 = nullptr;
    QWidget* Seite2 = nullptr;
    QWidget* Seite3 = nullptr;
    QTableWidget* gridKursive = nullptr;
    QLabel* lblSumme = nullptr;
    QCheckBox* cbSammler = nullptr;
    QLabel* lblSeite2Text = nullptr;
    QTableWidget* gridBuchungen = nullptr;
    QLabel* lblZeitraum = nullptr;
    QPushButton* btnZeitraumErweitern = nullptr;
    QRadioButton* rbDirekt = nullptr;
    QRadioButton* rbSplitten = nullptr;
    QRadioButton* rbSammler = nullptr;
    QRadioButton* rbAndererBetrag = nullptr;
    QList<QLabel*> lblErklaerungen;

private:
    void ZeigeKursive();
    void ZeigeKandidaten();
    void Seite3Fuellen();
    void AuswahlLeeren();
    void Waehle(int row, bool an);
    int FokusKandidat() const;
    // The next chosen planned booking, taken out of the choice.
    int NaechsteGewaehlte();

    int m_kontoId;
    TKursivAbgleich& m_abgleich;
    QList<TKursivZeile> m_kursiv;
    QList<TKandidatZeile> m_kandidaten;
    int m_anzahl = 0;
    std::int64_t m_summe = 0;
    bool m_sammlerFrageOffen = true;
    bool m_sperre = false;
    TZeitraum m_zeitraum;
};

// Runs the assistant for the account until the user stops; nachLauf refreshes the caller's planned
// list after each pass. True when the last pass ended with finishing.
bool ExecAssistentKursiveBuchungen(int kontoId, const std::function<void()>& nachLauf = {});

} // namespace px::bookings
