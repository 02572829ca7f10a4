// The order history page and the object pages on the shared test database: the details panel and its
// edit mode, the routing of the portfolio commands by depot kind, the holding dialog reached from the
// asset page, and deletions that recompute the balance; every portfolio page leaves the page history
// even when its sort cannot be kept.
#include "base/ExceptionLog.h"
#include "controls/grids/Outldbgr.h"
#include "controls/inputs/FltInput.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "securities/frmPfObjektDialoge.h"
#include "securities/frmPfKurse.h"
#include "securities/frmPfObjekte.h"
#include "securities/frmPfOrderHist.h"
#include "securities/frmPfRealGewinn.h"
#include "securities/frmPfVermoegen.h"
#include "securities/tests/SecuritiesFixture.h"
#include "securities/uObjekte.h"
#include "securities/uPortfolio.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace px::securities {
namespace {

namespace db = test::testdb;

// Fixture for tests that open real pages. The history keeps a pointer to `host`, which as a member
// outlives TearDown(), so the pages can be taken down while their host still exists.
struct Seiten : test::SecuritiesFixture {
    QWidget host;
    void SetUp() override
    {
        // The base fixture comes first because the page registrations and the tests work on the
        // database it prepares.
        SecuritiesFixture::SetUp();
        shell::TObjHistory::Instance().SetHost(&host);
        InstallObjektSeiten();
        // The order history of a securities depot is registered here by hand, next to what
        // InstallObjektSeiten() sets up. generateForm() must succeed before showForm() may use the
        // page, hence the guard.
        SetPfSeite(TPfSeite::OrderHistorie, KontoTyp::Wertpapierdepot, [](int d) {
            if (frmPfOrderHist::generateForm())
                frmPfOrderHist::showForm(d);
        });
    }
    void TearDown() override
    {
        // The history is emptied before the forms are destroyed, so it holds no entry for a page
        // that is going away. The forms are closed whether or not the test opened them.
        shell::TObjHistory::Instance().Clear();
        frmPfOrderHist::destroyForm();
        frmPfObjekte::destroyForm();
        // Asset and insurance depots each have two pages, the overview (false) and the history of
        // holdings (true), so four forms are closed here.
        for (int typ : {KontoTyp::Sachwertdepot, KontoTyp::Versicherungsdepot})
            for (bool h : {false, true})
                frmPfObjektBestand::destroyForm(typ, h);
        // Deletions requested with deleteLater() wait for an event loop that a test does not run.
        // Sending them here frees the widgets before the workspace and the host are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::TObjArbeitsbereich::Instance().Clear(nullptr, nullptr);
        // The host is withdrawn last, after the pages are gone, because the history outlives this
        // fixture and must not keep a pointer to its member.
        shell::TObjHistory::Instance().SetHost(nullptr);
        SecuritiesFixture::TearDown();
    }
    static void Fokus(QWidget* w)
    {
        // The event goes straight to the widget, so the focus handling runs without a visible or
        // active window.
        QFocusEvent e(QEvent::FocusIn);
        QCoreApplication::sendEvent(w, &e);
    }
    int Objekt(const QString& name)
    {
        QString m;
        // The id -1 asks for a new object, and the return value is its WPID. 12 is the object type
        // for tangible assets, while the editor test below uses 13 for insurances. The message in
        // `m` is dropped.
        return SpeichereObjekt(-1, name, QStringLiteral("Bemerkung ") + name, 12, m);
    }
};

TEST_F(Seiten, OrderHistoryDetailsEditModeAndStore)
{
    // A bond has type 2 and price factor 100, so its price is a percentage: 1000 nominal at 98.5
    // costs 1000 x 98.5 / 100 = 985, which is the negative cash flow of order 950.
    const int anleihe = DzoWertpapiere()->AddWertpapier(QStringLiteral("ANL001"), QString(), QStringLiteral("Anleihe 2030"), QStringLiteral("EUR"), 2, 100, QString());
    exec(QStringLiteral("INSERT INTO DepotOrder (DOID, DepotID, WertpapierID, OrderTyp, OrderDatum, Valuta, Nennwert, Kurs, Wechselkurs, CashFlow, Waehrung) "
                        "VALUES (950, %1, %2, 9, %3, %3, 1000, 98.5, 1, -985, 'EUR')")
             .arg(db::Wertpapierdepot)
             .arg(anleihe)
             .arg(Tag(2024, 5, 2)));
    ASSERT_TRUE(ShowOrderHistSeite(db::Wertpapierdepot));
    TFormPfOrderHist* f = FormPfOrderHist();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("OrderHist"));
    // Order 950 joins the one order the fixture already holds for this depot.
    ASSERT_EQ(f->Zeilen().size(), 2u);
    EXPECT_GT(f->BerichtID(), 0);
    // 21 is the report row DepotBerichtID() returns for depot 0, so a single depot must have a row
    // of its own.
    EXPECT_NE(f->BerichtID(), 21);

