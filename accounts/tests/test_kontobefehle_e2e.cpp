// Account commands and the points centre end to end on the sample database, on the program's own
// wiring: account management opened by its bar button; deleting refused on the sample database and,
// with the switch that lets it be changed, an empty account deleted with the list's Delete key; the
// account list as PDF read back by pdftotext; a double-click on the points account opens the points
// centre with its bookings.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "PdfLesen.h"
#include "accounts/manage/frmKontoverwaltung.h"
#include "accounts/points/frmPunkteKontoBuchungen.h"
#include "base/AccountTexts.h"
#include "base/NumberDate.h"
#include "base/uObjParam.h"
#include "controls/grids/Outldbgr.h"
#include "data/dzo/uKeyValue.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHilfe.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/commands/uHistory.h"
#include "shell/main/uMainCommands.h"
#include "shell/pdf/PdfExport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace px;
using namespace px::accounts;

namespace {

using px::accounts::test::PdfText;

using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

class KontoBefehleAmBeispiel : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        // The sample's bookings run up to the day it was built: the clock stands at noon of that day.
        const double gebaut = Wert(QStringLiteral("SELECT SaldoVom FROM KontoIntern WHERE KontoID = 1")).toDouble();
        platform::setFixedNow(QDateTime(dateFromDayNumber(gebaut), QTime(12, 0)));
    }
    void TearDown() override
    {
        createObjParam({QStringLiteral("pennox")}, QCoreApplication::applicationDirPath());
        shell::SetPdfExportDialog({});
        shell::SetPdfViewer({});
        ProgrammAmBeispiel::TearDown();
    }
    TFormKontoBearbeiten* Kontoverwaltung()
    {
        EXPECT_TRUE(UeberMenue(QStringLiteral("btnKontoverwaltung")));
        QApplication::processEvents();
        return FormKontoBearbeiten();
    }
    static int Zeile(TFormKontoBearbeiten* f, int konto)
    {
        QAbstractItemModel* m = f->dbGridKontenliste->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data(Qt::UserRole).toInt() == konto)
                return r;
        return -1;
    }
    static void WaehleZeile(TFormKontoBearbeiten* f, int konto)
    {
        const int r = Zeile(f, konto);
        ASSERT_GE(r, 0) << "no row for account " << konto;
        const QRect zelle = f->dbGridKontenliste->visualRect(f->dbGridKontenliste->model()->index(r, 0));
        QTest::mouseClick(f->dbGridKontenliste->viewport(), Qt::LeftButton, {}, zelle.center());
    }
    void Antworten(QList<int> antworten)
    {
        scoped.reset();
        boxes = std::make_shared<ScriptedMsgBoxHandler>(std::move(antworten));
        scoped = std::make_unique<ScopedMsgBoxHandler>(boxes);
    }
    QStringList Texte() const
    {
        QStringList t;
        for (const MsgBoxRequest& r : boxes->requests())
            t << r.text;
        return t;
    }
};

} // namespace

TEST_F(KontoBefehleAmBeispiel, AnEmptyAccountDeletedWithTheListsDeleteKey)
{
    // An empty offline account of the household.
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    rq.AddInteger(QStringLiteral("KontoTyp"), KontoTyp::Bargeld);
    rq.AddString(QStringLiteral("Blz"), QString());
    // A number of its own: the sample's cash account has none.
    rq.AddString(QStringLiteral("KontoNr"), QStringLiteral("77"));
    rq.AddString(QStringLiteral("KontoName"), QStringLiteral("Urlaubskasse"));
    rq.AddString(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"));
    rq.AddInteger(QStringLiteral("AdressId1"), 0);
    rq.AddString(QStringLiteral("ZugangsArt"), QStringLiteral("Offline"));
    GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern)->ExecuteAktion(rq, an);
    ASSERT_EQ(an.GetInteger(QStringLiteral("RC")), 0) << an.GetString(QStringLiteral("RCText")).toStdString();
    const int neu = an.GetInteger(QStringLiteral("NewId"));

    TFormKontoBearbeiten* f = Kontoverwaltung();
    ASSERT_NE(f, nullptr);
    WaehleZeile(f, neu);
    ASSERT_EQ(f->ShownKontoID(), neu);
    const int vorher = f->dbGridKontenliste->model()->rowCount();

    // The sample database is not to be changed: the command offers to open another one.
    Antworten({mrNo});
    f->dbGridKontenliste->setFocus();
    QTest::keyClick(f->dbGridKontenliste, Qt::Key_Delete);
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("Dies ist eine Beispieldatenbank. Wollen Sie eine bestehende Datenbank öffnen?")});
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoID = %1").arg(neu)).toInt(), 1);

    // Started with the switch that lets the sample be changed: one question, and the account is gone.
    createObjParam({QStringLiteral("pennox"), QStringLiteral("/ModifyBspDB")}, QCoreApplication::applicationDirPath());
    Antworten({mrYes});
    QTest::keyClick(f->dbGridKontenliste, Qt::Key_Delete);
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("Wollen Sie das Konto \"Urlaubskasse\"wirklich löschen?\r\n\r\n"
                                                  "Sie löschen damit auch alle Buchungen dieses Kontos!")});
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoID = %1").arg(neu)).toInt(), 0);
    QApplication::processEvents();
    ASSERT_EQ(FormKontoBearbeiten(), f);
    EXPECT_EQ(f->dbGridKontenliste->model()->rowCount(), vorher - 1);
    EXPECT_EQ(Zeile(f, neu), -1);
    EXPECT_NE(f->ShownKontoID(), neu);
}

