#pragma once
// The arithmetic and searches behind the small solver windows of the loan forms, without widgets:
// term in months, instalment per period, repayment loan, repayment rate for a term, rates for a
// residual debt, loan amount from an instalment, nominal from effective rate, commitment interest
// and the break-even rate of a shorter fixed-rate period. The windows only show what these compute.
#include "financing/engine/uHypo.h"
#include "financing/engine/uRecLst.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace px {

// What a window shows for a solver that found nothing.
inline const QString kNichtGefunden = QStringLiteral("?");

// Rate with the given decimals and " %" (German digits).
QString FormatZinsProzent(double rate, int decimals);

// ---------------------------------------------------------------- years and months

// A term in months from years and months or from an end date (30/360, a month is 30 days).
struct TLaufzeitMonate {
    int Monate = 0;
    double StartDatum = 0;

    // Trunc(years * 12 + months).
    void SetJahreMonate(double years, double months);
    // Whole months between start and end, truncated.
    void SetEndDatum(double endDate);
    double EndDatum() const;
    int Jahre() const { return Monate / 12; }
    int RestMonate() const { return Monate % 12; }
};

// ---------------------------------------------------------------- instalment per period

struct TRatenIntervall {
    // "monatlich", "2 monatlich", "vierteljährlich", "halbjährlich", "jährlich".
    static int PeriodenProJahr(int index);
    static const QStringList& Texte();

    int Perioden = 12;
    double Jahresrate = 0;
    double Minimum = 0;

    double PeriodenRate() const { return Jahresrate / Perioden; }
    void SetPeriodenRate(double v) { Jahresrate = Perioden * v; }
    void SetIntervall(int index) { Perioden = PeriodenProJahr(index); }
    // Compared in cents.
    bool ErreichtMinimum() const;
    QString MinimumText() const;
};

// ---------------------------------------------------------------- repayment loan

struct TTilgungsRechner {
    double Betrag = 0;
    double TilgProz = 0;   // percent a year
    double TilgMonat = 0;  // money a month
    int Laufzeit = 0;      // months

    static double MonatAusProzent(double amount, double rate) { return amount * rate / 1200; }
    // The fewest whole months whose repayments cover the amount (compared in cents); 0 without repayment.
    static int MonateFuer(double amount, double monthly);

    void SetProzent(double rate);
    void SetMonatsbetrag(double monthly);
    void SetLaufzeit(int months);
};

// ---------------------------------------------------------------- repayment rate for a term

// Works on a clone: the caller's engine keeps its events, plan and payoff switch.
class TRateNachLaufzeit {
public:
    explicit TRateNachLaufzeit(const THypo& engine);
    // n from the edit (years unless inMonths); fewer than two months computes nothing.
    static int Monate(double value, bool inMonths);
    // The repayment rate that ends the loan in n months; nullopt when not found or n < 2.
    std::optional<double> Berechne(int months);
    std::optional<double> Rate() const { return m_rate; }
    double Ratenbetrag() const { return m_instalment; }

private:
    std::unique_ptr<THypo> m_engine;
    std::optional<double> m_rate;
    double m_instalment = 0;
};

// ---------------------------------------------------------------- rates for a residual debt

// Searches on copies: a failed search leaves the last good state (or the caller's values) as it was.
class TZinsNachRestschuld {
public:
    TZinsNachRestschuld(const THypo& engine, double rate, double repaymentRate);
    // The residual debt (positive) at the date by the current state.
    double Restschuld(double date);
    // Searches rates whose residual at the date is `target` (positive); true when found.
    bool Suche(double date, double target);
    bool Gefunden() const { return m_found; }
    double Zins() const { return m_rate; }
    double Tilgung() const { return m_repayment; }

private:
    std::unique_ptr<THypo> m_engine;
    double m_rate;
    double m_repayment;
    bool m_found = false;
};

// ---------------------------------------------------------------- loan amount from an instalment

struct TNominalErgebnis {
    double Betrag = 0;
    double Tilgung = 0; // initial repayment rate, percent
};
// i percent, n term (months when inMonths), R yearly instalment; nullopt for a rate or term not above 0.
std::optional<TNominalErgebnis> CalcNominalbetrag(double rate, double term, bool inMonths, double yearly);

