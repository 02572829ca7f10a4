/*
 * Checks how the user settings travel between the rows of the table Userdaten and the typed
 * getters and setters of TObjUser. Tests put raw rows in by SQL, load them, change values, save,
 * and then compare both the getters and the stored text, so the conversion is pinned in both
 * directions. Loading is itself a writing step: it fills in and corrects rows, which several tests
 * check before any save. Because the SQL goes past the shared rows object, that object must be
 * refreshed after each direct change and before the next load.
 */
#include "data/crypto/uObjCoding.h"
#include "entities/settings/uDzoUserDaten.h"
#include "entities/settings/uObjUser.h"
#include "entities/settings/uTresorSiegel.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Registry.h"
#include "base/Globals.h"
#include "base/NumberDate.h"

using namespace px;
using namespace px::test;

namespace {

// Gives every test an emptied settings table. The rows pointer refers to the global object of the
// open database and is not owned here.
struct Einstellungen : EntitiesDb {
    TDzoUserDaten* rows = nullptr;
    void SetUp() override
    {
        // Has to come first: the global object fetched next belongs to the database that the base
        // class provides.
        EntitiesDb::SetUp();
        rows = GlobalDzoAs<TDzoUserDaten>(GlobalDzo::UserDaten);
        ASSERT_NE(rows, nullptr);
        exec(QStringLiteral("DELETE FROM Userdaten"));
        rows->Refresh();
    }
    // The texts go into the SQL unescaped, so they must not contain an apostrophe. They are filled
    // in by a single arg call, which keeps a percent sign in one text from being taken as a
    // placeholder for the next.
    void row(int id, const QString& gruppe, const QString& eintrag, const QString& wert)
    {
        exec(QStringLiteral("INSERT INTO Userdaten (UserdatenID, Gruppe, Eintrag, Wert) VALUES (%1, '%2', '%3', '%4')").arg(id).arg(gruppe, eintrag, wert));
        rows->Refresh();
    }
    // Looks at the entry name alone, not the group, so it is only clear for entries that occur in
    // one group.
    QVariant stored(const QString& eintrag)
    {
        return scalar(QStringLiteral("SELECT Wert FROM Userdaten WHERE Eintrag='%1'").arg(eintrag));
    }
    int count(const QString& eintrag)
    {
        return scalar(QStringLiteral("SELECT Count(*) FROM Userdaten WHERE Eintrag='%1'").arg(eintrag)).toInt();
    }
};

} // namespace

// Group and entry together identify a setting. Of the six rows, 4 stays for 4, 9 and 12, 13 stays
// for 13 and 20, and 21 stays because its Vorlauf belongs to another group: three rows are left.
TEST_F(Einstellungen, DuplicatesAreRemovedKeepingTheOldestRow)
{
    row(4, QStringLiteral("User"), QStringLiteral("Vorlauf"), QStringLiteral("1"));
    row(9, QStringLiteral("User"), QStringLiteral("Vorlauf"), QStringLiteral("2"));
    row(12, QStringLiteral("User"), QStringLiteral("Vorlauf"), QStringLiteral("3"));
    row(13, QStringLiteral("User"), QStringLiteral("Vollbild"), QStringLiteral("-1"));
    row(20, QStringLiteral("User"), QStringLiteral("Vollbild"), QStringLiteral("0"));
    row(21, QStringLiteral("DRUCKEN"), QStringLiteral("Vorlauf"), QStringLiteral("x"));
    // Creating the object is what cleans the table; no other call comes before the count.
    auto fresh = TBaseDzo::Create<TDzoUserDaten>(GlobalDatabase);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Userdaten")).toInt(), 3);
    EXPECT_EQ(stored(QStringLiteral("Vollbild")).toString(), QStringLiteral("-1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UserdatenID FROM Userdaten WHERE Gruppe='User' AND Eintrag='Vorlauf'")).toInt(), 4);
    // The result counts passes, not deleted rows, so a table without duplicates gives 1.
    EXPECT_EQ(fresh->RemoveDuplicates(), 1) << "nothing left: one pass";
}

// The value holds both kinds of quotes and an SQL command and must come back character for
// character. Updating an entry that has no row changes nothing.
TEST_F(Einstellungen, UpdateWertBindsItsValuesAndCreatesNoRow)
{
    row(1, QStringLiteral("User"), QStringLiteral("Benutzername"), QStringLiteral("alt"));
    const QString wert = QStringLiteral("O'Brien \"der Ältere\"; DROP TABLE Userdaten");
    rows->UpdateWert(QStringLiteral("User"), QStringLiteral("Benutzername"), wert);
    EXPECT_EQ(stored(QStringLiteral("Benutzername")).toString(), wert);
    rows->UpdateWert(QStringLiteral("User"), QStringLiteral("Neu"), QStringLiteral("x"));
    EXPECT_EQ(count(QStringLiteral("Neu")), 0);
}

