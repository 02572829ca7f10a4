// The tariff update's outside data on any bytes: a conditions block with its row texts, and an
// archive that is checked, unpacked and imported into a conditions file. Never a crash, never a
// file outside the update folder, and the folder is empty afterwards.
#include "data/financing/uFinanzDb.h"
#include "data/financing/uZinskonditionen.h"
#include "financing/calculators/tariffs/uHypoTarif.h"
#include "financing/calculators/tariffs/uZinsUpdate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] % 2 == 0) {
        // A row whose block and coded columns come from the input.
        QHash<QString, QVariant> row;
        row.insert(QStringLiteral("F0-7"), bytes);
        const QList<QByteArray> parts = bytes.split('|');
        const char* cols[] = {"F0-1", "F0-8", "F0-18", "F0-19", "F0-20", "F0-21", "F0-53", "F0-54", "F0-16", "F0-36", "F0-41", "F0-5", "F0-6"};
        for (int i = 0; i < parts.size() && i < int(std::size(cols)); ++i)
            row.insert(QString::fromLatin1(cols[i]), QString::fromUtf8(parts[i]));
        for (int p = 0; p < 4; ++p) {
            const px::THypoTarif t = px::BerechneTarif(row, p);
            (void)px::TarifInfoText(t);
        }
        const QUrl mail = px::TarifMailAdresse(QString::fromUtf8(bytes));
        const QUrl web = px::TarifWebAdresse(QString::fromUtf8(bytes));
        if ((!mail.isEmpty() && mail.scheme() != QLatin1String("mailto")) ||
            (!web.isEmpty() && web.scheme() != QLatin1String("http") && web.scheme() != QLatin1String("https")))
            std::abort();
        return 0;
    }
    static QTemporaryDir dir;
    static const QString vorlage = [] {
        const QString f = dir.filePath(QStringLiteral("vorlage.pxv"));
        px::data::financing::TFinanzDb db;
        db.Open(f, QString());
        px::data::financing::CreateZinskonditionen(db);
        return f;
    }();
    px::TZinsUpdateOrte orte;
    orte.ordner = dir.filePath(QStringLiteral("updates"));
    orte.zielDatei = dir.filePath(QStringLiteral("ziel.pxv"));
    QDir().mkpath(orte.ordner);
    QFile::remove(orte.zielDatei);
    QFile::copy(vorlage, orte.zielDatei);
    const QString archiv = QDir(orte.ordner).filePath(QStringLiteral("raz.zip"));
    {
        QFile f(archiv);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    px::ImportZinsUpdate(archiv, sha, orte);
    if (!QDir(orte.ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        std::abort();
    const QStringList top = QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& f : top)
        if (f != QLatin1String("vorlage.pxv") && f != QLatin1String("ziel.pxv") && !f.endsWith(QLatin1String(".lock")))
            std::abort();
    return 0;
}
