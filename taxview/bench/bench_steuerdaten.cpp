// The tax preview's data on a file of 100,000 bookings of which 10,000 fall into tax categories of
// the year (PX_BENCH_SMOKE: 2,000 and 200), each beside its raw floor in the same run:
// (a) loading the year's items, classification included, beside the raw SQLCipher query of the same
//     rows (open and key included on both sides, as every operation opens the file; both derive the
//     file's key once per process);
// (b) saving the year with every item changed, in one transaction, beside the raw UPDATE of the same
//     rows in one transaction;
// (c) the items file written enciphered and read back, beside the plain form of the same work: the
//     same text written from the items in a plain loop, sealed with AES-256-GCM, written, synced
//     and renamed into place, read back, opened and parsed back into items in a plain loop (the
//     cipher alone is printed too).
// Fails when a result differs from its floor's, the floor's file text and items included.
#include "taxview/core/CryptUtils.h"
#include "taxview/core/SteuerDB.h"
#include "taxview/core/SteuerXML.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "entities/uEntities.h"
#include "platform/AesGcm.h"
#include "testsupport/BenchSize.h"
#include "testsupport/BenchZiel.h"
#include "testsupport/RohDatei.h"
#include "data/jet/uJetCipherKey.h"
#include "testsupport/TestHome.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cryptopp/aes.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <time.h>

using namespace px;
using namespace px::taxview;
using px::bench::Pruefe;

