#pragma once
// Building blocks of a financing plan. Each mirrors one stored row and turns its settings into
// the events of its engines; storing them belongs to the financing data module.
#include "financing/engine/uFPlan.h"
#include "financing/engine/uHypo.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace px {

struct TDatumWert {
    double Datum = 0;
    double Wert = 0;
    QString Kommentar;
};

struct TSonderzahlung {
    double Datum = 0;
    double Betrag = 0;
    int Rhythmus = 0;
    int Anzahl = 1;
    QString Kommentar;
};

// Load codes of the stored blocks.
namespace KreditLadeCode {
constexpr int HypoFest = 0;
constexpr int Leben = 1;
constexpr int Bauspar = 3;
constexpr int HypoVariabel = 5;
constexpr int Tilgung = 6;
constexpr int TilgFrei = 7;
} // namespace KreditLadeCode

class TKreditBase {
protected:
    TKreditBase() = default;
    // Plain copies would share engines; Clone makes the deep copy.
    TKreditBase(const TKreditBase&) = default;
    TKreditBase& operator=(const TKreditBase&) = delete;

public:
    virtual ~TKreditBase() = default;
    // Rebuilds the engines' events from the fields; callers compute afterwards.
    virtual void FillHypo() = 0;
    virtual int LadeCode() const = 0;
    // A working copy with engines of its own (forms edit copies, never the caller's block).
    virtual std::unique_ptr<TKreditBase> Clone() const = 0;

    std::int32_t Index = -1;
    std::uint8_t Art = 0;
    QString Name;
    QString Bezeichnung;
    QString Institut;
    QString Verwendungszweck;
    QString Infos;
    QString Notizen;
    bool Abloesung = false;
    std::int32_t AbloeseDBIndex = -1;
    std::int32_t AbloeseTyp = -1;
};

class TKreditHypoObject : public TKreditBase {
public:
    TKreditHypoObject(const QString& name, bool variabel);
    void FillHypo() override;
    int LadeCode() const override { return Art; }
    std::unique_ptr<TKreditBase> Clone() const override;
    // Field defaults (dates today).
    void Clear();

    bool Variabel = false;
    double NominalBetrag = 0;
    double NominalZins = 0;
    double AnfangstilgungProz = 0;
    double AnfangsTilgungDEM = 0;
    double VertragAbDate = 0;
    double ErsteRateDate = 0;
    std::uint8_t VMNRatenTermin = 2;
    std::uint8_t RatenTermin = 0;
    double VerrechnungsDate = 0;
    std::uint8_t VMNTermin = 2;
    std::uint8_t Termin = 0;
    bool TilgSofort = true;
    double TilgVerrechDate = 0;
    std::uint8_t TMNTermin = 2;
    std::uint8_t TilgTermin = 0;
    std::int16_t Zinsfestschriebung = 0;
    double ZinsNachFest = 0;
    bool RateRestschuld = false;
    std::uint8_t Usance = 0;
    std::int16_t TilgFreiMonate = 0;
    double DisagioBetrag = 0;
    double DisagioProzent = 0;
    bool MitFinanziert = false;
    bool KontenGebMitFinanz = false;
    double KontoFuehrungsgebuehr = 0;
    double KreditGebuehrDEM = 0;
    double KreditGebuehrProz = 0;
    bool KreditgebMitFinanz = false;
    bool KreditGebAbschlag = false;
    double CAPGebuehrDEM = 0;
    double CAPGebuehrProz = 0;
    bool CAPgebMitFinanz = false;
    bool CAPGebAbschlag = false;
    double Wertermittlung = 0;
    double Restschuldversicherung = 0;
    double SonstigeGebuehren = 0;
    double LfdGeb = 0;
    double LfdGebBeginn = 0;
    std::uint8_t LfdGebIntervall = 0;
    bool LfdGebMitFinaz = false;
    double LfdGeb2 = 0;
    double LfdGebBeginn2 = 0;
    std::uint8_t LfdGebIntervall2 = 0;
    bool LfdGebMitFinaz2 = false;
    double EinGeb = 0;
    bool EinGebMitFinaz = false;
    bool EinGebZuschlag = false;
    double EinGeb2 = 0;
    bool EinGebMitFinaz2 = false;
    bool EinGebZuschlag2 = false;
    std::vector<TDatumWert> TeilAuszahlungen;
    std::vector<TSonderzahlung> Sonderzahlungen;
    std::vector<TDatumWert> Zinswechsel;
    std::vector<TDatumWert> Tilgungswechsel;
    double BereitstellungsZinsen = 0;
    std::int16_t BZinsfreieMonate = 0;
    double TeilZuschlag = 0;
    double TeilZinsZuschlag = 0;
    double VorfaelligGeb = 0;
    double VorfaelligDate = 0;
    bool ZinsEndfaellig = false;
    std::int32_t HoeheErsteRate = 0;
    bool ZinsKumulu = false;
    bool BereitZinsAt = false;

