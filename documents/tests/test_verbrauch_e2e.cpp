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
#include "reports/print/tests/PdfLesen.h"
#include "reports/print/tests/TestDrucker.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"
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
#include <QDateTimeAxis>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

using namespace px;
using namespace px::documents;
using px::bookings::e2e::Wert;

namespace {

// Runs the step on the next modal dialog once it is shown.
template <class TDialog>
void AmDialog(std::function<void(TDialog*)> schritt)
{
    // Must be set up before the action that opens the dialog. That action blocks in the dialog's
    // own event loop, and the timer fires there, while the dialog is the active modal widget.
    // ASSERT_NE leaves only this lambda, not the test.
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

// setValue does not emit editingFinished, and the dialog does its arithmetic on that signal, so it
// is sent by hand as if the user had left the field.
void Eingabe(QDoubleSpinBox* e, double wert)
{
    e->setValue(wert);
    emit e->editingFinished();
}

// Adds nothing to the base fixture but a suite name of its own; w, the main window, and boxes, the
// recorded message boxes, come from there.
class VerbrauchE2E : public px::bookings::e2e::ProgrammAmBeispiel {};

// Opens the grid's context menu with a right click on its first row (or its empty area).
QMenu* Kontextmenue(QAbstractItemView* grid, const char* name)
{
    grid->window()->activateWindow();
    const QModelIndex i = grid->model()->index(0, 0);
    // An empty grid has no row to aim at, so a point near its corner is used.
    const QPoint p = i.isValid() ? grid->visualRect(i).center() : QPoint(10, 10);
    // The left click makes the row current before the menu opens. The context menu event is then
    // sent directly, because QTest's click on a widget delivers mouse events only.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, grid->viewport()->mapToGlobal(p));
    QApplication::sendEvent(grid->viewport(), &e);
    // The menu is found by its object name below the grid. A missing one is reported here but
    // still returned as null, so the callers check it before use.
    auto* m = grid->findChild<QMenu*>(QString::fromLatin1(name));
    EXPECT_TRUE(m && m->isVisible()) << name;
    return m;
}

// Marks disabled entries with " (aus)", so that one comparison of lists covers wording, order and
// state of the menu.
QStringList Eintraege(const QMenu* m)
{
    QStringList t;
    for (const QAction* a : m->actions())
        t << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (aus)"));
    return t;
}

// Clicks on the place of the action and does not trigger it, so the entry has to be visible and
// enabled. When it opens a modal dialog the call returns only after that closes, so AmDialog has
// to come first.
void Klicke(QMenu* m, const QString& befehl)
{
    QAction* a = m->findChild<QAction*>(befehl);
    ASSERT_NE(a, nullptr) << befehl.toStdString();
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(a).center());
}

TEST_F(VerbrauchE2E, VehicleWithThreeReceipts)
{
    // The sample has vehicles of its own, so the counts are checked relative to this one.
    const int vorher = Wert(QStringLiteral("SELECT Count(*) FROM VD_Auto_Typ")).toInt();
    ASSERT_TRUE(UeberMenue(QStringLiteral("MFahrzeuge")));
    TFormVerbrauchsdaten* f = FormVerbrauchsdaten();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Fahrzeuge->rowCount(), vorher);

