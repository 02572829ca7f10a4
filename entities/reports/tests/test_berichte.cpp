// Report definitions: the action entry point, list upkeep, start-page blocks, resets, sort memory.
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"

using namespace px;
using namespace px::test;

namespace {

struct Berichte : EntitiesDb {
    TDzoBerichte* b = nullptr;
    TDzoKontoIntern* k = nullptr;
    void SetUp() override
    {
        EntitiesDb::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 5, 15), QTime(10, 30)));
        b = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
        k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        ASSERT_NE(b, nullptr);
    }
    void TearDown() override
    {
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    tKeyValueBearbeitung call(const QList<std::pair<QString, QString>>& keys)
    {
        tKeyValueBearbeitung req, ans;
        for (const auto& [key, v] : keys)
            req.AddString(key, v);
        b->KvbFunktion(req, ans);
        return ans;
    }
    QString text(int id, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Berichte WHERE BerichtID=%2").arg(QString::fromLatin1(column)).arg(id)).toString();
    }
    int zahl(int id, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Berichte WHERE BerichtID=%2").arg(QString::fromLatin1(column)).arg(id)).toInt();
    }
    void row(int id, int typ, const QString& konto, const QString& titel = QStringLiteral("R"))
    {
        exec(QStringLiteral("INSERT INTO Berichte (BerichtID, BerichtTitel, BerichtTyp, Konto, Anzeige) VALUES (%1, '%2', %3, '%4', 0)")
                 .arg(id)
                 .arg(titel)
                 .arg(typ)
                 .arg(konto));
        b->Refresh(); // the object's rows are read once; rows written past it need a refresh
    }
    void upd(const QString& sql)
    {
        exec(sql);
        b->Refresh();
    }
    bool ja(int id, const char* column) { return zahl(id, column) != 0; }
};

