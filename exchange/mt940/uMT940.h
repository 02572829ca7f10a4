#pragma once
// MT940 customer statements (SWIFT, with the German structured purpose of field 86) read from the
// file's bytes, and the statement mapping into a key=value record that the ModernCash import reads.
#include "data/dzo/uKeyValue.h"
#include "platform/CodePage.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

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

// The bytes as text of their code page; lone CR, lone LF and CR LF each end one line.
TMT940Datei LiesMT940(const QByteArray& bytes);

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
