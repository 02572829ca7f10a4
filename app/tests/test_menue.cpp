// The main menu on the program's own wiring and the sample database: every item as a user clicks it,
// and no command without a way in.
#include "../../bookings/tests/ProgrammAmBeispiel.h"
#include "base/uObjParam.h"
#include "controls/set/uVeltrumControls.h"
#include "exchange/assistant/frmImport2006.h"
#include "exchange/assistant/uImportFluss.h"
#include "exchange/export/frmExport.h"
#include "platform/Paths.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/main/uHauptmenue.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/Lesbarkeit.h"
#include "testsupport/MenuWalk.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDirIterator>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QRegularExpression>
#include <QSet>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <iostream>

using namespace px;
using namespace px::shell;

namespace {

// Receives the addresses the program hands to the desktop.
class UrlEmpfaenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // setUrlHandler finds this slot by the name "oeffnen" at run time, so renaming it here without
    // changing the string in SetUp compiles but delivers no address.
    void oeffnen(const QUrl& url) { urls << url; }
};

// What a user cannot read in a window, each finding once, with the first item that showed it.
struct Lesbarkeit {
    QStringList befunde;
    QSet<QString> gesehen;
    void Pruefen(QWidget* fenster, const QString& von)
    {
        // The finding is compared without the item's name, so one shared by many pages, say a
        // cut-off label in the main window, is listed once under the item that met it first.
        for (const QString& b : px::test::LesbarkeitsBefunde(fenster))
            if (!gesehen.contains(b)) {
                gesehen.insert(b);
                befunde << von + QStringLiteral(": ") + b;
            }
    }
};

// Every modal dialog that opens is noted, pictured, looked at and closed again, as a user who only looks.
class ModalWaechter {
public:
    // The timer does the work while a dialog's own event loop holds up the code that opened it:
    // the click returns once the tick below has closed the dialog. The watcher must therefore
    // exist before the click.
    ModalWaechter()
    {
        m_timer.setInterval(15);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->isVisible())
                return;
            // Later ticks on the same dialog skip the recording and go on closing it. m_letzter
            // turns null when a dialog is deleted, so a new one at the same address still counts
            // as new.
            if (m != m_letzter) {
                m_letzter = m;
                gesehen << (m->windowTitle().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->windowTitle());
                // The number is the count of dialogs since the watcher was made, not since the
                // item changed: if two were seen before, this item's first picture ends in "-3".
                if (!bildName.isEmpty())
                    px::bookings::e2e::Grab(m, bildName + QStringLiteral("-") + QString::number(gesehen.size()) + QStringLiteral(".png"));
                if (lesbarkeit)
                    lesbarkeit->Pruefen(m, von + QStringLiteral(" › ") + gesehen.last());
                // Ticks one to three call reject(), the fourth and later ones close(). A modal
                // widget that is no QDialog gets close() at once.
                m_versuche = 0;
            }
            // A dialog that stays after its cancel is closed the hard way, so no run waits for ever.
            if (auto* d = qobject_cast<QDialog*>(m); d && m_versuche++ < 3)
                d->reject();
            else
                m->close();
        });
        m_timer.start();
    }
    QStringList gesehen;
    QString bildName;
    // The item that opened the dialog, and where its findings go.
    QString von;
    Lesbarkeit* lesbarkeit = nullptr;

private:
    QTimer m_timer;
    QPointer<QWidget> m_letzter;
    int m_versuche = 0;
};

// What a user could notice, taken once before and once after a click. The first three are running
// totals, so a rise means that something new came in between.
struct Spur {
    qsizetype modale = 0, meldungen = 0, urls = 0;
    int seitenIndex = -1, seiten = 0;
    QString seite;
    // A page deleted by the click reads null here afterwards, even in the earlier snapshot, so a
    // successor at the same address is not taken for it.
    QPointer<QWidget> form;
    // Plain pointers: the earlier snapshot's are compared by address alone, while the later one's
    // are also used as windows, which has to happen before FensterSchliessen closes them.
    QSet<QWidget*> fenster;
};

