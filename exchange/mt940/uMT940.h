#pragma once
// MT940 customer statements (SWIFT, with the German structured purpose of field 86) read from the
// file's bytes, and the statement mapping into a key=value record that the ModernCash import reads.
#include "data/dzo/uKeyValue.h"
#include "platform/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace px::exchange {

struct TMT940Umsatz {
    QDate valuta, buchung;
    std::int64_t cents = 0; // signed: credits positive
    QString kennung;        // "C", "D", "RC" or "RD"
    QString referenz;       // the customer reference of :61:
    int gvCode = 0;         // the first three digits of :86:
    QString gvText;         // ?00
    QString primanota;      // ?10
    QString blz, kontoNr;   // ?30, ?31
    QString name;           // ?32 and ?33
    QString textSchluessel; // ?34
    QStringList zweck;      // ?20-?29 and ?60-?63 in order; an unstructured :86: as its lines
};

struct TMT940Saldo {
    bool da = false;
    QDate datum;
    QString waehrung;
    std::int64_t cents = 0;
};

struct TMT940Auszug {
    QString referenz; // :20:
    QString blz, kontoNr; // :25: ("BLZ/Konto", a German IBAN, or the account alone with the bank code in :NS:)
    QString nummer;   // :28C:
    TMT940Saldo start, ende; // :60F:/:60M:, :62F:/:62M:
    QList<TMT940Umsatz> umsaetze;
    // Opening balance plus the turnovers equals the closing balance, in cents.
    bool Stimmt() const;
};

struct TMT940Datei {
    QList<TMT940Auszug> auszuege;
    QString fehler; // empty when the file was read
    int Umsatzzahl() const;
};

// Far beyond any statement file a bank or ModernCash writes (about 100 MiB hold a million turnovers).
constexpr qint64 kMaxMT940Bytes = qint64(256) << 20;

// The code page of a statement file: valid UTF-8 when it has letters beyond ASCII; else code page
// 850 (ModernCash's) unless the bytes of the umlauts in Windows-1252 (and Latin-1) come more often.
platform::CodePage MT940Codepage(const QByteArray& bytes);

// The code page of a file seen piece by piece, as MT940Codepage decides it for the whole.
class TMT940Zeichensatz {
public:
    void Bytes(QByteArrayView b);
    platform::CodePage Ergebnis() const;

private:
    QByteArray m_rest; // a UTF-8 sequence cut by the piece's end
    bool m_hoch = false, m_utf8 = true;
    qint64 m_cp850 = 0, m_windows = 0;
};

// The statements of a text handed over one by one as each ends, so that neither the text nor its
// statements need be held whole. The text may come in pieces cut anywhere.
class TMT940Leser {
public:
    // auszug gets every statement once the next one starts or the text ends.
    explicit TMT940Leser(std::function<void(TMT940Auszug&&)> auszug) : m_auszug(std::move(auszug)) {}
    // The turnovers without their :86: details (name, purpose, counterparty), for a pass that
    // needs only the statements' accounts, balances and days.
    void OhneVerwendung() { m_verwendung = false; }
    // False once a field cannot be read: the statements handed over so far do not count then.
    bool Text(QStringView teil);
    bool Ende();
    // Why the text cannot be read ("keinen Kontoauszug" when it held none).
    const QString& Fehler() const { return m_fehler; }

private:
    struct TFeld {
        QString tag, wert;
        int zeile = 0;
    };
    bool Zeile(QStringView z);
    bool Nimm(const TFeld& f);
    bool Neu(int zeile);
    bool Abgeben();
    bool Fehlerhaft(const TFeld& f);

    std::function<void(TMT940Auszug&&)> m_auszug;
    TMT940Auszug m_aktuell;
    bool m_hatAuszug = false;
    // The closing balance ended the statement: only its closing fields and information follow.
    bool m_geschlossen = false;
    TMT940Umsatz* m_umsatz = nullptr;
    TFeld m_feld;
    bool m_offen = false, m_cr = false, m_kaputt = false, m_verwendung = true;
    int m_zeilenNr = 0, m_auszuege = 0, m_auszugZeile = 0;
    QString m_zeile, m_fehler;
};

// The bytes as text of their code page; lone CR, lone LF and CR LF each end one line.
TMT940Datei LiesMT940(const QByteArray& bytes);

// A statement file read in pieces: a first pass gives every byte to bytes (and finds the code page),
// a second hands the statements to auszug. Empty when read; else the reason: lesefehler tells a file
// that could not be read (or changed between the passes) from one whose content is no statement.
QString LiesMT940Datei(const QString& pfad, const std::function<void(QByteArrayView)>& bytes,
                       const std::function<void(TMT940Auszug&&)>& auszug, bool& lesefehler, bool verwendung = true);

// A purpose text cut at its line breaks (a lone CR, a lone LF or CR LF is one break); lines beyond
// the fourteenth are joined into the last one with blanks.
QStringList ZweckZeilen(const QString& text, int hoechstens = 14);

// Statement mapping: header keys (opening values kept when present, closing values replaced, the
// transaction count added) and per transaction the indexed keys, continuing after the indexes the
// record holds already so that a second file's transactions stay visible.
class TAccountMovement {
public:
    // False with the reason when the file cannot be read or holds no statement.
    static bool ReadStatement(const QString& datei, tKeyValueBearbeitung& rec, QString* fehler = nullptr);
    static void Uebernehmen(const TMT940Datei& d, tKeyValueBearbeitung& rec);
};

// "1234,56" / "-0,05": the record's amount text of cents.
QString CentsText(std::int64_t cents);

} // namespace px::exchange
