#pragma once
// The asset overview and the payment lists without widgets: account values on a reference date
// grouped per account, account type or asset class, and the coming scheduled payments of a period.
// Amounts are kept in cents; the stored account list is parsed to integers before any statement.
#include <QList>
#include <QString>
#include <optional>

namespace px::reports {

// One account with its value on the reference date.
struct TKontoWert {
    int id = 0;
    QString name;
    int typ = 0;
    qint64 cent = 0;
};

// One row of the overview: an account, an account type or an asset class.
struct TVermoegenZeile {
    QString kontoname;
    qint64 cent = 0;
    int kontoTyp = 0;
};

// Asset class of an account type: 0 cash, 1 investments, 2 liabilities, 3 anything else.
int VermoegenKlasse(int kontoTyp);
QString VermoegenKlassenName(int klasse);

// Groups the values by ArtKonto (0 per account, 1 per account type, 2 per asset class, 3 one total
// row); bonus-points accounts never count. The rows come ordered by name.
QList<TVermoegenZeile> GruppiereVermoegen(const QList<TKontoWert>& konten, int artKonto);

// The report's account list: nullopt for an empty text (no restriction), the IDs otherwise; a text
// that is no list "(1,2)" is refused with fehler set.
std::optional<QList<int>> BerichtKontoListe(const QString& text, QString* fehler);
bool KontoInBericht(const std::optional<QList<int>>& liste, int kontoId);

// Reads the values of the report's accounts on the day: loans on automatic from their plan, other
// accounts below 400 and every mortgage from their bookings, depots from their holdings.
QList<TKontoWert> LeseKontoWerte(int berichtTyp, const std::optional<QList<int>>& liste, double stichtag);

// ---- payment lists ----

struct TTerminZeile {
    QString empfaenger;
    int haeufigkeit = 0;
    double nextDatum = 0;
    QString konto;
    qint64 cent = 0;
};

// Interval code of a schedule: weeks as they are, months + 100.
int IntervallCode(bool wocheMonat, int turnus);
QString IntervallText(int code);

// The schedules of kind 10 to 13 (art 0) or 35 to 38 (art 1) whose next date lies in [von, bis]
// (days, both included; no condition with mitZeitraum off) and whose account is in the list.
QList<TTerminZeile> LeseTermine(int art, bool mitZeitraum, double von, double bis, const std::optional<QList<int>>& liste);

} // namespace px::reports
