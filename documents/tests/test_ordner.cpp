// The folder tree: name proposals and checks, the delete refusals, moves, the order of ticked
// folders, the search folder, and two open trees kept in step.
#include "documents/folders/FrameOrdner.h"
#include "documents/folders/frmNeuerOrdner.h"

#include "data/database/uDzoDatabase.h"
#include "documents/store/uDokumentFilter.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QLineEdit>
#include <QStandardItem>
#include <QTreeView>

using namespace px;
using namespace px::documents;

namespace {

// The template's folders: 1 "Dokumente", 2 "Versicherungen" (3 to 6 below it), 7 "Banken" (8 to 11),
// 19 "Abonnements", 23 "Spendenbelege", 24 "Vereine".
struct Ordner : px::test::TestDbFixture {
    // Reads the parent from the table itself, so a move can be checked against what is stored as
    // well as against what a tree shows.
    static int Parent(int id) { return scalar(QStringLiteral("SELECT Parent FROM DokumentOrdner WHERE DokumentOrdnerID = %1").arg(id)).toInt(); }
    // UserRole + 1 holds the folder's id. The result is 0 both for a folder missing from the tree
    // and for one at the top level, so a match with a real id also proves that the row exists.
    static int VaterIm(TFrameDokumentOrdner& f, int id)
    {
        QStandardItem* i = f.Zeile(id);
        return i && i->parent() ? i->parent()->data(Qt::UserRole + 1).toInt() : 0;
    }
};

TEST_F(Ordner, ProposalsCountOnlyTheParentsFolders)
{
    // Folder 19 holds the plain name and "(2)", while "(3)" lies below 23. The next free name
    // below 19 is therefore "(3)" again, and folder 24, which has none of them, gets the name
    // without a number.
    exec(QStringLiteral("INSERT INTO DokumentOrdner (Name, SystemOrdner, SysFlags, Parent) VALUES ('Neuer Ordner', 0, 0, 19), "
                        "('Neuer Ordner (2)', 0, 0, 19), ('Neuer Ordner (3)', 0, 0, 23)"));
    EXPECT_EQ(NeuerOrdnerVorschlag(GlobalDatabase, 19).toStdString(), "Neuer Ordner (3)");
    EXPECT_EQ(NeuerOrdnerVorschlag(GlobalDatabase, 24).toStdString(), "Neuer Ordner");
    const QString vergeben = QStringLiteral("Ein Ordner mit diesem Namen existiert bereits");
    // The last argument is the folder being renamed, which may keep its own name; 0 stands for a
    // folder that does not exist yet, so nothing is exempt.
    EXPECT_EQ(OrdnerNamePruefen(GlobalDatabase, QStringLiteral("Neuer Ordner"), 19, 0), vergeben);
    // An empty name is refused with the same text as a taken one.
    EXPECT_EQ(OrdnerNamePruefen(GlobalDatabase, QString(), 19, 0), vergeben);
    EXPECT_TRUE(OrdnerNamePruefen(GlobalDatabase, QStringLiteral("Neuer Ordner"), 24, 0).isEmpty());
    // Renaming to the unchanged name is accepted; to a sibling's name it is not.
    EXPECT_TRUE(OrdnerNamePruefen(GlobalDatabase, QStringLiteral("Banken"), 1, 7).isEmpty());
    EXPECT_EQ(OrdnerNamePruefen(GlobalDatabase, QStringLiteral("Vereine"), 1, 7), vergeben);
    // The dialog takes no more than the column holds and stays open on a refusal.
    TFormNeuerOrdner dlg([&](const QString& n) { return OrdnerNamePruefen(GlobalDatabase, n, 19, 0); });
    // QLineEdit cuts text set by code to its maximum length too, so 60 characters must shrink to
    // OrdnerNameLaenge.
    dlg.dfName->setText(QString(60, QLatin1Char('x')));
    EXPECT_EQ(dlg.dfName->text().size(), OrdnerNameLaenge);
    dlg.dfName->setText(QStringLiteral("Neuer Ordner"));
    dlg.OkClick();
    // 0 is the result of a dialog that has not been accepted.
    EXPECT_EQ(dlg.result(), 0);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().last().text, vergeben);
}

