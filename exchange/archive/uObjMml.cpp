/*
 * Turns sections and keys into lines of text and back, and stores that text either plain or behind
 * a 152-byte header with a body that is packed, encrypted or both. Writing starts with NewArchive,
 * appends lines to m_text and ends with Write. Reading runs from Read or ReadBytes, through
 * LiesContainer for a container, to LoadText, which indexes the lines by start, length and change
 * of nesting depth. The section cursors move over that index, and the key readers search directly
 * inside the innermost section found. Values found this way point into m_text, so they hold only
 * until the text changes.
 */
#include "exchange/archive/uObjMml.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/crypto/uDefaultPasswords.h"
#include "platform/AesGcm.h"
#include "platform/CodePage.h"
#include "platform/Registry.h"
#include "platform/RegularFile.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace px::exchange {

namespace {
// The first eight bytes stay zero when a header is written; ReadBytes recognises a container by
// the first four.
constexpr int kHeader = 152;
// The fields must not overlap: the salt fills bytes 33 to 48, and the key check follows at 49 to
// 64.
constexpr int kOffVersion = 8, kOffScrambled = 16, kOffCompressed = 17, kOffCost = 18, kOffSalt = 33, kOffCheck = 49, kOffMarker = 134;
constexpr int kSaltBytes = 16, kCheckBytes = 16;
// Encryption kinds in the header's scrambled byte.
constexpr char kOhne = 0, kXor = 1, kAesGcm = 2;
// Write uses cost 14; a header may ask for 10 to 16. Other values are refused before scrypt runs,
// which bounds the time and memory a damaged header can demand.
constexpr int kLog2N = 14, kMinLog2N = 10, kMaxLog2N = 16;
// The explicit length keeps the closing zero byte, which is compared and stored as part of the
// four-byte marker.
const QByteArray kMarkerAlt("pwd\0", 4);
const QByteArray kMarkerNeu("mml\0", 4);

// The first 16 bytes of an HMAC-SHA256 over a fixed text under the derived key. Stored in the
// header, it tells a wrong password from a changed body.
QByteArray KeyCheck(const QByteArray& key)
{
    return QMessageAuthenticationCode::hash(QByteArrayLiteral("PXMML key check"), key, QCryptographicHash::Sha256).left(kCheckBytes);
}

// Only a to z change, so the bytes of encoded non-ASCII letters compare exactly as they stand.
inline char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

// Needs v from 0 to 99; 7 gives "07".
void Zahl2(QByteArray& out, int v)
{
    out.append(char('0' + v / 10));
    out.append(char('0' + v % 10));
}

// The numbers of "DD.MM.YYYY HH:MM:SS,zzz" in order; false when the text is no such date.
bool Zerlege(const char* s, int n, int teile[7], int& anzahl)
{
    // The separator at index n - 1 must follow the n-th number: after the fourth, the hour, comes
    // index 3, a colon.
    static const char kTrenner[6] = {'.', '.', ' ', ':', ':', ','};
    anzahl = 0;
    int i = 0;
    for (;;) {
        if (i >= n || s[i] < '0' || s[i] > '9')
            return false;
        int v = 0, stellen = 0;
        // At most five digits are taken, so v cannot overflow; a sixth digit then fails as a
        // separator.
        while (i < n && s[i] >= '0' && s[i] <= '9' && stellen < 5) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++stellen;
        }
        teile[anzahl++] = v;
        if (i >= n)
            break;
        // Nothing may follow a seventh number. The milliseconds may be set off by a point as well
        // as a comma.
        if (anzahl >= 7 || (s[i] != kTrenner[anzahl - 1] && !(anzahl == 6 && s[i] == '.')))
            return false;
        ++i;
    }
    // Day, month and year are enough; parts left out keep the zeros the caller put into teile.
    return anzahl >= 3;
}
} // namespace

