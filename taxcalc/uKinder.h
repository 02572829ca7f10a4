#pragma once
// Children of the household: classification, the child records, the monthly evaluation of the
// child allowances, their booking against the child benefit, the education allowance and the
// per-child blocks of the calculation tree. Dates are year * 10000 + month * 100 + day (0 = none).
#include "taxcalc/BehindKlasseSpezi.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace px::taxcalc {

class CalcContext;

constexpr int kMaxKinder = 12;

struct TZeitraum {
    int Von = 0;
    int Bis = 0;
    bool Leer() const { return Von <= 0; }
};

// Running through the children of a household.
class TKindBase {
public:
    static constexpr double kLeeresDatum = -693594.0;

    explicit TKindBase(int aktuell);
    virtual ~TKindBase() = default;
    virtual void Init();
    virtual int Kinderzahl() const { return 0; }
    virtual bool Naechstes();

    bool IstEnde() const { return m_aktuell < 1; }
    int Position() const { return m_position; }
    bool InAusbildung() const { return m_inAusbildung; }
    QString KindName() const;
    void SetName(const QString& name) { m_name = name; }

protected:
    int m_position = 1;
    int m_aktuell = 0;
    bool m_inAusbildung = false;
    std::array<double, 15> m_daten{};
    std::array<std::uint8_t, 96> m_zaehler{};
    QString m_name;
};

class TKind : public TKindBase {
public:
    // kindNummer -1 starts with the first child.
    TKind(const CalcContext& context, int kindNummer);
    void Init() override;
    int Kinderzahl() const override;
    bool Naechstes() override;

    int Nummer() const { return m_nummer; }
    bool AndererGrund() const { return m_andererGrund; }

private:
    void Klassifizieren();

    const CalcContext& m_context;
    int m_nummer = 0;
    bool m_andererGrund = false;
};

// Allowance slots: 4/4, 3/4, 2/4, 1/4 of the full allowance, then the same of the half one.
using TFbZaehler = std::array<int, 8>;

// One child's record for the tax year.
struct TKindsatz {
    int Nummer = 0;
    double Grenzbetrag = 0.0;  // prorated income limit of the year
    QString Name;
    TZeitraum Zeitraum;
    std::uint8_t Marker1 = 0;
    TZeitraum Behinderung;
    int PbAnteilProzent = 0;  // share of the child's lump sums transferred to the taxpayer
    TZeitraum Ausbildung1, Ausbildung2;
    double FbAnteil = 0.0;  // 100 or 50 per cent
    TZeitraum Ausbildung3;
    TZeitraum Auswaerts1, Auswaerts2;
    TZeitraum Ausbildung4;
    int Schulgeld = 0;
    TZeitraum AndererGrund;
    bool FbErhalten = false;  // the other parent's allowance is transferred to the taxpayer
    TZeitraum Weiterer;
    bool BetreuAbgetreten = false;
    bool BetreuErhalten = false;
    int Geburtstag = 0;
    std::array<TZeitraum, 2> Eltern1, Eltern2;
    TZeitraum Ausschluss;
    bool FbAbgetreten = false;  // the taxpayer's allowance goes to the other parent
    bool KindergeldBeiGrosseltern = false;
    TFbZaehler KfbMonate{}, KfbSummen{}, BfbMonate{}, BfbSummen{};
    TZeitraum Weiterer2, Weiterer3;
    std::uint8_t Marker2 = 0;
    bool ZaehltImJahr = false;
    int DienstMonate = 0;  // military or civil service extending the age limits
    std::array<TZeitraum, 6> Arbeitslos;
    TZeitraum Uebertragung1, Uebertragung2;
    TZeitraum Grosseltern1, Grosseltern2;
    int ErsterMonatOhneKindergeld = 13;
    std::array<int, 12> Kindergeld{};
    std::array<int, 12> KindergeldAngerechnet{};
    int KindergeldVerrechnet = 0;
    int GanzjahrPruefung = 0;
    std::array<bool, 13> VolljaehrigMonat{}, GanzerMonat{};
    bool IrgendeinFb = false;
    std::array<std::uint8_t, 12> KfbFlag{}, BfbFlag{};  // 0 none, 1 half, 2 full
    std::array<double, 5> EinkZeitraumVon{}, EinkZeitraumBis{};
    double AusbSumme1 = 0.0, AusbSumme2 = 0.0;
};

