// The salary assistant on the shared test database: the year question, the checks of the first
// page, the split of a salary booking with its profile, and the category of each result row.
#include "household/salary/frmGehaltsAssistent.h"
#include "household/salary/uGehaltsAssistentLogik.h"

#include "base/NumberDate.h"
#include "bookings/centre/frmBuchungsDetails.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <functional>

using namespace px;
using namespace px::household;
using px::test::TestDbFixture;

namespace {

struct GehaltsAssistent : TestDbFixture {
    // Finds the lowest booking ID on account 1 with an amount of 2500. Other tests count on that
    // amount: it is the net pay of 2500.0 and the 250000 cents of the split. With no match MIN
    // yields NULL, which toInt turns into 0.
    int GehaltsBuchung()
    {
        return scalar(QStringLiteral("SELECT MIN(BuchungID) FROM Buchung WHERE KontoID = 1 AND BetragEUR = 2500")).toInt();
    }
    // Runs f on the assistant once it is shown modally, then closes it.
    static void BeiOffenemDialog(std::function<void(TdlgGehaltsAssistent&)> f)
    {
        // A zero timer fires only when an event loop runs, so this has to be called before the
        // blocking ExecGehaltsAssistent. f is captured by value and outlives this call, but locals
        // it refers to must live until the dialog is closed.
        QTimer::singleShot(0, [f] {
            auto* d = qobject_cast<TdlgGehaltsAssistent*>(QApplication::activeModalWidget());
            if (!d) {
                // Queues itself again until the assistant is the active modal widget, for instance
                // while another box is still in front.
                BeiOffenemDialog(f);
                return;
            }
            f(*d);
            // Ends the modal run with mrCancel, which is why the caller expects false even though
            // the dialog did open.
            d->done(mrCancel);
        });
    }
};

TEST_F(GehaltsAssistent, YearWithoutLibraryOffersAnother)
{
    const int id = GehaltsBuchung();
    // Valuta holds a day number. March 2006 is a year without calculation data and also supplies
    // the month 3 expected further down.
    exec(QStringLiteral("UPDATE Buchung SET Valuta = %1 WHERE BuchungID = %2").arg(toDayNumber(QDate(2006, 3, 1))).arg(id));
    // The answer must be queued before the call. After No the function returns false without a
    // dialog, so no callback is set up here.
    Answers({mrNo});
    EXPECT_FALSE(ExecGehaltsAssistent(id, true));
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().at(0).text,
              QStringLiteral("Die Datei mit den Berechnungsinformationen für das Jahr 2006 konnte nicht gefunden werden!\r\n"
                             "Möchten Sie Ihr Gehalt mit den Daten von 2005 berechnen?"));

    // With Yes the run continues on the data of 2005, but the month still comes from the booking:
    // March 2006 gives month 3 and year 2005.
    Answers({mrYes});
    int monat = 0, jahr = 0;
    bool split = false;
    BeiOffenemDialog([&](TdlgGehaltsAssistent& d) {
        monat = d.Rechner().Daten.MONAT;
        jahr = d.Rechner().Jahr();
        split = d.SplitModus();
    });
    EXPECT_FALSE(ExecGehaltsAssistent(id, true));
    EXPECT_EQ(monat, 3);
    EXPECT_EQ(jahr, 2005);
    EXPECT_TRUE(split);
}

