// A send run of many transfers killed (SIGKILL) at several moments, from before the request leaves
// to after the bank took it and while the answers are stored, then run again to its end: the bank
// holds every order exactly once and the outbox is empty. The runs are child processes of this
// test program on one data file and one bank folder, as the program and its bank are.
#include "payments/send/uAusgangskorbSenden.h"
#include "payments/send/tests/SendeDatei.h"

#include "online/uTrandor.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/database/uDzoSchema.h"
#include "data/sql/uVXTransaction.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/uEntities.h"
#include "platform/banking/SimulatedBank.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <signal.h>

using namespace px;

namespace {

constexpr int kAuftraege = 1000;
const char* const kKindDatei = "PX_SENDEKIND_DATEI";
const char* const kKindBank = "PX_SENDEKIND_BANK";

class Konsole : public MsgBoxHandler {
public:
    int show(const MsgBoxRequest& r) override
    {
        std::fprintf(stdout, "meldung: %s\n", qPrintable(QString(r.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
        std::fflush(stdout);
        return MsgBoxDefaultResult(r.buttons);
    }
};

QByteArray Szenario() { return test::SendeSzenario(2 * kAuftraege + 10); }

int Zahl(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    return q->GetDataSet()->Field(0).AsInteger();
}

struct TBankStand {
    int orders = 0, doppelt = 0, fehlt = 0;
};

TBankStand BankStand(const QString& bankDir)
{
    platform::SimulatedBank bank(bankDir);
    QHash<QString, int> je;
    for (const platform::SimAcceptedOrder& a : bank.state().accepted)
        ++je[a.jobId];
    TBankStand s;
    s.orders = int(bank.state().accepted.size());
    for (int i = 1; i <= kAuftraege; ++i) {
        const int n = je.value(QString::number(i));
        s.doppelt += n > 1 ? 1 : 0;
        s.fehlt += n == 0 ? 1 : 0;
    }
    return s;
}

// One run as a child process; killed `killNachMs` after its send run began (or once the bank has
// saved the request, for -1), or left to end (0). True when it ended by itself with exit code 0.
// `dauer`: how long its send run took, when it ended.
bool Kind(const QString& datei, const QString& bankDir, int killNachMs, QString* ausgabe = nullptr, int* dauer = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kKindDatei), datei);
    env.insert(QString::fromLatin1(kKindBank), bankDir);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SendelaufKind.Lauf")});
    if (!p.waitForStarted())
        return false;
    const QString zustand = QDir(bankDir).filePath(QStringLiteral("state.json"));
    const QDateTime vorher = QFileInfo(zustand).lastModified();
    QByteArray text;
    QElapsedTimer t;
    bool begonnen = false;
    while (p.state() == QProcess::Running) {
        p.waitForReadyRead(1);
        text += p.readAll();
        if (!begonnen && text.contains("lauf beginnt")) {
            begonnen = true;
            t.start();
        }
        if (dauer && begonnen && text.contains("lauf endet")) {
            *dauer = int(t.elapsed());
            dauer = nullptr;
        }
        const bool faellig = killNachMs < 0 ? QFileInfo(zustand).lastModified() != vorher : killNachMs > 0 && begonnen && t.elapsed() >= killNachMs;
        if (faellig) {
            ::kill(pid_t(p.processId()), SIGKILL);
            break;
        }
    }
    p.waitForFinished(120000);
    text += p.readAll();
    if (ausgabe)
        *ausgabe = QString::fromUtf8(text);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// The child: one send run on the file and bank its parent names.
TEST(SendelaufKind, Lauf)
{
    const QString datei = qEnvironmentVariable(kKindDatei), bankDir = qEnvironmentVariable(kKindBank);
    if (datei.isEmpty())
        GTEST_SKIP() << "only run as the child of the kill test";
    setMsgBoxHandler(std::make_shared<Konsole>());
    entities::RegisterGlobalDzoFactories();
    ASSERT_TRUE(OpenDatenbank(datei, QString(), true));
    auto bank = std::make_unique<platform::SimulatedBank>(bankDir);
    online::InstallOnline(std::move(bank));
    auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
    korb->MarkAktiveZumSenden();
    std::fprintf(stdout, "lauf beginnt\n");
    std::fflush(stdout);
    const payments::TSendeErgebnis e = payments::AkAuftraegeAbschicken(true, false, 0, {});
    std::fprintf(stdout, "lauf endet\n");
    std::fflush(stdout);
    std::fprintf(stdout, "gesendet %d, auftraege %d, transaktionen %d\n", int(e.gesendet), e.auftraege, e.gesendeteTransaktionen);
    online::RemoveOnline();
    CloseDatenbank();
}

TEST(SendelaufAbgebrochen, NoOrderReachesTheBankTwiceAndNoneIsLostWhereverTheRunIsKilled)
{
    QTemporaryDir dir;
    const QString vorlage = dir.filePath(QStringLiteral("vorlage.pxd"));
    ASSERT_TRUE(test::SendeDateiAnlegen(vorlage, kAuftraege));

    // How long an undisturbed run takes sets the moments of the kills.
    const QString probe = dir.filePath(QStringLiteral("probe.pxd")), probeBank = dir.filePath(QStringLiteral("probebank"));
    ASSERT_TRUE(QFile::copy(vorlage, probe));
    {
        platform::SimulatedBank b(probeBank);
        ASSERT_TRUE(b.loadScenarioJson(Szenario()));
        ASSERT_TRUE(b.save());
    }
    QString ausgabe;
    int dauer = 0;
    ASSERT_TRUE(Kind(probe, probeBank, 0, &ausgabe, &dauer)) << ausgabe.toStdString();
    ASSERT_GT(dauer, 0) << ausgabe.toStdString();
    ASSERT_EQ(BankStand(probeBank).orders, kAuftraege) << ausgabe.toStdString();

    // Kills from early (before the request leaves) to late (answers being stored), and one the
    // moment the bank has saved the request it took.
    QList<int> momente{-1};
    for (int i = 1; i <= 9; ++i)
        momente << std::max(1, dauer * i / 10);
    int laeufe = 0, gefragt = 0, mitNachfrage = 0;
    for (qsizetype n = 0; n < momente.size(); ++n) {
        SCOPED_TRACE(QStringLiteral("kill after %1 ms").arg(momente[n]).toStdString());
        const QString datei = dir.filePath(QStringLiteral("lauf%1.pxd").arg(n)), bankDir = dir.filePath(QStringLiteral("bank%1").arg(n));
        ASSERT_TRUE(QFile::copy(vorlage, datei));
        {
            platform::SimulatedBank b(bankDir);
            ASSERT_TRUE(b.loadScenarioJson(Szenario()));
            ASSERT_TRUE(b.save());
        }
        Kind(datei, bankDir, momente[n]);
        QFile::remove(datei + QStringLiteral(".lock"));
        ++laeufe;
        ASSERT_TRUE(Kind(datei, bankDir, 0, &ausgabe)) << ausgabe.toStdString();
        ++laeufe;
        gefragt += ausgabe.contains(QStringLiteral("Sendelauf wurde unterbrochen")) ? 1 : 0;
        mitNachfrage += ausgabe.contains(QStringLiteral("schon angenommen")) ? 1 : 0;
        const TBankStand s = BankStand(bankDir);
        EXPECT_EQ(s.doppelt, 0) << ausgabe.toStdString();
        EXPECT_EQ(s.fehlt, 0) << ausgabe.toStdString();
        EXPECT_EQ(s.orders, kAuftraege) << ausgabe.toStdString();
        ASSERT_TRUE(OpenDatenbank(datei, QString(), true));
        EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Ausgangskorb")), 0);
        CloseDatenbank();
        std::printf("kill after %d ms: orders at the bank %d, twice %d, missing %d\n", momente[n], s.orders, s.doppelt, s.fehlt);
    }
    std::printf("%d runs on %d files (%d killed); %d runs after a kill asked the bank, in %d the bank already had orders; each bank holds "
                "its %d orders once\n",
                laeufe, int(momente.size()), int(momente.size()), gefragt, mitNachfrage, kAuftraege);
    // The kill right after the bank saved, at least, left orders the bank had taken.
    EXPECT_GE(mitNachfrage, 1);
}
