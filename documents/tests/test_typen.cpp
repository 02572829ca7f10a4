// Search-word values of a document (loading by type, storing only filled values) and the type
// editor's memory copies (refusals, one transaction, cancel).
#include "documents/types/FrameKeyword.h"

#include "data/database/uDzoDatabase.h"
#include "testsupport/TestDb.h"

#include <QLabel>
#include <QLineEdit>

using namespace px;
using namespace px::documents;

namespace {

// The helpers read a TFrameKeywords from two sides: Namen goes by its data, Editor by the widgets
// a user would fill. Tabelle turns a query result into one string, so a test can compare a whole
// table in a single assertion.
struct Typen : px::test::TestDbFixture {
    static QStringList Namen(const TFrameKeywords& f)
    {
        QStringList r;
        for (const TKeywordZeile& z : f.Werte().zeilen)
            r << z.name;
        return r;
    }
    // Finds an editor by its label text and gives nullptr when the loaded type has no such search
    // word. The tests dereference the result at once and look it up again for each use, so the
    // name must belong to the type set last and no pointer is held across a change of type.
    static TFrameKeywordEdit* Editor(TFrameKeywords& f, const QString& name)
    {
        for (TFrameKeywordEdit* e : f.Editoren())
            if (e->lblKeyword->text() == name)
                return e;
        return nullptr;
    }
    // Columns are joined with "|" and rows with a line break, so one row of two columns reads
    // "Auftragssnummer|A-5" and an empty result gives an empty string. Row order is the query's
    // own, which is why the snapshots of whole tables carry an ORDER BY.
    static QString Tabelle(const QString& sql)
    {
        QStringList r;
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->Open();
        for (int i = 0; i < q->GetDataSet()->RecordCount(); ++i) {
            QStringList z;
            for (int c = 0; c < int(q->GetDataSet()->fields.size()); ++c)
                z << q->GetDataSet()->FieldAt(i, c).AsString();
            r << z.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char('\n'));
    }
};

TEST_F(Typen, AChangedTypeDropsUnsavedValuesTheSameTypeKeepsThem)
{
    TFrameKeywords f;
    f.SetDokumentArt(2);
    EXPECT_EQ(Namen(f).join(QLatin1Char(',')).toStdString(), "Auftragssnummer,Betrag,Fälligkeitsdatum,Rechnungsdatum,Rechnungsnummer");
    Editor(f, QStringLiteral("Rechnungsnummer"))->dfWert->setText(QStringLiteral("R-17"));
    // Takes the typed text over from the editors before the reload. KeywordsSpeichern is not
    // called in this test, so the R-17 found afterwards can only come from the frame's memory.
    f.WerteUebernehmen();
    f.KeywordsLaden(true);
    EXPECT_EQ(Editor(f, QStringLiteral("Rechnungsnummer"))->dfWert->text().toStdString(), "R-17");
    f.SetDokumentArt(3);
    EXPECT_EQ(Namen(f).join(QLatin1Char(',')).toStdString(), "Abschlussdatum,Vertragsnummer");
    // Type 2 again, but reached by way of type 3: the change of type has dropped R-17, while the
    // reload above kept it.
    f.SetDokumentArt(2);
    EXPECT_TRUE(Editor(f, QStringLiteral("Rechnungsnummer"))->dfWert->text().isEmpty());
}

TEST_F(Typen, OnlyFilledValuesAreStoredAndTheViewShowsThemAlone)
{
    exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Original, DokumentArtID) VALUES (60, 'Rechnung', 0, 2)"));
    TFrameKeywords f;
    f.SetDokumentArt(2);
    // An amount of "0" counts as not filled, just like the cleared date. Of the three fields
    // touched here only the order number leaves a row.
    Editor(f, QStringLiteral("Betrag"))->dfWert->setText(QStringLiteral("0"));
    Editor(f, QStringLiteral("Rechnungsdatum"))->dfDatum->clear();
    Editor(f, QStringLiteral("Auftragssnummer"))->dfWert->setText(QStringLiteral("A-5"));
    ASSERT_TRUE(f.KeywordsSpeichern(60));
    EXPECT_EQ(Tabelle(QStringLiteral("SELECT k.Name, d.Wert FROM Dokument_Keyword d, Keywords k WHERE d.KeywordID = k.KeywordsID AND DokumentID = 60"))
                  .toStdString(),
              "Auftragssnummer|A-5");
    // German notation: the text is stored as typed in Wert, and its number 1012.5 goes to the
    // Betrag column as well.
    Editor(f, QStringLiteral("Betrag"))->dfWert->setText(QStringLiteral("1.012,50"));
    Editor(f, QStringLiteral("Fälligkeitsdatum"))->dfDatum->setText(QStringLiteral("31.01.2007"));
    ASSERT_TRUE(f.KeywordsSpeichern(60));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Betrag FROM Dokument_Keyword WHERE DokumentID = 60 AND KeywordID = 6")).toDouble(), 1012.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wert FROM Dokument_Keyword WHERE DokumentID = 60 AND KeywordID = 6")).toString().toStdString(), "1.012,50");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wert FROM Dokument_Keyword WHERE DokumentID = 60 AND KeywordID = 5")).toString().toStdString(), "31.01.2007");
    // The page's view: the stored values only.
    TFrameKeywords ansicht;
    // Edit mode is switched off before type and document are set. Of the five search words of type
    // 2, the invoice date and the invoice number have no stored value and so are not listed.
    ansicht.SetEditMode(false);
    ansicht.SetDokumentArt(2);
    ansicht.SetDokument(60);
    EXPECT_EQ(Namen(ansicht).join(QLatin1Char(',')).toStdString(), "Auftragssnummer,Betrag,Fälligkeitsdatum");
}

