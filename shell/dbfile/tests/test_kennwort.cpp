#include "data/crypto/uDefaultPasswords.h"
#include "data/crypto/uDesCrypt.h"
#include "platform/Registry.h"
#include "shell/dbfile/tests/DbFileFixture.h"

#include <QLineEdit>
#include <QPushButton>

using namespace px;
using namespace px::shell;
using px::test::DbFileCase;

namespace {
// Opens the named vault with the password straight through the library.
int openVault(const QString& name, const QString& password)
{
    platform::tresor::DtVaultRecord r{};
    platform::tresor::putText(r.name, sizeof r.name, name);
    platform::tresor::putText(r.password, sizeof r.password, password);
    const int rc = platform::tresor::DT_Open(&r);
    platform::tresor::DT_Close();
    return rc;
}
} // namespace

TEST_F(DbFileCase, PasswordChangeCasesWithTheVaultFollowing)
{
    struct Case {
        const char* label;
        QString next;
        int code;
    } cases[] = {
        {"7 characters", QStringLiteral("abcdefg"), 2},
        {"8 characters", QStringLiteral("abcdefgh"), 0},
        {"23 characters", QString(23, QLatin1Char('x')), 0},
        {"24 characters", QString(24, QLatin1Char('y')), 3},
        {"empty = none", QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        neu(QStringLiteral("k%1").arg(c.code) + QString::number(c.next.size()));
        TObjUser& user = ObjUser();
        const QString vault = user.GetDatentresorname();
        const QString oldVaultPassword = user.GetDatentresorKennwort();
        const QString oldHash = user.GetPasswort();
        EXPECT_EQ(ChangeDateiKennwort(QString(), c.next, true), c.code);
        if (c.code != 0) {
            EXPECT_EQ(user.GetPasswort(), oldHash);
            EXPECT_EQ(user.GetDatentresorKennwort(), oldVaultPassword);
            EXPECT_EQ(openVault(vault, oldVaultPassword), 0);
        } else {
            EXPECT_EQ(user.GetPasswort(), HashPasswordDES(c.next.isEmpty() ? DefaultDatenbankPasswort() : c.next));
            // The vault was re-sealed: the old password no longer opens it, the stored one does,
            // and neither is the user's password.
            const QString stored = user.GetDatentresorKennwort();
            EXPECT_NE(stored, oldVaultPassword);
            EXPECT_NE(stored, c.next);
            EXPECT_NE(openVault(vault, oldVaultPassword), 0);
            EXPECT_EQ(openVault(vault, stored), 0);
            // The user's password is kept nowhere in the data file or the settings store.
            user.Speichern();
            CloseDatenbank();
            if (!c.next.isEmpty()) {
                EXPECT_FALSE(read(base(QStringLiteral("k%1").arg(c.code) + QString::number(c.next.size())) + QStringLiteral(".pxd"))
                                 .contains(c.next.toUtf8()));
                EXPECT_FALSE(read(platform::Registry::storeFile(platform::RegRoot::CurrentUser)).contains(c.next.toUtf8()));
            }
        }
        CloseDatenbank();
        DbState() = TDbShellState{};
    }
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(DbFileCase, PasswordChangeRefusalsChangeNothing)
{
    neu(QStringLiteral("haushalt"));
    TObjUser& user = ObjUser();
    ASSERT_EQ(ChangeDateiKennwort(QString(), QStringLiteral("erstes123"), true), 0);
    // Wrong old password.
    EXPECT_EQ(ChangeDateiKennwort(QStringLiteral("falsch123"), QStringLiteral("zweites12"), false), 1);
    EXPECT_TRUE(shown(QStringLiteral("Das alte Kennwort ist nicht korrekt.")));
    EXPECT_EQ(user.GetPasswort(), HashPasswordDES(QStringLiteral("erstes123")));

    // The vault cannot follow (its stored password no longer opens it): code 4, nothing changed.
    const QString hash = user.GetPasswort();
    user.SetDatentresorKennwort(DefaultDatenbankPasswort() + QStringLiteral("1"));
    EXPECT_EQ(ChangeDateiKennwort(QStringLiteral("erstes123"), QStringLiteral("zweites12"), false), 4);
    EXPECT_EQ(user.GetPasswort(), hash);
    EXPECT_EQ(notices.size(), 1);

    // A vault password the user chose keeps it; only the notice says so.
    user.SetDatentresorKennwort(QStringLiteral("eigenesTresorKW"));
    EXPECT_EQ(ChangeDateiKennwort(QStringLiteral("erstes123"), QStringLiteral("zweites12"), false), 0);
    EXPECT_EQ(user.GetDatentresorKennwort(), QStringLiteral("eigenesTresorKW"));
    EXPECT_EQ(notices.size(), 2);
    EXPECT_EQ(notices.last(), KennwortHinweisText());
}

TEST_F(DbFileCase, PasswordDialog)
{
    neu(QStringLiteral("haushalt"));
    TFormPasswort dlg(true);
    EXPECT_FALSE(dlg.EditPasswortOld->isEnabled());
    EXPECT_EQ(dlg.EditPasswort1->maxLength(), 23);
    dlg.EditPasswort1->setText(QStringLiteral("abcdefgh"));
    dlg.EditPasswort2->setText(QStringLiteral("abcdefgX"));
    dlg.btnOkClick();
    EXPECT_TRUE(shown(QStringLiteral("Die doppelte Eingabe des Kennwortes stimmt nicht überein.")));
    EXPECT_TRUE(dlg.EditPasswort1->text().isEmpty());
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));

    dlg.EditPasswort1->setText(QStringLiteral("kurz"));
    dlg.EditPasswort2->setText(QStringLiteral("kurz"));
    dlg.btnOkClick();
    EXPECT_TRUE(shown(QStringLiteral("Mindestlänge von 8 Zeichen")));
    EXPECT_TRUE(dlg.EditPasswort2->text().isEmpty());

    // The disabled old-password edit stands for no password.
    dlg.EditPasswort1->setText(QStringLiteral("abcdefgh"));
    dlg.EditPasswort2->setText(QStringLiteral("abcdefgh"));
    dlg.btnOkClick();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(ObjUser().GetPasswort(), HashPasswordDES(QStringLiteral("abcdefgh")));
    // The user is told that it worked.
    EXPECT_TRUE(shown(QStringLiteral("Das Kennwort der Datendatei wurde geändert.")));
}

