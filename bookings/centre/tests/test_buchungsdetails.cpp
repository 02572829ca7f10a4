// The booking details form and its save on the shared test database: what a save sends and writes,
// the multi edit's question, date checks, the purpose lines, the field rules and the split menu.
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "bookings/centre/frmBuchungsDetails.h"
#include "bookings/centre/uBuchungsDetailsSpeichern.h"
#include "bookings/centre/uBuchungscenterWirt.h"
#include "bookings/centre/uSplittTeile.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/settings/uObjUser.h"
#include "shell/fields/uKategorieFelder.h"
#include "shell/main/uMainCommands.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace px;
using namespace px::bookings;
using namespace px::test;
namespace db = px::test::testdb;

namespace {

// The centre as the form sees it: a selection, a details tab and the split menu.
class WirtDouble : public IBuchungscenterWirt {
public:
    // The tab counts from 0 while the form's views count from 1, so view 3 is tab 2 here.
    int konto = db::Giro, seite = 1, tab = 0, fokus = 0;
    QList<int> markiert;
    // Both list callbacks add to this one counter. An expected 1 therefore means exactly one of
    // them ran, without telling which.
    int refreshs = 0;
    // Must stay declared before the two actions: members are initialised in declaration order, and
    // both initialisers call addAction on this menu, which then owns the actions.
    QMenu menu;
    QAction* umbuchen = menu.addAction(QStringLiteral("Umbuchen"));
    QAction* aufsplitten = menu.addAction(QStringLiteral("Kredit aufsplitten"));

    int KontoID() const override { return konto; }
    int DetailsSeite() const override { return seite; }
    void SetDetailsSeite(int s) override { seite = s; }
    int DetailsTab() const override { return tab; }
    bool ListeLeer() const override { return false; }
    int FokusBuchungID() const override { return fokus; }
    QList<int> MarkierteBuchungIDs() const override { return markiert; }
    void SetListeAktiv(bool) override {}
    void RefreshBuchungsliste(bool, int) override { ++refreshs; }
    void NeuesteBuchungFokussieren() override { ++refreshs; }
    void SelectDetailsTab(int t) override { tab = t; }
    bool InfosSichtbar() const override { return false; }
    void LoadInfoChart() override {}
    void ShowBuchungsInfos(bool) override {}
    void UpdateArbeitsbereich() override {}
    void UpdateDetailsMultiSelection() override {}
    void ListeFokussieren() override {}
    QMenu* SplitMenu() override { return &menu; }
    // Looks the action up by its exact name. Any name but these two gives null.
    QAction* SplitMenuAktion(const QString& name) override
    {
        return name == QStringLiteral("mSplitUmbuchen") ? umbuchen : name == QStringLiteral("mSplitAufsplitten") ? aufsplitten : nullptr;
    }
};

// Turns a query result into one string per row, the columns joined by '|', so two snapshots of a
// table compare with a single EXPECT_EQ. Row order counts in that comparison, so queries for
// snapshots need an ORDER BY. Bars inside a value are not escaped; split a row again only when its
// columns are numeric, as PruefeStaende does.
QStringList Zeilen(const QString& sql)
{
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(sql);
    q->Open();
    QStringList out;
    TVXDataSet* d = q->GetDataSet();
    for (d->First(); !d->Eof(); d->Next()) {
        QStringList z;
        for (int c = 0; c < d->FieldCount(); ++c)
            z << d->Field(c).AsString();
        out << z.join(QLatin1Char('|'));
    }
    return out;
}

// Fixture for all tests here. It puts the form on a database opened by the base fixture and
// registers the double as the host, so a test can steer the selection through wirt and read back
// refreshes and menu states.
struct Details : TestDbFixture {
    WirtDouble wirt;
    TFormBuchungsDetails* form = nullptr;

