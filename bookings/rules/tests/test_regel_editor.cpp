// The rule editor without its window: switches, placeholders, the stored flags, names, escaping and
// the rule proposed from a booking, on the shared test database.
#include "bookings/rules/uRegelEditor.h"
#include "data/database/uDzoDatabase.h"
#include "entities/rules/uDzoRegeln.h"
#include "testsupport/TestDb.h"

using namespace px;
using namespace px::bookings;
using namespace px::test;

namespace {

// Only the TEST_F cases below use this fixture; the plain TEST cases work on the editor's state
// alone and need no database. r is a borrowed pointer, fetched anew for each test and not deleted
// here.
struct RegelEditor : TestDbFixture {
    TDzoRegeln* r = nullptr;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        r = GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may
        // dereference r without a check of their own.
        ASSERT_NE(r, nullptr);
    }
    // A kind-8 rule with every placeholder filled.
    static TRegelEditorZustand Kategorieregel()
    {
        // No test is switched on here. A kind-8 rule needs at least one before it can be
        // activated, so a caller has to set betragTest, empfTest or vzweckTest first.
        TRegelEditorZustand z;
        z.NeuerTyp(8);
        z.konto = 0;
        z.kategorie = testdb::Miete;
        z.kategorieText = QStringLiteral("Miete");
        return z;
    }
};