class Menue : public px::bookings::e2e::ProgrammAmBeispiel {
protected:
    void SetUp() override
    {
        ProgrammAmBeispiel::SetUp();
        // URL handlers hold for the whole process, so links are caught here instead of opening a
        // browser or mail program, and TearDown takes them back.
        for (const char* schema : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(schema), &urls, "oeffnen");
    }
    void TearDown() override
    {
        for (const char* schema : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
        ProgrammAmBeispiel::TearDown();
    }
    Spur Jetzt(const ModalWaechter& waechter) const
    {
        Spur s;
        s.modale = waechter.gesehen.size();
        s.meldungen = boxes->requests().size();
        s.urls = urls.urls.size();
        const TObjHistory& h = TObjHistory::Instance();
        s.seitenIndex = h.CurrentIndex();
        s.seiten = h.Count();
        s.seite = h.CurrentFormName() + QLatin1Char('|') + h.PageName();
        s.form = h.GetCurrentForm();
        // Menus are left out because one still open from the click would pass for a window the
        // item opened.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !qobject_cast<QMenu*>(t))
                s.fenster.insert(t);
        return s;
    }
    // What the click changed, as a user would notice it; empty when nothing.
    QString Wirkung(const Spur& vor, const Spur& nach) const
    {
        // The first change found names the effect: a click that brings up a dialog and also
        // changes the page gives "Dialog". The menu walk reads the prefixes "Seite " and "Meldung:
        // ", so their wording has to match there.
        if (nach.modale > vor.modale)
            return QStringLiteral("Dialog");
        if (nach.meldungen > vor.meldungen)
            return QStringLiteral("Meldung: ") + boxes->requests().last().text.left(60);
        if (nach.urls > vor.urls)
            return QStringLiteral("Adresse ") + urls.urls.last().toString();
        // The history's index and count are compared too, so opening a page of the same name as a
        // new entry counts as an effect.
        if (nach.seite != vor.seite || nach.form != vor.form || nach.seitenIndex != vor.seitenIndex || nach.seiten != vor.seiten)
            return QStringLiteral("Seite ") + nach.seite;
        for (QWidget* t : nach.fenster)
            if (!vor.fenster.contains(t))
                return QStringLiteral("Fenster ") + t->windowTitle();
        return {};
    }
    static void Abwarten()
    {
        // Handling one event may post others, so one round could leave follow-up work undone.
        // Nothing here waits for a timer that is not yet due.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // Closes the windows an item opened beside the main window.
    void FensterSchliessen(const Spur& vor)
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t != w.get() && !vor.fenster.contains(t) && !qobject_cast<QMenu*>(t))
                t->close();
        Abwarten();
    }
    // Every command item of the menu as a path of captions, in menu order.
    QList<QStringList> Pfade() const
    {
        QList<QStringList> out;
        // A std::function because the lambda calls itself for submenus; pfad is passed by value,
        // so sibling menus do not see one another's captions.
        std::function<void(QMenu*, QStringList)> gehen = [&](QMenu* m, QStringList pfad) {
            for (QAction* a : m->actions()) {
                if (a->isSeparator())
                    continue;
                if (a->menu()) {
                    // A greyed submenu cannot be opened.
                    if (a->isEnabled())
                        gehen(a->menu(), pfad + QStringList{a->text()});
                    // A submenu's caption is part of its items' paths and no path itself: Datei,
                    // Exportieren, Export-Assistent... is one path of three captions.
                    continue;
                }
                // Greyed and hidden commands are listed as well, and the caller has to skip them.
                // Captions keep their "&".
                out << (pfad + QStringList{a->text()});
            }
        };
        for (QAction* top : w->menuBar()->actions())
            if (top->menu())
                gehen(top->menu(), {top->text()});
        return out;
    }
    UrlEmpfaenger urls;
};

} // namespace