// Per-child working values of one run.
struct TKindWerte {
    std::array<double, 13> Kindergeld{};  // months 0..11, [12] the yearly sum
    std::array<std::uint8_t, 13> Art{};   // kind 1..4 of each month
    double Schulgeld = 0.0;
};

class TKinderDaten {
public:
    // Record n (1..12), refilled from the household inputs when asked or not yet filled;
    // nullptr for a number without a child.
    TKindsatz* Satz(CalcContext& context, int n, bool neuAnlegen = false);
    TKindWerte& Werte(int n) { return m_werte[size_t(clamp(n))]; }
    void Leeren();

    // Disability data of child n; replaceable for a source of such data.
    TBehindDat& BehindDat(int n);
    void SetBehindDat(int n, std::unique_ptr<TBehindDat> daten);

    // A source of the periods and flags the household inputs lack (transfers, exclusions,
    // disability, unemployment, service months); it completes every record once filled.
    using TSatzQuelle = std::function<void(TKindsatz&)>;
    void SetSatzQuelle(TSatzQuelle quelle) { m_quelle = std::move(quelle); }

private:
    static int clamp(int n) { return n < 0 ? 0 : n > kMaxKinder ? kMaxKinder : n; }
    std::array<TKindsatz, kMaxKinder + 1> m_saetze{};
    std::array<bool, kMaxKinder + 1> m_gefuellt{};
    std::array<TKindWerte, kMaxKinder + 1> m_werte{};
    std::array<std::unique_ptr<TBehindDat>, kMaxKinder + 1> m_behind{};
    TSatzQuelle m_quelle;
};

// Record of child n as the household inputs describe it; false when there is no such child.
bool KindRecAnlegen(const CalcContext& context, int n, TKindsatz& satz);
// The child record as the calculation object hands it out. The monthly evaluation refills every
// record at the start of a run; later calls see its month flags and bookings.
TKindsatz* Kindsatz(CalcContext& context, int n);
// The same, also copied into satz; false when there is no child n.
bool Kindsatz(CalcContext& context, int n, TKindsatz& satz);

void KinderMonateAuswerten(CalcContext& context);
void AlleinErzFbSetzen(CalcContext& context);
// Selector 0 clears, 1..12 books that month, 13 the year against the child benefit; child 0 = all.
double KinderFbBuchen(CalcContext& context, int monat, int kind, double& nichtGebucht);
void KinderInBaumSchreiben(CalcContext& context, int spouse, int document);
void KindAusBaumEntfernen(CalcContext& context, int n);
double FiktiveKinderFbSumme(CalcContext& context, double& kindergeld);
int AusbildungsFbBerechnen(CalcContext& context);
int KinderMitFbZaehlen(CalcContext& context, int& zaehler);
double KindFbSumme(const TKindsatz& satz, double& summe);
inline int KinderbetreuungskostenBetrag() { return 0; }
// Whether the child has an allowance in some month or child benefit in some month.
bool KindHatFbOderKindergeld(CalcContext& context, int n);

// Child-by-child comparison of the allowances with the child benefit. steuer gives the assessed
// tax for the given child allowances; the default taxes truncate(einkommen - allowances) with the
// context's tariff, or the income-tax tariff when none is installed, and the run's divisor. Fills the run's ChildTaxSaving and returns the base tax.
using TSteuerMitFb = std::function<double(double kinderFb)>;
double KindergeldVergleich(CalcContext& context, double einkommen, const TSteuerMitFb& steuer = {});

} // namespace px::taxcalc
