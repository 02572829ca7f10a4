/*
 * Tests the category, payee and account fields against a test database with real widgets. The
 * Felder fixture supplies a form with an input and its completion list; typing goes through
 * IEExplorerKey, leaving the field through IEExplorerExit, and confirming a category through
 * KategorieButtonEdit or, for split parts, SetSplittKategorieFelder. Paths, bank table, dialogs
 * and rule switches are installed as global hooks, so a test that sets one clears it at its end.
 * The last test stands apart and checks typed calendar dates.
 */
#include "controls/autocomplete/frmFrameIEAutovervollstaendigung.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/xml/uXmlDatensatz.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/categories/uDzoBaum.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/tests/EntitiesDb.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/global/uPXForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

using namespace px;
using namespace px::shell;
using namespace px::test;
using controls::TFrameIEAutovervollstaendigung;

namespace {

// The form is the Qt parent of input and frame and deletes them with itself. k is a borrowed
// pointer that becomes valid only in SetUp.
struct Felder : EntitiesDb {
    TDzoKategorie* k = nullptr;
    QWidget form;
    QLineEdit* input = new QLineEdit(&form);
    TFrameIEAutovervollstaendigung* frame = new TFrameIEAutovervollstaendigung(&form);
    void SetUp() override
    {
        // Has to run first, since the global category object is fetched right after it.
        EntitiesDb::SetUp();
        k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
        ASSERT_NE(k, nullptr);
        form.resize(400, 300);
        input->setGeometry(10, 20, 200, 20);
        // The lookup calls take no tree argument; the tree is left in the input's Tag.
        SetTag(input, Baum::Standard);
    }
    // A parent of -1 makes a top-level category. The new ID is returned.
    int add(int parent, const QString& name) { return k->AddKategorie(parent, Baum::Standard, QString(), name); }
    // The text is set directly and the key then only sets off the lookup, so the N does not end up
    // in the field.
    void tippe(const QString& text)
    {
        input->setText(text);
        IEExplorerKey(input, frame, Qt::Key_N, AutoArt::Kategorie, 0);
    }
};

} // namespace

TEST(IEListe, SitsBelowTheInputOrAboveWhenLessThanThreeRowsFit)
{
    // A row is 17 high and the list shows at most five. With the input ending at 40, a form height
    // of 108 leaves 68, which is four rows, and 91 leaves 51, exactly three. An input ending at
    // 270 of 300 leaves only 30, so three rows go above it: 250 - 51 = 199. The offset moves the
    // list to the right and keeps its width.
    const struct {
        const char* name;
        QRect input;
        int hoehe, offset;
        QRect expected;
    } cases[] = {
        {"room for five rows", {10, 20, 200, 20}, 300, 0, {10, 40, 200, 85}},
        {"room for four rows", {10, 20, 200, 20}, 108, 5, {15, 40, 200, 68}},
        {"exactly three rows", {10, 20, 200, 20}, 91, 0, {10, 40, 200, 51}},
        {"near the bottom", {10, 250, 200, 20}, 300, 0, {10, 199, 200, 51}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IEListeGeometrie(c.input, c.hoehe, c.offset), c.expected);
    }
}

