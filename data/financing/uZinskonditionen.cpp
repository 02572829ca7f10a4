#include "data/financing/uZinskonditionen.h"

#include "data/financing/uFinanzDb.h"
#include "data/financing/uFinanzSchema.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtEndian>
#include <cmath>

namespace px::data::financing {

const QStringList& ZinskonditionenTabellen()
{
    static const QStringList statements = {
        QStringLiteral(R"sql(CREATE TABLE [HypoTarife] ([F0-1] VARCHAR(60), [F0-2] VARCHAR(50), [F0-3] VARCHAR(30), [F0-4] VARCHAR(30), [F0-5] VARCHAR(50), [F0-6] VARCHAR(100), [F0-7] TEXT, [F0-8] VARCHAR(10), [F0-9] VARCHAR(1), [F0-10] DOUBLE, [F0-11] DOUBLE, [F0-12] DOUBLE, [F0-13] VARCHAR(200), [F0-14] DOUBLE, [F0-15] VARCHAR(200), [F0-16] VARCHAR(50), [F0-17] DOUBLE, [F0-18] VARCHAR(50), [F0-19] DOUBLE, [F0-20] VARCHAR(50), [F0-21] DOUBLE, [F0-22] DOUBLE, [F0-23] DOUBLE, [F0-24] DOUBLE, [F0-25] VARCHAR(50), [F0-26] DOUBLE, [F0-27] DOUBLE, [F0-28] DOUBLE, [F0-29] DOUBLE, [F0-30] VARCHAR(20), [F0-31] VARCHAR(20), [F0-32] DOUBLE, [F0-33] DOUBLE, [F0-34] DOUBLE, [F0-35] VARCHAR(200), [F0-36] VARCHAR(1), [F0-37] VARCHAR(1), [F0-38] VARCHAR(1), [F0-39] VARCHAR(1), [F0-40] VARCHAR(1), [F0-41] TEXT, [F0-42] VARCHAR(1), [F0-43] VARCHAR(1), [F0-44] VARCHAR(1), [F0-45] VARCHAR(1), [F0-46] TEXT, [F0-47] VARCHAR(1), [F0-48] VARCHAR(1), [F0-49] VARCHAR(1), [F0-50] TEXT, [F0-51] VARCHAR(255), [F0-52] VARCHAR(255), [F0-53] DOUBLE, [F0-54] DOUBLE, [F0-55] DOUBLE, [F0-56] DOUBLE, [F0-57] DOUBLE, [F0-58] DOUBLE, [F0-59] DOUBLE, [F0-60] DOUBLE, [F0-61] DOUBLE, [F0-62] DOUBLE, [F0-63] DOUBLE, [F0-64] DOUBLE, [F0-65] DOUBLE, [F0-66] DOUBLE, [F0-67] VARCHAR(255), [F0-68] TEXT, [F0-69] TEXT, [F0-70] DOUBLE, [F0-71] DOUBLE, [F0-72] DOUBLE, [F0-73] DOUBLE, [F0-74] DOUBLE, [F0-75] DOUBLE, [F0-76] DOUBLE, [F0-77] DOUBLE, [F0-78] DOUBLE, [Index] INTEGER PRIMARY KEY AUTOINCREMENT))sql"),
        QStringLiteral(R"sql(CREATE TABLE [LVTarife] ([F0-1] VARCHAR(60), [F0-2] VARCHAR(50), [F0-3] VARCHAR(30), [F0-4] VARCHAR(30), [F0-5] VARCHAR(50), [F0-6] VARCHAR(100), [F0-7] TEXT, [F0-8] VARCHAR(10), [F0-9] VARCHAR(1), [F0-10] DOUBLE, [F0-11] DOUBLE, [F0-12] DOUBLE, [F0-13] VARCHAR(200), [F0-14] DOUBLE, [F0-15] VARCHAR(200), [F0-16] VARCHAR(50), [F0-17] DOUBLE, [F0-18] VARCHAR(50), [F0-19] DOUBLE, [F0-20] VARCHAR(50), [F0-21] DOUBLE, [F0-22] DOUBLE, [F0-23] DOUBLE, [F0-24] DOUBLE, [F0-25] VARCHAR(50), [F0-26] DOUBLE, [F0-27] DOUBLE, [F0-28] DOUBLE, [F0-29] DOUBLE, [F0-30] VARCHAR(20), [F0-31] VARCHAR(20), [F0-32] DOUBLE, [F0-33] DOUBLE, [F0-34] DOUBLE, [F0-35] VARCHAR(200), [F0-36] VARCHAR(1), [F0-37] VARCHAR(1), [F0-38] VARCHAR(1), [F0-39] VARCHAR(1), [F0-40] VARCHAR(1), [F0-41] TEXT, [F0-42] VARCHAR(1), [F0-43] VARCHAR(1), [F0-44] VARCHAR(1), [F0-45] VARCHAR(1), [F0-46] TEXT, [F0-47] VARCHAR(1), [F0-48] VARCHAR(1), [F0-49] VARCHAR(1), [F0-50] TEXT, [F0-51] VARCHAR(255), [F0-52] VARCHAR(255), [F0-53] DOUBLE, [F0-54] DOUBLE, [F0-55] DOUBLE, [F0-56] DOUBLE, [F0-57] DOUBLE, [F0-58] DOUBLE, [F0-59] DOUBLE, [F0-60] DOUBLE, [F0-61] DOUBLE, [F0-62] DOUBLE, [F0-63] DOUBLE, [F0-64] DOUBLE, [F0-65] DOUBLE, [F0-66] DOUBLE, [F0-67] VARCHAR(255), [F0-68] TEXT, [F0-69] TEXT, [F0-70] DOUBLE, [F0-71] DOUBLE, [F0-72] DOUBLE, [F0-73] DOUBLE, [F0-74] DOUBLE, [F0-75] DOUBLE, [F0-76] DOUBLE, [F0-77] DOUBLE, [F0-78] DOUBLE, [Index] INTEGER PRIMARY KEY AUTOINCREMENT))sql"),
        QStringLiteral(R"sql(CREATE TABLE [Bauspartarife] ([ID] INTEGER, [F001] VARCHAR(50), [F002] VARCHAR(30), [F003] VARCHAR(20), [F004] VARCHAR(20), [F005] VARCHAR(50), [F006] VARCHAR(50), [F007] VARCHAR(50), [F008] DOUBLE, [F009] VARCHAR(10), [F010] VARCHAR(100), [F011] VARCHAR(100), [F012] DOUBLE, [F013] DOUBLE, [F014] DOUBLE, [F015] DOUBLE, [F016] DOUBLE, [F017] VARCHAR(10), [F018] VARCHAR(100), [F019] DOUBLE, [F020] DOUBLE, [F021] DOUBLE, [F022] VARCHAR(100), [F023] VARCHAR(20), [F024] VARCHAR(20), [F025] DOUBLE, [F026] VARCHAR(100), [F027] DOUBLE, [F028] DOUBLE, [F029] DOUBLE, [F030] VARCHAR(100), [F031] DOUBLE, [F032] VARCHAR(20), [F033] DOUBLE, [F034] DOUBLE, [F035] DOUBLE, [F036] DOUBLE, [F037] DOUBLE, [F038] DOUBLE, [F039] DOUBLE, [F040] DOUBLE, [F041] DOUBLE, [F042] DOUBLE, [F043] DOUBLE, [F044] DOUBLE, [F045] DOUBLE, [F046] DOUBLE, [F047] DOUBLE, [F048] VARCHAR(100), [F049] DOUBLE, [F050] DOUBLE, [F051] DOUBLE, [F052] VARCHAR(20), [F053] DOUBLE, [F054] DOUBLE, [F055] DOUBLE, [F056] DOUBLE, [F057] DOUBLE, [F058] DOUBLE, [F059] DOUBLE, [F060] DOUBLE, [F061] DOUBLE, [F062] DOUBLE, [F063] DOUBLE, [F064] DOUBLE, [F065] DOUBLE, [F066] DOUBLE, [F067] DOUBLE, [F068] DOUBLE, [F069] DOUBLE, [F070] VARCHAR(5), [F071] DOUBLE, [F072] DOUBLE, [F073] DOUBLE, [F074] VARCHAR(100), [F075] DOUBLE, [F076] DOUBLE, [F077] DOUBLE, [F078] DOUBLE, [F079] DOUBLE, [F080] DOUBLE, [F081] DOUBLE, [F082] DOUBLE, [F083] DOUBLE, [F084] DOUBLE, [F085] DOUBLE, [F086] DOUBLE, [F087] DOUBLE, [F088] DOUBLE, [F089] DOUBLE, [F090] DOUBLE, [F091] DOUBLE, [F092] DOUBLE, [F093] DOUBLE, [F094] DOUBLE, [F095] VARCHAR(100), [F096] DOUBLE, [F097] DOUBLE, [F098] DOUBLE, [F099] DOUBLE, [F100] DOUBLE, [F101] DOUBLE, [F102] DOUBLE, [F103] DOUBLE, [F104] DOUBLE, [F105] DOUBLE, [F106] DOUBLE, [F107] DOUBLE, [F108] DOUBLE, [F109] DOUBLE, [F110] DOUBLE, [F111] DOUBLE, [F112] DOUBLE, [F113] VARCHAR(100), [F114] VARCHAR(20), [F115] DOUBLE, [F116] DOUBLE, [F117] VARCHAR(10), [F118] VARCHAR(10), [F119] DOUBLE, [F120] DOUBLE, [F121] DATETIME, [F122] DATETIME, [F123] DATETIME, [F124] DATETIME, [F125] DOUBLE, [F126] DOUBLE, [F127] DOUBLE, [F128] DOUBLE, [F129] DOUBLE, [F130] DOUBLE, [F131] DOUBLE, [F132] DOUBLE, [F133] DOUBLE, [F134] TEXT, [F135] DOUBLE, [F136] VARCHAR(20), [F137] VARCHAR(10), [F138] VARCHAR(10), [F139] DOUBLE, [F140] INTEGER, [F141] DOUBLE, [F142] INTEGER, [F143] DOUBLE, [F144] DOUBLE, [F145] DOUBLE, [F146] DOUBLE))sql"),
        QStringLiteral("CREATE TABLE [razFestGeld] ([Index] INTEGER PRIMARY KEY AUTOINCREMENT, [Bank] VARCHAR(255), [Internet] VARCHAR(255), "
                       "[Telefon] VARCHAR(255), [Datum] DATETIME, [Betrag] DOUBLE, [Zins1] DOUBLE, [Zins3] DOUBLE, [Zins6] DOUBLE, [Zins9] DOUBLE, "
                       "[Zins12] DOUBLE, [BetragBis] DOUBLE, [MaxBetrag] DOUBLE)"),
        QStringLiteral("CREATE TABLE [razTagesGeld] ([Index] INTEGER PRIMARY KEY AUTOINCREMENT, [Bank] VARCHAR(255), [Internet] VARCHAR(255), "
                       "[Telefon] VARCHAR(255), [Produkt] VARCHAR(255), [Datum] DATETIME, [Betrag] DOUBLE, [Zins] DOUBLE, [BetragBis] DOUBLE, "
                       "[MaxBetrag] DOUBLE, [KontoGeb] DOUBLE)"),
        QStringLiteral("CREATE TABLE [PEX] ([Datum] DATETIME, [Jahr1] DOUBLE, [Jahr2] DOUBLE, [Jahr3] DOUBLE, [Jahr4] DOUBLE, [Jahr5] DOUBLE, "
                       "[Jahr6] DOUBLE, [Jahr7] DOUBLE, [Jahr8] DOUBLE, [Jahr9] DOUBLE, [Jahr10] DOUBLE)"),
        QStringLiteral("CREATE TABLE [PEXTemp] ([Datum] DATETIME, [Jahr1] DOUBLE, [Jahr2] DOUBLE, [Jahr3] DOUBLE, [Jahr4] DOUBLE, [Jahr5] DOUBLE, "
                       "[Jahr6] DOUBLE, [Jahr7] DOUBLE, [Jahr8] DOUBLE, [Jahr9] DOUBLE, [Jahr10] DOUBLE)"),
        // One row per offer and term (Mon 0..4 = 1, 3, 6, 9, 12 months); callers filter Mon and the amount.
        QStringLiteral("CREATE VIEW [GetFGeldKondi] AS "
                       "SELECT [Index], Bank, Internet, Telefon, Datum, Betrag, BetragBis, 0 AS Mon, Zins1 AS Zins FROM razFestGeld "
                       "UNION ALL SELECT [Index], Bank, Internet, Telefon, Datum, Betrag, BetragBis, 1, Zins3 FROM razFestGeld "
                       "UNION ALL SELECT [Index], Bank, Internet, Telefon, Datum, Betrag, BetragBis, 2, Zins6 FROM razFestGeld "
                       "UNION ALL SELECT [Index], Bank, Internet, Telefon, Datum, Betrag, BetragBis, 3, Zins9 FROM razFestGeld "
                       "UNION ALL SELECT [Index], Bank, Internet, Telefon, Datum, Betrag, BetragBis, 4, Zins12 FROM razFestGeld"),
    };
    return statements;
}

namespace {

double Day(int y, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

} // namespace

void CreateZinskonditionen(TFinanzDb& db)
{
    TFinanzTransaction t(db);
    for (const QString& sql : ZinskonditionenTabellen())
        db.Exec(sql);
    // Sample conditions of a quiet market; the conditions update replaces them.
    struct Hypo {
        const char* institut;
        const char* ort;
        const char* telefon;
        double z5, z10, z15, effektiv10, beleihung;
    };
    const Hypo hypos[] = {
        {"Nordbank Baufinanzierung", "Hamburg", "040 1234560", 3.31, 3.42, 3.68, 3.48, 80},
        {"Süddeutsche Hypothekenbank", "München", "089 9876540", 3.25, 3.39, 3.71, 3.45, 60},
        {"Rheinische Sparkasse", "Köln", "0221 555000", 3.45, 3.55, 3.82, 3.61, 80},
        {"Mitteldeutsche Volksbank", "Leipzig", "0341 700700", 3.38, 3.49, 3.77, 3.56, 70},
        {"Direktbank Immobilienkredit", "Frankfurt am Main", "069 3003000", 3.19, 3.35, 3.64, 3.40, 60},
    };
    // Each offer carries its 417-byte conditions block: nominal rate, payout and effective rate of
    // 5, 10, 15 years fixed and variable at 0/24/48/72, the lending limits from 288, one byte at 416.
    auto block = [](const Hypo& h, bool disagio) {
        QByteArray b(417, '\0');
        auto put = [&](int offset, double v) { qToLittleEndian<double>(v, b.data() + offset); };
        const double nominal[4] = {h.z5, h.z10, h.z15, h.z5 + 0.40};
        for (int p = 0; p < 4; ++p) {
            const double payout = disagio && p == 1 ? 98.0 : 100.0;
            put(p * 24, nominal[p]);
            put(p * 24 + 8, payout);
            put(p * 24 + 16, p == 1 ? h.effektiv10 : nominal[p] + 0.06 + (100 - payout) * 0.03);
        }
        put(288, h.beleihung);
        put(296, 80);
        put(304, 0);
        for (int i = 0; i < 6; ++i)
            put(312 + 8 * i, 0.05 * i);
        for (int i = 0; i < 7; ++i)
            put(360 + 8 * i, 0.05 * i);
        b[416] = 0;
        return b;
    };
    int nr = 0;
    for (const Hypo& h : hypos) {
        const QString slug = QString::fromUtf8(h.institut).section(QLatin1Char(' '), 0, 0).toLower().replace(QStringLiteral("ü"), QStringLiteral("ue"));
        for (const char* table : {"HypoTarife", "LVTarife"})
            db.Exec(QStringLiteral("INSERT INTO %1 ([F0-1], [F0-2], [F0-3], [F0-4], [F0-5], [F0-6], [F0-7], [F0-8], [F0-9], [F0-12], [F0-14], "
                                   "[F0-16], [F0-17], [F0-18], [F0-19], [F0-20], [F0-21], [F0-22], [F0-26], [F0-28], [F0-29], [F0-30], "
                                   "[F0-31], [F0-32], [F0-36], [F0-41], [F0-53], [F0-54], [F0-55], [F0-58], [F0-60], [F0-70], [F0-71], "
                                   "[F0-72], [F0-73], [F0-74], [F0-75], [F0-76], [F0-77], [F0-78]) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, '01.12.2026', '1', 50000, 1000000, '0', 0.25, ?, ?, ?, 0, ?, 250, 3, ?, '1', "
                                   "'0', ?, ?, ?, '0', 0, 0, 3, 1, ?, ?, ?, 0, 0, 1, 1, ?, ?)")
                        .arg(QLatin1String(table)),
                    {QString::fromUtf8(h.institut), QString::fromLatin1(table[0] == 'H' ? "Bank" : "LV"), QString::fromLatin1(h.telefon),
                     QString::fromLatin1(h.telefon).replace(QRegularExpression(QStringLiteral("0$")), QStringLiteral("9")),
                     QStringLiteral("baufinanzierung@%1.example").arg(slug), QStringLiteral("www.%1.example").arg(slug), block(h, nr % 2 == 1),
                     QString::number(nr % 3 == 0 ? 0 : 2), nr % 3 == 0 ? 0.0 : 3.0, QString::number(nr % 2 == 0 ? 0 : 1), h.effektiv10 > 3.5 ? 0.5 : 0.0,
                     nr % 2 == 0 ? 6.0 : 3.0, nr % 2 == 0 ? 0.0 : 0.25, QString::number(nr % 2),
                     QStringLiteral("Ort: %1. Sondertilgungen bis 5 % jährlich.").arg(QString::fromUtf8(h.ort)), nr % 2 == 0 ? 5.0 : 0.0, 1.0, 0.0,
                     h.z15 > 3.7 ? 0.0 : 1.0, 1.0});
        ++nr;
    }
    struct Bs {
        int id;
        const char* kasse;
        const char* tarif;
        double guthabenzins, darlehenszins, abschluss, mindest;
    };
    const Bs bausparen[] = {
        {1, "Bausparkasse Nord", "Classic", 0.50, 2.45, 1.6, 40},
        {2, "Bausparkasse Süd", "Zinsplus", 1.00, 3.25, 1.6, 50},
        {3, "Landesbausparkasse Mitte", "Vario", 0.25, 1.95, 1.0, 40},
    };
    // Every column the building-savings list and its details read: contact, tariff, minimum saving,
    // fees, both rates, repayment and saving rates per mille, rhythms, waiting time and remarks.
    for (const Bs& b : bausparen) {
        const QString slug = QString::fromUtf8(b.kasse).section(QLatin1Char(' '), -1).toLower().replace(QStringLiteral("ü"), QStringLiteral("ue"));
        db.Exec(QStringLiteral("INSERT INTO Bauspartarife (ID, F001, F002, F003, F004, F005, F006, F007, F008, F012, F013, F014, F015, F019, "
                               "F027, F031, F049, F070, F075, F117, F118, F134, F135, F143, F144, F146) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1, -1, ?, 2, ?, ?, 'Ja', ?, 'monatlich', ?, ?, 12, 10000, ?, ?)"),
                {b.id, QString::fromUtf8(b.kasse), QString::fromLatin1(b.tarif), QStringLiteral("0800 %1000").arg(b.id),
                 QStringLiteral("0800 %1009").arg(b.id), QStringLiteral("service@bsk-%1.example").arg(slug),
                 QStringLiteral("www.bsk-%1.example").arg(slug), QString::fromLatin1(b.tarif), b.mindest, b.darlehenszins, b.abschluss,
                 b.abschluss, b.guthabenzins, b.darlehenszins, b.darlehenszins > 3 ? 7.0 : 6.0,
                 QString::fromLatin1(b.id == 2 ? "quartal" : "monatlich"), QStringLiteral("Zuteilung frühestens nach %1 Monaten.").arg(18 + 6 * b.id),
                 b.id == 3 ? 5.0 : 4.0, 18 + 6 * b.id});
    }
    struct Fest {
        const char* bank;
        const char* internet;
        double z1, z3, z6, z9, z12;
    };
    const Fest fest[] = {
        {"Hanse Direktbank", "www.hanse-direktbank.example", 2.10, 2.60, 2.75, 2.80, 2.90},
        {"Alpenland Bank", "www.alpenland-bank.example", 1.90, 2.45, 2.70, 2.85, 3.00},
    };
    for (const Fest& f : fest)
        db.Exec(QStringLiteral("INSERT INTO razFestGeld (Bank, Internet, Telefon, Datum, Betrag, Zins1, Zins3, Zins6, Zins9, Zins12, BetragBis, "
                               "MaxBetrag) VALUES (?, ?, '', ?, 5000, ?, ?, ?, ?, ?, 1000000, 1000000)"),
                {QString::fromUtf8(f.bank), QString::fromLatin1(f.internet), Day(2026, 12, 1), f.z1, f.z3, f.z6, f.z9, f.z12});
    db.Exec(QStringLiteral("INSERT INTO razTagesGeld (Bank, Internet, Telefon, Produkt, Datum, Betrag, Zins, BetragBis, MaxBetrag, KontoGeb) "
                           "VALUES ('Hanse Direktbank', 'www.hanse-direktbank.example', '', 'Tagesgeld Plus', ?, 0, 2.25, 100000, 500000, 0)"),
            {Day(2026, 12, 1)});
    // Four years of monthly index rows, gently falling and then rising again.
    for (int m = 0; m < 48; ++m) {
        const QDate d = QDate(2023, 1, 1).addMonths(m);
        const double base = 2.6 - 0.9 * std::sin(m / 48.0 * 3.14159);
        QVariantList values{Day(d.year(), d.month(), 1)};
        for (int j = 0; j < 10; ++j)
            values << std::round((base + 0.09 * j) * 1000) / 1000;
        db.Exec(QStringLiteral("INSERT INTO PEX VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), values);
    }
    t.Commit();
}

namespace {
bool IstKonditionsdatei(const QString& file) { return OeffnetSichMitTabellen(file, {QStringLiteral("HypoTarife")}); }
} // namespace

QString ZinskonditionenPfad()
{
    // The user's copy (written by the conditions update) takes the place of the installed file, as long
    // as it opens as one.
    const QString user = platform::joinPath(platform::dataDir(), QStringLiteral("Zinskonditionen.pxv"));
    if (IstKonditionsdatei(user))
        return user;
    const QString shipped = platform::joinPath(platform::installDataDir(), QStringLiteral("Zinskonditionen.pxv"));
    if (IstKonditionsdatei(shipped))
        return shipped;
    return user;
}

QString EnsureZinskonditionen()
{
    const QString path = ZinskonditionenPfad();
    if (IstKonditionsdatei(path))
        return path;
    // A user copy that does not open as a conditions file (left empty or cut off) is built again.
    const QFileInfo target(path);
    QTemporaryFile work(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!work.open())
        return QString();
    work.close();
    try {
        TFinanzDb db;
        db.Open(work.fileName(), QString());
        CreateZinskonditionen(db);
    } catch (const std::exception&) {
        return QString();
    }
    if (!ErsetzeDurch(work.fileName(), path))
        return QString();
    work.setAutoRemove(false);
    return path;
}

namespace {

QString Pick(int v, std::initializer_list<const char*> texts, const QString& other)
{
    if (v >= 0 && v < int(texts.size()))
        return QString::fromUtf8(*(texts.begin() + v));
    return other;
}

} // namespace

QString HypoTarifText(const QString& column, const QVariant& value, const QVariant& nValue, double nz)
{
    const QString dash = QStringLiteral("-");
    const int v = value.toInt();
    const QString n = nValue.toString();
    const QLocale de(QLocale::German, QLocale::Germany);
    const QString c = column;
    if (c == QLatin1String("F0-9"))
        return Pick(v, {"Nein", "Ja"}, dash);
    if (c == QLatin1String("F0-16"))
        return Pick(v, {"Aufschlag", "Ablehnung"}, QString());
    if (c == QLatin1String("F0-18")) {
        const QStringList t = {QStringLiteral("Ratenzahlung am Monatsende"), QStringLiteral("Ratenzahlung am Quartalsende"),
                               QStringLiteral("Ratenzahlung ") + n + QStringLiteral(" Tage vor Monatsende"),
                               QStringLiteral("Ratenzahlung ") + n + QStringLiteral(" Tage vor Quartalsende"),
                               QStringLiteral("Ratenzahlung am ") + n + QStringLiteral(". eines Monats"), QStringLiteral("Ratenzahlung halbjährlich"),
                               QStringLiteral("Ratenzahlung jährlich")};
        return v >= 0 && v < t.size() ? t[v] : dash;
    }
    if (c == QLatin1String("F0-20")) {
        const QStringList t = {QStringLiteral("Tilgungsverrechnung sofort"), QStringLiteral("Tilgungsverrechnung nach ") + n + QStringLiteral(" Tagen"),
                               QStringLiteral("Tilgungsverrechnung am Monatsende"), QStringLiteral("Tilgungsverrechnung am Quartalsende"),
                               QStringLiteral("Tilgungsverrechnung ") + n + QStringLiteral(" Tage vor Monatsende"),
                               QStringLiteral("Tilgungsverrechnung ") + n + QStringLiteral(" Tage vor Quartalsende"),
                               QStringLiteral("Tilgungsverrechnung am ") + n + QStringLiteral(". eines Monats"),
                               QStringLiteral("Tilgungsverrechnung halbjährlich"), QStringLiteral("Tilgungsverrechnung jährlich")};
        return v >= 0 && v < t.size() ? t[v] : dash;
    }
    if (c == QLatin1String("F0-53")) {
        const QStringList t = {QStringLiteral("Zinsverrechnung am Monatsende"), QStringLiteral("Zinsverrechnung am Quartalsende"),
                               QStringLiteral("Zinsverrechnung ") + n + QStringLiteral(" Tage vor Monatsende"),
                               QStringLiteral("Zinsverrechnung ") + n + QStringLiteral(" Tage vor Quartalsende"),
                               QStringLiteral("Zinsverrechnung am ") + n + QStringLiteral(". eines Monats"), QStringLiteral("Zinsverrechnung halbjährlich"),
                               QStringLiteral("Zinsverrechnung jährlich")};
        return v >= 0 && v < t.size() ? t[v] : dash;
    }
    if (c == QLatin1String("F0-23") || c == QLatin1String("F0-56"))
        return Pick(v, {"minimal", "maximal", "pauschal"}, QString());
    if (c == QLatin1String("F0-25"))
        return Pick(v, {"vom Darlehen", "vom Verkehrswert"}, dash);
    if (c == QLatin1String("F0-30") || c == QLatin1String("F0-57"))
        return Pick(v, {"Tag", "Monat", "Woche"}, dash);
    if (c == QLatin1String("F0-31"))
        return Pick(v, {"%", "EUR", "kein"}, dash);
    if (c == QLatin1String("F0-34"))
        return Pick(v, {"Einmalgebühr", "je Auszahlungsrate", "als Zinsaufschlag"}, dash);
    static const QStringList jaNein = {QStringLiteral("F0-36"), QStringLiteral("F0-37"), QStringLiteral("F0-38"), QStringLiteral("F0-39"),
                                       QStringLiteral("F0-40"), QStringLiteral("F0-42"), QStringLiteral("F0-43"), QStringLiteral("F0-44"),
                                       QStringLiteral("F0-45"), QStringLiteral("F0-47"), QStringLiteral("F0-48"), QStringLiteral("F0-49")};
    if (jaNein.contains(c))
        return Pick(v, {"Ja", "Nein", "keine Angabe"}, dash);
    if (c == QLatin1String("F0-55"))
        return Pick(v, {"variabel", "20 Jahre"}, dash);
    if (c == QLatin1String("F0-60"))
        return Pick(v, {"DEM", "EUR"}, QString());
    if (c == QLatin1String("F0-73"))
        return Pick(v, {"monatlich", "jährlich", "je Buchungsvorgang"}, dash);
    if (c == QLatin1String("F0-74"))
        return Pick(v, {"Jahre", "gesamte Kreditlaufzeit"}, dash);
    if (c == QLatin1String("ZEH"))
        return Pick(v, {"auf Gesamtdarlehen", "auf Differenzdarlehen", "auf Differenz zu vorher"}, dash);
    if (c == QLatin1String("F0-19") || c == QLatin1String("F0-21") || c == QLatin1String("F0-54"))
        return v != 0 ? value.toString() : QString();
    if (c == QLatin1String("F0-61") || c == QLatin1String("F0-62"))
        return v != 0 ? QStringLiteral("ab nächstem 1.") : QStringLiteral("nach Zusage");
    if (c == QLatin1String("F0-69"))
        return value.toString().isEmpty() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    if (c.size() == 2 && c.startsWith(QLatin1Char('B'))) {
        QString text = value.toString();
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text.remove(QStringLiteral("<BR>"));
    }
    static const QStringList percent = {QStringLiteral("NZ5"), QStringLiteral("AZ5"), QStringLiteral("EZ5"), QStringLiteral("NZ10"),
                                        QStringLiteral("AZ10"), QStringLiteral("EZ10"), QStringLiteral("NZ15"), QStringLiteral("AZ15"),
                                        QStringLiteral("EZ15"), QStringLiteral("ZB"), QStringLiteral("ZK"), QStringLiteral("F0-22"),
                                        QStringLiteral("F0-28"), QStringLiteral("F0-58")};
    if (percent.contains(c)) {
        const double d = value.toDouble();
        if (d <= 0 || (c.startsWith(QLatin1String("AZ")) && nz == 0))
            return dash;
        return de.toString(d, 'f', 2) + QLatin1Char('%');
    }
    if (c == QLatin1String("F0-12") || c == QLatin1String("F0-14")) {
        const double d = value.toDouble();
        return d > 0 ? de.toString(d, 'f', 2) + QStringLiteral(" EUR") : dash;
    }
    return BauspartarifText(value);
}

QString BauspartarifText(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString && !value.isNull() && value.toDouble() == -1)
        return QStringLiteral("-");
    return value.toString();
}

double Zinsgewinn(int mon, double betrag, double zins, double waehrungsfaktor, double euKurs)
{
    static const int days[] = {30, 90, 180, 270, 360};
    const int d = mon >= 0 && mon <= 4 ? days[mon] : 1;
    const double a = waehrungsfaktor == 1.0 ? euKurs : 1.0;
    return betrag * (d / 36000.0 / a) * zins;
}

} // namespace px::data::financing