// Opens the top-level menus, then clicks the offered commands one by one and compares the state
// before and after. Findings gather in lists checked at the end, so one run can name several
// items.
TEST_F(Menue, EveryItemOpensItsPageOrDialogOrSaysWhy)
{
    // The top-level menus as the user sees them opened.
    for (QAction* top : w->menuBar()->actions()) {
        QMenu* m = top->menu();
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(w->menuBar(), Qt::LeftButton, {}, w->menuBar()->actionGeometry(top).center());
        Abwarten();
        EXPECT_TRUE(m->isVisible()) << test::MenuText(top->text()).toStdString();
        px::bookings::e2e::Grab(m, QStringLiteral("menu-%1.png").arg(test::MenuText(top->text()).toLower().replace(QLatin1Char(' '), QLatin1Char('-'))));
        m->hide();
        Abwarten();
    }

    ModalWaechter waechter;
    Lesbarkeit lesbar;
    waechter.lesbarkeit = &lesbar;
    QStringList ohneWirkung, geprueft, gedraengt;
    // A page leaves the menu column and the help the room their words need.
    auto* spalten = qobject_cast<QSplitter*>(w->findChild<QWidget*>(QStringLiteral("PanelArbeitsbereich"))->parentWidget());
    ASSERT_NE(spalten, nullptr);
    // The size the pages are pictured at.
    w->resize(1348, 796);
    Abwarten();
    const QList<QStringList> pfade = Pfade();
    // An empty or cut-short walk would leave the lists of findings empty too, and the test would
    // pass; the lower bound here and the one on geprueft prevent that.
    ASSERT_GT(pfade.size(), 90);
    for (const QStringList& pfad : pfade) {
        // Looked up afresh from its path on each turn, since the clicks before may have changed
        // the menus; a path that no longer leads to an item ends the test.
        QAction* a = test::MenuAction(*w, pfad);
        ASSERT_NE(a, nullptr);
        const QString text = pfad.join(QStringLiteral(" › ")).remove(QLatin1Char('&'));
        // Ending the program is the last step; hidden and greyed items are not offered to a user.
        if (a->objectName() == QLatin1String("mBeenden") || !a->isVisible() || !a->isEnabled())
            continue;
        SCOPED_TRACE(text.toStdString());
        geprueft << text;
        waechter.bildName = QStringLiteral("menu-item-") + a->objectName();
        waechter.von = text;
        QString wirkung;
        // From the start page, and once more from the bookings for an item whose page was shown already.
        for (const QString& von : {QStringLiteral("btnFinanzcenter"), QStringLiteral("btnBuchungscenter")}) {
            QTest::mouseClick(w->findChild<QToolButton*>(von), Qt::LeftButton);
            Abwarten();
            // Taken after the bar button's own page change has settled, or that change would be
            // credited to the menu item.
            const Spur vor = Jetzt(waechter);
            // A click that does not succeed leaves wirkung empty, so the item ends up among those
            // that do nothing.
            if (!test::ClickMenu(*w, pfad))
                break;
            Abwarten();
            const Spur nach = Jetzt(waechter);
            wirkung = Wirkung(vor, nach);
            // The page or window it opened, pictured and looked at as the user sees it.
            if (wirkung.startsWith(QLatin1String("Seite "))) {
                px::bookings::e2e::Grab(w.get(), QStringLiteral("menu-page-%1.png").arg(a->objectName()));
                lesbar.Pruefen(w.get(), text);
                const QList<int> sp = spalten->sizes();
                // A help of width 0 is closed and passes; one that is shown needs 120. Sizes of
                // 180, 900 and 0 pass, while 180, 900 and 100 are noted.
                if (sp.value(0) < 170 || (sp.value(2) > 0 && sp.value(2) < 120))
                    gedraengt << QStringLiteral("%1: Menüspalte %2, Hilfe %3 Punkte breit").arg(text).arg(sp.value(0)).arg(sp.value(2));
            }
            for (QWidget* t : nach.fenster)
                if (!vor.fenster.contains(t) && t != w.get()) {
                    px::bookings::e2e::Grab(t, QStringLiteral("menu-window-%1.png").arg(a->objectName()));
                    lesbar.Pruefen(t, text);
                }
            FensterSchliessen(vor);
            if (!wirkung.isEmpty())
                break;
        }
        std::cout << text.toStdString() << " [" << a->objectName().toStdString() << "] -> " << wirkung.toStdString() << std::endl;
        if (wirkung.isEmpty()) {
            ohneWirkung << text;
        } else if (wirkung.startsWith(QLatin1String("Meldung: "))) {
            // A message is an accepted answer, as the item says why it does not go on. "nicht
            // verfügbar" is not: it is the dispatcher's reply for an action that has no page
            // registered.
            EXPECT_FALSE(wirkung.contains(QStringLiteral("nicht verfügbar"))) << wirkung.toStdString();
        }
        ASSERT_TRUE(w->isVisible()) << "the main window went";
    }
    EXPECT_TRUE(ohneWirkung.isEmpty()) << "items that do nothing:\n  " << ohneWirkung.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(lesbar.befunde.isEmpty()) << "what a user cannot read:\n  " << lesbar.befunde.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(gedraengt.isEmpty()) << "pages too wide for the window:\n  " << gedraengt.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_GT(geprueft.size(), 80);

    // "Beenden" ends the program.
    ASSERT_TRUE(test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Beenden")}));
    Abwarten();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Menue, MnemonicsAreUniqueInEachMenuAndTheKnownShortcutsAreShown)
{
    std::function<void(QMenu*)> pruefen = [&](QMenu* m) {
        // A new set for each call, so a letter must be unique within one menu and may come again
        // in its submenus.
        QSet<QChar> belegt;
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || a->text().isEmpty())
                continue;
            const qsizetype i = a->text().indexOf(QLatin1Char('&'));
            EXPECT_GE(i, 0) << "no accelerator: " << a->text().toStdString();
            if (i >= 0 && i + 1 < a->text().size()) {
                // "S&icherheitseinstellungen..." has its "&" at 1 and gives "i". Lower case, since
                // the accelerator does not tell "V" from "v".
                const QChar c = a->text().at(i + 1).toLower();
                EXPECT_FALSE(belegt.contains(c)) << "twice in " << m->title().toStdString() << ": " << a->text().toStdString();
                belegt.insert(c);
            }
            if (a->menu())
                pruefen(a->menu());
        }
    };
    QSet<QChar> oben;
    for (QAction* top : w->menuBar()->actions()) {
        const QChar c = top->text().at(top->text().indexOf(QLatin1Char('&')) + 1).toLower();
        EXPECT_FALSE(oben.contains(c)) << top->text().toStdString();
        oben.insert(c);
        pruefen(top->menu());
    }
    const struct {
        const char* name;
        const char* taste;
    } kurz[] = {{"mNeueDatenbank", "Ctrl+N"}, {"mOeffnen", "Ctrl+O"}, {"mDrucken", "Ctrl+P"}, {"mBeenden", "Ctrl+Q"}, {"mHilfeSeite", "F1"}};
    for (const auto& k : kurz) {
        QAction* a = w->findChild<QAction*>(QString::fromLatin1(k.name));
        ASSERT_NE(a, nullptr) << k.name;
        // PortableText spells the keys in English whatever the system's language, where native
        // text may read "Strg+N".
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(k.taste)) << k.name;
    }
}

