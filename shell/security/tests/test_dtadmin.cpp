/*
 * Runs the vault administration dialog from end to end over a real vault file. Two entries are
 * stored through the Tresor functions, the dialog then adds one, renames one and deletes one, and
 * the vault is reopened to compare what was kept. Each modal form gets its handler before the
 * click or call that opens it, so the handlers are nested in the order in which the forms appear.
 */
#include "entities/settings/uObjUser.h"
#include "platform/Tresor.h"
#include "shell/dbfile/tests/DbFileFixture.h"
#include "shell/dialogs/tests/DialogDriver.h"
#include "shell/security/frmDTAdmin.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

using namespace px;
using namespace px::shell;
using px::test::DbFileCase;
namespace tr = px::platform::tresor;

namespace {

void select(QTreeWidget* list, const QString& name)
{
    // Exactly one row must carry the name in column 0. A failing ASSERT leaves only this helper,
    // so the calling handler goes on with the row that was current before.
    const auto found = list->findItems(name, Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setCurrentItem(found.first());
}

} // namespace

// The menu item and the start-page link open the vault with its administration: the dialog runs
// over the open vault, and what it adds, changes and deletes is in the vault file afterwards.
TEST_F(DbFileCase, VaultAdministrationAddsChangesAndDeletesEntries)
{
    ASSERT_EQ(DatentresorAnmelden(QStringLiteral("Familie"), base(QStringLiteral("DT")), QStringLiteral("sicher123")), 0);
    // TresorOpen is given neither name nor password, so both are put into the user object first.
    ObjUser().SetDatentresorname(QStringLiteral("Familie"));
    ObjUser().SetDatentresorKennwort(QStringLiteral("sicher123"));
    TresorOpen(false);
    ASSERT_EQ(TresorInsertEntry(QStringLiteral("Giro"), QStringLiteral("12345"), QString(), 1, QString()), 0);
    ASSERT_EQ(TresorInsertEntry(QStringLiteral("Kreditkarte"), QStringLiteral("0000"), QString(), 2, QString()), 0);
    TresorClose();
    InstallDatentresorAdmin();

    // Shows that the handler really ran; if the dialog never appeared, the checks inside it would
    // be skipped without a failure.
    bool ran = false;
    QString shownText1;
    px::shell::test::OnModal<TFormDTAdmin>([&](TFormDTAdmin* admin) {
        ran = true;
        EXPECT_EQ(admin->ListEintraege->topLevelItemCount(), 2);
        EXPECT_FALSE(admin->btnAendern->isEnabled()); // nothing selected yet

        // A new entry under a name already taken is refused with a message; the form comes back.
        px::shell::test::OnModal<TFormDTEintrag>([](TFormDTEintrag* f) {
            // The second handler is set before OK is clicked, because the refused form comes back
            // while that click is still being handled.
            f->EditName->setText(QStringLiteral("Giro"));
            px::shell::test::OnModal<TFormDTEintrag>([](TFormDTEintrag* again) {
                // The refused name is still in the edit, so the user corrects the input instead of
                // starting again.
                EXPECT_EQ(again->EditName->text(), QStringLiteral("Giro"));
                again->EditName->setText(QStringLiteral("Depot"));
                again->EditNummer->setValue(3);
                again->EditText1->setText(QStringLiteral("4711"));
                again->btnOk->click();
            });
            f->btnOk->click();
        });
        admin->btnNeu->click();

        select(admin->ListEintraege, QStringLiteral("Giro"));
        px::shell::test::OnModal<TFormDTEintrag>([](TFormDTEintrag* f) {
            EXPECT_EQ(f->EditText1->echoMode(), QLineEdit::Password);
            EXPECT_EQ(f->EditText1->text(), QStringLiteral("12345"));
            f->EditName->setText(QStringLiteral("Girokonto"));
            f->EditText1->setText(QStringLiteral("54321"));
            f->btnOk->click();
        });
        admin->btnAendern->click();
        const auto changed = admin->ListEintraege->findItems(QStringLiteral("Girokonto"), Qt::MatchExactly, 0);
        ASSERT_EQ(changed.size(), 1);
        // The text is copied out here because the row belongs to the dialog's list, while the
        // comparison comes after the dialog has closed.
        shownText1 = changed.first()->text(2);

        select(admin->ListEintraege, QStringLiteral("Kreditkarte"));
        admin->btnLoeschen->click(); // the question answers "Ja"

        // The picture goes to a screens folder next to the program's own folder; mkpath creates it
        // first, as saving an image does not create directories.
        QDir screens(QCoreApplication::applicationDirPath() + QStringLiteral("/../screens"));
        screens.mkpath(QStringLiteral("."));
        EXPECT_TRUE(admin->grab().save(screens.filePath(QStringLiteral("tresor-verwaltung.png"))));
        admin->btnSchliessen->click();
    });
    TresorOpen(true);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(shown(QStringLiteral("Der Eintrag existiert bereits.")));
    EXPECT_TRUE(shown(QStringLiteral("\"Kreditkarte\" wirklich löschen")));
    EXPECT_EQ(shownText1, QStringLiteral("••••••")); // the list never shows a secret

    // Read back from the file, not from the dialog.
    TresorClose();
    TresorOpen(false);
    QStringList names;
    for (const tr::Entry& e : tr::entries())
        names << e.name + QLatin1Char('=') + e.text1;
    // The comparison covers the order too: the renamed entry keeps its first place and the added
    // one follows it.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Girokonto=54321"), QStringLiteral("Depot=4711")}));
    // Takes the administration dialog out again, so that it does not stay installed for tests that
    // run later in the same process.
    tr::setAdminDialog({});
}
