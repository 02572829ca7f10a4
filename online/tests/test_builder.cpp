#include "online/tests/GoldenFiles.h"
#include "online/tests/TestTresor.h"
#include "online/uBTBuilder.h"

#include "base/NumberDate.h"
#include "data/dzo/uKeyValue.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Tresor.h"

#include <QDate>
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace px;
using namespace px::online;
using namespace px::online::test;

namespace {

double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

struct Builder : ::testing::Test {
    void SetUp() override { platform::setFixedNow(QDateTime(QDate(2026, 5, 15), QTime(10, 30))); }
    void TearDown() override { platform::resetClock(); }
};

TAuftragKonto Konto()
{
    TAuftragKonto k;
    k.BLZ = QStringLiteral("33355555");
    k.Kontonummer = QStringLiteral("1234567");
    k.Bankname = QStringLiteral("Demobank");
    k.KontoTyp = 101;
    k.OnlineZugang = 2;
    k.Inhabername = QStringLiteral("Max Muster");
    k.OnlinePeriodeStart = Tag(2026, 1, 1);
    k.NaechsteAbfrage = Tag(2026, 5, 1);
    k.SupportsTUB = k.SupportsDAB = true;
    return k;
}

TAuftrag Auftrag(int vorgang)
{
    TAuftrag a;
    a.AkID = 7;
    a.Vorgang = vorgang;
    a.AkKontoBLZ = QStringLiteral("33355555");
    a.AkKontoNr = QStringLiteral("1234567");
    a.AkKontoName = QStringLiteral("Girokonto");
    a.AkEmpfName = QStringLiteral("Stadtwerke Nord");
    a.AkEmpfBLZ = QStringLiteral("33355555");
    a.AkEmpfKtoNr = QStringLiteral("4711");
    a.AkBetrag = -120.5;
    a.AkText = QStringLiteral("Strom Mai 2026");
    return a;
}

QString Pretty(const QDomElement& root) { return RequestText(root, true).trimmed() + QLatin1Char('\n'); }

QString Bt(const std::function<void(QDomDocument&, QDomElement&)>& build)
{
    QDomDocument doc;
    QDomElement root;
    CreateBCRequest(doc, root);
    build(doc, root);
    return Pretty(root);
}

QString Admin(const QString& request)
{
    QDomDocument doc;
    doc.setContent(request);
    return Pretty(doc.documentElement());
}

// Every request kind with the text it must give (file data/requests/<name>.xml).
std::map<QString, std::function<QString()>> Faelle()
{
    std::map<QString, std::function<QString()>> f;
    auto einfach = [](int vorgang, std::function<void(TAuftrag&, TAuftragKonto&)> anpassen = {}) {
        return [vorgang, anpassen] {
            TAuftrag a = Auftrag(vorgang);
            TAuftragKonto k = Konto();
            if (anpassen)
                anpassen(a, k);
            return Bt([&](QDomDocument& d, QDomElement& r) { AddBusinessTransaction(d, r, a, k); });
        };
    };
    f[QStringLiteral("101_kontostand")] = einfach(101);
    f[QStringLiteral("102_umsaetze")] = einfach(102);
    f[QStringLiteral("20_ueberweisung")] = einfach(20, [](TAuftrag& a, TAuftragKonto&) {
        a.AkText = QStringLiteral("Rechnung 2026-0042 vom 02.Kundennummer 998877665544 Vertrag");
        a.TextSchluessel = QStringLiteral("51");
    });
    f[QStringLiteral("30_lastschrift")] = einfach(30, [](TAuftrag& a, TAuftragKonto& k) {
        a.AkBetrag = -25.5;
        k.Bankname.clear();
        k.Inhabername.clear();
    });
    f[QStringLiteral("22_sammelueberweisung")] = [] {
        TAuftrag kopf = Auftrag(22);
        QList<TAuftrag> m;
        for (int i = 1; i <= 3; ++i) {
            TAuftrag a = Auftrag(20);
            a.AkID = 7 + i;
            a.AkEmpfName = QStringLiteral("Empfänger %1").arg(i);
            a.AkBetrag = 10 * i;
            a.AkAktiv = i == 2 ? 0 : 2;
            m << a;
        }
        return Bt([&](QDomDocument& d, QDomElement& r) { AddBusinessTransaction(d, r, kopf, Konto(), m); });
    };
    f[QStringLiteral("50_terminueberweisung")] = einfach(50, [](TAuftrag& a, TAuftragKonto&) {
        a.Termin = Tag(2026, 6, 1);
        a.Bestaetigung = 1;
    });
    f[QStringLiteral("40_dauerauftrag_anlegen")] = einfach(40, [](TAuftrag& a, TAuftragKonto&) {
        a.AkErstmals = Tag(2026, 6, 1);
        a.AkLetztmals = Tag(2027, 5, 31);
        a.AkZeiteinheit = QStringLiteral("M");
        a.AkTurnus = 1;
        a.AkAusfuehrung = 1;
        a.Bestaetigung = 0;
    });
    f[QStringLiteral("110_bestand")] = einfach(110);
    f[QStringLiteral("54_terminueberweisung_loeschen")] = einfach(54, [](TAuftrag& a, TAuftragKonto&) {
        a.Termin = Tag(2026, 6, 1);
        a.AuftragsId = QStringLiteral("T-9");
        a.TextSchluessel = QStringLiteral("51");
        a.TsErgaenzung = QStringLiteral("000");
    });
    f[QStringLiteral("44_dauerauftrag_loeschen")] = einfach(44, [](TAuftrag& a, TAuftragKonto&) {
        a.AkErstmals = Tag(2025, 1, 1);
        a.AkLetztmals = Tag(2026, 3, 31);
        a.AkZeiteinheit = QStringLiteral("W");
        a.AkTurnus = 2;
        a.AuftragsId = QStringLiteral("DA-1");
    });
    f[QStringLiteral("25_eu_ueberweisung")] = einfach(25, [](TAuftrag& a, TAuftragKonto&) {
        a.AkEmpfBLZ = QStringLiteral("COBADEFFXXX");
        a.AkEmpfKtoNr = QStringLiteral("DE89370400440532013000");
        a.AkText = QStringLiteral("Rechnung 17, ganzer Zweck in einem Element ohne Zeilen");
    });
    f[QStringLiteral("10_mitteilung")] = einfach(10, [](TAuftrag& a, TAuftragKonto&) { a.AkTextB = QStringLiteral(" und zweiter Teil"); });
    f[QStringLiteral("150_depot")] = einfach(150);
    f[QStringLiteral("200_kursabfrage")] = [] {
        const QList<TKursAbfrageZeile> zeilen{{QStringLiteral("840400"), QStringLiteral("DE0008404005"), QStringLiteral("EUR"), Tag(2026, 5, 1)},
                                              {QStringLiteral("  "), QString(), QString(), 0},
                                              {QString(), QStringLiteral("US0378331005"), QStringLiteral("USD"), Tag(2026, 5, 12)}};
        return Bt([&](QDomDocument& d, QDomElement& r) {
            AddKursAbfrage(d, r, QStringLiteral("kunde"), QStringLiteral("geheim"), zeilen, nowDayNumber());
        });
    };
    f[QStringLiteral("direkt0_pin_aenderung")] = [] { return Bt([](QDomDocument& d, QDomElement& r) { AddBTPinTanAdmin(d, r, Konto(), 0); }); };
    f[QStringLiteral("direkt6_account_info")] = [] { return Bt([](QDomDocument& d, QDomElement& r) { AddBTPinTanAdmin(d, r, Konto(), 6); }); };
    f[QStringLiteral("offline_geldkarte")] = [] { return Bt([](QDomDocument& d, QDomElement& r) { AddOfflineGeldkarte(d, r); }); };
    f[QStringLiteral("admin_accountsetup1")] = [] { return Admin(BuildAccountSetup1Request(QStringLiteral("33355555"), 101)); };
    f[QStringLiteral("admin_availablebanks")] = [] { return Admin(BuildAvailableBanksRequest(601)); };
    f[QStringLiteral("admin_accountsetup2")] = [] {
        tKeyValueBearbeitung in;
        in.AddString(QStringLiteral("Blz"), QStringLiteral("33355555"));
        in.AddString(QStringLiteral("KontoNr"), QStringLiteral("1234567"));
        in.AddInteger(QStringLiteral("KontoTyp"), 101);
        in.AddString(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"));
        in.AddString(QStringLiteral("ZugangsArt"), QStringLiteral("PIN-TAN_Internet"));
        in.AddString(QStringLiteral("ParamKey0"), QStringLiteral("Benutzerkennung"));
        in.AddString(QStringLiteral("ParamVal0"), QStringLiteral("12345678"));
        in.AddString(QStringLiteral("ParamVal1"), QStringLiteral("ohne Schlüssel: nicht gesendet"));
        in.AddString(QStringLiteral("KontoName"), QStringLiteral("Girokonto"));
        in.AddBoolean(QStringLiteral("NoValidation"), true);
        return Admin(BuildAccountSetup2Request(in));
    };
    f[QStringLiteral("admin_uploadaccounts")] = [] {
        tKeyValueBearbeitung in;
        for (int n = 1; n <= 2; ++n) {
            in.AddStringIdx(QStringLiteral("Blz"), QStringLiteral("33355555"), n);
            in.AddStringIdx(QStringLiteral("KontoNr"), QString::number(1000 + n), n);
            in.AddIntegerIdx(QStringLiteral("KontoTyp"), 101, n);
            in.AddStringIdx(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"), n);
            in.AddIntegerIdx(QStringLiteral("ZugangsArt"), 2, n);
            in.AddStringIdx(QStringLiteral("ParamKey0"), QStringLiteral("Benutzerkennung"), n);
            in.AddStringIdx(QStringLiteral("ParamVal0"), QStringLiteral("12345678"), n);
            in.AddStringIdx(QStringLiteral("ParamVal1"), n == 1 ? QStringLiteral("ohne Schlüssel") : QStringLiteral("  "), n);
            in.AddStringIdx(QStringLiteral("KontoName"), QStringLiteral("Konto %1").arg(n), n);
        }
        return Admin(BuildUploadAccountsRequest(in));
    };
    return f;
}

} // namespace

TEST_F(Builder, EveryRequestKindGivesItsGoldenText)
{
    const auto faelle = Faelle();
    const QStringList files = Glob(QStringLiteral("requests"), QStringLiteral("*.xml"));
    if (!qEnvironmentVariableIsSet("PX_UPDATE_GOLDEN")) {
        ASSERT_EQ(files.size(), qsizetype(faelle.size()));
    }
    for (const auto& [name, build] : faelle) {
        SCOPED_TRACE(name.toStdString());
        const QString file = DataDir(QStringLiteral("requests/") + name + QStringLiteral(".xml"));
        const QString actual = build();
        EXPECT_EQ(actual, Golden(file, actual));
    }
    for (const QString& file : files)
        EXPECT_TRUE(faelle.count(QFileInfo(file).completeBaseName())) << "no case for " << file.toStdString();
}

TEST_F(Builder, PurposeTextIsSentOnAllItsLines)
{
    const QString a27(27, QLatin1Char('a')), b27(27, QLatin1Char('b')), leer27(27, QLatin1Char(' '));
    const struct {
        const char* name;
        QString text;
        QStringList zeilen;
    } faelle[] = {
        {"60 characters", a27 + b27 + QStringLiteral("cccccc"), {a27, b27, QStringLiteral("cccccc")}},
        {"blank second line keeps the third", a27 + leer27 + QStringLiteral("c"), {a27, QString(), QStringLiteral("c")}},
        {"trailing blank lines dropped", a27 + leer27, {a27}},
        {"first line trimmed", QStringLiteral("  kurz"), {QStringLiteral("kurz")}},
        {"empty", QString(), {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(ZweckZeilen(f.text), f.zeilen);
        QDomDocument doc;
        QDomElement root;
        CreateBCRequest(doc, root);
        AddZweckZeilen(doc, root, f.text);
        EXPECT_EQ(root.elementsByTagName(QStringLiteral("Zweck")).size(), f.zeilen.size());
    }
}

TEST_F(Builder, RhythmAndEndDateRules)
{
    const struct {
        const char* name;
        int vorgang;
        QString einheit;
        int turnus;
        double erstmals, letztmals;
        const char *rhythmus, *ende;
    } faelle[] = {
        {"monthly 12", 40, QStringLiteral("M"), 12, Tag(2026, 6, 1), 0, "Monatsrhythmus", nullptr},
        {"monthly 13 has no rhythm", 40, QStringLiteral("M"), 13, Tag(2026, 6, 1), 0, nullptr, nullptr},
        {"weekly 52", 40, QStringLiteral("W"), 52, Tag(2026, 6, 1), 0, "Wochenrhythmus", nullptr},
        {"weekly 53 has no rhythm", 40, QStringLiteral("W"), 53, Tag(2026, 6, 1), 0, nullptr, nullptr},
        {"end in the future", 40, QStringLiteral("M"), 1, Tag(2026, 6, 1), Tag(2027, 1, 1), "Monatsrhythmus", "2027-01-01"},
        {"end in the past is not sent on creation", 40, QStringLiteral("M"), 1, Tag(2026, 1, 1), Tag(2026, 3, 1), "Monatsrhythmus", nullptr},
        {"end today is not sent", 40, QStringLiteral("M"), 1, Tag(2026, 1, 1), Tag(2026, 5, 15), "Monatsrhythmus", nullptr},
        {"end before the start is not sent", 40, QStringLiteral("M"), 1, Tag(2026, 9, 1), Tag(2026, 8, 1), "Monatsrhythmus", nullptr},
        {"end in the past is sent on deletion", 44, QStringLiteral("M"), 1, Tag(2026, 1, 1), Tag(2026, 3, 1), "Monatsrhythmus", "2026-03-01"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TAuftrag a = Auftrag(f.vorgang);
        a.AkZeiteinheit = f.einheit;
        a.AkTurnus = f.turnus;
        a.AkErstmals = f.erstmals;
        a.AkLetztmals = f.letztmals;
        QDomDocument doc;
        QDomElement root;
        CreateBCRequest(doc, root);
        ASSERT_EQ(AddBusinessTransaction(doc, root, a, Konto()), 1);
        const int rhythmen = root.elementsByTagName(QStringLiteral("Monatsrhythmus")).size() + root.elementsByTagName(QStringLiteral("Wochenrhythmus")).size();
        EXPECT_EQ(rhythmen, f.rhythmus ? 1 : 0);
        if (f.rhythmus) {
            EXPECT_EQ(root.elementsByTagName(QString::fromLatin1(f.rhythmus)).item(0).toElement().text(), QString::number(f.turnus));
        }
        const QDomNodeList ende = root.elementsByTagName(QStringLiteral("Endetermin"));
        ASSERT_EQ(ende.size(), f.ende ? 1 : 0);
        if (f.ende) {
            EXPECT_EQ(ende.item(0).toElement().text(), QString::fromLatin1(f.ende));
        }
    }
}

TEST_F(Builder, StatementQueryNeverStartsAfterToday)
{
    TAuftragKonto k = Konto();
    k.NaechsteAbfrage = Tag(2026, 6, 1);
    QDomDocument doc;
    QDomElement root;
    CreateBCRequest(doc, root);
    AddBusinessTransaction(doc, root, Auftrag(102), k);
    EXPECT_EQ(root.elementsByTagName(QStringLiteral("Von")).item(0).toElement().text(), QStringLiteral("2026-05-15"));
    EXPECT_EQ(root.elementsByTagName(QStringLiteral("Bis")).item(0).toElement().text(), QStringLiteral("2026-05-15"));
}

TEST_F(Builder, StockQueryOnlyForTheKindsTheAccountSupports)
{
    for (const auto& [tub, dab, ids] : std::initializer_list<std::tuple<bool, bool, QStringList>>{
             {true, true, {QStringLiteral("7TER"), QStringLiteral("7DAU")}},
             {false, true, {QStringLiteral("7DAU")}},
             {false, false, {}}}) {
        TAuftragKonto k = Konto();
        k.SupportsTUB = tub;
        k.SupportsDAB = dab;
        QDomDocument doc;
        QDomElement root;
        CreateBCRequest(doc, root);
        EXPECT_EQ(AddBusinessTransaction(doc, root, Auftrag(110), k), ids.size());
        QStringList got;
        const QDomNodeList bts = root.elementsByTagName(QStringLiteral("BusinessTransaction"));
        for (int i = 0; i < bts.size(); ++i)
            got << bts.item(i).toElement().attribute(QStringLiteral("ID"));
        EXPECT_EQ(got, ids);
    }
}

TEST_F(Builder, QuoteJobAsksTheSmallestDayCountAndAtMost100Rows)
{
    const double jetzt = nowDayNumber();
    auto zeile = [](int i, double datum) {
        return TKursAbfrageZeile{QStringLiteral("W%1").arg(i), QStringLiteral("DE%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("EUR"), datum};
    };
    const struct {
        const char* name;
        QList<TKursAbfrageZeile> zeilen;
        int items;
        QString days;
    } faelle[] = {
        {"120 rows give 100 items", [&] {
             QList<TKursAbfrageZeile> z;
             for (int i = 0; i < 120; ++i)
                 z << zeile(i, Tag(2026, 5, 1));
             return z;
         }(), 100, QStringLiteral("15")},
        {"rows without codes count toward the 100", [&] {
             QList<TKursAbfrageZeile> z;
             for (int i = 0; i < 5; ++i)
                 z << TKursAbfrageZeile{QStringLiteral(" "), QString(), QString(), 0};
             for (int i = 0; i < 120; ++i)
                 z << zeile(i, Tag(2026, 5, 1));
             return z;
         }(), 95, QStringLiteral("15")},
        {"smallest day count, not the first row's", {zeile(1, 0), zeile(2, Tag(2026, 5, 12)), zeile(3, Tag(2026, 1, 1))}, 3, QStringLiteral("4")},
        {"no quotes at all ask 69 days", {zeile(1, 0), zeile(2, Tag(2025, 1, 1))}, 2, QStringLiteral("69")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QDomDocument doc;
        QDomElement root;
        CreateBCRequest(doc, root);
        ASSERT_TRUE(AddKursAbfrage(doc, root, QStringLiteral("u"), QStringLiteral("p"), f.zeilen, jetzt));
        EXPECT_EQ(root.elementsByTagName(QStringLiteral("item")).size(), f.items);
        EXPECT_EQ(root.elementsByTagName(QStringLiteral("request")).item(0).toElement().attribute(QStringLiteral("days")), f.days);
    }
}

TEST_F(Builder, QuoteServiceAccessIsKeptInTheVaultOnly)
{
    using namespace platform::tresor;
    QString user, passwort;
    EXPECT_FALSE(KursdienstZugang(user, passwort)); // no vault open
    px::test::OeffneTestTresor();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(KursdienstZugang(user, passwort)); // no entry yet
    EXPECT_EQ(SetKursdienstZugang(QStringLiteral("kunde"), QStringLiteral("Kurs-Geheim-7")), DT_OK);
    EXPECT_EQ(SetKursdienstZugang(QStringLiteral("kunde"), QStringLiteral("Kurs-Geheim-8")), DT_OK); // replaced, not doubled
    ASSERT_TRUE(KursdienstZugang(user, passwort));
    EXPECT_EQ(user, QStringLiteral("kunde"));
    EXPECT_EQ(passwort, QStringLiteral("Kurs-Geheim-8"));
    DT_Close();
    // Neither the settings nor any other file of the user holds the password in the clear.
    for (const QString& dir : {platform::configDir(), platform::dataDir(), platform::stateDir()}) {
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_FALSE(f.readAll().contains("Kurs-Geheim")) << f.fileName().toStdString();
        }
    }
}
