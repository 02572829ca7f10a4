#pragma once
// The QIF import: a file in the Quicken Interchange Format read and checked whole, then read again
// transaction by transaction into the bookings of one account in one run, so that no more than one
// transaction of the file is held at a time.
#include "exchange/common/uImportLauf.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;

namespace px::exchange {

// One transaction or split part as read from the file; amounts in cents.
struct TQifSatz {
    double datum = 0; // day number, 0 without a date
    qint64 cents = 0;
    QString empfaenger, zweck1, zweck2, adresse, kategorie, unterkategorie, vorgang;
    int art = 7;      // 7 transaction, 24 split head or part
    int nummer = 0;   // groups a transaction with its parts
    double mwst = 0;
    bool rest = false; // a part added for what the parts left open of their head
};

struct TQifDatei {
    QList<TQifSatz> saetze;
    // Some record had no date.
    bool ohneDatum = false;
};

namespace QifKategorieModus {
constexpr int Keine = 0, Erweitern = 1, Ersetzen = 2;
}

// What the checking passes over a file found.
struct TQifUebersicht {
    bool utf8 = true, tagZuerst = true;
    QChar dezimal = QLatin1Char(','), tausender = QLatin1Char('.');
    int kopfZeile = 0;       // the "!Type:" line, from 1
    bool depot = false;      // "!Type:Invst": some of its actions (shares moved in or out) carry no amount
    int saetze = 0;          // records, split parts included
    int vorAb = 0;           // transactions (a head with its parts) dated before the import-from date
    int vorAbSaetze = 0;     // their records
    bool ohneDatum = false;  // some record has no date
    int restTeile = 0;       // splits whose parts did not add up to their head
    QStringList restHinweise;
    QStringList gleicheHinweise; // transactions the file holds twice
    QString fingerabdruck;   // of the file's bytes
};

// Reading QIF without touching the database. A malformed file gives its reason with the line
// number; the date order question goes to frage (0 day first, 1 month first, -1 cancel).
class TQifLeser {
public:
    static constexpr qsizetype kMaxBytes = 256 * 1024 * 1024;
    static constexpr int kMaxZeichen = 450;
    // Longer lines are no QIF: the file is refused rather than read into memory whole.
    static constexpr qsizetype kMaxZeilenBytes = 64 * 1024;

    std::function<int(const QStringList& zeilen)> frage;

    // Two passes over the device from its start: the file's decisions (header, code page, date
    // order, separators), then every line checked and the records counted. ab: the import-from
    // date (0 none). rewind brings the device back to its start.
    bool Pruefe(QIODevice& d, const std::function<bool()>& rewind, double ab = 0);
    const TQifUebersicht& Uebersicht() const { return m_u; }
    // After Pruefe: the records once more from the device's start, one transaction (its head first,
    // its parts after it) at a time; jede gives false to stop. False when the device reads
    // differently from the checked file.
    bool Lauf(QIODevice& d, const std::function<bool(const QList<TQifSatz>& transaktion)>& jede);

    // The whole text at once (tests, fuzzing).
    std::optional<TQifDatei> Lies(const QString& text);
    QString Fehler() const { return m_fehler; }
    bool Abgebrochen() const { return m_abgebrochen; }

    // The rate a VAT split line names: "...N_0" to "N_9" give 17 to 26, any other letter 16; "B" zero,
    // "H" half; ":rate" after the code gives that rate.
    static double MwstSatzAusVATCode(const QString& kategorie, const QString& unterkategorie);

private:
    bool Durchgang(QIODevice& d, bool pruefen, double ab, const std::function<bool(const QList<TQifSatz>&)>& jede);

    TQifUebersicht m_u;
    QString m_fehler;
    bool m_abgebrochen = false;
};

class TImportWriteQIF {
public:
    explicit TImportWriteQIF(const QString& fileName = QString()) : m_fileName(fileName) {}

    void SetFileName(const QString& v) { m_fileName = v; }
    QString GetFileName() const { return m_fileName; }
    void SetKategorieModus(int v) { m_modus = v; }
    int GetKategorieModus() const { return m_modus; }
    void SetKontoname(const QString& v) { m_kontoname = v; }
    QString GetKontoname() const { return m_kontoname; }
    void SetKontoID(int v) { m_kontoId = v; }
    int GetKontoID() const { return m_kontoId; }
    void SetImportAb(double v) { m_importAb = v; }
    double GetImportAb() const { return m_importAb; }
    void SetWaehrung(const QString& v) { m_waehrung = v; }
    QString GetWaehrung() const { return m_waehrung; }
    // Progress while the bookings are written: position and the number of records.
    void SetFortschritt(std::function<void(int pos, int max)> f) { m_fortschritt = std::move(f); }

    // 0 booked, 1 failure (file refused, question cancelled, a booking refused), 2 nothing on or
    // after the import-from date (the user has been told), or the file is known and not booked again.
    int Import();
    const TImportErgebnis& Ergebnis() const { return m_ergebnis; }
    QString Fehler() const { return m_fehler; }

    // The date order question; the program installs its dialog, without it day first is taken.
    static void SetDatumsfrage(std::function<int(const QStringList& zeilen)> frage);

private:
    QString m_fileName, m_kontoname, m_waehrung = QStringLiteral("EUR"), m_fehler;
    int m_modus = QifKategorieModus::Erweitern, m_kontoId = 0;
    double m_importAb = 0;
    TImportErgebnis m_ergebnis;
    std::function<void(int, int)> m_fortschritt;
};

} // namespace px::exchange