// Gathers the names a user can reach and lists the registered commands missing from them. Both
// sides must be lowered alike, or "mDrucken" and "mdrucken" would count as two.
TEST_F(Menue, EveryCommandHasAWayIn)
{
    // The ways a user has: menu items, bar buttons, and the links of the program's own pages.
    QSet<QString> wege;
    for (QAction* a : w->findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            wege.insert(a->objectName().toLower());
    for (QToolButton* b : w->findChildren<QToolButton*>())
        wege.insert(b->objectName().toLower());
    // The name ends at the first character outside the set. The umlauts have to be in it, or a
    // link to "mVermögen" would be cut to "mVerm" and the command reported as unreachable.
    static const QRegularExpression link(QStringLiteral("programmbefehl_([A-Za-z0-9äöüÄÖÜß]+)"));
    QDirIterator it(platform::installDataDir(), {QStringLiteral("*.htm"), QStringLiteral("*.html"), QStringLiteral("*.xml"), QStringLiteral("*.txt")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (const QRegularExpressionMatch& m : link.globalMatch(text))
            wege.insert(m.captured(1).toLower());
    }
    // A command reached through another row (an alias) has the other row's ways.
    bool mehr = true;
    // Repeated until a pass adds nothing, as an alias may lead to another that stands earlier in
    // the table. With A to B and B to C, a way to A gives B, then C. The set grows before each
    // repeat, so aliases in a circle end too.
    while (mehr) {
        mehr = false;
        for (const TCommandRow& row : CommandTable())
            if (row.kind == TCommandActionKind::Alias && wege.contains(row.name.toLower()) && !wege.contains(row.target.toLower())) {
                wege.insert(row.target.toLower());
                mehr = true;
            }
    }
    QStringList ohne;
    for (const QString& befehl : TProgrammbefehle::Instance().RegisteredCommands())
        if (!wege.contains(befehl.toLower()))
            ohne << befehl;
    ohne.sort();
    EXPECT_TRUE(ohne.isEmpty()) << "commands no user can reach:\n  " << ohne.join(QStringLiteral("\n  ")).toStdString();
}

TEST_F(Menue, ImportFromTheFileMenuStartsOnTheSourcePageAndBackReturnsFromEverySource)
{
    // The sample database takes imports with the switch the tests use.
    createObjParam({QStringLiteral("pennox"), QStringLiteral("/ModifyBspDB")}, QCoreApplication::applicationDirPath());
    QStringList besucht, ohneRueckweg;
    bool gesehen = false;
    // Set up before the click, because ClickMenu does not return while the modal wizard runs; the
    // timer fires inside the wizard's own event loop.
    QTimer::singleShot(0, [&] {
        auto* a = qobject_cast<exchange::TdlgImportAssistent*>(QApplication::activeModalWidget());
        ASSERT_NE(a, nullptr);
        // A failed ASSERT in the lambda leaves the lambda alone, not the test, so this flag tells
        // the code below that the checks were reached.
        gesehen = true;
        QWidget* quelle = a->Seite(QStringLiteral("TabImportQuelle"));
        EXPECT_EQ(a->ActivePage(), quelle);
        for (int r = 0; r < a->tblDatenquelle->rowCount(); ++r) {
            QTableWidgetItem* item = a->tblDatenquelle->item(r, 0);
            if (!(item->flags() & Qt::ItemIsEnabled))
                continue;
            a->tblDatenquelle->setCurrentCell(r, 0);
            if (!a->btnWeiter->isEnabled())
                continue;
            QTest::mouseClick(a->btnWeiter, Qt::LeftButton);
            besucht << item->text();
            // A source that keeps the wizard on this page counts as visited but has no way back to
            // try.
            if (a->ActivePage() == quelle)
                continue;
            EXPECT_TRUE(a->btnZurueck->isEnabled()) << item->text().toStdString();
            QTest::mouseClick(a->btnZurueck, Qt::LeftButton);
            if (a->ActivePage() != quelle)
                ohneRueckweg << item->text();
        }
        // Ends the modal loop, and with it the menu click that waits outside. Called through
        // QDialog, where reject() is public; being virtual, it still runs the wizard's own version
        // if there is one.
        static_cast<QDialog*>(a)->reject();
    });
    ASSERT_TRUE(test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Importieren...")}));
    ASSERT_TRUE(gesehen);
    EXPECT_GE(besucht.size(), 8) << besucht.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(ohneRueckweg.isEmpty()) << ohneRueckweg.join(QStringLiteral(", ")).toStdString();

    // Started on a source's page (the online centre's DTA link), back still leads to the source page.
    gesehen = false;
    // The flag was cleared first, as its value from the first run would otherwise hide a wizard
    // that did not open.
    QTimer::singleShot(0, [&] {
        auto* a = qobject_cast<exchange::TdlgImportAssistent*>(QApplication::activeModalWidget());
        ASSERT_NE(a, nullptr);
        gesehen = true;
        EXPECT_EQ(a->ActivePage(), a->Seite(QStringLiteral("TabImportDTA")));
        QTest::mouseClick(a->btnZurueck, Qt::LeftButton);
        EXPECT_EQ(a->ActivePage(), a->Seite(QStringLiteral("TabImportQuelle")));
        static_cast<QDialog*>(a)->reject();
    });
    exchange::ExecImportAssistent(exchange::QuelleID::DTA);
    EXPECT_TRUE(gesehen);
    // Parameters back to the bare program name, so the /ModifyBspDB switch does not outlast this
    // test.
    createObjParam({QStringLiteral("pennox")}, QCoreApplication::applicationDirPath());
}

TEST_F(Menue, TheExportWizardOffersEveryKindOnItsFirstPage)
{
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<exchange::TFormExport*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        gesehen = true;
        EXPECT_EQ(f->Seite(), 0);
        // isVisible() is true only when all parents are shown as well, so a button on a later page
        // of the wizard would fail here.
        for (QRadioButton* r : {f->RadioQIF, f->RadioArchiv, f->RadioSageKHK})
            EXPECT_TRUE(r->isVisible() && r->isEnabled()) << r->text().toStdString();
        f->reject();
    });
    ASSERT_TRUE(test::ClickMenu(*w, {QStringLiteral("Datei"), QStringLiteral("Exportieren"), QStringLiteral("Export-Assistent...")}));
    EXPECT_TRUE(gesehen);
}

TEST_F(Menue, TheConsumptionEvaluationsLinksOpenTheEvaluationChooser)
{
    auto* pane = w->findChild<QTextBrowser*>(QStringLiteral("ArbeitsPanel"));
    ASSERT_NE(pane, nullptr);
    for (const char* anker : {"mEinnahmenUndAusgaben", "mVermögen", "mMonatsJahresabschlüsse", "mBenutzerdef"}) {
        SCOPED_TRACE(anker);
        // Opened anew for each link, because following the one before has left this page.
        ASSERT_TRUE(test::ClickMenu(*w, {QStringLiteral("Auswertung"), QStringLiteral("Fahrzeuge")}));
        ASSERT_EQ(TObjHistory::Instance().CurrentFormName(), QStringLiteral("FormAuswertungFahrzeuge"));
        ASSERT_TRUE(pane->toHtml().contains(QString::fromUtf8(anker))) << "the link is in the work area";
        // The link as the work area's pane hands it on when the user clicks it.
        emit pane->anchorClicked(QUrl(QString::fromUtf8(anker)));
        QCoreApplication::processEvents();
        EXPECT_EQ(TObjHistory::Instance().CurrentFormName(), QStringLiteral("FormAuswertungsAuswahl"));
    }
    for (const MsgBoxRequest& r : boxes->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("nicht verfügbar"))) << r.text.toStdString();
}

