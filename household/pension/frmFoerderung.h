#pragma once
// The assistant "Assistent Förderungswürdigkeit feststellen": the household of a subsidised pension
// contract (persons, occupation, income, tax, children) and each person's contribution, with the
// allowances and tax advantage the calculator finds. Its state lives as long as the planner page.
#include "household/pension/uAVProxy.h"
#include "household/pension/uFoerderEingaben.h"
#include "household/pension/uFoerderStand.h"
#include "shell/dialogs/frmAssistent.h"

#include <QTimer>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace px::household {

class TdlgFoerderung : public shell::TdlgGenericAssistent {
    Q_OBJECT
public:
    TdlgFoerderung(rente::TAVProxy& av, QWidget* parent = nullptr);

    // Only a record of the current version is taken; false (nothing changed) otherwise.
    bool LoadFromRecord(const TFoerderStand& s);
    TFoerderStand SaveToRecord() const;
    // Runs the assistant on its own state (new: the state at creation); cancelled, every field is
    // restored. True when it ended with OK.
    bool ExecuteAssistent(bool neu);

    rente::TEingaben BuildEingaben() const;
    int GetAnzahlPersonen() const;
    int GetAnzahlVertraege() const;
    int GetAnzahlKinder() const;
    bool IsFoerderwuerdig(int person) const;
    int GetKirchensteuerID(int person) const;
    // The name a person is shown by: first name, or "Herrn"/"Frau", and the last name.
    QString Anzeigename(int person) const;
    const TFoerderListen& Listen() const { return m_listen; }
    // The individual amount's range of the person, from the last computation.
    double BereichMin(int person) const { return m_min[size_t(person)]; }
    double BereichMax(int person) const { return m_max[size_t(person)]; }
    double BeitragSlot1 = 0, BeitragSlot2 = 0;
    bool OptimizeLastPage = true;

    bool QueryCanGoNext(QWidget* page) override;
    bool HasNextPage(QWidget* page) override;
    bool IsFinishPage(QWidget* page) override;
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override;
    // The page's header in the program's HTML: its title in bold over its caption.
    QString SeitenKopf(const QWidget* seite) const;
    QLabel* lblHeaderText = nullptr;
    void ShowHelp() override { shell::TPXForm::ShowHelp(this); }

    void KindHinzufuegen();
    // Takes the fields into the current child.
    void KindAendern();
    void KindLoeschen();
    // Computes the results now; with optimisation the children go to the better contract holder.
    void RefreshErgebnis(bool optimieren);
    // Asks for a computation after the 200 ms wait; an optimising request wins.
    void Anfordern(bool optimieren);
    // A timer ran out (tests call this in place of the wait).
    void TimerAbgelaufen(bool optimieren);
    QTimer TimerNormal, TimerOptimieren;
    int Berechnungen = 0;

    QWidget *SeiteFamilie = nullptr, *SeitePartner = nullptr, *SeiteVertrag = nullptr, *SeiteSteuer = nullptr, *SeiteKinder = nullptr,
            *SeiteParameter = nullptr, *SeiteKeine = nullptr;
    QRadioButton *rbLedig = nullptr, *rbOhneKinder = nullptr, *rbAlleinerziehend = nullptr, *rbMitKindern = nullptr;
    std::array<QLineEdit*, 2> edVorname{}, edNachname{}, edBrutto{};
    std::array<QDateEdit*, 2> edGeburt{};
    std::array<QRadioButton*, 2> rbMaennlich{}, rbWeiblich{};
    std::array<QComboBox*, 2> cmbBeruf{};
    std::array<QLabel*, 2> lblFoerderwuerdig{};
    QComboBox* cmbVertragsbeginn = nullptr;
    std::array<QGroupBox*, 2> gbVertrag{};
    std::array<QCheckBox*, 2> cbVertrag{};
    std::array<QSpinBox*, 2> edRentenbeginn{};
    QCheckBox* chkSteuerlich = nullptr;
    QRadioButton *rbGrundtabelle = nullptr, *rbSplittingtabelle = nullptr;
    std::array<QLineEdit*, 3> edSteuer{};
    std::array<QLabel*, 3> lblSteuer{};
    std::array<QCheckBox*, 2> cbKirche{};
    std::array<QComboBox*, 2> cmbLand{};
    QLineEdit* edKindName = nullptr;
    QDateEdit* edKindGeburt = nullptr;
    QSpinBox* edKindBis = nullptr;
    QTableWidget* gridKinder = nullptr;
    QPushButton *btnHinzufuegen = nullptr, *btnAendern = nullptr, *btnLoeschen = nullptr;
    std::array<QGroupBox*, 2> gbBeitrag{};
    std::array<QRadioButton*, 2> rbMindest{}, rbMaximal{}, rbIndividuell{};
    std::array<QLineEdit*, 2> edIndividuell{};
    std::array<QLabel*, 2> lblMindest{}, lblHoechst{}, lblZulage{};
    QLabel *lblZuordnung = nullptr, *lblGesamt = nullptr, *lblSteuervorteil = nullptr;
    QTableWidget* gridZuordnung = nullptr;
    ~TdlgFoerderung() override;

private:
    // Ended before the widgets go, which lose their focus while they are destroyed.
    QMetaObject::Connection m_fokus;
    QWidget* Naechste(QWidget* page) const;
    // The child fields' checks with their messages; false when the fields are refused.
    bool KindPruefen();
    void ZeigeKinder();
    void ZeigeZuordnung();
    void BerufGewaehlt(int person);
    void SteuerVorschlag();
    void SteuerFelder();
    void BeitragsFelder();
    // The individual amount as typed; false when it is no number.
    bool Individuell(int person, double& wert) const;
    void IndividuellGeaendert(int person);
    void Striche();
    void Aendern() { OptimizeLastPage = true; }
    rente::TAVProxy& m_av;
    TFoerderListen m_listen;
    std::vector<TFoerderKind> m_kinder;
    TFoerderStand m_standard;
    std::array<double, 2> m_min{0, 0}, m_max{50000, 50000};
    bool m_laden = false;
    QFormLayout* m_ergebnis = nullptr;
};

} // namespace px::household