TEST_F(Felder, TypingFillsTheListShowsPathsAndTakesTheChosenRow)
{
    const int yacht = add(-1, QStringLiteral("Yacht"));
    const int hafen = add(yacht, QStringLiteral("Yachthafen"));
    add(-1, QStringLiteral("Yoga"));
    // The hook captures this fixture's object, so it must be cleared before the test ends.
    TFrameIEAutovervollstaendigung::SetKategoriePfad([this](int id) { return k->GetKategoriePfad(id); });

    form.show();
    // "Yachth" is long enough to leave out "Yacht", so one row remains.
    tippe(QStringLiteral("Yachth"));
    ASSERT_TRUE(frame->isVisible());
    // Under the input, as wide, no higher than its one row.
    EXPECT_EQ(frame->geometry().topLeft(), QPoint(10, 40));
    EXPECT_EQ(frame->width(), 200);
    EXPECT_LT(frame->height(), 2 * TFrameIEAutovervollstaendigung::kZeilenHoehe);
    const auto* m = frame->ListModel();
    ASSERT_EQ(m->rowCount(), 1);
    const int bez = frame->Daten()->FieldIndex(QStringLiteral("Bezeichnung"));
    EXPECT_FALSE(frame->DBGRidListe()->isColumnHidden(bez));
    // The list shows the full path, whereas choosing the row later puts just the plain name into
    // the input.
    EXPECT_EQ(m->data(m->index(0, bez), Qt::DisplayRole).toString(), QStringLiteral("Yacht : Yachthafen"));
    // "Y" begins all three names.
    tippe(QStringLiteral("Y"));
    EXPECT_EQ(m->rowCount(), 3);
    // Moves the highlight from row 0 to row 1, the row of "Yachthafen" that Enter takes below.
    IEExplorerKey(input, frame, Qt::Key_Down, AutoArt::Kategorie, 0);
    // The rows take the program's grid colours, the highlighted one the marking colour.
    QColor schrift;
    // GetGridRowColor also writes the font colour into schrift. The foreground check on the next
    // line depends on that, and the call for row 2 overwrites it.
    EXPECT_EQ(m->data(m->index(1, bez), Qt::BackgroundRole).value<QColor>(), GetGridRowColor(1, true, schrift));
    EXPECT_EQ(m->data(m->index(1, bez), Qt::ForegroundRole).value<QColor>(), schrift);
    EXPECT_EQ(m->data(m->index(2, bez), Qt::BackgroundRole).value<QColor>(), GetGridRowColor(2, false, schrift));

    // Enter takes the highlighted row and leaves its ID in the frame's Tag.
    IEExplorerKey(input, frame, Qt::Key_Return, AutoArt::Kategorie, 0);
    EXPECT_EQ(input->text(), QStringLiteral("Yachthafen"));
    EXPECT_EQ(Tag(frame), hafen);
    EXPECT_FALSE(frame->isVisible());

    // A text that begins no name turns the field into "Keine".
    tippe(QStringLiteral("Xyz"));
    EXPECT_EQ(input->text(), kKeine);
    EXPECT_FALSE(frame->isVisible());
    TFrameIEAutovervollstaendigung::SetKategoriePfad({});
}

TEST_F(Felder, LeavingACategoryInputCompletesTheTypedPrefix)
{
    const int yacht = add(-1, QStringLiteral("Yachthafen"));
    const int lohn = add(-1, QStringLiteral("Yoga"));

    input->setText(QStringLiteral("Yac"));
    // "Yac" begins a single category, so leaving the field completes the text and returns its ID.
    EXPECT_EQ(IEExplorerExit(input, frame, AutoArt::Kategorie, 0), yacht);
    EXPECT_EQ(input->text(), QStringLiteral("Yachthafen"));

    input->setText(QStringLiteral("Yoga")); // the current category already
    EXPECT_EQ(IEExplorerExit(input, frame, AutoArt::Kategorie, lohn), lohn);

    input->setText(QStringLiteral("Qq")); // nothing matches: nothing taken
    // Returns -1 although a current category was passed in, and keeps the typed text. While
    // typing, the same situation would turn the field into "Keine".
    EXPECT_EQ(IEExplorerExit(input, frame, AutoArt::Kategorie, lohn), -1);
    EXPECT_EQ(input->text(), QStringLiteral("Qq"));
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(Felder, CategoryFieldResolvesPseudoCategoriesAndPrefixes)
{
    auto* baum2 = new QLineEdit(&form);
    auto* name = new QLineEdit(&form);
    auto* mwst = new QLineEdit(&form);
    const int steuer = k->AddKategorie(-1, Baum::Steuer, QString(), QStringLiteral("Werbungskosten"));
    const int auto_ = add(-1, QStringLiteral("Auto"));
    // Gives "Auto" a linked category in the second tree and a rate of 19, which the lookup is
    // expected to carry over into the other fields.
    exec(QStringLiteral("UPDATE Kategorie SET KategorieIDBaum2=%1, MwStSatz=19 WHERE KategorieID=%2").arg(steuer).arg(auto_));
    int baum2Id = 0;
    // Holds pointers to the fields to be filled, so these have to outlive the calls. Index 0
    // stands for the second tree, as the first is the input itself.
    TKategorieZiele ziele;
    ziele.name = name;
    ziele.baum[0] = baum2;
    ziele.baumId[0] = &baum2Id;
    ziele.mwst = mwst;
    SetAutoRegelnTest([] { return true; });

    input->setText(QStringLiteral("Umbuchung"));
    // A built-in name is recognised without a category in the table and gives its fixed ID, with
    // no message.
    EXPECT_EQ(KategorieButtonEdit(input, 0, true, ziele), KategorieBuiltin::Umbuchung);
    EXPECT_TRUE(boxes->requests().isEmpty());

    input->setText(QStringLiteral("Au"));
    // The prefix "Au" is enough: name, linked tax category, its ID and the rate are all filled
    // from the one category found.
    EXPECT_EQ(KategorieButtonEdit(input, 0, true, ziele), auto_);
    EXPECT_EQ(name->text(), QStringLiteral("Auto"));
    EXPECT_EQ(baum2Id, steuer);
    EXPECT_EQ(baum2->text(), QStringLiteral("Werbungskosten"));
    EXPECT_EQ(mwst->text(), QStringLiteral("19"));

    input->clear();
    // An empty field means no category: the result is 0 and the text becomes "Keine".
    EXPECT_EQ(KategorieButtonEdit(input, 0, true, ziele), 0);
    EXPECT_EQ(input->text(), kKeine);
    SetAutoRegelnTest({});
}


TEST_F(Felder, PayeeListCarriesItsBankColumns)
{
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Empfaenger, BLZ1, Kontonummer1) "
                        "VALUES (5, 'Stadtwerke', 1, '10020030', '4711')"));
    exec(QStringLiteral("INSERT INTO Adressen (AdressID, SpeichernUnter, Empfaenger) VALUES (6, 'S*', 1)"));
    // With this test returning true, the payee list shows account number and bank code beside the
    // name.
    TFrameIEAutovervollstaendigung::SetMehrspaltigTest([] { return true; });
    TVXDataSet* d = IEAutoLookup(AutoArt::Adresse, QStringLiteral("Stadt"), 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(frame->SetListe(d, input, AutoArt::Adresse), 1);
    QStringList shown;
    // Collects the visible columns in dataset order, so the comparison below checks both the
    // choice of columns and their sequence.
    for (int c = 0; c < d->FieldCount(); ++c)
        if (!frame->DBGRidListe()->isColumnHidden(c))
            shown << d->fields[size_t(c)].name;
    EXPECT_EQ(shown, (QStringList{"Bezeichnung", "Kontonummer", "BLZ"}));
    EXPECT_EQ(IEAutoLookup(AutoArt::Adresse, QStringLiteral("S*x"), 0), nullptr); // "*" taken literally
    TFrameIEAutovervollstaendigung::SetMehrspaltigTest({});
}