TEST_F(Einstellungen, EmptyTableGivesTheDefaultsAndStoresOnlyWhatDiffers)
{
    TObjUser u;
    // On an empty table this call both sets the defaults and inserts rows, as the stored values
    // below show before anything is saved.
    u.Laden(rows);
    EXPECT_FALSE(u.GetAutoBackUp());
    EXPECT_TRUE(u.GetCheckForInfo());
    EXPECT_TRUE(u.GetHilfePanelVisible());
    EXPECT_TRUE(u.GetBLZKtoNrPruefen());
    EXPECT_TRUE(u.GetOnlineExperte());
    EXPECT_EQ(u.GetAnzBackupDateien(), 5);
    EXPECT_EQ(u.GetOnlineProtokollTage(), 120);
    EXPECT_EQ(u.GetExportPDF(), 207);
    EXPECT_EQ(u.GetHilfePanelWidth(), 200);
    EXPECT_DOUBLE_EQ(u.GetSplitterBuchungPos(), -1);
    EXPECT_DOUBLE_EQ(u.GetDMSDetailsHeight(), 0.33);
    EXPECT_EQ(u.GetErstelltMitVersion(), QStringLiteral("06.00.00"));
    EXPECT_EQ(u.Drucken().GetDefaultUeber(), 1);
    EXPECT_DOUBLE_EQ(u.GetLastBackupDate(), 0);

    // The first load stored the vault flag and with it every value an absent row would misread.
    EXPECT_EQ(stored(QStringLiteral("CheckForInfo")).toString(), QStringLiteral("-1"));
    EXPECT_EQ(stored(QStringLiteral("HilfePanelWidth")).toString(), QStringLiteral("200"));
    EXPECT_EQ(stored(QStringLiteral("ExportPDF")).toString(), QStringLiteral("207"));
    // Fractions are stored with a decimal comma whatever the system's locale, so 0.25 becomes
    // "0,25".
    EXPECT_EQ(stored(QStringLiteral("DMSOrdnerWidth")).toString(), QStringLiteral("0,25"));
    EXPECT_EQ(stored(QStringLiteral("DtKennwortCrypted")).toString(), QStringLiteral("-1"));
    EXPECT_EQ(stored(QStringLiteral("OnlineExperte")).toString(), QStringLiteral("-1"));
    // Values that an absent row already stands for, such as a switch that is off or an empty
    // password, get no row.
    EXPECT_EQ(count(QStringLiteral("AutoBackUp")), 0);
    EXPECT_EQ(count(QStringLiteral("Datentresorkennwort")), 0);
    EXPECT_EQ(count(QStringLiteral("LastschriftTyp")), 0);

    const int before = scalar(QStringLiteral("SELECT Count(*) FROM Userdaten")).toInt();
    u.Speichern(rows);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Userdaten")).toInt(), before) << "nothing changed, nothing added";
}

