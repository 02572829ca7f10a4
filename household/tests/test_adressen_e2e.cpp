// End to end on the sample database through the program's own wiring: the address list from its
// menu command, the baker's two payees merged, the details page edited and stored, and the
// letterhead read back.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "testsupport/Lesbarkeit.h"
#include "controls/grids/Outldbgr.h"
#include "household/addresses/frmAdressDialoge.h"
#include "household/addresses/frmAdressenDetails.h"
#include "household/addresses/frmListeAdressen.h"
#include "household/taxinfo/frmHtmlInfoSteu.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/main/uMainCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace px;
using namespace px::household;
using px::bookings::e2e::Wert;
using namespace px::shell;

namespace {

class AdressenE2E : public px::bookings::e2e::ProgrammAmBeispiel {};

TEST_F(AdressenE2E, MergeEditAndLetterhead)
{
    w->resize(1400, 900);
    ASSERT_TRUE(UeberMenue(QStringLiteral("mAdressuebersicht")));
    TFormListeAdressen* l = FormListeAdressen();
    ASSERT_NE(l, nullptr);
    const int vorher = l->dbGridAdressen->model()->rowCount();
    ASSERT_GE(vorher, 4);
    // The two baker rows, selected together.
    ASSERT_TRUE(l->Locate(2));
    const int zeile = l->dbGridAdressen->currentIndex().row();
    ASSERT_TRUE(l->Locate(3));
    l->dbGridAdressen->selectionModel()->select(l->dbGridAdressen->model()->index(zeile, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(l->Ausgewaehlt().size(), 2);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFormAdressMerge*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->dxPickEditMergeAdressen->setEditText(QStringLiteral("Bäckerei Korn"));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(l->OnAnchor(QStringLiteral("m_Zusammenfuehren")));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Adressen WHERE AdressID = 3")).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT BLZ2 || '/' || Kontonummer2 FROM Adressen WHERE AdressID = 2")).toString(), QStringLiteral("10070000/9876543"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Empfaenger = 'BAECKEREI KORN'")).toInt(), 0);
    EXPECT_EQ(l->dbGridAdressen->model()->rowCount(), vorher - 1);
    EXPECT_EQ(l->FokusID(), 2);
    QCoreApplication::processEvents();
    px::bookings::e2e::Grab(w.get(), QStringLiteral("adressen.png"));
    px::test::ExpectLesbar(w.get(), QStringLiteral("Adressen"));

    // The details page from the list, edited and stored.
    ASSERT_TRUE(l->OnAnchor(QStringLiteral("m_Bearbeiten")));
    TFormAdressenDetails* d = FormAdressenDetails();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->AdressID(), 2);
    QTest::keyClicks(d->Felder.value(QStringLiteral("Nachname")), QStringLiteral("Korn"));
    QTest::keyClicks(d->Felder.value(QStringLiteral("Anrede")), QStringLiteral("Herr"));
    QTest::keyClicks(d->Felder.value(QStringLiteral("Vorname")), QStringLiteral("Karl"));
    d->ShowGruppe(1);
    QTest::keyClicks(d->Felder.value(QStringLiteral("StrassePriv")), QStringLiteral("Lindenweg 3"));
    QTest::keyClicks(d->Felder.value(QStringLiteral("PLZPriv")), QStringLiteral("12345"));
    QTest::keyClicks(d->Felder.value(QStringLiteral("OrtPriv")), QStringLiteral("Beispielstadt"));
    ASSERT_TRUE(d->ElPopupButtonUebernehmen->isEnabled());
    QTest::mouseClick(d->ElPopupButtonUebernehmen, Qt::LeftButton);
    EXPECT_FALSE(d->ElPopupButtonUebernehmen->isEnabled());
    EXPECT_EQ(Wert(QStringLiteral("SELECT Nachname || '/' || OrtPriv || '/' || BLZ2 FROM Adressen WHERE AdressID = 2")).toString(),
              QStringLiteral("Korn/Beispielstadt/10070000"));
    QCoreApplication::processEvents();
    px::bookings::e2e::Grab(w.get(), QStringLiteral("adressdetails.png"));

    // The letterhead of the focused address, read back from the ODF file.
    QTemporaryDir dir;
    const QString odt = dir.filePath(QStringLiteral("briefkopf.odt"));
    const auto alteDatei = TFormListeAdressen::BriefkopfDatei();
    const auto altesOeffnen = TFormListeAdressen::BriefkopfOeffnen();
    TFormListeAdressen::BriefkopfDatei() = [&] { return odt; };
    TFormListeAdressen::BriefkopfOeffnen() = [](const QString&) {};
    ASSERT_TRUE(d->OnAnchor(QStringLiteral("m_ExWord")));
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")});
    p.waitForFinished(20000);
    const QString inhalt = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(inhalt.contains(QStringLiteral(">Karl Korn<")) && inhalt.contains(QStringLiteral(">12345 Beispielstadt<"))) << inhalt.toStdString();
    TFormListeAdressen::BriefkopfDatei() = alteDatei;
    TFormListeAdressen::BriefkopfOeffnen() = altesOeffnen;
}

TEST_F(AdressenE2E, TheStartPageLinkShowsTheInformation)
{
    QString info;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFormHtmlInfoSteu*>(QApplication::activeModalWidget());
        if (!f)
            return;
        info = f->objectName();
        f->ZeigeSeite(4);
        f->accept();
    });
    RunMainAction(action::ShowStartseite, 0);
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("HilfeSteu"));
    EXPECT_EQ(info, QStringLiteral("FormHtmlInfoSteu"));
}

} // namespace
