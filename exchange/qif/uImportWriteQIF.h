#pragma once
// The QIF import: a file in the Quicken Interchange Format read whole and checked, then its
// transactions and split parts booked into one account in one run.
#include "exchange/common/uImportLauf.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace px::exchange {

// One transaction or split part as read from the file; amounts in cents.
struct TQifSatz {
    double datum = 0; // day number, 0 without a date
    qint64 cents = 0;
    QString empfaenger, zweck1, zweck2, adresse, kategorie, unterkategorie, vorgang;
    int art = 7;      // 7 transaction, 24 split head or part
    int nummer = 0;   // groups a transaction with its parts
    double mwst = 0;
};

struct TQifDatei {
    QList<TQifSatz> saetze;
    // Some record had no date.
    bool ohneDatum = false;
};

namespace QifKategorieModus {
constexpr int Keine = 0, Erweitern = 1, Ersetzen = 2;
}

// Reading a QIF text without touching the database. A malformed file gives its reason with the
// line number; the date order question goes to frage (0 day first, 1 month first, -1 cancel).
class TQifLeser {
public:
    static constexpr qsizetype kMaxBytes = 256 * 1024 * 1024;
    static constexpr int kMaxZeichen = 450;

    std::function<int(const QStringList& zeilen)> frage;

    std::optional<TQifDatei> Lies(const QString& text);
    QString Fehler() const { return m_fehler; }
    bool Abgebrochen() const { return m_abgebrochen; }

    // The rate a VAT split line names: "...N_0" to "N_9" give 17 to 26, any other letter 16; "B" zero,
    // "H" half; ":rate" after the code gives that rate.
    static double MwstSatzAusVATCode(const QString& kategorie, const QString& unterkategorie);

private:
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

    // 0 booked, 1 failure (file refused, question cancelled, a booking refused), 2 nothing on or
    // after the import-from date (the user has been told).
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
};

} // namespace px::exchange
