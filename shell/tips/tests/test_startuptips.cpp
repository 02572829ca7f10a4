/*
 * Checks the tip logic, the tip window and the source of the page name. Most cases run on a
 * fixture with a test database, a fixed clock, a fixed random seed and a replaceable environment,
 * so that counts, times and choices can be compared exactly. Tips are built as small XML documents
 * and loaded through the normal parser. CollectTips and ChooseTip deal in rows, so expected IDs go
 * through the ids helper while single choices are compared as rows.
 */
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shell/commands/uHistory.h"
#include "shell/global/uPXForm.h"
#include "shell/tips/frmStartupTips.h"
#include "shell/tips/uStartupTips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace px;
using namespace px::shell;
using namespace px::test;

namespace {

// Replaces the application state that the filters ask for. The defaults describe a user with ten
// starts and a giro account but no depot, outside the demo database; a test changes single fields
// to move one rule at a time.
struct Umgebung : TTippUmgebung {
    int starts = 10;
    bool demo = false, giro = true, depot = false, tutor = true;
    TPXForm* seite = nullptr;
    int StartCounter() override { return starts; }
    bool IstBeispielDB() override { return demo; }
    bool HatGirokonto() override { return giro; }
    bool HatDepot() override { return depot; }
    bool ShowTutorTips() override { return tutor; }
    bool ShowStartupTips() override { return true; }
    bool test = false;
    bool Testmodus() override { return test; }
    TPXForm* AktuelleSeite() override { return seite; }
};

// A page that knows one value.
class Seite : public TPXForm {
public:
    Seite() : TPXForm(QStringLiteral("FormKonten")) {}
    bool GetValue(const QString& name, QVariant& value, int& kind) override
    {
        if (name == QStringLiteral("kontoTyp")) {
            value = 101;
            // Kind 3 makes the condition code bind the value as an integer; other kinds are bound
            // as text.
            kind = 3;
            return true;
        }
        // A refused name makes the condition that uses it fail before its SQL is run.
        if (name == QStringLiteral("nein"))
            return false;
        return TPXForm::GetValue(name, value, kind);
    }
};

QByteArray Tipp(int id, const QString& felder)
{
    // The ID also goes into text and teaser, so a test can tell from the shown text which tip it
    // got. Tags left out of felder parse as empty text or 0.
    return QStringLiteral("<Tipp><ID>%1</ID><Text>Tipp %1</Text><Teaser>Kurz %1</Teaser>%2</Tipp>").arg(id).arg(felder).toUtf8();
}

QByteArray Datei(const QList<QByteArray>& tipps)
{
    QByteArray out = "<StartupTips><Tips>";
    for (const QByteArray& t : tipps)
        out += t;
    return out + "</Tips></StartupTips>";
}

struct Tipps : EntitiesDb {
    std::shared_ptr<Umgebung> umgebung = std::make_shared<Umgebung>();
    Seite seite;
    // Shares the environment object with the fixture, so changes made through umgebung take effect
    // on the next call. It is declared after umgebung because members are initialised in that
    // order.
    TStartupTips tipps{umgebung};
    void SetUp() override
    {
        EntitiesDb::SetUp();
        umgebung->seite = &seite;
        // With a fixed seed the pick among equally rare tips is repeatable.
        tipps.SetZufall(7);
        // A standing clock lets the three minute pause be tested to the second and the time of
        // showing be compared for equality.
        platform::setFixedNow(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    }
    void TearDown() override
    {
        // The fixed time is global and would otherwise leak into later tests.
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    QList<int> ids(const QList<int>& zeilen) const
    {
        QList<int> out;
        for (int z : zeilen)
            out << tipps.Tipps()[z].ID;
        return out;
    }
};

} // namespace

TEST_F(Tipps, CandidatesFitStartsAreaDataPageAndCondition)
{
    // Tips 1 to 4 cover the areas, 5 to 7 and 15 the data flags, 8 the page and 9 to 14 the
    // condition. Tip 10 fails because numbers below 1000 do not hold, 11 because it has no
    // bracket, 13 because the page refuses the name, and 14 because all its terms must hold and
    // the second yields 0.
    tipps.LadeTipps(Datei({
        Tipp(1, "<BereichID>1</BereichID>"),
        Tipp(2, "<BereichID>2</BereichID><MinStarts>5</MinStarts>"),
        Tipp(3, "<BereichID>3</BereichID>"),
        Tipp(4, "<BereichID>4</BereichID>"),
        Tipp(5, "<BereichID>1</BereichID><DemoDB>Ja</DemoDB>"),
        Tipp(6, "<BereichID>1</BereichID><Konto>Nein</Konto>"),
        Tipp(7, "<BereichID>1</BereichID><Depot>Ja</Depot>"),
        Tipp(8, "<BereichID>1</BereichID><FormWindow>FormKonten;FormBuchungen</FormWindow>"),
        Tipp(9, "<BereichID>1</BereichID><Bedingung>[1000]</Bedingung>"),
        Tipp(10, "<BereichID>1</BereichID><Bedingung>[101]</Bedingung>"),
        Tipp(11, "<BereichID>1</BereichID><Bedingung>1000</Bedingung>"),
        Tipp(12, "<BereichID>1</BereichID><Bedingung>[SELECT Count(*) FROM KontoIntern WHERE KontoTyp=:kontoTyp OR :unbekannt='']</Bedingung>"),
        Tipp(13, "<BereichID>1</BereichID><Bedingung>[SELECT 1 WHERE :nein=1]</Bedingung>"),
        Tipp(14, "<BereichID>1</BereichID><Bedingung>[1000][SELECT 0]</Bedingung>"),
        Tipp(15, "<BereichID>1</BereichID><Online>Nein</Online>"),
    }));
    ASSERT_EQ(tipps.Tipps().size(), 15);
    // Gives tip 12 a row to count: the page supplies 101 for :kontoTyp.
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp) VALUES (900, 'Giro', 101)"));

