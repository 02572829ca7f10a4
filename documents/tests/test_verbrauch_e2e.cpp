// End to end on the sample database through the program's own wiring: the vehicles page with a new
// vehicle and three fuel receipts entered through the dialog, and the housing-costs page with a new
// meter and a reading.
#include "platform/Clock.h"
#include "testsupport/Lesbarkeit.h"
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "documents/consumption/frmVerbrauchsAuswertung.h"
#include "documents/meters/frmNeueVbdSWH.h"
#include "documents/meters/frmVbdatenSWH.h"
#include "documents/vehicles/frmNeueVerbrauchsdaten.h"
#include "documents/vehicles/frmVerbrauchsdaten.h"
#include "documents/consumption/VerbrauchGrid.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/MenuWalk.h"
#include "testsupport/NestedDialogs.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMenu>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

using namespace px;
using namespace px::documents;
using px::bookings::e2e::Wert;

namespace {

// Runs the step on the next modal dialog once it is shown.
template <class TDialog>
void AmDialog(std::function<void(TDialog*)> schritt)
{
    QTimer::singleShot(0, [schritt] {
        auto* d = qobject_cast<TDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        schritt(d);
        // A refused OK would keep the dialog open for ever.
        if (d->isVisible()) {
            ADD_FAILURE() << "Der Dialog blieb offen: " << d->windowTitle().toStdString();
            d->reject();
        }
    });
}

void Eingabe(QDoubleSpinBox* e, double wert)
{
    e->setValue(wert);
    emit e->editingFinished();
}

class VerbrauchE2E : public px::bookings::e2e::ProgrammAmBeispiel {};

// Opens the grid's context menu with a right click on its first row (or its empty area).
QMenu* Kontextmenue(QAbstractItemView* grid, const char* name)
{
    grid->window()->activateWindow();
    const QModelIndex i = grid->model()->index(0, 0);
    const QPoint p = i.isValid() ? grid->visualRect(i).center() : QPoint(10, 10);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, grid->viewport()->mapToGlobal(p));
    QApplication::sendEvent(grid->viewport(), &e);
    auto* m = grid->findChild<QMenu*>(QString::fromLatin1(name));
    EXPECT_TRUE(m && m->isVisible()) << name;
    return m;
}

QStringList Eintraege(const QMenu* m)
{
    QStringList t;
    for (const QAction* a : m->actions())
        t << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (aus)"));
    return t;
}

void Klicke(QMenu* m, const QString& befehl)
{
    QAction* a = m->findChild<QAction*>(befehl);
    ASSERT_NE(a, nullptr) << befehl.toStdString();
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(a).center());
}

