#pragma once
// Loan amount from an instalment, nominal rate from an effective rate, the commitment-interest
// estimate and the notes window of a mortgage block.
#include "financing/calculators/tools/frmLaufzeitDialoge.h"

#include <QMetaObject>
#include <QPointer>

class QCheckBox;
class QPlainTextEdit;
class QStatusBar;
class QTableView;

namespace px {

class TKreditHypoObject;

class TDlgCalcNom : public TRechnerForm {
    Q_OBJECT
public:
    explicit TDlgCalcNom(QWidget* parent = nullptr);
    void Prepare(double rate, double yearly);
    const std::optional<TNominalErgebnis>& Ergebnis() const { return m_ergebnis; }

    controls::TFloatEdit* EDNominalZins = nullptr;
    controls::TFloatEdit* EDLz = nullptr;
    QRadioButton* RadioJahre = nullptr;
    QRadioButton* RadioMonate = nullptr;
    controls::TFloatEdit* EDAnfangsTilgungDEM = nullptr;
    QPushButton* btnRaten = nullptr;
    QLabel* LbNom = nullptr;
    QLabel* LbTilg = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    void berechne();
    std::optional<TNominalErgebnis> m_ergebnis;
};

class TDlgCalcNomByEffz : public TRechnerForm {
    Q_OBJECT
public:
    explicit TDlgCalcNomByEffz(const THypo& engine, QWidget* parent = nullptr);
    void Berechnen();
    std::optional<double> Nominalzins() const { return m_nominal; }

    controls::TFloatEdit* EDNominalZins = nullptr; // the wanted effective rate
    QCheckBox* CBPAngV = nullptr;
    QLabel* LbNom = nullptr;
    QPushButton* btnBerechnen = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    std::unique_ptr<THypo> m_engine;
    std::optional<double> m_nominal;
};

class TDlgBereitstZinsen : public TRechnerForm {
    Q_OBJECT
public:
    TDlgBereitstZinsen(TRecLst<TBereitstellungsPosten>& payouts, QWidget* parent = nullptr);
    void Prepare(double rate, double surcharge);
    TBereitstellungsModel& Model() { return m_model; }

    controls::TFloatEdit* EDBereitstellungsZinsen = nullptr;
    controls::TFloatEdit* EDTeilZuschlag = nullptr;
    QTableView* BZGrid = nullptr;
    QPushButton* btnOk = nullptr;

private:
    void berechne();
    TRecLst<TBereitstellungsPosten>& m_payouts;
    TBereitstellungsModel m_model;
};

// The notes of one mortgage block, beside the forms. It holds no pointer to the block: each change
// goes out as a signal that ShowNotizHypo connects for the block's owner, and the window closes
// when that owner goes.
class TDlgNotizHypo : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxZeichen = 32000;
    explicit TDlgNotizHypo(QWidget* parent = nullptr);
    void Laden(const QString& name, const QString& notes);

    QPlainTextEdit* NotizenMemo = nullptr;
    QLabel* LbHinweis = nullptr;
    QStatusBar* StatusBar = nullptr;

signals:
    void NotizenGeaendert(const QString& text);

private:
    void memoChange();
    bool m_busy = false;
    friend TDlgNotizHypo* ShowNotizHypo(TKreditHypoObject& block, QObject* owner);
    QMetaObject::Connection m_bindung;
    QMetaObject::Connection m_ownerGone;
};

// The loan amount on OK (rate and instalment as typed, the repayment rate computed), -1 otherwise.
double ExecCalcNom(double& rate, double& yearly, double& repaymentRate);
// The nominal rate on "Übernehmen", -1 otherwise.
double ExecCalcNomByEffz(const THypo& engine);
// Leaves the last computation in the payouts' interest and surcharge.
void ExecBereitstZinsen(TRecLst<TBereitstellungsPosten>& payouts, double rate, double surcharge);
// Shows the block's notes (one window; a second block takes it over). owner is what holds the
// block (the calling form): the notes are written into the block only while it lives.
TDlgNotizHypo* ShowNotizHypo(TKreditHypoObject& block, QObject* owner);
// Makes a modeless window a child of the modal window open now, so it stays usable beside it.
void KeepUsableBesideModal(QWidget* window);
// Closes the notes window; callers that free a block while their form stays open call it first.
void CloseNotizHypo();

} // namespace px
