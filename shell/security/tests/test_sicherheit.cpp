/*
 * Runs the security wizard, the password change and the login by biometric mouse against data
 * files made by the shared fixture. The wizard tests click through the pages the way a user would
 * and then read the result from the user object, the header or the help panel. The mouse tests put
 * an in-memory device in place of the real one, enrol the open file and then reopen it, counting
 * password prompts to see whether the finger was enough. Device and login hooks outlive a single
 * test, so a test that installs them resets them at its end.
 */
#include "controls/set/uVeltrumControls.h"
#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "entities/settings/uObjUser.h"
#include "platform/BioMaus.h"
#include "platform/Registry.h"
#include "shell/dbfile/tests/DbFileFixture.h"
#include "shell/security/frmSicherheitsAssistent.h"
#include "shell/security/uBioMaus.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace px;
using namespace px::shell;
using px::test::DbFileCase;

TEST_F(DbFileCase, SecurityWizardStandardSetsAPasswordAndCustomRemovesIt)
{
    neu(QStringLiteral("haushalt"));
    ASSERT_FALSE(HatKennwort());
    {
        // The inner block destroys the first wizard before the second is built, so the second has
        // to take its state from what Finish stored rather than from a dialog that is still alive.
        TdlgSicherheitsAssistent w;
        w.Init();
        w.show();
        EXPECT_TRUE(w.rbSicherheitBenutzer->isChecked()) << "a new file is not at the standard level";
        w.rbSicherheitStandard->click();
        ASSERT_TRUE(w.NextPage());
        ASSERT_EQ(w.ActivePage(), w.TabKennwort);
        // On the standard path the password page is the last one, so it must offer Finish and no
        // Next. In the custom path below, the same page leads on to further pages.
        EXPECT_FALSE(w.HasNextPage(w.TabKennwort));
        EXPECT_TRUE(w.IsFinishPage(w.TabKennwort));
        EXPECT_TRUE(w.pnlAltesKennwort->isHidden());
        // Finish with an empty field must fail and leave the wizard usable, because the same
        // dialog is filled in and finished further down.
        EXPECT_FALSE(w.Finish()) << "standard needs a password";
        EXPECT_TRUE(shown(QStringLiteral("Ihr Kennwort muss mindestens 8 Zeichen lang sein.")));
        // Both entries have nine characters and so pass the length rule of eight. They differ only
        // in the last digit, which leaves the mismatch as the sole reason for refusal. The refusal
        // empties the field, so the password is typed again below.
        w.dfKennwort->setText(QStringLiteral("sicher123"));
        w.dfKennwortWiederholung->setText(QStringLiteral("sicher124"));
        EXPECT_FALSE(w.Finish());
        EXPECT_TRUE(w.dfKennwort->text().isEmpty());
        w.cbKennwortKlartext->setChecked(true);
        EXPECT_TRUE(w.pnlKennwortWiederholung->isHidden());
        w.dfKennwort->setText(QStringLiteral("sicher123"));
        ASSERT_TRUE(w.Finish()) << "with the clear-text view no repetition is needed";
    }
    // This reference is used again after the second wizard has finished, so the test also relies
    // on the user object staying the same one throughout.
    TObjUser& u = ObjUser();
    // What is stored is the hash of the typed text, so the comparison has to hash the expected
    // password too.
    EXPECT_EQ(u.GetPasswort(), HashPasswordDES(QStringLiteral("sicher123")));
    EXPECT_TRUE(u.GetDatenbankPacken());
    EXPECT_EQ(u.GetAnzBackupDateien(), 5);
    EXPECT_EQ(u.GetOnlineProtokollTage(), 120);
    EXPECT_TRUE(u.GetCheckForUpdate());
    EXPECT_EQ(u.GetCheckTrandorUpdate(), 1);
    // The text "sicher12" is the common start of both typed passwords, sicher123 and sicher124, so
    // one search covers the accepted and the rejected entry in every message box.
    for (const MsgBoxRequest& r : boxes->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("sicher12")));

    // The second run starts from a file that has a password. That is why the old-password panel,
    // hidden in the first run, is now expected to be visible.
    TdlgSicherheitsAssistent w;
    w.Init();
    w.show();
    EXPECT_TRUE(w.rbSicherheitStandard->isChecked());
    w.rbSicherheitBenutzer->click();
    ASSERT_TRUE(w.NextPage());
    ASSERT_EQ(w.ActivePage(), w.TabSicherheitDatenbank);
    // Choosing no backup is what later turns the backup count from 5 to 0.
    w.rbDatenbankBackupNein->setChecked(true);
    ASSERT_TRUE(w.NextPage());
    ASSERT_EQ(w.ActivePage(), w.TabSicherheitAnmeldung);
    w.rbSicherheitKeinKennwort->setChecked(true);
    ASSERT_TRUE(w.NextPage());
    ASSERT_EQ(w.ActivePage(), w.TabKennwort);
    EXPECT_FALSE(w.pnlAltesKennwort->isHidden());
    EXPECT_TRUE(w.pnlKennwort->isHidden()) << "removing the password asks only for the old one";
    // The old password field is still empty here, so the page must not let go. Only the correct
    // old password opens the way to the next page.
    EXPECT_FALSE(w.NextPage());
    EXPECT_TRUE(shown(QStringLiteral("Bitte geben Sie Ihr bisheriges Kennwort korrekt ein.")));
    w.dfAltesKennwort->setText(QStringLiteral("sicher123"));
    ASSERT_TRUE(w.NextPage());
    ASSERT_EQ(w.ActivePage(), w.TabDatentresorVerwendenFrage);
    w.rbDatentresorNein->setChecked(true);
    // Walks through the remaining pages with their defaults, so the test does not depend on how
    // many there are. The check after the loop makes sure it ended on the expected last page.
    while (w.HasNextPage(w.ActivePage()))
        ASSERT_TRUE(w.NextPage());
    ASSERT_EQ(w.ActivePage(), w.TabBelegDrucken);
    w.rbBelegDruckenAufforderung->setChecked(true);
    ASSERT_TRUE(w.Finish());
    EXPECT_FALSE(HatKennwort());
    EXPECT_EQ(u.GetAnzBackupDateien(), 0);
    EXPECT_EQ(u.GetBelegdrucken(), 1);
    EXPECT_TRUE(u.GetDatentresorname().isEmpty());
}