TEST_F(VerbrauchE2E, VehicleWithThreeReceipts)
{
    const int vorher = Wert(QStringLiteral("SELECT Count(*) FROM VD_Auto_Typ")).toInt();
    ASSERT_TRUE(UeberMenue(QStringLiteral("MFahrzeuge")));
    TFormVerbrauchsdaten* f = FormVerbrauchsdaten();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Fahrzeuge->rowCount(), vorher);

    AmDialog<TFormNeueVerbrauchsdaten>([](TFormNeueVerbrauchsdaten* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Neues Fahrzeug"));
        d->edAutoName->setText(QStringLiteral("Testwagen"));
        d->dfLaufleistungPA->setValue(15000);
        d->pbOk->click();
    });
    ASSERT_TRUE(f->ArbeitsbereichClick(QStringLiteral("mNeu")));
    ASSERT_EQ(f->Fahrzeuge->rowCount(), vorher + 1);
    const int fz = f->AktuellesFahrzeug();
    EXPECT_EQ(Wert(QStringLiteral("SELECT Name FROM VD_Auto_Typ WHERE AutoID = %1").arg(fz)).toString(), QStringLiteral("Testwagen"));

    struct Tanken {
        QDate tag;
        double stand, trip, betrag, preis;
        bool voll;
    };
    // 50,00 € at 1,250 €/l gives 40 l; 10 000 km and 10 600 km full with 42 l give 7 l/100 km.
    // Within the evaluation's period, which ends today.
    const QDate heute = platform::now().date();
    for (const Tanken& t : {Tanken{heute.addDays(-63), 10000, 500, 50.0, 1.25, true}, Tanken{heute.addDays(-41), 10300, 0, 25.0, 1.25, false},
                            Tanken{heute.addDays(-22), 10600, 0, 27.5, 1.25, true}}) {
        AmDialog<TFormNeueVerbrauchsdaten>([t](TFormNeueVerbrauchsdaten* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Neue Benzindaten"));
            d->dtedDatum->setDate(t.tag);
            Eingabe(d->edGesamtstrecke, t.stand);
            if (t.trip > 0)
                Eingabe(d->edTrip, t.trip);
            Eingabe(d->edRechnungsbetrag, t.betrag);
            Eingabe(d->edPreis, t.preis);
            d->cbVollgetankt->setChecked(t.voll);
            d->pbOk->click();
        });
        ASSERT_TRUE(f->ArbeitsbereichClick(QStringLiteral("mBenzinNeu")));
    }
    ASSERT_EQ(f->Belege->rowCount(), 3);
    EXPECT_EQ(f->Belege->item(0, 3)->text(), QStringLiteral("40,00"));
    EXPECT_EQ(f->Belege->item(0, 6)->text(), QStringLiteral("8,00"));
    // The second and third form one stretch: 42 l over 600 km.
    EXPECT_EQ(f->Belege->item(1, 6)->text(), QStringLiteral("7,00"));
    EXPECT_EQ(f->Belege->item(2, 6)->text(), QStringLiteral("7,00"));
    EXPECT_EQ(f->Belege->item(2, 1)->text(), QStringLiteral("300,0"));
    EXPECT_NEAR(Wert(QStringLiteral("SELECT PreisKm FROM VD_Auto_Benzin WHERE AutoTypID = %1 AND KilometerGesamt = 10600").arg(fz)).toDouble(),
                52.5 / 600, 1e-9);
    f->grdBenzin->selectAll();
    EXPECT_EQ(f->edtGesamtliter->text(), QStringLiteral("82,00 l"));
    px::bookings::e2e::Grab(w.get(), QStringLiteral("fahrzeuge.png"));

    // Editing without a change asks nothing and keeps the figures.
    f->grdBenzin->clearSelection();
    f->grdBenzin->selectRow(2);
    const int fragen = int(boxes->requests().size());
    AmDialog<TFormNeueVerbrauchsdaten>([](TFormNeueVerbrauchsdaten* d) { d->pbOk->click(); });
    ASSERT_TRUE(f->ArbeitsbereichClick(QStringLiteral("mVerbrauchsdatenBearbeiten")));
    EXPECT_EQ(int(boxes->requests().size()), fragen);
    EXPECT_EQ(f->Belege->item(2, 6)->text(), QStringLiteral("7,00"));

    // The vehicle evaluation through the menu: the view's first report, the fuel price.
    ASSERT_TRUE(UeberMenue(QStringLiteral("mVerbrauchsdatenFahrzeug")));
    TFormAuswertungFahrzeuge* a = FormAuswertungFahrzeuge();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->BerichtTyp(), 40);
    a->cmbVerbraucher->setCurrentIndex(a->cmbVerbraucher->findData(fz));
    emit a->cmbVerbraucher->activated(a->cmbVerbraucher->currentIndex());
    ASSERT_EQ(a->ChartView->chart()->series().size(), 1);
    EXPECT_EQ(qobject_cast<QLineSeries*>(a->ChartView->chart()->series().first())->count(), 3);
    // The host lays the new page out on the next round of the event loop.
    a->pnlFormWindow->parentWidget()->layout()->activate();
    px::bookings::e2e::Grab(w.get(), QStringLiteral("auswertung-fahrzeuge.png"));
    px::test::ExpectLesbar(w.get(), QStringLiteral("Fahrzeugauswertung"));
    // The key figures of the same period.
    const int tabelle = Wert(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTyp = 43")).toInt();
    ASSERT_EQ(shell::RunMainAction(shell::action::ShowAuswertung, tabelle), 1);
    EXPECT_TRUE(a->IstTabelle());
    ASSERT_GE(a->Kennzahlen->rowCount(), 3);
    EXPECT_EQ(a->Kennzahlen->item(1, 1)->text(), QStringLiteral("82,00 Liter"));
    EXPECT_EQ(a->Kennzahlen->item(2, 0)->text(), QStringLiteral("Durchschnittsverbrauch pro 100km"));
    EXPECT_EQ(a->Kennzahlen->item(2, 1)->text(), QStringLiteral("7,45 Liter"));
}

