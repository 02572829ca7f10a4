#pragma once
// The assistant "Assistent Förderungswürdigkeit feststellen": the household of a subsidised pension
// contract (persons, occupation, income, children) and each person's contribution, with the
// allowances the calculator finds. It edits a copy of the planner's household data.
#include "household/pension/uAVProxy.h"
#include "household/pension/uFoerderStand.h"
#include "shell/dialogs/frmAssistent.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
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

    void LoadFromRecord(const TFoerderStand& s);
    TFoerderStand SaveToRecord() const;
    // Runs the assistant on the household (new: the defaults); true with the edited household in s.
    bool ExecuteAssistent(TFoerderStand& s, bool neu);

    bool QueryCanGoNext(QWidget* page) override;
    bool HasNextPage(QWidget* page) override;
    bool IsFinishPage(QWidget* page) override;
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override;
    void ShowHelp() override { shell::TPXForm::ShowHelp(this); }

    void KindHinzufuegen();
    // Takes the fields into the current child.
    void KindAendern();
    void KindLoeschen();
    void Ergebnis();

    QWidget *SeiteFamilie = nullptr, *SeitePartner = nullptr, *SeiteVertrag = nullptr, *SeiteKinder = nullptr, *SeiteParameter = nullptr,
            *SeiteKeine = nullptr;
    QRadioButton *rbLedig = nullptr, *rbOhneKinder = nullptr, *rbAlleinerziehend = nullptr, *rbMitKindern = nullptr;
    std::array<QLineEdit*, 2> edVorname{}, edNachname{}, edBrutto{};
    std::array<QDateEdit*, 2> edGeburt{};
    std::array<QComboBox*, 2> cmbBeruf{};
    std::array<QCheckBox*, 2> cbVertrag{};
    std::array<QSpinBox*, 2> edRentenbeginn{};
    std::array<QComboBox*, 2> cmbBeitrag{};
    QLineEdit* edKindName = nullptr;
    QDateEdit* edKindGeburt = nullptr;
    QSpinBox* edKindBis = nullptr;
    QTableWidget* gridKinder = nullptr;
    QPushButton *btnHinzufuegen = nullptr, *btnAendern = nullptr, *btnLoeschen = nullptr;
    QLabel* lblErgebnis = nullptr;

private:
    QWidget* Naechste(QWidget* page) const;
    bool Foerderwuerdig(int person) const;
    // The child fields' checks with their messages; false when the fields are refused.
    bool KindPruefen();
    void ZeigeKinder();
    rente::TAVProxy& m_av;
    rente::TPersonengruppen m_gruppen;
    std::vector<TFoerderKind> m_kinder;
    QDate m_vertragsbeginn;
};

} // namespace px::household
