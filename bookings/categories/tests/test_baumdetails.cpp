// The category trees dialog on the test database: export, import, delete and the names.
#include "bookings/categories/frmBaumDetails.h"

#include "bookings/categories/uBaumDatei.h"
#include "testsupport/TestDb.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

struct BaumDetails : TestDbFixture {
    QTemporaryDir ablage;
    QString antwort; // what the file dialog answers

    std::unique_ptr<TFormBaumDetails> Dialog()
    {
        auto d = std::make_unique<TFormBaumDetails>();
        d->SetDateiFrage([this](bool, const QString&) { return antwort; });
        return d;
    }
    QString Datei(const char* name, const QByteArray& inhalt)
    {
        const QString pfad = ablage.filePath(QString::fromLatin1(name));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    static int Zahl(const QString& sql) { return scalar(sql).toInt(); }
    static QString BaumName(int baum) { return scalar(QStringLiteral("SELECT Baumbezeichnung FROM Baum WHERE BaumID = %1").arg(baum)).toString(); }
    static int Fest(int baum) { return Zahl(QStringLiteral("SELECT Fest FROM Baum WHERE BaumID = %1").arg(baum)); }
    static int Kategorien(int baum) { return Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID = %1").arg(baum)); }
};

const QByteArray kSonderbaum = QByteArrayLiteral("Baumdaten\r\n\t2\r\n\tUmsatzsteuer\r\nUmsatzsteuer 19 %\r\nVorsteuer\r\n\tVorsteuer 7 %\r\n");

} // namespace

TEST_F(BaumDetails, ExportOfTheTaxTreeImportedIntoTreeThree)
{
    auto d = Dialog();
    antwort = ablage.filePath(QStringLiteral("steuer"));
    ASSERT_TRUE(d->Exportieren(2));
    QFile f(antwort + QStringLiteral(".Tre"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.startsWith("Baumdaten\r\n\t0\r\n\tKopie Steuer\r\n")) << inhalt.left(60).toStdString();
    EXPECT_FALSE(QFile::exists(antwort)) << "only the name with .Tre is written";

    // Tree 3 has categories: the import asks before adding to them.
    const int vorher = Kategorien(3);
    Answers({mrYes});
    antwort += QStringLiteral(".Tre");
    ASSERT_TRUE(d->Importieren(3));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(Kategorien(3), vorher + Kategorien(2));
    EXPECT_EQ(BaumName(3), QStringLiteral("Kopie Steuer"));
    EXPECT_EQ(Fest(3), 0);
    EXPECT_EQ(d->EditBaum[2]->text(), QStringLiteral("Kopie Steuer"));
    EXPECT_TRUE(d->EditBaum[2]->isEnabled());
    EXPECT_TRUE(d->Geaendert());
}

TEST_F(BaumDetails, FixedTreeReplacesANonEmptyTreeOnlyAfterYes)
{
    auto d = Dialog();
    antwort = Datei("ust.Tre", kSonderbaum);
    Answers({mrNo});
    EXPECT_FALSE(d->Importieren(4));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT KategorieID4 FROM Buchung WHERE BuchungID = %1").arg(db::UrlaubBuchung)), db::Fluege);
    EXPECT_EQ(Kategorien(4), 3);
    EXPECT_FALSE(d->Geaendert());

    Answers({mrYes});
    ASSERT_TRUE(d->Importieren(4));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("ACHTUNG\r\n")));
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KategorieID4 <> 0 OR Kategorie4 <> ''")), 0);
    EXPECT_EQ(Kategorien(4), 3);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE BaumID = 4 AND Kategoriename = 'Vorsteuer 7 %'")), 1);
    EXPECT_EQ(BaumName(4), QStringLiteral("Umsatzsteuer"));
    EXPECT_EQ(Fest(4), 2);
    EXPECT_FALSE(d->EditBaum[3]->isEnabled());

    // A fixed tree takes no other file until it is deleted.
    Answers({mrOk});
    EXPECT_FALSE(d->Importieren(4));
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("Sie müssen den Baum erst löschen")));
}

