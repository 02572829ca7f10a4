#include "base/ProgramPaths.h"
#include "shell/dbfile/tests/DbFileFixture.h"
#include "shell/global/uShellGlobals.h"
#include "shell/security/frmBackupAssistent.h"
#include "shell/security/frmSicherheitsAssistent.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>

using namespace px;
using namespace px::shell;
using px::test::DbFileCase;

namespace {

struct Chooser {
    QString title, folder;
    bool shown = false;
};

// Presses the button of edit and lets answer work on the chooser it opens.
Chooser choose(QLineEdit* edit, const std::function<void(QFileDialog*)>& answer)
{
    Chooser seen;
    auto* button = edit->findChild<QAction*>(edit->objectName() + QStringLiteral("Wahl"));
    if (!button)
        return seen;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        seen = {dlg->windowTitle(), dlg->directory().absolutePath(), true};
        answer(dlg);
    });
    button->trigger();
    return seen;
}

void pick(QFileDialog* dlg, const QString& file)
{
    dlg->selectFile(file);
    static_cast<QDialog*>(dlg)->accept(); // QFileDialog checks the typed name first
}

} // namespace

TEST_F(DbFileCase, FileEditsChooseThroughTheirDialogs)
{
    neu(QStringLiteral("haushalt"));
    TdlgBackupAssistent w;
    w.Init();
    w.show();
    ASSERT_TRUE(w.NextPage());
    QDir().mkpath(base(QStringLiteral("ziel")));
    w.dfZielDateiname->setText(base(QStringLiteral("ziel/*.pxb")));

    // The chooser starts in the edit's folder; a typed name gets the backup extension.
    Chooser c = choose(w.dfZielDateiname, [&](QFileDialog* d) { pick(d, base(QStringLiteral("ziel/montag"))); });
    ASSERT_TRUE(c.shown);
    EXPECT_EQ(c.title, QStringLiteral("Datensicherungsdatei"));
    EXPECT_EQ(c.folder, base(QStringLiteral("ziel")));
    EXPECT_EQ(w.dfZielDateiname->text(), base(QStringLiteral("ziel/montag.pxb")));

    // Cancelling keeps what was there.
    c = choose(w.dfZielDateiname, [](QFileDialog* d) { d->reject(); });
    ASSERT_TRUE(c.shown);
    EXPECT_EQ(w.dfZielDateiname->text(), base(QStringLiteral("ziel/montag.pxb")));

    // A choice inside the documents folder is shown in its short form.
    const QString docs = ExpandDokumentePfad(QStringLiteral("Eigene Dateien/x"));
    QDir().mkpath(QFileInfo(docs).absolutePath() + QStringLiteral("/Pennox"));
    // The restore's target is a folder: the chooser offers folders only.
    c = choose(w.dfRestoreZiel, [&](QFileDialog* d) {
        EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
        pick(d, QFileInfo(docs).absolutePath() + QStringLiteral("/Pennox"));
    });
    EXPECT_EQ(c.title, QStringLiteral("Zielverzeichnis"));
    EXPECT_EQ(w.dfRestoreZiel->text(), QStringLiteral("Eigene Dateien/Pennox"));

    // The file edits show the focus colour only while they have the focus.
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QApplication::sendEvent(w.dfQuellDateiname, &out);
    const QColor normal = w.dfQuellDateiname->palette().color(QPalette::Base);
    EXPECT_NE(normal, FaQColor(QStringLiteral("fa_Markierung")));
    QApplication::sendEvent(w.dfQuellDateiname, &in);
    EXPECT_EQ(w.dfQuellDateiname->palette().color(QPalette::Base), FaQColor(QStringLiteral("fa_Markierung")));
    QApplication::sendEvent(w.dfQuellDateiname, &out);
    EXPECT_EQ(w.dfQuellDateiname->palette().color(QPalette::Base), normal);
}

TEST_F(DbFileCase, BackupFolderIsChosenAsAFolder)
{
    neu(QStringLiteral("haushalt"));
    TdlgSicherheitsAssistent w;
    w.Init();
    w.show();
    const QString folder = QFileInfo(ExpandDokumentePfad(QStringLiteral("Eigene Dateien/x"))).absolutePath() + QStringLiteral("/Sicherungen");
    QDir().mkpath(folder);
    const Chooser c = choose(w.dfBackupPfad, [&](QFileDialog* d) {
        EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
        pick(d, folder);
    });
    ASSERT_TRUE(c.shown);
    EXPECT_EQ(c.title, QStringLiteral("Backuppfad wählen"));
    EXPECT_EQ(w.dfBackupPfad->text(), QStringLiteral("Eigene Dateien/Sicherungen"));
}
