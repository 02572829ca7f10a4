#include "base/BankDirectory.h"

#include <QFile>
#include <QSaveFile>

namespace px {

namespace {

const QByteArray kMagic = QByteArrayLiteral("PXHB3");
const QByteArray kColumns = QByteArrayLiteral("BankID\tBLZ\tBankname\tPLZ\tOrt\tIconID\tWeb");

void setReason(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

// Tabs and line breaks cannot occur in the source, but a hand-made file must not shift columns.
QString clean(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\t'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return r;
}

} // namespace

std::optional<QList<TBankRow>> LoadBankDirectory(const QString& file, QString* reason)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        setReason(reason, f.errorString());
        return std::nullopt;
    }
    const QList<QByteArray> head = f.readLine().trimmed().split('\t');
    if (head.size() != 3 || head[0] != kMagic || head[1] != "1") {
        setReason(reason, QStringLiteral("kein Bankverzeichnis"));
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong expected = head[2].toLongLong(&ok);
    if (!ok || expected < 0 || f.readLine().trimmed() != kColumns) {
        setReason(reason, QStringLiteral("kein Bankverzeichnis"));
        return std::nullopt;
    }
    QList<TBankRow> rows;
    rows.reserve(int(expected));
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QList<QByteArray> c = line.split('\t');
        if (c.size() != 7) {
            setReason(reason, QStringLiteral("Zeile %1 ist fehlerhaft").arg(rows.size() + 3));
            return std::nullopt;
        }
        TBankRow r;
        r.BankID = c[0].toInt();
        r.BLZ = QString::fromUtf8(c[1]);
        r.Bankname = QString::fromUtf8(c[2]);
        r.PLZ = QString::fromUtf8(c[3]);
        r.Ort = QString::fromUtf8(c[4]);
        r.IconID = c[5].toInt();
        r.Web = QString::fromUtf8(c[6]);
        rows << r;
    }
    if (rows.size() != expected) {
        setReason(reason, QStringLiteral("%1 statt %2 Zeilen").arg(rows.size()).arg(expected));
        return std::nullopt;
    }
    return rows;
}

bool SaveBankDirectory(const QString& file, const QList<TBankRow>& rows, QString* reason)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        setReason(reason, f.errorString());
        return false;
    }
    f.write(kMagic + "\t1\t" + QByteArray::number(rows.size()) + "\n");
    f.write(kColumns + "\n");
    for (const TBankRow& r : rows) {
        const QStringList c{QString::number(r.BankID), clean(r.BLZ), clean(r.Bankname), clean(r.PLZ),
                            clean(r.Ort), QString::number(r.IconID), clean(r.Web)};
        f.write(c.join(QLatin1Char('\t')).toUtf8() + "\n");
    }
    if (!f.commit()) {
        setReason(reason, f.errorString());
        return false;
    }
    return true;
}

std::optional<QList<TBankRow>> ReadBundesbankFile(const QString& file, QString* reason)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        setReason(reason, f.errorString());
        return std::nullopt;
    }
    // Fixed columns of the Bundesbank record (0-based start, length).
    constexpr int kBlz = 0, kBlzLen = 8, kName = 9, kNameLen = 58, kPlz = 67, kPlzLen = 5, kOrt = 72, kOrtLen = 35,
                  kRecord = 152, kRecordLen = 6, kMinLen = 158;
    QList<TBankRow> rows;
    int lineNo = 0;
    while (!f.atEnd()) {
        ++lineNo;
        const QByteArray raw = f.readLine();
        const QString line = QString::fromLatin1(raw).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        if (line.trimmed().isEmpty())
            continue;
        if (line.size() < kMinLen) {
            setReason(reason, QStringLiteral("Zeile %1 ist zu kurz").arg(lineNo));
            return std::nullopt;
        }
        TBankRow r;
        bool ok = false;
        r.BankID = line.mid(kRecord, kRecordLen).toInt(&ok);
        r.BLZ = line.mid(kBlz, kBlzLen);
        if (!ok || r.BLZ.size() != 8) {
            setReason(reason, QStringLiteral("Zeile %1 ist fehlerhaft").arg(lineNo));
            return std::nullopt;
        }
        r.Bankname = line.mid(kName, kNameLen).trimmed();
        r.PLZ = line.mid(kPlz, kPlzLen).trimmed();
        r.Ort = line.mid(kOrt, kOrtLen).trimmed();
        rows << r;
    }
    return rows;
}

bool TBankFilter::Accepts(const TBankRow& row) const
{
    if (!active)
        return true;
    if (!blz.isEmpty() && !row.BLZ.contains(blz))
        return false;
    if (!name.isEmpty() && !row.Bankname.contains(name, Qt::CaseInsensitive))
        return false;
    if (!ort.isEmpty() && !row.Ort.contains(ort, Qt::CaseInsensitive))
        return false;
    return true;
}

} // namespace px