    ASSERT_TRUE(f->FokussiereDOID(950));
    // The caption and the percent mark in the grid both depend on the security: a bond shows a
    // nominal value where a share would show a number of pieces.
    EXPECT_EQ(f->lblMenge->text(), QStringLiteral("Nennwert:"));
    const int r = f->Grid->selectionModel()->currentIndex().row();
    EXPECT_TRUE(f->Grid->model()->index(r, 5).data().toString().endsWith(QStringLiteral(" [%]")));
    EXPECT_EQ(f->edMenge->Zahl(), 1000);

    // Entering the panel and going back without a change asks nothing.
    Fokus(f->edBemerkung);
    // Focus on a details field starts the edit mode, and focus back on the grid ends it. The grid
    // is therefore the place where the question about unsaved changes comes up.
    EXPECT_TRUE(f->Bearbeitung());
    Fokus(f->Grid);
    EXPECT_FALSE(f->Bearbeitung());
    EXPECT_TRUE(boxes->requests().isEmpty());

    // A changed remark is stored on "Ja".
    Fokus(f->edBemerkung);
    f->edBemerkung->setText(QStringLiteral("geprüft"));
    EXPECT_TRUE(f->HatAenderungen());
    // The answer must be queued before the focus moves, because the question is asked while the
    // focus event is still being handled.
    Answers({mrYes});
    Fokus(f->Grid);
    // Exactly one request shows that the earlier visit without a change added none.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Möchten Sie die geänderten Daten vorher speichern?"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bemerkung FROM DepotOrder WHERE DOID=950")).toString(), QStringLiteral("geprüft"));
    // Storing the remark writes the whole panel back, so the nominal is checked too: it must come
    // through as 1000, not scaled by the price factor.
    EXPECT_EQ(Double(QStringLiteral("SELECT Nennwert FROM DepotOrder WHERE DOID=950")), 1000);

    // Deleting both rows leaves the page without details.
    f->Grid->selectAll();
    Answers({mrYes});
    f->LoescheOrders();
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("OrderHistory: sollen die markierten Einträge gelöscht werden?"));
    EXPECT_TRUE(f->Zeilen().empty());
    // isVisibleTo() asks whether the panel would show if PanelForm did, so the check needs no
    // window on the screen.
    EXPECT_FALSE(f->PanelDetails->isVisibleTo(f->PanelForm));
}