TEST(RegelEditorFlag, StoredSwitchesAndTolerance)
{
    // For kind 8 the flag is one letter for each join (U for und, O for oder), one digit each for
    // the payee and purpose modes, and the tolerance in brackets with two decimals and a comma:
    // false, true, 1, 3, 2.5 gives OU13(2,50). Kinds 9 and 12 use the same form with the first
    // letter fixed to U. Kind 11 has two digits only, the purpose mode and then 1 if the bank name
    // is ignored, so mode 2 with the name ignored gives 21.
    const struct {
        const char* name;
        int typ;
        bool und1, und2;
        int empfModus, vzweckModus;
        double toleranz;
        bool bankNameIgnoriert;
        const char* flag;
    } faelle[] = {
        {"kind 8 oder/und", 8, false, true, 1, 3, 2.5, false, "OU13(2,50)"},
        {"negative tolerance stored positive", 8, true, true, 1, 1, -5, false, "UU11(5,00)"},
        {"kind 9 first join always und", 9, false, false, 2, 3, 0, false, "UO23(0,00)"},
        {"kind 12 as kind 9", 12, true, true, 3, 2, 1234.5, false, "UU32(1234,50)"},
        {"kind 11 purpose mode and bank name", 11, true, true, 1, 2, 0, true, "21"},
        {"kind 11 bank name preferred", 11, true, true, 1, 3, 0, false, "30"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TRegelEditorZustand z;
        z.NeuerTyp(f.typ);
        z.und1 = f.und1;
        z.und2 = f.und2;
        z.empfModus = f.empfModus;
        z.vzweckModus = f.vzweckModus;
        z.toleranz = f.toleranz;
        // Kind 11 has no amount test in its flag; the same field carries the bank name switch
        // there. In the rows of the other kinds it is false and has no effect on the flag.
        z.betragTest = f.bankNameIgnoriert;
        EXPECT_EQ(z.RegelFlag(), QString::fromUtf8(f.flag));
        // Reading the flag back gives the same switches.
        TRegelEditorZustand b;
        // The kind has to be set before the flag is read, because the layout depends on it: 21 is
        // complete for kind 11 but has neither joins nor tolerance. Flags are compared rather than
        // fields, since some input is normalised on the way out: a tolerance of -5 comes back as
        // 5, and the first join of kind 9 as und.
        b.NeuerTyp(f.typ);
        b.LeseRegelFlag(z.RegelFlag());
        EXPECT_EQ(b.RegelFlag(), z.RegelFlag());
    }
    TRegelEditorZustand kaputt;
    kaputt.NeuerTyp(8);
    // One letter is too short for kind 8. The expected text therefore also documents the defaults
    // of a new rule: both joins und, both modes 1 and a tolerance of 0.
    kaputt.LeseRegelFlag(QStringLiteral("U"));
    EXPECT_EQ(kaputt.RegelFlag(), QStringLiteral("UU11(0,00)")) << "a short flag keeps the defaults";
}

TEST(RegelEditorAktivieren, PlaceholdersAndTests)
{
    // Each case prepares a fresh state through its function. aktivierbar is the expected answer of
    // KannAktiv and also the expected state after a click on the activation link.
    struct Fall {
        const char* name;
        std::function<void(TRegelEditorZustand&)> setze;
        bool aktivierbar;
    };
    // Fills every placeholder of kind 8 but leaves all tests off, so each case adds just the test
    // it is about. The category number is not looked up here, because KannAktiv works on the state
    // alone.
    const auto kat8 = [](TRegelEditorZustand& z) {
        z.NeuerTyp(8);
        z.konto = 0;
        z.kategorie = 121;
        z.kategorieText = QStringLiteral("Miete");
    };
    // Two things can block an activation: an open placeholder, or a kind-8 rule without a test. A
    // konto of 0 and an empfaenger of -1 count as filled, meaning all accounts and any payee. Dots
    // inside a name or a test text are ordinary data, so a placeholder must be recognised by its
    // field and not by searching the text for three dots.
    const Fall faelle[] = {
        {"new kind 6", [](TRegelEditorZustand& z) { z.NeuerTyp(6); }, false},
        {"kind 6 filled", [](TRegelEditorZustand& z) { z.NeuerTyp(6); z.zeileA = 1; z.zeileB = 3; z.konto = 0; }, true},
        {"kind 6 without account", [](TRegelEditorZustand& z) { z.NeuerTyp(6); z.zeileA = 1; z.zeileB = 3; }, false},
        {"kind 8 amount only", [&](TRegelEditorZustand& z) { kat8(z); z.betragTest = true; }, true},
        {"kind 8 no test on", [&](TRegelEditorZustand& z) { kat8(z); }, false},
        {"kind 8 payee test without text", [&](TRegelEditorZustand& z) { kat8(z); z.empfTest = true; }, false},
        {"kind 8 payee text holding dots", [&](TRegelEditorZustand& z) { kat8(z); z.empfTest = true; z.empfTestText = QStringLiteral("Meyer ... GmbH"); }, true},
        {"kind 8 category name holding dots",
         [&](TRegelEditorZustand& z) { kat8(z); z.betragTest = true; z.kategorieText = QStringLiteral("..."); }, true},
        {"kind 9 without model booking", [](TRegelEditorZustand& z) { z.NeuerTyp(9); z.konto = 0; z.empfaenger = 5; }, false},
        {"kind 12 any payee", [](TRegelEditorZustand& z) { z.NeuerTyp(12); z.konto = 0; z.empfaenger = -1; z.hypoKonto = 11; }, true},
        {"kind 11 without purpose", [](TRegelEditorZustand& z) { z.NeuerTyp(11); z.konto = 0; z.empfaenger = 5; }, false},
        {"system rule", [](TRegelEditorZustand& z) { z.NeuerTyp(3); }, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TRegelEditorZustand z;
        f.setze(z);
        EXPECT_EQ(z.KannAktiv(), f.aktivierbar);
        bool blink = false;
        // The result says that the link was handled here, not that the rule is now active: it is
        // true even when the activation is refused. The refusal shows in aktiv and, for open
        // placeholders, in blink.
        EXPECT_TRUE(z.Umschalten(QStringLiteral("Aktiv"), &blink));
        EXPECT_EQ(z.aktiv, f.aktivierbar);
        // Blinking only for placeholders; a kind-8 rule without tests simply stays off.
        EXPECT_EQ(blink, z.OffenePlatzhalter() > 0);
        // The quote and bracket in front tie the word to the start of the link text, so a longer
        // text that merely ends in the same word does not match.
        EXPECT_EQ(z.Satz().contains(QStringLiteral("\">aktiviert</a>")), f.aktivierbar);
    }
}

TEST(RegelEditorAktivieren, SwitchingTheLastTestOffDeactivates)
{
    TRegelEditorZustand z;
    z.NeuerTyp(8);
    z.konto = 0;
    // kategorieText stays unset and the rule can still be activated below: the number decides
    // whether the category placeholder is filled, not the name.
    z.kategorie = 121;
    EXPECT_TRUE(z.Umschalten(QStringLiteral("TeilBetrag")));
    EXPECT_TRUE(z.Umschalten(QStringLiteral("Aktiv")));
    ASSERT_TRUE(z.aktiv);
    // The amount test is the only one, so switching it off leaves a rule that KannAktiv would
    // refuse. Umschalten has to clear aktiv in the same call, or the rule would stay active
    // without a condition.
    EXPECT_TRUE(z.Umschalten(QStringLiteral("TeilBetrag")));
    EXPECT_FALSE(z.aktiv);
    EXPECT_FALSE(z.Umschalten(QStringLiteral("Kategorie"))) << "links with a chooser belong to the form";
}

TEST(RegelEditorSatz, NamesAndTextsAreEscaped)
{
    TRegelEditorZustand z;
    z.NeuerTyp(8);
    z.empfTest = true;
    z.empfTestText = QStringLiteral("Meyer & Söhne <GmbH>");
    z.kategorie = 900;
    // A category name that is itself markup for a link. If it went into the sentence unescaped,
    // the editor would show an extra link with an anchor of its own.
    z.kategorieText = QStringLiteral("<a href=\"mLoeschen\">x</a>");
    const QString s = z.Satz();
    EXPECT_TRUE(s.contains(QStringLiteral("<a href=\"TeilEmpf\">Meyer &amp; Söhne &lt;GmbH&gt;</a>"))) << s.toStdString();
    // The searched text ends in a raw bracket. In the escaped name the bracket is an entity, so
    // the text can be found only if the name was inserted as markup.
    EXPECT_FALSE(s.contains(QStringLiteral("mLoeschen\">"))) << "a name cannot add a link";
    EXPECT_TRUE(s.contains(QStringLiteral("<a href=\"Konto\">...</a>")));
    // Satz draws open placeholders as three dots unless it is given another text. The editor
    // alternates the two to make them blink; filled fields must look the same in both.
    const QString blink(3, QLatin1Char('?'));
    EXPECT_TRUE(z.Satz(blink).contains(QStringLiteral("<a href=\"Konto\">") + blink + QStringLiteral("</a>")));
    EXPECT_FALSE(z.Satz(blink).contains(QStringLiteral("Meyer ") + blink));
}

TEST(RegelEditorSatz, TextTestsReadAsTheirModeSays)
{
    // The word order changes with the mode: the searched text stands directly before enthält, but
    // follows mit for the other two modes. Each expected piece includes the closing line break, so
    // the verb must be the last word of its condition.
    const struct {
        int modus;
        const char* empf;
        const char* zweck;
    } faelle[] = {
        {pmEnthaelt, "der Empfänger <a href=\"TeilEmpf\">Netto</a> enthält<br>", "der Verwendungszweck <a href=\"TeilVZweck\">Miete</a> enthält<br>"},
        {pmBeginntMit, "der Empfänger mit <a href=\"TeilEmpf\">Netto</a> beginnt<br>",
         "der Verwendungszweck mit <a href=\"TeilVZweck\">Miete</a> beginnt<br>"},
        {pmEndetMit, "der Empfänger mit <a href=\"TeilEmpf\">Netto</a> endet<br>", "der Verwendungszweck mit <a href=\"TeilVZweck\">Miete</a> endet<br>"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.modus);
        TRegelEditorZustand z;
        z.NeuerTyp(8);
        z.empfTest = z.vzweckTest = true;
        z.empfTestText = QStringLiteral("Netto");
        z.vzweckTestText = QStringLiteral("Miete");
        z.empfModus = z.vzweckModus = f.modus;
        const QString s = z.Satz();
        EXPECT_TRUE(s.contains(QString::fromUtf8(f.empf))) << s.toStdString();
        EXPECT_TRUE(s.contains(QString::fromUtf8(f.zweck))) << s.toStdString();
        EXPECT_FALSE(s.contains(QStringLiteral("</a> ist<br>")));
        // Kind 9 is checked on the same object. The purpose fields are set once more after the
        // change of kind, so the check holds whatever NeuerTyp does to them.
        z.NeuerTyp(9);
        z.vzweckTest = true;
        z.vzweckTestText = QStringLiteral("Miete");
        z.vzweckModus = f.modus;
        EXPECT_TRUE(z.Satz().contains(QString::fromUtf8(f.zweck))) << z.Satz().toStdString();
    }
}

TEST_F(RegelEditor, SavedAndReadBack)
{
    TRegelEditorZustand z = Kategorieregel();
    z.empfTest = true;
    z.empfTestText = QStringLiteral("Meyer & Söhne <GmbH>");
    z.betragTest = true;
    z.betrag = -750;
    z.toleranz = -5;
    z.und1 = false;
    z.empfModus = pmBeginntMit;
    z.Umschalten(QStringLiteral("Aktiv"));
    ASSERT_TRUE(z.aktiv);
    // Has to be read before saving, because the new row takes this number and the next one would
    // then be higher.
    const int vorher = r->GetNextSortID();
    ASSERT_TRUE(z.Speichern(*r));
    // Speichern writes the new row's ID back into the state; all the queries below depend on it.
    ASSERT_GT(z.regelId, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SortID FROM Regeln WHERE RegelID = %1").arg(z.regelId)).toInt(), vorher) << "a new rule comes last";
    // Traced from the fields above: und1 false gives O, the untouched second join U, the payee
    // mode for a text at the start 2, the default purpose mode 1, and the tolerance of -5 is
    // stored as 5,00.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RegelFlag FROM Regeln WHERE RegelID = %1").arg(z.regelId)).toString(), QStringLiteral("OU21(5,00)"));
    // The text is stored as typed. Escaping belongs to Satz alone; doing it on saving as well
    // would show the entities to the user.
    EXPECT_EQ(scalar(QStringLiteral("SELECT T1 FROM Regeln WHERE RegelID = %1").arg(z.regelId)).toString(), QStringLiteral("Meyer & Söhne <GmbH>"));
    // Unlike the tolerance, the amount keeps its sign.
    EXPECT_EQ(scalar(QStringLiteral("SELECT T3 FROM Regeln WHERE RegelID = %1").arg(z.regelId)).toString(), QStringLiteral("-750,00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Benennung FROM Regeln WHERE RegelID = %1").arg(z.regelId)).toString(),
              TRegelEditorZustand::StandardName(8));

    TRegelEditorZustand b;
    ASSERT_TRUE(b.Laden(*r, z.regelId));
    EXPECT_EQ(b.typ, 8);
    EXPECT_TRUE(b.aktiv);
    // Comparing the sentences covers the fields that it shows in one step, including the texts,
    // joins and modes.
    EXPECT_EQ(b.Satz(), z.Satz());
    EXPECT_EQ(b.kategorieText, QStringLiteral("Miete"));
    EXPECT_FALSE(b.Laden(*r, 99999));

    // Kind 12 for any payee with no condition is saved inactive.
    TRegelEditorZustand h;
    h.NeuerTyp(12);
    h.konto = 0;
    h.empfaenger = -1;
    h.hypoKonto = testdb::Kredit;
    // The placeholders are filled, so the click is accepted. The missing condition is noticed only
    // by Speichern, which stores the rule as inactive and reports this through its second
    // argument.
    h.Umschalten(QStringLiteral("Aktiv"));
    bool ohne = false;
    ASSERT_TRUE(h.Speichern(*r, &ohne));
    EXPECT_TRUE(ohne);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Aktiv FROM Regeln WHERE RegelID = %1").arg(h.regelId)).toInt(), 0);
}

TEST_F(RegelEditor, SystemRuleSavesOnlyItsSwitches)
{
    const int id = scalar(QStringLiteral("SELECT RegelID FROM Regeln WHERE TypNr = 2")).toInt();
    ASSERT_GT(id, 0);
    const QString name = scalar(QStringLiteral("SELECT Benennung FROM Regeln WHERE RegelID = %1").arg(id)).toString();
    TRegelEditorZustand z;
    ASSERT_TRUE(z.Laden(*r, id));
    // The starting value comes from the database, so the expected column content is derived from
    // the state after the click. For this kind T1 holds a switch, either the word or nothing, and
    // not a payee text.
    z.Umschalten(QStringLiteral("Umbuchung"));
    ASSERT_TRUE(z.Speichern(*r));
    EXPECT_EQ(scalar(QStringLiteral("SELECT T1 FROM Regeln WHERE RegelID = %1").arg(id)).toString(), z.umbuchungUebernehmen ? QStringLiteral("Umbuchung") : QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT TypNr FROM Regeln WHERE RegelID = %1").arg(id)).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Benennung FROM Regeln WHERE RegelID = %1").arg(id)).toString(), name);
}

