// The reminder dialog and the forecast properties on the shared test database: what they store,
// their controls' rules, and a refused save keeping the dialog open.
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/schedules/uDzoTermine.h"
#include "planning/dialogs/frmLiquiditaetEdit.h"
#include "planning/dialogs/frmTerminEingabe.h"
#include "platform/Clock.h"
#include "planning/dialogs/tests/DialogTestDb.h"
#include "testsupport/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace px;
using namespace px::planning;

namespace {

struct Dialoge : DialogTestDb {
    static QString Spalten(int id, const QString& spalten)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Termine WHERE TerminID = %2").arg(spalten).arg(id)).toString();
    }
    static int Neueste() { return scalar(QStringLiteral("SELECT MAX(TerminID) FROM Termine")).toInt(); }
    static QString Tag(int y, int m, int d) { return QString::number(toDayNumber(QDate(y, m, d))); }
};

} // namespace

TEST_F(Dialoge, RepetitionTable)
{
    EXPECT_EQ(WiederholungIndex(false, 0), kEinmalig);
    EXPECT_EQ(WiederholungIndex(true, 0), kEinmalig);
    EXPECT_STREQ(kWiederholungen[WiederholungIndex(true, 2)].text, "alle 2 Wochen");
    EXPECT_STREQ(kWiederholungen[WiederholungIndex(false, 3)].text, "vierteljährlich");
    EXPECT_STREQ(kWiederholungen[WiederholungIndex(false, 12)].text, "jährlich");
    EXPECT_EQ(WiederholungIndex(false, 5), -1);
    EXPECT_EQ(WiederholungIndex(true, 4), -1);
}

// A new reminder opens on today, once, without end controls; stored it ends on its own day. On the
// 31st it is stored with the last-day code.
TEST_F(Dialoge, NewReminder)
{
    TFormTerminEingabe dlg;
    ASSERT_TRUE(dlg.Laden(0));
    EXPECT_EQ(dlg.dtmDatum->date(), QDate(2024, 6, 14));
    EXPECT_EQ(dlg.PickEditZeiteinheit->currentText(), QStringLiteral("einmalig"));
    EXPECT_TRUE(dlg.CheckEditEndedatum->isHidden());
    dlg.EditText->setText(QStringLiteral("Reifen wechseln"));
    dlg.btnOKClick();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    const int id = Neueste();
    EXPECT_EQ(Spalten(id, QStringLiteral("Art || '/' || Turnus || '/' || WocheMonat || '/' || (Nachfragen <> 0) || '/' || Empfaenger")),
              QStringLiteral("27/0/0/1/Reifen wechseln"));
    EXPECT_EQ(Spalten(id, QStringLiteral("EndDatum = StartDatum")), QStringLiteral("1"));

    TFormTerminEingabe monatlich;
    monatlich.Laden(0);
    monatlich.dtmDatum->setDate(QDate(2024, 7, 31));
    monatlich.PickEditZeiteinheit->setCurrentIndex(WiederholungIndex(false, 1));
    EXPECT_FALSE(monatlich.CheckEditEndedatum->isHidden());
    monatlich.CheckEditEndedatum->setChecked(false);
    monatlich.EditText->setText(QStringLiteral("Zählerstand ablesen"));
    monatlich.btnOKClick();
    EXPECT_EQ(Spalten(Neueste(), QStringLiteral("AnfangsTag || '/' || Turnus || '/' || EndDatum")), QStringLiteral("99/1/0"));
}

// Only a changed date or interval resets the last acknowledgement and the next date.
TEST_F(Dialoge, EditingKeepsOrResetsTheDates)
{
    TFormTerminEingabe neu;
    neu.Laden(0);
    neu.dtmDatum->setDate(QDate(2024, 5, 15));
    neu.PickEditZeiteinheit->setCurrentIndex(WiederholungIndex(false, 1));
    neu.EditText->setText(QStringLiteral("Miete prüfen"));
    neu.btnOKClick();
    const int id = Neueste();
    exec(QStringLiteral("UPDATE Termine SET LetzteAusfuehrung = %1, NextTermin = %2 WHERE TerminID = %3")
             .arg(Tag(2024, 5, 15), Tag(2024, 6, 15))
             .arg(id));
    struct Fall {
        const char* name;
        QDate datum;
        int wiederholung;
        QString letzte, naechster;
    } faelle[] = {
        {"text only", QDate(2024, 5, 15), WiederholungIndex(false, 1), Tag(2024, 5, 15), Tag(2024, 6, 15)},
        {"new interval", QDate(2024, 5, 15), WiederholungIndex(false, 3), QStringLiteral("0"), Tag(2024, 5, 15)},
        {"new date", QDate(2024, 5, 20), WiederholungIndex(false, 3), QStringLiteral("0"), Tag(2024, 5, 20)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("UPDATE Termine SET LetzteAusfuehrung = %1, NextTermin = %2 WHERE TerminID = %3")
                 .arg(Tag(2024, 5, 15), Tag(2024, 6, 15))
                 .arg(id));
        TFormTerminEingabe dlg;
        ASSERT_TRUE(dlg.Laden(id));
        EXPECT_TRUE(dlg.EditText->text().startsWith(QStringLiteral("Miete prüfen")));
        dlg.dtmDatum->setDate(f.datum);
        dlg.PickEditZeiteinheit->setCurrentIndex(f.wiederholung);
        dlg.EditText->setText(QStringLiteral("Miete prüfen!"));
        dlg.btnOKClick();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(QString::number(Spalten(id, QStringLiteral("LetzteAusfuehrung")).toDouble()), f.letzte);
        EXPECT_EQ(QString::number(Spalten(id, QStringLiteral("NextTermin")).toDouble()), f.naechster);
    }
}