    // One start short of the minimum of tip 2; at 5 the limit is reached and the tip joins.
    umgebung->starts = 4;
    EXPECT_EQ(ids(tipps.CollectTips(TippBereich::TippDesTages, QString())), (QList<int>{1, 9, 12}));
    umgebung->starts = 5;
    EXPECT_EQ(ids(tipps.CollectTips(TippBereich::TippDesTages, QString())), (QList<int>{1, 2, 9, 12}));
    // The page name is compared without regard to case. Tips 3 and 8 come in through area and
    // page, while tip 2 belongs to the tip of the day only.
    EXPECT_EQ(ids(tipps.CollectTips(TippBereich::Tutor, QStringLiteral("formkonten"))), (QList<int>{1, 3, 8, 9, 12}));

    tipps.SetTutorTipRequest(4, false);
    // A tip of area 4 is offered only while some ID is requested.
    EXPECT_TRUE(ids(tipps.CollectTips(TippBereich::Tutor, QString())).contains(4));
    tipps.SetTutorTipRequest(0, true); // every tip
    // Asking for every tip skips all filters, so even tips whose conditions fail are listed.
    EXPECT_EQ(tipps.CollectTips(TippBereich::Tutor, QString()).size(), 15);
    // CollectTips leaves a request standing; only ChooseTip or a new request ends it.
    tipps.SetTutorTipRequest(0, false);

