// Where the vault password's seal key is kept: the desktop's keyring, else the user's settings file.
#include "entities/settings/uTresorSiegel.h"
#include "platform/Keyring.h"
#include "platform/Registry.h"
#include "base/Globals.h"
#include "testsupport/TestHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace px;

namespace {

const QString kKey = kProductBaseKey + QStringLiteral("\\Datentresor");

// Reads the settings file directly, past the sealing code; the tests take an empty result to mean
// that no key is kept there.
QString storedKey()
{
    return platform::regReadString(platform::RegRoot::CurrentUser, kKey, QStringLiteral("Siegelschluessel"));
}

// A private session bus with the keyring stand-in on it; the bus address is this process's.
class PrivateKeyring {
public:
    // Starts the bus, reads its address, starts the keyring on it and only then switches this
    // process over. False as soon as a step fails; the environment of this process is then
    // unchanged.
    bool start()
    {
        const QString config = dir.filePath(QStringLiteral("bus.conf"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        // The socket lies in the temporary directory, and the policy lets any client own any name,
        // which the keyring needs to claim its service name.
        f.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                               "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                    .arg(dir.path())
                    .toUtf8());
        f.close();
        // Without forking, the daemon stays the child that QProcess controls; it prints its
        // address to standard output, where it is read below.
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address=1")});
        if (!bus.waitForStarted(30000) || !bus.waitForReadyRead(30000))
            return false;
        const QByteArray address = bus.readLine().trimmed();
        if (address.isEmpty())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(address));
        keyring.setProcessEnvironment(env);
        keyring.start(QStringLiteral(PX_SECRET_STANDIN), {});
        // The line "ready" comes after the service name is taken, so a lookup that follows cannot
        // arrive too early.
        if (!keyring.waitForStarted(30000) || !keyring.waitForReadyRead(30000) || keyring.readLine().trimmed() != "ready")
            return false;
        // Applies to the whole process and is not restored when this object goes.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        return true;
    }

private:
    // Members are destroyed in reverse order: the keyring process ends first, then the bus, and
    // last the directory with its socket.
    QTemporaryDir dir;
    QProcess bus, keyring;
};

} // namespace

TEST(Siegelschluessel, KeptInTheSettingsFileWithoutKeyringAndMovedToTheKeyringOnFirstUse)
{
    test::TempHome home;
    // Both variables have to go: with the address unset, a D-Bus client may still find the session
    // bus through the runtime directory.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("XDG_RUNTIME_DIR");

    // No keyring runs: the settings file keeps the key, readable by the user only.
    const QString sealed = entities::SealTresorKennwort(QStringLiteral("Tresor-Geheimnis"));
    ASSERT_TRUE(entities::IsTresorSiegel(sealed));
    const QString key = storedKey();
    // 64 hexadecimal digits, which stand for a key of 32 bytes.
    EXPECT_EQ(key.size(), 64);
    // Mode 0600; on Unix Qt reports the rights of the file's owner under both the Owner and the
    // User flags when that is the current user.
    EXPECT_EQ(QFile::permissions(platform::Registry::storeFile(platform::RegRoot::CurrentUser)),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    QString plain;
    ASSERT_TRUE(entities::OpenTresorSiegel(sealed, plain));
    EXPECT_EQ(plain, QStringLiteral("Tresor-Geheimnis"));

    // A keyring appears: the old seal still opens, and its key has left the settings file for it.
    PrivateKeyring keyring;
    ASSERT_TRUE(keyring.start());
    // Opening alone triggers the move; no new seal is made before the settings file is checked.
    ASSERT_TRUE(entities::OpenTresorSiegel(sealed, plain));
    EXPECT_EQ(plain, QStringLiteral("Tresor-Geheimnis"));
    EXPECT_TRUE(storedKey().isEmpty());
    QByteArray inKeyring;
    ASSERT_TRUE(platform::keyring::lookup(QStringLiteral("Siegelschluessel"), inKeyring));
    // The key moves unchanged, still as hexadecimal text; a fresh key would leave the earlier seal
    // unreadable.
    EXPECT_EQ(QString::fromLatin1(inKeyring), key);

    // New seals use the keyring's key; nothing returns to the settings file.
    const QString next = entities::SealTresorKennwort(QStringLiteral("zweites Geheimnis"));
    ASSERT_TRUE(entities::OpenTresorSiegel(next, plain));
    EXPECT_EQ(plain, QStringLiteral("zweites Geheimnis"));
    EXPECT_TRUE(storedKey().isEmpty());
}

TEST(Siegelschluessel, ANewKeyGoesStraightToTheKeyring)
{
    test::TempHome home;
    // The keyring runs before the first seal is made, so there is no key in the settings file to
    // move.
    PrivateKeyring keyring;
    ASSERT_TRUE(keyring.start());
    const QString sealed = entities::SealTresorKennwort(QStringLiteral("Geheimnis"));
    ASSERT_TRUE(entities::IsTresorSiegel(sealed));
    EXPECT_TRUE(storedKey().isEmpty());
    QString plain;
    ASSERT_TRUE(entities::OpenTresorSiegel(sealed, plain));
    EXPECT_EQ(plain, QStringLiteral("Geheimnis"));
    QByteArray inKeyring;
    ASSERT_TRUE(platform::keyring::lookup(QStringLiteral("Siegelschluessel"), inKeyring));
    // Decoded from hexadecimal first: the 64 stored characters give 32 bytes.
    EXPECT_EQ(QByteArray::fromHex(inKeyring).size(), 32);
}