    // Waits for the dialog that ArbeitsbereichClick opens below; the click returns once the dialog
    // has closed.
    AmDialog<TFormNeueVerbrauchsdaten>([](TFormNeueVerbrauchsdaten* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Neues Fahrzeug"));
        d->edAutoName->setText(QStringLiteral("Testwagen"));
        d->dfLaufleistungPA->setValue(15000);
        d->pbOk->click();
    });
    ASSERT_TRUE(f->ArbeitsbereichClick(QStringLiteral("mNeu")));
    ASSERT_EQ(f->Fahrzeuge->rowCount(), vorher + 1);
    // The new vehicle is the current one after the dialog, and its id selects the receipts in the
    // queries further down.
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
    // The dates are counted back from today so that they stay inside the evaluation's period on
    // any day. The litres follow from amount and price: 50, 25 and 27.5 € at 1.25 € give 40, 20
    // and 22 l.
    for (const Tanken& t : {Tanken{heute.addDays(-63), 10000, 500, 50.0, 1.25, true}, Tanken{heute.addDays(-41), 10300, 0, 25.0, 1.25, false},
                            Tanken{heute.addDays(-22), 10600, 0, 27.5, 1.25, true}}) {
        AmDialog<TFormNeueVerbrauchsdaten>([t](TFormNeueVerbrauchsdaten* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Neue Benzindaten"));
            d->dtedDatum->setDate(t.tag);
            Eingabe(d->edGesamtstrecke, t.stand);
            // The field shows German notation with its unit, for example "10.000,0 km".
            EXPECT_EQ(d->edGesamtstrecke->text(), QLocale(QLocale::German, QLocale::Germany).toString(t.stand, 'f', 1) + QStringLiteral(" km"));
            // Only the first receipt has a trip typed in. For the others the field is left alone,
            // and the dialog fills in the distance from the previous odometer reading, 10300 -
            // 10000 = 300.
            if (t.trip > 0)
                Eingabe(d->edTrip, t.trip);
            // Amount and price are finished one after the other, so the litres are the value the
            // dialog computes. They are not typed in anywhere in this test.
            Eingabe(d->edRechnungsbetrag, t.betrag);
            Eingabe(d->edPreis, t.preis);
            d->cbVollgetankt->setChecked(t.voll);
            d->pbOk->click();
        });
        ASSERT_TRUE(f->ArbeitsbereichClick(QStringLiteral("mBenzinNeu")));
    }
    ASSERT_EQ(f->Belege->rowCount(), 3);
    EXPECT_EQ(f->Belege->item(0, 3)->text(), QStringLiteral("40,00"));
    // 40 l over the typed trip of 500 km: 40 * 100 / 500 = 8.
    EXPECT_EQ(f->Belege->item(0, 6)->text(), QStringLiteral("8,00"));
    // The second and third form one stretch: 42 l over 600 km.
    EXPECT_EQ(f->Belege->item(1, 6)->text(), QStringLiteral("7,00"));
    EXPECT_EQ(f->Belege->item(2, 6)->text(), QStringLiteral("7,00"));
    EXPECT_EQ(f->Belege->item(2, 1)->text(), QStringLiteral("300,0"));
    // The second and third receipt together cost 25 + 27.5 = 52.5 € over 600 km.
    EXPECT_NEAR(Wert(QStringLiteral("SELECT PreisKm FROM VD_Auto_Benzin WHERE AutoTypID = %1 AND KilometerGesamt = 10600").arg(fz)).toDouble(),
                52.5 / 600, 1e-9);
    f->grdBenzin->selectAll();
    // The total follows the selection: 40 + 20 + 22 = 82 l.
    EXPECT_EQ(f->edtGesamtliter->text(), QStringLiteral("82,00 l"));
    px::bookings::e2e::Grab(w.get(), QStringLiteral("fahrzeuge.png"));