TEST_F(Einstellungen, ValuesOfEveryKindSurviveARoundTrip)
{
    TObjUser u;
    u.Laden(rows);
    u.SetAutoBackUp(true);
    u.SetCheckForInfo(false);      // default true, switched off before its row exists
    u.SetShowTutorTips(false);
    u.SetFensterTop(-12);
    // Zero needs a form of its own, because an absent row means 5: it is stored as -1 and read
    // back as 0.
    u.SetAnzBackupDateien(0);
    // Reduced to 16 bits: 70000 - 65536 = 4464, which is what the load below must return.
    u.SetHilfePanelWidth(70000);   // a 16-bit value
    u.SetDMSPreviewWidth(0.125);
    u.SetDefaultKontoAuftrag(QStringLiteral("Bauer's \"Giro\""));
    // The time of day is given on purpose: only the date reaches the row, so the reloaded value is
    // compared as a formatted date further down.
    u.SetLastBackupDate(toDayNumber(QDateTime(QDate(2026, 4, 3), QTime(14, 5, 6))));
    u.SetDatumKontoAuszug(toDayNumber(QDate(2026, 4, 1)));
    u.Drucken().SetDefaultScheck(3);
    u.Drucken().SetBezeichnung(QStringLiteral("Formular"));
    u.Speichern(rows);

    EXPECT_EQ(stored(QStringLiteral("AnzBackupDateien")).toString(), QStringLiteral("-1"));
    // The first load wrote the date rows (an absent date compares with now); a rewrite keeps the date alone.
    EXPECT_EQ(stored(QStringLiteral("LastBackupDate")).toString(), QStringLiteral("03.04.2026"));
    EXPECT_EQ(stored(QStringLiteral("DatumKontoAuszug")).toString(), QStringLiteral("01.04.2026"));
    // A default of true that is switched off must be stored as an explicit 0; without a row the
    // next load would give true again.
    EXPECT_EQ(stored(QStringLiteral("CheckForInfo")).toString(), QStringLiteral("0"));

    // A second object starts without the first one's values, so what it returns has come from the
    // stored rows.
    TObjUser v;
    v.Laden(rows);
    EXPECT_TRUE(v.GetAutoBackUp());
    EXPECT_FALSE(v.GetCheckForInfo());
    EXPECT_FALSE(v.GetShowTutorTips());
    EXPECT_EQ(v.GetFensterTop(), -12);
    EXPECT_EQ(v.GetAnzBackupDateien(), 0);
    EXPECT_EQ(v.GetHilfePanelWidth(), qint16(70000));
    // 0.125 is a power of two and exact in binary, so the way through decimal text loses nothing.
    EXPECT_DOUBLE_EQ(v.GetDMSPreviewWidth(), 0.125);
    EXPECT_EQ(v.GetDefaultKontoAuftrag(), QStringLiteral("Bauer's \"Giro\""));
    EXPECT_EQ(formatDate(v.GetLastBackupDate()), QStringLiteral("03.04.2026"));
    EXPECT_DOUBLE_EQ(v.GetDatumKontoAuszug(), toDayNumber(QDate(2026, 4, 1)));
    EXPECT_EQ(v.Drucken().GetDefaultScheck(), 3);
    EXPECT_EQ(v.Drucken().GetBezeichnung(), QStringLiteral("Formular"));

    // A changed date on an existing row is written as the date alone.
    v.SetLastBackupDate(toDayNumber(QDateTime(QDate(2026, 5, 1), QTime(9, 0))));
    v.SetCheckForInfo(true);
    v.Speichern(rows);
    EXPECT_EQ(stored(QStringLiteral("LastBackupDate")).toString(), QStringLiteral("01.05.2026"));
    EXPECT_EQ(stored(QStringLiteral("CheckForInfo")).toString(), QStringLiteral("-1"));
    // Switching the flag back on rewrites its row; a second row would make the entry a duplicate.
    EXPECT_EQ(count(QStringLiteral("CheckForInfo")), 1);
}

TEST_F(Einstellungen, RowsAreFoundWithoutRegardToCaseAndRewrittenInPlace)
{
    // The group is written in lower case here, yet both the load and the later save must find this
    // row.
    row(1, QStringLiteral("user"), QStringLiteral("AutoBackUp"), QStringLiteral("-1"));
    // Loading turns this old switch into a hidden help panel: HilfePanelVisible goes from -1 to 0,
    // and the switch itself then reads false.
    row(2, QStringLiteral("User"), QStringLiteral("DontUseEmbeddedHelp"), QStringLiteral("-1"));
    row(3, QStringLiteral("User"), QStringLiteral("HilfePanelVisible"), QStringLiteral("-1"));
    row(4, QStringLiteral("User"), QStringLiteral("Fremd"), QStringLiteral("bleibt"));
    // An entry that the test expects to pass through load and save untouched.
    row(5, QStringLiteral("User"), QStringLiteral("BLZKtoNrPruefen"), QStringLiteral(""));
    // An empty text counts like an absent row and gives the default, true.
    row(6, QStringLiteral("User"), QStringLiteral("OnlineExperte"), QStringLiteral("0"));
    TObjUser u;
    u.Laden(rows);
    EXPECT_TRUE(u.GetAutoBackUp());
    EXPECT_FALSE(u.GetHilfePanelVisible()) << "no embedded help: no help panel";
    EXPECT_FALSE(u.GetDontUseEmbeddedHelp());
    EXPECT_TRUE(u.GetBLZKtoNrPruefen());
    EXPECT_TRUE(u.GetOnlineExperte());
    // Still before the save: the load itself has replaced the stored 0 by -1.
    EXPECT_EQ(stored(QStringLiteral("OnlineExperte")).toString(), QStringLiteral("-1"));
    EXPECT_EQ(stored(QStringLiteral("HilfePanelVisible")).toString(), QStringLiteral("0"));

    u.SetAutoBackUp(false);
    u.Speichern(rows);
    // One row proves that the save updated the row of group "user" and did not insert another
    // under "User".
    EXPECT_EQ(count(QStringLiteral("AutoBackUp")), 1);
    EXPECT_EQ(stored(QStringLiteral("AutoBackUp")).toString(), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("Fremd")).toString(), QStringLiteral("bleibt"));
}