TEST_F(DbFileCase, VaultStepsNameLimitStandardPasswordAndMissingLibrary)
{
    neu(QStringLiteral("haushalt"));
    TObjUser& user = ObjUser();
    const QString name23(23, QLatin1Char('n'));
    ASSERT_EQ(DatentresorAnmelden(name23, dir.filePath(QStringLiteral("DT")), DefaultDatenbankPasswort()), 0);

    // 23 characters open; "Standard" stands for the data-file password.
    user.SetDatentresorname(name23);
    user.SetDatentresorKennwort(QStringLiteral("Standard"));
    TresorOpen(false);
    EXPECT_TRUE(TresorIsOpen());
    EXPECT_EQ(TresorInsertEntry(QStringLiteral("PIN"), QStringLiteral("1234"), QString(), 1, QString()), 0);
    EXPECT_EQ(TresorInsertEntry(QStringLiteral("PIN"), QStringLiteral("1234"), QString(), 1, QString()), -107);
    TresorClose();
    EXPECT_FALSE(TresorIsOpen());

    // 24 characters: the warning and no open call.
    user.SetDatentresorname(QString(24, QLatin1Char('n')));
    const QString before = LetzteTresorMeldung();
    TresorOpen(true);
    EXPECT_TRUE(shown(QStringLiteral("Der Datentresorname darf max. 23 Zeichen lang sein!")));
    EXPECT_EQ(LetzteTresorMeldung(), before);
    EXPECT_FALSE(TresorIsOpen());

    // Without the library every step is a logged no-op with -9999.
    SetDatentresorLadefehler(QStringLiteral("nicht installiert"));
    EXPECT_EQ(DatentresorAnmelden(QStringLiteral("x"), QString(), QStringLiteral("pw123456")), kTresorNichtGeladen);
    EXPECT_EQ(LetzteTresorMeldung(), QStringLiteral("Fehler beim Laden der Tresor dll.\r\nnicht installiert"));
    EXPECT_FALSE(TresorIsOpen());
    SetDatentresorLadefehler(QString());
}