TEST_F(Seiten, PortfolioCommandsOpenThePageOfTheDepotKind)
{
    ASSERT_TRUE(ShowPortfolioPage(db::Sachwertdepot));
    ASSERT_NE(FormPfObjektBestand(KontoTyp::Sachwertdepot, false), nullptr);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Vermögensübersicht, Sachwertdepot"));
    // The same command that opens the order history for securities leads to the history of
    // holdings here, because the page is looked up by the depot's type.
    ASSERT_TRUE(ShowOrderHistSeite(db::Versicherungsdepot));
    ASSERT_NE(FormPfObjektBestand(KontoTyp::Versicherungsdepot, true), nullptr);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Versicherungsdepot Bestand History"));
    // Opening a page also moves the shared depot type, which decides later calls made without a
    // depot.
    EXPECT_EQ(AktDepotTyp(), KontoTyp::Versicherungsdepot);
    // The insurance section's title breaks into an indented second line, as markup of the pane.
    TFormPfObjektBestand* vers = FormPfObjektBestand(KontoTyp::Versicherungsdepot, true);
    // The top-level window is up while the workspace is refreshed and rendered, and is hidden
    // again before the markup is examined.
    QWidget* fenster = vers->PanelForm->window();
    fenster->show();
    vers->AktualisiereArbeitsbereich();
    const QString markup = shell::TObjArbeitsbereich::Instance().Render();
    fenster->hide();
    EXPECT_TRUE(markup.contains(QStringLiteral("<B>Portfolio<br><IND x=\"5\">Versicherungen</B><hr>"))) << markup.toStdString();
    // The administration command leads an asset depot to the objects page, whose history name is
    // the general one for securities.
    ASSERT_TRUE(ShowDepotSeite(db::Sachwertdepot));
    ASSERT_NE(FormPfObjekte(), nullptr);
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Wertpapierverwaltung"));
}

TEST_F(Seiten, AssetPageRecordsAHoldingThroughTheDialogAndKeepsTheBalance)
{
    const int haus = Objekt(QStringLiteral("Haus"));
    QString fehler;
    SpeichereObjektBestand(db::Sachwertdepot, haus, Tag(2024, 6, 1), 1, 300000, 300000, fehler);
    ASSERT_TRUE(ShowPortfolioPage(db::Sachwertdepot));
    TFormPfObjektBestand* f = FormPfObjektBestand(KontoTyp::Sachwertdepot, false);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Zeilen().size(), 1u);
    // Once the page is open, the stored balance of the depot equals its single holding.
    EXPECT_EQ(Double(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(db::Sachwertdepot)), 300000);

    // With one row selected the dialog opens on that object, depot and date.
    f->Grid->selectAll();
    // BestandAktualisieren() blocks in a modal dialog, so the steps inside it are queued
    // beforehand and run from the dialog's own event loop. A failing ASSERT in here leaves just
    // this lambda, not the test.
    QTimer::singleShot(0, [this] {
        auto* d = qobject_cast<TFormPfObjektOrder*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->edObjekt->currentText(), QStringLiteral("Haus"));
        EXPECT_EQ(d->edDepot->text(), scalar(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID=%1").arg(db::Sachwertdepot)).toString());
        EXPECT_EQ(d->dtedDatum->date(), QDate(2024, 6, 1));
        EXPECT_EQ(d->edGesamtbetrag->Zahl(), 300000);
        // A new date makes this a second holding of the same object instead of a change to the one
        // from June.
        d->dtedDatum->setDate(QDate(2024, 12, 1));
        d->edAnzahl->SetZahl(1);
        d->edEinzelPreis->SetZahl(320000);
        // The total is recomputed from count and unit price, 1 x 320000. The handler is called
        // directly, so the check does not depend on which signals SetZahl() sends.
        d->MengeOderWertGeaendert();
        EXPECT_EQ(d->edGesamtbetrag->Zahl(), 320000);
        // The click accepts the dialog and lets the waiting BestandAktualisieren() return. Without
        // it the test would hang in the modal loop.
        d->btnOK->click();
    });
    f->BestandAktualisieren();
    // The overview shows one row per object with its latest holding, so two entries for the house
    // still give one row.
    ASSERT_EQ(f->Zeilen().size(), 1u);
    EXPECT_EQ(f->Zeilen().front().Betrag, 320000);
    // The newer value replaces the older one: the balance is 320000, not 300000 + 320000 = 620000.
    EXPECT_EQ(Double(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(db::Sachwertdepot)), 320000);

    // All depots and nothing selected: the user is asked to choose a depot first.
    f->DepotMenuKlick(31);
    EXPECT_EQ(AktDepotID(), 0);
    f->Grid->clearSelection();
    f->BestandAktualisieren();
    // This is the first message of the test, so recording the holding above raised none.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Bitte wählen Sie erst ein Sach- oder Versicherungs-Depot aus!"));
}