    // Editing without a change asks nothing and keeps the figures.
    f->grdBenzin->clearSelection();
    f->grdBenzin->selectRow(2);
    // The number of message boxes before the edit; the same number afterwards shows that OK on
    // unchanged data raised no question.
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
    // Setting the index in code does not emit activated, the signal for a choice by the user, so
    // it is sent with the real index.
    emit a->cmbVerbraucher->activated(a->cmbVerbraucher->currentIndex());
    ASSERT_EQ(a->ChartView->chart()->series().size(), 1);
    // One point for each of the three receipts.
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
    // The average goes over all litres and kilometres, 82 * 100 / (500 + 600) = 7.45. The mean of
    // the single figures 8 and 7 would be 7.5.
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
    // Set up before the menu click, as the dialog opens inside it. Name and OK go through key and
    // mouse events here, unlike the setText and click of the test before.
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
    // An open popup would catch the next mouse input, so it is closed by hand when no entry is
    // chosen.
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
    // The test does not rely on the sample having meters: with an empty grid the entries for
    // editing and deleting are expected as disabled.
    const bool zaehler = f->Zaehler->rowCount() > 0;
    const QString aus = zaehler ? QString() : QStringLiteral(" (aus)");
    EXPECT_EQ(Eintraege(m), (QStringList{QStringLiteral("Verbraucher neu anlegen..."), QStringLiteral("Verbraucher bearbeiten...") + aus,
                                         QStringLiteral("Verbraucher löschen...") + aus}));
    const int vorher = f->Zaehler->rowCount();
    AmDialog<TFormNeueVbdaSWH>([](TFormNeueVbdaSWH* d) {
        d->cmbZaehlerTyp->setCurrentIndex(4);
        // Sends the user's choice of type by hand. The dialog reacts to it with a suggested name,
        // which the next line replaces.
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
    // The dialog has created a first reading along with the meter, so the grid has a row and all
    // three entries are enabled.
    QMenu* d = Kontextmenue(f->grdDaten, "PopupMenuDaten");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Eintraege(d), (QStringList{QStringLiteral("Verbrauchsdaten anlegen..."), QStringLiteral("Verbrauchsdaten bearbeiten..."),
                                         QStringLiteral("Verbrauchsdaten löschen...")}));
    d->hide();
    // The tariff grid is hidden at first: shown with the work area's link, its menu names the base costs.
    ASSERT_TRUE(test::ClickLink(w->findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel")), QStringLiteral("Einblenden")));
    // Guards the next step: a click into a panel that is still hidden would say nothing about its
    // menu.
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
        // The suggested name appears only through the activated signal above.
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
        // Finishing the field makes the dialog compute the consumption since the first reading,
        // 1150 - 1000 = 150. For a further reading it shows this in edGrundpreis, the field that
        // took the base price for the new meter.
        Eingabe(d->edZaehlerstand, 1150);
        EXPECT_DOUBLE_EQ(d->edGrundpreis->value(), 150);
        d->pbOk->click();
    });
    ASSERT_TRUE(f->ArbeitsbereichClick(QStringLiteral("mVerbrauchsdatenNeu")));
    // The reading created with the meter and the one just entered.
    ASSERT_EQ(f->Daten->rowCount(), 2);
    EXPECT_EQ(f->Daten->item(1, 2)->text(), QStringLiteral("150,00 m³"));
    // 150 m³ at 0,50 € since the first reading.
    EXPECT_EQ(f->edKostenSeitAblese->text(), QStringLiteral("75,00 €"));
    px::bookings::e2e::Grab(w.get(), QStringLiteral("wohnnebenkosten.png"));
}

// Takes the file the desktop is asked to open, so no spreadsheet program starts.
class TOeffner : public QObject {
    Q_OBJECT
public:
    // Local paths in the order they were opened; the tests look at the last one.
    QStringList Dateien;
public slots:
    // Called by its name, which setUrlHandler gets as the text "Oeffnen". It must therefore stay a
    // slot with this name and a single QUrl, since the compiler does not check the link.
    void Oeffnen(const QUrl& url) { Dateien << url.toLocalFile(); }
};

// An xlsx file is a ZIP archive, and "unzip -p" writes one entry of it to standard output. If the
// program is missing or the entry does not exist, the result is empty and the callers' text checks
// fail.
QString Entpackt(const QString& datei, const QString& eintrag)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), datei, eintrag});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pane is found by its object name in the main window; null when there is none.
QTextBrowser* Arbeitsbereich(QWidget* w) { return w->findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel")); }

// Runs a print step whose print dialog is answered with OK; true when that dialog came up.
bool MitDruckdialog(const std::function<bool()>& schritt)
{
    // Shared with the stored answer, so the flag stays valid even if the dialog comes up only
    // after this function has returned.
    auto gefragt = std::make_shared<bool>(false);
    reports::test::DialogAntwort([gefragt](reports::TFormDruDlg& d) {
        *gefragt = true;
        d.BtnOKClick();
    });
    // Two separate results: whether the step itself worked is checked here, whether the print
    // dialog came up is left to the caller.
    EXPECT_TRUE(schritt());
    return *gefragt;
}

// The save dialog the next export opens is answered with the file.
void SpeichernAls(const QString& datei)
{
    // Like AmDialog, this must run before the export is started, because the timer fires inside
    // the save dialog's event loop.
    QTimer::singleShot(0, [datei] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->selectFile(datei);
        // accept is protected in QFileDialog but public in QDialog. The cast makes the call
        // possible, and as the method is virtual the file dialog's own version still runs.
        static_cast<QDialog*>(d)->accept();
    });
}