TEST_F(Felder, CombosFromDataAndAccounts)
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    for (const char* n : {"Giro", "Sparbuch", "Kasse"}) {
        konten->New();
        konten->SetKontoname(QString::fromUtf8(n));
        konten->SetKontoTyp(101);
        konten->SetKontoWaehrung(QStringLiteral("EUR"));
        konten->Post();
    }
    QComboBox box;
    // A leftover entry, to show that filling the combo removes what was in it.
    box.addItem(QStringLiteral("alt"));
    FillGegenkontoCombo(&box);
    // Three accounts and an empty entry in front, which is also the one selected.
    ASSERT_EQ(box.count(), 4);
    EXPECT_EQ(box.itemText(0), QString());
    EXPECT_EQ(box.currentText(), QString());

    TVXDataSet* d = konten->OpenKontenListe(false);
    EXPECT_TRUE(FuelleComboAusDataSet(&box, d, QStringLiteral("Kontoname")));
    // Filling from a dataset adds no empty entry, so three remain and the first is selected.
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.currentIndex(), 0);
    QLineEdit keineBox;
    // A widget that is no combo box is refused with false and a message.
    EXPECT_FALSE(FuelleComboAusDataSet(&keineBox, d, QStringLiteral("Kontoname")));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("FuelleComboAusDataSet: unbekannter ComboBox-Typ übergeben!"));
}