TEST_F(GehaltsAssistent, CalculatorModeChecksAndComputes)
{
    // The calculator lives outside the dialog and receives its inputs, so the test can read
    // r.Daten and r.Brutto after each page change.
    TObjGehaltsrechner r(2005);
    TdlgGehaltsAssistent d(false, 0, r);
    d.init();
    // Needed for the next check: a child of a window that is not shown reports isVisible() as
    // false in any case.
    d.show();
    EXPECT_FALSE(d.pnlSplitt->isVisible());
    d.dfgehalt->setText(QStringLiteral("0,00 €"));
    EXPECT_FALSE(d.NextPage());
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Sie haben kein Gehalt angegeben!\r\n").trimmed());
    // Text that is no amount is refused with the empty-field message, while a zero amount got the
    // message about a missing salary. Both leave the first page active.
    d.dfgehalt->setText(QStringLiteral("abc"));
    EXPECT_FALSE(d.NextPage());
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Das Feld \"Gehalt\" darf nicht leer sein")));
    EXPECT_EQ(d.ActivePage(), d.TabGehaltDaten);

    d.dfgehalt->setText(QStringLiteral("3.000,00 €"));
    // The index counts from 0, so 2 is March and arrives as MONAT 3.
    d.cmbMonat->setCurrentIndex(2);
    ASSERT_TRUE(d.NextPage());
    EXPECT_EQ(r.Daten.MONAT, 3);
    EXPECT_EQ(r.Daten.BERECHNUNGSART, 0);
    EXPECT_FLOAT_EQ(r.Brutto, 3000.0f);
    d.cbRV->setChecked(true);
    d.cbAV->setChecked(true);
    ASSERT_TRUE(d.NextPage());
    EXPECT_EQ(d.ActivePage(), d.TabGehaltErgebnis);
    ASSERT_EQ(d.Zeilen().size(), 9);
    EXPECT_EQ(d.Zeilen().at(0).Betrag, 3000.0);
    EXPECT_EQ(d.Zeilen().at(7).Bezeichnung, QStringLiteral("Rentenversicherung"));
    // 292.5 is 9.75 % of 3000, and the deduction carries a minus sign.
    EXPECT_DOUBLE_EQ(d.Zeilen().at(7).Betrag, -292.5);
    EXPECT_TRUE(d.dbGridErgebnis->isColumnHidden(2));
    for (const auto& z : d.Zeilen())
        EXPECT_EQ(z.Kategorie, QStringLiteral("Keine"));
    EXPECT_TRUE(d.Finish());
}

TEST_F(GehaltsAssistent, TariffButtonsComeBackAfterAReset)
{
    TObjGehaltsrechner r(2005);
    TdlgGehaltsAssistent d(true, GehaltsBuchung(), r);
    d.init();
    EXPECT_FALSE(d.rbAllgemeinerTarif->isEnabled());
    // The tariff buttons follow this box: ticking it enables them, clearing it disables them and
    // puts the choice back on rbVolleRV.
    d.cbRV->setChecked(true);
    EXPECT_TRUE(d.rbAllgemeinerTarif->isEnabled());
    EXPECT_TRUE(d.rbGleitzone->isEnabled());
    d.cbRV->setChecked(false);
    EXPECT_FALSE(d.rbBesondererTarif->isEnabled());
    EXPECT_TRUE(d.rbVolleRV->isChecked());
}