TEST_F(DbFileCase, SecurityWizardExplainsTheLevelsAndHowToChooseAPassword)
{
    neu(QStringLiteral("haushalt"));
    TdlgSicherheitsAssistent w;
    w.Init();
    w.show();
    // The lambda reads the header anew at each call, so the same expression can be compared before
    // and after a page change. The lines are joined without a separator.
    const auto kopf = [&w] { return w.lblHeaderText->HTMLText().join(QString()); };
    EXPECT_EQ(kopf(), QStringLiteral("<b>Sicherheitseinstellungen</b><br>Wahl der Sicherheitsstufe"));
    for (QLabel* l : {w.lblSicherheitStandard, w.lblSicherheitBenutzer}) {
        // In Qt isVisible is true only if all parents are shown as well, so this also proves that
        // the labels sit on the current page. It needs the show call above.
        EXPECT_TRUE(l->isVisible());
        EXPECT_GT(l->text().size(), 40) << "each level says what it does";
    }
    w.rbSicherheitStandard->click();
    ASSERT_TRUE(w.NextPage());
    ASSERT_EQ(w.ActivePage(), w.TabKennwort);
    EXPECT_EQ(kopf(), QStringLiteral("<b>Sicherheitseinstellungen</b><br>Wahl Ihres Pennox Kennworts"));
    EXPECT_TRUE(w.lblKennwortText->text().startsWith(QStringLiteral("Mit diesem Kennwort schützen Sie Ihre Daten")));
    EXPECT_TRUE(w.lblKennwortTipp->isVisible());
    EXPECT_TRUE(w.lblKennwortTipp->text().startsWith(QStringLiteral("Tipp:")));
    EXPECT_EQ(w.dfKennwort->placeholderText(), QStringLiteral("mindestens 8 Zeichen"));
    // Going back must restore the header of the first page, not just switch the page.
    ASSERT_TRUE(w.PrevPage());
    EXPECT_EQ(kopf(), QStringLiteral("<b>Sicherheitseinstellungen</b><br>Wahl der Sicherheitsstufe"));
}