// The vehicle grid's and the receipts grid's context menus, as the user opens them with the mouse.
TEST_F(VerbrauchE2E, TheVehicleAndReceiptGridsHaveTheirContextMenus)
{
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), QStringLiteral("Fahrzeugkosten")}));
    TFormVerbrauchsdaten* f = FormVerbrauchsdaten();
    ASSERT_NE(f, nullptr);
    const int vorher = f->Fahrzeuge->rowCount();
    ASSERT_GT(vorher, 0) << "the sample has vehicles";
    QMenu* m = Kontextmenue(f->grdFahrzeuge, "PopupMenuFahrzeuge");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Eintraege(m), (QStringList{QStringLiteral("Fahrzeug neu anlegen..."), QStringLiteral("Fahrzeug bearbeiten..."),
                                         QStringLiteral("Fahrzeug löschen...")}));
    px::bookings::e2e::Grab(m, QStringLiteral("fahrzeuge-kontextmenue.png"));
    AmDialog<TFormNeueVerbrauchsdaten>([](TFormNeueVerbrauchsdaten* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Neues Fahrzeug"));
        QTest::keyClicks(d->edAutoName, QStringLiteral("Kombi Kontext"));
        QTest::mouseClick(d->pbOk, Qt::LeftButton);
    });
    Klicke(m, QStringLiteral("mNeu"));
    ASSERT_EQ(f->Fahrzeuge->rowCount(), vorher + 1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM VD_Auto_Typ WHERE Name = 'Kombi Kontext'")).toInt(), 1);

    // The new vehicle has no receipts: the receipts menu offers only a new one.
    QMenu* b = Kontextmenue(f->grdBenzin, "PopupMenuBenzin");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Eintraege(b), (QStringList{QStringLiteral("Neuer Verbrauchsdatensatz..."), QStringLiteral("Verbrauchsdatensatz bearbeiten (aus)"),
                                         QStringLiteral("Verbrauchsdatensatz löschen... (aus)")}));
    b->hide();
}

