#pragma once
// What the building-savings calculator computes without widgets: the couplings of percentages and
// amounts, both phases' events (through the block's own builders, so a stored block gives the same
// plan), the standard rate, the loan phase's due dates, the grids as typed cells with their checks,
// the tariff takeover and the small dialogs' arithmetic.
#include "financing/engine/uKreditObjects.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace px {

// A row of a special-payment grid as typed. Periode -1 and Beginn 0 are empty cells; Beginn -1 is a
// date that could not be read.
struct TBausparSonderZeile {
    QString Anzahl;
    int Periode = -1;
    QString Betrag;
    double Beginn = 0;
    QString Bemerkung;

    bool Leer() const { return Anzahl.isEmpty() && Periode < 0 && Betrag.isEmpty() && Beginn == 0; }
    // Count, period, amount and start date filled in.
    bool Vollstaendig() const { return !Anzahl.isEmpty() && Periode >= 0 && !Betrag.isEmpty() && Beginn != 0; }
};

// One year/amount pair of the premium grid.
struct TPraemienFeld {
    QString Jahr;
    QString Betrag;
};

// The first fault the checks before OK find: which grid, row (from 0), column and message.
struct TBausparFehler {
    enum Gitter { Spar, Kredit, Praemie };
    Gitter Grid = Spar;
    int Zeile = 0;
    int Spalte = 0;
    QString Text;
};

// Columns of the special-payment grids and the premium grid.
namespace BausparSpalte {
constexpr int Anzahl = 0;
constexpr int Periode = 1;
constexpr int Betrag = 2;
constexpr int Beginn = 3;
constexpr int Bemerkung = 4;
} // namespace BausparSpalte

// Which pages the calculator offers: contract data, savings phase and loan phase valid.
struct TBausparFreigabe {
    bool Vertrag = false;
    bool Spar = false;
    bool Kredit = false;
};

struct TBausparSeiten {
    bool Spar = false;
    bool Foerderung = false;
    bool Kredit = false;
    bool Sonder = false;
    bool Uebersicht = false;
    bool Voraus = false;
    bool Ok = false;
};

TBausparSeiten BausparSeiten(const TBausparFreigabe& f);

class TBausparRechner {
public:
    // Pages of the calculator, in their order.
    enum Seite { Vertragsangaben, Sparphase, Foerderung, Kreditphase, Sondertilgung, Uebersicht, Vorausdarlehen };

    static constexpr int kSonderZeilen = 14;
    static constexpr int kPraemienZeilen = 9;

    // Works on the given block (the calculator's own copy); Laden takes its lists into the grids.
    explicit TBausparRechner(TKreditBauObject& block);
    TKreditBauObject& Block() { return *m_b; }
    const TKreditBauObject& Block() const { return *m_b; }
    void SetBlock(TKreditBauObject& block) { m_b = &block; }

    void Laden();

    // --- couplings; a zero sum gives 0 in the partner field.
    void SetBausparSumme(double summe);
    void SetAbschlussProzent(double prozent);
    void SetAbschlussBetrag(double betrag);
    void SetMindestProzent(double prozent);
    // An amount above the contract sum becomes the sum.
    void SetMindestBetrag(double betrag);
    // Leaving the nominal rate or the contribution: the contribution covers at least the interest
    // on the whole sum.
    void HebeTilgungsbeitrag();
    double CalcStandardRate();

    // --- both phases
    void BuildSparphase();
    void BuildKreditphase();
    // The rows that count, each with its count lowered until its last payment is not after the limit.
    // `summe` receives amount x count over the rows taken.
    static std::vector<TSonderzahlung> Sonderzahlungen(const std::vector<TBausparSonderZeile>& grid, double limit,
                                                       double* summe = nullptr);
    // Pairs with an amount above 0 and a readable year, dated 31 March, not before the contract.
    std::vector<TDatumWert> Praemien() const;
    int ErstesFoerderjahr() const;

    // --- due dates of the loan phase
    static double CalcTermin(int position, int rhythm, double date);
    static double CalcTerminNach(int position, int rhythm, double date);
    // By the name of the control that changed.
    void UpdateTermine(const QString& control);
    // A new allocation date: both due dates placed on it, then the rules, then the savings phase.
    void SetZuteilung(double date);

    // --- OK
    std::optional<TBausparFehler> CheckGrids() const;
    void StoreLists();

    // The validity flag of the page shown; `nameLeer`/`summeLeer`: those edits hold no text.
    void PruefeSeite(int seite, bool nameLeer, bool summeLeer);
    TBausparFreigabe Freigabe;

    // --- the pre-loan (constant model): the contract sum bridged interest-only until the allocation.
    void InitVorausdarlehen();

    std::vector<TBausparSonderZeile> SparGrid;
    std::vector<TBausparSonderZeile> KreditGrid;
    // Row by row: left pair 2r, right pair 2r + 1.
    std::vector<TPraemienFeld> PraemienGrid;

    // Derived while the calculator is open.
    double Guthaben = 0;
    double SonderSumme = 0;
    double StandardRate = 0;
    double StandardSumme = 0;
    double MindestDatum = 0; // 0 while the minimum balance is never reached
    double FruehesteZuteilung = 0;
    bool Geladen = false;

private:
    void buildSparphase(int tiefe);

    TKreditBauObject* m_b;
};

// Number input of the calculator: unreadable text counts as 0.
double BausparZahl(const QString& text);

// --- tariff takeover
// Copies a tariff row (column name -> value) into the block; `dm` when the financing currency is
// the Deutsche Mark (the account fee, a euro amount, is then converted; percentages stay).
void UebernehmeBausparTarif(const std::function<QVariant(const QString&)>& feld, TKreditBauObject& block, bool dm,
                            double euKurs);
// The address a contact value of the tariff list opens; empty when it must not open.
QString BausparTarifLink(const QString& wert, bool email);

// --- small dialogs
// The contribution dialog: per mille <-> monthly amount on the sum, the lowest amount enforced.
struct TTilgBeitrag {
    double Summe = 0;
    double Promille = 0;
    double Mindest = 0;
    double Betrag() const { return Summe / 1000.0 * Promille; }
    void SetBetrag(double betrag) { Promille = Summe != 0 ? betrag * 1000.0 / Summe : 0; }
    // Leaving an edit: an amount below the lowest one is raised to it.
    void Verlassen()
    {
        if (Betrag() < Mindest)
            SetBetrag(Mindest);
    }
};

// The contract date that keeps the savings duration when the allocation moves.
double NeuerVertragsabschluss(double neueZuteilung, double vertrag, double zuteilung);
// The savings rate (or immediate deposit) that reaches the minimum balance by the new allocation;
// works on a clone of the savings engine, with a zero event added when the contract has none.
std::optional<double> FindeNeuenSparbetrag(const TKreditBauObject& block, bool sofort, double neueZuteilung);

} // namespace px
