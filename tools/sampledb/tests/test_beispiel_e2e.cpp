// The sample database as a user meets it, on the program's own wiring: its documents open from the
// documents page.
#include "../../../bookings/tests/ProgrammAmBeispiel.h"
#include "documents/folders/FrameOrdner.h"
#include "documents/frmDokumente.h"
#include "controls/set/uVeltrumControls.h"
#include "documents/store/FrameDokumentTabelle.h"
#include "entities/documents/uDzoDokumente.h"
#include "entities/settings/uObjUser.h"
#include "payments/outbox/frmAusgangskorb.h"
#include "platform/banking/SimulatedBank.h"
#include "shell/dialogs/tests/DialogDriver.h"
#include "shell/main/frmMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace px;

namespace {

using Beispiel = bookings::e2e::ProgrammAmBeispiel;

// The index showing the text in the model, searched through the whole tree.
QModelIndex Suche(QAbstractItemModel* m, const QString& text, const QModelIndex& parent = {})
{
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        if (i.data().toString() == text)
            return i;
        if (const QModelIndex unten = Suche(m, text, i); unten.isValid())
            return unten;
    }
    return {};
}

// Each of the sample's documents opens from its folder on the documents page with a double click:
// the stored copies from the document archive, the linked note from where it lies; no refusal.
TEST_F(Beispiel, TheSamplesDocumentsOpenFromTheDocumentsPage)
{
    QStringList geoeffnet;
    SetDokumentOpener([&geoeffnet](const QString& pfad, const QString&) {
        geoeffnet << pfad;
        return 42;
    });
    // The documents button is one of the extended bar's, which needs a wide window.
    w->resize(1800, 900);
    ObjUser().SetSymbolleisteErweitert(true);
    w->ArrangeButtonLeiste(true, true);
    QApplication::processEvents();
    auto* knopf = w->findChild<QToolButton*>(QStringLiteral("btnDokumentenverwaltung"));
    ASSERT_NE(knopf, nullptr);
    ASSERT_TRUE(knopf->isVisible());
    QTest::mouseClick(knopf, Qt::LeftButton);
    documents::TFormDokumente* seite = documents::FormDokumente();
    ASSERT_NE(seite, nullptr);
    QTreeView* baum = seite->FrameDokumentOrdner->TreeDokumentOrdner;
    QAbstractItemView* liste = seite->FrameDokumente->tblDokumente;
    const QString archiv = ObjUser().GetDokumentePfad();

    const struct {
        const char* ordner;
        const char* name;
        QString datei;
    } faelle[] = {
        {"Wohnen", "Rechnung Heizungswartung", archiv + QStringLiteral("1.pdf")},
        {"Wohnen", "Notiz Schornsteinfeger", QFileInfo(archiv + QStringLiteral("../Dokumente/notiz.txt")).absoluteFilePath()},
        {"Sonstiges", "Quittung Baumarkt", archiv + QStringLiteral("2.jpg")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QModelIndex ordner = Suche(baum->model(), QString::fromUtf8(f.ordner));
        ASSERT_TRUE(ordner.isValid());
        baum->scrollTo(ordner);
        QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualRect(ordner).center());
        QApplication::processEvents();
        QModelIndex zeile;
        for (int r = 0; r < liste->model()->rowCount(); ++r)
            if (const QModelIndex i = liste->model()->index(r, documents::TFrameDokumente::colName); i.data().toString() == QString::fromUtf8(f.name))
                zeile = i;
        ASSERT_TRUE(zeile.isValid());
        liste->scrollTo(zeile);
        QPoint punkt = liste->visualRect(zeile).center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, punkt);
        // With the details hidden the first double click shows them; the next opens the document.
        if (!seite->DetailsSichtbar()) {
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, punkt);
            ASSERT_TRUE(seite->DetailsSichtbar());
            QApplication::processEvents();
            liste->scrollTo(zeile);
            punkt = liste->visualRect(zeile).center();
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, punkt);
        }
        geoeffnet.clear();
        const qsizetype vorher = boxes->requests().size();
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, punkt);
        for (qsizetype i = vorher; i < boxes->requests().size(); ++i)
            ADD_FAILURE() << boxes->requests()[i].text.toStdString();
        ASSERT_EQ(geoeffnet.size(), 1);
        EXPECT_EQ(geoeffnet.first(), QFileInfo(f.datei).canonicalFilePath());
    }
#ifdef PX_SCREENS_DIR
    bookings::e2e::Grab(w.get(), QStringLiteral("beispiel-dokumente.png"));
#endif
    SetDokumentOpener(nullptr);
}

// The sample's donation waiting in the online centre goes to the demo bank with "Aktive Aufträge
// senden": it carries its payee's bank details, and the bank accepts it.
TEST_F(Beispiel, TheSamplesWaitingOrderGoesToTheDemoBank)
{
    const int spende = bookings::e2e::Wert(QStringLiteral("SELECT AkID FROM Ausgangskorb WHERE Vorgang = 20")).toInt();
    ASSERT_GT(spende, 0);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnAusgangskorb")), Qt::LeftButton);
    payments::TFormAusgangskorb* seite = payments::FormAusgangskorb();
    ASSERT_NE(seite, nullptr);
    {
        shell::test::ModalCounter schliessen(mrOk);
        seite->OnAnchor(QStringLiteral("mAktiveAuftraegeAbschicken"));
        QApplication::processEvents();
    }
    platform::SimulatedBank bank(platform::SimBankStateDir());
    EXPECT_EQ(bank.acceptedOrders(QString::number(spende)), 1);
    EXPECT_EQ(bookings::e2e::Wert(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE AkID = %1").arg(spende)).toInt(), 0);
    EXPECT_EQ(bookings::e2e::Wert(QStringLiteral("SELECT Count(*) FROM OnlineHistory WHERE FehlerStatus <> 'Ok'")).toInt(), 0)
        << bookings::e2e::Wert(QStringLiteral("SELECT Max(MText) FROM OnlineHistory WHERE FehlerStatus <> 'Ok'")).toString().toStdString();
}

} // namespace
