#pragma once
// The run of due schedules: brings every row of Termine up to date, books the due occurrences,
// queues their online orders and advances the dates. Widget-free; the waiting notice and the
// messages go through overridable calls.
#include "data/dzo/uKeyValue.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

namespace px {
class TDZOTermine;
class TDzoKontoIntern;
class TVXSqlBase;
class TVXDataSet;
}

namespace px::planning {

class TKreditBuchungen;

// One schedule row as the run reads it.
struct TTerminZeile {
    int TerminID = 0, KontoId = 0, Art = 0, Turnus = 0, AnfangsTag = 0, Vorlaufzeit = 0, NochFaellige = 0, Status = 0;
    int GegenkontoID = 0, EmpfAdressID = 0;
    int KategorieID[5] = {0, 0, 0, 0, 0};
    QString Kategorie[5];
    double StartDatum = 0, EndDatum = 0, LetzteAusfuehrung = 0, NextTermin = 0, ZAst = 0, BetragEUR = 0, Kurs = 0, MWSTSatz = 0,
           SolZ = 0;
    bool WocheMonat = false, Nachfragen = false, Extern = false, sExtSave = false;
    QString Inhaberkontoname, Empfaenger, EmpfBLZ, EmpfKontonummer, Verwendungszweck1bis8, Verwendungszweck9bis16, Waehrung,
        DateiAttachment;
    bool IstSplittKopf() const { return KategorieID[0] == 1; }
};

class TFaelligeTermine {
public:
    TFaelligeTermine();
    virtual ~TFaelligeTermine();
    TFaelligeTermine(const TFaelligeTermine&) = delete;
    TFaelligeTermine& operator=(const TFaelligeTermine&) = delete;

    // Runs every schedule once; false (and nothing done) while another run is active.
    bool Ausfuehren();
    static bool LaufAktiv();

    // Bookings and orders attempted in the last run.
    int Versuche() const { return m_versuche; }
    // What the last run reported, one line per row and cause.
    const QStringList& Meldungen() const { return m_meldungen; }

protected:
    // The entry points of the booking and outbox objects.
    virtual void Buchen(tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort);
    virtual void Auftrag(tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort);
    // The waiting notice from the 11th attempt on: shown once, kept alive on every later attempt.
    virtual void HinweisZeigen();
    virtual void HinweisWeiter();
    virtual void HinweisSchliessen();
    // Shows a refusal (error box); each row is reported at most once per run.
    virtual void Melden(const QString& text);
    // The loan step of a kind-39 row (plan mode 1 or 2).
    virtual void KreditSchritt(int terminId, int modus);
    // Runs a loan step on the run's schedule object, counting and reporting it as the run does.
    void KreditBuchen(TKreditBuchungen& kredit, int terminId, int modus);

    TDZOTermine& Termine() { return *m_termine; }

private:
    void Zeile(int terminId);
    bool Lesen(int terminId, TTerminZeile& z);
    void Fuellen(TVXDataSet& ds, TTerminZeile& z);
    // Column positions of the result Fuellen reads, by the names written in the code.
    quint64 m_spaltenLayout = 0;
    QHash<const char*, int> m_spalten;
    // Puts the schedule object on the row for a change.
    void Bearbeiten(int terminId);
    // Deletes the row with its split rows.
    void Loeschen(int terminId);
    // Plans the due occurrences of the row (planen), or only brings its dates and count up to date.
    void Wiederkehrend(int terminId, bool planen);
    // Books the planned occurrences of all rows, each in one transaction.
    void Ausfuehrungen();
    void Einmalig(int terminId);
    void Erinnerung(int terminId);
    void ExternDauer(int terminId);
    void ExternTermin(int terminId);
    // Books one occurrence of the row (with its split rows) and its order; false after a refusal.
    bool Vorkommen(const TTerminZeile& z, double datum);
    bool Buchung(const TTerminZeile& z, int art, double valuta, int elternBuchung, int& buchungId);
    bool Ausgangskorb(const TTerminZeile& z, int buchungId, double datum);
    bool AuftragNoetig(const TTerminZeile& z);
    // The row's lead time as its account and kind allow it.
    int Vorlauf(const TTerminZeile& z);
    void Versuch();
    void MeldenEinmal(int terminId, const QString& text);
    // False (and the row reported) when the row's step does not move its dates forward.
    bool SchrittGueltig(const TTerminZeile& z);
    void Kontostaende();
    // One pass over the rows in one transaction.
    void Durchgang();

    struct TVorkommen {
        double datum;
        int terminId, folge, noch;
        bool einmalig;
    };
    std::vector<TVorkommen> m_vorkommen;
    QList<int> m_abschluss;
    QHash<int, TTerminZeile> m_gelesen;
    std::unique_ptr<TDZOTermine> m_termine;
    std::unique_ptr<TDzoKontoIntern> m_kontoObj;
    std::unique_ptr<TVXSqlBase> m_sql;
    QList<int> m_konten;
    struct TKonto {
        bool da = false;
        int online = 0;
        int abgleich = 0;
    };
    QHash<int, TKonto> m_kontoFakten;
    const TKonto& Konto(int kontoId);
    // The first day of each account from which the run booked without moving the running balances.
    QHash<int, double> m_standAb;
    QSet<int> m_gemeldet;
    QStringList m_meldungen;
    int m_versuche = 0;
    int m_zeile = 0;
    bool m_hinweis = false;
    QElapsedTimer m_weiter;
    // With a savepoint per occurrence (a run that must undo or report a step).
    bool m_sicher = true;
    // Whether the run changed a row (the shared objects then read theirs again).
    bool m_geschrieben = false;
};

// The run as the program starts it (the shell's hook).
void ProcessFaelligeTermine();

} // namespace px::planning