TEST_F(Seiten, HistoryDeletesEntriesAndObjectsPageBlocksHeldObjects)
{
    const int haus = Objekt(QStringLiteral("Haus"));
    // This object gets no holding, which makes it the one that may be deleted at the end.
    const int leer = Objekt(QStringLiteral("Leer"));
    QString fehler;
    SpeichereObjektBestand(db::Sachwertdepot, haus, Tag(2024, 6, 1), 1, 1000, 1000, fehler);
    // The return value is the DOID of the new entry and is used below to find its row. July is
    // later than June, so 1200 is the value that counts until this entry is deleted.
    const int neu = SpeichereObjektBestand(db::Sachwertdepot, haus, Tag(2024, 7, 1), 1, 1200, 1200, fehler);
    UpdateDepotstand(db::Sachwertdepot);

    ASSERT_TRUE(ShowOrderHistSeite(db::Sachwertdepot));
    TFormPfObjektBestand* h = FormPfObjektBestand(KontoTyp::Sachwertdepot, true);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->Zeilen().size(), 2u);
    ASSERT_TRUE(h->FokussiereDOID(neu));
    EXPECT_EQ(h->edDatum->text(), QStringLiteral("01.07.2024"));
    EXPECT_TRUE(h->edDatum->isReadOnly());
    // Deleting works on the marked rows, so the focused cell is extended to a selected row. One
    // marked row also gives the question its singular wording.
    h->Grid->selectionModel()->select(h->Grid->selectionModel()->currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Answers({mrYes});
    h->EintraegeLoeschen();
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bestandhistory: soll der markierte Eintrag gelöscht werden?"));
    EXPECT_EQ(h->Zeilen().size(), 1u);
    // With the July entry gone, the June holding is the latest again and the balance falls back
    // from 1200 to 1000.
    EXPECT_EQ(Double(QStringLiteral("SELECT Kontostand FROM KontoIntern WHERE KontoID=%1").arg(db::Sachwertdepot)), 1000);

    ASSERT_TRUE(ShowDepotSeite(db::Sachwertdepot));
    TformPfObjekte* o = FormPfObjekte();
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->FokussiereObjekt(haus));
    // Both objects are marked on purpose: a blocked one must not keep the others from being
    // deleted.
    o->Grid->selectAll();
    Answers({mrYes});
    o->ObjekteLoeschen();
    ASSERT_FALSE(boxes->requests().isEmpty());
    // The last message names the house, which still has an entry in its history and is therefore
    // refused.
    EXPECT_TRUE(boxes->requests().last().text.startsWith(QStringLiteral("Das Objekt:\r\n\r\nHaus")));
    // The unused object is gone and the held one remains, so the check is made for each object and
    // not for the selection as a whole.
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM Wertpapiere WHERE WPID=%1").arg(leer)), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT Count(*) FROM Wertpapiere WHERE WPID=%1").arg(haus)), 1);
}

TEST_F(Seiten, ObjectEditorCountsRemainingCharactersAndCapsTheRemark)
{
    TFormPfNeuesObjekt f;
    // With true the number is the type of a new object. With false, as further down, it is the id
    // of an existing one.
    ASSERT_TRUE(f.InitObjekt(13, true));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Neues Objekt"));
    EXPECT_EQ(f.peObjektTyp->currentText(), QStringLiteral("Versicherungs-Objekt"));
    f.memBemerkung->setPlainText(QString(200, QLatin1Char('a')));
    // The remark holds 255 characters, so 200 typed ones leave 255 - 200 = 55.
    EXPECT_EQ(f.lblRest->text(), QStringLiteral("(noch 55 Zeichen)"));
    f.memBemerkung->setPlainText(QString(300, QLatin1Char('a')));
    // Longer text is cut in the field itself, so what the user sees is what gets stored.
    EXPECT_EQ(f.memBemerkung->toPlainText().size(), 255);
    f.edObjekt->setText(QStringLiteral("Leben \"plus\""));
    EXPECT_TRUE(f.btnOKClick());
    // Quotation marks do not reach the name. The opening one leaves a blank behind the blank
    // already typed, hence two in a row, and nothing remains of the closing one at the end.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Wertpapiername FROM Wertpapiere WHERE WPID=%1").arg(f.Ergebnis())).toString(), QStringLiteral("Leben  plus"));
    EXPECT_EQ(Int(QStringLiteral("SELECT Wertpapiertyp FROM Wertpapiere WHERE WPID=%1").arg(f.Ergebnis())), 13);

    TFormPfNeuesObjekt fehlt;
    EXPECT_FALSE(fehlt.InitObjekt(987654, false));
    // The count of one also shows that saving the insurance object above went through without a
    // message.
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Das Objekt konnte nicht gefunden werden!"));
}