QByteArray MmlZeile(int n)
{
    static const char* const kDefault[2] = {
        "5a13c77e0b92f4d6e81a3fc25d9740ab16e87c3b9f02d45ae1b6738c0fd29e5147a8b3e06c59d21f8a7403be9c16f52d74c0a93e18b65fd2073ea9c41b8d625e",
        "c34e91a07bd2586f1e3ca9047d6bf2851ac9e3507d48b16f2e95c0a37b4d1e86f05a92c37de14b8603fa5c297e01d4b8a63f5e1c907b2ad48e6c31f95a07bd24"};
    const QString name = n == 1 ? QStringLiteral("MmlZeile1") : QStringLiteral("MmlZeile2");
    const QString def = QString::fromLatin1(kDefault[n == 1 ? 0 : 1]);
    QByteArray z = QByteArray::fromHex(platform::regReadString(platform::RegRoot::LocalMachine, DefaultPasswordsKey(), name, def).toLatin1());
    // fromHex skips characters that are no hex digits, so a spoilt setting shows only in its
    // length. Anwenden indexes positions 0 to 63 and needs the full row.
    if (z.size() != 64)
        z = QByteArray::fromHex(def.toLatin1());
    return z;
}

TMmlXor::TMmlXor(const QString& kennwort) : zeile1(MmlZeile(1)), zeile2(MmlZeile(2))
{
    // Windows-1252 gives one byte per character, so each password character changes one position
    // of the first row. The second row never depends on the password.
    const QByteArray pw = platform::encode(kennwort.left(64), platform::CodePage::Windows1252);
    for (int i = 0; i < pw.size() && i < 64; ++i)
        zeile1[i] = char(zeile1[i] ^ pw[i]);
}

// XOR undoes itself, so one routine serves both directions. After each 64 bytes the last stored
// byte picks the next row: 64 selects the first, 65 the second. Both directions must look at the
// scrambled byte, or they would pick different rows. Because pos and ersteZeile persist, data may
// be passed in portions, but only in stored order.
void TMmlXor::Anwenden(char* data, qsizetype n, bool schreiben)
{
    for (qsizetype i = 0; i < n; ++i) {
        ++pos;
        const QByteArray& z = ersteZeile ? zeile1 : zeile2;
        const unsigned char vorher = static_cast<unsigned char>(data[i]);
        data[i] = char(data[i] ^ z[pos - 1]);
        if (pos == 64) {
            const unsigned char gespeichert = schreiben ? static_cast<unsigned char>(data[i]) : vorher;
            ersteZeile = gespeichert <= 64;
            pos = 0;
        }
    }
}

TObjMmlBase::TObjMmlBase() = default;

// Drops the text together with the index and cursors that refer to it. File name, password, form
// flags, version and error text stay.
void TObjMmlBase::Leeren()
{
    m_text.clear();
    m_zeilen.clear();
    m_offen.clear();
    m_subs.clear();
    m_cur = m_start = m_end = 0;
    m_eof = false;
}

// Always returns false, so a caller can record the reason and leave in one statement.
bool TObjMmlBase::Fail(const QString& text)
{
    m_fehler = text;
    return false;
}

// ---- writing ----

void TObjMmlBase::NewArchive()
{
    Leeren();
    m_utf8 = m_escaped = true;
    m_version = kMmlVersion;
    m_text.reserve(1 << 16);
    // This has to be the first line, since LoadText looks for the version nowhere else. The
    // decimal comma is turned into a point there.
    m_text.append("VERSION=1,3\r\n");
}

// The name goes out unescaped, so it must hold no line break or bracket. It is remembered in
// m_offen for EndSection, which closes the section opened last.
void TObjMmlBase::BeginSection(const QString& name)
{
    m_text.append("[\\");
    m_text.append(name.toUtf8());
    m_text.append("]\r\n");
    m_offen.append(name);
}

void TObjMmlBase::EndSection()
{
    if (m_offen.isEmpty())
        return;
    m_text.append("[/");
    m_text.append(m_offen.takeLast().toUtf8());
    m_text.append("]\r\n");
}

// Leaves the line open: the caller appends the value and then the closing bracket with CR LF.
void TObjMmlBase::Schluessel(const QString& key)
{
    m_text.append('[');
    m_text.append(key.toUtf8());
    m_text.append(':');
}

// Doubling "~" keeps a typed "~r" apart from a carriage return: it is stored as "~~r". Escaping
// "[" keeps a value such as "[/x" from counting as a section end in Index. All four characters are
// ASCII and so never occur inside a longer UTF-8 sequence.
void TObjMmlBase::Escape(const QString& value, QByteArray& out)
{
    const QByteArray u = value.toUtf8();
    for (char c : u) {
        switch (c) {
        case '~': out.append("~~", 2); break;
        case '\r': out.append("~r", 2); break;
        case '\n': out.append("~n", 2); break;
        case '[': out.append("~(", 2); break;
        default: out.append(c);
        }
    }
}

