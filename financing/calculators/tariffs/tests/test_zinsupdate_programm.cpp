// Extras > Zinskonditionen aktualisieren in the running program on the sample database: against a
// server on 127.0.0.1 and against the update the program ships (its default update address).
#include "bookings/tests/ProgrammAmBeispiel.h"
#include "financing/calculators/tariffs/frmZinsAktualisieren.h"
#include "financing/calculators/tariffs/tests/ZinsUpdateServer.h"

#include "base/GuiParams.h"
#include "data/financing/uDBModule.h"
#include "data/financing/uFinanzDb.h"
#include "platform/Paths.h"
#include "testsupport/NestedDialogs.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace px;

namespace {

class ZinsUpdateImProgramm : public bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        // The settings as the program reads them at its start: the installed defaults.
        createObjGUI();
    }
    void TearDown() override
    {
        test::DropPendingSteps();
        ProgrammAmBeispiel::TearDown();
    }
    // Opens the menu item; the question is answered with the key given (Alt+J, Alt+N or Esc) and its
    // caption noted.
    void aktualisiere(int taste, Qt::KeyboardModifiers mod = Qt::AltModifier)
    {
        frage.clear();
        test::WhenModal<TDLGZinsAktualisieren>([this, taste, mod](TDLGZinsAktualisieren* d) {
            frage = d->windowTitle();
            // The buttons' accelerators work in the active window only.
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            QTest::keyClick(d, Qt::Key(taste), mod);
            // An accelerator clicks its button a moment later; a key that did nothing fails here
            // instead of leaving the question open for ever.
            QTimer::singleShot(5000, d, [d] {
                ADD_FAILURE() << "the question stayed open";
                d->reject();
            });
        });
        ASSERT_TRUE(UeberMenue(QStringLiteral("mZinskonditionen")));
        EXPECT_EQ(frage, QStringLiteral("Zinskonditionen aktualisieren"));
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
    QString frage;
};

class ZinsUpdateAmServer : public ZinsUpdateImProgramm {
protected:
    void SetUp() override
    {
        ZinsUpdateImProgramm::SetUp();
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
        ZinsUpdateImProgramm::TearDown();
    }
    QTemporaryDir work;
    test::ZinsUpdateServer server;
};

TEST_F(ZinsUpdateAmServer, MenuItemReplacesTheMortgageTariffs)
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
    aktualisiere(Qt::Key_J);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("Update der Zinskonditionen fehlgeschlagen!")));
    EXPECT_EQ(lenders(), alt);
    EXPECT_EQ(letzteAktualisierung(), vorher);

    // "&Nein" and closing the question fetch nothing.
    *boxes = ScriptedMsgBoxHandler();
    aktualisiere(Qt::Key_N);
    aktualisiere(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(boxes->requests().isEmpty());

    server.dateien[QStringLiteral("raz.ini")] = test::RazIni(QStringLiteral("raz.zip"), archiv);
    aktualisiere(Qt::Key_J);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("Informationen zur Aktualisierung Ihrer Zinskonditionen:")));
    EXPECT_EQ(lenders(), QStringList{QStringLiteral("Neue Hypothekenbank")});
    EXPECT_DOUBLE_EQ(letzteAktualisierung().toDouble(), double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 1))));
    // The user's copy was written; nothing is left in the download folder.
    EXPECT_TRUE(data::financing::DBMod().ZinskondiPfad.startsWith(platform::dataDir()));
    EXPECT_TRUE(QDir(platform::joinPath(platform::dataDir(), QStringLiteral("updates"))).entryList(QDir::Files).isEmpty());
}

// Without an address of its own the program reads the update it ships, as a server delivers it:
// checksum, archive password and take-over all run.
TEST_F(ZinsUpdateImProgramm, ShippedUpdateIsTheDefaultSource)
{
    ASSERT_TRUE(guiText(QStringLiteral("UrlZinskonditionen")).startsWith(QStringLiteral("file:")));
    ASSERT_FALSE(lenders().contains(QStringLiteral("Ostsee Baufinanz")));
    aktualisiere(Qt::Key_J);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.contains(QStringLiteral("Vom 15.12.2026: 6 insgesamt geänderte Daten von 6 Anbietern von Hypothekendarlehen")))
        << boxes->requests()[0].text.toStdString();
    EXPECT_EQ(lenders().size(), 6);
    EXPECT_TRUE(lenders().contains(QStringLiteral("Ostsee Baufinanz")));
    EXPECT_DOUBLE_EQ(letzteAktualisierung().toDouble(), double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 15))));
    // The shipped files stay where they are for the next user.
    EXPECT_TRUE(QFileInfo::exists(platform::joinPath(platform::installDataDir(), QStringLiteral("zinsupdate/daten/RAZ/raz.zip"))));
    bookings::e2e::Grab(w.get(), QStringLiteral("zinsupdate_mitgeliefert.png"));
}

} // namespace
