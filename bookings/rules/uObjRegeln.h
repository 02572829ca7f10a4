#pragma once
// The booking rules engine: runs the active rows of table Regeln over one statement entry or one
// stored booking and hands back categories, VAT rate, payee, purpose lines and the split or transfer
// instruction. Widget-free; reads and writes go to the open database (GlobalDatabase).
//
// Calling order per entry: Reset, the setters, Apply, then read the results. Many entries in a row
// go inside one run (BeginLauf/EndLauf or TRegelLauf): the rules are read once, and the payee
// lookups, model bookings, category names and loan accounts are looked up once per run; a caller that
// changes those mid-run starts a new run. Outside a run each Apply reads everything afresh. Rule texts come from outside (archive import): they are compared in code,
// never put into a statement.
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace px::bookings {

class TObjRegeln {
public:
    TObjRegeln();
    ~TObjRegeln();
    TObjRegeln(const TObjRegeln&) = delete;
    TObjRegeln& operator=(const TObjRegeln&) = delete;

    // Empties inputs, results and purpose lines; RegelAngewendet keeps its value.
    void Reset();

    // ---- inputs ----
    void SetKontoID(int v) { m_kontoId = v; }
    void SetEmpfName(const QString& v)
    {
        m_empfName = v;
        m_empfNameGrossAlt = true;
    }
    void SetEmpfBlz(const QString& v) { m_empfBlz = v; }
    void SetEmpfKtoNr(const QString& v) { m_empfKtoNr = v; }
    void SetVZweckA(const QString& v) { m_vZweckA = v; }
    void SetVZweckB(const QString& v) { m_vZweckB = v; }
    void SetTextSchluessel(const QString& v) { m_textSchluessel = v; }
    void SetBetrag(double v) { m_betrag = v; }
    void SetWaehrung(const QString& v) { m_waehrung = v; }
    void SetEmpfAdressId(int v) { m_empfAdressId = v; }
    void SetGegenKontoId(int v) { m_gegenKontoId = v; }
    // ---- results preset by the caller ----
    // Slot n is 1..5; SetKategorieID/SetKategorie are slot 1.
    void SetKategorieID(int v) { m_katId[0] = v; }
    void SetKategorieIDn(int n, int v);
    void SetKategorieID2(int v) { SetKategorieIDn(2, v); }
    void SetKategorieID3(int v) { SetKategorieIDn(3, v); }
    void SetKategorieID4(int v) { SetKategorieIDn(4, v); }
    void SetKategorieID5(int v) { SetKategorieIDn(5, v); }
    void SetKategorie(const QString& v) { m_kat[0] = v; }
    void SetKategorieN(int n, const QString& v);
    void SetKategorie2(const QString& v) { SetKategorieN(2, v); }
    void SetKategorie3(const QString& v) { SetKategorieN(3, v); }
    void SetKategorie4(const QString& v) { SetKategorieN(4, v); }
    void SetKategorie5(const QString& v) { SetKategorieN(5, v); }
    void SetMwstSatz(double v) { m_mwstSatz = v; }
    void SetSplitten(bool v) { m_splitten = v; }
    void SetUmbuchen(bool v) { m_umbuchen = v; }
    void SetHypoSplit(bool v) { m_hypoSplit = v; }
    void SetSpUmBuchId(int v) { m_spUmBuchId = v; }
    // True also sets RegelAngewendet.
    void SetHasChanged(bool v);
    // Callers that want to know whether any rule fired over several entries clear it first.
    void ClearRegelAngewendet() { m_regelAngewendet = false; }

    // Runs the active rules in ascending SortID. With nachbearbeitung (a stored booking) the kinds
    // 3, 6, 7, 11 and 12 are skipped. Database errors propagate.
    void Apply(bool nachbearbeitung);

    // ---- run over many entries: the rules are read once ----
    void BeginLauf();
    void EndLauf();
    bool InLauf() const { return m_lauf != nullptr; }

    // ---- results ----
    int KontoID() const { return m_kontoId; }
    QString EmpfName() const { return m_empfName; }
    QString EmpfBlz() const { return m_empfBlz; }
    QString EmpfKtoNr() const { return m_empfKtoNr; }
    QString VZweckA() const { return m_vZweckA; }
    QString VZweckB() const { return m_vZweckB; }
    QString TextSchluessel() const { return m_textSchluessel; }
    double Betrag() const { return m_betrag; }
    QString Waehrung() const { return m_waehrung; }
    int EmpfAdressId() const { return m_empfAdressId; }
    int GegenKontoId() const { return m_gegenKontoId; }
    // Slot n is 1..5.
    int KategorieID(int n = 1) const;
    QString Kategorie(int n = 1) const;
    double MwstSatz() const { return m_mwstSatz; }
    bool HasChanged() const { return m_hasChanged; }
    bool Splitten() const { return m_splitten; }
    bool Umbuchen() const { return m_umbuchen; }
    bool HypoSplit() const { return m_hypoSplit; }
    int SpUmBuchId() const { return m_spUmBuchId; }
    bool RegelAngewendet() const { return m_regelAngewendet; }
    // Whether a stored booking may be turned into a split or transfer like SpUmBuchId: only when its
    // category 1 was 0 or a user category before Apply, so a split or a transfer is never re-split.
    bool UmwandelnErlaubt() const { return m_kat1Vorher == 0 || m_kat1Vorher >= 100; }

    // ---- switches of the system rules; each asks table Regeln ----
    static bool RegelnAktiv();
    static bool UebernahmeAktiv();
    static bool UebernahmeKategorieAktiv();
    static bool UebernahmeSplittAktiv();

    struct TRegel;
    struct TLauf;
    // Which characters a text holds (see the source).
    struct TZeichen {
        std::uint64_t lo = 0, hi = 0;
    };

private:
    void ApplyRegel(const TRegel& r, TLauf& lauf);
    void EmpfaengerSuchen(TLauf& lauf);
    bool ZweckTest(const TRegel& r, int modus) const;
    // The payee test of kind 8 (T1 not empty).
    bool EmpfTest(const TRegel& r);
    bool Kontobezug(const TRegel& r) const;
    int Kategorie1VonBuchung(TLauf& lauf, int buchungId);
    void ZweckNeuZusammensetzen();
    void ZeilenFalten();
    const QString& EmpfNameGross();
    int LetzteBuchung(TLauf& lauf);

    int m_kontoId = 0;
    QString m_empfName, m_empfBlz, m_empfKtoNr, m_vZweckA, m_vZweckB, m_textSchluessel, m_waehrung;
    double m_betrag = 0;
    int m_empfAdressId = 0, m_gegenKontoId = 0;
    std::array<int, 5> m_katId{};
    std::array<QString, 5> m_kat;
    double m_mwstSatz = 0;
    bool m_hasChanged = false, m_splitten = false, m_umbuchen = false, m_hypoSplit = false, m_regelAngewendet = false;
    int m_spUmBuchId = 0;
    // Working state of one Apply.
    std::array<QString, 16> m_zeilen;
    // The lines and the join of lines 1 and 2 with a-z folded, for the text tests.
    std::array<QString, 16> m_zeilenGross;
    QString m_fugeGross;
    // The non-empty folded lines and the join, one line break between each.
    QString m_alleGross;
    TZeichen m_alleZeichen;
    std::int64_t m_betragCents = 0;
    // Indexes of the lines that are not empty: an empty line never holds a non-empty pattern.
    std::array<int, 16> m_volleZeilen{};
    int m_volleAnzahl = 0;
    QString m_empfNameGross;
    TZeichen m_empfNameZeichen;
    bool m_empfNameGrossAlt = true;
    int m_tauschA = 1, m_tauschB = 2, m_empfZeile = 0;
    QString m_startBlz, m_startKtoNr;
    bool m_nachbearbeitung = false;
    int m_kat1Vorher = 0;
    // The rules and lookups of the current run; none outside BeginLauf/EndLauf.
    std::unique_ptr<TLauf> m_lauf;
};

// The one engine of the program; lives for the whole run of the program.
TObjRegeln& ObjRegeln();

// Scope of a run over many entries.
class TRegelLauf {
public:
    explicit TRegelLauf(TObjRegeln& e) : m_e(e) { m_e.BeginLauf(); }
    ~TRegelLauf() { m_e.EndLauf(); }
    TRegelLauf(const TRegelLauf&) = delete;
    TRegelLauf& operator=(const TRegelLauf&) = delete;

private:
    TObjRegeln& m_e;
};

// The tests of the rules, exposed for the editor's preview and the tests.
namespace regeln {
// Upper case for a-z only; umlauts and ß stay as they are (the rules and the matcher compare so).
QString AsciiGross(const QString& s);
// Modes: 1 contains, 2 begins with, 3 ends with; other values fail. Only A-Z/a-z fold.
bool TextTest(const QString& text, const QString& muster, int modus);
// The mode digit at position i (0-based) of a flag; 1 when missing or not a digit.
int Modus(const QString& flag, int i);
// Tolerance between the first "(" and ")" of the flag, in cents; 0 when none or not a number.
std::int64_t ToleranzCents(const QString& flag);
} // namespace regeln

} // namespace px::bookings
