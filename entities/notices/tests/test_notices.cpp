// Notices switched off, remembered answers, visit and tip histories, info messages and import macros.
#include "entities/notices/uDzoInfo.h"
#include "entities/notices/uDzoNichtMehrZeigen.h"
#include "entities/notices/uDzoUserHistory.h"
#include "entities/tests/EntitiesDb.h"

using namespace px;
using namespace px::test;

namespace {

struct Notices : EntitiesDb {
    // The argument is the text after FROM, so a bare table name works as well as a table with a
    // WHERE clause.
    static int count(const QString& sql) { return scalar(QStringLiteral("SELECT Count(*) FROM ") + sql).toInt(); }
};

TEST_F(Notices, NoticeNameLimits)
{
    auto* n = GlobalDzoAs<TDzoNichtMehrZeigen>(GlobalDzo::NichtMehrZeigen);
    ASSERT_NE(n, nullptr);
    const QString b = QStringLiteral("Start");
    // The lengths lie on both sides of kMaxHinweisName: 250 is stored, 251 is refused, and the
    // empty name is refused by its own check.
    const struct { const char* name; QString hinweis; bool stored; } cases[] = {
        {"empty", QString(), false},
        {"one character", QStringLiteral("x"), true},
        {"250 characters", QString(250, QLatin1Char('a')), true},
        {"251 characters", QString(251, QLatin1Char('b')), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message boxes add up over the cases, so only the difference from this count belongs
        // to the current one.
        const qsizetype boxes0 = boxes->requests().size();
        n->AddHinweis(b, c.hinweis, true, -1);
        // The row is found by the length of its name, which works because the four names have the
        // different lengths 0, 1, 250 and 251.
        EXPECT_EQ(count(QStringLiteral("NichtMehrZeigen WHERE Length(HinweisName)=%1").arg(c.hinweis.size())), c.stored ? 1 : 0);
        EXPECT_EQ(boxes->requests().size() - boxes0, c.stored ? 0 : 1);
        if (!c.stored) {
            EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Der HinweisName ist ungültig!"));
        }
        // False has two causes here: a stored name is found as switched off, while a refused name
        // fails the name check again. That second check shows another box, so the box count has to
        // be compared before this call.
        EXPECT_FALSE(n->SollHinweisZeigen(b, c.hinweis));
    }
    // A notice counts as switched off only if name and area both match: "y" was not stored, and
    // "x" was stored under another area.
    EXPECT_TRUE(n->SollHinweisZeigen(b, QStringLiteral("y")));
    EXPECT_TRUE(n->SollHinweisZeigen(QStringLiteral("Anderer Bereich"), QStringLiteral("x")));
}

TEST_F(Notices, RememberedAnswersAndResets)
{
    auto* n = GlobalDzoAs<TDzoNichtMehrZeigen>(GlobalDzo::NichtMehrZeigen);
    const QString b = QStringLiteral("Buchungen");
    // Quotes and an apostrophe in the name must come through unharmed; the name reaches SQL as a
    // bound parameter, not as part of the statement text.
    const QString frage = QStringLiteral("Wirklich \"löschen\" o'der?");
    n->AddHinweis(b, QStringLiteral("Tipp"), true, -1);
    n->AddHinweis(b, frage, false, -1);
    n->AddHinweis(b, QStringLiteral("Nein-Frage"), false, 0);
    bool antwort = false;
    // The return value means "still has to be asked", so false says that an answer was found and
    // antwort holds it.
    EXPECT_FALSE(n->GetGespeicherteAntwort(b, frage, antwort));
    EXPECT_TRUE(antwort);
    EXPECT_FALSE(n->GetGespeicherteAntwort(b, QStringLiteral("Nein-Frage"), antwort));
    EXPECT_FALSE(antwort);
    // "Tipp" was stored with nResult -1 as well, but its Hinweis flag keeps it out of the query
    // for answers.
    EXPECT_TRUE(n->GetGespeicherteAntwort(b, QStringLiteral("Tipp"), antwort)) << "a notice is no answer";
    EXPECT_TRUE(n->SollHinweisZeigen(b, frage)) << "a remembered answer is no switched-off notice";

    const int id = scalar(QStringLiteral("SELECT HwID FROM NichtMehrZeigen WHERE HinweisName='Nein-Frage'")).toInt();
    n->SetAntwortById(id, true);
    EXPECT_FALSE(n->GetGespeicherteAntwort(b, QStringLiteral("Nein-Frage"), antwort));
    EXPECT_TRUE(antwort);
    n->DeleteById(id);
    EXPECT_TRUE(n->GetGespeicherteAntwort(b, QStringLiteral("Nein-Frage"), antwort));

    // Each reset deletes one kind of row by the Hinweis flag, so the notice outlives this call and
    // the table is empty only after both.
    n->ResetFragen();
    EXPECT_TRUE(n->GetGespeicherteAntwort(b, frage, antwort));
    EXPECT_FALSE(n->SollHinweisZeigen(b, QStringLiteral("Tipp")));
    n->ResetHinweise();
    EXPECT_TRUE(n->SollHinweisZeigen(b, QStringLiteral("Tipp")));
    EXPECT_EQ(count(QStringLiteral("NichtMehrZeigen")), 0);
}

TEST_F(Notices, VisitsAndTipLevels)
{
    auto* u = GlobalDzoAs<TDzoUserHistory>(GlobalDzo::UserHistory);
    ASSERT_NE(u, nullptr);
    EXPECT_FALSE(u->SeekByFormular(QStringLiteral("TFormStart")));
    u->New();
    u->SetFormular(QStringLiteral("TFormStart"));
    u->SetTotalCounter(3);
    u->SetLastVisit(46000.5);
    u->Post();
    u->New();
    u->SetFormular(QStringLiteral("TFormO'Neil"));
    u->Post();
    ASSERT_TRUE(u->SeekByFormular(QStringLiteral("TFormStart")));
    EXPECT_EQ(u->GetTotalCounter(), 3);
    EXPECT_EQ(u->GetLastVisit(), 46000.5);
    ASSERT_TRUE(u->SeekByFormular(QStringLiteral("TFormO'Neil")));
    EXPECT_EQ(u->GetFormular(), QStringLiteral("TFormO'Neil"));

    auto* t = GlobalDzoAs<TDzoTutorHistory>(GlobalDzo::TutorHistory);
    ASSERT_NE(t, nullptr);
    auto level = [](int tipp) { return scalar(QStringLiteral("SELECT Anzahl FROM TutorHistory WHERE TippID=%1").arg(tipp)).toInt(); };
    // The first showing enters the tip at the top level, 0 in an empty table. The second finds the
    // tip already at the top and opens level 1.
    t->MarkTippGezeigt(7);
    EXPECT_EQ(level(7), 0);
    t->MarkTippGezeigt(7);
    EXPECT_EQ(level(7), 1);
    // A new tip starts at the current top level 1, not at 0; shown again, it opens level 2.
    t->MarkTippGezeigt(8);
    EXPECT_EQ(level(8), 1);
    t->MarkTippGezeigt(8);
    EXPECT_EQ(level(8), 2);
    // Tip 7 stands at 1 and the top is 2, so it is set to 2 and no level 3 is opened.
    t->MarkTippGezeigt(7);
    EXPECT_EQ(level(7), 2) << "a lower tip is lifted to the top level";
}

// Rows of tips written past the object: they are raised like its own rows, at once, never waited on
// through the insert retries.
TEST_F(Notices, TipsWrittenByOthersAreRaisedWithoutWaiting)
{
    std::vector<int> sleeps;
    // The retry pause is replaced by a recorder, so an empty list at the end proves that no insert
    // retry waited.
    SetDzoRetrySleep([&](int ms) { sleeps.push_back(ms); });
    auto* t = GlobalDzoAs<TDzoTutorHistory>(GlobalDzo::TutorHistory);
    ASSERT_NE(t, nullptr);
    auto level = [](int tipp) { return scalar(QStringLiteral("SELECT Anzahl FROM TutorHistory WHERE TippID=%1").arg(tipp)).toInt(); };
    t->MarkTippGezeigt(1);
    t->MarkTippGezeigt(1);
    ASSERT_EQ(level(1), 1);

    // Another statement wrote tip 2 after the object read its rows.
    exec(QStringLiteral("INSERT INTO TutorHistory (TutorHistoryID, TippID, Anzahl) VALUES (50, 2, 0)"));
    // The look-up finds row 50, but the object's own rows are older, so Seek succeeds only after a
    // Refresh. The tip is then lifted from 0 to the top level 1.
    t->MarkTippGezeigt(2);
    EXPECT_EQ(level(2), 1);

    // Tip 3 is written by someone else right after the object looked for it.
    bool geschrieben = false;
    // The hook runs on the look-up by TippID and skips the MAX query, which uses the same
    // statement object. The row thus appears after the look-up came back empty, and the object's
    // insert meets a duplicate key.
    t->GetTempSql()->OnAfterOpen = [&](TVXSqlBase* q) {
        if (!geschrieben && q->SqlText().contains(QStringLiteral("WHERE TippID"))) {
            // Set before the insert, because the second round repeats the look-up and would
            // otherwise write row 60 again.
            geschrieben = true;
            exec(QStringLiteral("INSERT INTO TutorHistory (TutorHistoryID, TippID, Anzahl) VALUES (60, 3, 0)"));
        }
    };
    t->MarkTippGezeigt(3);
    // The hook refers to local variables of this test and must not outlive them.
    t->GetTempSql()->OnAfterOpen = nullptr;
    EXPECT_TRUE(geschrieben);
    EXPECT_EQ(level(3), 1);

    // One row for each of the tips 1, 2 and 3: the clash left no second row for tip 3.
    EXPECT_EQ(count(QStringLiteral("TutorHistory")), 3);
    EXPECT_TRUE(sleeps.empty());
    SetDzoRetrySleep({});
}

TEST_F(Notices, InfoMessages)
{
    auto* i = GlobalDzoAs<TDzoInfo>(GlobalDzo::Info);
    ASSERT_NE(i, nullptr);
    for (const QString& id : {QStringLiteral("a\"b' OR 1=1 --"), QStringLiteral("plain")}) {
        i->New();
        i->SetMessageID(id);
        i->SetHeader(QStringLiteral("Kopf"));
        i->Post();
    }
    EXPECT_TRUE(i->ExistsMessageID(QStringLiteral("a\"b' OR 1=1 --")));
    EXPECT_TRUE(i->ExistsMessageID(QStringLiteral("plain")));
    // Pasted into the statement text, this id would turn the condition true for every row; as a
    // bound value it equals no stored id.
    EXPECT_FALSE(i->ExistsMessageID(QStringLiteral("x' OR '1'='1")));
    i->DeleteAll();
    EXPECT_FALSE(i->ExistsMessageID(QStringLiteral("plain")));
}

TEST_F(Notices, MacroOf600CharactersReadsBackUnchanged)
{
    auto* s = GlobalDzoAs<TDzoScreenParser>(GlobalDzo::ScreenParser);
    ASSERT_NE(s, nullptr);
    // Account 6 is the bystander whose row must come through the writes and deletes for other
    // accounts.
    exec(QStringLiteral("INSERT INTO ScreenParser (KontoId, Macro) VALUES (5, 'alt'), (6, 'fremd')"));
    QString macro;
    for (int n = 0; macro.size() < 600; ++n)
        macro += QStringLiteral("Schritt %1: 'Klick' \"Feld\" 42;\n").arg(n);
    macro.truncate(600);
    macro[254] = QChar(0x00FC); // an umlaut at the border of the first piece
    macro[599] = QLatin1Char('7'); // digits at the end: a numeric '+' would not keep them as text

    s->SetMacroByKonto(5, macro);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Macro FROM ScreenParser WHERE KontoId=5")).toString(), macro);
    // Equal text alone would not show a change of storage class, so typeof is checked too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(Macro) FROM ScreenParser WHERE KontoId=5")).toString(), QStringLiteral("text"));
    EXPECT_EQ(s->GetMacroByKonto(5), macro);
    // The short macro replaces the 600 characters instead of being appended, since the column is
    // emptied first.
    s->SetMacroByKonto(5, QStringLiteral("123"));
    EXPECT_EQ(s->GetMacroByKonto(5), QStringLiteral("123"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(Macro) FROM ScreenParser WHERE KontoId=5")).toString(), QStringLiteral("text"));
    s->SetMacroByKonto(9, macro);
    EXPECT_FALSE(s->ExistsForKonto(9)) << "no row is created";
    EXPECT_EQ(s->GetSpIdByKonto(9), 0);
    EXPECT_EQ(s->GetMacroByKonto(6), QStringLiteral("fremd"));
    // Account 0 is ignored, so both rows are still there afterwards.
    s->DeleteByKonto(0);
    EXPECT_EQ(count(QStringLiteral("ScreenParser")), 2);
    s->DeleteByKonto(5);
    EXPECT_FALSE(s->ExistsForKonto(5));
    EXPECT_TRUE(s->ExistsForKonto(6));
}

} // namespace
