// The address book on the shared test database: deletions with their questions, the merge with
// everything that follows the address, payee activation, the list's cells and files, the letterhead
// and the two dialogs.
#include "household/addresses/frmAdressDialoge.h"
#include "household/addresses/frmListeAdressen.h"
#include "household/addresses/uAdressLogik.h"

#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "entities/addresses/uDzoAdressen.h"
#include "testsupport/TestDb.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace px;
using namespace px::household;
using px::test::TestDbFixture;

namespace {

// Reads one entry of a zip container (odt, xlsx) as UTF-8 text by running the external unzip tool,
// which must be on the path. With -p the entry goes to standard output, so nothing is unpacked to
// disk. A non-zero exit code fails the test without ending it, and the output so far is still
// returned.
QString Unzip(const QString& file, const QString& entry)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, entry});
    p.waitForFinished(20000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Adds row, count and message helpers to the database fixture for the tests that need stored
// addresses.
struct Adressbuch : TestDbFixture {
    // Address rows: ID, designation, five bank pairs "blz/konto" ("" for an empty slot).
    static void Adresse(int id, const QString& name, const QStringList& banken = {}, const QString& nachname = QString())
    {
        // Slots without an entry in banken stay null strings and are written as ''. Entries after
        // the fifth are ignored.
        QString blz[5], kto[5];
        for (int k = 0; k < banken.size() && k < 5; ++k) {
            // Splits at the slash: "10010010/1" gives the bank code 10010010 and the account 1.
            blz[k] = banken[k].section(QLatin1Char('/'), 0, 0);
            kto[k] = banken[k].section(QLatin1Char('/'), 1, 1);
        }
        // The order of the arg() calls matters, as each call fills the lowest markers still left:
        // the ID takes %1, the nine texts take %2 to %10, and the last three take %11 to %13. That
        // is why the surname, %13, is passed last although it stands third in the row. Values go
        // into the SQL unescaped, so a name with an apostrophe would break the statement.
        exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Nachname, Inhaber, Empfaenger, GeschPostAdresse, BLZ1, Kontonummer1, BLZ2, "
                            "Kontonummer2, BLZ3, Kontonummer3, BLZ4, Kontonummer4, BLZ5, Kontonummer5) VALUES (%1, '%2', '%13', 2, -1, 0, '%3', '%4', "
                            "'%5', '%6', '%7', '%8', '%9', '%10', '%11', '%12')")
                 .arg(id)
                 .arg(name, blz[0], kto[0], blz[1], kto[1], blz[2], kto[2], blz[3], kto[3])
                 .arg(blz[4], kto[4], nachname));
    }
    // The argument starts at the table name and may go on with a WHERE clause.
    static int Anzahl(const QString& sql) { return scalar(QStringLiteral("SELECT Count(*) FROM ") + sql).toInt(); }
    QStringList Meldungen() const
    {
        // Collects the texts of the boxes recorded so far in their order, so last() is the newest
        // and count() shows whether a box came twice.
        QStringList t;
        for (const MsgBoxRequest& r : boxes->requests())
            t << r.text;
        return t;
    }
};

TEST(AdressZellen, ZeroAndKeineAreBlank)
{
    // The whole cell is compared, "keine" in any letter case: "Keine Ahnung" and "10" contain the
    // blank values but must stay.
    const struct {
        const char *ein, *aus;
    } faelle[] = {{"0", ""}, {"keine", ""}, {"KEINE", ""}, {"Keine Ahnung", "Keine Ahnung"}, {"10", "10"}, {"", ""}};
    for (const auto& f : faelle)
        EXPECT_EQ(AdressZellText(QString::fromUtf8(f.ein)), QString::fromUtf8(f.aus)) << f.ein;
}