TEST_F(Menue, CaptionsAreThoseOfTheirCommandsAndTheLastTutorTipWaitsForOne)
{
    const struct {
        const char* name;
        const char* text;
    } items[] = {
        {"mKennwort", "&Kennwort ändern..."},
        // "&Sicherheitseinstellungen" would take the "s" of "Daten&sicherung" in the same menu.
        {"mSicherheit", "S&icherheitseinstellungen..."},
        {"mKursakt", "&Kurse..."},
        {"MFahrzeuge", "&Fahrzeugkosten"},
        {"mNeuBenzin", "&Benzinquittung..."},
    };
    for (const auto& i : items) {
        QAction* a = w->findChild<QAction*>(QString::fromLatin1(i.name));
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(i.text)) << i.name;
    }
    QAction* tutor = w->findChild<QAction*>(QStringLiteral("mTutor"));
    ASSERT_NE(tutor, nullptr);
    EXPECT_FALSE(tutor->isVisible()) << "no tutor tip was shown yet";

    // The start page's views in the view menu, each reached by a letter of its own.
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnFinanzcenter")), Qt::LeftButton);
    QStringList ansicht;
    // The view menu's content goes by the page shown, so the start page has to be opened before
    // the menu is read.
    for (QAction* a : w->findChild<QAction*>(QStringLiteral("mItemAnsicht"))->menu()->actions())
        if (!a->isSeparator())
            ansicht << a->text();
    // The order counts too. "S&tandardansicht" uses "t" because "&Startseite anpassen" has taken
    // the "s".
    EXPECT_EQ(ansicht, (QStringList{QStringLiteral("&Zurück"), QStringLiteral("&Vor"), QStringLiteral("&Startseite anpassen"),
                                    QStringLiteral("S&tandardansicht")}));
}