TEST_F(KontoBefehleAmBeispiel, AccountListAsPdfFromTheWorkArea)
{
    TFormKontoBearbeiten* f = Kontoverwaltung();
    ASSERT_NE(f, nullptr);
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("konten.pdf"));
    shell::SetPdfViewer([](const QString&) {});
    // With the contents option the grid's heading is written and listed.
    shell::SetPdfExportDialog([&](int, int) { return shell::TPdfDialogResult{true, pdf, shell::pdfQuerformat | shell::pdfInhalt}; });
    // The work area offers the command, enabled; its link runs it.
    bool angeboten = false;
    for (const auto& e : shell::TObjArbeitsbereich::Instance().Elements())
        if (e.Anchor == QLatin1String("mPdfAusgabe"))
            angeboten = e.Enabled;
    EXPECT_TRUE(angeboten);
    shell::TObjArbeitsbereich::Instance().AnchorClick(QStringLiteral("mPdfAusgabe"));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Kontenübersicht"))) << text.toStdString();
    // The grid goes whole: the balance that counts (the bank's with online access, else the program's)
    // as a number with two decimals and its euro sign, the type's name and the access kind's text; the
    // screen's currency and "(Bank)"/"(Prog)" marks stay on the screen. Names are cut to the columns.
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    const int konten = Wert(QStringLiteral("SELECT Count(*) FROM KontoIntern WHERE KontoID > 0")).toInt();
    ASSERT_GE(konten, 8);
    for (int k = 0; k < konten; ++k) {
        const QString wo = QStringLiteral(" FROM KontoIntern WHERE KontoID > 0 ORDER BY KontoID LIMIT 1 OFFSET %1").arg(k);
        const QString name = Wert(QStringLiteral("SELECT Kontoname") + wo).toString();
        const int zugang = Wert(QStringLiteral("SELECT OnlineZugang") + wo).toInt();
        const double stand = Wert(QStringLiteral("SELECT IIF(OnlineZugang > 0, Bankkontostand, Kontostand)") + wo).toDouble();
        SCOPED_TRACE(name.toStdString());
        QString zeile;
        for (const QString& z : zeilen)
            if (z.startsWith(name.left(7)))
                zeile = z;
        ASSERT_FALSE(zeile.isEmpty()) << text.toStdString();
        EXPECT_TRUE(zeile.contains(QString::number(stand, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" €")))
            << zeile.toStdString();
        EXPECT_TRUE(zeile.contains(ZugangsartText(QString::number(zugang)).left(7))) << zeile.toStdString();
        EXPECT_TRUE(zeile.contains(KontoTypName(Wert(QStringLiteral("SELECT KontoTyp") + wo).toInt()).left(10))) << zeile.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("PIN/TAN"))) << "an account with online access";
    for (const char* marke : {"(Bank)", "(Prog)", "EUR"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(marke))) << marke;
    EXPECT_TRUE(text.contains(QStringLiteral("Punktekonto")));
    // The credit card's number is masked in the list and so in the PDF.
    EXPECT_FALSE(text.contains(QStringLiteral("4111111111111111")));
    EXPECT_TRUE(text.contains(QStringLiteral("1111"))) << text.toStdString();
    for (const MsgBoxRequest& r : boxes->requests())
        ADD_FAILURE() << "unexpected message: " << r.text.toStdString();
}