TEST(Bankverbindungen, DuplicatesVanishAndCompletePairsFillFreeSlots)
{
    // Slots three to five are free. Of b, 200/2 is already there, 300, 400 and 500 fill the free
    // slots, and 600 finds no room, which makes the result false.
    TBankSlots a{{{"100", "1"}, {"200", "2"}, {}, {}, {}}};
    TBankSlots b{{{"200", "2"}, {"300", "3"}, {"400", "4"}, {"500", "5"}, {"600", "6"}}};
    TBankSlots leer;
    // True means that no complete pair is left in the source, so an empty source succeeds as well.
    EXPECT_TRUE(BankverbindungenUebernehmen(a, leer));
    EXPECT_FALSE(BankverbindungenUebernehmen(a, b));
    EXPECT_EQ(a[2].blz, QStringLiteral("300"));
    EXPECT_EQ(a[3].blz, QStringLiteral("400"));
    EXPECT_EQ(a[4].blz, QStringLiteral("500"));
    // The source is changed too: what did not fit stays in its slot, while the duplicate in b[0]
    // has been cleared.
    EXPECT_EQ(b[4].blz, QStringLiteral("600"));
    EXPECT_TRUE(b[0].Leer());
    // The half pair is no connection to take over; nothing complete is left.
    TBankSlots c{{{"100", "1"}, {}, {}, {}, {}}}, d{{{"", "9"}, {"700", "7"}, {}, {}, {}}};
    EXPECT_TRUE(BankverbindungenUebernehmen(c, d));
    EXPECT_EQ(c[1].konto, QStringLiteral("7"));
}