TEST_F(Berichte, NewChecksTitleAndKindAndStoresLongTextsWhole)
{
    auto ans = call({{QStringLiteral("Aktion"), QStringLiteral("New")}, {QStringLiteral("BerichtTitel"), QStringLiteral("X")}});
    EXPECT_EQ(ans.GetInteger(QStringLiteral("RC")), -1);
    EXPECT_EQ(ans.GetString(QStringLiteral("RCText")), QStringLiteral("Es muss ein Berichttitel und ein Berichttyp vergeben sein!"));
    ans = call({{QStringLiteral("Aktion"), QStringLiteral("New")}, {QStringLiteral("BerichtTitel"), QString()}, {QStringLiteral("BerichtTyp"), QStringLiteral("1")}});
    EXPECT_EQ(ans.GetString(QStringLiteral("RCText")), QStringLiteral("Ungültiger Berichttitel"));
    ans = call({{QStringLiteral("Aktion"), QStringLiteral("Unbekannt")}});
    EXPECT_EQ(ans.GetString(QStringLiteral("RCText")), QStringLiteral("ungültiger Funktionsaufruf"));

    const QString lang(300, QLatin1Char('b'));
    ans = call({{QStringLiteral("Aktion"), QStringLiteral("New")},
                {QStringLiteral("BerichtTitel"), QStringLiteral("Giro")},
                {QStringLiteral("BerichtTyp"), QStringLiteral("3")},
                {QStringLiteral("BerichtBeschreibung"), lang},
                {QStringLiteral("b3D"), QStringLiteral("TRUE")},
                {QStringLiteral("Kategorie1"), QStringLiteral("(1,2)")}});
    ASSERT_EQ(ans.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(ans.GetString(QStringLiteral("RCText")), QStringLiteral("Bericht erfolgreich angelegt"));
    const int id = ans.GetInteger(QStringLiteral("BerichtID"));
    EXPECT_EQ(text(id, "BerichtBeschreibung"), lang);
    EXPECT_EQ(text(id, "Kategorie1"), QStringLiteral("(1,2)"));
    EXPECT_EQ(text(id, "Felder"), QStringLiteral("(2,4,8,9,23,26)"));
    EXPECT_TRUE(ja(id, "b3D"));
    EXPECT_EQ(zahl(id, "Horizontal"), 7);
    // A per-account report without period gets the current year.
    EXPECT_EQ(zahl(id, "Zeitraum"), 4);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT DatumMin FROM Berichte WHERE BerichtID=%1").arg(id)).toDouble(), toDayNumber(QDate(2026, 1, 1)));

    // Edit takes own dates only for the own period.
    ASSERT_TRUE(b->Seek(id));
    ans = call({{QStringLiteral("Aktion"), QStringLiteral("Edit")}, {QStringLiteral("DatumMin"), QStringLiteral("100")}, {QStringLiteral("BerichtTitel"), QStringLiteral("Neu")}});
    EXPECT_EQ(ans.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(text(id, "BerichtTitel"), QStringLiteral("Neu"));
    EXPECT_NE(zahl(id, "DatumMin"), 100);
    ans = call({{QStringLiteral("Aktion"), QStringLiteral("Edit")}, {QStringLiteral("DatumMin"), QStringLiteral("100")}, {QStringLiteral("Zeitraum"), QStringLiteral("11")}});
    EXPECT_EQ(zahl(id, "DatumMin"), 100);
}

// An edit changes the columns it carries: the lists it leaves out, long or short, stay as they are,
// so a view whose layout is stored keeps its account and goes with that account.
TEST_F(Berichte, AnEditKeepsTheListsItDoesNotCarry)
{
    const QString lang(300, QLatin1Char('x'));
    row(600, 3, QStringLiteral("(7)"), QStringLiteral("Anders benannt"));
    upd(QStringLiteral("UPDATE Berichte SET Empfaenger='(3,4)', Kategorie1='(120)', Art='(9)', Freitext='Lidl', BerichtBeschreibung='%1' "
                       "WHERE BerichtID=600").arg(lang));
    ASSERT_TRUE(b->Seek(600));
    auto ans = call({{QStringLiteral("Aktion"), QStringLiteral("Edit")}, {QStringLiteral("BerichtID"), QStringLiteral("600")},
                     {QStringLiteral("Anzeige"), QStringLiteral("41")}});
    ASSERT_EQ(ans.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(zahl(600, "Anzeige"), 41);
    EXPECT_EQ(text(600, "Konto"), QStringLiteral("(7)"));
    EXPECT_EQ(text(600, "Empfaenger"), QStringLiteral("(3,4)"));
    EXPECT_EQ(text(600, "Kategorie1"), QStringLiteral("(120)"));
    EXPECT_EQ(text(600, "Art"), QStringLiteral("(9)"));
    EXPECT_EQ(text(600, "Freitext"), QStringLiteral("Lidl"));
    EXPECT_EQ(text(600, "BerichtBeschreibung"), lang);
    // A list the edit carries empty is emptied.
    ASSERT_TRUE(b->Seek(600));
    call({{QStringLiteral("Aktion"), QStringLiteral("Edit")}, {QStringLiteral("Freitext"), QString()}});
    EXPECT_EQ(text(600, "Freitext"), QString());
    EXPECT_EQ(text(600, "Konto"), QStringLiteral("(7)"));
    // Removing the account removes its view.
    call({{QStringLiteral("Aktion"), QStringLiteral("Konto")}, {QStringLiteral("CutID_1"), QStringLiteral("7")}});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Berichte WHERE BerichtID=600")).toInt(), 0);
}

TEST_F(Berichte, DeleteAnswersPerIndex)
{
    row(500, 1, QString());
    auto ans = call({{QStringLiteral("Aktion"), QStringLiteral("Bericht")}, {QStringLiteral("BerichtID_1"), QStringLiteral("500")},
                     {QStringLiteral("BerichtID_2"), QStringLiteral("0")}, {QStringLiteral("BerichtID_3"), QStringLiteral("999")}});
    EXPECT_EQ(ans.GetIntegerIdx(QStringLiteral("RC"), 1), 0);
    EXPECT_EQ(ans.GetIntegerIdx(QStringLiteral("RC"), 2), -1);
    EXPECT_EQ(ans.GetStringIdx(QStringLiteral("RCText"), 2), QStringLiteral("Zu löschender Bericht nicht gefunden"));
    EXPECT_EQ(ans.GetStringIdx(QStringLiteral("RCText"), 3), QStringLiteral("Bericht-ID 999 konnte nicht gefunden werden"));
    EXPECT_EQ(ans.GetInteger(QStringLiteral("RC")), -1);
    EXPECT_EQ(ans.GetString(QStringLiteral("RCText")), QStringLiteral("Mind. 1 Bericht nicht gelöscht"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Berichte WHERE BerichtID=500")).toInt(), 0);
}

TEST_F(Berichte, RemovedAccountLeavesEveryList)
{
    row(501, 3, QStringLiteral("(12)"));
    row(502, 8, QStringLiteral("(12)"));
    row(503, 1, QStringLiteral("(3,12,17)"));
    row(504, 1, QStringLiteral("(12)"));
    row(505, 3, QStringLiteral("(4)"));
    row(506, 1, QStringLiteral("(x,12)")); // unreadable: left as it is, the walk goes on
    upd(QStringLiteral("UPDATE Berichte SET Kategorie3='(7,12)' WHERE BerichtID=505"));
    auto ans = call({{QStringLiteral("Aktion"), QStringLiteral("Konto")}, {QStringLiteral("CutID_1"), QStringLiteral("12")}});
    EXPECT_EQ(ans.GetInteger(QStringLiteral("RC")), 0);
    EXPECT_EQ(ans.GetString(QStringLiteral("RCText")), QStringLiteral("Berichte erfolgreich gelöscht und modifiziert"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Berichte WHERE BerichtID IN (501,502)")).toInt(), 0);
    EXPECT_EQ(text(503, "Konto"), QStringLiteral("(3,17)"));
    EXPECT_EQ(text(504, "Konto"), QString());
    EXPECT_EQ(text(505, "Konto"), QStringLiteral("(4)"));
    EXPECT_EQ(text(506, "Konto"), QStringLiteral("(x,12)"));

    ans = call({{QStringLiteral("Aktion"), QStringLiteral("Kategorie")}, {QStringLiteral("CutID_1"), QStringLiteral("12")},
                {QStringLiteral("CutID_2"), QStringLiteral("0")}});
    EXPECT_EQ(text(505, "Kategorie3"), QStringLiteral("(7)"));
    EXPECT_EQ(ans.GetInteger(QStringLiteral("RC")), -1);
}

TEST_F(Berichte, NewAccountJoinsItsStartPageBlockOnce)
{
    exec(QStringLiteral("DELETE FROM Berichte WHERE BerichtTyp IN (52, 53)"));
    row(600, 52, QString());
    row(601, 53, QString());
    const int kredit = konto(QStringLiteral("Kredit"), KontoTyp::Kredit);
    b->AddKontoToBlock(true, kredit);
    EXPECT_EQ(text(600, "Konto"), QStringLiteral("(%1)").arg(kredit));
    ASSERT_EQ(boxes->requests().size(), 1); // the block is hidden
    EXPECT_TRUE(boxes->requests()[0].text.startsWith(QStringLiteral("Das Konto/Depot wurde in einem nicht sichtbaren Block erstellt.")));
    b->AddKontoToBlock(false, kredit);
    EXPECT_EQ(text(600, "Konto"), QStringLiteral("(%1)").arg(kredit));
    const int zweiter = konto(QStringLiteral("Kredit 2"), KontoTyp::Kleinkredit);
    b->AddKontoToBlock(false, zweiter);
    EXPECT_EQ(text(600, "Konto"), QStringLiteral("(%1,%2)").arg(kredit).arg(zweiter));

    b->ShowBerichtTyp53();
    EXPECT_EQ(zahl(601, "Anzeige"), 1000);
    upd(QStringLiteral("UPDATE Berichte SET Anzeige=4 WHERE BerichtID=601"));
    b->ShowBerichtTyp53();
    EXPECT_EQ(zahl(601, "Anzeige"), 4);
    EXPECT_EQ(b->GetBerichtIDByTyp(52), 600);
    row(602, 4, QStringLiteral("(%1)").arg(kredit));
    EXPECT_EQ(b->GetDepotKontoID(602), kredit);
    EXPECT_EQ(b->GetDepotKontoID(600), 0);

    row(603, 6, QStringLiteral("(%1)").arg(zweiter), QStringLiteral("Mein Block"));
    b->AddNeuesKonto(603, kredit);
    EXPECT_EQ(text(603, "Konto"), QStringLiteral("(%1,%2)").arg(zweiter).arg(kredit));
    const int punkte = konto(QStringLiteral("Punkte"), KontoTyp::Punktekonto);
    b->AddNeuesKonto(603, punkte);
    EXPECT_EQ(text(603, "Konto"), QStringLiteral("(%1,%2)").arg(zweiter).arg(kredit));
    b->RemoveKontoFromBlock(zweiter);
    EXPECT_EQ(text(603, "Konto"), QStringLiteral("(%1)").arg(kredit));

    EXPECT_TRUE(b->SeekByTitel(QStringLiteral("Mein Block"), 0));
    EXPECT_EQ(b->GetID(), 603);
    EXPECT_FALSE(b->SeekByTitel(QStringLiteral("Mein Block"), 3));
    EXPECT_FALSE(b->SeekByTitel(QStringLiteral("Mein Block\" OR \"1\"=\"1"), 0));
}

TEST_F(Berichte, ResetsBringBackTheBuiltInSettings)
{
    row(700, 5, QString());
    upd(QStringLiteral("UPDATE Berichte SET Felder='(1)', Horizontal2=3 WHERE BerichtID=700"));
    b->ResetToDefaults(1, 0, 5);
    EXPECT_EQ(text(700, "Felder"), QStringLiteral("(2,4,8,9,23,26)"));
    EXPECT_EQ(zahl(700, "Horizontal2"), 0);

    const int giro = konto(QStringLiteral("Giro"), KontoTyp::Girokonto);
    row(701, 3, QStringLiteral("(1,2)"), QStringLiteral("Giro"));
    upd(QStringLiteral("UPDATE Berichte SET Kategorie2='(5)', Zeitraum=9, BetragTyp=3 WHERE BerichtID=701"));
    b->ResetToDefaults(2, 701, 0);
    EXPECT_EQ(text(701, "Konto"), QStringLiteral("(%1)").arg(giro));
    EXPECT_EQ(text(701, "Kategorie2"), QString());
    EXPECT_EQ(zahl(701, "Zeitraum"), 4);
    EXPECT_EQ(zahl(701, "BetragTyp"), 0);
    EXPECT_TRUE(ja(701, "ZeigeUmbuchung"));

    b->ResetToDefaults(1, 1, 0);
    EXPECT_EQ(text(1, "BerichtTitel"), QStringLiteral("Ausgaben nach Kategorie"));
    EXPECT_EQ(zahl(1, "BetragEinAus"), 1);
    b->ResetToDefaults(2, 1, 0);
    EXPECT_FALSE(ja(1, "ZeigeUmbuchung"));
    EXPECT_TRUE(ja(1, "ZeigeSplitbuchung"));

    const struct {
        const char* beschreibung;
        const char* titel;
        int zeitraum;
    } abschluss[] = {{"Betrachtung der Einnahmen zu den Ausgaben über zwei Zeiträume.", "Aktueller Monatsabschluss", 5},
                     {"Anders", "Aktueller Jahresabschluss", 9}};
    for (const auto& c : abschluss) {
        SCOPED_TRACE(c.titel);
        row(702, 28, QString());
        upd(QStringLiteral("UPDATE Berichte SET BerichtBeschreibung='%1', Ansicht=6, BerichtForm=2 WHERE BerichtID=702").arg(QString::fromUtf8(c.beschreibung)));
        b->ResetVordefinierterBericht(702, 28);
        EXPECT_EQ(text(702, "BerichtTitel"), QString::fromUtf8(c.titel));
        EXPECT_EQ(zahl(702, "Zeitraum"), c.zeitraum);
        EXPECT_EQ(zahl(702, "BerichtForm"), 0);
        EXPECT_EQ(text(702, "Felder"), QStringLiteral("(2,4,8,9,23,26)"));
        exec(QStringLiteral("DELETE FROM Berichte WHERE BerichtID=702"));
    }

    row(703, 25, QString(), QStringLiteral("Meine Kopie"));
    upd(QStringLiteral("UPDATE Berichte SET Ansicht=7 WHERE BerichtID=703"));
    b->ResetVordefinierterBericht(703, 25);
    EXPECT_EQ(text(703, "BerichtTitel"), QStringLiteral("Meine Kopie"));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Nur vordefinierte Berichte können auch wieder zurückgesetzt werden."));
}

TEST_F(Berichte, GridSortMemoryKeepsOneRowPerGrid)
{
    QString spalte;
    int richtung = 9;
    EXPECT_FALSE(b->LoadTableSort(3, QStringLiteral("Buchungen"), spalte, richtung));
    b->SaveTableSort(3, QStringLiteral("Buchungen"), QStringLiteral("Valuta"), -1);
    b->SaveTableSort(3, QStringLiteral("Buchungen"), QStringLiteral("Betrag"), 1);
    b->SaveTableSort(4, QStringLiteral("Buchungen"), QStringLiteral("Valuta"), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM TableSort WHERE KontoId=3")).toInt(), 1);
    ASSERT_TRUE(b->LoadTableSort(3, QStringLiteral("Buchungen"), spalte, richtung));
    EXPECT_EQ(spalte, QStringLiteral("Betrag"));
    EXPECT_EQ(richtung, 1);
    // A hidden or unsorted column is stored as no sort and restores nothing.
    b->SaveTableSort(3, QStringLiteral("Buchungen"), QString(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Spalte FROM TableSort WHERE KontoId=3")).toString(), QStringLiteral(" "));
    EXPECT_FALSE(b->LoadTableSort(3, QStringLiteral("Buchungen"), spalte, richtung));
    // Names are values, not statement text.
    b->SaveTableSort(5, QStringLiteral("x\"); DELETE FROM TableSort; --"), QStringLiteral("a'b"), -1);
    ASSERT_TRUE(b->LoadTableSort(5, QStringLiteral("x\"); DELETE FROM TableSort; --"), spalte, richtung));
    EXPECT_EQ(spalte, QStringLiteral("a'b"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM TableSort")).toInt(), 3);
}

} // namespace
