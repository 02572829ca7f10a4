/*
 * Tests the rules for vault names, entry names and passwords at three levels: the plain check
 * function with a table of inputs, the entry functions on a stored vault, and the dialog itself.
 * The dialog test also follows what ends up in the shared user object and on disk. Its steps build
 * on each other, since each dialog starts from the vaults and user data left by the steps before.
 */
#include "data/crypto/uDefaultPasswords.h"
#include "entities/settings/uObjUser.h"
#include "platform/Tresor.h"
#include "shell/dbfile/tests/DbFileFixture.h"
#include "shell/security/frmDTPasswort.h"
#include "shell/security/uDTPasswort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace px;
using namespace px::shell;
using px::test::DbFileCase;
namespace tr = px::platform::tresor;

TEST(DTPasswort, ChecksOfTheDialog)
{
    // The names already in use. FAMILIE in the table collides with Familie here, so a new name is
    // compared without regard to case.
    const QStringList listed{QStringLiteral("Familie"), QStringLiteral("Geschaeft")};
    // 23 characters is the longest vault name accepted; rows that append one more character expect
    // a refusal.
    const QString n23(23, QLatin1Char('n'));
    struct Case {
        const char* name;
        // The first flag is true for a new vault; name, password and repeated password follow, and
        // the last flag asks for the password to be stored. For an existing vault the two
        // passwords are compared only if that flag is set: "a" and "b" pass without it, sicher123
        // and sicher12 fail with it.
        TDTPasswortEingabe in;
        const char* message; // empty: accepted
        // Expected only when the passwords are at fault; a complaint about the name leaves the
        // typed passwords in place.
        bool cleared;
    } cases[] = {
        {"new ok", {true, n23, QStringLiteral("sicher123"), QStringLiteral("sicher123"), true}, "", false},
        {"new name short", {true, QStringLiteral("ab"), QStringLiteral("sicher123"), QStringLiteral("sicher123"), false}, "mindestens 3 Stellen", false},
        {"new name 24", {true, n23 + QLatin1Char('x'), QStringLiteral("sicher123"), QStringLiteral("sicher123"), false}, "mindestens 3 Stellen", false},
        {"new name taken", {true, QStringLiteral("FAMILIE"), QStringLiteral("sicher123"), QStringLiteral("sicher123"), false}, "existiert bereits ein Tresor", false},
        {"new passwords differ", {true, QStringLiteral("Neu"), QStringLiteral("sicher123"), QStringLiteral("sicher124"), false}, "stimmt nicht überein", true},
        {"new password 7", {true, QStringLiteral("Neu"), QStringLiteral("kurz123"), QStringLiteral("kurz123"), false}, "Mindestlänge von 8", true},
        {"new password 24", {true, QStringLiteral("Neu"), QString(24, QLatin1Char('p')), QString(24, QLatin1Char('p')), false}, "Mindestlänge von 8", true},
        {"existing without store compares nothing", {false, QStringLiteral("Familie"), QStringLiteral("a"), QStringLiteral("b"), false}, "", false},
        {"existing with store compares", {false, QStringLiteral("Familie"), QStringLiteral("sicher123"), QStringLiteral("sicher12"), true}, "stimmt nicht überein", true},
        {"existing empty", {false, QString(), QString(), QString(), false}, "Bitte wählen Sie einen existierenden", false},
        {"existing 24 refused, not cut", {false, n23 + QLatin1Char('x'), QString(), QString(), false}, "max. 23 Zeichen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDTPasswortPruefung p = PruefeDTPasswort(c.in, listed);
        EXPECT_EQ(p.ok, *c.message == 0);
        // Only a fragment is compared, so the rest of the message may be reworded.
        EXPECT_TRUE(p.meldung.contains(QString::fromUtf8(c.message))) << p.meldung.toStdString();
        EXPECT_EQ(p.kennwortLeeren, c.cleared);
    }
}

TEST_F(DbFileCase, LongEntryNamesAreRefusedNotCutIntoAnother)
{
    ASSERT_EQ(DatentresorAnmelden(QStringLiteral("eintraege"), base(QStringLiteral("DT")), QStringLiteral("sicher123")), 0);
    // One character above the limit of 23 is refused here as well, not just in the dialog's check.
    EXPECT_EQ(DatentresorAnmelden(QString(24, QLatin1Char('v')), base(QStringLiteral("DT")), QStringLiteral("sicher123")), tr::DT_ERR_NAME);
    ObjUser().SetDatentresorname(QStringLiteral("eintraege"));
    ObjUser().SetDatentresorKennwort(QStringLiteral("sicher123"));
    TresorOpen(false);
    ASSERT_TRUE(TresorIsOpen());
    const QString name31(31, QLatin1Char('k'));
    ASSERT_EQ(TresorInsertEntry(name31, QStringLiteral("PIN"), QString(), 1, QString()), 0);
    // Both names are just too long. The first would become name31 itself if it were cut to 31
    // characters. The second has only 31 characters, but ü takes two bytes in UTF-8, which makes
    // 32 bytes, so counting characters would not be enough.
    for (const QString& longer : {name31 + QLatin1Char('x'), QString(30, QLatin1Char('k')) + QStringLiteral("ü")}) {
        SCOPED_TRACE(longer.toStdString());
        EXPECT_EQ(TresorInsertEntry(longer, QStringLiteral("anders"), QString(), 2, QString()), tr::DT_ERR_NAME);
        // Deleting has to refuse too, since a shortened name would hit the existing entry.
        EXPECT_EQ(TresorDeleteEntry(longer, QString(), QString(), 0, QString()), tr::DT_ERR_NAME);
    }
    tr::Entry e;
    ASSERT_TRUE(tr::findEntry(name31, e));
    // The first entry still has its text and is the only one, so the refused calls neither
    // overwrote, removed nor added anything.
    EXPECT_EQ(e.text1, QStringLiteral("PIN"));
    EXPECT_EQ(tr::entryCount(), 1);
}

TEST_F(DbFileCase, VaultDialogCreatesOrChoosesAVault)
{
    neu(QStringLiteral("haushalt")); // its vault is the first one listed
    {
        TFormDTPasswort d;
        d.Init(2);
        // Mode 2, choosing an existing vault, was requested, but Init falls back to mode 1,
        // creating one.
        EXPECT_EQ(d.Mode(), 1) << "with one vault only a new one can be made";
        EXPECT_EQ(d.EditDTName->text(), QStringLiteral("haushalt"));
        EXPECT_FALSE(d.RadioUebernehmen->isEnabled());
        d.EditDTName->setText(QStringLiteral("Zweiter"));
        d.EditPasswort1->setText(QStringLiteral("sicher123"));
        d.EditPasswort2->setText(QStringLiteral("sicher123"));
        // Without storing, the user object gets the new vault's name but an empty password, as
        // checked below.
        d.CheckPXAblage->setChecked(false);
        d.btnOkClick();
        EXPECT_EQ(d.result(), int(mrOk));
    }
    EXPECT_FALSE(tr::vaultFile(QStringLiteral("Zweiter")).isEmpty());
    EXPECT_EQ(ObjUser().GetDatentresorname(), QStringLiteral("Zweiter"));
    EXPECT_TRUE(ObjUser().GetDatentresorKennwort().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(base(QStringLiteral("DT/Zweiter.trs"))));

    // The user's own vault with a generated password locks the password edits.
    ObjUser().SetDatentresorname(QStringLiteral("haushalt"));
    // A stored password that begins with the default database password counts as generated. It
    // must be set before Init, which derives the locked edits from it.
    ObjUser().SetDatentresorKennwort(DefaultDatenbankPasswort() + QStringLiteral("xyz"));
    // This dialog stays open while a second one is confirmed below, and is used again afterwards
    // to switch vaults.
    TFormDTPasswort d;
    d.Init(2);
    // Two vaults exist by now, so the requested mode 2 is kept.
    ASSERT_EQ(d.Mode(), 2);
    EXPECT_EQ(d.ComboDTName->currentText(), QStringLiteral("haushalt"));
    EXPECT_FALSE(d.EditPasswort1->isEnabled());
    EXPECT_TRUE(d.CheckPXAblage->isChecked());
    EXPECT_FALSE(d.CheckPXAblage->isEnabled());
    {
        // Chosen as it is, it is taken with its stored password.
        TFormDTPasswort gewaehlt;
        gewaehlt.Init(2);
        gewaehlt.btnOkClick();
        EXPECT_EQ(gewaehlt.result(), int(mrOk));
        // The length rule is for typed passwords and must not stop a vault that is taken over
        // unchanged.
        EXPECT_FALSE(shown(QStringLiteral("Mindestlänge")));
        EXPECT_EQ(ObjUser().GetDatentresorname(), QStringLiteral("haushalt"));
        EXPECT_EQ(ObjUser().GetDatentresorKennwort(), DefaultDatenbankPasswort() + QStringLiteral("xyz"));
    }
    // Leaving the user's own vault releases the check box, because the generated password belongs
    // to haushalt only.
    d.ComboDTName->setCurrentText(QStringLiteral("Zweiter"));
    EXPECT_TRUE(d.CheckPXAblage->isEnabled());
    d.CheckPXAblage->setChecked(false);
    EXPECT_FALSE(d.EditPasswort1->isEnabled());
    d.btnOkClick();
    EXPECT_EQ(d.result(), int(mrOk));
    EXPECT_EQ(ObjUser().GetDatentresorname(), QStringLiteral("Zweiter"));
    // The password of haushalt must not remain beside the name Zweiter, or the user object would
    // pair a vault with a foreign password.
    EXPECT_TRUE(ObjUser().GetDatentresorKennwort().isEmpty());
}
