#pragma once
// Turns what the bank delivered into the inbox into bookings: the online centre's result rows, the
// rules' work rows, the match of entries to provisional (italic) bookings, the automatic take-over
// after a send run with an opening balance for a new account, and the take-over of the
// reconciliation page's result.
#include <QList>
#include <QString>

namespace px::online {

void BuildEingangskorbEintraege();
int CountEingangskorb(const QList<int>& konten, const QList<int>& vorgaenge);
int CountEingangskorbKonto(int kontoId, const QList<int>& vorgaenge);

void ApplyRegelnEingangskorb(int kontoId);
bool ApplyRegelnAlleKonten();

// The fields of one booking that the score looks at.
struct TTrefferBuchung {
    double betrag = 0, buchungsdatum = 0;
    int empfAdressId = 0;
    QString zweck; // Verwendungszweck1bis8
};
// The best score of the account's statement entries against the booking; ekId 0 when none scored.
int BesterEingangskorbTreffer(int kontoId, const TTrefferBuchung& b, int& ekId);
// 0 nothing to do, 1 every provisional booking of the window confirmed, 2 some still open.
int MatchKursiveBuchungen(int kontoId);
int CountKursiveBuchungen(int kontoId);

// After a send run: books the entries of every take-over account, then the bank's order stock.
bool ProcessEingangskorb();
// Books every statement entry of the account. Entries the booking refuses stay in the inbox and are
// reported; the booked ones leave it. Answers the number booked.
int ImportEingangskorbUmsaetze(int kontoId);

bool CreateEroeffnungsbuchung(int kontoId, const QString& waehrung, double betrag);
bool ApplyAbgleich(int kontoId, QString& fehler);

// The purpose of a confirmed booking: "" when unchanged, else lines 1-8 and 9-16 (the second may be empty).
bool ZweckZusammenfuehren(const QString& buchung1, const QString& buchung2, const QString& vzA, const QString& vzB, QString& z1, QString& z2);

} // namespace px::online
