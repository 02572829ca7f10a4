#pragma once
// THypo: one loan or savings contract as dated events, its 30/360 payment plan and the analyses
// on that plan (effective rate, present value, solvers, early repayment).
#include "financing/engine/uRecLst.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace px {

// Stored event codes.
namespace HypoCode {
constexpr int Nominalzins = -1000;
constexpr int Auszahlung = 0;
constexpr int Disagio = 1;
constexpr int RateGutschrift = 3; // instalment only credited
constexpr int Rate = 4;
constexpr int Bereitstellung = 5;
constexpr int Gebuehr = 8;
constexpr int Sonderzahlung = 10;
constexpr int Verwaltung = 49;
constexpr int Abschluss = 50;
constexpr int Zinswechsel = 60;
constexpr int Tilgungswechsel = 62;
constexpr int GebuehrZuschlag = 95;
constexpr int Kreditgebuehr = 96;
constexpr int Tilgungsanrechnung = 99;
constexpr int Verrechnung = 101;
constexpr int VerrechnungKumuliert = 102;
constexpr int Kontogebuehr = 105;
constexpr int Restschuld = 9999;
} // namespace HypoCode

// One event; the plan rows use the same record with the row fields filled.
struct THypoRec {
    double Datum = 0;            // day number of the event date
    std::int32_t Tag = 0;        // 30/360 day
    double Betrag = 0;           // amount; instalments: repayment rate (rows: instalment)
    std::int32_t ZahlungenProJahr = 0;
    std::int32_t Periode = 0;
    std::int32_t Faelligkeit = 0; // position of the due day in the year, or day of the month
    std::int32_t Code = 0;
    bool Finanziert = false;
    bool Periodisch = false;
    bool Berechnet = false;
    QString Text;
    double Zins = 0;             // events: percent a year; rows: daily factor rate / 36000
    QString PlanName;
    std::int32_t Anzahl = -1;    // occurrences of a periodic event, -1 unlimited
    double Zahlung = 0;
    double ZinsBasis = 0;
    double ZinsAufgelaufen = 0;
    std::int32_t TageBisVerrechnung = 0;
    double Saldo = 0;
    double Aenderung = 0;
    double Zinsen = 0;
    double RealDatum = -1;
};

// A row as the plan views show it.
struct TPlanZeile {
    double Datum = 0;
    QString Text;
    double Zahlung = 0;
    double Zinsen = 0;
    double Aenderung = 0;
    double Saldo = 0;
};

struct TRenditePunkt {
    double Datum = 0;
    std::int32_t Tag = 0;
    double Rendite = 0;
    double Steigung = 0;
    std::int32_t Gewicht = 1;
    double TageProJahr = 360;
    double KumFaktor = 0;
};

struct THypoSummen {
    double Zahlungen = 0;
    double Tilgung = 0;
    double Zinsen = 0;
    double BereitZinsen = 0;
};

struct THypoKennzahlen {
    double DarlehenMitDisagio = 0;
    double Auszahlungen = 0;
    double LetzteZahlung = 0;
    double Zahlungen = 0;
    double Tilgung = 0;
    double Zinsen = 0;
    double Gebuehren = 0;
    double LaufzeitMonate = 0;
    double Sonderzahlungen = 0;
    double BereitZinsen = 0;
    QString ErstesDatum;
    QString LetztesDatum;
};

struct TVorfaelligkeitParam {
    double Datum = 0;
    double Risiko = 0;          // percent
    double Bearbeitung = 0;     // added to the payoff amount
    double Verwaltung = 0;
    bool Monatlich = false;
    double Renditen[12] = {};   // percent
};

struct TVorfaelligkeitErgebnis {
    double Restschuld = 0;
    double BarZahlungen = 0;
    double BarZinsen = 0;       // discounted risk premiums
    double BarVerwaltung = 0;
    double Entschaedigung = 0;
    double DisagioErstattung = 0;
    double Abloese = 0;
};

// Why a computation stopped.
enum class TCalcStatus { Ok, Leer, RestartLimit };

// The contract parameters; a plan computed under other parameters is out of date.
struct THypoParameter {
    QString KreditBez;
    std::uint8_t Mode = 0;
    bool Abloesung = false;
    std::int32_t KreditArt = 0;
    double Bereitstellungszins = 0;
    std::int32_t BereitStellungsFrei = 0;
    std::int32_t ZinsFestSchreibung = 0;
    bool RateRestschuld = false;
    std::int32_t HoeheErsteRate = 0;
    bool ZinsKumuliert = false;
    bool BereitZinsAt = false;
    std::int32_t UseUsance = 0;
    bool ImPlan = true;
    bool operator==(const THypoParameter&) const = default;
};