// A page whose sort cannot be stored any more goes all the same, and the log says why: else it stayed
// behind the history with nothing left that could remove it.
TEST_F(Seiten, EveryPortfolioPageGoesEvenWhenItsSortCannotBeKept)
{
    struct Seite {
        const char* name;
        std::function<QWidget*()> erzeuge;
        std::function<void()> entferne;
        // The page is asked for anew each time instead of being kept as a pointer, since the same
        // accessor must return null once the page is gone.
        std::function<QObject*()> form;
    };
    // The closures capture type and page kind by value because they are called after this helper
    // has returned.
    const auto bestand = [](int typ, bool h, const char* name) {
        return Seite{name, [=] { return frmPfObjektBestand::generateForm(typ, h); }, [=] { frmPfObjektBestand::destroyForm(typ, h); },
                     [=] { return static_cast<QObject*>(FormPfObjektBestand(typ, h)); }};
    };
    const Seite seiten[] = {
        {"FormPfObjekte", frmPfObjekte::generateForm, frmPfObjekte::destroyForm, [] { return static_cast<QObject*>(FormPfObjekte()); }},
        bestand(KontoTyp::Sachwertdepot, false, "FormPfSachVermoegen"),
        bestand(KontoTyp::Sachwertdepot, true, "FormPfSachOrdHist"),
        bestand(KontoTyp::Versicherungsdepot, false, "FormPfVersVermoegen"),
        bestand(KontoTyp::Versicherungsdepot, true, "FormPfVersOrdHist"),
        {"FormPfOrderHist", frmPfOrderHist::generateForm, frmPfOrderHist::destroyForm, [] { return static_cast<QObject*>(FormPfOrderHist()); }},
        {"FormPfRealGewinn", frmPfRealGewinn::generateForm, frmPfRealGewinn::destroyForm, [] { return static_cast<QObject*>(FormPfRealGewinn()); }},
        {"FormPfSpesen", frmPfSpesen::generateForm, frmPfSpesen::destroyForm, [] { return static_cast<QObject*>(FormPfSpesen()); }},
        {"FormPfVermoegen", frmPfVermoegen::generateForm, frmPfVermoegen::destroyForm, [] { return static_cast<QObject*>(FormPfVermoegen()); }},
        {"FormPfWertpapiere", frmPfWertpapiere::generateForm, frmPfWertpapiere::destroyForm, [] { return static_cast<QObject*>(FormPfWertpapiere()); }},
        {"FormPfDevisen", frmPfDevisen::generateForm, frmPfDevisen::destroyForm, [] { return static_cast<QObject*>(FormPfDevisen()); }},
    };
    // Without its table no sort can be stored, so each destroyForm() below meets a real database
    // error.
    exec(QStringLiteral("DROP TABLE TableSort"));
    for (const Seite& seite : seiten) {
        SCOPED_TRACE(seite.name);
        ASSERT_NE(seite.erzeuge(), nullptr);
        ASSERT_NE(seite.form(), nullptr);
        EXPECT_EQ(seite.form()->objectName(), QString::fromLatin1(seite.name));
        seite.entferne();
        // The accessor must be null at once, even if the widget itself is freed later by a
        // deferred deletion.
        EXPECT_EQ(seite.form(), nullptr);
        QFile log(exceptionLogPath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The page's name is part of the searched text, so an entry left by an earlier page in the
        // loop cannot satisfy the check.
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QString::fromLatin1(seite.name) + QStringLiteral(".destroyForm")));
    }
    // Carries out the deletions still pending from the loop before the fixture starts its own
    // clean-up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace px::securities
