#pragma once
// The booking test ("Kontoüberprüfung"): fetches everything the bank holds for an online account's
// online period, pairs each received turnover with a real booking of the same value day, booking day,
// amount and payee, and lists what does not pair, with a repair link per open row. Widget-free: the
// wizard hands in what it shows through TBuchungstestAnzeige.
//
// Amounts pair as whole thousandths of a euro (0.001 apart never pairs); collector sums compare cents.
// The pairing looks each booking up in an index of the turnovers by (value day, booking day, amount),
// so it grows linearly with the account.
#include "bookings/rules/uObjAbgleich.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <functional>
#include <vector>

namespace px::bookings {

// One row of the result table ("MDValuta"), kept sorted by Valuta.
struct TBuchungstestZeile {
    int RecID = 0;
    double Valuta = 0;
    int Typ = 0; // 0 in order, 1 booking without turnover, 2 turnover without booking
    int BuchungID = 0;
    int UmsatzID = -1;
    QString EAName;
    QString Link;
    double Betrag = 0;
    bool State = true;
    QString GrenzLink;
    QString SammlerGUID;
    QString VZweck;
};

// What the engine asks of its wizard; every member may be left empty.
struct TBuchungstestAnzeige {
    std::function<void(double tag)> AddTag;
    std::function<void(const QString& empfaenger, const QString& vzweck, double betrag, const QString& link)> AddZeile;
    std::function<void()> ListeSperren, ListeFreigeben;
    // The wizard's Fertigstellen, Abbrechen and Zurück while the fetch runs.
    std::function<void(bool frei)> KnoepfeFreigeben;
};

// Repair links: "<a href\"Buchung=del12\">Aus Konto löschen</a>" (no equals sign after href).
QString BuchungstestLink(const QString& anker, const QString& caption);
// The anchor name of a link: the text between its first two double quotes.
QString AnkerName(const QString& link);

// The automatic repair shows its progress window from this many links on.
constexpr int kReparaturFortschrittAb = 6;

struct TReparaturFortschritt {
    std::function<void(int anzahl)> Start;
    std::function<void()> Schritt;
    std::function<void()> Ende;
};

struct TReparaturErgebnis {
    bool ok = true;
    QStringList erledigt; // anchor names, in the order they ran
    QString fehler;       // why the run stopped
};

class TObjBuchungstest {
public:
    TObjBuchungstest() = default;

    int KontoID = 0;
    bool UmsatzAbfrage = true;
    double Bankkontostand = 0;
    int OnlineZeitraum = 0;
    double AlteLUAbfrage = 0;
    int AlterLUAbfrageCount = 0;
    bool SammlerSeparat = false;
    bool UmsatzAbfrageOK = false;
    double ErsterTag = 0;
    double Eroeffnungssaldo = 0;
    bool DetailsZeigen = false;
    bool LUAbfrageZuruecksetzen = true;
    bool Fehler = false;
    // The wizard's box "Empfänger in der Prüfung nicht berücksichtigen".
    bool EmpfaengerIgnorieren = false;

    std::vector<TOneBuchung> RealeBuchungen;
    std::vector<TOneBuchung> Umsaetze;

    TBuchungstestAnzeige Anzeige;

    // Fills KontoID, Bankkontostand, OnlineZeitraum, AlteLUAbfrage and AlterLUAbfrageCount from the
    // account; false when there is no such account.
    bool LadeKonto(int kontoId);

    // Fetch, comparison, provisional clean-up, opening balance.
    bool Pruefen();
    // The comparison alone; true when turnovers were there to compare.
    bool Vergleichen();
    void SammlerAbgleichen();
    void KursiveBereinigen();
    bool HatRealeBuchungen() const;
    void Anzeigen();
    // Takes the turnover at that position over into the account; false (the row stays open) when the
    // booking refused it, with the reason in LetzterFehler.
    bool UmsatzUebernehmen(int umsatzId);
    // Deletes the booking; false (the row stays open) when the booking object refused.
    bool BuchungLoeschen(int buchungId);
    // Runs one anchor name ("Umsatz=add3", "Buchung=del12"); false when it failed or is unknown.
    bool AnkerAusfuehren(const QString& anker);
    // The links the automatic repair runs, in its order: every take-over, then every deletion, then the
    // rest. Without nurGrenz an open row without Link gives its GrenzLink, and the fetch date then stays
    // as the test left it (LUAbfrageZuruecksetzen false); with nurGrenz only GrenzLinks are collected.
    QStringList ReparaturLinks(bool nurGrenz);
    // Runs those links; the first that fails stops the run. Without nurGrenz the missing opening
    // balance is booked afterwards through the inbox processing's hook.
    TReparaturErgebnis Beheben(bool nurGrenz, const TReparaturFortschritt& fortschritt = {});
    // Writes AlteLUAbfrage and AlterLUAbfrageCount back into the account.
    void LUAbfrageSchreiben(double luAbfrage, int count) const;

    const std::vector<TBuchungstestZeile>& Ergebnis() const { return m_zeilen; }
    std::vector<TBuchungstestZeile>& Ergebnis() { return m_zeilen; }
    QString LetzterFehler() const { return m_fehler; }

private:
    int NeueZeile(const TBuchungstestZeile& z);
    void Sortieren();
    TBuchungstestZeile* ZeileMitUmsatz(int umsatzId);
    TBuchungstestZeile* ZeileMitBuchung(int buchungId);
    void InOrdnung(TBuchungstestZeile& z);
    bool Holen();

    std::vector<TBuchungstestZeile> m_zeilen;
    int m_naechsteRecId = 1;
    QString m_fehler;
};

} // namespace px::bookings
