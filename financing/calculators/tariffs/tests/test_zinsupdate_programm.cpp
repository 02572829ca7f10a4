// "mZinskonditionen" from the running program on the sample database against a server on 127.0.0.1.
#include "bookings/tests/ProgrammAmBeispiel.h"
#include "financing/calculators/tariffs/tests/ZinsUpdateServer.h"

#include "base/GuiParams.h"
#include "data/financing/uDBModule.h"
#include "data/financing/uFinanzDb.h"
#include "platform/Paths.h"
#include "shell/commands/uProgrammbefehle.h"

#include <QFile>
#include <QTemporaryDir>

using namespace px;

namespace {

class ZinsUpdateImProgramm : public bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        // The update address and the archive password are the installation's settings.
        QFile par(userGuiParFile());
        ASSERT_TRUE(par.open(QIODevice::WriteOnly));
        par.write(QStringLiteral("UrlZinskonditionen=%1\r\nZinsUpdateKennwort=aus-der-Einstellung\r\n").arg(server.basis()).toUtf8());
        par.close();
        createObjGUI();
    }
    void TearDown() override
    {
        QFile::remove(userGuiParFile());
        createObjGUI();
        ProgrammAmBeispiel::TearDown();
    }
    shell::TCommandResult run()
    {
        return shell::ExecuteProgrammbefehl(shell::TProgrammbefehle::Instance().FindComponent(QStringLiteral("mZinskonditionen")));
    }
    QVariant letzteAktualisierung()
    {
        return data::financing::DBMod().Db().Value(QStringLiteral("SELECT LastZinsUpdate FROM DBVersion"));
    }
    QStringList lenders()
    {
        QStringList out;
        for (const QVariantList& r : data::financing::DBMod().Zins().Rows(QStringLiteral("SELECT [F0-1] FROM HypoTarife ORDER BY [Index]")))
            out << r.value(0).toString();
        return out;
    }
    QTemporaryDir work;
    test::ZinsUpdateServer server;
};

TEST_F(ZinsUpdateImProgramm, CommandReplacesTheMortgageTariffs)
{
    ASSERT_TRUE(data::financing::DBMod().Db().IsOpen());
    const QVariant vorher = letzteAktualisierung();
    const QStringList alt = lenders();
    ASSERT_FALSE(alt.isEmpty());

    // A wrong checksum changes nothing and says so.
    test::SchreibeRazDatei(work.filePath(QStringLiteral("hypo.raz")),
                           test::TarifTabelle(QStringLiteral("Tisch0"), {{QStringLiteral("Neue Hypothekenbank"), QStringLiteral("Bank")}}));
    const QByteArray archiv = test::ZipMitZip(work.path(), {QStringLiteral("hypo.raz")}, QStringLiteral("aus-der-Einstellung"));
    server.dateien[QStringLiteral("raz.ini")] = test::RazIni(QStringLiteral("raz.zip"), archiv + "x");
    server.dateien[QStringLiteral("raz.zip")] = archiv;
    *boxes = ScriptedMsgBoxHandler({mrYes});
    EXPECT_EQ(run(), shell::TCommandResult::Ran);
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_TRUE(boxes->requests()[1].text.startsWith(QStringLiteral("Update der Zinskonditionen fehlgeschlagen!")));
    EXPECT_EQ(lenders(), alt);
    EXPECT_EQ(letzteAktualisierung(), vorher);

    // Answered "&Nein": nothing is fetched.
    *boxes = ScriptedMsgBoxHandler({mrNo});
    run();
    EXPECT_EQ(boxes->requests().size(), 1);

    server.dateien[QStringLiteral("raz.ini")] = test::RazIni(QStringLiteral("raz.zip"), archiv);
    *boxes = ScriptedMsgBoxHandler({mrYes});
    EXPECT_EQ(run(), shell::TCommandResult::Ran);
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_TRUE(boxes->requests()[1].text.startsWith(QStringLiteral("Informationen zur Aktualisierung Ihrer Zinskonditionen:")));
    EXPECT_EQ(lenders(), QStringList{QStringLiteral("Neue Hypothekenbank")});
    EXPECT_DOUBLE_EQ(letzteAktualisierung().toDouble(), double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 1))));
    // The user's copy was written; nothing is left in the download folder.
    EXPECT_TRUE(data::financing::DBMod().ZinskondiPfad.startsWith(platform::dataDir()));
    EXPECT_TRUE(QDir(platform::joinPath(platform::dataDir(), QStringLiteral("updates"))).entryList(QDir::Files).isEmpty());
}

} // namespace
