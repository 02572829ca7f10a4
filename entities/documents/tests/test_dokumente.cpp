#include "entities/documents/uDzoDokumentZuordnung.h"
#include "entities/documents/uDzoDokumente.h"
#include "entities/documents/uDzoKeywords.h"
#include "entities/settings/uObjUser.h"
#include "entities/tests/EntitiesDb.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace px;

namespace {

// A failed ASSERT leaves only this helper, not the calling test, which then runs on without the
// file. The folders are created first because QFile::open does not create them; an existing file
// is overwritten.
void WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A missing file and an empty one both give an empty array, so callers compare with contents that
// are not empty.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The database and the directory come from the base; this fixture adds an archive path, the
// recording opener and short row builders.
struct Dokumente : test::EntitiesDb {
    QString archiv;
    QStringList opened;

    TdzoDokumente* doks() { return GlobalDzoAs<TdzoDokumente>(GlobalDzo::Dokumente); }
    TDzoDokumentZuordnung* links() { return GlobalDzoAs<TDzoDokumentZuordnung>(GlobalDzo::DokumentZuordnung); }

    void SetUp() override
    {
        test::EntitiesDb::SetUp();
        // The trailing slash matters: tests build paths by plain joining, as in archiv + "5.pdf".
        archiv = dir.filePath(QStringLiteral("archiv")) + QLatin1Char('/');
        QDir().mkpath(archiv);
        ObjUser().SetDokumentPfad(archiv);
        // The return value decides what the user sees: with 42 no message follows, while 31, used
        // further down, brings up the "no program" box. The lambda holds a pointer to this
        // fixture.
        SetDokumentOpener([this](const QString& p, const QString&) {
            opened << p;
            return 42;
        });
    }
    void TearDown() override
    {
        // Drops the lambda before the fixture it points to is gone, and also undoes an opener that
        // a test has set itself.
        SetDokumentOpener(nullptr);
        test::EntitiesDb::TearDown();
    }
    // The count starts at 0, so another value read later must have been written by the code under
    // test.
    void Buchung(int id) { exec(QStringLiteral("INSERT INTO Buchung (BuchungID, AnzahlDokumente) VALUES (%1, 0)").arg(id)); }
    // Reads the stored column instead of counting links, since the stored value is what the link
    // object has to maintain.
    int Anzahl(int buchung) { return scalar(QStringLiteral("SELECT AnzahlDokumente FROM Buchung WHERE BuchungID = %1").arg(buchung)).toInt(); }
    // Writes the row past the object. With original set, the row refers to a file in its own
    // place; without it, to a copy in the archive. The document type is fixed at 1.
    void Dokument(int id, bool original, const QString& pfad, const QString& name, const QString& ext)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Original, DateiPfad, Dateiname, DateiExt, DokumentArtID) "
                                     "VALUES (:id, 'Dok', :o, :p, :n, :e, 1)"));
        // Values are bound as parameters, so paths and names need no quoting.
        q->SetParam(QStringLiteral("id"), id, TFieldType::ftInteger);
        q->SetParam(QStringLiteral("o"), original, TFieldType::ftBoolean);
        q->SetParam(QStringLiteral("p"), pfad, TFieldType::ftString);
        q->SetParam(QStringLiteral("n"), name, TFieldType::ftString);
        q->SetParam(QStringLiteral("e"), ext, TFieldType::ftString);
        q->ExecSql();
    }
    // Goes through the object on purpose: Post is what triggers the recount of the booking, which
    // a plain INSERT would not do.
    void Link(int dokument, int buchung)
    {
        links()->New();
        links()->SetDokumentID(dokument);
        links()->SetBuchungID(buchung);
        links()->Post();
    }
};