// Present value over payment rows (30/360 days, yearly compounding at `rate` percent): the balance
// left after the last row when the first row starts with `start`. Rewrites the rows' money columns.
double BarwertRest(TRecLst<THypoRec>& rows, double rate, double start);
// The start value whose rest is `target` within `tolerance`, by bisection between -limit and limit;
// nullopt when the search does not get there. `steps` receives the number of steps taken.
std::optional<double> BarwertStart(TRecLst<THypoRec>& rows, double rate, double target, double limit,
                                   double tolerance, int* steps = nullptr);

class THypo : public THypoParameter {
public:
    static constexpr int StdMonate = 600;
    static constexpr int MaxRestarts = 500;

    explicit THypo(const QString& name = {});
    std::unique_ptr<THypo> Clone() const;

    void SetName(const QString& name);
    void SetMode(int mode);

    // kind: the event kinds 0..22 without 5; others are refused (false).
    bool AddEvent(int kind, int rhythm, const QString& text, double amount, double date, int count, int dueType);
    bool AddEventRec(const THypoRec& rec);
    void ClearEvents();
    void DeleteEvent(int index);
    int EventCount() const { return m_events.Count(); }
    const THypoRec& Event(int index) const { return m_events[index]; }
    // Writable access marks the plan out of date.
    THypoRec& EventRef(int index);
    const TRecLst<THypoRec>& Events() const { return m_events; }

    int FindEventByKind(int code) const;
    bool HasEventCode(int code) const { return FindEventByKind(code) >= 0; }
    bool IsVariabel() const { return HasEventCode(HypoCode::Zinswechsel); }

    std::int32_t GetPlanStart() const;
    std::int32_t GetLetzteAuszahlung() const;
    std::int32_t GetBereitstellungsStart() const { return GetPlanStart() + BereitStellungsFrei; }
    double GetDarlehensbetrag() const;
    double GetDarlehenMitDisagio() const;
    double GetAuszahlungsSumme() const;
    double GetZinsFaktor(std::int32_t day) const;
    QString GetZinsText(std::int32_t day) const;

    void SetTilgungsfrei(bool on);
    void SetAbloesung(double date);
    void DeleteAbloesung();
    void DeleteVorfaelligkeit();
    std::int32_t RemoveAbschluss();
    std::int32_t SetAbschluss(std::int32_t day);
    void SaveEvents();
    void RestoreEvents();

    // Money through the engine's rounding switch (the financing setting unless overridden).
    double RoundBetrag(double value) const;
    // Rounding for this engine: unset follows GlobalRundung.
    void SetRundung(std::optional<bool> on) { m_rundungOverride = on; }

    // --- schedule
    TCalcStatus CalcPlan(int months = StdMonate);
    TCalcStatus LastStatus() const { return m_status; }
    // Bound on the restarts at the end of the loan (default MaxRestarts).
    void SetRestartLimit(int limit) { m_restartLimit = limit; }
    int ExpandEvents(TRecLst<THypoRec>& list, std::int32_t from, std::int32_t to);
    const TRecLst<THypoRec>& Rows() const { return m_rows; }
    // The rows of the analysis that ran last (effective rate, present value, early repayment).
    const TRecLst<THypoRec>& ExtraRows() const { return m_extra; }
    // Computes when there are no rows or the events or parameters changed since.
    void EnsurePlan();

    double GetRestschuld(std::int32_t day);
    double GetSaldoZumTag(std::int32_t day);
    THypoSummen GetSummen();
    THypoSummen GetSummenBis(std::int32_t day);
    THypoKennzahlen GetKennzahlen(int firstLen = 255, int lastLen = 255);
    double GetGebuehrenSumme();
    double GetSonderzahlungsSumme();
    std::vector<TPlanZeile> GetPlanZeilen();
    std::vector<TPlanZeile> GetPlanZeilenGefiltert(double date);
    bool GetRatenAufteilung(double& change, double& interest, double date, double& payment, bool onlyInstalments);
    void GetLetzteRate(double& first, double& second);
    double GetRateBetrag();
    // The first instalment as the contract's events give it (the overview's "Anfangsrate").
    double CalcRate() const;
    double GetTilgFreiZahlungen(std::int32_t& day);
    double GetDisagioErstattung(double date);
    // Aggregated rows (calendar years or distinct days); the engine's own rows stay as they are.
    std::vector<THypoRec> CalcJahresPlan(bool calendarYears);
    double GetTageProJahr(std::int32_t day) const;
    double GetTageZwischen(std::int32_t a, std::int32_t b, double realA, double realB) const;