    std::shared_ptr<THypo> Hypo;

protected:
    TKreditHypoObject(const QString& name, bool variabel, int art, int mode);
    TKreditHypoObject(const TKreditHypoObject&) = default;
};

class TKreditTilgObject : public TKreditHypoObject {
public:
    TKreditTilgObject(const QString& name, bool variabel);
    std::unique_ptr<TKreditBase> Clone() const override;

protected:
    TKreditTilgObject(const TKreditTilgObject&) = default;
};

class TKreditTilgFreiObject : public TKreditHypoObject {
public:
    explicit TKreditTilgFreiObject(const QString& name);
    std::unique_ptr<TKreditBase> Clone() const override;

protected:
    TKreditTilgFreiObject(const TKreditTilgFreiObject&) = default;
};

// Premium period in 30/360 days of a rhythm index (half-yearly every 180 days).
int LVBeitragsPeriode(int rhythmus);

class TKreditLebenObject : public TKreditBase {
public:
    explicit TKreditLebenObject(const QString& name);
    void FillHypo() override;
    int LadeCode() const override { return KreditLadeCode::Leben; }
    std::unique_ptr<TKreditBase> Clone() const override;
    void Clear();
    // Whether the insurance's yield was found when the engines were last filled.
    bool RenditeGefunden() const { return m_renditeGefunden; }

    double NominalBetrag = 0;
    double NominalZins = 0;
    double DatumAuszahlung = 0;
    std::int32_t LaufZeit = 0;
    double DatumVertragEnde = 0;
    double DatumStart = 0;
    std::uint8_t VMNTermin = 2;
    std::uint8_t Termin = 0;
    std::int32_t ZinsFestSchreibung = 0;
    double ZinsNachFest = 0;
    double BeitragsBetrag = 0;
    // 0 monthly, 1 every two months, 2 quarterly, 3 half-yearly, 4 yearly.
    std::uint8_t BeitragZahlungen = 0;
    double DatumBetragVon = 0;
    double DatumBetragBis = 0;
    std::int32_t DynJahre = 0;
    double DynProzent = 0;
    double BeitragSofort = 0;
    double DisagioDEM = 0;
    double DisagioProz = 0;
    bool DisagioMitFinanz = false;
    bool KontengebMitFin = false;
    double KontoFuehrungsgebuehr = 0;
    bool KreditgebMitFinanz = false;
    double KreditGebuehrDEM = 0;
    double KreditGebuehrProz = 0;
    double BereitstellungsZinsen = 0;
    std::int16_t ZinsfreieMonate = 0;
    double TeilZuschlag = 0;
    double TeilZinsZuschlag = 0;
    std::vector<TDatumWert> TeilAuszahlungen;
    bool BereitZinsAt = false;
    double BeitragSumme = 0;

    std::shared_ptr<THypo> Hypo;        // the loan
    std::shared_ptr<THypo> BeitragHypo; // the insurance contributions
    TFPlan Plan;

protected:
    TKreditLebenObject(const TKreditLebenObject&) = default;

private:
    bool m_renditeGefunden = false;
};