TEST_F(DbFileCase, SecurityWizardLoginChoicesLeadToThePasswordPage)
{
    neu(QStringLiteral("haushalt"));
    // Each round builds a new wizard, so the table cannot hold pointers to buttons. It holds
    // pointers to members, which are applied to the wizard of that round.
    struct Case {
        const char* name;
        QRadioButton* TdlgSicherheitsAssistent::*button;
        bool toPassword;
    } cases[] = {
        {"none without password", &TdlgSicherheitsAssistent::rbSicherheitKeinKennwort, false},
        {"password", &TdlgSicherheitsAssistent::rbSicherheitKennwort, true},
        {"chip card", &TdlgSicherheitsAssistent::rbSicherheitChipkarte, true},
        {"keyboard", &TdlgSicherheitsAssistent::rbSicherheitMicrosoft, true},
        {"mouse", &TdlgSicherheitsAssistent::rbSicherheitSiemens, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TdlgSicherheitsAssistent w;
        w.Init();
        w.show();
        w.rbSicherheitBenutzer->click();
        ASSERT_TRUE(w.NextPage());
        // The first step leaves the level page for the database page, the second leads to the
        // login page, where the button under test sits.
        ASSERT_TRUE(w.NextPage());
        (w.*c.button)->setChecked(true);
        ASSERT_TRUE(w.NextPage());
        // The file has no password yet. Choosing none therefore leaves nothing to ask for, and the
        // wizard skips the password page and goes straight to the vault question.
        EXPECT_EQ(w.ActivePage(), c.toPassword ? w.TabKennwort : w.TabDatentresorVerwendenFrage);
    }
}

namespace {
// Device kept in memory. The key is folder and user joined without a separator, and the tests
// build the same key to look into it. The two flags let a test make enrolment or recognition fail
// while the stored data stays as it is.
struct FakeMouse : platform::biomaus::Device {
    QMap<QString, QString> stored; // folder + user -> text
    bool recognise = true;
    bool enrol = true;
    // The folder parameter could be changed by a device, but this one leaves it alone, so the
    // archive keeps the folder the caller passed in.
    bool newUser(QString& folder, const QString& user, const QString&, const QString& text) override
    {
        if (enrol)
            stored[folder + user] = text;
        return enrol;
    }
    // The stored text is handed out even when recognition fails, so a caller must go by the return
    // value and not by whether the text is filled. An unknown key gives an empty text and false.
    bool verifyingUser(const QString& folder, const QString& user, const QString&, QString& out) override
    {
        out = stored.value(folder + user);
        return recognise && stored.contains(folder + user);
    }
    // Overwrites or creates the entry whatever the two flags say, so a change of the stored text
    // succeeds even while recognition is switched off.
    bool changeUserData(const QString& folder, const QString& user, const QString&, const QString& text) override
    {
        stored[folder + user] = text;
        return true;
    }
};
} // namespace

TEST_F(DbFileCase, BiometricMouseLogin)
{
    neu(QStringLiteral("haushalt"));
    SetBioMausDatenbankname(QStringLiteral("haushalt"));
    ObjUser().SetPasswort(HashPasswordDES(QStringLiteral("sicher123")));

    // No device here: the login falls back after the missing-library message.
    EXPECT_FALSE(IsBioMausInstalliert());
    EXPECT_FALSE(BioMausRegistrieren());
    EXPECT_FALSE(BioMausLogin());
    EXPECT_TRUE(shown(QStringLiteral("VQZSBMP.DLL")));

    auto mouse = std::make_shared<FakeMouse>();
    platform::biomaus::setDevice(mouse);
    EXPECT_TRUE(IsBioMausInstalliert());
    QDir bio(BiometrieOrdner());
    // Archiv_2 exists beforehand to pin down the numbering. The first enrolment must take the free
    // number 1, and with 1 and 2 taken the next proposal must be Archiv_3.
    bio.mkpath(QStringLiteral("Archiv_2"));
    mouse->enrol = false;
    EXPECT_FALSE(BioMausRegistrieren());
    EXPECT_FALSE(bio.exists(QStringLiteral("Archiv_1"))) << "a failed enrolment leaves no folder";
    mouse->enrol = true;
    ASSERT_TRUE(BioMausRegistrieren());
    EXPECT_EQ(ObjUser().GetBiometrieMouse(), QStringLiteral("Archiv_1"));
    EXPECT_TRUE(IsBioMausBenutzer());
    EXPECT_TRUE(NeuerBiometrieArchivPfad().endsWith(QStringLiteral("Archiv_3")));
    EXPECT_TRUE(BioMausLogin());

    // The password changed without storing it again: the finger no longer opens the file.
    ObjUser().SetPasswort(HashPasswordDES(QStringLiteral("anders123")));
    EXPECT_FALSE(BioMausLogin());
    // Replaces the text stored on the device by the hash the user object now holds. Both sides
    // agree again and the login works without a new enrolment.
    ASSERT_TRUE(BioMausChangeUserData(ObjUser().GetBiometrieMouse(), QStringLiteral("haushalt"), ObjUser().GetPasswort()));
    EXPECT_TRUE(BioMausLogin());
    // Stored text and password match at this point, so only the failed recognition can cause the
    // refusal.
    mouse->recognise = false;
    EXPECT_FALSE(BioMausLogin());

    EXPECT_TRUE(DeleteBiometrieDaten(QStringLiteral("Archiv_1")));
    // A name that leads out of the archive folder must be refused, not resolved.
    EXPECT_FALSE(DeleteBiometrieDaten(QStringLiteral("../Biometrie")));
    platform::biomaus::setDevice(nullptr);
}

TEST_F(DbFileCase, FingerOpensTheFileAndFollowsPasswordChanges)
{
    auto mouse = std::make_shared<FakeMouse>();
    platform::biomaus::setDevice(mouse);
    InstallBioMausAnmeldung();
    neu(QStringLiteral("haushalt"));
    // A result of 0 means success. The empty old password fits because the new file has none yet.
    ASSERT_EQ(ChangeDateiKennwort(QString(), QStringLiteral("sicher123"), true), 0);
    SetBioMausDatenbankname(QStringLiteral("haushalt"));
    ASSERT_TRUE(BioMausRegistrieren());
    const QString archiv = ObjUser().GetBiometrieMouse();
    ObjUser().Speichern();

    // A new password is stored with the finger again.
    ASSERT_EQ(ChangeDateiKennwort(QStringLiteral("sicher123"), QStringLiteral("geheim456"), true), 0);
    // The device entry must now hold the new hash. The lookup key is the full path of the archive
    // folder followed directly by the database name.
    EXPECT_EQ(mouse->stored.value(QDir(BiometrieOrdner()).filePath(archiv) + QStringLiteral("haushalt")),
              HashPasswordDES(QStringLiteral("geheim456")));

    struct Case {
        const char* name;
        bool recognise;
        bool opens;
    } cases[] = {{"finger recognised", true, true}, {"finger not recognised", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first round closes the file left open by the setup, the second the one opened by the
        // first round. Prompts are collected across calls, so the list is cleared before each
        // attempt.
        CloseDatenbankUI(true, false);
        asked.clear();
        mouse->recognise = c.recognise;
        EXPECT_EQ(OpenDatenbankDialog(base(QStringLiteral("haushalt")), QString(), true, false, false), c.opens);
        EXPECT_EQ(asked.size(), c.opens ? 0 : 1) << "the password prompt only when the finger fails";
    }

    // Removing the password removes the finger's archive as well.
    mouse->recognise = true;
    // The last round failed to open the file, so it has to be opened again before its password can
    // be removed.
    ASSERT_TRUE(OpenDatenbankDialog(base(QStringLiteral("haushalt")), QString(), true, false, false));
    ASSERT_EQ(ChangeDateiKennwort(QStringLiteral("geheim456"), QString(), true), 0);
    EXPECT_TRUE(ObjUser().GetBiometrieMouse().isEmpty());
    EXPECT_FALSE(QDir(BiometrieOrdner()).exists(archiv));
    for (const MsgBoxRequest& r : boxes->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("geheim456")));

    // Hooks and device are global state. Without this reset, later tests would still run with the
    // finger login installed.
    DbFileHooks() = TDbFileHooks{};
    platform::biomaus::setDevice(nullptr);
}

TEST_F(DbFileCase, FingerOpensAPackedFileThroughTheRememberedArchive)
{
    auto mouse = std::make_shared<FakeMouse>();
    platform::biomaus::setDevice(mouse);
    InstallBioMausAnmeldung();
    neu(QStringLiteral("haushalt"));
    ASSERT_EQ(ChangeDateiKennwort(QString(), QStringLiteral("sicher123"), true), 0);
    SetBioMausDatenbankname(QStringLiteral("haushalt"));
    ASSERT_TRUE(BioMausRegistrieren());
    const QString archiv = ObjUser().GetBiometrieMouse();
    ObjUser().Speichern();
    const QString hash = HashPasswordDES(QStringLiteral("sicher123"));
    const QString pxd = base(QStringLiteral("haushalt")) + QStringLiteral(".pxd");
    const QString pxz = base(QStringLiteral("haushalt")) + QStringLiteral(".pxz");

    // Only the folder is remembered, under the file's path; the hash stays out of the settings.
    EXPECT_EQ(GemerktesBiometrieArchiv(base(QStringLiteral("haushalt"))), archiv);
    EXPECT_EQ(GemerktesBiometrieArchiv(base(QStringLiteral("anders"))), QString());
    EXPECT_FALSE(read(platform::Registry::storeFile(platform::RegRoot::CurrentUser)).contains(hash.toUtf8()));

    // With false as first argument the close leaves only the packed .pxz, which the two checks
    // below confirm. The cases need this as their starting state.
    CloseDatenbankUI(false, false);
    ASSERT_TRUE(QFileInfo::exists(pxz));
    ASSERT_FALSE(QFileInfo::exists(pxd));

    // The first three cases must fail and leave the file packed, so each following case starts
    // from the same state. The last two are equal on purpose: the second shows that an archive
    // packed again after a finger login still opens with the same hash.
    struct Case {
        const char* name;
        bool recognise;
        bool remembered;
        QString stored; // what the device gives back
        bool opens;
    } cases[] = {
        {"finger not recognised", false, true, hash, false},
        {"nothing remembered for the file", true, false, hash, false},
        {"device gives back another hash", true, true, HashPasswordDES(QStringLiteral("falsch")), false},
        {"finger recognised", true, true, hash, true},
        {"again after packing with the finger's hash", true, true, hash, true},
    };
    const QString key = QDir(BiometrieOrdner()).filePath(archiv) + QStringLiteral("haushalt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.remembered)
            MerkeBiometrieArchiv(base(QStringLiteral("haushalt")), archiv);
        else
            VergissBiometrieArchiv(base(QStringLiteral("haushalt")));
        mouse->recognise = c.recognise;
        // Overwritten in every round, because the case before may have left another hash on the
        // device.
        mouse->stored[key] = c.stored;
        asked.clear();
        EXPECT_EQ(OpenDatenbankDialog(base(QStringLiteral("haushalt")), QString(), true, false, false), c.opens);
        EXPECT_EQ(asked.size(), c.opens ? 0 : 1) << "the password prompt only when the finger fails";
        // An opened file is closed again here, so that the checks on the folder below hold for
        // successful and failed rounds alike.
        if (c.opens) {
            EXPECT_TRUE(DbState().archived);
            EXPECT_EQ(ObjUser().GetPasswort(), hash);
            CloseDatenbankUI(false, false);
        }
        // The packed file stays as it was, and no unpacked copy is left beside it.
        EXPECT_TRUE(QFileInfo::exists(pxz));
        EXPECT_FALSE(QFileInfo::exists(pxd));
        // Hidden files are listed too, so a temporary file left behind would also make this
        // comparison fail.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("haushalt.pxz")}));
    }

    // Removing the password forgets the folder.
    ASSERT_TRUE(OpenDatenbankDialog(base(QStringLiteral("haushalt")), QString(), true, false, false));
    ASSERT_EQ(ChangeDateiKennwort(QStringLiteral("sicher123"), QString(), true), 0);
    EXPECT_EQ(GemerktesBiometrieArchiv(base(QStringLiteral("haushalt"))), QString());

    DbFileHooks() = TDbFileHooks{};
    platform::biomaus::setDevice(nullptr);
}

TEST_F(DbFileCase, RemovingTheFingerForgetsEveryFileOfItsArchive)
{
    // Two files share one archive and a third uses another. Deleting Archiv_1 must drop both of
    // its entries and leave the third untouched.
    MerkeBiometrieArchiv(base(QStringLiteral("a")), QStringLiteral("Archiv_1"));
    MerkeBiometrieArchiv(base(QStringLiteral("b")), QStringLiteral("Archiv_1"));
    MerkeBiometrieArchiv(base(QStringLiteral("c")), QStringLiteral("Archiv_2"));
    QDir(BiometrieOrdner()).mkpath(QStringLiteral("Archiv_1"));
    EXPECT_TRUE(DeleteBiometrieDaten(QStringLiteral("Archiv_1")));
    EXPECT_EQ(GemerktesBiometrieArchiv(base(QStringLiteral("a"))), QString());
    EXPECT_EQ(GemerktesBiometrieArchiv(base(QStringLiteral("b"))), QString());
    EXPECT_EQ(GemerktesBiometrieArchiv(base(QStringLiteral("c"))), QStringLiteral("Archiv_2"));
}

TEST_F(DbFileCase, HelpPanelShowsTheHintOfTheFocusedControl)
{
    neu(QStringLiteral("haushalt"));
    TdlgSicherheitsAssistent w;
    w.Init();
    w.show();
    // Qt gives a widget the focus only in the active window. Without this the hint would not
    // follow the setFocus calls.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(w.isActiveWindow());
    w.rbSicherheitStandard->setFocus();
    ASSERT_EQ(w.pnlHilfe->HTMLText().size(), 1);
    EXPECT_TRUE(w.pnlHilfe->HTMLText().first().contains(QStringLiteral("empfohlenen Einstellungen")));

    w.rbSicherheitBenutzer->click();
    ASSERT_TRUE(w.NextPage());
    // The field sits on the second page, so that page must be current before the field can take
    // the focus. Reading with value(0) gives an empty text for an empty list, where first() would
    // not be allowed.
    w.dfBackupPfad->setFocus();
    EXPECT_TRUE(w.pnlHilfe->HTMLText().value(0).contains(QStringLiteral("Sicherheitskopien abgelegt")));
    // A control without a hint of its own clears the panel.
    w.btnAbbruch->setFocus();
    EXPECT_TRUE(w.pnlHilfe->HTMLText().isEmpty());
}