// ---------------------------------------------------------------- nominal from effective rate

// The nominal rate whose effective rate is the wanted one, searched on a clone; nullopt when the
// engine has no rate event or the search does not get there.
std::optional<double> CalcNominalAusEffektiv(const THypo& engine, bool pangv, double wanted);

// ---------------------------------------------------------------- commitment interest

struct TBereitstellungsPosten {
    std::int32_t Start = 0;   // 30/360 day from which commitment interest runs
    double Datum = 0;         // payout date
    double Betrag = 0;
    std::int32_t Zinstage = 0;
    double Zinsen = 0;
    double Zuschlag = 0;
    QString Bemerkung;
};
// A payout with its interest days (payout day - start in 30/360, not below 0).
TBereitstellungsPosten MakeBereitstellungsPosten(std::int32_t start, double date, double amount, const QString& remark = {});

struct TBereitstellungsSummen {
    double Betrag = 0;
    double Zinsen = 0;
    double Zuschlag = 0;
};
// Writes interest and surcharge into every payout (rounded as the engine rounds money) and sums them.
TBereitstellungsSummen CalcBereitstellungszinsen(TRecLst<TBereitstellungsPosten>& payouts, double rate, double surcharge);

// The payouts with their interest and a last row "gesamt".
class TBereitstellungsModel : public QAbstractTableModel {
public:
    explicit TBereitstellungsModel(QObject* parent = nullptr);
    void SetPosten(const TRecLst<TBereitstellungsPosten>& payouts, const TBereitstellungsSummen& sums);
    // Empties the rows (the grid's clearing of its rows).
    void ClearGridRows();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<TBereitstellungsPosten> m_rows;
    TBereitstellungsSummen m_sums;
};

// ---------------------------------------------------------------- break-even rate

// A long fixed-rate period against a shorter one at a lower rate followed by a loan with the same
// instalment: the follow-up rate that reaches the long loan's residual at the end of its period.
class TZinswaage {
public:
    TZinswaage();

    // Inputs (periods in months).
    int Periode1 = 0;
    int Periode2 = 0;
    double Zins1 = 6, Zins2 = 6;
    double Betrag1 = 100, Betrag2 = 100;
    double Tilgung1 = 1;

    // The calling loan's contract date: the three loans start there, so their plans read as the
    // user's own; 0 keeps the reference dates. Only the periods matter for the figures.
    double Vertragsdatum = 0;
    // Start and first due date (a month later) of all three loans.
    double StartDatum() const;
    double ErsteRateDatum() const;

    // A period 2 above period 1 is set back to it.
    void BegrenzePeriode2();
    // Amount 1 typed: amount 2 follows.
    void SetBetrag1(double v) { Betrag1 = Betrag2 = v; }
    // Yearly instalment of the long loan, the short loan's repayment rate that keeps it, and R2.
    double Rate1() const { return (Tilgung1 + Zins1) * Betrag1 / 100; }
    double Tilgung2() const;
    double Rate2() const { return (Tilgung2() + Zins2) * Betrag2 / 100; }

    struct Ergebnis {
        double S1 = 0, S2 = 0;             // payoffs of long and short loan at their period ends
        std::int32_t E1 = 0, E2 = 0;       // their days (30/360)
        std::optional<double> Zins;        // the break-even rate
        double Tilgung = 0;                // the follow-up's repayment rate
        double S3 = 0;                     // the follow-up's payoff at the end of the long period
        double R3 = 0;                     // its yearly instalment
        int RestMonate = 0;                // period 1 - period 2
    };
    Ergebnis Berechne();

    THypo& Langlaeufer() { return *m_lang; }
    THypo& Kurzlaeufer() { return *m_kurz; }
    THypo& Anschluss() { return *m_anschluss; }

private:
    void fill(THypo& h, int period, double rate, double amount, double repayment);
    double restschuld(THypo& h, int period, double amount, std::int32_t& day) const;
    int faelligkeit() const;
    std::unique_ptr<THypo> m_lang, m_kurz, m_anschluss;
};

} // namespace px