TEST_F(BaumDetails, FixedTreeIntoAnEmptyTreeAsksNothingAndNeverIntoTreeOne)
{
    auto d = Dialog();
    antwort = Datei("ust.Tre", kSonderbaum);
    exec(QStringLiteral("DELETE FROM Kategorie WHERE BaumID = 5"));
    ASSERT_TRUE(d->Importieren(5));
    EXPECT_TRUE(boxes->requests().isEmpty());
    EXPECT_EQ(Fest(5), 2);

    const int vorher = Kategorien(1);
    EXPECT_FALSE(d->Importieren(1));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("Dieser Baum kann nicht in den Standardbaum geladen werden.")));
    EXPECT_EQ(Kategorien(1), vorher);

    // A free tree is added to tree 1 after the question.
    Answers({mrYes});
    antwort = Datei("frei.Tre", QByteArrayLiteral("Baumdaten\r\n\t0\r\n\t-\r\nGarten\r\n\tPflanzen\r\n"));
    ASSERT_TRUE(d->Importieren(1));
    EXPECT_EQ(Kategorien(1), vorher + 2);
    EXPECT_EQ(BaumName(1), QStringLiteral("Standard"));
}

TEST_F(BaumDetails, AFailedImportLeavesEveryTableAsItWas)
{
    // The database refuses the second category of the file half-way through.
    exec(QStringLiteral("CREATE TRIGGER stop BEFORE INSERT ON Kategorie WHEN NEW.Kategoriename = 'Vorsteuer' "
                        "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END"));
    auto d = Dialog();
    antwort = Datei("ust.Tre", kSonderbaum);
    Answers({mrYes, mrOk});
    EXPECT_FALSE(d->Importieren(4));
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT KategorieID4 FROM Buchung WHERE BuchungID = %1").arg(db::UrlaubBuchung)), db::Fluege);
    EXPECT_EQ(Kategorien(4), 3);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Kategorie WHERE Kategoriename = 'Umsatzsteuer 19 %'")), 0);
    EXPECT_EQ(BaumName(4), QStringLiteral("Reisen"));
    EXPECT_EQ(Fest(4), 0);
    EXPECT_FALSE(d->Geaendert());
}

TEST_F(BaumDetails, DeleteThenCancelKeepsTheNameAndReloadsThePage)
{
    auto d = Dialog();
    Answers({mrYes});
    ASSERT_TRUE(d->Loeschen(5));
    EXPECT_EQ(Kategorien(5), 0);
    EXPECT_EQ(Zahl(QStringLiteral("SELECT Count(*) FROM Termine WHERE KategorieID5 <> 0")), 0);
    EXPECT_EQ(d->EditBaum[4]->text(), QStringLiteral("Frei"));
    d->reject();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(BaumName(5), QStringLiteral("Verein"));
    EXPECT_EQ(Fest(5), 0);
}

TEST_F(BaumDetails, EmptyNameBlocksOkAndNamesAreStoredOnOk)
{
    auto d = Dialog();
    d->EditBaum[2]->clear();
    d->accept();
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Eine leere Bezeichnung ist nicht möglich!"));
    EXPECT_NE(d->result(), QDialog::Accepted);

    QTest::keyClicks(d->EditBaum[2], QStringLiteral("Renovierung"));
    d->accept();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(BaumName(3), QStringLiteral("Renovierung"));
    EXPECT_FALSE(d->EditBaum[0]->isEnabled());
    EXPECT_FALSE(d->EditBaum[1]->isEnabled());
}

TEST_F(BaumDetails, AnUnreadableFileIsReportedWithItsNameEscaped)
{
    auto d = Dialog();
    antwort = Datei("<b>baum.Tre", QByteArrayLiteral("Baumdaten\r\n\t0\r\n\tX\r\nA\r\n\t\t\tB\r\n"));
    const int vorher = Kategorien(3);
    EXPECT_FALSE(d->Importieren(3));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_TRUE(boxes->requests()[0].text.contains(QStringLiteral("&lt;b&gt;baum.Tre"))) << boxes->requests()[0].text.toStdString();
    EXPECT_EQ(boxes->requests()[0].kind, mtError);
    EXPECT_EQ(Kategorien(3), vorher);
}