TEST_F(Ordner, DeleteIsRefusedForSystemFullAndParentFolders)
{
    exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Original) VALUES (50, 'Abo', 0)"));
    exec(QStringLiteral("INSERT INTO DokumentInOrdner (DokumentOrdnerID, DokumentID) VALUES (19, 50)"));
    // The text is the expected refusal, and an empty one means the folder may be deleted. Folder 1
    // has subfolders as well, yet gets the general refusal, so that check comes before the one for
    // subfolders. The search folder has no row in the table and counts as not found.
    const struct {
        int id;
        const char* text;
    } faelle[] = {
        {1, "Dieser Ordner kann nicht gelöscht werden"},
        {19, "Dieser Ordner kann nicht gelöscht werden, da er noch Dokumente enthält"},
        {2, "Dieser Ordner kann nicht gelöscht werden, da er noch weitere Ordner enthält"},
        {999, "Der Ordner wurde nicht gefunden."},
        {OrdnerSuchergebnisse, "Der Ordner wurde nicht gefunden."},
        {24, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(OrdnerLoeschenPruefen(GlobalDatabase, f.id).toStdString(), std::string(f.text));
    }
}

TEST_F(Ordner, TwoTreesStayInStepAndMovesAreChecked)
{
    TFrameDokumentOrdner seite, assistent;
    assistent.SetMultiSelect(true);
    const int neu = OrdnerAnlegen(GlobalDatabase, QStringLiteral("Handwerker"), 20);
    // The rest of the test works with this id, and a refused creation gives -1, so the test stops
    // here if the folder was not made.
    ASSERT_GT(neu, 25);
    // The call names the folder but no frame, and still both open trees have to show it.
    OrdnerInFramesAktualisieren(neu, true, false);
    EXPECT_EQ(VaterIm(seite, neu), 20);
    EXPECT_EQ(VaterIm(assistent, neu), 20);
    // Moved below "Banken" in both trees, its numbers renumbered.
    seite.FocusOrdner(neu, false);
    ASSERT_TRUE(seite.Verschieben(neu, 7));
    EXPECT_EQ(Parent(neu), 7);
    EXPECT_EQ(VaterIm(assistent, neu), 7);
    // The folders are numbered as a nested set, in which a child's LeftID is greater than its
    // parent's.
    EXPECT_GT(scalar(QStringLiteral("SELECT LeftID FROM DokumentOrdner WHERE DokumentOrdnerID = %1").arg(neu)).toInt(),
              scalar(QStringLiteral("SELECT LeftID FROM DokumentOrdner WHERE DokumentOrdnerID = 7")).toInt());
    // Refused: into its own subtree, onto the search folder, the root itself.
    EXPECT_FALSE(seite.Verschieben(2, 3));
    EXPECT_FALSE(seite.Verschieben(19, OrdnerSuchergebnisse));
    EXPECT_FALSE(seite.Verschieben(1, 19));
    // Folder 3 lies below 2, so that move would have closed a ring. A refused move must leave the
    // stored parents as they were.
    EXPECT_EQ(Parent(2), 1);
    EXPECT_EQ(Parent(19), 1);
    // Deleted through one tree: gone from both.
    seite.FocusOrdner(neu, false);
    // The command works on the focused folder, which is why the focus is set first. Afterwards the
    // focus is on 7, the parent of the deleted folder.
    seite.LoeschenBefehl();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM DokumentOrdner WHERE DokumentOrdnerID = %1").arg(neu)).toInt(), 0);
    EXPECT_EQ(seite.Zeile(neu), nullptr);
    EXPECT_EQ(assistent.Zeile(neu), nullptr);
    EXPECT_EQ(seite.GetFocusedOrdnerID(), 7);
}