QString TObjMmlBase::Unescape(const QByteArray& raw)
{
    if (!raw.contains('~'))
        return QString::fromUtf8(raw);
    QByteArray r;
    r.reserve(raw.size());
    // Works from left to right and takes a known pair as a whole: "~~r" gives "~" and then "r",
    // not a carriage return. An unknown pair or a lone "~" at the end stays as it is.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '~' || i + 1 >= raw.size()) {
            r.append(c);
            continue;
        }
        const char n = raw[i + 1];
        const char e = n == '~' ? '~' : n == 'r' ? '\r' : n == 'n' ? '\n' : n == '(' ? '[' : 0;
        if (e) {
            r.append(e);
            ++i;
        } else {
            r.append(c);
        }
    }
    return QString::fromUtf8(r);
}

void TObjMmlBase::WriteString(const QString& key, const QString& value)
{
    Schluessel(key);
    Escape(value, m_text);
    m_text.append("]\r\n");
}

void TObjMmlBase::WriteInteger(const QString& key, qint64 value)
{
    Schluessel(key);
    m_text.append(QByteArray::number(value));
    m_text.append("]\r\n");
}

void TObjMmlBase::WriteFloat(const QString& key, double value)
{
    Schluessel(key);
    if (std::isfinite(value)) {
        // Fifteen significant digits write 0.1 as "0,1" without its binary tail. No group marks
        // are written, so the comma is always the decimal sign.
        QByteArray t = QByteArray::number(value, 'g', 15);
        t.replace('.', ',');
        m_text.append(t);
    } else {
        m_text.append('0');
    }
    m_text.append("]\r\n");
}

void TObjMmlBase::WriteDate(const QString& key, double tag)
{
    Schluessel(key);
    // floor, not truncation, keeps the time of day positive before day zero: -0.25 is day -1 at
    // 18:00.
    const double ganz = std::floor(tag);
    const QDate d = dayZero().addDays(qint64(ganz));
    qint64 ms = std::llround((tag - ganz) * 86400000.0);
    QDate dd = d;
    // A fraction just below one can round up to 86400000 ms, which would print as hour 24; it
    // becomes midnight of the next day.
    if (ms >= 86400000) {
        dd = d.addDays(1);
        ms = 0;
    }
    Zahl2(m_text, dd.day());
    m_text.append('.');
    Zahl2(m_text, dd.month());
    m_text.append('.');
    m_text.append(QByteArray::number(dd.year()));
    if (ms > 0) {
        const int s = int(ms / 1000);
        m_text.append(' ');
        Zahl2(m_text, s / 3600);
        m_text.append(':');
        Zahl2(m_text, s / 60 % 60);
        m_text.append(':');
        Zahl2(m_text, s % 60);
        if (ms % 1000) {
            m_text.append(',');
            const int z = int(ms % 1000);
            // Three digits always: 7 ms gives "0" and "07", so it reads back as 7 and not 700.
            m_text.append(char('0' + z / 100));
            Zahl2(m_text, z % 100);
        }
    }
    m_text.append("]\r\n");
}

bool TObjMmlBase::Write()
{
    if (m_datei.isEmpty())
        return Fail(QStringLiteral("Es ist keine Archivdatei angegeben."));
    QSaveFile f(m_datei);
    if (!f.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("Die Archivdatei %1 kann nicht angelegt werden: %2").arg(m_datei, f.errorString()));
    bool ok = true;
    if (PlainText()) {
        ok = f.write(m_text) == m_text.size();
    } else {
        QByteArray header(kHeader, '\0');
        const double v = kMmlVersion;
        std::memcpy(header.data() + kOffVersion, &v, sizeof v);
        header[kOffScrambled] = m_scrambled ? kAesGcm : kOhne;
        header[kOffCompressed] = m_compressed ? 1 : 0;
        header.replace(kOffMarker, 4, kMarkerNeu);
        QByteArray key;
        if (m_scrambled) {
            // A new salt for each write gives a different key even when the password stays the
            // same.
            const QByteArray salt = platform::randomBytes(kSaltBytes);
            header[kOffCost] = char(kLog2N);
            header.replace(kOffSalt, kSaltBytes, salt);
            QByteArray pw = m_kennwort.toUtf8();
            key = platform::deriveKeyScrypt(pw, salt, kLog2N);
            // Wipes only this UTF-8 copy; m_kennwort remains for later calls.
            pw.fill('\0');
            header.replace(kOffCheck, kCheckBytes, KeyCheck(key));
        }
        // The text with one empty line more, as the container form has always held it: put on for
        // the packing and taken off once the text is no longer shared, so it is not copied.
        QByteArray daten;
        m_text.append("\r\n", 2);
        // Packing comes before encryption, because encrypted bytes no longer compress.
        // LiesContainer undoes the steps in reverse order.
        if (m_compressed)
            daten = LzrwPackeBloecke(m_text.constData(), m_text.size());
        else
            daten = m_text;
        if (m_scrambled) {
            // The header is passed in too, so it must be complete by now; LiesContainer hands over
            // the same 152 bytes on opening. An uncompressed body is always encrypted here, so
            // daten gives up m_text's buffer before the chop below.
            daten = platform::sealAesGcm(key, daten, header);
            key.fill('\0');
            ok = !daten.isEmpty();
        }
        m_text.chop(2);
        ok = ok && f.write(header) == header.size() && f.write(daten) == daten.size();
    }
    // commit runs only after complete writes. On the other paths QSaveFile drops its temporary
    // file and the existing archive stays.
    if (!ok || !f.commit())
        return Fail(QStringLiteral("Die Archivdatei %1 kann nicht geschrieben werden: %2").arg(m_datei, f.errorString()));
    m_fehler.clear();
    return true;
}

