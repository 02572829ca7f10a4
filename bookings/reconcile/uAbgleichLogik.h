#pragma once
// What the reconciliation page does with an account's received entries, without widgets: the three
// tables' rows, the rules' link state, the manual, complete and automatic assignments with the import
// that follows each, the undo commands, the take-over of table 3 and the deletion of the turnover
// query. Questions and information go through the message-box service; the inbox processing is
// reached through the shell's hooks.
//
// An assignment and the import that follows it run in one transaction per account; before each
// import every entry without a work row gets one with its unchanged bank data, so that no received
// entry leaves the inbox without being booked.
#include <QList>
#include <QString>
#include <functional>

namespace px::bookings {

// Table 1: a received entry (Eingangskorb, Vorgang 102).
struct TAbgleichEintrag {
    int EkId = 0;
    bool RegelAnwenden = false;
    double EkDtBuchung = 0, EkDtValuta = 0;
    QString EmpfName, VZweckA, VZweckB;
    double Betrag = 0;
    int BuchungId = 0;
    int Zuweisung = 0;
};

// Table 2: a provisional booking in the reconciliation window.
struct TAbgleichKursiv {
    int BuchungID = 0;
    double Buchungsdatum = 0, Valuta = 0;
    QString Empfaenger, Verwendungszweck1bis8, Verwendungszweck9bis16;
    double BetragEUR = 0;
    int Status = 0;
    QString SammlerGuid;
};

// Table 3: a reconciled entry (EkAbgeglichen).
struct TAbgleichErledigt {
    int AbgId = 0, EkId = 0;
    double DtBuchung = 0;
    QString EmpfName, VZweckA, VZweckB, Kategorie1;
    double Betrag = 0;
};

// The purpose shown in a cell: lines 0 and 1 run together.
QString ZweckZelle(const QString& zweck);
// The sum panel of the marked provisional bookings (mini-HTML); empty below two.
QString SummenText(const QList<double>& markiert);
// The purpose hint: "Zeile n: ..." up to the last non-empty of 16 lines, CR LF after each.
QString ZweckHinweis(const QString& zweckA, const QString& zweckB);

class TAbgleich {
public:
    TAbgleich(int kontoId, int akId);
    int KontoID() const { return m_kontoId; }
    int AkId() const { return m_akId; }

    // ---- reading ----
    bool KontoGefunden() const;
    QString Kontoname() const;
    QList<TAbgleichEintrag> Eintraege() const;
    QList<TAbgleichKursiv> Kursive() const;
    QList<TAbgleichErledigt> Erledigte() const;
    int Abgleichgenauigkeit() const;
    bool SammlerSeparat() const;

    // ---- the link panel ----
    // The rules count as applied when every entry of kind 102 has a work row (also with none).
    bool RegelnAngewendet() const;
    QString LinkPanelText() const;
    void SammlerSeparatUmschalten();
    // False with the information when there is nothing to apply the rules to.
    bool RegelnAnwenden();
    void RegelnAufheben();
    void RegelUmschalten(int ekId);
    void SetAbgleichgenauigkeit(int wert);

    // ---- assigning ----
    // The marked provisional bookings to the focused entry. Answers true when assigned (and the
    // account's entries imported); with an incomplete collector that the user wants completed, the
    // rows to mark come back in nachMarkieren and nothing is assigned.
    bool ZuweisenMarkierte(int fokusEkId, const QList<int>& markiert, QList<int>* nachMarkieren = nullptr);
    bool AlleZuweisen();
    // An account at -1 takes no part in the automatic reconciliation: nothing is assigned or imported.
    bool AutomatischZuweisen();
    void AlleZuweisungenLoeschen();
    void MarkierteZuweisungenLoeschen(const QList<int>& ekIds);
    // "O&k": true when table 3 was taken over. UebernahmeVersucht: the user confirmed and the take-over
    // ran, successful or not.
    bool Uebernehmen();
    bool UebernahmeVersucht() const { return m_uebernahmeVersucht; }
    // The work-area "Löschen" of the whole turnover query; true when deleted.
    bool AbfrageLoeschen();
    // Gives every entry of kind 102 without a work row one with its bank data; the number added.
    int ArbeitszeilenErgaenzen();

private:
    bool AlleZugewiesen() const;
    bool Importieren(const std::function<bool()>& zuweisung);

    int m_kontoId = 0;
    bool m_uebernahmeVersucht = false;
    int m_akId = 0;
};

} // namespace px::bookings
