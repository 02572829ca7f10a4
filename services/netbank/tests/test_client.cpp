// The banking library as an outside program loads it: by file name, through the test client, and
// from a plain C caller that has no Qt of its own.
#include "platform/Registry.h"
#include "platform/banking/tests/SimBankFixture.h"
#include "testsupport/TestHome.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Ergebnis {
    int code;
    QStringList lines;
};

Ergebnis Client(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(PX_SVC_CLIENT), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)};
}

TEST(NetbankClient, AnswersThroughTheExport)
{
    px::test::TempHome home;
    const QString lib = QStringLiteral(PX_NETBANK_LIB);
    const QString entry = QStringLiteral("netbankFunction");
    Ergebnis r = Client({lib, entry, QStringLiteral("Funktion=GetDllVersion")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.lines, (QStringList{QStringLiteral("Version=06.01.00"), QStringLiteral("RC=0")}));

    for (const char* unknown : {"changeUser", "internet", ""}) {
        r = Client({lib, entry, QStringLiteral("Funktion=") + QString::fromLatin1(unknown)});
        EXPECT_EQ(r.lines, (QStringList{QStringLiteral("RC=-1"), QStringLiteral("RCText=Undefinierter Fehler (-1)")})) << unknown;
    }
    // A 50-byte buffer cannot take even the overflow answer: it keeps the request.
    r = Client({QStringLiteral("--size"), QStringLiteral("50"), lib, entry, QStringLiteral("Funktion=GetBankInfo")});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.lines, QStringList{QStringLiteral("Funktion=GetBankInfo")});
    r = Client({QStringLiteral("--size"), QStringLiteral("100"), lib, entry, QStringLiteral("Funktion=GetBankInfo")});
    EXPECT_EQ(r.lines.value(0), QStringLiteral("RC=-99"));
    EXPECT_EQ(r.lines.value(1), QStringLiteral("RCText=Der globale Datenpuffer ist zu klein"));
}

// A transfer from a C program: the library makes its own widget application, the user types PIN
// and TAN into the banking layer's dialog, the simulated bank takes the order.
struct CAufrufer : ::testing::Test {
    px::test::TempHome home;
    void SetUp() override
    {
        const QString szenario = home.file(QStringLiteral("szenario.json"));
        QFile f(szenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(px::test::kSmallScenario);
        f.close();
        px::platform::Registry reg(px::platform::RegRoot::LocalMachine);
        ASSERT_TRUE(reg.openKey(QStringLiteral("Software\\Korvani\\Trandor"), true));
        ASSERT_TRUE(reg.writeString(QStringLiteral("Szenario"), szenario));
    }
    // Runs the requests in one loaded library; the answers, one a line, and what was asked.
    QStringList Lauf(const QProcessEnvironment& env, const QStringList& requests, QString* gefragt = nullptr)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PX_SVC_CCLIENT), {QStringLiteral(PX_NETBANK_LIB), QStringLiteral("netbankFunction")});
        EXPECT_TRUE(p.waitForStarted());
        p.write((requests.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        if (gefragt)
            *gefragt = QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // A transfer from the account of the customer who types PIN and TAN, or from the one whose
    // medium signs by itself (as the demo bank's customer's does).
    static QString Einzel(bool vomSelbstSigner = false)
    {
        const QString von = vomSelbstSigner ? QStringLiteral("5550001") : QStringLiteral("12345678");
        const QString an = vomSelbstSigner ? QStringLiteral("12345678") : QStringLiteral("5550001");
        return QStringList{QStringLiteral("Funktion=UeLaEinreichungEinzel"), QStringLiteral("Blz=33355555"), QStringLiteral("KontoNr=") + von,
                           QStringLiteral("Waehrung=EUR"), QStringLiteral("ZugangsArt=CAT"), QStringLiteral("AuftragsTyp=1"),
                           QStringLiteral("BWaehrung=EUR"), QStringLiteral("EzName_1=Erika Beispiel"), QStringLiteral("EzBlz_1=33355555"),
                           QStringLiteral("EzKontoNr_1=") + an, QStringLiteral("Betrag_1=10,00"), QStringLiteral("BWaehrung_1=EUR"),
                           QStringLiteral("VZweck0_1=Rechnung 1")}
            .join(QLatin1Char('\t'));
    }
    static int Angenommen()
    {
        px::platform::SimulatedBank bank(px::platform::SimBankStateDir(), px::platform::InstalledScenarioFile());
        return int(bank.state().accepted.size());
    }
    static QProcessEnvironment Ohne()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LD_PRELOAD"})
            env.remove(QString::fromLatin1(v));
        // Under the sanitizers the typed-keys library is preloaded before their runtime, and the
        // plain caller ends without freeing what the library's Qt made: neither is the library's fault.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0:detect_leaks=0"));
        return env;
    }
    // An offscreen screen and the test's user, who types the customer's PIN and a TAN of his list.
    static QProcessEnvironment MitBenutzer()
    {
        QProcessEnvironment env = Ohne();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PX_NB_TASTATUR));
        env.insert(QStringLiteral("NB_PIN"), QStringLiteral("24680"));
        env.insert(QStringLiteral("NB_TAN"), QStringLiteral("111111"));
        return env;
    }
};

