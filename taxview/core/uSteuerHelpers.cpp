#include "taxview/core/uSteuerHelpers.h"

#include "base/NumberDate.h"
#include "platform/LockFiles.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>

namespace px::taxview {
namespace {

const char* const kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                  "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

bool SplitRoot(const QString& fullPath, QString& root, QString& sub)
{
    const QString p = fullPath.trimmed();
    const qsizetype pos = p.indexOf(QLatin1Char('\\'));
    if (p.isEmpty() || pos < 0)
        return false;
    root = p.left(pos);
    sub = p.mid(pos + 1);
    for (const char* name : kRootNames)
        if (root == QLatin1String(name))
            return true;
    return false;
}

// The counter file sits beside the log files it numbers; the lock keeps read and write together.
QString CounterFile(const QString& keyPath)
{
    QString name = QStringLiteral("steuer.count");
    if (keyPath != QLatin1String(kSteuerRegKey))
        name += QLatin1Char('.') + QString::number(qHash(keyPath), 16);
    return platform::joinPath(platform::stateDir(), name);
}

} // namespace

std::unique_ptr<platform::Registry> OpenRegKey(const QString& fullPath, bool create, std::uint32_t access)
{
    Q_UNUSED(access); // the settings store has no access rights of its own
    QString root, sub;
    if (!SplitRoot(fullPath, root, sub))
        return nullptr;
    platform::RegRoot r;
    if (root == QLatin1String("HKEY_CURRENT_USER"))
        r = platform::RegRoot::CurrentUser;
    else if (root == QLatin1String("HKEY_LOCAL_MACHINE"))
        r = platform::RegRoot::LocalMachine;
    else
        return nullptr;
    auto reg = std::make_unique<platform::Registry>(r);
    if (!reg->openKey(QLatin1Char('\\') + sub, create))
        return nullptr;
    return reg;
}

bool ReadRegInteger(const QString& fullPath, const QString& name, int& value)
{
    value = 0;
    const auto key = OpenRegKey(fullPath, false, kRegRead);
    if (!key)
        return false;
    bool ok = false;
    const int v = key->readInteger(name, 0, &ok);
    if (ok)
        value = v;
    return ok;
}

bool ReadRegString(const QString& fullPath, const QString& name, QString& text)
{
    text.clear();
    const auto key = OpenRegKey(fullPath, false, kRegRead);
    if (!key)
        return false;
    if (!key->valueExists(name))
        return true;
    bool ok = false;
    const QString v = key->readString(name, {}, &ok);
    if (ok)
        text = v;
    return ok;
}

bool WriteRegInteger(const QString& fullPath, const QString& name, int value)
{
    const auto key = OpenRegKey(fullPath, true, kRegWrite);
    return key && key->writeInteger(name, value);
}

bool WriteRegString(const QString& fullPath, const QString& name, const QString& text)
{
    const auto key = OpenRegKey(fullPath, true, kRegWrite);
    return key && key->writeString(name, text);
}

bool RegKeyHasEntries(const QString& fullPath, QStringList& names, bool& hasEntries, bool subkeys)
{
    names.clear();
    hasEntries = false;
    QString front, last;
    if (!SplitLast(fullPath.trimmed(), QStringLiteral("\\"), front, last))
        return false;
    const auto parent = OpenRegKey(front, false, kRegList);
    if (!parent || !parent->keyNames().contains(last))
        return false;
    const auto key = OpenRegKey(fullPath, false, kRegList);
    if (!key)
        return false;
    const QStringList keys = key->keyNames();
    names = subkeys ? keys : key->valueNames();
    hasEntries = !names.isEmpty() || !keys.isEmpty();
    return true;
}

int CountInstance(bool up, const QString& keyPath)
{
    const QString file = CounterFile(keyPath);
    QLockFile lock(file + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    // Counting is short; a holder that does not let go within seconds is dead or stuck.
    if (!lock.tryLock(5000) && !platform::TakeOverUnknownLock(lock, file + QStringLiteral(".lock")))
        return up ? 1 : 0;
    int n = 0;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly))
        n = QString::fromLatin1(in.readAll()).trimmed().toInt();
    in.close();
    if (up) {
        n += 1;
        if (n > 3 || n < 1)
            n = 1;
    } else {
        n -= 1;
        if (n < 0)
            n = 0;
    }
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(QByteArray::number(n));
        out.commit();
    }
    return n;
}

bool SplitLast(const QString& text, const QString& sep, QString& front, QString& rest)
{
    if (sep.isEmpty() || sep.size() > text.size())
        return false;
    const qsizetype pos = text.lastIndexOf(sep);
    if (pos < 0)
        return false;
    rest = text.mid(pos + sep.size());
    front = text.left(pos);
    return true;
}

QString DateTimeToISO(double dateTime)
{
    const QDateTime dt = dateTimeFromDayNumber(dateTime);
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (dt.isValid() && d.year() >= 1 && d.year() <= 9999) {
        // Item files hold one per item: formatted by hand, as the format strings would.
        char buf[20];
        const auto zwei = [&buf](int at, int v) {
            buf[at] = char('0' + v / 10);
            buf[at + 1] = char('0' + v % 10);
        };
        zwei(0, d.year() / 100);
        zwei(2, d.year() % 100);
        buf[4] = '-';
        zwei(5, d.month());
        buf[7] = '-';
        zwei(8, d.day());
        buf[10] = 'T';
        zwei(11, t.hour());
        buf[13] = ':';
        zwei(14, t.minute());
        buf[16] = ':';
        zwei(17, t.second());
        return QString::fromLatin1(buf, 19);
    }
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') + t.toString(QStringLiteral("HH:mm:ss"));
}