    // Without a page of the form base no condition holds.
    umgebung->seite = nullptr;
    // The start count is still 5, so tip 2 stays. Tips 9 and 12 drop out because their conditions
    // need a page to ask.
    EXPECT_EQ(ids(tipps.CollectTips(TippBereich::TippDesTages, QString())), (QList<int>{1, 2}));
}

// Runs statements that would change data through the condition check and then looks at the table
// itself, since a false result alone would not prove that nothing was written.
TEST_F(Tipps, ConditionsFromTheFileOnlyRead)
{
    exec(QStringLiteral("INSERT INTO KontoIntern (KontoID, Kontoname, KontoTyp) VALUES (900, 'Giro', 101)"));
    const QString angriffe[] = {
        QStringLiteral("[DELETE FROM KontoIntern]"),
        QStringLiteral("[UPDATE KontoIntern SET Kontoname='x']"),
        QStringLiteral("[SELECT 1; DELETE FROM KontoIntern]"),
        QStringLiteral("[ATTACH DATABASE '/tmp/x.db' AS x]"),
        QStringLiteral("[DROP TABLE KontoIntern]"),
    };
    for (const QString& a : angriffe) {
        // Names the statement in a failure message, as all of them share one expectation.
        SCOPED_TRACE(a.toStdString());
        EXPECT_FALSE(tipps.CheckBedingung(a, 1));
    }
    // One row answers for several statements: it must still exist, in its table, under its old
    // name.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=900")).toString(), QStringLiteral("Giro"));
    // Reading still works after a refused statement.
    EXPECT_TRUE(tipps.CheckBedingung(QStringLiteral("[SELECT Count(*) FROM KontoIntern WHERE Kontoname='Giro']"), 1));
    // An ordinary write must succeed as well, which shows that the read-only state ended with the
    // condition.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontoname='Neu' WHERE KontoID=900"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=900")).toString(), QStringLiteral("Neu"));
}

TEST_F(Tipps, LeastShownTipsComeFirstAndCountsLiveInTutorHistory)
{
    // The priorities 3, 1, 1 become the first counts in the empty history table, so rows 1 and 2
    // start as the least shown.
    tipps.LadeTipps(Datei({Tipp(1, "<BereichID>2</BereichID><Priority>3</Priority>"),
                           Tipp(2, "<BereichID>2</BereichID><Priority>1</Priority>"),
                           Tipp(3, "<BereichID>2</BereichID><Priority>1</Priority>")}));
    tipps.LadeAnzahlen();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM TutorHistory")).toInt(), 3);

    const QList<int> alle = tipps.CollectTips(TippBereich::TippDesTages, QString());
    const int erste = tipps.ChooseTip(alle);
    ASSERT_GE(erste, 1); // tip 2 or 3: the lowest priority
    tipps.SetzeTipsAngezeigt(erste);
    // A showing lifts a rare tip straight to the highest count, here from 1 to 3, and not merely
    // by one.
    EXPECT_EQ(tipps.Tipps()[erste].AnzahlAngezeigt, 3); // the highest count
    EXPECT_EQ(tipps.Tipps()[erste].ZuletztAngezeigt, platform::now());

    const int zweite = tipps.ChooseTip(alle);
    // Only one tip still stands at 1, so the random choice has a single candidate left.
    EXPECT_EQ(zweite, erste == 1 ? 2 : 1); // the other of the two
    tipps.SetzeTipsAngezeigt(zweite);
    // Now all stand at 3; the one shown again goes one above.
    tipps.SetzeTipsAngezeigt(0);
    EXPECT_EQ(tipps.Tipps()[0].AnzahlAngezeigt, 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Anzahl FROM TutorHistory WHERE TippID=1")).toInt(), 4);

    // A requested tip is taken when it is among the least shown.
    tipps.SetTutorTipRequest(3, false);
    // The counts are now 4, 3, 3. Tip 3 is among the lowest, so the request decides between rows 1
    // and 2.
    EXPECT_EQ(tipps.ChooseTip(alle), 2);
    // A fresh list reads the counts back.
    TStartupTips neu{umgebung};
    // These tips carry no priority. The 4 can only come from the table, which is seeded just once
    // while empty.
    neu.LadeTipps(Datei({Tipp(1, ""), Tipp(2, "")}));
    neu.LadeAnzahlen();
    EXPECT_EQ(neu.Tipps()[0].AnzahlAngezeigt, 4);
}

TEST_F(Tipps, TutorChecksPauseThreeMinutesAfterAFind)
{
    tipps.LadeTipps(Datei({Tipp(1, "<BereichID>3</BereichID><Caption>Konten</Caption><Image>bild.png</Image>")}));
    tipps.LadeAnzahlen();
    QString teaser, caption, image;
    const QDateTime start = platform::now();
    // The first check of a fresh object is due at once, without waiting for the pause.
    EXPECT_EQ(tipps.getTutorTips(QStringLiteral("FormKonten"), teaser, caption, image), 1);
    EXPECT_EQ(teaser, QStringLiteral("Kurz 1"));
    EXPECT_EQ(caption, QStringLiteral("Konten"));
    EXPECT_EQ(image, QStringLiteral("bild.png"));
    EXPECT_EQ(tipps.LetzteTutorSeite(), QStringLiteral("FormKonten"));

    // The seconds count from the first find. The find at 180 starts a new pause, so the same clock
    // time gives -1 in the last case.
    const struct {
        const char* name;
        qint64 sekunden;
        int expected;
    } cases[] = {{"at once", 0, -1}, {"2:59 later", 179, -1}, {"3:00 later", 180, 1}, {"again at once", 180, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::setFixedNow(start.addSecs(c.sekunden));
        EXPECT_EQ(tipps.getTutorTips(QStringLiteral("FormKonten"), teaser, caption, image), c.expected);
    }
    umgebung->tutor = false;
    // An hour later the pause has long passed, so only the switched off setting can cause the -1.
    platform::setFixedNow(start.addSecs(3600));
    EXPECT_EQ(tipps.getTutorTips(QStringLiteral("FormKonten"), teaser, caption, image), -1);
    EXPECT_TRUE(teaser.isEmpty());
}

TEST(TippText, PictureTagsInAnyCaseAndEscapedHeader)
{
    QStringList bilder;
    // The whole tag is replaced, so further attributes such as border are dropped and the name
    // moves into the list.
    EXPECT_EQ(TStartupTips::ErsetzeBilder(QStringLiteral("a<img src=\"konto.png\" border=0>b<IMG src=\"x.png\">"), bilder),
              QStringLiteral("a<IMG src=\"idx:0\">b<IMG src=\"idx:1\">"));
    EXPECT_EQ(bilder, (QStringList{"konto.png", "x.png"}));
    EXPECT_EQ(TStartupTips::ErsetzeBilder(QStringLiteral("ohne Bild"), bilder), QStringLiteral("ohne Bild"));
    // The list is emptied even if the text has no picture; names from an earlier call must not
    // remain.
    EXPECT_TRUE(bilder.isEmpty());
    EXPECT_EQ(TStartupTips::HeaderText(QStringLiteral("Tipp des Tages"), QStringLiteral("<b>x")),
              QStringLiteral("<B><FONT size=\"9\">Tipp des Tages</FONT></B><BR><IND x=\"10\">&lt;b&gt;x"));
}

TEST_F(Tipps, WindowShowsATipOfTheDayAndScrollsByTheWheel)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("StartupTips.xml"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Datei({Tipp(1, "<BereichID>2</BereichID>"), Tipp(2, "<BereichID>3</BereichID><Caption>Mehr</Caption>")}));
    }
    TFormStartupTips fenster(datei, umgebung);
    // Only tip 1 belongs to the tip of the day, which makes the random choice certain.
    ASSERT_TRUE(fenster.BereiteStartupTipsVor());
    EXPECT_EQ(fenster.Titel(), QStringLiteral("Tipp des Tages"));
    EXPECT_EQ(fenster.Untertitel(), QStringLiteral("Wußten Sie schon..."));
    EXPECT_TRUE(fenster.InfoHtml().contains(QStringLiteral("Tipp 1")));
    EXPECT_TRUE(fenster.CbTutorTipsZeigen()->isHidden());
    // Without a priority the count starts at 0, and the one showing makes it 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Anzahl FROM TutorHistory WHERE TippID=1")).toInt(), 1);

    // Tip 2 is found by its ID although its area would exclude it from the tip of the day.
    ASSERT_TRUE(fenster.BereiteTutorTipVor(2));
    EXPECT_EQ(fenster.Titel(), QStringLiteral("Sie wollten mehr wissen"));
    EXPECT_EQ(fenster.Untertitel(), QStringLiteral("Mehr"));
    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Kurz 2"));
    EXPECT_TRUE(fenster.BtnNext()->isHidden());
    EXPECT_FALSE(fenster.BereiteTutorTipVor(99));

    // 120 is divisible by 4 and leaves nothing over. The two steps of -3 add up to -6, giving one
    // pixel and a remainder of -2.
    EXPECT_EQ(fenster.MausRad(120), 30);
    EXPECT_EQ(fenster.MausRad(-3), 0); // the remainder is kept
    EXPECT_EQ(fenster.MausRad(-3), -1);
    // A real wheel step over the text: 120 with the remainder -2 left above scrolls 29 pixels.
    fenster.resize(300, 120);
    auto* info = fenster.findChild<QTextBrowser*>(QStringLiteral("lblInfoText"));
    // The 200 line breaks make the text far taller than the window, which gives the scroll bar a
    // range.
    info->setPlainText(QString(200, QLatin1Char('\n')));
    fenster.show();
    // The scroll range is known only after the window has been laid out.
    QCoreApplication::processEvents();
    ASSERT_GT(info->verticalScrollBar()->maximum(), 100);
    info->verticalScrollBar()->setValue(100);
    QWheelEvent rad(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the viewport because the window's event filter sits there. -2 + 120 = 118 gives 29
    // pixels, and 100 - 29 = 71.
    QCoreApplication::sendEvent(info->viewport(), &rad);
    EXPECT_EQ(info->verticalScrollBar()->value(), 71);

    // Testers started with "/vntest" see which tip they read.
    umgebung->test = true;
    ASSERT_TRUE(fenster.BereiteTutorTipVor(2));
    EXPECT_EQ(fenster.Untertitel(), QStringLiteral("2: Mehr"));
    ASSERT_TRUE(fenster.BereiteStartupTipsVor());
    EXPECT_EQ(fenster.Untertitel(), QStringLiteral("1: Wußten Sie schon..."));

    // No tip of the day fits: nothing to show and no "Nächster Tipp".
    TFormStartupTips leer(ordner.filePath(QStringLiteral("fehlt.xml")), umgebung);
    EXPECT_FALSE(leer.BereiteStartupTipsVor());
    EXPECT_TRUE(leer.BtnNext()->isHidden());
}

TEST(TippDatei, TheShippedTipsLoad)
{
    // Needs no database, because only the file is parsed and no counts are loaded.
    TStartupTips tipps;
    ASSERT_TRUE(tipps.LadeTippsDatei(platform::joinPath(platform::installDataDir(), QStringLiteral("StartupTips.xml"))));
    ASSERT_EQ(tipps.Tipps().size(), 3);
    for (const TTipp& t : tipps.Tipps()) {
        SCOPED_TRACE(t.ID);
        // A missing or unreadable number parses as 0, which this check and the one on the area
        // catch.
        EXPECT_GT(t.ID, 0);
        EXPECT_FALSE(t.Text.isEmpty());
        EXPECT_FALSE(t.Teaser.isEmpty());
        EXPECT_TRUE(t.BereichID >= 1 && t.BereichID <= 4);
    }
}

TEST(TutorSeite, ThePageHistoryNamesThePage)
{
    QWidget host;
    host.setLayout(new QVBoxLayout);
    QWidget center, monitor;
    center.setObjectName(QStringLiteral("FormBuchungscenter"));
    monitor.setObjectName(QStringLiteral("FormMonitor"));
    // The history is a single shared object, so it is cleared before use and again at the end.
    TObjHistory& h = TObjHistory::Instance();
    h.Clear();
    h.SetHost(&host);
    h.SetName(QStringLiteral("Buchungscenter"));
    h.AddHistory(new QWidget(&center));
    // The name given by SetName is expected here, not the object name of the widget around the
    // page.
    EXPECT_EQ(AktuelleSeitenName(), QStringLiteral("Buchungscenter"));
    h.SetName(QStringLiteral("Monitorseite"));
    h.AddHistory(new QWidget(&monitor));
    EXPECT_EQ(AktuelleSeitenName(), QStringLiteral("Monitorseite"));

    SetAktuelleSeitenName([] { return QStringLiteral("fest"); });
    EXPECT_EQ(AktuelleSeitenName(), QStringLiteral("fest"));
    // An empty function brings the history back as the source, and its latest page is still known.
    SetAktuelleSeitenName({});
    EXPECT_EQ(AktuelleSeitenName(), QStringLiteral("Monitorseite"));
    h.Clear();
    // The host is a local widget and the history outlives it, so the pointer must be taken back.
    h.SetHost(nullptr);
}
