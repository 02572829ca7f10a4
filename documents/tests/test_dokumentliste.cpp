// The document list: the filter's condition, the list's rows and focus, deleting documents with
// their stored copies, and removing links with the bookings' document counts.
#include "documents/store/FrameDokumentTabelle.h"

#include "base/MsgBox.h"
#include "controls/set/uVeltrumControls.h"
#include "data/database/uDzoDatabase.h"
#include "entities/documents/uDzoDokumentZuordnung.h"
#include "entities/settings/uObjUser.h"
#include "shell/dialogs/frmMPInfo.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTimer>

using namespace px;
using namespace px::documents;

namespace {

struct FilterFall {
    const char* name;
    std::function<void(TDokumentFilter&)> fuellen;
    const char* where;
};

TEST(DokumentFilter, GetWhereAsATableOfCases)
{
    SetDokumentSuchergebnis({});
    const FilterFall faelle[] = {
        {"folder only", [](TDokumentFilter& f) { f.SetOrdner(5); },
         "((Geloescht IS NULL) AND (DokumentID IN (SELECT DokumentID FROM DokumentInOrdner WHERE DokumentOrdnerID IN (5))))"},
        {"search folder without a search", [](TDokumentFilter& f) { f.SetOrdner(OrdnerSuchergebnisse); },
         "((DokumentID IN (0)) AND (Geloescht IS NULL))"},
        {"bookings and an account in one sub-select",
         [](TDokumentFilter& f) {
             f.AddZuordnung(zuordnung::Buchung, 7);
             f.AddZuordnung(zuordnung::Buchung, 9);
             f.AddZuordnung(zuordnung::Konto, 3);
         },
         "((Geloescht IS NULL) AND (DokumentID IN (SELECT DokumentID FROM Dokument_Zuordnung WHERE BuchungID IN (7,9) OR KontoID IN (3))))"},
        {"targets and folder joined by AND",
         [](TDokumentFilter& f) {
             f.AddZuordnung(zuordnung::Adresse, 4);
             f.SetOrdner(2);
         },
         "((Geloescht IS NULL) AND (DokumentID IN (SELECT DokumentID FROM Dokument_Zuordnung WHERE AdresseID IN (4))) AND (DokumentID IN "
         "(SELECT DokumentID FROM DokumentInOrdner WHERE DokumentOrdnerID IN (2))))"},
        {"kinds 6 to 8 by the one column table",
         [](TDokumentFilter& f) {
             f.AddZuordnung(8, 1);
             f.AddZuordnung(7, 2);
             f.AddZuordnung(6, 3);
             f.AddZuordnung(9, 4); // no such kind: not taken
         },
         "((Geloescht IS NULL) AND (DokumentID IN (SELECT DokumentID FROM Dokument_Zuordnung WHERE WertpapierID IN (3) OR FinanzplanID IN (2) OR "
         "WertpapierOrderID IN (1))))"},
    };
    for (const FilterFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TDokumentFilter f;
        fall.fuellen(f);
        EXPECT_TRUE(f.HasFilter());
        EXPECT_EQ(f.GetWhere(), QString::fromUtf8(fall.where));
    }
    SetDokumentSuchergebnis({12, 40});
    TDokumentFilter f;
    f.SetOrdner(OrdnerSuchergebnisse);
    EXPECT_TRUE(f.IsSuchergebnis());
    EXPECT_EQ(f.GetWhere(), QStringLiteral("((DokumentID IN (0,12,40)) AND (Geloescht IS NULL))"));
    SetDokumentSuchergebnis({});
    f.Clear();
    EXPECT_FALSE(f.HasFilter());
    EXPECT_EQ(ZuordnungsSpalte(7), QStringLiteral("FinanzplanID"));
    EXPECT_EQ(ZuordnungsSpalte(8), QStringLiteral("WertpapierOrderID"));
}

// Documents 40 to 44 (42 is "Mietvertrag"), 41 with a stored copy, 43 linking a file elsewhere.
struct DokumentListe : px::test::TestDbFixture {
    QString archiv, fremd;
    QTimer schliesser;
    int hinweise = 0;
    bool verbunden = false;