TEST_F(Typen, TheTypeEditorRefusesAndCancelChangesNothing)
{
    // This document makes type 3 a type in use, which is the reason for the second refusal below.
    exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Original, DokumentArtID) VALUES (61, 'Vertrag', 0, 3)"));
    const QString arten = Tabelle(QStringLiteral("SELECT * FROM DokumentArt ORDER BY DokumentArtID"));
    const QString keywords = Tabelle(QStringLiteral("SELECT * FROM Keywords ORDER BY KeywordsID"));
    {
        TFormNeueDokumentArt dlg;
        TDokumentArtenModell& m = dlg.Modell();
        // Gives the current index of a type id, or -1. The index is looked up anew for each call
        // because deleting and appending change the list.
        auto zeile = [&](int id) {
            for (int i = 0; i < m.arten.size(); ++i)
                if (m.arten[i].id == id)
                    return i;
            return -1;
        };
        EXPECT_EQ(m.ArtLoeschen(GlobalDatabase, zeile(1)).toStdString(), "Die Art \"Sonstige\" kann nicht gelöscht werden.");
        EXPECT_EQ(m.ArtLoeschen(GlobalDatabase, zeile(3)).toStdString(),
                  "Diese Art kann nicht gelöscht werden, da sie bereits in Dokumenten verwendet wird.");
        EXPECT_TRUE(m.ArtLoeschen(GlobalDatabase, zeile(4)).isEmpty());
        // New entries carry id 0, as they have no database row yet.
        m.arten << TArtZeile{0, QStringLiteral("Garantie")};
        m.arten[zeile(2)].name = QStringLiteral("Quittung");
        m.keywords << TKeywordDefinition{0, 2, datentyp::Text, QStringLiteral("Händler")};
        // The same new name again, any case, and an existing name of another type are refused.
        const QString vergeben = QStringLiteral("Ein Keyword mit diesem Namen existiert bereits.");
        EXPECT_EQ(m.KeywordNamePruefen(GlobalDatabase, QStringLiteral("händler"), -1), vergeben);
        EXPECT_EQ(m.KeywordNamePruefen(GlobalDatabase, QStringLiteral("Vertragsnummer"), -1), vergeben);
        // The last argument is the index of the entry being checked: with its own index "Händler"
        // does not clash with itself, with -1 every entry counts.
        EXPECT_TRUE(m.KeywordNamePruefen(GlobalDatabase, QStringLiteral("Händler"), int(m.keywords.size()) - 1).isEmpty());
        dlg.reject();
    }
    EXPECT_EQ(Tabelle(QStringLiteral("SELECT * FROM DokumentArt ORDER BY DokumentArtID")), arten);
    EXPECT_EQ(Tabelle(QStringLiteral("SELECT * FROM Keywords ORDER BY KeywordsID")), keywords);
    // Saved: the unused type goes with its keywords, the new ones arrive.
    TFormNeueDokumentArt dlg;
    TDokumentArtenModell& m = dlg.Modell();
    for (int i = 0; i < m.arten.size(); ++i) {
        if (m.arten[i].id == 4) {
            ASSERT_TRUE(m.ArtLoeschen(GlobalDatabase, i).isEmpty());
            break;
        }
    }
    m.arten << TArtZeile{0, QStringLiteral("Garantie")};
    // The model was changed directly and not through the widgets, so the dialog is brought up to
    // date before OK.
    dlg.Anzeigen();
    dlg.OkClick();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM DokumentArt WHERE DokumentArtID = 4")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Keywords WHERE DokumentArtID = 4")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM DokumentArt WHERE Name = 'Garantie'")).toInt(), 1);
}

TEST_F(Typen, AValueOfAKeywordDeletedInTheSameRunIsDropped)
{
    exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Original, DokumentArtID) VALUES (62, 'Rechnung', 0, 2)"));
    TFrameKeywords f;
    f.SetDokumentArt(2);
    Editor(f, QStringLiteral("Auftragssnummer"))->dfWert->setText(QStringLiteral("A-9"));
    Editor(f, QStringLiteral("Rechnungsnummer"))->dfWert->setText(QStringLiteral("R-9"));
    // A second, separate model deletes the definition while the frame still holds an editor and a
    // value for it. The later save therefore meets a search word the database no longer has, and
    // must still succeed with the other value.
    TDokumentArtenModell m;
    m.Laden(GlobalDatabase);
    for (int i = 0; i < m.keywords.size(); ++i)
        if (m.keywords[i].name == QLatin1String("Auftragssnummer")) {
            m.KeywordLoeschen(i);
            break;
        }
    ASSERT_TRUE(m.Speichern(GlobalDatabase));
    ASSERT_TRUE(f.KeywordsSpeichern(62));
    EXPECT_EQ(Tabelle(QStringLiteral("SELECT Wert FROM Dokument_Keyword WHERE DokumentID = 62")).toStdString(), "R-9");
}

} // namespace