// ---- reading ----

void TObjMmlBase::LoadText(const QByteArray& text)
{
    Leeren();
    m_text = text;
    Index();
    // Holds for text without a readable version line.
    m_version = 1.0;
    if (!m_zeilen.empty()) {
        const QByteArray erste = m_text.mid(m_zeilen[0].start, m_zeilen[0].len);
        const qsizetype gleich = erste.indexOf('=');
        if (gleich >= 0 && erste.left(gleich).toUpper() == "VERSION") {
            QByteArray v = erste.mid(gleich + 1).trimmed();
            // "1,3" becomes "1.3" and so 1.3; points are removed first, as group marks.
            v.replace(".", "");
            v.replace(',', '.');
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (ok && std::isfinite(d))
                m_version = d;
        }
    }
    // The small tolerance keeps rounding from pushing a stored 1.3 below the limit. From there on
    // text is UTF-8 and escaped, before that Windows-1252 and raw.
    m_utf8 = m_escaped = m_version >= kMmlVersion - 1e-9;
}

// Lines end at CR LF, a lone CR or a lone LF. Empty lines get an entry as well, so index positions
// agree with the line numbers ZeileVon reports.
void TObjMmlBase::Index()
{
    m_zeilen.clear();
    const char* s = m_text.constData();
    const int n = int(m_text.size());
    m_zeilen.reserve(size_t(n / 16 + 1));
    int a = 0;
    while (a < n) {
        int e = a;
        bool auf = false, zu = false;
        while (e < n && s[e] != '\r' && s[e] != '\n') {
            if (s[e] == '[' && e + 1 < n) {
                auf = auf || s[e + 1] == '\\';
                zu = zu || s[e + 1] == '/';
            }
            ++e;
        }
        TZeile z;
        z.start = a;
        z.len = e - a;
        // "[\K]" counts 1 and "[/K]" counts -1; a line holding both counts 0, as it leaves the
        // depth unchanged. The cursors rely on these sums alone for nesting.
        z.delta = std::int8_t(auf && !zu ? 1 : zu && !auf ? -1 : 0);
        m_zeilen.push_back(z);
        if (e < n && s[e] == '\r' && e + 1 < n && s[e + 1] == '\n')
            ++e;
        a = e + 1;
    }
}

bool TObjMmlBase::Read()
{
    Leeren();
    m_wrongPassword = false;
    m_fehler.clear();
    m_version = 1.0;
    if (m_datei.isEmpty())
        return Fail(QStringLiteral("Es ist keine Archivdatei angegeben."));
    if (!QFileInfo::exists(m_datei))
        return true;
    QByteArray roh;
    QString grund;
    if (!platform::readRegularFile(m_datei, kMmlMaxText, roh, grund))
        return Fail(grund);
    return ReadBytes(roh);
}

