// The booking centre's commands end to end on the sample database, on the program's own wiring:
// a multi-selection with the context menu and the work area, categories through the picker,
// unread and read again, a transfer deleted with its counter booking after the dialog's question,
// the salary split's refusals, the statement printed to PDF and the list as a spreadsheet.
#include "../../tests/ProgrammAmBeispiel.h"
#include "base/NumberDate.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "bookings/centre/frmBuchungsCenter.h"
#include "bookings/centre/uBuchungslisteGrid.h"
#include "bookings/commands/uBelegDruck.h"
#include "bookings/transfers/frmGegenbuchungLoeschen.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "platform/Clock.h"
#include "reports/print/tests/TestDrucker.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

using namespace px;
using namespace px::bookings;
using namespace px::shell;
using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

namespace {

constexpr int kGiro = 1, kBargeld = 8;

QString Ausgabe(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(programm);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs the handler on each modal dialog as it shows.
class Modal : public QObject {
public:
    explicit Modal(std::function<bool(QWidget*)> handler) : m_handler(std::move(handler))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible() && m_handler(m))
                ++gezeigt;
        });
        m_timer.start();
    }
    int gezeigt = 0;

private:
    std::function<bool(QWidget*)> m_handler;
    QTimer m_timer;
};

class BefehleE2E : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        const double letzte = Wert(QStringLiteral("SELECT MAX(Valuta) FROM Buchung WHERE Standort = 3")).toDouble();
        platform::setFixedNow(QDateTime(dateFromDayNumber(letzte), QTime(18, 0)));
        // The program's print window on printers that write PDF files.
        reports::SetDruckerListe(drucker);
    }
    void TearDown() override
    {
        reports::SetDruckerListe(nullptr);
        ListenExportHooks() = {};
        ProgrammAmBeispiel::TearDown();
    }
    QTemporaryDir druckOrdner;
    std::shared_ptr<reports::test::TTestDrucker> drucker = std::make_shared<reports::test::TTestDrucker>(druckOrdner.path());
    QList<int> Ids(TFormBuchungscenter* f)
    {
        QList<int> ids;
        for (int r = 0; r < f->DBGridBuchungsliste->DataModel()->rowCount(); ++r)
            ids << f->DBGridBuchungsliste->BuchungIDAn(r);
        return ids;
    }
    void Klicke(TFormBuchungscenter* f, int buchungId, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        TBuchungslisteGrid* g = f->DBGridBuchungsliste;
        const int row = int(Ids(f).indexOf(buchungId));
        ASSERT_GE(row, 0) << buchungId;
        g->scrollTo(g->DataModel()->index(row, 0));
        const int col = std::max(0, g->SpalteVon(QStringLiteral("gcolWertstellung")));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mod, g->visualRect(g->DataModel()->index(row, col)).center());
    }
    static bool Aktiv(const QString& anchor)
    {
        for (const TArbeitsbereichElement& e : TObjArbeitsbereich::Instance().Elements())
            if (e.Anchor == anchor)
                return e.Enabled;
        return false;
    }
    static QAction* Eintrag(TFormBuchungscenter* f, const char* name)
    {
        for (QAction* a : f->PopupMenuBuchungsliste->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
    static int Status(int id) { return Wert(QStringLiteral("SELECT Status FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(); }
};

} // namespace

TEST_F(BefehleE2E, CommandsOfTheCentreOnTheSampleDatabase)
{
    w->RunMenuCommand(8, kGiro);
    TFormBuchungscenter* f = FormBuchungscenter();
    ASSERT_NE(f, nullptr);
    const QList<int> ids = Ids(f);
    ASSERT_GT(ids.size(), 12);

    // Five plain bookings selected with Ctrl.
    QList<int> fuenf;
    for (int id : ids)
        if (fuenf.size() < 5 && Wert(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(id)).toInt() > 99)
            fuenf << id;
    ASSERT_EQ(fuenf.size(), 5);
    Klicke(f, fuenf[0]);
    for (int i = 1; i < 5; ++i)
        Klicke(f, fuenf[i], Qt::ControlModifier);
    ASSERT_EQ(f->MarkierteBuchungIDs().size(), 5);
    EXPECT_TRUE(Aktiv(QStringLiteral("mStandardkategorie")));
    EXPECT_TRUE(Aktiv(QStringLiteral("mLoeschen")));
    EXPECT_TRUE(Aktiv(QStringLiteral("mKorrektur")));
    EXPECT_FALSE(Aktiv(QStringLiteral("mUmbuchen")));
    EXPECT_FALSE(Aktiv(QStringLiteral("mNeuSplittbuchung")));
    EXPECT_FALSE(Aktiv(QStringLiteral("mRegelErzeugen")));

    // The context menu, open for the picture: the main window with the menu drawn where it shows.
    w->resize(1400, 900);
    QCoreApplication::processEvents();
    TBuchungslisteGrid* g = f->DBGridBuchungsliste;
    const QPoint punkt = g->visualRect(g->DataModel()->index(int(ids.indexOf(fuenf[4])), 1)).center();
    emit g->customContextMenuRequested(punkt);
    QMenu* menu = f->PopupMenuBuchungsliste;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_TRUE(Eintrag(f, "mStandardkategorie")->isEnabled());
    EXPECT_TRUE(Eintrag(f, "mErwarteteBuchung")->isEnabled());
    EXPECT_FALSE(Eintrag(f, "mGehaltsSplitt")->isEnabled());
    EXPECT_FALSE(Eintrag(f, "mGeheEmpfaenger")->isEnabled());
    QPixmap bild = w->grab();
    {
        QPainter p(&bild);
        p.drawPixmap(w->mapFromGlobal(menu->pos()), menu->grab());
    }
    const QString dir = QStringLiteral(PX_SCREENS_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(bild.save(QDir(dir).filePath(QStringLiteral("buchungscenter-befehle.png"))));
    menu->hide();

    // The category through the picker, chosen by its name.
    const int kat = Wert(QStringLiteral("SELECT KategorieID FROM Kategorie WHERE BaumID = 1 AND Kategoriename = 'Apotheke'")).toInt();
    ASSERT_GT(kat, 0);
    {
        Modal picker([&](QWidget* m) {
            auto* a = qobject_cast<TFormKategorienAuswahl*>(m);
            if (!a)
                return false;
            for (QTreeWidgetItemIterator it(a->DBTreeListKategorienAW); *it; ++it)
                if ((*it)->text(0) == QLatin1String("Apotheke"))
                    a->DBTreeListKategorienAW->setCurrentItem(*it);
            a->btnOk->click();
            return true;
        });
        Eintrag(f, "mStandardkategorie")->trigger();
        EXPECT_EQ(picker.gezeigt, 1);
    }
    for (int id : fuenf)
        EXPECT_EQ(Wert(QStringLiteral("SELECT KategorieID1 FROM Buchung WHERE BuchungID = %1").arg(id)).toInt(), kat) << id;

    // Unread and read again: the first row decides.
    Klicke(f, fuenf[0]);
    for (int i = 1; i < 5; ++i)
        Klicke(f, fuenf[i], Qt::ControlModifier);
    ASSERT_EQ(Status(fuenf[0]), 0);
    TObjArbeitsbereich::Instance().AnchorClick(QStringLiteral("mgelesen"));
    for (int id : fuenf)
        EXPECT_EQ(Status(id), 10) << id;
    TObjArbeitsbereich::Instance().AnchorClick(QStringLiteral("mgelesen"));
    for (int id : fuenf)
        EXPECT_EQ(Status(id), 0) << id;
    Eintrag(f, "mungelesen")->trigger();
    EXPECT_EQ(Status(fuenf[2]), 10);

    // A transfer to the cash account with its counter booking, deleted after the dialog's question.
    const int quelle = ids.at(ids.size() - 8);
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("UPDATE Buchung SET Empfaenger = '<b>x</b>' WHERE BuchungID = %1").arg(quelle));
        q->ExecSql();
    }
    GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung)->CreateUmbuchung(quelle, kBargeld, true);
    const int gegen = Wert(QStringLiteral("SELECT MAX(BuchungID) FROM Buchung WHERE KontoID = %1 AND GegenkontoID = %2").arg(kBargeld).arg(kGiro)).toInt();
    ASSERT_GT(gegen, 0);
    f->RefreshBuchungsliste(false, quelle);
    Klicke(f, quelle);
    EXPECT_EQ(Eintrag(f, "mUmbuchen")->text(), QStringLiteral("Umbuchen rückgängig"));
    QString gezeigt;
    {
        Modal frage([&](QWidget* m) {
            auto* d = qobject_cast<TFormGegenbuchungLoeschen*>(m);
            if (!d)
                return false;
            gezeigt = d->panelBuchungWerte->text();
            d->btnJa->click();
            return true;
        });
        QTest::keyClick(g, Qt::Key_Delete);
        EXPECT_EQ(frage.gezeigt, 1);
    }
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Möchten Sie die Buchung wirklich löschen?"));
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;"))) << gezeigt.toStdString();
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE BuchungID IN (%1, %2)").arg(quelle).arg(gegen)).toInt(), 0);
    EXPECT_FALSE(Ids(f).contains(quelle));

    // Salary split: the household's salary assistant asks for the year of its wage-tax library.
    const int gehalt = Wert(QStringLiteral("SELECT MAX(BuchungID) FROM Buchung WHERE KontoID = 1 AND Kategorie1 = 'Gehalt'")).toInt();
    f->RefreshBuchungsliste(false, gehalt);
    Klicke(f, gehalt);
    EXPECT_TRUE(Eintrag(f, "mGehaltsSplitt")->isEnabled());
    EXPECT_FALSE(Eintrag(f, "mkt_Hypotheke")->isEnabled());
    {
        auto nein = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrNo});
        ScopedMsgBoxHandler antwort(nein);
        Eintrag(f, "mGehaltsSplitt")->trigger();
        ASSERT_FALSE(nein->requests().isEmpty());
        EXPECT_TRUE(nein->requests().last().text.startsWith(QStringLiteral("Die Datei mit den Berechnungsinformationen"))) << nein->requests().last().text.toStdString();
    }

    // The statement printed to PDF through the work area's link.
    // The print window asks with its dialog (which offers the preview); OK prints all pages.
    reports::test::DialogAntwort([](reports::TFormDruDlg& d) { d.BtnOKClick(); });
    TObjArbeitsbereich::Instance().AnchorClick(QStringLiteral("mKontoauszug"));
    const QStringList jobs = QDir(druckOrdner.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(jobs.size(), 1);
    const QString text = Ausgabe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), druckOrdner.filePath(jobs.first()), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Kontoauszug vom: "))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Muster Maschinenbau GmbH")));

    // The list as a spreadsheet: its cells and the amount column's number format.
    const QString xlsx = QDir(QDir::tempPath()).filePath(QStringLiteral("px-h-liste-%1.xlsx").arg(QCoreApplication::applicationPid()));
    QStringList geoeffnet;
    ListenExportHooks().AskFile = [&](bool) { return xlsx; };
    ListenExportHooks().Open = [&](const QString& d) { geoeffnet << d; };
    TObjArbeitsbereich::Instance().AnchorClick(QStringLiteral("mExcel"));
    EXPECT_EQ(geoeffnet, QStringList{xlsx});
    const QString strings = Ausgabe(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
    EXPECT_TRUE(strings.contains(QStringLiteral("Muster Maschinenbau GmbH")));
    const QString blatt = Ausgabe(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    EXPECT_TRUE(blatt.contains(QStringLiteral("<v>3150</v>"))) << blatt.left(300).toStdString();
    // The running balance ("Stand") is a number as well: a cell of its column holds a value, never a text.
    {
        const int stand = g->SpalteVon(QStringLiteral("gcolStandEUR"));
        ASSERT_GE(stand, 0);
        ASSERT_TRUE(g->ColVisible(stand));
        int x = 0;
        for (int c = 0; c < stand; ++c)
            if (g->ColVisible(c) && g->ColWidth(c) > 0)
                ++x;
        const QString spalte = QString(QChar(u'A' + x));
        int zahlen = 0;
        static const QRegularExpression zelle(QStringLiteral("<c r=\"([A-Z]+)(\\d+)\"([^>]*)>(.*?)</c>"));
        for (const QRegularExpressionMatch& m : zelle.globalMatch(blatt)) {
            if (m.captured(1) != spalte || m.captured(2) == QLatin1String("1"))
                continue;
            EXPECT_FALSE(m.captured(3).contains(QStringLiteral("t=\""))) << "row " << m.captured(2).toStdString() << ": " << m.captured(0).toStdString();
            zahlen += m.captured(4).startsWith(QStringLiteral("<v>")) ? 1 : 0;
        }
        EXPECT_GT(zahlen, 0) << blatt.left(600).toStdString();
    }
    const QString stile = Ausgabe(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/styles.xml")});
    EXPECT_TRUE(stile.contains(QStringLiteral("numFmt "))) << stile.left(300).toStdString();
    QFile::remove(xlsx);

    // HTML: an existing file is replaced whole, every cell escaped, nothing left beside it.
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("UPDATE Buchung SET Empfaenger = '<i>Kiosk</i>' WHERE BuchungID = %1").arg(gehalt));
        q->ExecSql();
    }
    f->RefreshBuchungsliste(false, gehalt);
    QTemporaryDir ablage;
    const QString htm = ablage.filePath(QStringLiteral("liste.htm"));
    {
        QFile alt(htm);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alter Inhalt");
    }
    ListenExportHooks().AskFile = [&](bool html) { return html ? htm : QString(); };
    TObjArbeitsbereich::Instance().AnchorClick(QStringLiteral("mHTML"));
    QFile neu(htm);
    ASSERT_TRUE(neu.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(neu.readAll());
    EXPECT_FALSE(inhalt.contains(QStringLiteral("alter Inhalt")));
    EXPECT_TRUE(inhalt.contains(QStringLiteral("&lt;i&gt;Kiosk&lt;/i&gt;")));
    EXPECT_FALSE(inhalt.contains(QStringLiteral("<i>Kiosk")));
    EXPECT_EQ(QDir(ablage.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("liste.htm")});
}