TEST_F(RegelEditor, ProposedNameCountsRulesOfThatNameAndNoWildcards)
{
    int id = 500;
    // Uses one number for both RegelID and SortID, counted up before use, so the first row is 501.
    // The name goes into the quoted SQL text as it is and must not contain an apostrophe.
    const auto neu = [&id](const QString& name) {
        ++id;
        exec(QStringLiteral("INSERT INTO Regeln (RegelID, SortID, TypNr, Aktiv, KontoID, T1, T2, T3, E1, Benennung, SystemRegel, RegelFlag) "
                            "VALUES (%1, %1, 8, 0, 0, '', '', '', 121, '%2', 0, '')")
                 .arg(id)
                 .arg(name));
    };
    neu(QStringLiteral("Kategorie Miete zuordnen"));
    neu(QStringLiteral("Kategorie Miete zuordnen (2)"));
    neu(QStringLiteral("Kategorie Mxete zuordnen"));
    neu(QStringLiteral("Kategorie 100 Rabatt zuordnen"));
    const struct {
        const char* kategorie;
        const char* name;
    } faelle[] = {
        {"Miete", "Kategorie Miete zuordnen (3)"},
        {"M_ete", "Kategorie M_ete zuordnen"},
        {"M?ete", "Kategorie M?ete zuordnen"},
        {"M%", "Kategorie M% zuordnen"},
        {"M*", "Kategorie M* zuordnen"},
        {"### Rabatt", "Kategorie ### Rabatt zuordnen"},
        {"Strom", "Kategorie Strom zuordnen"},
    };
    // Two stored names count for Miete, the plain one and the one with (2), so the proposal is
    // (3). The other rows are there to be matched by mistake: read as a pattern, M_ete and M?ete
    // would also find Miete and Mxete, M% and M* anything starting with M, and ### the digits 100.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.kategorie);
        EXPECT_EQ(TRegelEditorZustand::VorschlagName(GlobalDatabase, QString::fromUtf8(f.kategorie)), QString::fromUtf8(f.name));
    }
}