// The meters grid's, the readings grid's and the tariff grid's context menus.
TEST_F(VerbrauchE2E, TheMeterGridsHaveTheirContextMenus)
{
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), QStringLiteral("Strom, Wasser, Heizung")}));
    TFormVbdatenSWH* f = FormVbdatenSWH();
    ASSERT_NE(f, nullptr);
    QMenu* m = Kontextmenue(f->grdZaehler, "PopupMenuZaehler");
    ASSERT_NE(m, nullptr);
    const bool zaehler = f->Zaehler->rowCount() > 0;
    const QString aus = zaehler ? QString() : QStringLiteral(" (aus)");
    EXPECT_EQ(Eintraege(m), (QStringList{QStringLiteral("Verbraucher neu anlegen..."), QStringLiteral("Verbraucher bearbeiten...") + aus,
                                         QStringLiteral("Verbraucher löschen...") + aus}));
    const int vorher = f->Zaehler->rowCount();
    AmDialog<TFormNeueVbdaSWH>([](TFormNeueVbdaSWH* d) {
        d->cmbZaehlerTyp->setCurrentIndex(4);
        emit d->cmbZaehlerTyp->activated(4);
        d->cmbBeschreibung->setCurrentText(QStringLiteral("Gaszähler Garage"));
        d->dateEdtDatum->setDate(QDate(2007, 1, 1));
        d->edGrundpreis->setValue(120);
        d->edAbschlag->setValue(50);
        d->edPreisProEinheit->setValue(0.5);
        d->edZaehlerstand->setValue(1000);
        d->pbOk->click();
    });
    Klicke(m, QStringLiteral("mZaehlerneu"));
    ASSERT_EQ(f->Zaehler->rowCount(), vorher + 1);
    QMenu* d = Kontextmenue(f->grdDaten, "PopupMenuDaten");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Eintraege(d), (QStringList{QStringLiteral("Verbrauchsdaten anlegen..."), QStringLiteral("Verbrauchsdaten bearbeiten..."),
                                         QStringLiteral("Verbrauchsdaten löschen...")}));
    d->hide();
    // The tariff grid is hidden at first: shown with the work area's link, its menu names the base costs.
    ASSERT_TRUE(test::ClickLink(w->findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel")), QStringLiteral("Einblenden")));
    ASSERT_FALSE(f->pnlGrundwerte->isHidden());
    QMenu* g = Kontextmenue(f->grdGrundwerte, "PopupMenuGrundwerte");
    ASSERT_NE(g, nullptr);
    const QString tarif = f->Grundwerte->rowCount() > 0 ? QString() : QStringLiteral(" (aus)");
    EXPECT_EQ(Eintraege(g), (QStringList{QStringLiteral("Grundkosten anlegen..."), QStringLiteral("Grundkosten bearbeiten...") + tarif,
                                         QStringLiteral("Grundkosten löschen...") + tarif}));
    g->hide();
}

TEST_F(VerbrauchE2E, MeterWithAReading)
{
    ASSERT_TRUE(UeberMenue(QStringLiteral("MStromWasserHeizung")));
    TFormVbdatenSWH* f = FormVbdatenSWH();
    ASSERT_NE(f, nullptr);
    const int vorher = f->Zaehler->rowCount();
    AmDialog<TFormNeueVbdaSWH>([](TFormNeueVbdaSWH* d) {
        d->cmbZaehlerTyp->setCurrentIndex(4);
        emit d->cmbZaehlerTyp->activated(4);
        EXPECT_EQ(d->cmbBeschreibung->currentText(), QStringLiteral("Gaszähler"));
        d->dateEdtDatum->setDate(QDate(2007, 1, 1));
        d->edGrundpreis->setValue(120);
        d->edAbschlag->setValue(50);
        d->edPreisProEinheit->setValue(0.5);
        d->edZaehlerstand->setValue(1000);
        d->pbOk->click();
    });
    ASSERT_TRUE(f->ArbeitsbereichClick(QStringLiteral("mZaehlerneu")));
    ASSERT_EQ(f->Zaehler->rowCount(), vorher + 1);
    EXPECT_EQ(f->edTyp->text(), QStringLiteral("Gas"));
    AmDialog<TFormNeueVbdaSWH>([](TFormNeueVbdaSWH* d) {
        d->dateEdtDatum->setDate(QDate(2007, 3, 1));
        Eingabe(d->edZaehlerstand, 1150);
        EXPECT_DOUBLE_EQ(d->edGrundpreis->value(), 150);
        d->pbOk->click();
    });
    ASSERT_TRUE(f->ArbeitsbereichClick(QStringLiteral("mVerbrauchsdatenNeu")));
    ASSERT_EQ(f->Daten->rowCount(), 2);
    EXPECT_EQ(f->Daten->item(1, 2)->text(), QStringLiteral("150,00 m³"));
    // 150 m³ at 0,50 € since the first reading.
    EXPECT_EQ(f->edKostenSeitAblese->text(), QStringLiteral("75,00 €"));
    px::bookings::e2e::Grab(w.get(), QStringLiteral("wohnnebenkosten.png"));
}

} // namespace