TEST_F(KontoBefehleAmBeispiel, PointsCentreShowsThePointsAccountsBookings)
{
    TFormKontoBearbeiten* f = Kontoverwaltung();
    ASSERT_NE(f, nullptr);
    const int punkte = Wert(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE KontoTyp = 601")).toInt();
    ASSERT_GT(punkte, 0);
    const int r = Zeile(f, punkte);
    ASSERT_GE(r, 0);
    const QRect zelle = f->dbGridKontenliste->visualRect(f->dbGridKontenliste->model()->index(r, 0));
    QTest::mouseClick(f->dbGridKontenliste->viewport(), Qt::LeftButton, {}, zelle.center());
    QTest::mouseDClick(f->dbGridKontenliste->viewport(), Qt::LeftButton, {}, zelle.center());
    QApplication::processEvents();

    TFormPunkteKontoBuchungen* p = FormPunkteKontoBuchungen();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(shell::TObjHistory::Instance().IsCurrentPanel(p->PanelForm));
    EXPECT_EQ(shell::TObjHistory::Instance().PageName(), QStringLiteral("Punktecenter"));
    // Its help page is found by its topic.
    EXPECT_EQ(shell::LastHelpTopic(), QStringLiteral("Punktecenter"));
    EXPECT_TRUE(shell::HilfeSeite(QStringLiteral("pennox::/Punktecenter.htm")).endsWith(QStringLiteral("hilfe_Punktecenter.htm")));
    EXPECT_EQ(p->cbAuswahl->currentText(), QStringLiteral("Meilenkonto Fluglinie"));
    const int anzahl = Wert(QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = %1").arg(punkte)).toInt();
    EXPECT_GE(anzahl, 2);
    EXPECT_EQ(p->Zeilen(), anzahl);
    const double summe = Wert(QStringLiteral("SELECT Sum(BetragEUR) FROM Buchung WHERE KontoID = %1").arg(punkte)).toDouble();
    EXPECT_EQ(p->LabelSaldo->text(), QStringLiteral("Summe: ") + germanLocale().toString(summe, 'f', 2) + QStringLiteral(" PKT"));
    // Newest first.
    const QAbstractItemModel* m = p->dbgPunkte->model();
    EXPECT_EQ(m->index(m->rowCount() - 1, 1).data().toString(), QStringLiteral("Meilen Flug Frankfurt-Lissabon"));
    for (const MsgBoxRequest& b : boxes->requests())
        ADD_FAILURE() << "unexpected message: " << b.text.toStdString();
    QApplication::processEvents();
    Grab(w.get(), QStringLiteral("punktecenter.png"));

    // The Delete key on a chosen row asks first; "Nein" keeps the booking.
    const QRect erste = p->dbgPunkte->visualRect(m->index(0, 0));
    QTest::mouseClick(p->dbgPunkte->viewport(), Qt::LeftButton, {}, erste.center());
    Antworten({mrNo});
    QTest::keyClick(p->dbgPunkte, Qt::Key_Delete);
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("Möchten Sie die Buchung wirklich löschen?")});
    EXPECT_EQ(p->Zeilen(), anzahl);

    // The history brings account management back.
    shell::TObjHistory::Instance().HistoryZurueck();
    QApplication::processEvents();
    ASSERT_NE(FormKontoBearbeiten(), nullptr);
    EXPECT_TRUE(shell::TObjHistory::Instance().IsCurrentPanel(FormKontoBearbeiten()->PanelForm));

    // The start page's points block opens it through the program's action, on the first points
    // account when none is named.
    ASSERT_TRUE(shell::HasMainAction(shell::action::ShowPunktecenter));
    EXPECT_EQ(shell::RunMainAction(shell::action::ShowPunktecenter, 0), 1);
    QApplication::processEvents();
    ASSERT_NE(FormPunkteKontoBuchungen(), nullptr);
    EXPECT_TRUE(shell::TObjHistory::Instance().IsCurrentPanel(FormPunkteKontoBuchungen()->PanelForm));
    EXPECT_EQ(FormPunkteKontoBuchungen()->KontoID(), punkte);
}
