#pragma once
// The byte streams spoken with the pension tariff calculator: little-endian integers (4 bytes),
// doubles (8), booleans as integers, dates as day/month/year, strings as length and single-byte
// text, enumerations as codes, lists as count and items. A reader refuses whatever does not fit:
// a read past the end, a negative length or count, a string over 2048 bytes, an unknown code.
#include <QByteArray>
#include <QtEndian>
#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace px::rente {

// A stream that cannot be read (the text is the one the user sees).
class EStreamFehler : public std::runtime_error {
public:
    explicit EStreamFehler(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

inline constexpr int kMaxStringLaenge = 2048;

class TRentenSchreiber {
public:
    void Int(qint32 v) { qToLittleEndian<qint32>(v, Platz(4)); }
    void Double(double v);
    void Bool(bool v) { Int(v ? 1 : 0); }
    void Byte(quint8 v) { *Platz(1) = char(v); }
    void Datum(const QDate& d);
    void Text(const QString& s);
    void Roh(const QByteArray& b);
    const QByteArray& Daten() const;

private:
    // The fields go into room reserved ahead (a record has hundreds of them): the buffer is sized
    // ahead and cut to what was written when it is handed out.
    char* Platz(qsizetype n)
    {
        if (m_daten.size() - m_pos < n)
            Wachsen(n);
        char* p = m_daten.data() + m_pos;
        m_pos += n;
        return p;
    }
    void Wachsen(qsizetype n);

    mutable QByteArray m_daten;
    qsizetype m_pos = 0; // bytes written
};

class TRentenLeser {
public:
    explicit TRentenLeser(const QByteArray& daten) : m_daten(daten) {}
    qint32 Int();
    double Double();
    bool Bool() { return Int() == 1; }
    quint8 Byte();
    QDate Datum();
    QString Text();
    // A list's count: refused when negative or when the rest of the stream cannot hold that many
    // items of at least minGroesse bytes.
    int Anzahl(int minGroesse);
    qsizetype Position() const { return m_pos; }
    qsizetype Rest() const { return m_daten.size() - m_pos; }
    bool AmEnde() const { return m_pos == m_daten.size(); }

private:
    const char* Nimm(qsizetype n);
    QByteArray m_daten; // a copy: readers are made over temporaries
    qsizetype m_pos = 0;
};

// Enumerations: the codes by ordinal.
struct TEnumTyp {
    const char* name;
    std::vector<int> codes;
};
extern const TEnumTyp TMM_ProduktArt, TMM_GESCHLECHT, TMM_ZUORDNUNG, TMM_AV_NEGATIVFILTER, TMM_ZAHLWEISE, TMM_BEZUGSFORM,
    TMM_BEITRAGSART, TMM_STEUERTABELLE;
int EnumCode(const TEnumTyp& typ, int ordinal);
// The ordinal of a code; -1 when the table has none.
int EnumOrdinal(const TEnumTyp& typ, int code);
void SchreibeEnum(TRentenSchreiber& s, const TEnumTyp& typ, int ordinal);
int LeseEnum(TRentenLeser& l, const TEnumTyp& typ);

inline constexpr int kJahre = 56;
using TJahresreihe = std::vector<double>; // kJahre values

void SchreibeReihe(TRentenSchreiber& s, const TJahresreihe& r, int anzahl = kJahre);
void LeseReihe(TRentenLeser& l, TJahresreihe& r, int anzahl = kJahre);

// A list of records read and written as count and items.
template <class T>
void SchreibeListe(TRentenSchreiber& s, const std::vector<T>& liste)
{
    s.Int(qint32(liste.size()));
    for (const T& t : liste)
        t.Write(s);
}
template <class T>
void LeseListe(TRentenLeser& l, std::vector<T>& liste)
{
    const int n = l.Anzahl(T::kMinGroesse);
    liste.clear();
    liste.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        T t;
        t.Read(l);
        liste.push_back(std::move(t));
    }
}

} // namespace px::rente