// An empty text and a refused save say why and keep the dialog open; a vanished reminder does not open.
TEST_F(Dialoge, RefusalsKeepTheDialogOpen)
{
    TFormTerminEingabe leer;
    leer.Laden(0);
    leer.btnOKClick();
    EXPECT_NE(leer.result(), QDialog::Accepted);
    ASSERT_EQ(boxes->requests().size(), 1);

    // A reminder deleted while its dialog is open: the schedule object refuses the edit.
    TFormTerminEingabe weg;
    ASSERT_TRUE(weg.Laden(test::testdb::TerminMiete));
    exec(QStringLiteral("DELETE FROM Termine"));
    weg.EditText->setText(QStringLiteral("Miete"));
    weg.btnOKClick();
    EXPECT_NE(weg.result(), QDialog::Accepted);
    ASSERT_EQ(boxes->requests().size(), 2);
    EXPECT_EQ(boxes->requests().back().kind, int(mtError));
    TFormTerminEingabe verschwunden;
    EXPECT_FALSE(verschwunden.Laden(test::testdb::TerminMiete));
    EXPECT_EQ(boxes->requests().size(), 3);
}

// The forecast properties: defaults, one change only, end and start moving together, storing.
TEST_F(Dialoge, ForecastProperties)
{
    TFormLiquiditaetEdit dlg;
    dlg.Fuellen({});
    EXPECT_TRUE(dlg.CBLiquidAktive->isChecked());
    EXPECT_TRUE(dlg.RBLiquidProz->isChecked());
    EXPECT_EQ(dlg.dtLiquidStart->date(), QDate(2024, 6, 15)); // 13:00 rounds to tomorrow
    EXPECT_FALSE(dlg.cbEnde->isChecked());
    EXPECT_FALSE(dlg.dtLiquidEnde->isEnabled());

    dlg.edLiquidProzent->setValue(2.5);
    dlg.RBLiquidBetrag->setChecked(true);
    EXPECT_EQ(dlg.edLiquidProzent->value(), 0.0);
    dlg.edLiquidBetrag->setValue(12);
    dlg.cbEnde->setChecked(true);
    EXPECT_EQ(dlg.dtLiquidEnde->date(), QDate(2024, 6, 15));
    dlg.dtLiquidStart->setDate(QDate(2025, 1, 1));
    EXPECT_EQ(dlg.dtLiquidEnde->date(), QDate(2025, 1, 1));
    dlg.dtLiquidEnde->setDate(QDate(2024, 12, 1));
    EXPECT_EQ(dlg.dtLiquidStart->date(), QDate(2024, 12, 1));
    TLiquiditaet l = dlg.Werte();
    EXPECT_FALSE(l.Ausgeschlossen);
    EXPECT_EQ(l.Prozent, 0.0);
    EXPECT_EQ(l.Betrag, 12.0);
    EXPECT_EQ(l.Ende, toDayNumber(QDate(2024, 12, 1)));
    dlg.cbEnde->setChecked(false);
    EXPECT_EQ(dlg.Werte().Ende, 0.0);
    // Left out of the forecast, the change is kept.
    dlg.CBLiquidAktive->setChecked(false);
    EXPECT_FALSE(dlg.edLiquidBetrag->isEnabled());
    l = dlg.Werte();
    EXPECT_TRUE(l.Ausgeschlossen);
    EXPECT_EQ(l.Betrag, 12.0);

    // A stored sum opens with its radio button; reminders and vanished rows do not open.
    TFormLiquiditaetEdit zwei;
    zwei.Fuellen({false, 0, 30, toDayNumber(QDate(2025, 1, 1)), toDayNumber(QDate(2026, 1, 1))});
    EXPECT_TRUE(zwei.RBLiquidBetrag->isChecked());
    EXPECT_TRUE(zwei.cbEnde->isChecked());
    EXPECT_EQ(zwei.dtLiquidEnde->date(), QDate(2026, 1, 1));
    exec(QStringLiteral("UPDATE Termine SET Art = 27 WHERE TerminID = %1").arg(test::testdb::TerminMiete));
    EXPECT_FALSE(ExecLiquiditaetEdit(test::testdb::TerminMiete));
    EXPECT_FALSE(ExecLiquiditaetEdit(4711));
}