    void SetUp() override
    {
        // The base fixture starts first and ends last, so the form lives wholly inside its
        // lifetime.
        TestDbFixture::SetUp();
        // A fixed clock keeps the results independent of the day the tests run. The 2024 dates
        // typed in the tests all lie before it.
        platform::setFixedNow(QDateTime(QDate(2024, 12, 31), QTime(12, 0)));
        ObjUser().SetSaldoBerechnung(true);
        // With this off, showing a booking leaves its status alone, so loading the form does not
        // disturb the table snapshots. The test for the read mark switches it on itself.
        ObjUser().SetAlsGelesen(false);
        // The host is registered before the form is built and removed only after the form is
        // deleted, so the form never exists without one.
        SetBuchungscenterWirt(&wirt);
        form = new TFormBuchungsDetails;
    }
    void TearDown() override
    {
        delete form;
        SetBuchungscenterWirt(nullptr);
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // The centre focuses one booking and shows it on a view.
    void Zeige(int id, int ansicht)
    {
        // Focus, selection and tab are set before the form is told, so whatever it asks the host
        // during ShowBuchung already matches the booking being shown.
        wirt.fokus = id;
        wirt.markiert = {id};
        wirt.tab = ansicht - 1;
        form->ShowBuchung(id, ansicht);
    }
    QString Text(const QString& sql) { return scalar(sql).toString(); }
    int Meldungen() const { return int(boxes->requests().size()); }
    // Gives an empty string when no box was shown, so it can be streamed into a failure text
    // without a check first.
    QString LetzteMeldung() const { return boxes->requests().isEmpty() ? QString() : boxes->requests().last().text; }
    // Every real unsplit row's running balance equals the sum of its account's rows up to it.
    void PruefeStaende(int konto)
    {
        SCOPED_TRACE(konto);
        // Sums in whole cents, since adding fractional amounts as doubles would drift: -101.25
        // enters as -10125.
        std::int64_t summe = 0;
        // Split parts carry the id of their head in SplittID and are left out, otherwise their
        // amounts would count twice beside the head. Bookings of the same value date are taken in
        // id order, and the balances are expected to follow that same order.
        const QStringList zeilen = Zeilen(QStringLiteral("SELECT BuchungID, Round(BetragEUR * 100), Round(Stand * 100) FROM Buchung WHERE KontoID = %1 "
                                                         "AND Standort = 3 AND SplittID = 0 ORDER BY Valuta, BuchungID")
                                              .arg(konto));
        // Without this an account with no rows would pass the loop unchecked. An ASSERT in a
        // helper leaves only the helper; the calling test goes on.
        ASSERT_FALSE(zeilen.isEmpty());
        for (const QString& z : zeilen) {
            const QStringList f = z.split(QLatin1Char('|'));
            summe += std::llround(f[1].toDouble());
            EXPECT_EQ(std::llround(f[2].toDouble()), summe) << "booking " << f[0].toStdString();
        }
        // After the loop the sum is the last running balance, and the account's own balance must
        // equal it.
        EXPECT_EQ(std::llround(scalar(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID = %1").arg(konto)).toDouble() * 100), summe);
    }
};

constexpr int kRewe = 102; // Giro, 10.01.2024, -101.25

} // namespace

// Works in two halves: first the change set is built by hand from the form's input to see which
// keys it holds, then OK is pressed on the same untouched form to see what reaches the database.
TEST_F(Details, UnchangedSaveSendsTheSixKeysAndWritesNothing)
{
    Zeige(kRewe, 1);
    const QStringList vorher = Zeilen(QStringLiteral("SELECT * FROM Buchung ORDER BY BuchungID"));
    TDetailsEingabe e = form->Eingabe();
    ASSERT_TRUE(DatenPruefen(e, false));
    TBuchungAlt alt;
    // LeseBuchung is given no id, so the booking object has to stand on the row first.
    ASSERT_TRUE(GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->Seek(kRewe));
    alt = LeseBuchung(*GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung));
    TBuchungsDetailsSpeichern s;
    tKeyValueBearbeitung r;
    s.BaueEdit(e, alt, r);
    // The list comparison covers the order of the keys as well as their names.
    EXPECT_EQ(Schluessel(r), (QStringList{QStringLiteral("Aktion"), QStringLiteral("Typ"), QStringLiteral("BuchungID"), QStringLiteral("KontoId"),
                                          QStringLiteral("EmpfAdressID"), QStringLiteral("BetragEur")}));
    // The argument is the number of selected rows: 1 compares with the loaded booking, 2 asks
    // whether anything was entered at all.
    EXPECT_FALSE(form->DetailsChanged(1));
    form->BtnOkClick();
    EXPECT_EQ(Meldungen(), 0) << LetzteMeldung().toStdString();
    // The payee lookup may link the address; the booking rows stay as they were.
    const QStringList nachher = Zeilen(QStringLiteral("SELECT * FROM Buchung ORDER BY BuchungID"));
    EXPECT_EQ(nachher.size(), vorher.size());
    int anders = 0;
    // The saved row is left out because its address link may change. Its rows are recognised by
    // the leading id, and the bar after it keeps 102 from matching 1020 as well.
    for (int i = 0; i < vorher.size() && i < nachher.size(); ++i)
        anders += vorher[i] != nachher[i] && !vorher[i].startsWith(QString::number(kRewe) + QLatin1Char('|'));
    EXPECT_EQ(anders, 0);
    // A save leaves the form without a booking.
    EXPECT_EQ(form->BuchungID, 0);
    EXPECT_EQ(wirt.refreshs, 1);
}

// Each case loads the booking, makes one change and asks the form whether it differs. The purpose
// text has two editors, and the view decides which one counts: the single lines on view 1, the
// memo on view 3.
TEST_F(Details, DetailsChangedComparesPurposePerViewAndDatesByDay)
{
    const struct {
        const char* name;
        int ansicht;
        std::function<void(TFormBuchungsDetails*)> aendern;
        bool geaendert;
    } faelle[] = {
        {"nothing", 1, [](TFormBuchungsDetails*) {}, false},
        {"purpose line 1 on view 1", 1, [](TFormBuchungsDetails* f) { f->EditVzweck1->setText(QStringLiteral("Wocheneinkauf")); }, true},
        {"purpose line 1 trailing blank", 1, [](TFormBuchungsDetails* f) { f->EditVzweck1->setText(f->EditVzweck1->text() + QStringLiteral("  ")); }, false},
        {"memo on view 1 is not compared", 1, [](TFormBuchungsDetails* f) { f->MemoVerwendungszwecke->setPlainText(QStringLiteral("anders")); }, false},
        {"memo on view 3", 3, [](TFormBuchungsDetails* f) { f->MemoVerwendungszwecke->setPlainText(QStringLiteral("anders")); }, true},
        {"purpose line on view 3 is not compared", 3, [](TFormBuchungsDetails* f) { f->EditVzweck1->setText(QStringLiteral("anders")); }, false},
        {"same day", 1, [](TFormBuchungsDetails* f) { f->dtmValuta->setText(QStringLiteral("10.01.2024")); }, false},
        {"next day", 1, [](TFormBuchungsDetails* f) { f->dtmValuta->setText(QStringLiteral("11.01.2024")); }, true},
        {"booking date", 1, [](TFormBuchungsDetails* f) { f->dtmBuchungsdatum->setText(QStringLiteral("09.01.2024")); }, true},
        {"amount", 1, [](TFormBuchungsDetails* f) { f->EditBetrag->setText(QStringLiteral("-101,26")); }, true},
        {"VAT rate", 1, [](TFormBuchungsDetails* f) { f->EditMwst->setText(QStringLiteral("7")); }, true},
        {"account", 1, [](TFormBuchungsDetails* f) { f->KontoID = db::Bargeld; }, true},
        {"tree 4", 3, [](TFormBuchungsDetails* f) { f->KategorieFelder[3]->setText(QStringLiteral("Hotels")); }, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Loading again discards the change of the case before. Without it the cases that expect
        // no change would inherit an earlier edit and fail.
        Zeige(kRewe, f.ansicht);
        f.aendern(form);
        EXPECT_EQ(form->DetailsChanged(1), f.geaendert);
    }
    // Several rows: anything entered counts, the empty state does not.
    wirt.markiert = {kRewe, kRewe + 5};
    form->ClearFields();
    EXPECT_FALSE(form->DetailsChanged(2));
    form->dtmValuta->setText(QStringLiteral("01.02.2024"));
    EXPECT_TRUE(form->DetailsChanged(2));
    form->ClearFields();
    // The flag alone is enough here: no field holds any text at this point.
    form->MwstGeaendert = true;
    EXPECT_TRUE(form->DetailsChanged(2));
}

// Runs the multi edit three times over the same two bookings: answered No, answered Yes, and with
// nothing entered. The first run checks the wording of the question, the second what is written.
TEST_F(Details, MultiEditAsksWithOneLinePerValueAndWritesOnlyOnYes)
{
    const QList<int> ids{100, 101};
    wirt.markiert = ids;
    wirt.fokus = 100;
    // Id 0 means no single booking is loaded; the edit takes its rows from the host's selection.
    form->ShowBuchung(0, 1);
    form->ClearFields();
    form->EditEmpfaenger->setText(QStringLiteral("Muster GmbH"));
    form->ComboVorgang->setEditText(QStringLiteral("Lastschrift"));
    form->EditVzweck1->setText(QStringLiteral("Sammelposten"));
    form->dtmValuta->setText(QStringLiteral("02.02.2024"));
    form->EditBetrag->setText(QStringLiteral("-12,50"));
    // Set by hand, so the amount counts as entered whatever the setText before it triggers.
    form->BetragGeaendert = true;
    // Only fields with an entry get a line. The purpose text appears padded with blanks inside its
    // quotes, and the amount is formatted anew, so the typed "-12,50" reads "-12,5".
    const QString erwartet = QStringLiteral("An allen markierten Buchungen werden folgende Werte geändert: \r\n"
                                            "Empfänger: Muster GmbH\r\n"
                                            "Vorgang: Lastschrift\r\n"
                                            "Verwendungszweck (Zeile 1..8 ): \"Sammelposten                                          \"\r\n"
                                            "Wertstellung: 02.02.2024\r\n"
                                            "Betrag: -12,5\r\n");
    // The answer has to be queued before the click, because the question is asked and answered
    // inside BtnOkClick.
    Answers({mrNo});
    form->BtnOkClick();
    ASSERT_EQ(Meldungen(), 1);
    EXPECT_EQ(LetzteMeldung(), erwartet);
    EXPECT_EQ(boxes->requests().last().kind, mtConfirmation);
    // Still the old payee: No must leave the row untouched.
    EXPECT_EQ(Text(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE BuchungID = 100")), QStringLiteral("Arbeitgeber GmbH"));

    // On Ja both rows take every value.
    form->ClearFields();
    form->EditEmpfaenger->setText(QStringLiteral("Muster GmbH"));
    form->EditBetrag->setText(QStringLiteral("-12,50"));
    form->BetragGeaendert = true;
    Answers({mrYes});
    form->BtnOkClick();
    for (int id : ids) {
        EXPECT_EQ(Text(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE BuchungID = %1").arg(id)), QStringLiteral("Muster GmbH"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(id)).toDouble(), -12.5);
    }
    // New amounts shift every later balance of the account, so the whole chain is checked and not
    // just the two rows.
    PruefeStaende(db::Giro);
    // Nothing entered: no question, nothing written.
    const int vorher = Meldungen();
    form->ClearFields();
    form->BtnOkClick();
    EXPECT_EQ(Meldungen(), vorher);
}

TEST_F(Details, DatesBefore1900AreRefused)
{
    // An empty date is refused for a single booking, but accepted for several, where an empty
    // field means that the value stays as it is.
    const struct {
        const char* text;
        bool mehrere, gueltig;
    } faelle[] = {
        {"31.12.1899", false, false}, {"01.01.1900", false, true}, {"", false, false}, {"kein Datum", false, false},
        {"31.12.1899", true, false},  {"01.01.1900", true, true},  {"", true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.text) + (f.mehrere ? " (several)" : ""));
        TDetailsEingabe e;
        e.ValutaText = QString::fromUtf8(f.text);
        // The booking date is the same valid day in each case, so the value date alone decides the
        // result.
        e.BuchungsdatumText = QStringLiteral("05.05.2024");
        EXPECT_EQ(DatenPruefen(e, f.mehrere), f.gueltig);
    }
    // Through the form: the message, and nothing is written.
    Zeige(kRewe, 1);
    form->dtmValuta->setText(QStringLiteral("31.12.1899"));
    // The amount changes along with the bad date. Finding the old amount afterwards shows that the
    // refusal stopped the whole save, not only the date.
    form->EditBetrag->setText(QStringLiteral("-5,00"));
    form->BtnOkClick();
    EXPECT_EQ(LetzteMeldung(), kMeldungDatum);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(kRewe)).toDouble(), -101.25);
    // The form still holds the refused entry, so correcting the date is enough for the second
    // click to write -5.00.
    form->dtmValuta->setText(QStringLiteral("01.01.1900"));
    form->BtnOkClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(kRewe)).toDouble(), -5.0);
}

// Uses view 3, where the memo is the purpose editor that counts. The seventeenth line is dropped
// without any message.
TEST_F(Details, SeventeenMemoLinesKeepSixteen)
{
    Zeige(kRewe, 3);
    QStringList zeilen;
    for (int i = 1; i <= 17; ++i)
        zeilen << QStringLiteral("Zeile %1").arg(i);
    form->MemoVerwendungszwecke->setPlainText(zeilen.join(QLatin1Char('\n')));
    EXPECT_TRUE(form->DetailsChanged(1));
    form->BtnOkClick();
    EXPECT_EQ(Meldungen(), 0) << LetzteMeldung().toStdString();
    const QString z1 = Text(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE BuchungID = %1").arg(kRewe));
    const QString z2 = Text(QStringLiteral("SELECT Verwendungszweck9bis16 FROM Buchung WHERE BuchungID = %1").arg(kRewe));
    // Eight lines of 27 characters fill the first column: 8 * 27 = 216. Line n of a block starts
    // at (n - 1) * 27, so "Zeile 1" with its 7 characters is followed by 20 blanks before "Zeile
    // 2".
    EXPECT_EQ(z1.size(), 216);
    EXPECT_TRUE(z1.startsWith(QStringLiteral("Zeile 1                    Zeile 2")));
    EXPECT_TRUE(z2.startsWith(QStringLiteral("Zeile 9 ")));
    // Trimmed first, because the last line may be padded with blanks too.
    EXPECT_TRUE(z2.trimmed().endsWith(QStringLiteral("Zeile 16")));
    EXPECT_FALSE(z2.contains(QStringLiteral("Zeile 17")));
}

TEST_F(Details, MemoShowsTheUsedLinesAndCutsLongOnesWithOneMessage)
{
    const struct {
        const char* name;
        QString zweck1, zweck2;
        QStringList memo;
    } faelle[] = {
        {"two lines", QStringLiteral("Miete Januar               Wohnung 3"), QString(), {QStringLiteral("Miete Januar"), QStringLiteral("Wohnung 3")}},
        {"blanks only", QString(54, QLatin1Char(' ')), QString(27, QLatin1Char(' ')), {}},
        {"a gap is kept", QStringLiteral("Eins") + QString(50, QLatin1Char(' ')) + QStringLiteral("Drei"), QString(),
         {QStringLiteral("Eins"), QString(), QStringLiteral("Drei")}},
        {"line 9", QString(), QStringLiteral("Neun"), QStringList(8, QString()) << QStringLiteral("Neun")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(MemoAusZweck(f.zweck1, f.zweck2), f.memo);
    }
    // The form shows them the same way.
    exec(QStringLiteral("UPDATE Buchung SET Verwendungszweck1bis8 = 'Miete Januar               Wohnung 3' WHERE BuchungID = 101"));
    Zeige(101, 3);
    EXPECT_EQ(form->MemoVerwendungszwecke->toPlainText(), QStringLiteral("Miete Januar\nWohnung 3"));
    EXPECT_EQ(form->EditVzweck2->text(), QStringLiteral("Wohnung 3"));
    // A line of 30 characters is cut to 27, with one message.
    form->MemoVerwendungszwecke->setPlainText(QStringLiteral("123456789012345678901234567890\nkurz"));
    // The first line loses its last three characters, "890"; the short line after it is
    // unaffected.
    EXPECT_EQ(form->MemoVerwendungszwecke->toPlainText(), QStringLiteral("123456789012345678901234567\nkurz"));
    ASSERT_EQ(Meldungen(), 1);
    EXPECT_EQ(LetzteMeldung(), kMeldungZweckZeile);
    // Quotes and tabs become blanks.
    QTest::keyClicks(form->EditVzweck1, QStringLiteral("a\"b'c"));
    EXPECT_TRUE(form->EditVzweck1->text().endsWith(QStringLiteral("a b c")));
}

// Changes a split booking in a way that touches several tables and the documents folder, then lets
// a late write fail. Everything is recorded beforehand and must be found unchanged afterwards.
TEST_F(Details, AFailureInTheMiddleLeavesEveryRowAsBefore)
{
    const QStringList buchungen = Zeilen(QStringLiteral("SELECT * FROM Buchung ORDER BY BuchungID"));
    const QStringList konten = Zeilen(QStringLiteral("SELECT * FROM KontoIntern ORDER BY KontoID"));
    const QStringList adressen = Zeilen(QStringLiteral("SELECT * FROM Adressen ORDER BY AdressID"));
    const QStringList dokumente = Zeilen(QStringLiteral("SELECT * FROM Dokumente ORDER BY DokumentID"));
    const QString beleg = QDir(dir).filePath(QStringLiteral("beleg.txt"));
    {
        // The inner block closes the file, so its content is on disk before the form gets to copy
        // it.
        QFile f(beleg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Kassenbon");
    }
    const QDir ordner(ObjUser().GetDokumentePfad());
    // Recorded before the save, to notice a copied file that stays behind.
    const QStringList kopien = ordner.entryList(QDir::Files);
    // The account balances are written after the booking and its split parts: that write fails.
    exec(QStringLiteral("CREATE TRIGGER KontoSperre BEFORE UPDATE ON KontoIntern BEGIN SELECT RAISE(ABORT, 'Konto gesperrt'); END"));
    // The head of a split booking is used so that the save has part rows to write as well. The new
    // date, payee and file below give it work on bookings, addresses and documents before the
    // balance update fails.
    Zeige(db::SplittKopf, 1);
    form->dtmValuta->setText(QStringLiteral("21.05.2024"));
    form->dtmValutaChange();
    form->EditEmpfaenger->setText(QStringLiteral("Neuer Markt"));
    form->ComboDatei->setEditText(beleg);
    form->BtnOkClick();
    // With no message the value is -1, so the check fails cleanly instead of calling last() on an
    // empty list.
    EXPECT_EQ(boxes->requests().isEmpty() ? -1 : boxes->requests().last().kind, mtError);
    EXPECT_TRUE(LetzteMeldung().contains(QStringLiteral("Konto gesperrt"))) << LetzteMeldung().toStdString();
    // In SQLite, RAISE(ABORT) undoes only the statement that failed and keeps the earlier writes
    // of the transaction. These rows match the snapshot only if the save rolls back as a whole.
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT * FROM Buchung ORDER BY BuchungID")), buchungen);
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT * FROM KontoIntern ORDER BY KontoID")), konten);
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT * FROM Adressen ORDER BY AdressID")), adressen);
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT * FROM Dokumente ORDER BY DokumentID")), dokumente);
    // A database rollback does not reach files, so the copied receipt has to be gone by the save's
    // own doing.
    EXPECT_EQ(ordner.entryList(QDir::Files), kopien);
}

// The booking is deleted behind the form's back, so the edit finds no row. The steps that would
// follow it, such as storing the new payee, must then not happen.
TEST_F(Details, AFailedEditStopsTheSave)
{
    Zeige(kRewe, 1);
    const QStringList adressen = Zeilen(QStringLiteral("SELECT * FROM Adressen ORDER BY AdressID"));
    form->dtmValuta->setText(QStringLiteral("20.01.2024"));
    form->EditEmpfaenger->setText(QStringLiteral("Neuer Markt"));
    // The booking went meanwhile: the booking object reports it, and nothing else is written.
    exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = %1").arg(kRewe));
    form->BtnOkClick();
    ASSERT_GE(Meldungen(), 1);
    EXPECT_EQ(boxes->requests().last().kind, mtError);
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT * FROM Adressen ORDER BY AdressID")), adressen);
    // The failed save must not bring the deleted booking back either.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID = %1").arg(kRewe)).toInt(), 0);
}

// Moves a booking to another account, date and amount in one save. The old account loses a row in
// January and the new one gains a row in June, so the balances after both places have to be worked
// out again.
TEST_F(Details, MovingABookingKeepsTheRunningBalancesOfBothAccounts)
{
    Zeige(kRewe, 1);
    // The account is set on the form directly, without going through a selection field.
    form->KontoID = db::Bargeld;
    form->dtmValuta->setText(QStringLiteral("15.06.2024"));
    form->dtmValutaChange();
    form->EditBetrag->setText(QStringLiteral("-99,99"));
    form->EditBetragChange();
    form->BtnOkClick();
    EXPECT_EQ(Meldungen(), 0) << LetzteMeldung().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KontoID FROM Buchung WHERE BuchungID = %1").arg(kRewe)).toInt(), db::Bargeld);
    // The booking keeps its own copy of the account name, which has to follow the move.
    EXPECT_EQ(Text(QStringLiteral("SELECT Inhaberkontoname FROM Buchung WHERE BuchungID = %1").arg(kRewe)),
              Text(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = %1").arg(db::Bargeld)));
    PruefeStaende(db::Giro);
    PruefeStaende(db::Bargeld);
}

TEST_F(Details, ValueDateOfSplitPartsFollowsOnlyASuccessfulEdit)
{
    Zeige(db::SplittKopf, 1);
    // The parts are loaded on view 1 already, not only on the split view.
    EXPECT_EQ(form->MemDataSplittbuchung->Anzahl(), 2);
    // While a booking has split parts, its category fields are locked. Showing an unsplit booking
    // opens them again, as checked at the end.
    for (QLineEdit* feld : form->KategorieFelder)
        EXPECT_FALSE(feld->isEnabled());
    form->dtmValuta->setText(QStringLiteral("22.05.2024"));
    form->dtmValutaChange();
    form->BtnOkClick();
    // Int cuts off any time of day, so the value date compares as a whole day number. Both parts
    // must have taken the new date of their head.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE SplittID = %1 AND Int(Valuta) = %2")
                         .arg(db::SplittKopf)
                         .arg(toDayNumber(QDate(2024, 5, 22))))
                  .toInt(),
              2);
    // Any other booking empties the part list.
    Zeige(kRewe, 1);
    EXPECT_EQ(form->MemDataSplittbuchung->Anzahl(), 0);
    EXPECT_TRUE(form->KategorieFelder[0]->isEnabled());
}

TEST_F(Details, FieldRules)
{
    Zeige(kRewe, 1);
    // The VAT rate stays within 0..100, and leaving it shows the VAT in the amount.
    form->EditMwst->clear();
    // Typed key by key, since the limit is expected to act during input: 150 ends as 100, and -5
    // below ends as 0.
    QTest::keyClicks(form->EditMwst, QStringLiteral("150"));
    EXPECT_EQ(form->EditMwst->text(), QStringLiteral("100"));
    form->EditMwst->clear();
    QTest::keyClicks(form->EditMwst, QStringLiteral("-5"));
    EXPECT_EQ(form->EditMwst->text(), QStringLiteral("0"));
    form->EditMwst->clear();
    QTest::keyClicks(form->EditMwst, QStringLiteral("7,5"));
    EXPECT_TRUE(form->MwstGeaendert);
    // Calls the leave handler directly, which works out the VAT contained in the gross amount:
    // -101.25 * 7.5 / 107.5 = -7.064, shown as "-7,06".
    form->EditMwstExit();
    EXPECT_EQ(form->EditMwstBetrag->text(), QStringLiteral("-7,06"));
    // Account fields keep digits only.
    form->EditEmpfKto->clear();
    QTest::keyClicks(form->EditEmpfKto, QStringLiteral("12a3-4"));
    EXPECT_EQ(form->EditEmpfKto->text(), QStringLiteral("1234"));
    // Typing over the preset "Keine" keeps what was typed.
    QLineEdit* kat = form->KategorieFelder[0];
    kat->setText(QStringLiteral("Keine"));
    // With the cursor in front, the key gives "mKeine", from which the preset word must disappear.
    // Key_M without Shift types a small m.
    kat->setCursorPosition(0);
    QTest::keyClick(kat, Qt::Key_M);
    EXPECT_EQ(kat->text(), QStringLiteral("m"));
    // The word is removed only at the end of the text and only if something stands before it.
    // Alone it is a valid entry, and in "KeineX" it is not at the end. "Ab Keine" keeps its blank
    // and becomes "Ab ".
    const struct {
        const char* vorher;
        const char* nachher;
    } keine[] = {{"MKeine", "M"}, {"Keine", "Keine"}, {"KeineX", "KeineX"}, {"Miete", "Miete"}, {"Ab Keine", "Ab "}};
    for (const auto& k : keine) {
        QString t = QString::fromUtf8(k.vorher);
        KeineUeberschreiben(t);
        EXPECT_EQ(t, QString::fromUtf8(k.nachher)) << k.vorher;
    }
    // The edit look shows OK and Cancel, except on the split view.
    form->Komponentenfarben(form->EditEmpfaenger);
    EXPECT_TRUE(form->EditLook());
    // Ends the edit look without saving.
    form->RefreshLook();
    EXPECT_FALSE(form->EditLook());
    Zeige(kRewe, 2);
    form->Komponentenfarben(form->EditEmpfaenger);
    EXPECT_FALSE(form->EditLook());
    // isVisible would be false for any child of a window that is not shown. isVisibleTo tells
    // whether the panel would appear together with the form.
    EXPECT_FALSE(form->PanelNavigation->isVisibleTo(form));
}

// Tests the menu rules as a plain function, without form or grid; the grid's part is covered by
// the next test.
TEST_F(Details, SplitMenuFollowsTheFocusedPart)
{
    // Here k is the first category id of the focused part: 2 marks a transfer, whose action turns
    // into the undo, while 1 and 3 are markers that cannot be transferred. Both actions need
    // exactly one selected row.
    const struct {
        const char* name;
        int zeilen, markiert, k;
        bool umbuchen;
        const char* text;
        bool aufsplitten;
    } faelle[] = {
        {"plain part", 2, 1, 131, true, "Umbuchen", true},
        {"transfer part", 2, 1, 2, true, "Umbuchen rückgängig", false},
        {"split marker", 2, 1, 1, false, "Umbuchen", true},
        {"marker 3", 2, 1, 3, false, "Umbuchen", false},
        {"two selected", 2, 2, 131, false, "Umbuchen", false},
        {"transfer, two selected", 2, 2, 2, false, "Umbuchen", false},
        {"no rows", 0, 0, 0, false, "Umbuchen", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const TSplitMenuZustand z = SplitMenuZustand(f.zeilen, f.markiert, f.k);
        EXPECT_EQ(z.UmbuchenAn, f.umbuchen);
        EXPECT_EQ(z.UmbuchenText, QString::fromUtf8(f.text));
        EXPECT_EQ(z.AufsplittenAn, f.aufsplitten);
    }
    // VAT and net cells of a part; "0" without a rate; the footer sum.
    EXPECT_EQ(SplittMwstText(19, -119, false), QStringLiteral("-19,00"));
    // The last argument picks the net amount instead of the VAT: at 19 percent, -119 gross splits
    // into -19 VAT and -100 net.
    EXPECT_EQ(SplittMwstText(19, -119, true), QStringLiteral("-100,00"));
    EXPECT_EQ(SplittMwstText(0, -119, false), QStringLiteral("0"));
    // The sum is passed in cents, and a letter replaces the sign: S for negative, H for positive.
    EXPECT_EQ(SplittSummeText(-15000), QStringLiteral("150,00 S"));
    EXPECT_EQ(SplittSummeText(1234567), QStringLiteral("12.345,67 H"));
}

// Checks that the form passes the grid's real selection and the focused part's category on to the
// host's two actions.
TEST_F(Details, SplitMenuOnTheGrid)
{
    Zeige(db::SplittKopf, 2);
    ASSERT_EQ(form->MemDataSplittbuchung->Anzahl(), 2);
    if (form->DBGridSplittbuchung->model()->columnCount() == 0)
        GTEST_SKIP() << "the part list has no columns yet";
    // The first part focused alone, then both parts.
    QItemSelectionModel* sel = form->DBGridSplittbuchung->selectionModel();
    // Sets the current row and the selection in one call; the menu depends on both.
    sel->setCurrentIndex(form->DBGridSplittbuchung->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    form->UpdateSplitMenu();
    EXPECT_TRUE(wirt.umbuchen->isEnabled());
    EXPECT_TRUE(wirt.aufsplitten->isEnabled());
    // Select without Clear adds the second row and leaves the first one current.
    sel->select(form->DBGridSplittbuchung->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    form->UpdateSplitMenu();
    EXPECT_FALSE(wirt.umbuchen->isEnabled());
    EXPECT_FALSE(wirt.aufsplitten->isEnabled());
    // A transfer part alone.
    TSplittTeil teil = form->MemDataSplittbuchung->Teil(0);
    // Category id 2 in the first slot makes this a transfer part. The change is made on a local
    // copy and reaches the list only through Aendern.
    teil.KategorieID[0] = 2;
    form->MemDataSplittbuchung->Aendern(0, teil);
    // Both rows were still selected, which would keep the menu disabled whatever the category.
    sel->setCurrentIndex(form->DBGridSplittbuchung->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    form->UpdateSplitMenu();
    EXPECT_EQ(wirt.umbuchen->text(), QStringLiteral("Umbuchen rückgängig"));
    EXPECT_FALSE(wirt.aufsplitten->isEnabled());
}

TEST_F(Details, SplitPartsShowTheirAmountsInGermanFormRightAligned)
{
    Zeige(db::SplittKopf, 2);
    ASSERT_EQ(form->MemDataSplittbuchung->Anzahl(), 2);
    QAbstractItemModel* m = form->DBGridSplittbuchung->model();
    // The column is found by its heading, so the test does not depend on the column order. If the
    // heading is missing, the value stays -1 and the assertion stops the test before the index is
    // used.
    int betrag = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Betrag"))
            betrag = c;
    ASSERT_GE(betrag, 0);
    TSplittTeil teil = form->MemDataSplittbuchung->Teil(0);
    // This value needs both a thousands point and a filled-up second decimal: -1234.5 becomes
    // "-1.234,50".
    teil.BetragEUR = -1234.5;
    form->MemDataSplittbuchung->Aendern(0, teil);
    EXPECT_EQ(m->index(0, betrag).data().toString(), QStringLiteral("-1.234,50"));
    EXPECT_EQ(m->index(1, betrag).data().toString(), QStringLiteral("-50,00"));
    // Tested as a bit, because the alignment may also carry a vertical flag.
    EXPECT_TRUE(m->index(0, betrag).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
}

TEST_F(Details, PayeeIsLinkedOnlyWhenEveryRowCarriedIt)
{
    // The ids 5 and 15 average exactly 10, so a check by sum or mean would wrongly accept them. In
    // the last case all rows agree, but 0 is no address to link.
    EXPECT_FALSE(AlleGleicherEmpfaenger({5, 15}, 10));
    EXPECT_TRUE(AlleGleicherEmpfaenger({10, 10}, 10));
    EXPECT_FALSE(AlleGleicherEmpfaenger({10, 11}, 10));
    EXPECT_FALSE(AlleGleicherEmpfaenger({0, 0}, 0));
}

TEST_F(Details, AnAttachedFileIsCopiedIntoTheDocumentsFolder)
{
    const QString quelle = QDir(dir).filePath(QStringLiteral("beleg.txt"));
    {
        // Closed at the end of the block, so the form copies a complete file.
        QFile f(quelle);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Kassenbon");
    }
    Zeige(kRewe, 3);
    form->ComboDatei->setEditText(quelle);
    form->BtnOkClick();
    EXPECT_EQ(Meldungen(), 0) << LetzteMeldung().toStdString();
    const QString gespeichert = Text(QStringLiteral("SELECT DateiAttachment FROM Buchung WHERE BuchungID = %1").arg(kRewe));
    EXPECT_NE(gespeichert, quelle);
    // cleanPath brings the folder into Qt's normal form, so a trailing slash in the setting does
    // not spoil the match.
    EXPECT_TRUE(gespeichert.contains(QDir::cleanPath(ObjUser().GetDokumentePfad()))) << gespeichert.toStdString();
    QFile kopie(gespeichert);
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), QByteArray("Kassenbon"));
    // The source must still exist: the file is copied, not moved.
    EXPECT_TRUE(QFile::exists(quelle));
    // Besides the path in the booking, the save adds one row that links the document to it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Dokument_Zuordnung WHERE BuchungID = %1").arg(kRewe)).toInt(), 1);
}

// The unread mark adds 10 to the status and the ones digit is kept, so 11 becomes 1 and 10 becomes
// 0. The test goes through both ways of clearing it: by saving, and by merely showing the booking
// with the setting on.
TEST_F(Details, ShowingAnUnreadBookingMarksItReadOnlyWithTheSetting)
{
    exec(QStringLiteral("UPDATE Buchung SET Status = 11 WHERE BuchungID = %1").arg(kRewe));
    // The status was changed by direct SQL, so the booking object must read the row again before
    // the form shows it.
    GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->Refresh();
    Zeige(kRewe, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID = %1").arg(kRewe)).toInt(), 11);
    EXPECT_EQ(wirt.refreshs, 0);
    // Saving with the setting off sends the read mark.
    form->BtnOkClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID = %1").arg(kRewe)).toInt(), 1);
    exec(QStringLiteral("UPDATE Buchung SET Status = 10 WHERE BuchungID = %1").arg(kRewe));
    // The statement passed the booking object by: it reads the row again.
    GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->Refresh();
    ObjUser().SetAlsGelesen(true);
    // The save has already refreshed the list, so only the increase from here on counts.
    const int vorher = wirt.refreshs;
    // Empties the form first, so that the booking is shown afresh under the changed setting.
    form->ShowBuchung(0, 1);
    Zeige(kRewe, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID = %1").arg(kRewe)).toInt(), 0);
    EXPECT_EQ(wirt.refreshs, vorher + 1);
}

TEST_F(Details, AnUnknownBankCodeLeadsToTheBankSearch)
{
    // The table holds this single bank, which makes 12345678 an unknown code and 37050198 a known
    // one.
    shell::SetBanktabelle(shell::BankSucheAus({TBankRow{1, QStringLiteral("37050198"), QStringLiteral("Sparkasse KölnBonn"), {}, {}, 0, {}}}));
    Zeige(kRewe, 1);
    // Without the bank search: said plainly, the code stays.
    form->EditEmpfBLZ->setText(QStringLiteral("12345678"));
    form->EditEmpfBLZExit();
    // Two boxes: the bank was not found, and then the search itself is not available, because no
    // service is registered yet.
    ASSERT_EQ(Meldungen(), 2);
    EXPECT_EQ(boxes->requests()[0].text, QStringLiteral("Die Bank wurde nicht gefunden!\r\nBitte wählen Sie im nächsten Dialog die passende Bank aus."));
    EXPECT_TRUE(boxes->requests()[1].text.contains(QStringLiteral("nicht verfügbar")));
    EXPECT_EQ(form->EditEmpfBLZ->text(), QStringLiteral("12345678"));
    QString gesucht;
    shell::ShellDienste().ExecBankAuswahl = [&gesucht](const QString& blz) {
        gesucht = blz;
        return QStringLiteral("37050198");
    };
    form->EditEmpfBLZExit();
    EXPECT_EQ(gesucht, QStringLiteral("12345678"));
    EXPECT_EQ(form->EditEmpfBLZ->text(), QStringLiteral("37050198"));
    // A known code asks nothing.
    const int n = Meldungen();
    form->EditEmpfBLZExit();
    EXPECT_EQ(Meldungen(), n);
    // The service and the bank table outlive the test, so both are reset. The lambda also refers
    // to a local variable and must not be called after the test has ended.
    shell::ShellDienste().ExecBankAuswahl = nullptr;
    shell::SetBanktabelle(nullptr);
}

// Goes through both ways of ending an edit by key, starting from the edit look each time.
TEST_F(Details, EnterSavesAndEscapeReloads)
{
    Zeige(kRewe, 1);
    form->Komponentenfarben(form->EditBetrag);
    form->EditBetrag->setText(QStringLiteral("-7,00"));
    // Escape loads the booking again: the typed amount is gone and the edit look ends with it.
    QTest::keyClick(form->EditBetrag, Qt::Key_Escape);
    EXPECT_EQ(form->EditBetrag->text(), QStringLiteral("-101,25"));
    EXPECT_FALSE(form->EditLook());
    form->Komponentenfarben(form->EditBetrag);
    form->EditBetrag->setText(QStringLiteral("-7,00"));
    // Return acts like OK: the amount is written and the form is left without a booking.
    QTest::keyClick(form->EditBetrag, Qt::Key_Return);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE BuchungID = %1").arg(kRewe)).toDouble(), -7.0);
    EXPECT_EQ(form->BuchungID, 0);
}