TEST_F(Ordner, TickedFoldersKeepTheirOrderAndSingleSelectGivesTheFocus)
{
    TFrameDokumentOrdner f;
    ASSERT_TRUE(f.FocusOrdner(19, false));
    // With single selection nothing is ticked and the count is 0, but GetAuswahl gives the focused
    // folder whatever index is asked for. Callers can thus read index 0 in both modes.
    EXPECT_EQ(f.GetAuswahlCount(), 0);
    EXPECT_EQ(f.GetAuswahl(0), 19);
    EXPECT_EQ(f.GetAuswahl(5), 19);
    f.SetMultiSelect(true);
    // Ticks are kept in the order they were made, not in tree order: 7, 3, 9 and then 3 taken back
    // leaves 7, 9. The unknown 777 adds nothing.
    f.SetAuswahl(7, true);
    f.SetAuswahl(3, true);
    f.SetAuswahl(9, true);
    f.SetAuswahl(3, false);
    f.SetAuswahl(777, true); // not in the tree
    ASSERT_EQ(f.GetAuswahlCount(), 2);
    EXPECT_EQ(f.GetAuswahl(0), 7);
    EXPECT_EQ(f.GetAuswahl(1), 9);
    EXPECT_EQ(f.Zeile(9)->checkState(), Qt::Checked);
    // A tick with the mouse appends too.
    f.Zeile(24)->setCheckState(Qt::Checked);
    EXPECT_EQ(f.GetAuswahl(2), 24);
    // Clearing has to empty the list and the check boxes together, or the tree would show ticks
    // that no longer count.
    f.ClearAuswahl();
    EXPECT_EQ(f.GetAuswahlCount(), 0);
    EXPECT_EQ(f.Zeile(7)->checkState(), Qt::Unchecked);
}

TEST_F(Ordner, SearchFolderIsAddedOnceAndOffersNoFolderCommands)
{
    int suchen = 0;
    // The search is a replaceable function shared by the whole program. This one refers to a local
    // variable, so it is taken out again before the test ends.
    DokumentSuchenDienst() = [&] { return ++suchen; };
    TFrameDokumentOrdner f;
    int gewechselt = 0;
    QObject::connect(&f, &TFrameDokumentOrdner::OrdnerGewechselt, [&](int id) {
        if (id == OrdnerSuchergebnisse)
            ++gewechselt;
    });
    f.Suchen();
    f.Suchen();
    DokumentSuchenDienst() = nullptr;
    EXPECT_EQ(suchen, 2);
    // The second search refreshes although the focus stays.
    EXPECT_EQ(gewechselt, 2);
    EXPECT_EQ(f.GetFocusedOrdnerID(), OrdnerSuchergebnisse);
    int pseudo = 0;
    // rowCount() without a parent counts the top level, which is where the search folder is added.
    for (int r = 0; r < f.TreeDokumentOrdner->model()->rowCount(); ++r)
        pseudo += f.TreeDokumentOrdner->model()->index(r, 0).data(Qt::UserRole + 1).toInt() == OrdnerSuchergebnisse;
    EXPECT_EQ(pseudo, 1);
    EXPECT_FALSE(f.mNeuerOrdner->isEnabled());
    EXPECT_FALSE(f.mLoeschen->isEnabled());
    const int vorher = scalar(QStringLiteral("SELECT Count(*) FROM DokumentOrdner")).toInt();
    // Called directly, the command gets past the disabled action and must still create nothing.
    f.NeuerOrdnerBefehl();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM DokumentOrdner")).toInt(), vorher);
    EXPECT_EQ(OrdnerAnlegen(GlobalDatabase, QStringLiteral("x"), OrdnerSuchergebnisse), -1);
}

} // namespace