TEST_F(Einstellungen, VaultPasswordIsNeverStoredInTheClear)
{
    // The settings file keeps the seal key: no desktop keyring is asked.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString geheim = QStringLiteral("Tresor-Geheimnis 1");
    // Each stored form the password may have in a data file; all of them must load to the same
    // text and be a seal after the save.
    struct Case {
        const char* name;
        QString storedForm;
    } cases[] = {
        {"plain text of an old file", geheim},
        {"enciphered with the stored password", QLatin1Char('(') + RC4HexEncrypt(geheim, QStringLiteral("HASHWERT")) + QLatin1Char(')')},
        {"oldest form with the installation key", RC4HexEncrypt(geheim, entities::TresorAltSchluessel())},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        exec(QStringLiteral("DELETE FROM Userdaten"));
        row(1, QStringLiteral("User"), QStringLiteral("Passwort"), QStringLiteral("HASHWERT"));
        row(2, QStringLiteral("User"), QStringLiteral("Datentresorkennwort"), t.storedForm);
        // The flag row marks an enciphered value. Plain text is stored without it, so the load has
        // to take the value as it stands.
        if (t.storedForm != geheim)
            row(3, QStringLiteral("User"), QStringLiteral("DtKennwortCrypted"), QStringLiteral("-1"));
        TObjUser u;
        u.Laden(rows);
        EXPECT_EQ(u.GetDatentresorKennwort(), geheim);
        // The password was not changed, yet this save must leave a seal in place of the older
        // form.
        u.Speichern(rows);
        const QString s = stored(QStringLiteral("Datentresorkennwort")).toString();
        EXPECT_TRUE(entities::IsTresorSiegel(s)) << s.toStdString();
        EXPECT_FALSE(s.contains(geheim));
        EXPECT_NE(s, QLatin1Char('(') + RC4HexEncrypt(geheim, QStringLiteral("HASHWERT")) + QLatin1Char(')'));
        TObjUser v;
        v.Laden(rows);
        EXPECT_EQ(v.GetDatentresorKennwort(), geheim);
        v.Speichern(rows);
        // Compares the whole seal text, so sealing the same password anew with a different result
        // would show up here.
        EXPECT_EQ(stored(QStringLiteral("Datentresorkennwort")).toString(), s) << "an unchanged password is not rewritten";
    }

    // A seal made with another user's key, or changed, opens to nothing: the vault asks again.
    const QString s = stored(QStringLiteral("Datentresorkennwort")).toString();
    QString tampered = s;
    // Whatever stands at this position, the replacement differs from it: 0 becomes 1, anything
    // else becomes 0.
    tampered[5] = tampered[5] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    // Filled beforehand, so the check below shows that a failed opening empties the result and
    // does not leave it alone.
    QString plain = QStringLiteral("x");
    EXPECT_FALSE(entities::OpenTresorSiegel(tampered, plain));
    EXPECT_TRUE(plain.isEmpty());
    platform::Registry reg;
    ASSERT_TRUE(reg.openKey(kProductBaseKey + QStringLiteral("\\Datentresor"), true));
    // Succeeds only if the key was in the settings file, which holds because no session bus is
    // reachable. The stored seal then has no matching key, and the load must give an empty
    // password.
    ASSERT_TRUE(reg.deleteValue(QStringLiteral("Siegelschluessel")));
    TObjUser w;
    w.Laden(rows);
    EXPECT_TRUE(w.GetDatentresorKennwort().isEmpty());
}

TEST_F(Einstellungen, FoldersBesideTheDataFile)
{
    TObjUser u;
    u.Laden(rows);
    const QString backup = u.GetBackupPfad();
    EXPECT_TRUE(backup.endsWith(QStringLiteral("Backup/")));
    u.SetBackupPfad(backup.toUpper());
    // Letter case is ignored in the comparison, so the upper-case path counts as the default and
    // the stored text stays empty.
    EXPECT_TRUE(u.GetText(QStringLiteral("BackupPfad")).isEmpty()) << "the default folder (any letter case) is not stored";
    u.SetBackupPfad(QStringLiteral("/srv/sicherung"));
    // The getter returns the folder with a closing slash although it was set without one.
    EXPECT_EQ(u.GetBackupPfad(), QStringLiteral("/srv/sicherung/"));
    // The documents folder takes its name from the data file without its extension: haushalt.pxd
    // gives haushalt.Dokumente/.
    u.DatenbankDatei = QStringLiteral("/daten/haushalt.pxd");
    EXPECT_TRUE(u.GetDokumentePfad().endsWith(QStringLiteral("haushalt.Dokumente/")));
}
