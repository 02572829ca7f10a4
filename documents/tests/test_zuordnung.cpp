// Document links: display texts of the targets, rows dropped or kept on a re-save, and linking
// existing documents to a list's bookings without doubles.
#include "documents/links/FrameDMSZuordnung.h"

#include "data/database/uDzoDatabase.h"
#include "testsupport/TestDb.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTest>
#include <QApplication>

using namespace px;
using namespace px::documents;

namespace {

// Adds three documents, 70 to 72, to the test database; the base SetUp has to run first, as the
// insert needs its database. Links counts the link rows that match a condition, while Anzahl reads
// the counter stored with a booking, so tests can check that the two agree.
struct Zuordnung : px::test::TestDbFixture {
    void SetUp() override
    {
        TestDbFixture::SetUp();
        exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Original) VALUES (70, 'A', 0), (71, 'B', 0), (72, 'C', 0)"));
    }
    static int Links(const QString& wo) { return scalar(QStringLiteral("SELECT Count(*) FROM Dokument_Zuordnung WHERE ") + wo).toInt(); }
    static int Anzahl(int b) { return scalar(QStringLiteral("SELECT AnzahlDokumente FROM Buchung WHERE BuchungID = %1").arg(b)).toInt(); }
};

TEST_F(Zuordnung, TargetsAreDescribedByKind)
{
    exec(QStringLiteral("UPDATE KontoIntern SET Kontonummer = '1234567' WHERE KontoID = 1"));
    exec(QStringLiteral("UPDATE KontoIntern SET Kontonummer = NULL WHERE KontoID = 3"));
    // Without a recipient the text goes straight from the account name to the date. Valuta is a
    // day number counted from 30.12.1899, so 45300 is 09.01.2024, and 1234.5 is shown as 1.234,50.
    exec(QStringLiteral("UPDATE Buchung SET Empfaenger = NULL, BetragEUR = 1234.5, Valuta = 45300 WHERE BuchungID = 100"));
    const QString giro = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 1")).toString();
    const QString bar = scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = 3")).toString();
    const struct {
        int art, id;
        QString text;
        bool vorhanden;
    } faelle[] = {
        {zuordnung::Konto, 1, giro + QStringLiteral("  (Kto: 1234567)"), true},
        {zuordnung::Konto, 3, bar, true},
        {zuordnung::Buchung, 100, giro + QStringLiteral(": 09.01.2024, 1.234,50 EUR"), true},
        {zuordnung::Buchung, 99999, QString(), false},
        {zuordnung::Finanzplan, 4, QString(), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        TZuordnungZeile z;
        z.art = f.art;
        // The kinds count from 1 and the id slots from 0, so each kind keeps its id in slot art -
        // 1.
        z.ids[size_t(f.art - 1)] = f.id;
        ZielBeschreiben(GlobalDatabase, z);
        EXPECT_EQ(z.auswahl.toStdString(), f.text.toStdString());
        EXPECT_EQ(z.auswahlVorhanden, f.vorhanden);
    }
}

TEST_F(Zuordnung, AReSaveKeepsKinds6To8AndDropsMissingOrUnpickedTargets)
{
    // The rows load in this order: 0 is booking 100, 1 a security, 2 a finance plan, 3 a security
    // order, 4 a booking that does not exist, and 5 booking 101.
    exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, BuchungID, KontoID, WertpapierID, FinanzplanID, WertpapierOrderID) VALUES "
                        "(70, 100, 0, 0, 0, 0), (70, 0, 0, 900, 0, 0), (70, 0, 0, 0, 5, 0), (70, 0, 0, 0, 0, 7), (70, 99999, 0, 0, 0, 0), "
                        "(70, 101, 0, 0, 0, 0)"));
    // The links were inserted by plain SQL, so the counters are set by hand to the state that a
    // normal save would have left.
    exec(QStringLiteral("UPDATE Buchung SET AnzahlDokumente = 1 WHERE BuchungID IN (100, 101)"));
    TFrameDokumentZuordnung f;
    ASSERT_TRUE(f.ZuordnungenLaden(70));
    ASSERT_EQ(f.Zeilen().size(), 6);
    EXPECT_EQ(f.Zeilen()[2].art, zuordnung::Finanzplan);
    EXPECT_EQ(f.Zeilen()[3].art, zuordnung::WertpapierOrder);
    EXPECT_TRUE(f.Zeilen()[4].auswahl.isEmpty());
    // Booking 101's row changes its kind: without a new pick it is dropped.
    f.SetArt(5, zuordnung::Konto);
    EXPECT_TRUE(f.tblZuordnung->item(5, 1)->text().isEmpty());
    f.Speichern(70);
    // Six rows less two: row 4 has no existing target and row 5 lost its pick when its kind
    // changed. Booking 101's counter must therefore fall to 0, while booking 100 keeps its 1.
    EXPECT_EQ(Links(QStringLiteral("DokumentID = 70")), 4);
    EXPECT_EQ(Links(QStringLiteral("DokumentID = 70 AND WertpapierID = 900")), 1);
    EXPECT_EQ(Links(QStringLiteral("DokumentID = 70 AND FinanzplanID = 5")), 1);
    EXPECT_EQ(Links(QStringLiteral("DokumentID = 70 AND WertpapierOrderID = 7")), 1);
    EXPECT_EQ(Links(QStringLiteral("BuchungID = 99999")), 0);
    EXPECT_EQ(Anzahl(100), 1);
    EXPECT_EQ(Anzahl(101), 0);
}