class TKreditBauObject : public TKreditBase {
public:
    explicit TKreditBauObject(const QString& name);
    ~TKreditBauObject() override;
    void FillHypo() override;
    int LadeCode() const override { return KreditLadeCode::Bauspar; }
    // The pieces of FillHypo, shared with the calculator so both build the same events.
    // Savings phase without its closing; premiums only for an eligible contract.
    void FillSparEvents(const std::vector<TSonderzahlung>& sonder, const std::vector<TDatumWert>& praemien);
    // Ends the savings phase at the allocation, computes it and takes its balance as Guthaben.
    void SchliesseSparphase();
    // Loan phase; nothing without a contract sum.
    void FillKreditEvents(const std::vector<TSonderzahlung>& sonder);
    // Recomputes the pre-loan and keeps its engine in the plan only while it is used.
    void FillVorausdarlehen();
    std::unique_ptr<TKreditBase> Clone() const override;
    void Clear();

    QString Bausparnummer;
    QString Tarif;
    bool AltKredit = false;
    double BausparVertragDate = 0;
    double BausparSumme = 0;
    double AbschlussGebuehrProz = 0;
    double AbschlussGebuehrDEM = 0;
    bool AblGebmf = false;
    double MindestGuthabenProz = 40;
    double MindestGuthabenDEM = 0;
    double BeginnDate = 0;
    double Sparzins = 0;
    double MtlSparrate = 0;
    double Soforteinzahlung = 0;
    double KtoGebuehrSpar = 0;
    bool mitfinaziert = false;
    double Ende = 0;
    bool EndeDateFest = false;
    std::int32_t Mindestwartezeit = 0;
    std::vector<TSonderzahlung> SonderzahlungenSpar;
    bool WohnPraemBerechtigt = false;
    std::vector<TDatumWert> WohnPraemien;
    double ZuteilungLautBSK = 0;
    double NominalZins = 0;
    double MinTilBetrag = 0;
    double DarlGebuehr = 0;
    double Reschuldvers = 0;
    double KtoGebuehrKredit = 0;
    double Ratentermin = 0;
    std::uint8_t RateSchuessig = 2;
    std::uint8_t RatenPeriode = 0;
    double Zinsverech = 0;
    std::uint8_t VerrechSchuessig = 2;
    std::uint8_t VerrechPeriode = 0;
    double Ratenhoehe = 0;
    std::vector<TSonderzahlung> SonderzahlungenKredit;
    bool UseVorausdarlehen = false;
    // Savings balance at the allocation, from the last computation of the savings phase.
    double Guthaben = 0;

    TFPlan Plan;
    std::shared_ptr<THypo> SparHypo;
    std::shared_ptr<THypo> KreditHypo;
    std::shared_ptr<TKreditTilgFreiObject> Vorausdarlehen;

protected:
    TKreditBauObject(const TKreditBauObject&) = default;
};

// An empty block of the kind a load code names; nullptr for unknown codes.
std::unique_ptr<TKreditBase> CreateKreditObject(int loadCode, const QString& name);

// What the financing data module offers to load and store blocks.
class IKreditSpeicher {
public:
    virtual ~IKreditSpeicher() = default;
    // The block with its engines filled; nullptr when no row has the index.
    virtual std::unique_ptr<TKreditBase> LoadKreditObject(std::int32_t index, int loadCode) = 0;
    // Writes the block as a new row and returns its index; -1 when nothing was written.
    virtual std::int32_t SaveKreditObject(int loadCode, TKreditBase& block) = 0;
};

// A row of own funds (person) or of a property's cost items: the available date comes with it.
struct TEigenkapitalPosten {
    QString Name;
    double Betrag = 0;
    double Datum = 0;
    std::int32_t RowPos = 0;
};

struct TKind {
    QString Name;
    double Geboren = 0;
    double Kindergeld = 0;
    double FreiBetragBis = 0;
};