// The vehicles and the meters page put out their data grid the same way: the pane's "Excel-Datei
// erstellen" through the save dialog, "Datei › PDF Ausgabe" with the grid under its heading, and
// "Seite drucken" on the printer; the check-box column reads "Ja" in all three.
TEST_F(VerbrauchE2E, BothPagesPutOutTheirDataGridThroughTheirLinks)
{
    struct Seite {
        QString menue, ueberschrift, textzeile, spalte;
        // Functions and not pointers, because the grids are asked for only after the menu has
        // opened the page they belong to.
        std::function<TVerbrauchGrid*()> liste, daten;
        QString eintrag;
    };
    const Seite seiten[] = {
        {QStringLiteral("Fahrzeugkosten"), QStringLiteral("Verbrauchsdaten Fahrzeuge"), QStringLiteral("Fahrzeug: Familienauto"),
         QStringLiteral("Tankfüllung [l]"), [] { return FormVerbrauchsdaten()->grdFahrzeuge; }, [] { return FormVerbrauchsdaten()->grdBenzin; },
         QStringLiteral("Familienauto")},
        {QStringLiteral("Strom, Wasser, Heizung"), QStringLiteral("Verbrauchsdaten Wohnnebenkosten"), QStringLiteral("Stromzähler"),
         QStringLiteral("Zählerstand"), [] { return FormVbdatenSWH()->grdZaehler; }, [] { return FormVbdatenSWH()->grdDaten; },
         QStringLiteral("Stromzähler")},
    };
    QTemporaryDir ordner;
    TOeffner oeffner;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "Oeffnen");
    // Takes the handler away on every way out, also when an ASSERT ends the test early. As it is
    // declared after oeffner it runs before that object is destroyed.
    const auto zurueck = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    for (const Seite& s : seiten) {
        SCOPED_TRACE(s.menue.toStdString());
        ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), s.menue}));
        // The sample's vehicle or meter whose first row is ticked, chosen with the mouse.
        TVerbrauchGrid* liste = s.liste();
        // Searches the first column for the exact text and stops at the first hit, so the size is
        // 1 when the entry exists and 0 when it does not.
        const QModelIndexList treffer = liste->model()->match(liste->model()->index(0, 0), Qt::DisplayRole, s.eintrag, 1, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, liste->visualRect(treffer.first()).center());
        TVerbrauchGrid* daten = s.daten();
        ASSERT_GT(daten->model()->rowCount(), 0) << "the sample has data";
        // The first cell of the first row serves as a marker: it finds that row again in the PDF
        // and in the print.
        const QString ersteZeile = daten->model()->index(0, 0).data().toString();

        // The first five letters, "Fahrz" and "Strom", give each page a file name of its own
        // without comma or blanks.
        const QString xlsx = ordner.filePath(s.menue.left(5) + QStringLiteral(".xlsx"));
        bool gefragt = false;
        // Capturing by reference works because the timer fires during the ClickLink below, while
        // these variables still exist.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            gefragt = true;
            d->selectFile(xlsx);
            static_cast<QDialog*>(d)->accept();
        });
        ASSERT_TRUE(test::ClickLink(Arbeitsbereich(w.get()), QStringLiteral("Excel-Datei erstellen")));
        EXPECT_TRUE(gefragt);
        // value gives an empty string for an index outside the list, so a missing call fails the
        // comparison and does not crash.
        EXPECT_EQ(oeffner.Dateien.value(oeffner.Dateien.size() - 1), xlsx);
        // In an xlsx file the texts stand in a shared table and the cells of the sheet refer to
        // it, so headings are looked for here.
        const QString texte = Entpackt(xlsx, QStringLiteral("xl/sharedStrings.xml"));
        EXPECT_TRUE(texte.contains(s.spalte)) << texte.left(400).toStdString();
        // The figures are numbers a spreadsheet can add up, the first row's check box a "Ja".
        const QString blatt = Entpackt(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Row 1 holds the headings, so B2 is the second column of the first data row. A cell with
        // t="s" would point to the shared texts, that is, hold a text and no number.
        const QRegularExpressionMatch zahl = QRegularExpression(QStringLiteral("<c r=\"B2\"[^>]*>")).match(blatt);
        ASSERT_TRUE(zahl.hasMatch()) << blatt.left(600).toStdString();
        EXPECT_FALSE(zahl.captured().contains(QStringLiteral("t=\"s\""))) << zahl.captured().toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("<t>Ja</t>"))) << texte.left(400).toStdString();
        // The day is a date cell, not a text; the price per litre keeps its three decimals.
        const QRegularExpressionMatch tag = QRegularExpression(QStringLiteral("<c r=\"A2\"[^>]*>")).match(blatt);
        ASSERT_TRUE(tag.hasMatch()) << blatt.left(600).toStdString();
        EXPECT_FALSE(tag.captured().contains(QStringLiteral("t=\"s\""))) << tag.captured().toStdString();
        // A date written as text would begin with the day and month of the first row and then
        // "20", for example "15.01.20" out of "15.01.2007". Such a string must not be among the
        // texts.
        EXPECT_FALSE(texte.contains(ersteZeile.left(6) + QStringLiteral("20"))) << texte.left(400).toStdString();
        const QString stile = Entpackt(xlsx, QStringLiteral("xl/styles.xml"));
        EXPECT_TRUE(stile.contains(QStringLiteral("dd.mm.yyyy"))) << stile.left(600).toStdString();
        // Only the receipts have a price per litre; the meter readings do not need this format.
        if (s.spalte == QLatin1String("Tankfüllung [l]")) {
            EXPECT_TRUE(stile.contains(QStringLiteral("#,##0.000"))) << stile.left(600).toStdString();
        }

        const QString pdf = ordner.filePath(s.menue.left(5) + QStringLiteral(".pdf"));
        // Stands in for the PDF dialog and confirms it with the test's file. pdfInhalt is added to
        // the options offered, so the page's content is put out whatever else was preset.
        shell::SetPdfExportDialog([pdf](int, int optionen) { return shell::TPdfDialogResult{true, pdf, optionen | shell::pdfInhalt}; });
        // Keeps the finished PDF from being opened in a viewer.
        shell::SetPdfViewer([](const QString&) {});
        EXPECT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("PDF Ausgabe")}));
        // Removes the prepared answer at once, because its lambda names the file of this round.
        shell::SetPdfExportDialog({});
        const QString text = reports::test::PdfText(pdf);
        EXPECT_TRUE(text.contains(s.ueberschrift)) << text.left(600).toStdString();
        EXPECT_TRUE(text.contains(s.textzeile)) << text.left(600).toStdString();
        // Takes the text from the marker to the end of its line, which is the rest of the first
        // data row. The "Ja" must stand in this row and not just anywhere in the document.
        const QString zeile = text.section(ersteZeile, 1, 1).section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(zeile.contains(QStringLiteral("Ja"))) << text.left(900).toStdString();

        QTemporaryDir druck;
        // The test printer writes each job as a PDF into this folder. The folder belongs to the
        // round, so exactly one file is expected after printing.
        reports::SetDruckerListe(std::make_shared<reports::test::TTestDrucker>(druck.path()));
        reports::test::DialogAntwort([](reports::TFormDruDlg& d) { d.BtnOKClick(); });
        EXPECT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Drucken"), QStringLiteral("Seite drucken...")}));
        // Drops the test printer before its folder is deleted at the end of the round.
        reports::SetDruckerListe(nullptr);
        const QStringList jobs = QDir(druck.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        ASSERT_EQ(jobs.size(), 1);
        const QString gedruckt = reports::test::PdfText(QDir(druck.path()).filePath(jobs.first()));
        EXPECT_TRUE(gedruckt.section(ersteZeile, 1, 1).section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("Ja"))) << gedruckt.toStdString();
    }
}