TEST_F(Zuordnung, LinkingThreeDocumentsToTwoBookingsMakesNoDoubles)
{
    // One of the six pairs exists beforehand, so linking may add only five. This row also bypasses
    // the counter, yet booking 100 must end at 3, the number of its links.
    exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, BuchungID) VALUES (71, 100)"));
    TDokumentFilter filter;
    filter.AddZuordnung(zuordnung::Buchung, 100);
    filter.AddZuordnung(zuordnung::Buchung, 101);
    ASSERT_TRUE(DokumenteZuordnen(GlobalDatabase, {70, 71, 72}, filter));
    EXPECT_EQ(Links(QStringLiteral("BuchungID IN (100, 101)")), 6);
    EXPECT_EQ(Links(QStringLiteral("DokumentID = 71 AND BuchungID = 100")), 1);
    EXPECT_EQ(Anzahl(100), 3);
    EXPECT_EQ(Anzahl(101), 3);
    // A second run finds every pair in place: it still succeeds but adds nothing. An empty
    // document list, in contrast, returns false.
    ASSERT_TRUE(DokumenteZuordnen(GlobalDatabase, {70, 71, 72}, filter));
    EXPECT_EQ(Links(QStringLiteral("BuchungID IN (100, 101)")), 6);
    EXPECT_FALSE(DokumenteZuordnen(GlobalDatabase, {}, filter));
}

TEST_F(Zuordnung, TheLookupAsksForAKindFirst)
{
    TFrameDokumentZuordnung f;
    f.Neu();
    // The new row has no kind yet, so the click must end in a message instead of opening the
    // lookup.
    f.AuswahlKlick();
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_EQ(boxes->requests().last().text.toStdString(), "Bitte wählen Sie zuerst ein Ziel aus.");
    TFormPopupDokumentZuordnung popup;
    popup.LookupLaden(zuordnung::Konto);
    EXPECT_EQ(popup.windowTitle().toStdString(), "Wählen Sie ein Konto...");
    EXPECT_GE(popup.tblLookup->rowCount(), 19);
    // Nothing was clicked, so loading the lookup must already have selected a row with a valid id.
    EXPECT_GT(popup.GewaehlteID(), 0);
}

// A target is picked with one click and "&Ok", as in any other chooser.
TEST_F(Zuordnung, TheLookupTakesAClickedRowWithOk)
{
    TFrameDokumentZuordnung f;
    f.show();
    f.Neu();
    f.SetArt(0, zuordnung::Konto);
    int gewaehlt = 0;
    // AuswahlKlick blocks while the popup is open, so the clicks are queued beforehand and run
    // inside the popup's own event loop.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<TFormPopupDokumentZuordnung*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->btnOk, nullptr);
        QTableWidget* t = popup->tblLookup;
        ASSERT_GE(t->rowCount(), 3);
        // Item views take mouse events on their viewport, and visualRect gives its coordinates.
        // The click goes to the third row, away from the first one, so that a mere preselection is
        // not mistaken for the pick.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(2, 1)).center());
        gewaehlt = popup->GewaehlteID();
        EXPECT_EQ(t->currentRow(), 2);
        EXPECT_TRUE(popup->isVisible()); // one click picks, it does not close
        popup->btnOk->click();
    });
    f.tblZuordnung->setCurrentCell(0, 1);
    f.AuswahlKlick();
    // gewaehlt is still 0 if the queued steps never reached the click. Otherwise it holds the id
    // read in the popup, which the row must have taken over after Ok.
    ASSERT_GT(gewaehlt, 0);
    ASSERT_EQ(f.Zeilen().size(), 1);
    EXPECT_EQ(f.Zeilen()[0].Ziel(), gewaehlt);
}

} // namespace
