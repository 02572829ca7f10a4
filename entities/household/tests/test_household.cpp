// Salary calculator profiles, the pension planner's stored inputs and the interest scale clean-up.
#include "entities/household/uDzoFoerderrente.h"
#include "entities/household/uDzoGehaltsrechner.h"
#include "entities/tests/EntitiesDb.h"
#include "base/ExceptionLog.h"

#include <QFile>

using namespace px;
using namespace px::test;

namespace {

struct Household : EntitiesDb {};

// Gives an empty text when the log cannot be opened, so the checks on its contents fail instead of
// passing by accident.
QString ExceptionLogText()
{
    QFile f(exceptionLogPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST_F(Household, SalaryProfilesByName)
{
    auto* g = GlobalDzoAs<TDzoGehaltsrechner>(GlobalDzo::Gehaltsrechner);
    ASSERT_NE(g, nullptr);
    // Stores one profile and returns its key, which is read between New and Post; the lookups
    // below are compared with that key.
    auto profil = [&](const QString& name, int klasse) {
        g->New();
        const int id = g->GetID();
        g->SetName(name);
        g->SetLohnsteuerklasse(klasse);
        g->SetKirchensteuer(true);
        g->SetFreibetrag(1234.56);
        g->SetNettoKatID(120);
        g->SetNettoKategorie(QStringLiteral("Gehalt"));
        g->Post();
        return id;
    };
    // The apostrophe would break the statement if the name were pasted into the SQL text instead
    // of being bound.
    const int a = profil(QStringLiteral("Jobs O'Hara"), 3);
    const int b = profil(QStringLiteral("Zweimal"), 1);
    profil(QStringLiteral("Zweimal"), 5);

    EXPECT_EQ(g->getIDByName(QStringLiteral("Jobs O'Hara")), a);
    // A case-insensitive LIKE would find Jobs O'Hara with this pattern; the lookup has to compare
    // for equality.
    EXPECT_EQ(g->getIDByName(QStringLiteral("jobs o'hara%")), -1);
    EXPECT_EQ(g->getIDByName(QStringLiteral("Niemand")), -1);
    // Two profiles share this name, and the key of the one stored first is expected.
    EXPECT_EQ(g->getIDByName(QStringLiteral("Zweimal")), b);
    TVXDataSet* ds = g->getVoreinstellungByName(QStringLiteral("Zweimal"));
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->RecordCount(), 2);
    // An unknown name gives an open dataset without rows; null is kept for a failed query, as
    // tested further down.
    EXPECT_EQ(g->getVoreinstellungByName(QStringLiteral("Niemand"))->RecordCount(), 0);

    ASSERT_TRUE(g->Seek(a));
    EXPECT_EQ(g->GetLohnsteuerklasse(), 3);
    EXPECT_TRUE(g->GetKirchensteuer());
    // Compared in whole cents, 1234.56 becoming 123456, so that binary rounding of the double does
    // not matter.
    EXPECT_EQ(std::llround(g->GetFreibetrag() * 100), 123456);
    EXPECT_EQ(g->GetNettoKategorie(), QStringLiteral("Gehalt"));

    // Dropping the table makes both lookups fail, which must end in -1 and null with a log entry
    // each, not in an exception.
    exec(QStringLiteral("DROP TABLE Gehaltsrechner"));
    EXPECT_EQ(g->getIDByName(QStringLiteral("Zweimal")), -1);
    EXPECT_EQ(g->getVoreinstellungByName(QStringLiteral("Zweimal")), nullptr);
    const QString log = ExceptionLogText();
    EXPECT_TRUE(log.contains(QStringLiteral("TDzoGehaltsrechner.getIDByName")));
    EXPECT_TRUE(log.contains(QStringLiteral("TDzoGehaltsrechner.getVoreinstellungByName")));
}

TEST_F(Household, PensionPlannerValues)
{
    auto* f = GlobalDzoAs<TDZOFoerderrente>(GlobalDzo::Foerderrente);
    ASSERT_NE(f, nullptr);
    f->AddBool(QStringLiteral("bSingle"), true);
    f->AddBool(QStringLiteral("bVerheiratet"), false);
    f->AddInteger(QStringLiteral("AnzahlKinder"), 2);
    f->AddFloat(QStringLiteral("Brutto1"), 41234.5);
    f->AddString(QStringLiteral("Vorname1"), QStringLiteral("Eva \"Evi\" O'Neil"));
    // These rows prepare the odd cases: a text that is no integer, a yes in the wrong case and a
    // name stored twice.
    f->AddString(QStringLiteral("Kaputt"), QStringLiteral("12a"));
    f->AddString(QStringLiteral("Klein"), QStringLiteral("ja"));
    f->AddString(QStringLiteral("Doppelt"), QStringLiteral("eins"));
    f->AddString(QStringLiteral("Doppelt"), QStringLiteral("zwei"));

    // Read past the object to pin the stored form: 41234.5 is written with a decimal comma.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wert FROM Foerderrente WHERE Name='Brutto1'")).toString(), QStringLiteral("41234,5"));
    EXPECT_TRUE(f->GetBool(QStringLiteral("bSingle")));
    EXPECT_FALSE(f->GetBool(QStringLiteral("bVerheiratet")));
    EXPECT_FALSE(f->GetBool(QStringLiteral("Klein")));
    EXPECT_EQ(f->GetInteger(QStringLiteral("AnzahlKinder")), 2);
    EXPECT_EQ(std::llround(f->GetFloat(QStringLiteral("Brutto1")) * 100), 4123450);
    QString t;
    EXPECT_TRUE(f->GetString(QStringLiteral("Vorname1"), t));
    EXPECT_EQ(t, QStringLiteral("Eva \"Evi\" O'Neil"));
    // The variable still holds the name read above, so this also proves that a failed read empties
    // it.
    EXPECT_FALSE(f->GetString(QStringLiteral("Doppelt"), t));
    EXPECT_EQ(t, QString()) << "two rows of one name give nothing";
    EXPECT_EQ(f->GetInteger(QStringLiteral("Fehlt")), 0);
    // Neither the wrong case, the double name nor the missing name may have raised a message up to
    // here.
    EXPECT_TRUE(boxes->requests().isEmpty());

    // The row exists but 12a does not convert, so the result is 0 and exactly one warning quotes
    // the text.
    EXPECT_EQ(f->GetInteger(QStringLiteral("Kaputt")), 0);
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].kind, mtWarning);
    EXPECT_TRUE(boxes->requests()[0].text.contains(QStringLiteral("12a")));

    f->DeleteAll();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Foerderrente")).toInt(), 0);
}

TEST_F(Household, InterestScaleOfOneAccountGoes)
{
    auto* z = GlobalDzoAs<TDzoZinsStaffel>(GlobalDzo::ZinsStaffel);
    ASSERT_NE(z, nullptr);
    // Two rows belong to account 4, one to account 5, and one each to the numbers 0 and -1.
    exec(QStringLiteral("INSERT INTO Zinsstaffel (ZsId, KontoId) VALUES (1, 4), (2, 4), (3, 5), (4, 0), (5, -1)"));
    // Rows with these numbers do exist, so the count of 5 shows that the calls are refused and not
    // merely without a match.
    z->DeleteKonto(0);
    z->DeleteKonto(-1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Zinsstaffel")).toInt(), 5);
    // Takes the two rows of account 4 and leaves three.
    z->DeleteKonto(4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Zinsstaffel")).toInt(), 3);
}

} // namespace