namespace {

// "yyyy-MM-ddTHH:mm:ss" exactly, as the files write it: read without the format parser.
bool IsoSchnell(const QString& text, QDate& d, QTime& t)
{
    if (text.size() != 19)
        return false;
    int v[6];
    static constexpr int kAnfang[6] = {0, 5, 8, 11, 14, 17};
    static constexpr int kLaenge[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        v[i] = 0;
        for (int k = kAnfang[i]; k < kAnfang[i] + kLaenge[i]; ++k) {
            const char16_t c = text.at(k).unicode();
            if (c < '0' || c > '9')
                return false;
            v[i] = v[i] * 10 + (c - '0');
        }
    }
    if (text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u'T' || text.at(13) != u':' || text.at(16) != u':')
        return false;
    d = QDate(v[0], v[1], v[2]);
    t = QTime(v[3], v[4], v[5]);
    return d.isValid() && t.isValid();
}

} // namespace

double ISOToDateTime(const QString& text)
{
    QDate schnellDatum;
    QTime schnellZeit;
    if (IsoSchnell(text, schnellDatum, schnellZeit))
        return toDayNumber(QDateTime(schnellDatum, schnellZeit));
    if (text.trimmed().isEmpty())
        return 0;
    const qsizetype t = text.indexOf(QLatin1Char('T'));
    const QString datePart = (t < 0 ? text : text.left(t)).trimmed();
    const QString timePart = t < 0 ? QString() : text.mid(t + 1).trimmed();
    if (datePart.size() < 8)
        return -1;
    bool okD = false, okM = false, okY = false;
    const int day = datePart.right(2).toInt(&okD);
    const int month = datePart.mid(datePart.size() - 5, 2).toInt(&okM);
    const int year = datePart.left(4).toInt(&okY);
    const QDate d(year, month, day);
    if (!okD || !okM || !okY || !d.isValid())
        return -1;
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        time = QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(timePart, QStringLiteral("H:mm"));
        if (!time.isValid())
            return -1;
    }
    return toDayNumber(QDateTime(d, time));
}

QString GetFileVersion(const QString& fileName)
{
    // The build writes "PXDATEIVERSION:" and the version into its libraries (px_file_version); the
    // file is read, never loaded. A file without the mark has no version information.
    QFile f(fileName);
    if (fileName.isEmpty() || !f.open(QIODevice::ReadOnly) || f.size() <= 0)
        return {};
    const uchar* bytes = f.map(0, f.size());
    if (!bytes)
        return {};
    const QByteArrayView inhalt(reinterpret_cast<const char*>(bytes), f.size());
    static constexpr QByteArrayView kMarke("PXDATEIVERSION:");
    QString version;
    for (qsizetype pos = inhalt.indexOf(kMarke); pos >= 0 && version.isEmpty(); pos = inhalt.indexOf(kMarke, pos + 1)) {
        qsizetype ende = pos + kMarke.size();
        while (ende < inhalt.size() && ende - pos < 64 && (std::isdigit(uchar(inhalt[ende])) || inhalt[ende] == '.'))
            ++ende;
        // The mark's own text in a reader's code stands without digits after it.
        const QByteArrayView ziffern = inhalt.sliced(pos + kMarke.size(), ende - pos - kMarke.size());
        if (!ziffern.isEmpty() && std::isdigit(uchar(ziffern.front())) && (ende == inhalt.size() || inhalt[ende] == '\0'))
            version = QString::fromLatin1(ziffern);
    }
    f.unmap(const_cast<uchar*>(bytes));
    return version;
}

QString BoolToText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

bool DirExists(const QString& path)
{
    const QFileInfo fi(path);
    return !path.isEmpty() && fi.exists() && fi.isDir();
}

const QLocale& GermanFormats() { return germanLocale(); }

QString FormatGeld(double amount, int decimals)
{
    const double r = RoundTo(decimals, amount);
    const QString number = GermanFormats().toString(std::fabs(r), 'f', decimals);
    // Both signs with the blank before the euro sign, as the process's currency format writes them.
    if (r < 0)
        return QLatin1Char('-') + number + QStringLiteral(" €");
    return number + QStringLiteral(" €");
}

QString FormatGeld(double amount, int width, int decimals)
{
    const QString s = FormatGeld(amount, decimals);
    return width < 0 ? s.leftJustified(-width) : s.rightJustified(width);
}

std::int32_t RundeGerade(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Whole cents first, so 1234.4999999 from a sum of cents still counts as 1234.50.
    const double cents = std::nearbyint(v * 100.0);
    double euros = std::floor(cents / 100.0);
    const double rest = cents - euros * 100.0;
    if (rest > 50 || (rest == 50 && std::fmod(euros, 2.0) != 0))
        euros += 1;
    return static_cast<std::int32_t>(std::clamp(euros, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace px::taxview
