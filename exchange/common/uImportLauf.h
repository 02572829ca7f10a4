#pragma once
// One import run: every item booked in one transaction, the running balances and the balance of the
// account recomputed once at its end. A refused item spoils the transaction it ran in, so the run
// starts again without it (and without the items that depend on it); the refusals are collected
// for the one summary at the end.
#include "data/dzo/uKeyValue.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace px::exchange {

struct TAbgelehnt {
    int nummer = 0; // item number from 1, as the summary names it
    QString text;
};

struct TImportErgebnis {
    int gebucht = 0;
    QList<TAbgelehnt> abgelehnt;
    // Items left out with a refused one (split parts of a refused head).
    int mitAbgelehnt = 0;
    // Further lines of the summary: items left out by rule, items completed (one line each).
    QStringList hinweise;
    bool Erfolg() const { return abgelehnt.isEmpty(); }
    // "n Buchungen importiert." and the refused items with their reasons.
    QString Zusammenfassung() const;
};

struct TImportSchritte {
    int anzahl = 0;
    // Called at the start of every attempt (caches of payees and categories belong to one attempt).
    std::function<void()> start;
    // Books item i; false with the reason when the booking entry refused it.
    std::function<bool(int i, QString& grund)> buche;
    // Further items that go with a refused one.
    std::function<QList<int>(int i)> abhaengige;
    // Inside the transaction once every item is booked.
    std::function<void()> ende;
    // Progress per item; may be empty.
    std::function<void(int pos)> fortschritt;
    // Items read as they come instead of by number: one attempt runs its items in order, handing
    // each item's number to eins (which books it, and gives false to end the attempt); buche then
    // books the item just handed over. anzahl is unused then.
    std::function<void(const std::function<bool(int i)>& eins)> durchlauf;
    // The size of the input in bytes (0: unknown): the database's page cache holds no more than
    // ImportCacheKib of it while the run lasts, so that the import's memory follows its file.
    qint64 umfang = 0;
};

// The page cache, in KiB, a run over an input of umfang bytes allows itself: the input's size, at
// least 128 MiB, which holds the pages of a data file of some hundred thousand bookings, so that
// such an import is not slowed by writing pages out; the connection's own cache stays the most.
qint64 ImportCacheKib(qint64 umfang);

// Items of one file alike in every field that is booked: both are booked (two equal purchases on a
// day happen), and the summary names them, so that a line a file holds twice is seen.
class TGleicheImLauf {
public:
    // Room for n items, when their count is known.
    void Reserve(int n);
    // The item's booked fields as one text; nummer is how Hinweise names it.
    void Zaehle(QByteArrayView felder, int nummer);
    // "Zeile 22 und Zeile 23 gleichen sich ...", wo giving an item's name from its number.
    QStringList Hinweise(const std::function<QString(int nummer)>& wo) const;

private:
    // A digest of 64 bits and the number of each item, in the order counted: twelve bytes an item,
    // the likes found by sorting at the end.
    std::vector<quint64> m_digest;
    std::vector<qint32> m_nummer;
};

// Runs the items; an exception that is no refusal rolls the whole run back and propagates.
TImportErgebnis FuehreImportAus(const TImportSchritte& s);

// The booking object's answer: refused when RC is below 0 (its RCText and detail as reason).
bool AntwortOk(const tKeyValueBearbeitung& answer, QString& grund);

// Outside text for a request value: control characters (the record's separator among them) become blanks.
QString OhneSteuerzeichen(const QString& text);

// The running balances of the account recomputed from the day ab on (0: all), and its balance stored.
void KontoNeuBerechnen(int kontoId, double ab);

// Growing offsets that keep the order of one day's items of one account: 0.0001 day per item while
// that fits into the day, a finer step beyond, so that no item moves to the next day.
class TTagesVersatz {
public:
    double Naechster(double datum);
    void Clear() { m_tage.clear(); }

private:
    QHash<qint64, int> m_tage;
};

} // namespace px::exchange