TEST_F(Adressbuch, MergeMovesEverythingAndTellsOnceWhatDidNotFit)
{
    // The target has three free slots. The source brings five pairs, one of them a duplicate, so
    // 60060060/6 is left over and causes the message checked below.
    Adresse(50, QStringLiteral("Meier"), {QStringLiteral("10010010/1"), QStringLiteral("20020020/2")});
    Adresse(51, QStringLiteral("Meier GmbH"),
            {QStringLiteral("20020020/2"), QStringLiteral("30030030/3"), QStringLiteral("40040040/4"), QStringLiteral("50050050/5"),
             QStringLiteral("60060060/6")});
    exec(QStringLiteral("INSERT INTO OnlineNamen (OnNaID, OnlineName, AdressID) VALUES (90, 'MEIER GMBH BERLIN', 51), (91, 'M. GMBH', 51)"));
    exec(QStringLiteral("UPDATE Buchung SET EmpfAdressID = 51, Empfaenger = 'Meier GmbH' WHERE BuchungID IN (100, 101)"));
    exec(QStringLiteral("UPDATE Termine SET EmpfAdressID = 51 WHERE TerminID = 1"));
    exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Original) VALUES (70, 'Vertrag', 0)"));
    exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, AdresseID) VALUES (70, 51)"));
    // Unlike the bookings, appointments and documents, this rule is not moved to the target: it
    // names 51 in E1 and must be gone after the merge.
    exec(QStringLiteral("INSERT INTO Regeln (RegelID, SortID, TypNr, Aktiv, KontoID, T1, E1, Benennung, SystemRegel) VALUES (80, 80, 9, -1, 0, 'x', 51, 'r', 0)"));
    TDZOAdressen* a = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    ASSERT_TRUE(a);
    // The rows above were written by plain SQL, so the shared address object has to reload before
    // the merge works with them.
    a->Refresh();
    const QList<TAdressEintrag> e{{50, QStringLiteral("Meier")}, {51, QStringLiteral("Meier GmbH")}};
    EXPECT_EQ(TAdressBuch::ZielVon(e, QStringLiteral("Meier")), 50);
    // The target stands in the list as well but is not merged into itself; the result holds just
    // the IDs of the sources taken over.
    EXPECT_EQ(TAdressBuch(GlobalDatabase).Zusammenfuehren(50, e), QList<int>{51});
    EXPECT_EQ(Meldungen().count(QStringLiteral("Es können nicht alle Bankverbindungen von \"Meier GmbH\" übernommen werden !")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BLZ3 || '/' || BLZ4 || '/' || BLZ5 FROM Adressen WHERE AdressID = 50")).toString(),
              QStringLiteral("30030030/40040040/50050050"));
    EXPECT_EQ(Anzahl(QStringLiteral("Adressen WHERE AdressID = 51")), 0);
    // A booking keeps the payee's name beside the ID, so both must change: 'Meier GmbH' becomes
    // 'Meier'.
    EXPECT_EQ(Anzahl(QStringLiteral("Buchung WHERE EmpfAdressID = 50 AND Empfaenger = 'Meier'")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("Termine WHERE EmpfAdressID = 50")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Dokument_Zuordnung WHERE AdresseID = 50")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("OnlineNamen WHERE AdressID = 50")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("Regeln WHERE RegelID = 80")), 0);
}

TEST_F(Adressbuch, AnAccountHolderWithBankDataStaysOthersGoWithTheirReferences)
{
    Adresse(50, QStringLiteral("Ich"), {QStringLiteral("10010010/1")});
    Adresse(52, QStringLiteral("Ohne Bank"));
    // Both addresses are account holders now, but just 50 has bank data. That difference decides:
    // 50 must stay, 52 may go.
    exec(QStringLiteral("UPDATE KontoIntern SET AdressID = 50 WHERE KontoID = 1"));
    exec(QStringLiteral("UPDATE KontoIntern SET AdressID = 52 WHERE KontoID = 3"));
    exec(QStringLiteral("UPDATE Termine SET EmpfAdressID = 52 WHERE TerminID = 2"));
    exec(QStringLiteral("INSERT INTO Dokumente (DokumentID, Name, Original) VALUES (70, 'Vertrag', 0)"));
    exec(QStringLiteral("INSERT INTO Dokument_Zuordnung (DokumentID, AdresseID) VALUES (70, 52)"));
    GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)->Refresh();
    // Scripted answers for the message boxes, used up in the order the boxes appear; the order
    // must follow the dialogue of LoeschenMitFragen.
    Answers({mrYes, mrOk, mrYes});
    const QList<int> weg = TAdressBuch(GlobalDatabase).LoeschenMitFragen({{50, QStringLiteral("Ich")}, {52, QStringLiteral("Ohne Bank")}});
    EXPECT_EQ(weg, QList<int>{52});
    EXPECT_TRUE(Meldungen().contains(QStringLiteral("Der Kontoinhaber \"Ich\" ist noch Konten zugeordnet. ")));
    // The last box warns of the appointment that still refers to 52. It is answered with yes, so
    // the appointment and the document link go with the address, as the counts below show.
    EXPECT_TRUE(Meldungen().last().contains(QStringLiteral("regelmäßigen Buchungen oder Terminaufträgen")));
    EXPECT_EQ(Anzahl(QStringLiteral("Adressen WHERE AdressID = 50")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Termine WHERE EmpfAdressID = 52")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Dokument_Zuordnung WHERE AdresseID = 52")), 0);
    // A merge refuses the holder as a source too.
    Adresse(53, QStringLiteral("Ziel"));
    EXPECT_TRUE(TAdressBuch(GlobalDatabase).Zusammenfuehren(53, {{53, QStringLiteral("Ziel")}, {50, QStringLiteral("Ich")}}).isEmpty());
    EXPECT_TRUE(Meldungen().last().contains(QStringLiteral("kann nicht mit einer anderen Adresse zusammengeführt werden.")));
}