TEST_F(GehaltsAssistent, SplitWritesPartsAndKeepsTheProfile)
{
    // The inner block destroys the first assistant and its calculator, so whatever the second run
    // shows can only have come from the database.
    const int id = GehaltsBuchung();
    {
        TObjGehaltsrechner r(2005);
        TdlgGehaltsAssistent d(true, id, r);
        d.init();
        // With no profile stored yet, a new one is preselected and choosing an existing one is
        // disabled.
        EXPECT_TRUE(d.rbNeu->isChecked());
        EXPECT_FALSE(d.rbAuswaehlen->isEnabled());
        EXPECT_FLOAT_EQ(r.Daten.BETRAG, 2500.0f);
        // No name for the new profile.
        EXPECT_FALSE(d.NextPage());
        EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte geben Sie einen Namen für dieses Profil ein."));
        d.edtSpeichern->setText(QStringLiteral("Hauptjob"));
        d.cmbLohnsteuerklasse->setCurrentIndex(2);
        d.rbKinderJa->setChecked(true);
        ASSERT_TRUE(d.NextPage());
        d.cbKV->setChecked(true);
        d.edtKV->setText(QStringLiteral("14,2"));
        d.cbAV->setChecked(true);
        d.cbPV->setChecked(true);
        d.cbRV->setChecked(true);
        d.edtKinderfreibetrag->setText(QStringLiteral("2,0"));
        ASSERT_TRUE(d.NextPage());
        EXPECT_FALSE(d.dbGridErgebnis->isColumnHidden(2));
        EXPECT_TRUE(d.cbSplittBearbeiten->isVisibleTo(&d));
        // In split mode the booked amount is the net pay, so the calculation has to arrive at 2500
        // again.
        EXPECT_FLOAT_EQ(r.Netto, 2500.0f);
        // No church tax: its row stays 0 and makes no part.
        EXPECT_EQ(d.Zeilen().at(2).Betrag, 0.0);
        ASSERT_TRUE(d.Finish());
    }
    // Parts point to the booking through SplittID. The second condition leaves out the booking
    // itself.
    const int teile = scalar(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1 AND BuchungID <> %1").arg(id)).toInt();
    // Each part is rounded to whole cents before summing, so the comparison is exact: gross plus
    // the negative deductions must give 2500 €, or 250000 cents.
    const qint64 summe = scalar(QStringLiteral("SELECT SUM(ROUND(BetragEUR * 100)) FROM Buchung WHERE SplittID = %1 AND BuchungID <> %1").arg(id))
                             .toLongLong();
    EXPECT_GE(teile, 6);
    EXPECT_EQ(summe, 250000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE SplittID = %1 AND Verwendungszweck1bis8 LIKE 'Kirchensteuer%'").arg(id)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Lohnsteuerklasse FROM Gehaltsrechner WHERE Name = 'Hauptjob'")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Rentenbeitragstyp FROM Gehaltsrechner WHERE Name = 'Hauptjob'")).toInt(), 1);

    // The next run starts with the stored profile.
    TObjGehaltsrechner r(2005);
    // A fresh calculator and dialog on the same booking. Tax class index 2 was stored as 3 and has
    // to come back as index 2.
    TdlgGehaltsAssistent d(true, id, r);
    d.init();
    EXPECT_TRUE(d.rbAuswaehlen->isChecked());
    EXPECT_EQ(d.cmbVoreinstellung->currentText(), QStringLiteral("Hauptjob"));
    EXPECT_EQ(d.cmbLohnsteuerklasse->currentIndex(), 2);
    EXPECT_TRUE(d.rbKinderJa->isChecked());
    EXPECT_TRUE(d.cbKV->isChecked());
}

TEST(GehaltsKategorie, StoredThenDefaultThenNone)
{
    const QHash<int, QString> namen{{445, QStringLiteral("Kirchensteuer")}, {900, QStringLiteral("Umbenannt")}, {901, QStringLiteral("KiSt")}};
    // An unknown ID gives an empty name, which counts as a category that does not exist.
    const auto name = [&](int id) { return namen.value(id); };
    struct Fall {
        const char* was;
        int gespeichert;
        const char* gespeicherterName;
        bool standardDa;
        int id;
        const char* kategorie;
    };
    // A stored ID wins only while its name is unchanged. 900 is now "Umbenannt" instead of
    // "Kirchensteuer alt", so the default 445 takes over; if that has no name either, the result
    // is ID 0 and "Keine".
    const Fall faelle[] = {
        {"stored and unchanged", 901, "KiSt", true, 901, "KiSt"},
        {"stored but renamed, default fits", 900, "Kirchensteuer alt", true, 445, "Kirchensteuer"},
        {"nothing stored, default fits", 0, "", true, 445, "Kirchensteuer"},
        {"renamed and no default", 900, "Kirchensteuer alt", false, 0, "Keine"},
    };
    for (const Fall& f : faelle) {
        bookings::TGehaltsZeile z;
        z.Bezeichnung = QStringLiteral("Kirchensteuer");
        // With standardDa false the lookup returns an empty name for each ID, so the stored
        // category and the default both fail.
        WaehleKategorie(z, f.gespeichert, QString::fromUtf8(f.gespeicherterName),
                        f.standardDa ? std::function<QString(int)>(name) : [](int) { return QString(); });
        EXPECT_EQ(z.KategorieID, f.id) << f.was;
        EXPECT_EQ(z.Kategorie, QString::fromUtf8(f.kategorie)) << f.was;
    }
}

} // namespace