TEST_F(CAufrufer, SendsWithThePinAndTanTheUserTyped)
{
    QString gefragt;
    const QStringList a = Lauf(MitBenutzer(), {QStringLiteral("Funktion=CreateOnline\tAppHandle=0"), Einzel(), QStringLiteral("Funktion=DestroyOnline")}, &gefragt);
    ASSERT_EQ(a.size(), 3) << a.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(a[0].startsWith(QStringLiteral("RC=0\t"))) << a[0].toStdString();
    const QStringList e = a[1].split(QLatin1Char('\t'));
    EXPECT_TRUE(e.contains(QStringLiteral("RC=0"))) << a[1].toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("RC_1=0"))) << a[1].toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("TanUsed_1=TRUE"))) << a[1].toStdString();
    EXPECT_TRUE(gefragt.contains(QStringLiteral("gefragt PIN: verdeckt"))) << gefragt.toStdString();
    EXPECT_TRUE(gefragt.contains(QStringLiteral("gefragt TAN: verdeckt"))) << gefragt.toStdString();
    EXPECT_EQ(Angenommen(), 1);
}

// A Qt program without windows cannot show the dialog in its process: it comes up in the library's
// own entry program, and the order goes with what the user typed there.
TEST_F(CAufrufer, AQtCallerWithoutWindowsGetsTheDialogInAProgramOfItsOwn)
{
    QProcess p;
    p.setProcessEnvironment(MitBenutzer());
    QStringList args{QStringLiteral(PX_NETBANK_LIB), QStringLiteral("netbankFunction"), QStringLiteral("Funktion=CreateOnline"), QStringLiteral("--")};
    args += Einzel().split(QLatin1Char('\t'));
    p.start(QStringLiteral(PX_SVC_CLIENT), args);
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString gefragt = QString::fromUtf8(p.readAllStandardError());
    const QStringList antworten = QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("\n\n"));
    ASSERT_EQ(antworten.size(), 2);
    const QStringList e = antworten[1].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(e.contains(QStringLiteral("RC=0"))) << antworten[1].toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("TanUsed_1=TRUE"))) << antworten[1].toStdString();
    EXPECT_TRUE(gefragt.contains(QStringLiteral("gefragt PIN: verdeckt"))) << gefragt.toStdString();
    EXPECT_EQ(Angenommen(), 1);
}

// What the user typed is checked by the bank for every customer, also where the medium could sign by
// itself; the bank's reason reaches the caller in its one answer line.
TEST_F(CAufrufer, TheBankChecksThePinAndTanTheUserTyped)
{
    struct Fall {
        const char* name;
        bool selbstSigner;
        const char *pin, *tan;
        QString grund; // empty: taken
    } const faelle[] = {
        {"wrong PIN where the medium signs", true, "11111", "900001", QStringLiteral("Die PIN ist falsch")},
        {"TAN of another list where the medium signs", true, "13579", "111111", QStringLiteral("Die TAN ist ungültig oder bereits verbraucht")},
        {"wrong PIN", false, "11111", "111111", QStringLiteral("Die PIN ist falsch")},
        {"PIN and TAN of the customer", true, "13579", "900001", QString()},
    };
    int angenommen = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QProcessEnvironment env = MitBenutzer();
        env.insert(QStringLiteral("NB_PIN"), QString::fromLatin1(f.pin));
        env.insert(QStringLiteral("NB_TAN"), QString::fromLatin1(f.tan));
        const QStringList a = Lauf(env, {QStringLiteral("Funktion=CreateOnline\tAppHandle=0"), Einzel(f.selbstSigner), QStringLiteral("Funktion=DestroyOnline")});
        ASSERT_EQ(a.size(), 3) << a.join(QLatin1Char('|')).toStdString();
        const QStringList e = a[1].split(QLatin1Char('\t'));
        if (f.grund.isEmpty()) {
            EXPECT_TRUE(e.contains(QStringLiteral("RC_1=0"))) << a[1].toStdString();
            ++angenommen;
        } else {
            EXPECT_TRUE(e.contains(QStringLiteral("RC=-3"))) << a[1].toStdString();
            EXPECT_TRUE(e.contains(QStringLiteral("RCText_1=1 von 1 Aufträgen nicht oder nur teilweise ausgeführt: ") + f.grund)) << a[1].toStdString();
        }
        EXPECT_TRUE(a[2].startsWith(QStringLiteral("RC=0\t"))) << a[2].toStdString();
        EXPECT_EQ(Angenommen(), angenommen);
    }
}

TEST_F(CAufrufer, NothingLeavesWithoutTheUser)
{
    struct Fall {
        const char* name;
        bool bildschirm, abbrechen;
    } faelle[] = {{"no screen for the dialog", false, false}, {"the user breaks the entry off", true, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QProcessEnvironment env = Ohne();
        if (f.bildschirm) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PX_NB_TASTATUR));
        }
        if (f.abbrechen)
            env.insert(QStringLiteral("NB_ABBRECHEN"), QStringLiteral("1"));
        const QStringList a = Lauf(env, {QStringLiteral("Funktion=CreateOnline\tAppHandle=0"), Einzel()});
        ASSERT_EQ(a.size(), 2);
        EXPECT_EQ(a[1], QStringLiteral("RC=-1016\tRCText=Bearbeitung abgebrochen\tCanceled=TRUE"));
        EXPECT_EQ(Angenommen(), 0);
    }
}

} // namespace
