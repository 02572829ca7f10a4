// The banking library as an outside program loads it: by file name, through the test client.
#include "testsupport/TestHome.h"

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

} // namespace