TEST_F(Adressbuch, FiveDeletionsWithOneNoOnTheListPage)
{
    // Seven payees, 60 to 66, with one booking apiece (100 to 106), so that the addresses to be
    // deleted are in use.
    for (int i = 0; i < 7; ++i) {
        Adresse(60 + i, QStringLiteral("Empf %1").arg(i));
        exec(QStringLiteral("UPDATE Buchung SET EmpfAdressID = %1 WHERE BuchungID = %2").arg(60 + i).arg(100 + i));
    }
    TFormListeAdressen f;
    f.resize(800, 500);
    f.ShowPage(61);
    ASSERT_EQ(f.FokusID(), 61);
    QItemSelectionModel* sel = f.dbGridAdressen->selectionModel();
    auto* m = f.dbGridAdressen->model();
    // The names sort like the IDs, so rows 1 to 5 are the addresses 61 to 65; 60 above and 66
    // below stay unselected.
    for (int r = 1; r <= 5; ++r)
        sel->select(m->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(f.Ausgewaehlt().size(), 5);
    // Six answers for five rows: the first belongs to the deletion as a whole, the others to the
    // rows in turn. The no in third place therefore meets the second row, 62.
    Answers({mrYes, mrYes, mrNo, mrYes, mrYes, mrYes});
    f.LoescheAdresseClick();
    // 60, 62 and 66 remain: two were never selected and one was refused.
    EXPECT_EQ(Anzahl(QStringLiteral("Adressen WHERE AdressID BETWEEN 60 AND 66")), 3);
    EXPECT_EQ(Anzahl(QStringLiteral("Adressen WHERE AdressID = 62")), 1);
    // The focus lands on the first unselected row below the focused one.
    EXPECT_EQ(f.FokusID(), 66);
    EXPECT_EQ(m->rowCount(), 3);
}

TEST_F(Adressbuch, ActivationTheListFilesAndTheLetterhead)
{
    Adresse(70, QStringLiteral("Firma Müller"), {QStringLiteral("0/keine")}, QStringLiteral("Müller"));
    // Flags the business address as the postal one and fills in a private street too, so that the
    // letterhead has to choose. The empty organisation leaves the person's name for the address
    // block.
    exec(QStringLiteral("UPDATE Adressen SET GeschPostAdresse = -1, Organisation = '', Anrede = 'Herr', Vorname = 'Hans', StrasseGesch = 'Hafen 1', "
                        "PLZGesch = '20095', OrtGesch = 'Hamburg', StrassePriv = 'Privatweg 2' WHERE AdressID = 70"));
    QTemporaryDir dir;
    const QString odt = dir.filePath(QStringLiteral("brief.odt")), xlsx = dir.filePath(QStringLiteral("liste.xlsx"));
    QString geoeffnet;
    // The hooks are static and shared by all tests of the process, so the old values are kept for
    // putting back at the end.
    const auto alteDatei = TFormListeAdressen::BriefkopfDatei();
    const auto altesOeffnen = TFormListeAdressen::BriefkopfOeffnen();
    TFormListeAdressen::BriefkopfDatei() = [&] { return odt; };
    TFormListeAdressen::BriefkopfOeffnen() = [&](const QString& d) { geoeffnet = d; };
    // Answers the question for a file name with the temporary path, and the next hook opens
    // nothing, so the export runs without a dialog or another program.
    TFormListeAdressen::ExportHooks().AskFile = [&](bool) { return xlsx; };
    TFormListeAdressen::ExportHooks().Open = [](const QString&) {};
    TFormListeAdressen f;
    f.ShowPage(70);
    ASSERT_EQ(f.FokusID(), 70);
    // False switches the payee off: the flag goes from the -1 that Adresse wrote to 0.
    f.EmpfAktivierenClick(false);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Empfaenger FROM Adressen WHERE AdressID = 70")).toInt(), 0);
    f.ExportWordClick();
    EXPECT_EQ(geoeffnet, odt);
    const QString inhalt = Unzip(odt, QStringLiteral("content.xml"));
    // The angle brackets tie each match to the full text of an element, so "Herr" inside a longer
    // text would not count.
    const qsizetype herr = inhalt.indexOf(QStringLiteral(">Herr<")), name = inhalt.indexOf(QStringLiteral(">Hans Müller<")),
                    ort = inhalt.indexOf(QStringLiteral(">20095 Hamburg<"));
    // Checks presence and order at once. A missing text gives -1, which breaks the chain at the
    // salutation, the name, the street or the town.
    EXPECT_TRUE(herr > 0 && herr < name && name < inhalt.indexOf(QStringLiteral(">Hafen 1<")) && ort > name) << inhalt.toStdString();
    EXPECT_FALSE(inhalt.contains(QStringLiteral("Privatweg")));
    // The spreadsheet leaves the payee status out and the column as it was.
    int status = -1;
    // Looks the column up by its ID, since its position in the grid need not equal the ID.
    for (int c = 0; c < f.dbGridAdressen->ColCount(); ++c)
        if (f.dbGridAdressen->ColumnId(c) == 1)
            status = c;
    ASSERT_GE(status, 0);
    // Shown on purpose before the export: a hidden column could be missing from the file for that
    // reason alone, and the check afterwards would not prove that the export restored it.
    f.dbGridAdressen->SetColVisible(status, true);
    f.ExportDatei(false);
    EXPECT_TRUE(f.dbGridAdressen->ColVisible(status));
    // An xlsx file keeps its cell texts in this shared table, so one entry is enough to look for
    // column headings.
    const QString strings = Unzip(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("Bezeichnung")));
    EXPECT_FALSE(strings.contains(QStringLiteral("Empfängerstatus")));
    EXPECT_EQ(AdressZellText(f.dbGridAdressen->model()->index(0, 30).data().toString()), QString());
    // The lambdas refer to local variables of this test, so they must be replaced before it
    // returns; a later call would use destroyed objects.
    TFormListeAdressen::BriefkopfDatei() = alteDatei;
    TFormListeAdressen::BriefkopfOeffnen() = altesOeffnen;
    TFormListeAdressen::ExportHooks() = {};
}

