#pragma once
// The balance forecast without widgets: today's balances, the coming occurrences of schedules with
// their yearly amount changes, loan plans, the expected tax result, bookings dated ahead and the
// estimated interest, in one list sorted by day with a running balance.
#include "planning/pages/uKalenderDaten.h"
#include "shell/main/uMainCommands.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace px {
class TVXDatabase;
class TVXDataSet;
class TVXSqlBase;
}

namespace px::planning {

// Simple interest on the actual days over the year, credited on each 31 December, per account.
class TZinsrechnungTaggenau {
public:
    void SetHabenFaktor(double f) { m_haben = f; }
    void SetSollFaktor(double f) { m_soll = f; }
    void SetTageProJahr(int n) { m_tage = n; }
    // Kind 0 a start balance, 1 a movement; movements of one account and day add up in one entry.
    void Add(int art, int konto, double betrag, double datum);
    // Running balances and interest of one account up to the date; once per account, after all its
    // entries are in.
    void Berechne(int konto, double ende);
    // Interest credited on 31 December of the date's year (0 when none).
    double GetZinsen(int konto, double datum) const;
    // One line per entry of the last computed account (dates, balances, interest).
    const QStringList& Protokoll() const { return m_protokoll; }

private:
    struct Eintrag {
        int art = 1;
        double datum = 0, bewegung = 0, stand = 0, gebucht = 0, periode = 0;
    };
    double PeriodenZins(double basis, double datum, double von) const;

    QHash<int, std::vector<Eintrag>> m_konten;
    // Per account the entry of each day, for merging movements.
    QHash<int, QHash<qint64, int>> m_index;
    double m_haben = 1, m_soll = 1;
    int m_tage = 365;
    QStringList m_protokoll;
};

// One row of the forecast.
struct TPrognoseZeile {
    double Valuta = 0; // day plus the order fraction
    QString Verwendungszweck, Kategorie1, Kategorie2;
    double BetragEUR = 0, StandEUR = 0;
    QString Empfaenger, EmpfBLZ, EmpfKTO;
    int TerminID = 0; // schedule; minus the loan account for loan rows
    QString Inhaberkontoname;
    double MwSt = 0;
    QString MwStEur, NettoEUR, Waehrung;
    int kursiv = 0;
    int Folge = 0; // order of adding: same-day rows keep it
};

// The yearly change of a schedule's amount.
struct TAnpassung {
    double Betrag = 0, Prozent = 0, Start = 0, Ende = 0;
};
// Changes in force on the day: one on the start date and one on each of its anniversaries (29 February
// falls on 28 February in common years), up to the day before the end date.
int AnpassungsSchritte(const TAnpassung& a, double tag);
double BetragAnpassen(const TAnpassung& a, double tag, double betrag);

// Period ends, from today.
double EndeInMonaten(int monate);
double EndeQuartal();
double EndeHalbjahr();
double EndeJahr();

// What a double-click on a forecast row opens.
enum class TPrognoseZiel { Nichts, Buchungen, Kreditkonto, Zahlung };
TPrognoseZiel DoppelklickZiel(int terminId, int kursiv);

// "    Finanzprognose: Alle Konten (Zeitraum: Heute +12 Monate)"; months below 0: "(bis: DD.MM.YYYY )".
QString PrognoseUeberschrift(const QString& konto, int monate, double ende);

// The markers of the chart: with one selected row grey ones on every row of its schedule and a red one
// on the focused row; with several selected rows a red one on each.
struct TPrognoseMarker {
    double x = 0, y = 0;
    bool rot = false;
    QString text;
};
std::vector<TPrognoseMarker> PrognoseMarker(const std::vector<TPrognoseZeile>& zeilen, const QList<int>& ausgewaehlt, int fokus, int terminId);
// In balance units: a tenth of the balance range per chart pixel, times ten (0 when all balances are equal).
double MarkerRadius(const std::vector<TPrognoseZeile>& zeilen, int hoehe);

// The printout of the forecast rows: the title, then date, purpose, category, account, amount and
// balance, as many rows a page as fit.
class TPrognoseDruck : public shell::TDruckBericht {
public:
    TPrognoseDruck(QString titel, const std::vector<TPrognoseZeile>& zeilen) : m_titel(std::move(titel)), m_zeilen(zeilen) {}
    int SeitenZahl(const QSizeF& seite) override;
    void MaleSeite(QPainter& painter, int seite, const QSizeF& groesse) override;
    int Ausrichtung() const override { return 1; }

private:
    int ZeilenJeSeite(const QSizeF& seite) const;
    QString m_titel;
    const std::vector<TPrognoseZeile>& m_zeilen;
};

class TPrognose {
public:
    explicit TPrognose(TVXDatabase* db);

    // The program's own sources: the shell's tax call and the financing store, and the notice.
    void StandardQuellen();
    TSteuerRechner Steuer;
    TKreditPlanQuelle KreditPlaene;
    // Shown once when no schedule could feed the forecast.
    std::function<void()> Hinweis;
    bool HinweisGezeigt = false;
    static bool& HinweisGezeigtProzess();

    // 0 all accounts, -1 the accounts marked to be shown, else one account.
    int Auswahl = 0;
    bool KontoEinbezogen(int auswahl, int kontoId) const;

    // All rows up to the end date for the selection; the forecast balance at that date.
    double BerechnePrognose(double ende);
    // The final balance without the tax row and the loan repayment rows.
    double GetPrognoseSaldo(int auswahl, double ende);

    const std::vector<TPrognoseZeile>& Zeilen() const { return m_zeilen; }
    double Summe() const { return m_summe; }
    // "bis einschließlich: DD.MM.YYYY   Summe: 1234,56"
    QString SummenText() const;
    const QStringList& ZinsProtokoll() const { return m_zinsProtokoll; }

private:
    struct Konto {
        int id = 0, typ = 0, gegenkonto = 0, tilgungKat = 0, zinsKat = 0;
        QString name;
        double stand = 0, saldoVom = 0, haben = 0, soll = 0;
        bool anzeigen = false;
    };
    void KontenLesen();
    // With room for this many further rows.
    void Termine(double ende, size_t weitere);
    void Kredite(double ende);
    void SteuerZeile(double ende);
    std::unique_ptr<TVXSqlBase> BuchungenLesen(double ende);
    void Buchungen(TVXDataSet* ds);
    void Zinsen(double ende);
    TPrognoseZeile& Neu(double tag);
    void Platz(size_t dazu);
    void Betrag(TPrognoseZeile& z, double betrag, double mwst);
    QString Kontoname(int id) const;

    TVXDatabase* m_db;
    std::vector<Konto> m_konten;
    QList<int> m_markiert;
    std::vector<TPrognoseZeile> m_zeilen;
    // The VAT and net texts of each amount and rate met in this forecast.
    QHash<std::pair<double, double>, std::pair<QString, QString>> m_betragTexte;
    TZinsrechnungTaggenau m_zins;
    QStringList m_zinsProtokoll;
    double m_summe = 0;
    double m_ende = 0;
    int m_zaehler = 0;
    bool m_nurSaldo = false;
};

} // namespace px::planning