TEST_F(Felder, TreeCaptionsAndBankNames)
{
    auto* baum = GlobalDzoAs<TDzoBaum>(GlobalDzo::Baum);
    baum->SetBaumbezeichnung(2, QStringLiteral("Finanzamt"));
    // One name, three spellings: plain for a column, with a colon for a form label, with a leading
    // blank for a button column.
    EXPECT_EQ(BaumCaption(2, TBaumCaption::Spalte), QStringLiteral("Finanzamt"));
    EXPECT_EQ(BaumCaption(2, TBaumCaption::Layout), QStringLiteral("Finanzamt:"));
    EXPECT_EQ(BaumCaption(2, TBaumCaption::ButtonSpalte), QStringLiteral(" Finanzamt"));
    // The built-in names of the first two trees read as what the columns hold.
    baum->SetBaumbezeichnung(1, QStringLiteral("Standard"));
    // With the built-in name the caption is not the stored one: "Steuer" comes out as
    // "Steuerkategorie".
    baum->SetBaumbezeichnung(2, QStringLiteral("Steuer"));
    EXPECT_EQ(BaumCaption(1, TBaumCaption::Spalte), QStringLiteral("Kategorie"));
    EXPECT_EQ(BaumCaption(1, TBaumCaption::Layout), QStringLiteral("Kategorie:"));
    EXPECT_EQ(BaumCaption(2, TBaumCaption::ButtonSpalte), QStringLiteral(" Steuerkategorie"));
    EXPECT_EQ(BaumSpaltenName(3, QStringLiteral("Standard")), QStringLiteral("Standard")) << "only the first tree's";

    // A missing code gives "n/a", and "n/a" itself is passed through, while a code that cannot be
    // found gives an empty string.
    EXPECT_EQ(GetBankname(QString()), QStringLiteral("n/a"));
    EXPECT_EQ(GetBankname(QStringLiteral("10020030")), QString()); // no table installed
    // Two offices of one code: the first names the bank.
    SetBanktabelle(BankSucheAus({{1, QStringLiteral("10020030"), QStringLiteral("Testbank"), {}, {}, 165, {}},
                                 {2, QStringLiteral("10020030"), QStringLiteral("Testbank Filiale"), {}, {}, 150, {}}}));
    EXPECT_EQ(GetBankname(QStringLiteral("10020030")), QStringLiteral("Testbank"));
    EXPECT_EQ(GetBankname(QStringLiteral("n/a")), QStringLiteral("n/a"));
    EXPECT_EQ(GetBankname(QStringLiteral("99999999")), QString());
    SetBanktabelle({});
}

TEST_F(Felder, AccountIconsAndOnlineChecksByAccountId)
{
    SetBanktabelle(BankSucheAus({{1, QStringLiteral("10020030"), QStringLiteral("Testbank"), {}, {}, 165, {}}}));
    const int giro = konto(QStringLiteral("Giro"), KontoTyp::Girokonto, 5);
    const int karte = konto(QStringLiteral("Karte"), 303);
    const int unbekannt = konto(QStringLiteral("Fremd"), KontoTyp::Girokonto);
    const int geldkarte = konto(QStringLiteral("Geldkarte"), 103);
    // Just two accounts get a bank code: one that is in the table and one that is not. The cards
    // stay without one.
    exec(QStringLiteral("UPDATE KontoIntern SET BLZ = '10020030' WHERE KontoID = %1").arg(giro));
    exec(QStringLiteral("UPDATE KontoIntern SET BLZ = '99999999' WHERE KontoID = %1").arg(unbekannt));
    // A listed bank supplies its own icon. The two cards have icons that depend on their type and
    // need no bank code, and the remaining cases fall back to the same character as no account.
    struct Case {
        const char* name;
        int id;
        QChar icon;
    } cases[] = {
        {"no account", 0, QLatin1Char(')')},
        {"listed bank: its icon", giro, QLatin1Char('A')},
        {"credit card without a code", karte, QLatin1Char('$')},
        {"code not in the table", unbekannt, QLatin1Char(')')},
        {"chip money card", geldkarte, QLatin1Char('&')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetKontoIcon(c.id), c.icon);
    }

    EXPECT_TRUE(CheckOnlineKonto(giro, 100, 499));
    EXPECT_TRUE(boxes->requests().isEmpty());
    // The account has the right type, but its bank code is not in the table.
    EXPECT_FALSE(CheckOnlineKonto(unbekannt, 100, 499)) << "offline";
    // The same account passed above with a lower limit of 100; raising that limit to 300 is enough
    // to refuse it.
    EXPECT_FALSE(CheckOnlineKonto(giro, 300, 499)) << "type out of range";
    EXPECT_FALSE(CheckOnlineKonto(99999, 100, 499)) << "no such account";
    // One message for each of the three refusals; the successful check added none.
    ASSERT_EQ(boxes->requests().size(), 3);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Bitte wählen Sie ein Online-Konto aus!"));
    SetBanktabelle({});
}