TEST_F(RegelEditor, RuleProposedFromABooking)
{
    QString meldung;
    // No category and no texts: there is nothing to build a rule from, so the result is empty and
    // the reason is in meldung.
    EXPECT_FALSE(TRegelEditorZustand::AusBuchung(GlobalDatabase, 100, 0, 5, -10, QString(), QString(), QString(), meldung));
    EXPECT_EQ(meldung, QStringLiteral("Anhand dieser Buchung kann keine automatische Regel erstellt werden."));
    // A split booking leads to a rule of kind 9, which needs a payee. The same call with payee 7
    // further down succeeds.
    EXPECT_FALSE(TRegelEditorZustand::AusBuchung(GlobalDatabase, testdb::SplittKopf, 1, 0, -150, QString(), QString(), QString(), meldung));
    EXPECT_TRUE(meldung.endsWith(QStringLiteral("Es fehlt der Empfänger!")));

    auto z = TRegelEditorZustand::AusBuchung(GlobalDatabase, 120, testdb::Miete, 7, -750, QStringLiteral(" Hausverwaltung "), QStringLiteral("Miete"),
                                             QStringLiteral(" Miete Maerz "), meldung);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->typ, 8);
    EXPECT_TRUE(z->aktiv);
    EXPECT_EQ(z->konto, 0);
    // Spaces around the names are removed; otherwise a contains test would demand them in later
    // bookings too.
    EXPECT_EQ(z->empfTestText, QStringLiteral("Hausverwaltung"));
    EXPECT_EQ(z->vzweckTestText, QStringLiteral("Miete Maerz"));
    EXPECT_TRUE(z->betragTest);
    EXPECT_EQ(z->benennung, QStringLiteral("Kategorie Miete zuordnen"));
    EXPECT_TRUE(z->Satz().contains(QStringLiteral("alle Konten")));
    // Another kind keeps what the booking gave.
    z->NeuerTyp(9);
    EXPECT_EQ(z->empfaenger, 7);
    EXPECT_EQ(z->vzweckTestText, QStringLiteral("Miete Maerz"));

    // An amount of 0 and an empty purpose leave their tests off. The rule is active all the same,
    // because kind 9 needs only account, payee and model booking, whereas kind 8 would need a
    // test.
    auto s = TRegelEditorZustand::AusBuchung(GlobalDatabase, testdb::SplittKopf, 1, 7, 0, QStringLiteral("REWE"), QString(), QString(), meldung);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->typ, 9);
    EXPECT_EQ(s->vorlageBuchung, testdb::SplittKopf);
    EXPECT_FALSE(s->betragTest);
    EXPECT_FALSE(s->vzweckTest);
    EXPECT_TRUE(s->aktiv);
    EXPECT_TRUE(s->Satz().contains(QStringLiteral("einer vorhandenen Buchung")));
}

} // namespace