// The file keyed as the program keys it: the key of its salt derived once per process, as every
// opener of the program has it (the passphrase alone would cost a key derivation at each open).
sqlite3* OeffneRoh(const QString& datei)
{
    // The file must already exist, because the flags hold no SQLITE_OPEN_CREATE. The caller owns
    // the returned handle and closes it.
    sqlite3* db = nullptr;
    Pruefe(sqlite3_open_v2(datei.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    const QByteArray key = px::jet::CipherKey(db, DefaultDatenbankPasswort());
    // SQLCipher needs the key before the first statement that reads the file; set later, the pages
    // could not be deciphered.
    Pruefe(sqlite3_key(db, key.constData(), int(key.size())), db);
    // A collation belongs to one connection, so it is registered anew at each open. SQLite refuses
    // a statement that needs a collation its connection lacks.
    Pruefe(sqlite3_create_collation(db, "JETNOCASE", SQLITE_UTF8, nullptr, px::jet::collateJet), db);
    return db;
}

namespace {

constexpr int kJahr = 2005;

// Creates the file through the program's own functions, so that it has the program's schema, then
// fills Buchung over a raw connection. Exactly steuer rows fall into the year only when steuer
// divides buchungen; main passes a tenth. steuer must not be 0, as it is a divisor below.
void Baue(const QString& datei, int buchungen, int steuer)
{
    entities::RegisterGlobalDzoFactories();
    if (!CreateDatenbank(datei, QString()) || !OpenDatenbank(datei, QString(), true))
        throw std::runtime_error("cannot create the file");
    // The program's connection is closed and a leftover lock file removed before the raw one opens
    // the same file. A missing lock file does no harm, as the result of remove is not used.
    CloseDatenbank();
    QFile::remove(datei + QStringLiteral(".lock"));
    const QList<int>& kat = SteuerPxKategorien();
    sqlite3* db = OeffneRoh(datei);
    // One transaction around all inserts; without it SQLite would commit, and sync, after every
    // row.
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* b = nullptr;
    // ?3 fills both Valuta and Buchungsdatum. Standort 3 lets the rows pass the Standort condition
    // of the query in RohLesen.
    Pruefe(sqlite3_prepare_v2(db, "INSERT INTO Buchung (BuchungID, KontoID, BetragEUR, Valuta, Buchungsdatum, Waehrung, KategorieID1, "
                                  "KategorieID2, Kategorie2, Standort, Status, SplittID, Art, SteuerRelevanz) "
                                  "VALUES (?1, 1, ?2, ?3, ?3, 'EUR', 131, ?4, 'Steuerkategorie', 3, 0, 0, 0, 0)",
                              -1, &b, nullptr),
           db);
    const double start = SteuerJahrBeginn(kJahr);
    // With 100,000 bookings and 10,000 tax bookings the step is 10, so i = 0, 10, 20 and so on up
    // to 99,990 are the tax bookings.
    const int schritt = buchungen / steuer;
    for (int i = 0; i < buchungen; ++i) {
        // A statement that has been stepped must be reset before new values can be bound. The
        // bindings survive a reset, but all four are set again for each row.
        sqlite3_reset(b);
        sqlite3_bind_int(b, 1, i + 1);
        // Amounts run from -1.00 to -401.00 in a scattered order: i = 1 gives 7919 + 100 = 8019,
        // so -80.19.
        sqlite3_bind_double(b, 2, -double((i * 7919LL) % 40001 + 100) / 100.0);
        // Every schritt-th booking is a tax booking of the year; the others lie in other years or
        // carry no tax category.
        const bool imJahr = i % schritt == 0;
        // The integer division spreads the tax bookings over whole days 0 to 364 of the year: i =
        // 50,000 of 100,000 gives day 182. The others lie 400 to 101 days before the year begins,
        // so none of them reaches it.
        sqlite3_bind_double(b, 3, imJahr ? start + (i * 365LL) / buchungen : start - 400 + (i % 300));
        // Outside the year the odd bookings still carry a tax category and the even ones carry 0,
        // so a query needs its date condition as well as its category condition to find the right
        // rows.
        sqlite3_bind_int(b, 4, imJahr || i % 2 ? kat[i % kat.size()] : 0);
        Pruefe(sqlite3_step(b), db);
    }
    // Statements are finalized before the connection closes; sqlite3_close refuses with
    // SQLITE_BUSY while one is still open.
    sqlite3_finalize(b);
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// Joins the program's own category numbers for an SQL IN list, so the floor's query and the test
// data rest on the same categories. They are integers and need no quoting.
QString IdListe()
{
    QStringList ids;
    for (int id : SteuerPxKategorien())
        ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

// Counts the year's tax bookings with one raw query; ms covers opening, keying, reading and
// closing. Returns -1 when the sum over the rows is zero, as it is when no row is found.
int RohLesen(const QString& datei, double& ms)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = OeffneRoh(datei);
    // The date range is half open: the first day of the next year is left out. The NULL test on
    // Standort is needed because NULL <> 1 is not true in SQL and would drop such rows.
    const QByteArray sql = (QStringLiteral("SELECT BuchungID, BuchungsDatum, KategorieID2, Kategorie2, BetragEUR, Status, SteuerRelevanz, "
                                           "SteuerAbschreibung, AbschreibungsDauer FROM Kategorie INNER JOIN Buchung ON Kategorie.KategorieID = "
                                           "Buchung.KategorieID2 WHERE KategorieID2 IN (")
                            + IdListe() + QStringLiteral(") AND BuchungsDatum >= ?1 AND BuchungsDatum < ?2 AND (Standort IS NULL OR Standort <> 1)"))
                               .toUtf8();
    sqlite3_stmt* s = nullptr;
    Pruefe(sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr), db);
    sqlite3_bind_double(s, 1, SteuerJahrBeginn(kJahr));
    sqlite3_bind_double(s, 2, SteuerJahrBeginn(kJahr + 1));
    int n = 0;
    double summe = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // The sum makes SQLite really deliver the values, and the return value depends on it, so
        // the reading cannot be optimized away.
        summe += sqlite3_column_double(s, 4) + sqlite3_column_int(s, 0) + sqlite3_column_double(s, 1);
        // Asking for the length in UTF-16 makes SQLite convert the name, which is the form a
        // QString holds. The length is not negative, so every row counts as one.
        n += sqlite3_column_bytes16(s, 3) >= 0 ? 1 : 0;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    ms = double(t.nsecsElapsed()) / 1e6;
    return summe != 0 ? n : -1;
}

// Updates one row per item by its dbid, all in one transaction, with the open and close inside the
// measured time. The fixed values 1, 0 and 12 differ from what main saves afterwards, so the later
// check can tell the two writes apart.
void RohSchreiben(const QString& datei, const TSteuerItemList& items, double& ms)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = OeffneRoh(datei);
    Pruefe(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* u = nullptr;
    Pruefe(sqlite3_prepare_v2(db, "UPDATE Buchung SET SteuerRelevanz = ?1, SteuerAbschreibung = ?2, AbschreibungsDauer = ?3 WHERE BuchungID = ?4",
                              -1, &u, nullptr),
           db);
    for (const TSteuerItem& i : items) {
        sqlite3_reset(u);
        sqlite3_bind_int(u, 1, 1);
        sqlite3_bind_int(u, 2, 0);
        sqlite3_bind_int(u, 3, 12);
        sqlite3_bind_int(u, 4, i.dbid);
        Pruefe(sqlite3_step(u), db);
    }
    sqlite3_finalize(u);
    Pruefe(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    ms = double(t.nsecsElapsed()) / 1e6;
}

// Runs a query on a connection of its own and returns the first column of its first row, or -1
// when there is no row. It therefore sees what is committed in the file, not the state of another
// connection.
int Zaehle(const QString& datei, const char* sql)
{
    sqlite3* db = OeffneRoh(datei);
    sqlite3_stmt* s = nullptr;
    Pruefe(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db);
    const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

// The items file's text from the items in a plain loop: every item classified, its fields as
// elements, the name escaped into ISO-8859-1, amounts with two decimals and a comma.
// Appends to a byte array sized ahead, grown when an item might not fit.
class Bytes {
public:
    explicit Bytes(qsizetype n) : m_b(n, Qt::Uninitialized), m_p(m_b.data()) {}
    // Makes sure that n more bytes fit. Both += operators write without a check, so this must be
    // called before them with an upper bound of what follows.
    void Platz(qsizetype n)
    {
        const qsizetype benutzt = m_p - m_b.constData();
        if (m_b.size() - benutzt < n) {
            // Doubling keeps the number of copies small: with 1000 bytes, 900 of them used and 300
            // wanted, the size becomes 2000. The resize may move the data, so the write pointer is
            // set again from the used length.
            m_b.resize(std::max(2 * m_b.size(), benutzt + n));
            m_p = m_b.data() + benutzt;
        }
    }
    void operator+=(char c) { *m_p++ = c; }
    void operator+=(std::string_view s)
    {
        std::memcpy(m_p, s.data(), s.size());
        m_p += s.size();
    }
    // Cuts the array to the bytes written and moves it out. It is the last call on the object, as
    // the write pointer no longer belongs to the array afterwards.
    QByteArray Fertig()
    {
        m_b.resize(m_p - m_b.constData());
        return std::move(m_b);
    }

private:
    // The array must stay declared before the pointer: members are initialized in this order, and
    // the pointer is taken from the array.
    QByteArray m_b;
    char* m_p;
};

QByteArray RohXml(const TSteuerItemList& items)
{
    // 300 bytes an item is a starting size that Platz can raise. The extra 100 hold the XML header
    // and the opening tag, which are written without a call of Platz.
    Bytes out(items.size() * 300 + 100);
    out += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><taxviewer>";
    out += items.isEmpty() ? "<items/>" : "<items>";
    // Shared by the number, amount and date steps. Each result is copied out by feld at once,
    // because the next one overwrites it.
    char buf[64];
    const auto feld = [&](std::string_view name, std::string_view text) {
        out += '<';
        out += name;
        out += '>';
        out += text;
        out += "</";
        out += name;
        out += '>';
    };
    const auto zahl = [&](std::string_view name, long long v) { feld(name, std::string_view(buf, size_t(std::to_chars(buf, buf + sizeof buf, v).ptr - buf))); };
    const auto betrag = [&](std::string_view name, double v) {
        char* ende = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2).ptr;
        // Fixed notation with two decimals puts the point three characters before the end,
        // whatever the locale: 12.5 becomes "12.50" and then "12,50".
        ende[-3] = ',';
        feld(name, std::string_view(buf, size_t(ende - buf)));
    };
    // Writes v as two digits with a leading zero, 7 as "07"; v must lie between 0 and 99.
    const auto zwei = [&](int at, int v) {
        buf[at] = char('0' + v / 10);
        buf[at + 1] = char('0' + v % 10);
    };
    for (const TSteuerItem& original : items) {
        // Classified as a copy, since ClassifySteuerItem works on the item it is given and the
        // caller's list must stay as it is.
        TSteuerItem i = original;
        ClassifySteuerItem(i);
        // The fields and up to ten bytes for each character of the name.
        out.Platz(600 + 10 * kMaxKategorieName);
        out += "<item>";
        zahl("dbid", i.dbid);
        zahl("pxid", i.pxid);
        zahl("kategorieid", i.kategorieid);
        // Cutting the name here keeps the text within the space reserved above. One UTF-16 unit
        // gives at most 8 bytes, as in "&#65535;", and a surrogate pair at most 10.
        const QStringView name = QStringView(i.kategoriename).left(kMaxKategorieName);
        if (name.isEmpty()) {
            out += "<kategoriename/>";
        } else {
            out += "<kategoriename>";
            for (qsizetype k = 0; k < name.size(); ++k) {
                // Characters up to 0xFF go out as one byte, ü as 0xFC. Higher ones become decimal
                // references: € is "&#8364;". A surrogate pair becomes one reference, U+1F600
                // being "&#128512;", and the ++k then skips its second half.
                const char16_t c = name[k].unicode();
                if (c == '&')
                    out += "&amp;";
                else if (c == '<')
                    out += "&lt;";
                else if (c == '>')
                    out += "&gt;";
                else if (QChar::isHighSurrogate(c) && k + 1 < name.size() && name[k + 1].isLowSurrogate())
                    out += "&#" + std::to_string(QChar::surrogateToUcs4(c, name[++k].unicode())) + ';';
                else if (c > 0xFF)
                    out += "&#" + std::to_string(uint(c)) + ';';
                else
                    out += char(c);
            }
            out += "</kategoriename>";
        }
        // Day number to "yyyy-MM-ddTHH:mm:ss", the time from the fraction.
        int y = 0, m = 0, d = 0;
        // Day 0 is 1899-12-30, Julian day 2415019. Day 38353 gives 2453372, which is 2005-01-01.
        QDate::fromJulianDay(2415019 + qint64(std::trunc(i.buchungstag))).getDate(&y, &m, &d);
        // Rounding to milliseconds before cutting to seconds keeps a fraction stored slightly too
        // small from losing a whole second. A fraction of 0.75 gives 64,800 s, so 18:00:00. The
        // absolute value serves day numbers before day 0.
        const int s = int(std::llround(std::fabs(i.buchungstag - std::trunc(i.buchungstag)) * 86400000.0) / 1000);
        zwei(0, y / 100);
        zwei(2, y % 100);
        zwei(5, m);
        zwei(8, d);
        zwei(11, s / 3600);
        zwei(14, s / 60 % 60);
        zwei(17, s % 60);
        // The separators are set again for every item, because the amounts and numbers of the item
        // before have overwritten the buffer.
        buf[4] = buf[7] = '-';
        buf[10] = 'T';
        buf[13] = buf[16] = ':';
        feld("buchungstag", std::string_view(buf, 19));
        betrag("betrag", i.betrag);
        zahl("steuerrelevanz", i.steuerrelevanz);
        feld("abschreibungmoeglich", i.abschreibungmoeglich ? "1" : "0");
        // The three other depreciation fields are written only for items that can be depreciated;
        // for the rest the reader keeps the values of a new item.
        if (i.abschreibungmoeglich) {
            feld("abschreibungnutzen", i.abschreibungnutzen ? "1" : "0");
            betrag("abschreibungbetrag", i.abschreibungbetrag);
            zahl("abschreibungdauer", i.abschreibungdauer);
        }
        out += "</item>";
    }
    // The closing tags take 20 bytes at most.
    out.Platz(32);
    out += items.isEmpty() ? "</taxviewer>" : "</items></taxviewer>";
    return out.Fertig();
}

// The items back from that text in a plain loop: each child's name and text, the field set from
// it, the item classified. False when the text is not as written.
bool RohItems(const QByteArray& xml, TSteuerItemList& out)
{
    const char* p = xml.constData();
    const char* const ende = p + xml.size();
    // Steps over w when the text continues with it, and otherwise leaves p where it was. That lets
    // the callers try one form after another. The length is compared first, so memcmp stays inside
    // the text.
    const auto wort = [&](std::string_view w) {
        if (size_t(ende - p) < w.size() || std::memcmp(p, w.data(), w.size()) != 0)
            return false;
        p += w.size();
        return true;
    };
    if (!wort("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><taxviewer>"))
        return false;
    // The empty list has its own short form; bytes after it make the text invalid.
    if (wort("<items/></taxviewer>"))
        return p == ende;
    if (!wort("<items>"))
        return false;
    // Items are appended to out as they are read, so after a false return it may already hold the
    // ones before the error.
    while (wort("<item>")) {
        TSteuerItem item;
        item.dbid = -1;
        // A '<' followed by '/' is the end of the item, any other '<' starts a child element.
        // Testing p + 1 keeps the look ahead inside the text.
        while (p + 1 < ende && p[0] == '<' && p[1] != '/') {
            const char* name = ++p;
            while (p < ende && *p != '>' && *p != '/')
                ++p;
            const std::string_view tag(name, size_t(p - name));
            // Both pointers start at the same place, so an element of the form <name/> has an
            // empty text.
            const char* text = p;
            const char* textEnde = p;
            if (wort("/>")) {
            } else if (wort(">")) {
                text = p;
                // The text ends at the next '<', which works because the writer escapes that
                // character inside names. The closing tag must then repeat the opening name.
                textEnde = static_cast<const char*>(std::memchr(p, '<', size_t(ende - p)));
                if (!textEnde)
                    return false;
                p = textEnde;
                if (!wort("</") || !wort(tag) || !wort(">"))
                    return false;
            } else {
                return false;
            }
            const auto ganz = [&] {
                // from_chars leaves v alone when it finds no number, so an empty text gives 0.
                long long v = 0;
                std::from_chars(text, textEnde, v);
                return v;
            };
            const auto betrag = [&] {
                // The amount is copied because the comma must become a point for from_chars and
                // the source text is constant: "12,50" is read as 12.5.
                char b[64];
                const size_t n = std::min(size_t(textEnde - text), sizeof b);
                std::memcpy(b, text, n);
                if (char* komma = static_cast<char*>(std::memchr(b, ',', n)))
                    *komma = '.';
                double v = 0;
                std::from_chars(b, b + n, v);
                return v;
            };
            // The fields may come in any order, and an element with another name is passed over
            // without an error.
            if (tag == "dbid") {
                item.dbid = int(ganz());
            } else if (tag == "pxid") {
                item.pxid = int(ganz());
            } else if (tag == "kategorieid") {
                item.kategorieid = int(ganz());
            } else if (tag == "kategoriename") {
                QString name;
                for (const char* q = text; q < textEnde; ++q) {
                    if (*q != '&') {
                        // A run without references is appended in one piece, since ISO-8859-1
                        // bytes are Latin-1 characters. q is then put one before the next '&', or
                        // before the end, because the loop adds one.
                        const char* amp = static_cast<const char*>(std::memchr(q, '&', size_t(textEnde - q)));
                        name.append(QLatin1StringView(q, (amp ? amp : textEnde) - q));
                        q = (amp ? amp : textEnde) - 1;
                        continue;
                    }
                    const char* semi = static_cast<const char*>(std::memchr(q, ';', size_t(textEnde - q)));
                    if (!semi)
                        return false;
                    const std::string_view ref(q + 1, size_t(semi - q - 1));
                    if (ref == "amp")
                        name.append(QLatin1Char('&'));
                    else if (ref == "lt")
                        name.append(QLatin1Char('<'));
                    else if (ref == "gt")
                        name.append(QLatin1Char('>'));
                    else if (ref == "quot")
                        name.append(QLatin1Char('"'));
                    else if (ref == "apos")
                        name.append(QLatin1Char('\''));
                    else if (ref.size() > 1 && ref[0] == '#') {
                        // A decimal reference is one code point; fromUcs4 turns those above 0xFFFF
                        // back into a surrogate pair, so 128512 gives two QChars.
                        uint c = 0;
                        std::from_chars(ref.data() + 1, ref.data() + ref.size(), c);
                        const char32_t zeichen = c;
                        name.append(QString::fromUcs4(&zeichen, 1));
                    } else
                        return false;
                    q = semi;
                }
                item.SetKategorieName(name);
            } else if (tag == "buchungstag") {
                int v[6] = {};
                // Reads "yyyy-MM-ddTHH:mm:ss" at fixed places: the year at 0 to 4, then two digits
                // at 5, 8, 11, 14 and 17. The condition stops at the first number that would reach
                // past the text.
                for (int k = 0; k < 6 && text + 3 * k + 4 <= textEnde; ++k)
                    std::from_chars(text + (k == 0 ? 0 : 2 + 3 * k), text + (k == 0 ? 4 : 4 + 3 * k), v[k]);
                const double tag = double(QDate(v[0], v[1], v[2]).toJulianDay() - 2415019);
                const double frac = (v[3] * 3600 + v[4] * 60 + v[5]) / 86400.0;
                // A text of another length gives 0. Before day 0 the time is subtracted, the
                // reverse of the writer's absolute value: day -1 with 06:00 gives -1.25.
                item.buchungstag = textEnde - text != 19 ? 0 : tag >= 0 ? tag + frac : tag - frac;
            } else if (tag == "betrag") {
                item.betrag = betrag();
            } else if (tag == "steuerrelevanz") {
                item.steuerrelevanz = std::uint8_t(ganz());
            } else if (tag == "abschreibungmoeglich") {
                item.abschreibungmoeglich = ganz() != 0;
            } else if (tag == "abschreibungnutzen") {
                item.abschreibungnutzen = ganz() != 0;
            } else if (tag == "abschreibungbetrag") {
                item.abschreibungbetrag = betrag();
            } else if (tag == "abschreibungdauer") {
                item.abschreibungdauer = int(ganz());
            }
        }
        if (!wort("</item>"))
            return false;
        // Classified after all fields are set, since the order of the elements is free.
        ClassifySteuerItem(item);
        out.append(std::move(item));
    }
    return wort("</items></taxviewer>") && p == ende;
}

// The work of (c) in straight calls: the text built, sealed, written, synced and renamed; read,
// opened and parsed back. False when the bytes do not come back.
bool RohDatei(const TSteuerItemList& items, const QString& datei, double& ms, QByteArray& bytes, TSteuerItemList& zurueck)
{
    using namespace CryptoPP;
    // The new file lies beside the target, so the rename stays within one file system and replaces
    // the target in one step.
    const QByteArray pfad = QFile::encodeName(datei), neu = pfad + ".neu";
    // The header stands in clear at the front of the file and goes into the tag as associated
    // data, so a changed header makes the decryption fail.
    const unsigned char kopf[8] = {'P', 'X', 'T', 'A', 'X', 0, 1, 0};
    AutoSeededRandomPool rng;
    unsigned char key[32];
    // The key is drawn before the timer starts and is not part of the measured time.
    rng.GenerateBlock(key, sizeof key);
    QElapsedTimer t;
    t.start();
    bytes = RohXml(items);
    const size_t n = size_t(bytes.size());
    const auto* klar = reinterpret_cast<const unsigned char*>(bytes.constData());
    // Header 8, nonce 12, cipher text n, tag 16: a text of 1000 bytes makes a file of 1036. The
    // cipher text thus begins at 20 and the tag at 20 + n.
    const size_t groesse = 8 + 12 + n + 16;
    const std::unique_ptr<unsigned char[]> datei1(new unsigned char[groesse]);
    std::memcpy(datei1.get(), kopf, 8);
    unsigned char* nonce = datei1.get() + 8;
    // GCM must not use a nonce twice under one key, so each file gets a random one.
    rng.GenerateBlock(nonce, 12);
    GCM<AES>::Encryption enc;
    enc.SetKeyWithIV(key, sizeof key, nonce, 12);
    enc.EncryptAndAuthenticate(nonce + 12, nonce + 12 + n, 16, nonce, 12, kopf, 8, klar, n);
    int fd = ::open(neu.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A short write counts as a failure. The sync comes before the rename, so the final name does
    // not come to stand for data that has not reached the disk.
    bool ok = fd >= 0 && ::write(fd, datei1.get(), groesse) == ssize_t(groesse) && ::fsync(fd) == 0;
    // close stands before ok in the condition, so an opened descriptor is closed even when the
    // write or sync failed. The rename happens only when everything before it succeeded.
    ok = fd >= 0 && ::close(fd) == 0 && ok && ::rename(neu.constData(), pfad.constData()) == 0;
    fd = ::open(pfad.constData(), O_RDONLY);
    struct stat st {};
    ok = ok && fd >= 0 && ::fstat(fd, &st) == 0;
    const size_t gelesen = ok ? size_t(st.st_size) : 0;
    const std::unique_ptr<unsigned char[]> datei2(new unsigned char[gelesen]);
    // The size must match what was written. The decryption below relies on this, as it takes n and
    // the offsets from the writing side.
    ok = ok && ::read(fd, datei2.get(), gelesen) == ssize_t(gelesen) && gelesen == groesse;
    if (fd >= 0)
        ::close(fd);
    QByteArray klartext(qsizetype(n), Qt::Uninitialized);
    GCM<AES>::Decryption dec;
    if (ok) {
        dec.SetKeyWithIV(key, sizeof key, datei2.get() + 8, 12);
        // Returns false when the tag does not fit the key, nonce, header and cipher text.
        ok = dec.DecryptAndVerify(reinterpret_cast<unsigned char*>(klartext.data()), datei2.get() + 20 + n, 16, datei2.get() + 8, 12,
                                  datei2.get(), 8, datei2.get() + 20, n);
    }
    ok = ok && RohItems(klartext, zurueck);
    // The time stops before the comparison of the texts, which is a check and not part of the
    // work.
    ms = double(t.nsecsElapsed()) / 1e6;
    return ok && klartext == bytes;
}

// Processor time of all threads of the process together; the difference of two calls is what
// counts.
double ProzessCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void Zeile(const char* was, double ms, double floorMs)
{
    // A floor of 0 ms prints the ratio 0 instead of dividing by it.
    px::bench::Druck("%-58s %10.1f %10.1f %8.2f\n", was, ms, floorMs, floorMs > 0 ? ms / floorMs : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    px::bench::Ziele ziele(argc, argv);
    QCoreApplication app(argc, argv);
    const int buchungen = px::bench::Size(100000, 2000);
    const int steuer = buchungen / 10;
    px::test::TempHome home;
    QTemporaryDir temp;
    const QString datei = temp.filePath(QStringLiteral("steuer.pxd"));
    try {
        Baue(datei, buchungen, steuer);
    } catch (const std::exception& e) {
        px::bench::Druck("ERROR OCCURRED: %s\n", e.what());
        return 1;
    }
    // A wrong result is noted here and the run goes on, so all measurements are still printed; the
    // flag reaches ziele at the end.
    bool falsch = false;
    TDAOSteuer dao(datei, QString());

    // (a) loading the year.
    double rohLesenMs = 0;
    const int rohZeilen = RohLesen(datei, rohLesenMs);
    TSteuerItemList items;
    QElapsedTimer t;
    t.start();
    const int rcLesen = dao.GetItemsFromDB(&items, kJahr);
    const double lesenMs = double(t.nsecsElapsed()) / 1e6;
    // Both sides must find the same rows, and as many as Baue put into the year: 10,000, or 200 in
    // the short run.
    if (rcLesen != kDbOk || items.size() != rohZeilen || rohZeilen != steuer) {
        px::bench::Druck("  WRONG: %lld items, floor %d rows, expected %d (rc %d)\n", qlonglong(items.size()), rohZeilen, steuer, rcLesen);
        falsch = true;
    }

    // (b) saving every item changed; the raw floor first writes other values, which the save
    // replaces.
    double rohSchreibenMs = 0;
    RohSchreiben(datei, items, rohSchreibenMs);
    for (TSteuerItem& i : items) {
        i.steuerrelevanz = 2;
        i.abschreibungnutzen = true;
        i.abschreibungdauer = 36;
        i.geaendert = true;
    }
    TSteuerfall fall;
    InitSteuerfall(fall, kJahr);
    // Restarted after the items and the tax case are prepared, so only the save itself is
    // measured.
    t.restart();
    const int rcSchreiben = dao.SaveYear(fall, &items, kJahr);
    const double schreibenMs = double(t.nsecsElapsed()) / 1e6;
    // The floor has left a duration of 12 in these rows, so the 36 shows that the save reached
    // each of them.
    const int geschrieben = Zaehle(datei, "SELECT Count(*) FROM Buchung WHERE SteuerRelevanz = 1 AND AbschreibungsDauer = 36");
    if (rcSchreiben != kDbOk || geschrieben != steuer) {
        px::bench::Druck("  WRONG: %d rows written, expected %d (rc %d)\n", geschrieben, steuer, rcSchreiben);
        falsch = true;
    }

    // (c) the items file, enciphered, written and read back.
    const QString xml = temp.filePath(QStringLiteral("steueritems.xml"));
    // Processor time beside the wall time: on a busy machine the wall time is mostly waiting.
    const double cpuVorher = ProzessCpuMs();
    t.restart();
    TXMLSteuer schreiber;
    TSteuerItemList zurueck;
    // A second object reads the file, so the items come from the disk and not from what the writer
    // still holds in memory.
    TXMLSteuer leser;
    double phasen[4] = {};
    QElapsedTimer p;
    p.start();
    // After a failed step the && skips the remaining ones, and their phases then show almost no
    // time.
    bool dateiOk = schreiber.PutItemsToXML(&items) == kXmlOk;
    phasen[0] = double(p.nsecsElapsed()) / 1e6;
    p.restart();
    dateiOk = dateiOk && schreiber.SaveXML(xml, true) == kXmlOk;
    phasen[1] = double(p.nsecsElapsed()) / 1e6;
    p.restart();
    dateiOk = dateiOk && leser.LoadXML(xml) == kXmlOk;
    phasen[2] = double(p.nsecsElapsed()) / 1e6;
    p.restart();
    dateiOk = dateiOk && leser.GetItemsFromXML(&zurueck) == kXmlOk;
    phasen[3] = double(p.nsecsElapsed()) / 1e6;
    const double dateiMs = double(t.nsecsElapsed()) / 1e6;
    const double dateiCpuMs = ProzessCpuMs() - cpuVorher;
    const QByteArray bytes = schreiber.ToBytes();
    const QByteArray key = platform::randomBytes(platform::kAesGcmKeyBytes);
    t.restart();
    QByteArray plain;
    // Seals and opens the same bytes in memory, without any file, to show how much of the time the
    // cipher takes.
    bool sealOk = platform::openAesGcm(key, platform::sealAesGcm(key, bytes), plain) && plain == bytes;
    const double sealMs = double(t.nsecsElapsed()) / 1e6;
    double rohDateiMs = 0;
    QByteArray rohBytes;
    TSteuerItemList rohZurueck;
    const bool rohOk = RohDatei(items, temp.filePath(QStringLiteral("roh.bin")), rohDateiMs, rohBytes, rohZurueck);
    if (!dateiOk || !sealOk || zurueck.size() != items.size()) {
        px::bench::Druck("  WRONG: items file gave %lld items of %lld\n", qlonglong(zurueck.size()), qlonglong(items.size()));
        falsch = true;
    }
    // The text must match byte for byte and the items one for one. A change to the program's file
    // format therefore needs the same change in RohXml and RohItems.
    if (!rohOk || rohBytes != bytes || rohZurueck != zurueck) {
        px::bench::Druck("  WRONG: the floor's file (%lld bytes) or items (%lld) differ from the program's\n", qlonglong(rohBytes.size()),
                    qlonglong(rohZurueck.size()));
        falsch = true;
    }

    px::bench::Druck("%-58s %10s %10s %8s\n", "tax preview data", "ms", "floor ms", "ratio");
    Zeile(qPrintable(QStringLiteral("(a) load %1 items of %2 bookings").arg(steuer).arg(buchungen)), lesenMs, rohLesenMs);
    Zeile(qPrintable(QStringLiteral("(b) save the year, %1 items changed").arg(steuer)), schreibenMs, rohSchreibenMs);
    Zeile(qPrintable(QStringLiteral("(c) items file enciphered, write + read (%1 KiB)").arg(bytes.size() / 1024)), dateiMs, rohDateiMs);
    px::bench::Druck("    build %.1f ms, save %.1f ms, load %.1f ms, read items %.1f ms; processor time %.1f ms; the cipher alone %.1f ms\n",
                phasen[0], phasen[1], phasen[2], phasen[3], dateiCpuMs, sealMs);
    ziele.Ergebnis("tax preview data", !falsch);
    ziele.Verhaeltnis("(a) load the year's tax items", lesenMs, rohLesenMs, 3);
    ziele.Verhaeltnis("(b) save the year", schreibenMs, rohSchreibenMs, 3);
    ziele.Verhaeltnis("(c) items file enciphered, write + read", dateiMs, rohDateiMs, 3);
    return ziele.Ende();
}