    // --- analyses (nullopt: nothing found)
    std::optional<double> CalcEffZins(bool pangv, bool exactYears, bool payoutsAtStart);
    std::optional<double> CalcBarwert(double rate);
    std::optional<double> CalcNomByEffZins(bool pangv, double wanted);
    std::optional<double> FindRateByLaufzeit(int months, double& instalment);
    bool FindZinsByRestschuld(std::int32_t day, double& repaymentRate, double wanted, double& rate);
    std::optional<double> FindZinsBySchlussrate(double wanted);
    std::optional<double> FindDatumBySaldo(int offset, double target);
    std::optional<double> FindRateByZieldatum(std::int32_t targetDay, double target);
    std::optional<double> FindEinzahlungByZieldatum(std::int32_t targetDay, double target);
    TVorfaelligkeitErgebnis CalcVorfaelligkeit(const TVorfaelligkeitParam& p);
    bool CalcAnschlussVergleich(double& rate, double& repaymentRate, double penalty, double date);

private:
    bool rundung() const;
    void sortEvents();
    void anchorZinsEvent();
    void anchorErsteRate();
    void touch() { ++m_version; }
    TCalcStatus calcPlan(int months, bool round);
    TCalcStatus calcRows(bool round);
    double calcRate(double& repaymentRate, std::int32_t& day, bool round) const;
    double calcErsteRate(double instalment, bool round) const;
    int setTageBisVerrechnung(int index);
    void setZeilenDaten();
    void insertBereitstellungszins();
    void calcBereitstellungszins(bool round);
    double rd(double v, bool round) const;
    THypoSummen summenBis(std::int32_t day, bool limited);
    // Readers of the rows as they stand (the analyses use them on their own computations).
    double restschuld(std::int32_t day, bool withInterest) const;
    double tilgFreiZahlungen(std::int32_t& day) const;
    double zinsSumme(std::int32_t from, std::int32_t to) const;
    double disagioErstattung(double date) const;
    int firstCode(int code) const;
    int firstInstalment() const;

    // effective rate helpers
    void prepareEffZins(bool pangv, bool exactYears, bool payoutsAtStart);
    double calcEndwertPAngV(double x);
    double calcEndwertExp(double x, bool exactYears);
    void calcVorfaelligkeitWerte(double risk, double date, TVorfaelligkeitErgebnis& out);
    int findRenditePunkt(std::int32_t day) const;
    std::optional<double> findSparbetrag(const QString& eventName, std::int32_t targetDay, double target);

    TRecLst<THypoRec> m_events{100};
    TRecLst<THypoRec> m_rows{2000};
    TRecLst<THypoRec> m_extra{2000};
    TRecLst<TRenditePunkt> m_rendite;
    std::unique_ptr<TRecLst<THypoRec>> m_backup;
    double m_backupBereitZins = 0;
    std::int32_t m_bereitstellungsStart = 0;
    std::optional<bool> m_rundungOverride;
    std::uint64_t m_version = 0;
    // What the rows were computed from.
    std::uint64_t m_calcVersion = ~0ull;
    THypoParameter m_calcParams;
    int m_calcMonths = StdMonate;
    bool m_calcRound = true;
    TCalcStatus m_status = TCalcStatus::Leer;
    int m_restartLimit = MaxRestarts;
};

// First due date on or after the date in the 30/360 calendar.
double CalcErsteFaelligkeit(int dueType, int rhythm, double date);
// Day 30 as month end.
double GetPlanRowDate(int index, const TRecLst<THypoRec>& rows);
// Day, then code; equal keys keep their order (stable sorts use it).
bool CompareEvents(const THypoRec& a, const THypoRec& b);
// Payments a year of a rhythm (0 monthly ... 4 yearly; others monthly).
int ZahlungenProJahr(int rhythm);
// Engine rounding helper where no engine is at hand: GlobalRundung decides.
double RoundBetrag(double value);

} // namespace px