    void SetUp() override
    {
        TestDbFixture::SetUp();
        archiv = ObjUser().GetDokumentePfad();
        QDir().mkpath(archiv);
        fremd = QDir(dir).filePath(QStringLiteral("brief.txt"));
        Schreibe(fremd);
        Schreibe(archiv + QStringLiteral("41.pdf"));
        exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Dateiname, DateiPfad, DateiExt, Original, Notiz, DokumentArtID, Datum) VALUES "
                            "(40, 'Abrechnung', '', '', '', 0, 'Nebenkosten', 1, 45300), "
                            "(41, 'Rechnung Küche', '41.pdf', '%1', '.pdf', 0, '', 2, 45310), "
                            "(42, 'Mietvertrag', '', '', '', 0, '', 1, NULL), "
                            "(43, 'Brief', 'brief.txt', '%2/', '.txt', -1, '', 1, 45320), "
                            "(44, 'Zeugnis', '', '', '', 0, '', 1, NULL)")
                 .arg(archiv, dir));
        exec(QStringLiteral("INSERT INTO DokumentInOrdner (DokumentOrdnerID, DokumentID) VALUES (1, 40), (1, 41), (2, 41), (1, 42)"));
        exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, BuchungID, KontoID) VALUES (40, 100, 0), (41, 100, 0), (41, 101, 0), "
                            "(43, 102, 0), (43, 0, 1), (44, 0, 2)"));
        exec(QStringLiteral("INSERT INTO Dokument_Keyword (KeywordID, DokumentID, Wert) VALUES (1, 41, 'x')"));
        exec(QStringLiteral("UPDATE Buchung SET AnzahlDokumente = 2 WHERE BuchungID = 100"));
        exec(QStringLiteral("UPDATE Buchung SET AnzahlDokumente = 1 WHERE BuchungID IN (101, 102)"));
        // The notice before deleting is closed when it shows.
        schliesser.setInterval(0);
        if (!verbunden)
            QObject::connect(&schliesser, &QTimer::timeout, [this] {
            if (auto* info = qobject_cast<shell::TFormMPInfo*>(QApplication::activeModalWidget()); info && info->isVisible()) {
                ++hinweise;
                info->done(mrOk);
            }
        });
        verbunden = true;
        schliesser.start();
    }
    static void Schreibe(const QString& pfad)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("inhalt");
    }
    static int Anzahl(int buchung) { return scalar(QStringLiteral("SELECT AnzahlDokumente FROM Buchung WHERE BuchungID = %1").arg(buchung)).toInt(); }
    static int Zeilen(const QString& sql) { return scalar(QStringLiteral("SELECT Count(*) FROM ") + sql).toInt(); }
    static void Waehle(TFrameDokumente& f, const QList<int>& ids)
    {
        auto* sel = f.tblDokumente->selectionModel();
        sel->clearSelection();
        for (int r = 0; r < f.tblDokumente->model()->rowCount(); ++r) {
            const QModelIndex i = f.tblDokumente->model()->index(r, TFrameDokumente::colName);
            if (ids.contains(f.tblDokumente->model()->index(r, TFrameDokumente::colDokumentID).data().toInt()))
                sel->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
};

TEST_F(DokumentListe, RefreshListsFilteredRowsAndFocusesTheSelectedDocument)
{
    TFrameDokumente f;
    f.Refresh(0);
    EXPECT_EQ(f.tblDokumente->model()->rowCount(), 5);
    // Sorted by name; the first row is focused and selected.
    EXPECT_EQ(f.GetDokumentID(), 40);
    f.Refresh(42);
    EXPECT_EQ(f.GetDokumentID(), 42);
    EXPECT_EQ(f.GetSelectedCount(), 1);
    // 42 is not filed in folder 2: the first row stays focused.
    f.SetFilterOrdner(2);
    f.Refresh(42);
    EXPECT_EQ(f.tblDokumente->model()->rowCount(), 1);
    EXPECT_EQ(f.GetDokumentID(), 41);
    // Bookings and an account: documents 40, 41 (booking 100) and 43 (account 1).
    f.ClearFilter();
    f.AddFilterBuchung(100);
    f.AddFilterKonto(1);
    f.Refresh(0);
    EXPECT_EQ(f.tblDokumente->model()->rowCount(), 3);
    EXPECT_EQ(f.tblDokumente->model()->index(0, TFrameDokumente::colDatum).data().toString(), QStringLiteral("09.01.2024"));
    // Two selected: no single document, editing and opening do nothing.
    Waehle(f, {40, 41});
    EXPECT_EQ(f.GetSelectedCount(), 2);
    EXPECT_EQ(f.GetDokumentID(), -1);
    EXPECT_EQ(f.GetDokumentIDListe(), QStringLiteral("40,41"));
    const int vorher = int(boxes->requests().size());
    f.DokumentBearbeiten();
    f.DokumentOeffnen();
    EXPECT_EQ(boxes->requests().size(), vorher);
}

TEST_F(DokumentListe, NamesDaysAndNotesStandInFull)
{
    exec(QStringLiteral("UPDATE Dokumente SET Name = 'Rechnung Heizungswartung Januar', Notiz = 'Wartung der Gastherme im Keller' WHERE DokumentID = 41"));
    TFrameDokumente f;
    f.resize(900, 300);
    f.show();
    f.Refresh(0);
    QApplication::processEvents();
    const QFontMetrics fm(f.tblDokumente->font());
    for (int r = 0; r < f.tblDokumente->model()->rowCount(); ++r)
        for (const int spalte : {int(TFrameDokumente::colName), int(TFrameDokumente::colDatum), int(TFrameDokumente::colNotiz)}) {
            const QString text = f.tblDokumente->model()->index(r, spalte).data().toString();
            EXPECT_LE(fm.horizontalAdvance(text) + 6, f.tblDokumente->columnWidth(spalte)) << text.toStdString();
        }
    // The type keeps the rest of the list.
    EXPECT_GT(f.tblDokumente->columnWidth(TFrameDokumente::colArt), 100);
}

TEST_F(DokumentListe, DeleteAsksByNameOrNumberAndSilentAsksNothing)
{
    struct Fall {
        const char* name;
        QList<int> ids;
        bool silent;
        QList<int> antworten;
        const char* frage; // empty: no question
        bool geloescht;
    };
    const Fall faelle[] = {
        {"one names it", {42}, false, {mrYes}, "Möchten Sie das Dokument \"Mietvertrag\" wirklich löschen?", true},
        {"three count them", {40, 42, 44}, false, {mrYes}, "Möchten Sie die 3 markierten Dokumente wirklich löschen?", true},
        {"no keeps them", {40, 44}, false, {mrNo}, "Möchten Sie die 2 markierten Dokumente wirklich löschen?", false},
        {"silent asks nothing", {44}, true, {}, "", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TearDown();
        SetUp();
        Answers(fall.antworten);
        TFrameDokumente f;
        f.Refresh(0);
        Waehle(f, fall.ids);
        hinweise = 0;
        EXPECT_EQ(f.DokumenteLoeschen(fall.silent), fall.geloescht);
        EXPECT_EQ(hinweise, 1);
        QStringList fragen;
        for (const MsgBoxRequest& r : boxes->requests())
            fragen << r.text;
        EXPECT_EQ(fragen.join(QLatin1Char('|')).toStdString(), std::string(fall.frage));
        EXPECT_EQ(Zeilen(QStringLiteral("Dokumente WHERE DokumentID IN (%1)").arg(JoinIds(fall.ids))), fall.geloescht ? 0 : int(fall.ids.size()));
        EXPECT_EQ(f.tblDokumente->model()->rowCount(), fall.geloescht ? 5 - int(fall.ids.size()) : 5);
    }
}

TEST_F(DokumentListe, DeletingRemovesStoredCopiesKeepsLinkedFilesAndRecounts)
{
    ASSERT_TRUE(DokumenteLoeschenAlle(GlobalDatabase, {41, 43}));
    EXPECT_FALSE(QFile::exists(archiv + QStringLiteral("41.pdf")));
    EXPECT_TRUE(QFile::exists(fremd));
    for (const char* t : {"Dokumente", "DokumentInOrdner", "Dokument_Zuordnung", "Dokument_Keyword"})
        EXPECT_EQ(Zeilen(QString::fromLatin1(t) + QStringLiteral(" WHERE DokumentID IN (41, 43)")), 0) << t;
    EXPECT_EQ(Anzahl(100), 1);
    EXPECT_EQ(Anzahl(101), 0);
    EXPECT_EQ(Anzahl(102), 0);
    EXPECT_FALSE(DokumenteLoeschenAlle(GlobalDatabase, {}));
}

TEST_F(DokumentListe, AFailedDeleteChangesNothingAndKeepsTheCopy)
{
    exec(QStringLiteral("CREATE TRIGGER kein_loeschen BEFORE DELETE ON Dokumente BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    EXPECT_FALSE(DokumenteLoeschenAlle(GlobalDatabase, {41}));
    EXPECT_TRUE(QFile::exists(archiv + QStringLiteral("41.pdf")));
    EXPECT_EQ(Zeilen(QStringLiteral("Dokument_Zuordnung WHERE DokumentID = 41")), 2);
    EXPECT_EQ(Zeilen(QStringLiteral("DokumentInOrdner WHERE DokumentID = 41")), 2);
    EXPECT_EQ(Anzahl(100), 2);
}

TEST_F(DokumentListe, UnlinkingTwoDocumentsRecountsAllTheirBookings)
{
    TFrameDokumente f;
    f.AddFilterBuchung(100);
    f.AddFilterBuchung(101);
    f.AddFilterBuchung(102);
    f.Refresh(0);
    ASSERT_EQ(f.tblDokumente->model()->rowCount(), 3);
    Waehle(f, {41, 43});
    ASSERT_TRUE(f.ZuordnungAufheben());
    EXPECT_EQ(Anzahl(100), 1); // document 40 stays linked
    EXPECT_EQ(Anzahl(101), 0);
    EXPECT_EQ(Anzahl(102), 0);
    // The account link of 43 is no target of the filter and stays.
    EXPECT_EQ(Zeilen(QStringLiteral("Dokument_Zuordnung WHERE DokumentID = 43 AND KontoID = 1")), 1);
    EXPECT_EQ(f.tblDokumente->model()->rowCount(), 1);
    // No selection: nothing runs, false.
    f.tblDokumente->clearSelection();
    EXPECT_FALSE(f.ZuordnungAufheben());
    EXPECT_EQ(Zeilen(QStringLiteral("Dokument_Zuordnung")), 3);
}

} // namespace