// Follows the stored count through posting, moving and deleting links: booking 12 goes 0, 2, 1, 0,
// and booking 13 goes from 0 to 1.
TEST_F(Dokumente, LinksKeepTheBookingsDocumentCount)
{
    Buchung(12);
    Buchung(13);
    Dokument(1, true, QString(), QString(), QString());
    Dokument(2, true, QString(), QString(), QString());
    Link(1, 12);
    Link(2, 12);
    EXPECT_EQ(Anzahl(12), 2);

    // Moving a link to another booking recounts both.
    ASSERT_TRUE(links()->Seek(scalar(QStringLiteral("SELECT Dokument_ZuordnungID FROM Dokument_Zuordnung WHERE DokumentID = 2")).toInt()));
    // Seek above takes the link's own key, which Link() does not return; document 2 has just one
    // link, so the lookup by document is unambiguous.
    links()->Edit();
    links()->SetBuchungID(13);
    links()->Post();
    EXPECT_EQ(Anzahl(12), 1);
    EXPECT_EQ(Anzahl(13), 1);

    // A link to an account leaves every booking alone.
    links()->New();
    links()->SetDokumentID(1);
    links()->SetKontoID(4);
    links()->Post();
    EXPECT_EQ(Anzahl(12), 1);

    // Document 1 has two links by now, to booking 12 and to account 4. Both must go, and the
    // booking must be recounted.
    EXPECT_TRUE(links()->DeleteByDokumentID(1));
    EXPECT_EQ(Anzahl(12), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Dokument_Zuordnung WHERE DokumentID = 1")).toInt(), 0);
    // A document without links; the filter stays as it was.
    links()->SetWhere(QStringLiteral("KontoID > 0"));
    // Finding nothing to delete still counts as success.
    EXPECT_TRUE(links()->DeleteByDokumentID(77));
    EXPECT_EQ(links()->Where(), QStringLiteral("KontoID > 0"));
}

TEST_F(Dokumente, RecountTakesOnlyIntegerLists)
{
    Buchung(12);
    Dokument(1, true, QString(), QString(), QString());
    // Inserted past the object, so the count stays 0 although a link exists. A later 1 therefore
    // proves that a recount ran.
    exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (Dokument_ZuordnungID, DokumentID, BuchungID) VALUES (1, 1, 12)"));
    // Pasted into a bracketed list, this text would close the bracket and match every booking.
    // Booking 12 would then show 1, so the 0 below proves that nothing was recounted.
    links()->SetBuchungAnzahlDokumente(QStringLiteral("12) OR (1=1"), QString());
    EXPECT_EQ(Anzahl(12), 0); // refused, logged
    // There is no booking 14 here; an unknown key in the list does not keep 12 from being
    // recounted.
    links()->SetBuchungAnzahlDokumente(QStringLiteral("12, 14"), QString());
    EXPECT_EQ(Anzahl(12), 1);
    links()->SetBuchungAnzahlDokumente(QString(), QStringLiteral("2"));
    EXPECT_EQ(Anzahl(12), 1); // no booking list: unlisted bookings keep their count
}

// When several key columns are set, a fixed precedence decides the kind: address wins over
// booking, security over order, order (8) over plan (7). The result therefore does not follow the
// numeric order of the kinds.
TEST_F(Dokumente, LinkKinds)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> set;
        // A negative kind means that GetZuordnungsTyp is expected to throw; the "none" case shows
        // that a key of 0 counts as not set.
        int kind;
    } cases[] = {
        {"address first", {{"AdresseID", 3}, {"BuchungID", 5}}, 1},
        {"security before order", {{"WertpapierID", 1}, {"WertpapierOrderID", 2}}, 6},
        {"order before plan", {{"WertpapierOrderID", 2}, {"FinanzplanID", 7}}, 8},
        {"plan", {{"FinanzplanID", 7}}, 7},
        {"vehicle", {{"FahrzeugID", 1}}, 5},
        {"none", {{"BuchungID", 0}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        links()->New();
        for (const auto& [col, v] : c.set)
            links()->PropByName(QString::fromLatin1(col))->SetAsInteger(v);
        if (c.kind < 0) {
            try {
                links()->GetZuordnungsTyp();
                // Reached only if no exception came; without it a missing throw would pass
                // unnoticed.
                ADD_FAILURE();
            } catch (const EVXError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Unbekannter Typ für Dokument_Zuordnung"));
            }
        } else {
            EXPECT_EQ(links()->GetZuordnungsTyp(), c.kind);
        }
        // Drops the row that was never posted, so the next case does not start with the columns of
        // this one.
        links()->Refresh();
    }
    // The array counts from 0 and the kinds from 1, so index 4 belongs to kind 5, the vehicle case
    // above.
    EXPECT_STREQ(ZuordnungsSpalten[4], "FahrzeugID");
}

// The archive copy is named after the document key plus the extension of the source: importing
// Rechnung.pdf into document 5 gives 5.pdf, and the old 5.doc must not stay behind. The object has
// to be in Edit for the import, and Post writes the file columns.
TEST_F(Dokumente, ReimportWithANewTypeReplacesTheStoredCopy)
{
    Dokument(5, false, archiv, QStringLiteral("5.doc"), QStringLiteral(".doc"));
    WriteFile(archiv + QStringLiteral("5.doc"), "alt");
    const QString quelle = dir.filePath(QStringLiteral("scan/Rechnung.pdf"));
    WriteFile(quelle, "%PDF neu");
    doks()->Refresh(); // the row came in behind the object's back
    ASSERT_TRUE(doks()->Seek(5));
    doks()->Edit();
    ASSERT_TRUE(doks()->ImportDatei(quelle));
    doks()->Post();
    EXPECT_EQ(ReadFile(archiv + QStringLiteral("5.pdf")), QByteArray("%PDF neu"));
    EXPECT_FALSE(QFile::exists(archiv + QStringLiteral("5.doc")));
    QString pfad;
    doks()->GetDokumentPfad(5, pfad);
    EXPECT_EQ(pfad, archiv + QStringLiteral("5.pdf"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DateiExt FROM Dokumente WHERE DokumentID = 5")).toString(), QStringLiteral(".pdf"));
    EXPECT_NE(scalar(QStringLiteral("SELECT DateiDatum FROM Dokumente WHERE DokumentID = 5")).toInt(), 0);

    // The stored copy itself, in other letters: nothing copied, the columns rewritten.
    ASSERT_TRUE(doks()->Seek(5));
    doks()->Edit();
    // The path differs from the stored 5.pdf only in letter case and is taken as the same file.
    // The contents must survive, while the extension column takes over the spelling that was
    // passed in.
    ASSERT_TRUE(doks()->ImportDatei(archiv + QStringLiteral("5.PDF")));
    EXPECT_EQ(doks()->GetDateiExt(), QStringLiteral(".PDF"));
    EXPECT_EQ(ReadFile(archiv + QStringLiteral("5.pdf")), QByteArray("%PDF neu"));
    // The edit is dropped without Post, which is why the extension reads .pdf again below and not
    // .PDF.
    doks()->Refresh();

    // A file that can't be read changes nothing.
    ASSERT_TRUE(doks()->Seek(5));
    doks()->Edit();
    // A failed import must leave the columns of the row being edited as they were, so the caller
    // can go on with the old file.
    EXPECT_FALSE(doks()->ImportDatei(dir.filePath(QStringLiteral("fehlt.txt"))));
    EXPECT_EQ(doks()->GetDateiExt(), QStringLiteral(".pdf"));
}

// Documents 1 and 2 reach the opener; 3, 4 and 6 are refused with a message, each for a different
// reason.
TEST_F(Dokumente, OpeningHandsOnlyArchiveCopiesAndUserLinksToTheDesktop)
{
    WriteFile(archiv + QStringLiteral("1.pdf"), "a");
    Dokument(1, false, archiv, QStringLiteral("1.pdf"), QStringLiteral(".pdf"));
    // Lies beside the archive folder, so "../anderswo/" leads here from inside the archive.
    const QString fremd = dir.filePath(QStringLiteral("anderswo/"));
    WriteFile(fremd + QStringLiteral("brief.odt"), "b");
    Dokument(2, true, fremd, QStringLiteral("brief.odt"), QStringLiteral(".odt"));
    // A "stored copy" whose name climbs out of the archive.
    Dokument(3, false, archiv, QStringLiteral("../anderswo/brief.odt"), QStringLiteral(".odt"));
    // A program is refused even though the row is a link made by the user.
    WriteFile(fremd + QStringLiteral("setup.exe"), "MZ");
    Dokument(4, true, fremd, QStringLiteral("setup.exe"), QStringLiteral(".exe"));
    WriteFile(fremd + QStringLiteral("skript"), "#!/bin/sh");
    // There is no extension to judge by; the execute permission and the first line are what mark
    // this file as a program.
    QFile::setPermissions(fremd + QStringLiteral("skript"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Dokument(6, true, fremd, QStringLiteral("skript"), QString());

    doks()->OpenDokument(1);
    doks()->OpenDokument(2);
    ASSERT_EQ(opened.size(), 2);
    // The opener must receive the canonical path, with symbolic links and ".." resolved, so the
    // expected value is built the same way.
    EXPECT_EQ(opened[0], QFileInfo(archiv + QStringLiteral("1.pdf")).canonicalFilePath());
    EXPECT_EQ(opened[1], QFileInfo(fremd + QStringLiteral("brief.odt")).canonicalFilePath());
    EXPECT_TRUE(boxes->requests().isEmpty());

    for (int id : {3, 4, 6})
        doks()->OpenDokument(id);
    // Still the two entries from before: a refused document never gets as far as the opener.
    EXPECT_EQ(opened.size(), 2);
    ASSERT_EQ(boxes->requests().size(), 3);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Der Zugriff wurde verweigert"));

    // No row has this key, which gives a message of its own, different from the refusal.
    doks()->OpenDokument(99);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Der Datensatz wurde nicht gefunden."));
    // Replaces the recorder, so opened no longer grows from here on.
    SetDokumentOpener([](const QString&, const QString&) { return 31; });
    doks()->OpenDokument(1);
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Mit diesem Dokument ist kein Programm verknüpft"));
}

// The second argument of DokumenteLoeschen chooses between marking (true), which keeps file, links
// and count, and deleting (false), which removes the rows in four tables along with the archive
// copy.
TEST_F(Dokumente, DeletingAndMarking)
{
    Buchung(12);
    WriteFile(archiv + QStringLiteral("1.pdf"), "a");
    Dokument(1, false, archiv, QStringLiteral("1.pdf"), QStringLiteral(".pdf"));
    const QString fremd = dir.filePath(QStringLiteral("anderswo/"));
    WriteFile(fremd + QStringLiteral("wichtig.txt"), "b");
    // The name leads out of the archive, so deleting the document may remove the row but not this
    // file.
    Dokument(2, false, archiv, QStringLiteral("../anderswo/wichtig.txt"), QStringLiteral(".txt"));
    // A link inside the archive that points at a file outside.
    ASSERT_TRUE(QFile::link(fremd + QStringLiteral("wichtig.txt"), archiv + QStringLiteral("3.txt")));
    Dokument(3, false, archiv, QStringLiteral("3.txt"), QStringLiteral(".txt"));
    Link(1, 12);
    exec(QStringLiteral("INSERT INTO DokumentInOrdner (DokumentInOrdnerID, DokumentOrdnerID, DokumentID) VALUES (1, 4, 1)"));
    exec(QStringLiteral("INSERT INTO Dokument_Keyword (Dokument_KeywordID, KeywordID, DokumentID, Wert) VALUES (1, 1, 1, 'R-17')"));

    // An empty list is reported as failure, not as a deletion of nothing.
    EXPECT_FALSE(doks()->DokumenteLoeschen({}, false));
    ASSERT_TRUE(doks()->DokumenteLoeschen({1}, true));
    EXPECT_TRUE(QFile::exists(archiv + QStringLiteral("1.pdf")));
    EXPECT_EQ(Anzahl(12), 1);
    // The mark is a number in the row: any value above 0 means marked.
    EXPECT_GT(scalar(QStringLiteral("SELECT Geloescht FROM Dokumente WHERE DokumentID = 1")).toDouble(), 0.0);

    // Document 1 is already marked and must still be deleted for good.
    ASSERT_TRUE(doks()->DokumenteLoeschen({1, 2, 3}, false));
    EXPECT_FALSE(QFile::exists(archiv + QStringLiteral("1.pdf")));
    // Documents 2 and 3 both lead to this file, one by its name and one through the symbolic link;
    // neither way may delete it.
    EXPECT_EQ(ReadFile(fremd + QStringLiteral("wichtig.txt")), QByteArray("b"));
    EXPECT_EQ(Anzahl(12), 0);
    for (const char* t : {"Dokumente", "DokumentInOrdner", "Dokument_Keyword", "Dokument_Zuordnung"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
}

// The second argument is the folder the caller would prefer. Document 1 is filed in 4 and 9:
// asking for 9 gives 9, asking for 2 falls back to 4, and a document without any filing gives
// -1000.
TEST_F(Dokumente, FolderOfADocument)
{
    Dokument(1, true, QString(), QString(), QString());
    exec(QStringLiteral("INSERT INTO DokumentInOrdner (DokumentInOrdnerID, DokumentOrdnerID, DokumentID) VALUES (1, 4, 1)"));
    exec(QStringLiteral("INSERT INTO DokumentInOrdner (DokumentInOrdnerID, DokumentOrdnerID, DokumentID) VALUES (2, 9, 1)"));
    EXPECT_EQ(doks()->GetOrdnerID(1, 9), 9);
    EXPECT_EQ(doks()->GetOrdnerID(1, 2), 4);
    EXPECT_EQ(doks()->GetOrdnerID(2, 9), -1000);
}

TEST_F(Dokumente, LinkedFileInItsOwnPlace)
{
    // Two dots in the name: the extension starts at the last one, so .pdf is stored and not
    // .final.pdf.
    const QString datei = dir.filePath(QStringLiteral("ablage/Vertrag.final.pdf"));
    WriteFile(datei, "x");
    doks()->New();
    doks()->SetName(QStringLiteral("Vertrag"));
    ASSERT_TRUE(doks()->SetDateiFelder(datei));
    // The key is read before Post, so it must already be set while the row is new.
    const int id = doks()->GetID();
    doks()->Post();
    QString pfad;
    doks()->GetDokumentPfad(id, pfad);
    EXPECT_EQ(pfad, datei);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DateiExt FROM Dokumente WHERE DokumentID = %1").arg(id)).toString(), QStringLiteral(".pdf"));

    // A file saved from a mapped drive whose letter now points elsewhere is found through the share.
    const QString share = dir.filePath(QStringLiteral("server/belege/"));
    WriteFile(share + QStringLiteral("Scans/alt.tif"), "t");
    exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Original, DateiPfad, Dateiname, ServerName) VALUES (40, -1, 'X:/Scans/', 'alt.tif', '%1')")
             .arg(share));
    // The drive part "X:/" is replaced by ServerName and the rest is kept: the share plus "Scans/"
    // plus "alt.tif".
    doks()->GetDokumentPfad(40, pfad);
    EXPECT_EQ(pfad, share + QStringLiteral("Scans/alt.tif"));
    exec(QStringLiteral("UPDATE Dokumente SET ServerName = '' WHERE DokumentID = 40"));
    doks()->GetDokumentPfad(40, pfad);
    EXPECT_EQ(pfad, QStringLiteral("X:/Scans/alt.tif")); // the first path stands
    // The layout is that of a DOS file time, date in the upper 16 bits and time in the lower: 44
    // is 2024 less 1980, then month 3 and day 15; hour 10, minute 30, and 4 for 8 seconds counted
    // in steps of two.
    EXPECT_EQ(PackedFileDate(QDateTime(QDate(2024, 3, 15), QTime(10, 30, 8))), int((44u << 25 | 3u << 21 | 15u << 16) | (10u << 11 | 30u << 5 | 4u)));
}

TEST_F(Dokumente, TypesAndKeywords)
{
    auto* arten = GlobalDzoAs<TDzoDokumentArt>(GlobalDzo::DokumentArt);
    auto* kw = GlobalDzoAs<TdzoKeywords>(GlobalDzo::Keywords);
    ASSERT_TRUE(arten && kw);
    const int typen = scalar(QStringLiteral("SELECT Count(*) FROM DokumentArt")).toInt();
    ASSERT_GE(typen, 3);
    // Refused although this test has not added a document yet, so use by a document is not the
    // only ground for refusal.
    EXPECT_FALSE(arten->DeleteDokumentArt(1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM DokumentArt")).toInt(), typen);

    // Re-typing a document: the type it had becomes free and goes with its keywords.
    Dokument(1, true, QString(), QString(), QString());
    exec(QStringLiteral("UPDATE Dokumente SET DokumentArtID = 3 WHERE DokumentID = 1"));
    // Refused while document 1 still has type 3; once the document moves to type 2, the same call
    // succeeds.
    EXPECT_FALSE(arten->DeleteDokumentArt(3));
    exec(QStringLiteral("UPDATE Dokumente SET DokumentArtID = 2 WHERE DokumentID = 1"));
    const int kw3 = scalar(QStringLiteral("SELECT Count(*) FROM Keywords WHERE DokumentArtID = 3")).toInt();
    EXPECT_TRUE(arten->DeleteDokumentArt(3));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM DokumentArt WHERE DokumentArtID = 3")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Keywords WHERE DokumentArtID = 3")).toInt(), 0);
    EXPECT_GE(kw3, 0);

    const int k = scalar(QStringLiteral("SELECT Min(KeywordsID) FROM Keywords")).toInt();
    QString name;
    kw->GetKeywordName(k, name);
    // With its own key a keyword's name counts as free, so saving it unchanged is not blocked;
    // under another key the same name is taken.
    EXPECT_TRUE(kw->IsNameFrei(name, k));
    EXPECT_FALSE(kw->IsNameFrei(name, k + 1000));
    // Negative keys are answered as well, here with a name and for -4 with data type 2. The
    // unknown key 9999 gives an error text, data type 1 and document type 0 rather than an
    // exception.
    kw->GetKeywordName(-3, name);
    EXPECT_EQ(name, QStringLiteral("zuletzt geändert am"));
    kw->GetKeywordName(9999, name);
    EXPECT_EQ(name, QStringLiteral("###Fehler###"));
    EXPECT_EQ(kw->GetKeywordDatenTyp(9999), 1);
    EXPECT_EQ(kw->GetKeywordDatenTyp(-4), 2);
    EXPECT_EQ(kw->GetDokumentArtID(9999), 0);

    exec(QStringLiteral("INSERT INTO Dokument_Keyword (Dokument_KeywordID, KeywordID, DokumentID, Wert) VALUES (1, %1, 1, 'R-17')").arg(k));
    EXPECT_EQ(kw->IsInUse(k), 1);
    // Being in use does not stop the deletion; the stored value goes too. A caller that wants to
    // warn has to ask IsInUse first.
    EXPECT_TRUE(kw->DeleteKeyword(k));
    EXPECT_EQ(kw->IsInUse(k), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Keywords WHERE KeywordsID = %1").arg(k)).toInt(), 0);
}

} // namespace
