/*
 * Builds binary records in memory and writes them to disk as test input. Each record builder
 * starts from a zero-filled buffer of the record's full length and copies fields to fixed byte
 * offsets through Put and PutU16, so bytes that are not set stay zero. Neither helper enlarges the
 * buffer, so offset plus field length must stay inside the record. Schreibe then stores the
 * finished bytes and creates the folder first if need be.
 */
#pragma once
// ModernCash folders written byte by byte for the tests: record files behind their "Omikron" header
// record, and statement files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstring>

namespace px::test::mc {

inline void Put(QByteArray& s, int pos, const QByteArray& b) { std::memcpy(s.data() + pos, b.constData(), size_t(b.size())); }
inline void PutU16(QByteArray& s, int pos, unsigned v)
{
    // Low byte first: 0x1234 is stored as 34 12, and bits above the sixteenth are dropped.
    s[pos] = char(v & 0xFF);
    s[pos + 1] = char(v >> 8 & 0xFF);
}

inline QByteArray Kopf(int groesse)
{
    QByteArray k(groesse, '\0');
    Put(k, 0, "Omikron");
    return k;
}

inline QByteArray Konto(const QByteArray& blz, const QByteArray& nr, const QByteArray& inhaber, const QByteArray& name,
                        const QByteArray& waehrung = "EUR")
{
    QByteArray s(256, '\0');
    Put(s, 13, inhaber);
    Put(s, 48, name);
    Put(s, 137, waehrung);
    Put(s, 140, blz + ' ');
    Put(s, 152, nr + ' ');
    return s;
}

// Bank code and account number as packed decimal digits.
inline QByteArray Empfaenger(const QByteArray& blzHex12, const QByteArray& nrHex10, const QByteArray& name)
{
    QByteArray s(512, '\0');
    Put(s, 0, QByteArray::fromHex(blzHex12));
    Put(s, 14, QByteArray::fromHex(nrHex10));
    Put(s, 54, name.left(26));
    return s;
}

inline QByteArray Bestand(const QByteArray& datei, char art, const QByteArray& name, unsigned start, unsigned ende, int rhythmus)
{
    QByteArray s(256, '\0');
    Put(s, 0, datei.leftJustified(8, ' '));
    s[9] = art;
    Put(s, 22, name);
    PutU16(s, 98, start);
    PutU16(s, 100, ende);
    s[102] = char(rhythmus);
    return s;
}

inline QByteArray Auftrag(const QByteArray& blzHex8, const QByteArray& nrHex10, int textSchluessel, int status, const QByteArray& name,
                          const QByteArray& zweck1, const QByteArray& zweck2, double betrag, const QByteArray& notiz = {})
{
    QByteArray s(812, '\0');
    // Ten hex digits fill bytes 0 to 4 and the eight of the bank code bytes 5 to 8, so the text
    // key follows directly at 9.
    Put(s, 0, QByteArray::fromHex(nrHex10));
    Put(s, 5, QByteArray::fromHex(blzHex8));
    s[9] = char(textSchluessel);
    s[33] = char(status);
    Put(s, 36, name);
    Put(s, 90, zweck1);
    Put(s, 117, zweck2);
    // The amount goes in as the raw bytes of the double, in the byte order of the machine running
    // the test.
    std::memcpy(s.data() + 152, &betrag, sizeof betrag);
    Put(s, 629, notiz);
    return s;
}

inline void Schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
}

} // namespace px::test::mc
