// Build tool: turns the Bundesbank bank-code file into the installed bank directory "Banken.hb3",
// with the banks of the simulated banking scenarios after it, so that their accounts show a bank.
#include "base/BankDirectory.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace {

// Adds the scenario's banks that the list lacks, numbered on from its highest BankID. Every
// failure returns before the first row is added, so rows stays as it was and reason says why.
bool AddScenarioBanks(const QString& file, QList<px::TBankRow>& rows, QString& reason)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        reason = f.errorString();
        return false;
    }
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &fehler);
    if (!doc.isObject()) {
        reason = fehler.errorString();
        return false;
    }
    QSet<QString> bekannt;
    int id = 0;
    for (const px::TBankRow& r : rows) {
        bekannt.insert(r.BLZ);
        id = std::max(id, r.BankID);
    }
    for (const QJsonValue& v : doc.object().value(QStringLiteral("banks")).toArray()) {
        const QJsonObject b = v.toObject();
        px::TBankRow r;
        r.BLZ = b.value(QStringLiteral("blz")).toString();
        // Besides codes of the wrong length this drops banks already listed: with 12345678
        // present, a scenario entry of that code leaves the existing row as it is.
        if (r.BLZ.size() != 8 || bekannt.contains(r.BLZ))
            continue;
        r.BankID = ++id;
        // The short name stands in when fullName is absent or no string; an empty fullName stays
        // empty.
        r.Bankname = b.value(QStringLiteral("fullName")).toString(b.value(QStringLiteral("name")).toString());
        bekannt.insert(r.BLZ);
        rows << r;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s <blz file> <Banken.hb3> [<simulated bank scenario.json>...]\n", argv[0]);
        return 2;
    }
    QString reason;
    auto rows = px::ReadBundesbankFile(args[1], &reason);
    if (!rows) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(reason));
        return 1;
    }
    // Rows added from one file count as known for the next, so a bank in two scenarios is taken
    // once, from the file named first.
    for (int i = 3; i < args.size(); ++i)
        if (!AddScenarioBanks(args[i], *rows, reason)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args[i]), qPrintable(reason));
            return 1;
        }
    // Written last, so an unreadable input ends the tool before the directory file is touched.
    if (!px::SaveBankDirectory(args[2], *rows, &reason)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(reason));
        return 1;
    }
    return 0;
}
