// The quick-entry program started as a real process: refused without the link or the transfer
// file, and a second start handing a file over to the first (two processes).
#include "quickentry/uBseTransfer.h"
#include "testsupport/CoreLimit.h"
#include "testsupport/Sane.h"

#include "documents/quickentry/uTransferDatei.h"
#include "documents/quickentry/uUtilSchnellerfassung.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;
using namespace px::quickentry;

namespace {

struct Start : ::testing::Test {
    QTemporaryDir dir;
    QString datei, sane;
    void SetUp() override
    {
        datei = dir.filePath(QStringLiteral("Schnellerfassung.bse"));
        sane = px::test::SaneNur(QByteArray());
    }
    void TearDown() override
    {
        platform::Registry r(platform::RegRoot::CurrentUser);
        if (r.openKey(documents::SchnellerfassungSchluessel(), false)) {
            r.deleteValue(QStringLiteral("DBID"));
            r.deleteValue(QStringLiteral("Transferdatei"));
        }
    }
    static void Setze(const QString& name, const QString& wert) { ASSERT_TRUE(SchreibeText(name, wert)); }
    QProcessEnvironment Umgebung(bool nurStart) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SANE_CONFIG_DIR"), sane);
        env.insert(QStringLiteral("PENNOX_TRACE"), QStringLiteral("1"));
        if (nurStart)
            env.insert(QStringLiteral("PENNOX_QUIT_AFTER_START"), QStringLiteral("1"));
        return env;
    }
    static QString Programm() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("PXBSE")); }
    // Runs a start that ends by itself; its standard error (the messages) and output.
    QString Lauf(const QStringList& argumente = {})
    {
        QProcess p;
        p.setProcessEnvironment(Umgebung(true));
        p.start(Programm(), argumente);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        return QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    }
};

TEST_F(Start, RefusedWithoutTheLinkOrTheFile)
{
    struct Fall {
        const char* name;
        const char* dbid;
        bool datei;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"no DBID", nullptr, true, "dort im Menü \"Extras\" den Punkt \"Schnellerfassung aktivieren\" wählen."},
        {"empty DBID", "", true, "Bitte aktivieren Sie die Schnellerfassung indem Sie "},
        {"transfer file missing", "{1234}", false, "Die Transferdatei konnte nicht gefunden werden!"},
    };
    for (const Fall& f : faelle) {
        TearDown();
        if (f.dbid)
            Setze(QStringLiteral("DBID"), QString::fromLatin1(f.dbid));
        Setze(QStringLiteral("Transferdatei"), datei);
        QFile::remove(datei);
        if (f.datei) {
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(documents::LeereTransferdatei());
        }
        const QString aus = Lauf();
        EXPECT_TRUE(aus.contains(QString::fromUtf8(f.meldung))) << f.name << ": " << aus.toStdString();
        EXPECT_FALSE(aus.contains(QStringLiteral("gestartet"))) << f.name;
    }
}

TEST_F(Start, ASecondStartHandsItsFileToTheFirst)
{
    Setze(QStringLiteral("DBID"), QStringLiteral("{1234}"));
    Setze(QStringLiteral("Transferdatei"), datei);
    {
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(documents::LeereTransferdatei());
    }
    const QString pdf = dir.filePath(QStringLiteral("Rechnung.pdf"));
    {
        QFile d(pdf);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("%PDF-1.4\n");
    }
    QProcess erste;
    erste.setProcessEnvironment(Umgebung(false));
    {
        px::test::CoreDumpsAllowed erlaubt;
        ASSERT_TRUE(erlaubt.Ok());
        erste.start(Programm(), {});
        ASSERT_TRUE(erste.waitForStarted(10000));
    }
    QByteArray aus;
    auto warteAuf = [&](const QByteArray& text) {
        while (!aus.contains(text)) {
            if (!erste.waitForReadyRead(20000))
                return false;
            aus += erste.readAllStandardOutput();
        }
        return true;
    };
    // Without ActivePage the receipt page shows.
    ASSERT_TRUE(warteAuf("gestartet 0")) << aus.toStdString();
    // It holds the main program's data file password: no core dump, whatever limit it came with.
    EXPECT_EQ(px::test::CoreLimitOf(erste.processId()), 0);
    // Names the first takes no file from: a pattern, a missing file.
    for (const QString& arg : {dir.filePath(QStringLiteral("*.pdf")), dir.filePath(QStringLiteral("fehlt.pdf")), pdf}) {
        QProcess zweite;
        zweite.setProcessEnvironment(Umgebung(true));
        zweite.start(Programm(), {arg});
        ASSERT_TRUE(zweite.waitForFinished(30000));
        EXPECT_EQ(zweite.exitCode(), 0);
        EXPECT_FALSE(zweite.readAllStandardOutput().contains("gestartet")) << "the second start shows no window";
        ASSERT_TRUE(warteAuf(QByteArray("uebergabe ") + arg.toUtf8())) << aus.toStdString();
    }
    ASSERT_TRUE(warteAuf(QByteArray("dokument ") + pdf.toUtf8())) << aus.toStdString();
    EXPECT_EQ(aus.count("dokument "), 1);
    erste.terminate();
    erste.waitForFinished(10000);
}

} // namespace