TEST_F(Adressbuch, TheDialogsRefuseWhatTheyMust)
{
    {
        TFormAdressMerge m;
        m.SetEintraege({QStringLiteral("A"), QStringLiteral("B")});
        // Typed text that is not in the list: the box asks for a choice, and the result stays at 0
        // because the dialog was not accepted.
        m.dxPickEditMergeAdressen->setEditText(QStringLiteral("C"));
        m.btnOKClick();
        EXPECT_EQ(Meldungen().last(), QStringLiteral("Bitte wählen Sie eine Bezeichnung aus der Liste!"));
        EXPECT_EQ(m.result(), 0);
        m.dxPickEditMergeAdressen->setEditText(QStringLiteral("B"));
        m.btnOKClick();
        EXPECT_EQ(m.result(), int(QDialog::Accepted));
    }
    Adresse(80, QStringLiteral("Schon da"));
    GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)->Refresh();
    // One row per attempt. A null meldung means that no box may appear, and angelegt says whether
    // an address must exist afterwards. The first case shows that the preset name counts as no
    // name even with blanks behind it.
    const struct {
        const char* name;
        const char* bezeichnung;
        const char* blz;
        const char* meldung;
        bool angelegt;
    } faelle[] = {
        {"preset with blanks", "Neue Bezeichnung  ", "", "Bitte geben Sie eine Bezeichnung für die neue Adresse ein!", false},
        {"unknown bank code", "Neu 1", "99999999", "Geben Sie bitte eine gültige Bankleitzahl ein !", false},
        {"existing name", "Schon da", "", "Schon da existiert bereits !", false},
        {"new", "Neu 2", "", nullptr, true},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        TFormNeueAdresse d;
        d.dxEditBezeichnung->setText(QString::fromUtf8(c.bezeichnung));
        d.dxEditBLZ->setText(QString::fromUtf8(c.blz));
        // Sent as key presses because the field filters typing: the letter is dropped and "12a3"
        // becomes "123".
        QTest::keyClicks(d.dxEditKontonummer, QStringLiteral("12a3"));
        EXPECT_EQ(d.dxEditKontonummer->text(), QStringLiteral("123"));
        // Meldungen() still holds the boxes of earlier cases, so the successful case compares the
        // count before and after.
        const qsizetype vorher = boxes->requests().size();
        d.dxButtonOkClick();
        if (c.meldung) {
            EXPECT_EQ(Meldungen().last(), QString::fromUtf8(c.meldung));
        } else {
            EXPECT_EQ(boxes->requests().size(), vorher);
        }
        EXPECT_EQ(d.AdressID() > 0, c.angelegt);
        // A refused store ends unconfirmed; the checks before it keep the dialog open.
        if (c.angelegt || QByteArray(c.name) == "existing name") {
            EXPECT_EQ(d.Bestaetigt(), c.angelegt);
        }
    }
    // The account number is stored although this case gave no bank code.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontonummer1 FROM Adressen WHERE SpeichernUnter = 'Neu 2'")).toString(), QStringLiteral("123"));
}

} // namespace
