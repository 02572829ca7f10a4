#pragma once
// The insurance-backed loan without widgets: the calculator's working copy with its fee couplings
// and date rules, the overview of loan and premiums, and the premium dialog's searches.
#include "financing/calculators/forms/uHypoFormLogik.h"
#include "financing/calculators/payouts/uTeilZRaster.h"
#include "financing/engine/uKreditObjects.h"

#include <QString>
#include <memory>
#include <optional>

namespace px {

// The overview page; a value the engine cannot determine is empty.
struct TLVUeberblick {
    double Beitragssumme = 0;
    std::optional<double> Barwert;
    QString Kredit;            // "Darlehen über ... vom ... bis ..."
    double Gesamtauszahlung = 0;
    double DisagioGebuehren = 0;
    double Gesamtaufwand = 0;
    double Rate = 0;
    double RateNach = 0;
    double ZinsNachFest = 0;
    double NominalZins = 0;
    int ZinsFestMonate = 0;
    int RestlaufzeitMonate = 0;
    std::optional<double> Rendite;
    std::optional<double> Mischeffektivzins;
    double Kreditzinsen = 0;
};

class TLVLogik {
public:
    enum class Feld { NominalBetrag, DisagioDEM, DisagioProz, DisagioFinanziert, KreditGebDEM, KreditGebProz };
    enum class Termin { Auszahlung, VertragsEnde, Start, LaufZeit };

    TLVLogik();
    TKreditLebenObject& Kopie() { return *m_kopie; }
    const TKreditLebenObject& Kopie() const { return *m_kopie; }
    std::unique_ptr<TKreditLebenObject> Uebergeben();
    // A copy of the block's settings becomes the working copy; the payout rows fill the table.
    void LoadBlock(const TKreditLebenObject& block);

    void Kopplung(Feld changed);
    // The amounts follow their percentages (a page change).
    void SyncFees();
    double Auszahlungsbetrag() const;

    // The date rules after a change (the value already in the working copy).
    void UpdateTermine(Termin changed);
    double MinVertragsEnde() const;
    double MaxStart() const;
    double ZinsfestEnde() const;
    void SetZinsfestEnde(double date);
    double ZinsfreiEnde() const;
    void SetZinsfreiEnde(double date);

    TTeilZRaster Teil;
    void NormalizePayouts();
    void StoreLists();

    // The overview page and OK are offered only for an amount, a rate and a term.
    bool Vollstaendig() const;
    std::optional<TEingabeFehler> CheckEingaben() const;
    TLVUeberblick ShowUebersicht();

private:
    double calcTermin(double date) const;
    double calcTerminNach(double date) const;

    std::unique_ptr<TKreditLebenObject> m_kopie;
};

// What the premium dialog edits.
struct TLVBeitragWerte {
    double Darlehen = 0;
    double Beitrag = 0;
    int Rhythmus = 0;
    double Sofort = 0;
    double DynProzent = 0;
    int DynJahre = 0;
    double Ablauf = 0;      // maturity (the contract end)
    double BeitragVon = 0;
    double BeitragBis = 0;
    double Rendite = 0;
};

// The premium dialog's searches on an engine of its own. Rounding to cents is a parameter of the
// searches (off, as the dialog computes), never a switch of the program's setting.
class TLVBeitragRechner {
public:
    explicit TLVBeitragRechner(bool rundung = false);
    THypo& Hypo() { return *m_hypo; }

    // The premium series at the rate: kind 0 the day before the first premium, premiums every
    // period with the increase, closing at the maturity.
    void BuildSeries(const TLVBeitragWerte& w, double rate, double premium, double last, double closing);
    // The nominal rate whose effective rate is the yield (the plan stays computed at it).
    double BuildBeitragsplan(const TLVBeitragWerte& w);
    // The yield of the entered premium; nothing when none reaches the loan amount.
    std::optional<double> CalcRendite(const TLVBeitragWerte& w);
    double CalcAblaufleistung(const TLVBeitragWerte& w, double premium, double rate);
    // Each writes its result into the values and returns it.
    double CalcDarlehensbetrag(TLVBeitragWerte& w);
    double CalcBeitrag(TLVBeitragWerte& w);
    double CalcLaufzeit(TLVBeitragWerte& w);
    int Schritte() const { return m_schritte; }

    static constexpr int kMaxHalbierungen = 500;
    static constexpr int kLaufzeitTage = 18000;

private:
    std::unique_ptr<THypo> m_hypo;
    bool m_rundung = false;
    int m_schritte = 0;
};

} // namespace px