TEST_F(Menue, TheBarMarksTheButtonOfThePageShownAndNoneOnAnEvaluation)
{
    // Notices on the way (the bookings' first call) are closed as a user who only looks does.
    ModalWaechter waechter;
    // The mark is the underlined font. Collecting the names of all marked buttons lets a second
    // mark left behind fail the comparison.
    const auto markiert = [this] {
        QStringList r;
        for (QToolButton* b : w->findChild<QWidget*>(QStringLiteral("PanelButtonLeiste"))->findChildren<QToolButton*>())
            if (b->font().underline())
                r << b->objectName();
        return r;
    };
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnAusgangskorb")), Qt::LeftButton);
    EXPECT_EQ(markiert(), QStringList{QStringLiteral("btnAusgangskorb")});
    ASSERT_TRUE(test::ClickMenu(*w, {QStringLiteral("Auswertung"), QStringLiteral("Nach Kategorien")}));
    EXPECT_EQ(TObjHistory::Instance().CurrentFormName(), QStringLiteral("FormAuswertung"));
    EXPECT_EQ(markiert(), QStringList()) << "an evaluation has no button of its own";
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnBuchungscenter")), Qt::LeftButton);
    EXPECT_EQ(markiert(), QStringList{QStringLiteral("btnBuchungscenter")});
    // Back to the evaluation and forward again: the mark follows.
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnZurueck")), Qt::LeftButton);
    // The pages so far were outbox, evaluation and bookings: the first step back shows the
    // evaluation, with no mark, the second the outbox, whose button is marked again.
    EXPECT_EQ(markiert(), QStringList());
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnZurueck")), Qt::LeftButton);
    EXPECT_EQ(markiert(), QStringList{QStringLiteral("btnAusgangskorb")});
}