bool TObjMmlBase::ReadBytes(const QByteArray& roh)
{
    // Repeats the reset done in Read, because this method is also called directly.
    Leeren();
    m_wrongPassword = false;
    m_fehler.clear();
    m_version = 1.0;
    if (roh.size() < 4)
        return Fail(QStringLiteral("Die Archivdatei %1 ist zu kurz.").arg(m_datei));
    quint32 erst = 0;
    std::memcpy(&erst, roh.constData(), 4);
    // A container starts with four zero bytes; anything else is taken as plain text. The form
    // flags follow what was read, so a later Write keeps that form.
    if (erst != 0) {
        m_compressed = m_scrambled = false;
        LoadText(roh);
        return true;
    }
    return LiesContainer(roh);
}

// Checks the header, then the password, then opens, unpacks and indexes. A wrong password returns
// true with m_wrongPassword set; damage returns false with an error text.
bool TObjMmlBase::LiesContainer(const QByteArray& roh)
{
    const QString beschaedigt = QStringLiteral("Die Archivdatei %1 ist beschädigt.").arg(m_datei);
    if (roh.size() < kHeader)
        return Fail(beschaedigt);
    const QByteArray header = roh.left(kHeader);
    double version = 0;
    std::memcpy(&version, header.constData() + kOffVersion, sizeof version);
    const char art = header[kOffScrambled];
    m_scrambled = art != kOhne;
    m_compressed = header[kOffCompressed] != 0;
    QByteArray daten = roh.mid(kHeader);
    // A version that is not finite counts as old too, and then has to show the old marker.
    const bool alt = !(std::isfinite(version) && version >= kMmlVersion - 1e-9);
    if (alt && header.mid(kOffMarker, 4) != kMarkerAlt) {
        m_wrongPassword = true;
        // The section in this text is opened but never closed, so OpenSection fails and callers
        // find no values.
        LoadText(QByteArrayLiteral("[\\K]\r\n[K]\r\n\r\n"));
        return true;
    }
    if (art == kAesGcm && !alt) {
        const int log2N = int(quint8(header[kOffCost]));
        if (log2N < kMinLog2N || log2N > kMaxLog2N)
            return Fail(beschaedigt);
        QByteArray pw = m_kennwort.toUtf8();
        QByteArray key = platform::deriveKeyScrypt(pw, header.mid(kOffSalt, kSaltBytes), log2N);
        pw.fill('\0');
        // Checked before the body is opened: a mismatch here means another password, while a
        // failure of openAesGcm after a match means changed bytes.
        if (KeyCheck(key) != header.mid(kOffCheck, kCheckBytes)) {
            key.fill('\0');
            m_wrongPassword = true;
            LoadText(QByteArrayLiteral("[\\K]\r\n[K]\r\n\r\n"));
            return true;
        }
        QByteArray klar;
        const bool echt = platform::openAesGcm(key, daten, klar, header);
        key.fill('\0');
        if (!echt)
            return Fail(beschaedigt + QStringLiteral(" Sie wurde nach dem Schreiben verändert."));
        daten = klar;
    } else if (art != kOhne && !(art == kXor && alt)) {
        // Kind and version must fit together: XOR in a 1.3 header, AES-GCM in an older one and
        // unknown kinds all end here.
        return Fail(beschaedigt);
    }
    // The old scrambling's rows come from the settings: read only for an archive that has it.
    const bool xorAn = art == kXor;
    std::optional<TMmlXor> alteZeilen;
    if (xorAn)
        alteZeilen.emplace(m_kennwort);
    TMmlXor* const xr = alteZeilen ? &*alteZeilen : nullptr;
    // The scrambling runs over the lengths and blocks in the order they are stored: all of it first.
    if (xorAn)
        xr->Anwenden(daten.data(), daten.size(), false);
    QByteArray text;
    bool gelesen = true;
    if (m_compressed)
        gelesen = LzrwEntpackeBloecke(daten.constData(), daten.size(), kMmlMaxText, text);
    else
        text = daten;
    // The old scrambling has no check of its own: text that does not begin as an archive does came
    // from another password.
    const bool archivText = text.left(8).toUpper() == "VERSION=" || text.startsWith("[\\");
    // Wrong rows garble the block lengths as well, so failed unpacking counts as a wrong password
    // here. Without XOR it counts as damage.
    if (xorAn && (!gelesen || !archivText)) {
        m_wrongPassword = true;
        LoadText(QByteArrayLiteral("[\\K]\r\n[K]\r\n\r\n"));
        return true;
    }
    if (!gelesen)
        return Fail(beschaedigt);
    LoadText(text);
    // The container's version is its header's.
    m_version = std::isfinite(version) && version > 0 && version < 100 ? version : 1.0;
    // LoadText derived both flags from the text's first line; they have to follow the header's
    // version, or values would be decoded by the wrong rule.
    m_utf8 = m_escaped = m_version >= kMmlVersion - 1e-9;
    return true;
}