namespace {

// The chooser and the new-category dialog as the user would answer them.
struct Dialoge : TKategorieDialoge {
    TDzoKategorie* k;
    explicit Dialoge(TDzoKategorie* kat) : k(kat) {}
    QStringList aufrufe;
    // Logs tree and preselection and returns the preselection, like a user who confirms what is
    // offered.
    int Auswahl(int baum, int vorauswahl) override
    {
        aufrufe << QStringLiteral("Auswahl %1 %2").arg(baum).arg(vorauswahl);
        return vorauswahl;
    }
    // Accepts the suggestion by creating a top-level category of that name, so the returned ID
    // really exists.
    int Neu(int baum, const QString& vorschlag) override
    {
        aufrufe << QStringLiteral("Neu %1 ").arg(baum) + vorschlag;
        return k->AddKategorie(-1, baum, QString(), vorschlag);
    }
};

} // namespace

// "Zeltplatz" typed whole is the category "Zeltplatz", without the chooser, though
// "Zeltplatzeinnahmen" begins with it (as "Mieteinnahmen" with "Miete"); a prefix of both still asks.
TEST_F(Felder, AWholeCategoryNameTypedIsThatCategory)
{
    // The longer name is created first, so taking the first category that begins with the text
    // would give the wrong one.
    const int einnahmen = add(-1, QStringLiteral("Zeltplatzeinnahmen"));
    const int miete = add(-1, QStringLiteral("Zeltplatz"));
    auto dialoge = std::make_shared<Dialoge>(k);
    SetKategorieDialoge(dialoge);
    input->setText(QStringLiteral("Zeltplatz"));
    EXPECT_EQ(KategorieButtonEdit(input, 0, true, {}), miete);
    EXPECT_TRUE(dialoge->aufrufe.isEmpty()) << dialoge->aufrufe.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(input->text(), QStringLiteral("Zeltplatz"));
    input->setText(QStringLiteral("Zeltp"));
    KategorieButtonEdit(input, 0, true, {});
    // "Zeltp" begins both names, so the chooser is opened once.
    EXPECT_EQ(dialoge->aufrufe.size(), 1);
    EXPECT_NE(einnahmen, miete);
    SetKategorieDialoge({});
}