TEST_F(Menue, SeiteDruckenPrintsTheStartPageTheBookingsAndTheConsumptionPagesAlsoByCtrlP)
{
    int gedruckt = 0, seiten = 0;
    const auto vorher = ShellDienste().PrintReport;
    // Stands in for the printer: counts the call, asks for the page count and paints the first
    // page into an image of the same size as the page, so the report's drawing code really runs.
    ShellDienste().PrintReport = [&](TDruckBericht& bericht, int) {
        ++gedruckt;
        seiten = bericht.SeitenZahl(QSizeF(595, 842));
        QImage bild(595, 842, QImage::Format_RGB32);
        QPainter p(&bild);
        bericht.MaleSeite(p, 1, QSizeF(595, 842));
        return true;
    };
    // Runs on each way out, including a failed ASSERT. The replacement refers to this test's local
    // variables and must not stay in the shared services after they are gone.
    const auto zurueck = qScopeGuard([&] { ShellDienste().PrintReport = vorher; });
    ModalWaechter waechter;
    QAction* drucken = w->findChild<QAction*>(QStringLiteral("mDrucken"));
    ASSERT_NE(drucken, nullptr);
    w->activateWindow();
        const struct {
        const char* name;
        QStringList weg;
    } seitenWege[] = {
        {"Startseite", {QStringLiteral("Wechseln zu"), QStringLiteral("Startseite")}},
        {"Buchungen", {QStringLiteral("Wechseln zu"), QStringLiteral("Buchungen")}},
        {"Fahrzeugkosten", {QStringLiteral("Wechseln zu"), QStringLiteral("Fahrzeugkosten")}},
        {"Strom, Wasser, Heizung", {QStringLiteral("Wechseln zu"), QStringLiteral("Strom, Wasser, Heizung")}},
    };
    for (const auto& s : seitenWege) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(test::ClickMenu(*w, s.weg));
        QCoreApplication::processEvents();
        // Without opening the menu: the item follows the page shown.
        EXPECT_TRUE(drucken->isEnabled());
        const int vor = gedruckt;
        // A shortcut reaches the active window only.
        QApplication::setActiveWindow(w.get());
        QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(gedruckt, vor + 1) << "Strg+P prints the page";
        EXPECT_GE(seiten, 1);
    }
    for (const MsgBoxRequest& r : boxes->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("nicht verfügbar"))) << r.text.toStdString();
}

#include "test_menue.moc"