// An amount paid in intervals (Zahlungsweise); the third and fourth expense lists also run from
// DateFrom to DateTo.
struct TBetragPosten {
    QString Name;
    double Betrag = 0;
    std::int32_t Intervall = 0;
    std::int32_t RowPos = 0;
    double DateFrom = 0;
    double DateTo = 0;
};

struct TEinnahmePosten {
    QString Name;
    double Netto = 0;
    double Brutto = 0;
    std::int32_t RowPos = 0;
};

class TUserObject {
public:
    // Rows of the children list the object takes; further children are left out.
    static constexpr int kMaxKinder = 11;

    TUserObject();
    // Sum of both equity lists and the latest date on which any of it is available.
    void GetEigenkapital(double& total, double& latest) const;

    std::int32_t UserIndex = -1;
    QString Name, Vorname;
    double Geboren = 0;
    QString Land, Tel1, Tel2, eMail, Mobil, Beruf;
    std::int32_t ArbeitArt = 0;
    QString Strasse, Ort, PLZ;
    bool UseNettoMann = false, UseNettoFrau = false, Verheiratet = false;
    std::int32_t Familienstand = 0, Gueterstand = 0;
    QString Staatsangehoerigkeit;
    QString Arbeitgeber;
    double Arbeitsbeginn = 0;
    // Set when the stored start of work was empty and today's date stands in for it: saving the
    // object back keeps the column empty while the date is unchanged.
    double ArbeitsbeginnErsatz = 0;
    double VerheiratetSeit = 0;
    QString NamePartner, VorNamePartner;
    double GeborenPartner = 0;
    std::int32_t KinderAnzahl = 0;
    std::vector<TKind> Kinder;
    double BruttoGesamt = 0, NettoGesamt = 0, GehaltserHoehung = 0;
    std::vector<TEinnahmePosten> Einnahmen1, Einnahmen2;
    double KaltMiete = 0, MietWucher = 0, Nebenkosten = 0;
    bool Details = false;
    std::vector<TBetragPosten> Ausgaben1, Ausgaben2, Ausgaben3, Ausgaben4;
    double Gesamtsumme = 0;
    std::int32_t Pauschale = 0;
    bool DetailsAusgaben = false;
    std::vector<TEigenkapitalPosten> Eigenkapital;
    std::vector<TEigenkapitalPosten> Eigenkapital2;
};

class THausObject {
public:
    explicit THausObject(const QString& name = QStringLiteral("Neues Objekt"));

    std::int32_t ObjectIndex = -1;
    std::int32_t HausType = 10;
    QString Bezeichnung;
    QString PLZ, Ort, Strasse;
    double KaufPreis = 0, WertGrund = 0, Erbbau = 0, Instand = 0, Aufwand = 0, Anschaffung = 0;
    double LeihWert = 0, LeihProz = 0;
    bool HatGrund = false, HatZulage = false;
    double DateFertig = 0, DateKauf = 0, DateBauAntrag = 0, DateEinzug = 0;
    bool HatPumpe = false, HatEnergieSpar = false, HatSolar = false;
    double QMselbst = 0, QMFremd = 0, Miete = 0, MietErhoehung = 0, Kosten = 0;
    double DateVermietetAb = 0;
    bool DetailsMiete = false, DetailsBau = false;
    bool Abschreibung = false;
    bool HatAfa = false, Vermietung5J = false;
    QString ThumbNail;
    QString PfadProjekt;
    double Afa[12] = {};
    std::int32_t Foerderjahre = 0;
    double Muskelhypo = 0;
    // Acquisition and running costs as totals (or from their detail lists).
    double ErwerbsGesamt = 0, ErwerbsProz = 0, BetriebsGesamt = 0, BetriebsEinmal = 0;
    bool ErwerbsDetails = false, BetriebsDetails = false;
    std::vector<TEigenkapitalPosten> Posten1, Posten2, Posten3;
    std::vector<TBetragPosten> Details1, Details2;
};

} // namespace px