TEST_F(Felder, SplitPartsTakeTheirCategoryTreesAndRate)
{
    const int steuer = k->AddKategorie(-1, Baum::Steuer, QString(), QStringLiteral("Werbungskosten"));
    const int auto_ = add(-1, QStringLiteral("Auto"));
    const int yacht = add(-1, QStringLiteral("Yacht"));
    const int yoga = add(-1, QStringLiteral("Yoga"));
    exec(QStringLiteral("UPDATE Kategorie SET KategorieIDBaum2=%1, MwStSatz=19 WHERE KategorieID=%2").arg(steuer).arg(auto_));
    auto dialoge = std::make_shared<Dialoge>(k);
    SetKategorieDialoge(dialoge);
    SetAutoRegelnTest([] { return true; });

    // A split part held in memory, with the columns that the field names in TSplittFelder refer
    // to.
    TMemDataSet teil;
    teil.AddField(QStringLiteral("Kategorie1"), TFieldType::ftString, 50);
    teil.AddField(QStringLiteral("KategorieID1"), TFieldType::ftInteger);
    teil.AddField(QStringLiteral("Kategorie2"), TFieldType::ftString, 50);
    teil.AddField(QStringLiteral("KategorieID2"), TFieldType::ftInteger);
    teil.AddField(QStringLiteral("MwSt"), TFieldType::ftFloat);
    teil.Open();
    TSplittFelder f;
    f.name = QStringLiteral("Kategorie1");
    f.id = QStringLiteral("KategorieID1");
    f.baumName[0] = QStringLiteral("Kategorie2");
    f.baumId[0] = QStringLiteral("KategorieID2");
    f.mwst = QStringLiteral("MwSt");
    // Reads a column of the current row by name, after the call under test has changed it.
    auto wert = [&](const char* spalte) { return teil.Value(teil.FieldIndex(QString::fromLatin1(spalte))); };
    // A part as the user leaves a category cell: its typed text and the ID it held.
    auto getippt = [&](const QString& text, int bisher, double mwst = 7) {
        teil.Append();
        // The positions 0, 1 and 4 follow the order of the AddField calls: category name, its ID
        // and the rate.
        teil.SetValue(0, text);
        teil.SetValue(1, qlonglong(bisher));
        teil.SetValue(4, mwst);
        // Cleared for each part, so the log holds just the dialogs of this one call.
        dialoge->aufrufe.clear();
        return SetSplittKategorieFelder(teil, Baum::Standard, f, true);
    };

    // The prefix resolves to "Auto", whose rate of 19 replaces the 7 the part started with.
    EXPECT_EQ(getippt(QStringLiteral("Au"), 0), auto_);
    EXPECT_EQ(wert("Kategorie1").toString(), QStringLiteral("Auto"));
    EXPECT_EQ(wert("KategorieID1").toInt(), auto_);
    EXPECT_EQ(wert("KategorieID2").toInt(), steuer);
    EXPECT_EQ(wert("Kategorie2").toString(), QStringLiteral("Werbungskosten"));
    EXPECT_DOUBLE_EQ(wert("MwSt").toDouble(), 19.0);
    EXPECT_EQ(teil.GetState(), TMemDataSet::State::Insert) << "the caller posts the part";

    // None of these categories has a rate or opens the new-category dialog. For "Yoga" over the ID
    // of "Auto" the typed text wins over the old ID. "Y" begins two names, so the chooser opens
    // with the first, "Yacht", and the scripted answer confirms it.
    const struct {
        const char* name;
        QString text;
        int bisher;
        int expected;
        QStringList aufrufe;
    } cases[] = {
        {"a transfer", QStringLiteral("Umbuchung"), 0, KategorieBuiltin::Umbuchung, {}},
        {"typed over another category", QStringLiteral("Yoga"), auto_, yoga, {}},
        {"the category it held", QStringLiteral("Yoga"), yoga, yoga, {}},
        {"two names begin so: the chooser on the first", QStringLiteral("Y"), 0, yacht,
         {QStringLiteral("Auswahl 1 %1").arg(yacht)}},
        {"no category", QString(), 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getippt(c.text, c.bisher), c.expected);
        EXPECT_EQ(wert("KategorieID1").toInt(), c.expected);
        EXPECT_EQ(dialoge->aufrufe, c.aufrufe);
        EXPECT_DOUBLE_EQ(wert("MwSt").toDouble(), 7.0) << "a rate of nothing keeps the part's own";
    }
    EXPECT_TRUE(boxes->requests().isEmpty());

    // A name that begins no category is offered as a new one.
    const int neu = getippt(QStringLiteral("Segelkurs"), 0);
    EXPECT_EQ(dialoge->aufrufe, QStringList{QStringLiteral("Neu 1 Segelkurs")});
    EXPECT_GT(neu, yoga);
    EXPECT_EQ(wert("Kategorie1").toString(), QStringLiteral("Segelkurs"));

    // The cell's button opens the chooser on the part's category.
    teil.Post();
    dialoge->aufrufe.clear();
    // With false as the last argument the typed text is not looked up; the chooser opens with the
    // ID the part already holds.
    EXPECT_EQ(SetSplittKategorieFelder(teil, Baum::Standard, f, false), neu);
    EXPECT_EQ(dialoge->aufrufe, QStringList{QStringLiteral("Auswahl 1 %1").arg(neu)});
    EXPECT_EQ(teil.GetState(), TMemDataSet::State::Edit);

    SetKategorieDialoge(nullptr);
    SetAutoRegelnTest({});
}

TEST(Kalender, AWholeTypedDateIsTakenAtOnce)
{
    controls::TVeltrumPopupCalendar kalender;
    kalender.SetDate(QDate(2026, 1, 2));
    int gemeldet = 0;
    // A text is taken once it has ten characters and names a real day other than the zero date.
    // "5.3.2026" has eight characters and February has no 31st, so in those cases the start date
    // stays.
    const struct {
        const char* name;
        QString text;
        QDate expected;
    } cases[] = {
        {"a whole date", QStringLiteral("05.03.2026"), QDate(2026, 3, 5)},
        {"not yet ten characters", QStringLiteral("5.3.2026"), QDate(2026, 1, 2)},
        {"no such day", QStringLiteral("31.02.2026"), QDate(2026, 1, 2)},
        {"the zero date", QStringLiteral("30.12.1899"), QDate(2026, 1, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes back to the start date, because an accepted date from the case before would
        // otherwise remain.
        kalender.SetDate(QDate(2026, 1, 2));
        kalender.setText(c.text);
        gemeldet = 0;
        // Attached after SetDate and setText, so only what ApplyCalendarText reports is counted.
        kalender.OnDateChange = [&](QObject*) { ++gemeldet; };
        ApplyCalendarText(&kalender);
        // Detached before the next case sets its start date, which is not to be counted.
        kalender.OnDateChange = nullptr;
        EXPECT_EQ(kalender.StoredDate(), c.expected);
        // A report is expected exactly when the date changed; how many there are is left open.
        EXPECT_EQ(gemeldet > 0, c.expected != QDate(2026, 1, 2));
    }
}