// Counts from 0, unlike ZeileVon; an index out of range gives an empty string.
QString TObjMmlBase::Line(int i) const
{
    if (i < 0 || size_t(i) >= m_zeilen.size())
        return {};
    const QByteArray b = m_text.mid(m_zeilen[size_t(i)].start, m_zeilen[size_t(i)].len);
    return m_utf8 ? QString::fromUtf8(b) : platform::decode(b, platform::CodePage::Windows1252);
}

// Finds muster anywhere in the line, ignoring ASCII case. Only the text is raised to upper case,
// so muster must already be in capitals.
bool TObjMmlBase::Enthaelt(int zeile, const QByteArray& muster) const
{
    const TZeile& z = m_zeilen[size_t(zeile)];
    const char* s = m_text.constData() + z.start;
    const int m = int(muster.size());
    for (int i = 0; i + m <= z.len; ++i) {
        int k = 0;
        while (k < m && Upper(s[i + k]) == muster[k])
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

// Moves forward only: the search starts behind the last section, so repeated calls with one name
// visit its sections in turn, and different names must be asked for in file order. A miss uses up
// the remaining lines.
bool TObjMmlBase::OpenSection(const QString& name)
{
    m_subs.clear();
    const int n = LineCount();
    if (m_cur >= n) {
        m_eof = true;
        m_start = m_end = m_cur;
        return false;
    }
    const QByteArray auf = "[\\" + name.toUtf8().toUpper() + "]";
    const QByteArray zu = "[/" + name.toUtf8().toUpper() + "]";
    int tiefe = 0;
    bool gefunden = false;
    while (m_cur < n) {
        const int i = m_cur++;
        tiefe += m_zeilen[size_t(i)].delta;
        // Depth 1 reached by an opening line is a top-level section; the same name deeper down is
        // passed over.
        if (tiefe == 1 && m_zeilen[size_t(i)].delta == 1 && Enthaelt(i, auf)) {
            m_start = i;
            gefunden = true;
            break;
        }
    }
    if (!gefunden) {
        m_eof = true;
        m_start = m_end = m_cur;
        return false;
    }
    while (m_cur < n) {
        const int i = m_cur++;
        tiefe += m_zeilen[size_t(i)].delta;
        if (tiefe == 0 && m_zeilen[size_t(i)].delta == -1 && Enthaelt(i, zu)) {
            m_end = i;
            return true;
        }
    }
    m_eof = true;
    // Equal bounds mark an empty section, so key and subsection searches find nothing after a
    // failure.
    m_start = m_end = m_cur;
    return false;
}

// Finds the first child of that name in the innermost section and makes it the new innermost one.
// On failure the cursor is removed again, so CloseSubSection belongs only to a successful call.
bool TObjMmlBase::FindSubSection(const QString& name)
{
    TCursor c;
    if (m_subs.empty()) {
        c.rangeStart = m_start;
        c.rangeEnd = m_end;
    } else {
        c.rangeStart = m_subs.back().start;
        c.rangeEnd = m_subs.back().end;
    }
    if (c.rangeStart >= c.rangeEnd)
        return false;
    c.name = name.toUtf8().toUpper();
    c.cur = c.rangeStart;
    m_subs.push_back(c);
    // The parent's opening line counts, so the child opens at depth 2.
    TCursor& k = m_subs.back();
    const QByteArray auf = "[\\" + k.name + "]", zu = "[/" + k.name + "]";
    int tiefe = 0;
    int i = k.rangeStart;
    for (; i <= k.rangeEnd; ++i) {
        tiefe += m_zeilen[size_t(i)].delta;
        if (tiefe == 2 && m_zeilen[size_t(i)].delta == 1 && Enthaelt(i, auf))
            break;
    }
    if (i <= k.rangeEnd) {
        k.start = i;
        for (++i; i <= k.rangeEnd; ++i) {
            tiefe += m_zeilen[size_t(i)].delta;
            if (tiefe == 1 && m_zeilen[size_t(i)].delta == -1 && Enthaelt(i, zu)) {
                k.end = i;
                // The next search starts behind the child's closing line, still inside the parent.
                k.cur = i + 1;
                return true;
            }
        }
    }
    m_subs.pop_back();
    return false;
}

// Goes on to the next child with the name given to FindSubSection; deeper cursors must be closed
// first. On failure the cursor stays, so CloseSubSection is still due.
bool TObjMmlBase::FindNextSubSection()
{
    if (m_subs.empty())
        return false;
    TCursor& k = m_subs.back();
    const QByteArray auf = "[\\" + k.name + "]", zu = "[/" + k.name + "]";
    // The scan starts between children rather than at the parent's opening line, so a child opens
    // at depth 1 and closes at 0, one less than in FindSubSection.
    int tiefe = 0;
    int i = k.cur;
    for (; i <= k.rangeEnd; ++i) {
        tiefe += m_zeilen[size_t(i)].delta;
        if (tiefe == 1 && m_zeilen[size_t(i)].delta == 1 && Enthaelt(i, auf))
            break;
    }
    if (i > k.rangeEnd) {
        // Past the end, with start equal to end: further calls fail at once and key reads find
        // nothing.
        k.cur = k.rangeEnd + 1;
        k.start = k.end = k.cur;
        return false;
    }
    const int start = i;
    for (++i; i <= k.rangeEnd; ++i) {
        tiefe += m_zeilen[size_t(i)].delta;
        if (tiefe == 0 && m_zeilen[size_t(i)].delta == -1 && Enthaelt(i, zu)) {
            k.start = start;
            k.end = i;
            k.cur = i + 1;
            return true;
        }
    }
    k.cur = k.rangeEnd + 1;
    k.start = k.end = k.cur;
    return false;
}

void TObjMmlBase::CloseSubSection()
{
    if (!m_subs.empty())
        m_subs.pop_back();
}

void TObjMmlBase::Bereich(int& von, int& bis) const
{
    // The lines strictly inside the innermost found section.
    const int s = m_subs.empty() ? m_start : m_subs.back().start;
    const int e = m_subs.empty() ? m_end : m_subs.back().end;
    if (s >= e || size_t(e) > m_zeilen.size()) {
        von = bis = 0;
        return;
    }
    von = s + 1;
    bis = e;
}

// The first matching line wins. The bracket and colon in the pattern keep "Name" from matching
// "[Name2:".
bool TObjMmlBase::FindeWert(const QString& key, TMmlWert& w) const
{
    int von = 0, bis = 0;
    Bereich(von, bis);
    const QByteArray muster = "[" + key.toUtf8().toUpper() + ":";
    int tiefe = 0;
    for (int i = von; i < bis; ++i) {
        tiefe += m_zeilen[size_t(i)].delta;
        // Any depth other than 0 lies inside a child section, whose keys must not pass for the
        // parent's.
        if (tiefe != 0 || !Enthaelt(i, muster))
            continue;
        const TZeile& z = m_zeilen[size_t(i)];
        const char* s = m_text.constData() + z.start;
        int a = 0, e = z.len;
        Trimme(s, a, e);
        int c = a;
        while (c < e && s[c] != ':')
            ++c;
        // In "[Key:Value]" e is 11 and c is 4, so the value starts at 5 and has 10 - 5 = 5 bytes.
        // The first colon divides, so a value may hold more of them. With nothing behind the colon
        // the value is empty.
        w = c > e - 2 ? TMmlWert{s + e, 0} : TMmlWert{s + c + 1, e - 1 - (c + 1)};
        return true;
    }
    return false;
}

// Like the two readers below, this overwrites value even when the key is missing, so a default has
// to be applied after the call.
bool TObjMmlBase::ReadString(const QString& key, QString& value) const
{
    TMmlWert w;
    const bool ok = FindeWert(key, w);
    value = ok ? TextVon(w) : QString();
    return ok;
}

bool TObjMmlBase::ReadInteger(const QString& key, int& value) const
{
    TMmlWert w;
    const bool ok = FindeWert(key, w);
    value = ok ? int(IntVon(w)) : 0;
    return ok;
}

bool TObjMmlBase::ReadFloat(const QString& key, double& value) const
{
    TMmlWert w;
    const bool ok = FindeWert(key, w);
    value = ok ? FloatVon(w) : 0;
    return ok;
}

QString TObjMmlBase::TextVon(TMmlWert w) const
{
    // fromRawData borrows the bytes without copying; that suffices because the returned QString
    // holds its own decoded text.
    const QByteArray b = QByteArray::fromRawData(w.data, w.size);
    if (m_escaped)
        return Unescape(b);
    return m_utf8 ? QString::fromUtf8(b) : platform::decode(b, platform::CodePage::Windows1252);
}

qint64 TObjMmlBase::IntVon(TMmlWert w)
{
    int i = 0;
    while (i < w.size && w.data[i] == ' ')
        ++i;
    bool neg = false;
    if (i < w.size && (w.data[i] == '-' || w.data[i] == '+'))
        neg = w.data[i++] == '-';
    if (i >= w.size)
        return 0;
    qint64 v = 0;
    for (; i < w.size; ++i) {
        const char c = w.data[i];
        // The limit is tested before the multiplication: 2^55 times ten is about 3.6e17, well
        // within qint64. Any other character, even a trailing blank, makes the whole value 0.
        if (c < '0' || c > '9' || v > (qint64(1) << 55))
            return 0;
        v = v * 10 + (c - '0');
    }
    return neg ? -v : v;
}

double TObjMmlBase::FloatVon(TMmlWert w)
{
    if (w.size <= 0 || w.size > 64)
        return 0;
    QByteArray b(w.data, w.size);
    // A comma makes points group marks: "1.234,5" becomes 1234.5. Without one the point stays
    // decimal, so "1.5" is 1.5.
    if (b.contains(',')) {
        b.replace(".", "");
        b.replace(',', '.');
    }
    bool ok = false;
    const double d = b.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

double TObjMmlBase::DatumVon(TMmlWert w)
{
    double tag = 0;
    return DatumStrikt(w, tag) ? tag : 0;
}

bool TObjMmlBase::DatumStrikt(TMmlWert w, double& tag)
{
    tag = 0;
    int t[7] = {0, 0, 0, 0, 0, 0, 0};
    int n = 0;
    if (!Zerlege(w.data, w.size, t, n) || t[2] < 1 || t[2] > 9999)
        return false;
    const QDate d(t[2], t[1], t[0]);
    // Only upper limits are needed for the time, as Zerlege accepts no signs.
    if (!d.isValid() || t[3] > 23 || t[4] > 59 || t[5] > 59 || t[6] > 999)
        return false;
    // The time becomes a fraction of the day: 06:00 is 21600000 ms, or 0.25.
    const double ms = ((t[3] * 60.0 + t[4]) * 60.0 + t[5]) * 1000.0 + t[6];
    tag = toDayNumber(d) + ms / 86400000.0;
    return true;
}

bool TObjMmlBase::FloatStrikt(TMmlWert w, double& wert)
{
    wert = 0;
    if (w.size <= 0 || w.size > 64)
        return false;
    QByteArray b = QByteArray(w.data, w.size).trimmed();
    // Treats comma and points as FloatVon does, but reports bad text instead of reading it as 0.
    if (b.contains(',')) {
        b.replace(".", "");
        b.replace(',', '.');
    }
    // Digits, one point and an exponent only: "nan", "inf" and hexadecimal forms are no number here.
    for (const char c : std::as_const(b))
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    bool ok = false;
    const double d = b.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    wert = d;
    return true;
}

bool TObjMmlBase::BetragStrikt(TMmlWert w, double& betrag)
{
    betrag = 0;
    if (w.size <= 0 || w.size > 64)
        return false;
    const QString t = QString::fromLatin1(w.data, w.size).trimmed();
    // Written with a decimal comma; archives of old versions may carry a decimal point. The form and
    // range decide, the value keeps its decimals as the booking had them.
    const QChar dez = t.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char('.');
    // Points group only beside a decimal comma, as in "1.234,50"; in "1234.50" the point is
    // decimal and no group mark is passed. This must match FloatStrikt, which converts the same
    // text.
    const QChar gruppe = dez == QLatin1Char(',') ? QLatin1Char('.') : QChar();
    if (!BetragTextInCents(t, dez, gruppe))
        return false;
    return FloatStrikt(w, betrag);
}

int TObjMmlBase::ZeileVon(TMmlWert w) const
{
    const qint64 pos = w.data - m_text.constData();
    if (pos < 0 || pos > m_text.size() || m_zeilen.empty())
        return 0;
    // Finds the first line starting after pos; the number of lines before it is the line number
    // from 1. With starts 0, 13 and 20, pos 15 gives 2. This needs the ascending starts that Index
    // produces.
    const auto it = std::upper_bound(m_zeilen.begin(), m_zeilen.end(), pos, [](qint64 p, const TZeile& z) { return p < z.start; });
    return int(it - m_zeilen.begin());
}

} // namespace px::exchange