// A user's way to the evaluations' print and spreadsheet: the chart of "Auswertung › Fahrzeugkosten pro
// Monat" goes out through "Datei › Drucken › Drucken...", the key figures reached from the vehicles
// page's work area through "Datei › Exportieren › Excel-Datei erstellen"; both files are read back.
TEST_F(VerbrauchE2E, TheEvaluationsPrintAndExportFromTheMenus)
{
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Auswertung"), QStringLiteral("Fahrzeugkosten pro Monat")}));
    TFormAuswertungFahrzeuge* a = FormAuswertungFahrzeuge();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->ChartView->isVisible());
    // The title is read from the database, so the test follows the report's stored name and not a
    // copy of it.
    const QString titel = Wert(QStringLiteral("SELECT BerichtTitel FROM Berichte WHERE BerichtTyp = 42")).toString();
    // A chart offers printing, no spreadsheet.
    EXPECT_EQ(px::test::MenuAction(*w, {QStringLiteral("Datei"), QStringLiteral("Exportieren"), QStringLiteral("Excel-Datei erstellen")}), nullptr);
    QTemporaryDir druck;
    reports::SetDruckerListe(std::make_shared<reports::test::TTestDrucker>(druck.path()));
    EXPECT_TRUE(MitDruckdialog([&] { return px::test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Drucken"), QStringLiteral("Drucken...")}); }));
    // The pane shows the same link.
    EXPECT_TRUE(MitDruckdialog([&] { return test::ClickLink(Arbeitsbereich(w.get()), QStringLiteral("Drucken...")); }));
    reports::SetDruckerListe(nullptr);
    const QStringList jobs = QDir(druck.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // One job from the menu and one from the pane's link.
    ASSERT_EQ(jobs.size(), 2);
    const QString text = reports::test::PdfText(QDir(druck.path()).filePath(jobs.first()));
    EXPECT_TRUE(text.contains(titel)) << text.toStdString();
    EXPECT_TRUE(text.contains(a->cmbZeitraum->currentText())) << text.toStdString();

    // The key figures: from the vehicles page's evaluation links, then the menu's export item.
    ASSERT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Wechseln zu"), QStringLiteral("Fahrzeugkosten")}));
    const QString tabelle = Wert(QStringLiteral("SELECT BerichtTitel FROM Berichte WHERE BerichtTyp = 43")).toString();
    // The link's label is the title of the report itself, so the text from the database is what
    // gets clicked.
    ASSERT_TRUE(test::ClickLink(Arbeitsbereich(w.get()), tabelle)) << tabelle.toStdString();
    // Lets the events queued by the click run before the form and its table are looked at.
    QApplication::processEvents();
    a = FormAuswertungFahrzeuge();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->grdKennzahlen->isVisible()) << tabelle.toStdString() << " / " << a->lblTitel->text().toStdString();
    // For the key figures "Drucken..." has to be missing in both places, the pane here and the
    // menu in the next check.
    EXPECT_FALSE(Arbeitsbereich(w.get())->toPlainText().contains(QStringLiteral("Drucken..."))) << Arbeitsbereich(w.get())->toPlainText().toStdString();
    EXPECT_EQ(px::test::MenuAction(*w, {QStringLiteral("Datei"), QStringLiteral("Drucken"), QStringLiteral("Drucken...")}), nullptr);
    TOeffner oeffner;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "Oeffnen");
    const auto zurueck = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    const QString xlsx = druck.filePath(QStringLiteral("kennzahlen.xlsx"));
    SpeichernAls(xlsx);
    EXPECT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Exportieren"), QStringLiteral("Excel-Datei erstellen")}));
    EXPECT_EQ(oeffner.Dateien.value(oeffner.Dateien.size() - 1), xlsx);
    const QString texte = Entpackt(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    const QString erste = a->grdKennzahlen->model()->index(0, 1).data().toString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Gesamtkosten"))) << texte.toStdString();
    // The value is escaped before the search, because characters such as "&" and "<" stand escaped
    // in the XML.
    EXPECT_TRUE(texte.contains(erste.toHtmlEscaped())) << erste.toStdString() << texte.toStdString();

    // The pane's link writes the same sheet.
    const QString zweite = druck.filePath(QStringLiteral("pane.xlsx"));
    SpeichernAls(zweite);
    EXPECT_TRUE(test::ClickLink(Arbeitsbereich(w.get()), QStringLiteral("Excel-Datei erstellen")));
    // Equal shared texts show that both ways export the same headings and text cells.
    EXPECT_EQ(Entpackt(zweite, QStringLiteral("xl/sharedStrings.xml")), texte);
    px::bookings::e2e::Grab(w.get(), QStringLiteral("auswertung_kennzahlen.png"));
}

// The evaluations of both pages: "Seite drucken" prints a chart as "Drucken..." does and the key
// figures as their table shows them, which also go to a spreadsheet; a chart without points spans
// the chosen period.
TEST_F(VerbrauchE2E, TheEvaluationsPrintThroughThePagePrint)
{
    struct Bericht {
        int typ;
        // Text expected in the printed table. The charts have none, and their round ends after the
        // print.
        QString erwartet;
    };
    TOeffner oeffner;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "Oeffnen");
    const auto zurueck = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    for (const Bericht& b : {Bericht{40, QString()}, Bericht{43, QStringLiteral("Gesamtverbrauch")}, Bericht{44, QString()},
                             Bericht{47, QStringLiteral("Gesamtverbrauch")}}) {
        SCOPED_TRACE(b.typ);
        // The action takes the report's id, which is looked up by its type so that the test does
        // not depend on the numbering.
        const int id = Wert(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTyp = %1").arg(b.typ)).toInt();
        ASSERT_EQ(shell::RunMainAction(shell::action::ShowAuswertung, id), 1);
        // A new folder for each report, so the count of one job below refers to this print alone.
        QTemporaryDir druck;
        reports::SetDruckerListe(std::make_shared<reports::test::TTestDrucker>(druck.path()));
        EXPECT_TRUE(MitDruckdialog(
            [&] { return px::test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Drucken"), QStringLiteral("Seite drucken...")}); }));
        reports::SetDruckerListe(nullptr);
        const QStringList jobs = QDir(druck.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        ASSERT_EQ(jobs.size(), 1);
        const QString titel = Wert(QStringLiteral("SELECT BerichtTitel FROM Berichte WHERE BerichtID = %1").arg(id)).toString();
        const QString text = reports::test::PdfText(QDir(druck.path()).filePath(jobs.first()));
        EXPECT_TRUE(text.contains(titel)) << text.toStdString();
        EXPECT_TRUE(text.contains(b.erwartet)) << text.toStdString();
        // Only the reports with a table go on to the spreadsheet export.
        if (b.erwartet.isEmpty())
            continue;
        // The key figures also go to a spreadsheet through the menu's export item.
        const QString xlsx = druck.filePath(QStringLiteral("kennzahlen.xlsx"));
        SpeichernAls(xlsx);
        EXPECT_TRUE(px::test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Exportieren"), QStringLiteral("Excel-Datei erstellen")}));
        EXPECT_EQ(oeffner.Dateien.value(oeffner.Dateien.size() - 1), xlsx);
        EXPECT_TRUE(Entpackt(xlsx, QStringLiteral("xl/sharedStrings.xml")).contains(b.erwartet));
    }

    // A period without receipts: the axis runs over the period, not from 1970.
    const int preis = Wert(QStringLiteral("SELECT BerichtID FROM Berichte WHERE BerichtTyp = 40")).toInt();
    ASSERT_EQ(shell::RunMainAction(shell::action::ShowAuswertung, preis), 1);
    TFormAuswertungFahrzeuge* a = FormAuswertungFahrzeuge();
    ASSERT_NE(a, nullptr);
    // This choice is the one whose period is read from the two date fields set below.
    a->cmbZeitraum->setCurrentIndex(5);
    emit a->cmbZeitraum->activated(5);
    a->dtIntervallVon->setDate(QDate(1990, 1, 1));
    a->dtIntervallBis->setDate(QDate(1990, 6, 30));
    // Sent once, after both dates are set, so the chart is rebuilt for the complete period and not
    // for a half changed one.
    emit a->dtIntervallBis->editingFinished();
    const auto achsen = a->ChartView->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(achsen.size(), 1);
    auto* x = qobject_cast<QDateTimeAxis*>(achsen.first());
    ASSERT_NE(x, nullptr);
    // Without points there is nothing to derive a range from, so both ends of the axis must equal
    // the dates entered.
    EXPECT_EQ(x->min().date(), QDate(1990, 1, 1));
    EXPECT_EQ(x->max().date(), QDate(1990, 6, 30));
}

} // namespace

#include "test_verbrauch_e2e.moc"
