/*
 * Implements the byte format under all the records: little-endian numbers, texts with a length in
 * front, and enums as codes. The writer appends to a buffer that is larger than its content and is
 * cut to size in Daten. The reader moves a position forward through Nimm, which holds the check
 * against the end of the data, so the other reads need none. Errors are thrown as EStreamFehler.
 */
#include "platform/pension/uRentenStream.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace px::rente {

// Doubles the needed size so that many small writes cause few reallocations. The first Int gives
// 4096 bytes; 8 more bytes at position 4096 give 2 * 4104 = 8208.
void TRentenSchreiber::Wachsen(qsizetype n)
{
    m_daten.resize(std::max<qsizetype>(2 * (m_pos + n), 4096));
}

const QByteArray& TRentenSchreiber::Daten() const
{
    // Cuts off the spare room, as the buffer is usually longer than what was written. Writing may
    // go on afterwards, but the buffer then has to grow again.
    if (m_daten.size() != m_pos)
        m_daten.resize(m_pos);
    return m_daten;
}

void TRentenSchreiber::Double(double v)
{
    // Copies the bit pattern unchanged, so a double comes back exactly.
    quint64 bits = 0;
    std::memcpy(&bits, &v, 8);
    qToLittleEndian<quint64>(bits, Platz(8));
}

void TRentenSchreiber::Datum(const QDate& d)
{
    int jahr = 0, monat = 0, tag = 0;
    // An invalid date goes out as 0, 0, 0, which Datum in the reader turns back into an invalid
    // date.
    if (d.isValid())
        d.getDate(&jahr, &monat, &tag);
    Int(tag);
    Int(monat);
    Int(jahr);
}

void TRentenSchreiber::Text(const QString& s)
{
    // Latin-1 has one byte per character, so the length counts both.
    const QByteArray b = s.toLatin1();
    Int(qint32(b.size()));
    if (!b.isEmpty())
        std::memcpy(Platz(b.size()), b.constData(), size_t(b.size()));
}

void TRentenSchreiber::Roh(const QByteArray& b)
{
    if (!b.isEmpty())
        std::memcpy(Platz(b.size()), b.constData(), size_t(b.size()));
}

const char* TRentenLeser::Nimm(qsizetype n)
{
    // Checked before the position moves, so a refused read consumes nothing.
    if (n < 0 || n > Rest())
        throw EStreamFehler(QStringLiteral("Kann nicht aus Stream lesen, Ende des Streams erreicht"));
    const char* p = m_daten.constData() + m_pos;
    m_pos += n;
    return p;
}

qint32 TRentenLeser::Int()
{
    return qFromLittleEndian<qint32>(Nimm(4));
}

double TRentenLeser::Double()
{
    const quint64 bits = qFromLittleEndian<quint64>(Nimm(8));
    double v = 0;
    std::memcpy(&v, &bits, 8);
    return v;
}

quint8 TRentenLeser::Byte()
{
    return quint8(*Nimm(1));
}

QDate TRentenLeser::Datum()
{
    // Separate statements fix the order day, month, year; as arguments of one call, the reads
    // could run in any order.
    const int tag = Int();
    const int monat = Int();
    const int jahr = Int();
    return QDate(jahr, monat, tag);
}

QString TRentenLeser::Text()
{
    const qint32 n = Int();
    if (n > kMaxStringLaenge)
        throw EStreamFehler(QStringLiteral("Kann nicht aus Stream lesen, String zu lang"));
    if (n < 0)
        throw EStreamFehler(QStringLiteral("Kann nicht aus Stream lesen, negative Länge"));
    return QString::fromLatin1(Nimm(n), n);
}

int TRentenLeser::Anzahl(int minGroesse)
{
    const qint32 n = Int();
    if (n < 0)
        throw EStreamFehler(QStringLiteral("Kann nicht aus Stream lesen, negative Anzahl"));
    // Refuses a count that the remaining bytes can't hold, before anyone makes room for it. With
    // 2080 bytes left and a minimum of 1040, 2 passes and 3 does not. The 64-bit product can't
    // overflow.
    if (minGroesse > 0 && qint64(n) * minGroesse > Rest())
        throw EStreamFehler(QStringLiteral("Kann nicht aus Stream lesen, Ende des Streams erreicht"));
    return n;
}

// The position in a table is the ordinal used in memory, so reordering or inserting codes changes
// the meaning of stored ordinals. Ordinal 4 of TMM_ZAHLWEISE, for example, is code 12.
const TEnumTyp TMM_ProduktArt{"TMM_ProduktArt", {9999, 8888, 352, 350, 351, 600, 601, 7777}};
const TEnumTyp TMM_GESCHLECHT{"TMM_GESCHLECHT", {1, 2}};
const TEnumTyp TMM_ZUORDNUNG{"TMM_ZUORDNUNG", {1, 2}};
const TEnumTyp TMM_AV_NEGATIVFILTER{"TMM_AV_NEGATIVFILTER", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
const TEnumTyp TMM_ZAHLWEISE{"TMM_ZAHLWEISE", {5, 9, 10, 11, 12}};
const TEnumTyp TMM_BEZUGSFORM{"TMM_BEZUGSFORM", {1, 2, 3}};
const TEnumTyp TMM_BEITRAGSART{"TMM_BEITRAGSART", {1, 2, 3, 4}};
const TEnumTyp TMM_STEUERTABELLE{"TMM_STEUERTABELLE", {1, 2}};

int EnumCode(const TEnumTyp& typ, int ordinal)
{
    if (ordinal < 0 || size_t(ordinal) >= typ.codes.size())
        throw EStreamFehler(QStringLiteral(" Ungültiger Index ") + QLatin1String(typ.name));
    return typ.codes[size_t(ordinal)];
}

// Returns -1 for an unknown code and leaves it to the caller to treat that as an error, as
// LeseEnum does.
int EnumOrdinal(const TEnumTyp& typ, int code)
{
    for (size_t i = 0; i < typ.codes.size(); ++i)
        if (typ.codes[i] == code)
            return int(i);
    return -1;
}

void SchreibeEnum(TRentenSchreiber& s, const TEnumTyp& typ, int ordinal)
{
    s.Int(EnumCode(typ, ordinal));
}

int LeseEnum(TRentenLeser& l, const TEnumTyp& typ)
{
    const int o = EnumOrdinal(typ, l.Int());
    if (o < 0)
        throw EStreamFehler(QStringLiteral(" Ungültiger Index ") + QLatin1String(typ.name));
    return o;
}

void SchreibeReihe(TRentenSchreiber& s, const TJahresreihe& r, int anzahl)
{
    // Writes exactly anzahl values: missing ones become 0, surplus ones are left out.
    for (int i = 0; i < anzahl; ++i)
        s.Double(size_t(i) < r.size() ? r[size_t(i)] : 0.0);
}

void LeseReihe(TRentenLeser& l, TJahresreihe& r, int anzahl)
{
    // At least kJahre long even when fewer values follow: with 50 read, entries 50 to 55 stay 0.
    r.assign(size_t(std::max(anzahl, kJahre)), 0.0);
    for (int i = 0; i < anzahl; ++i)
        r[size_t(i)] = l.Double();
}

} // namespace px::rente
