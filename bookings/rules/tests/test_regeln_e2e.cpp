// The rule list page and the rule editor end to end on the sample database, on the program's own
// wiring: opened from the main window's command, a rule built by clicking the links of its sentence,
// activated, moved, copied, and a mixed selection deleted.
#include "../../../shell/dialogs/tests/DialogDriver.h"

#include "../../tests/ProgrammAmBeispiel.h"
#include "app/CompositionRoot.h"
#include "base/MsgBox.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "bookings/categories/uKategorieBaum.h"
#include "bookings/commands/uBuchungenMassen.h"
#include "bookings/rules/frmRegelEingabe.h"
#include "bookings/rules/frmRegeln.h"
#include "bookings/rules/uObjRegeln.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "platform/Clock.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/main/frmMain.h"
#include "shell/main/uMainCommands.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

using namespace px;
using namespace px::bookings;
using namespace px::shell;

namespace {

using px::bookings::e2e::Grab;
using px::bookings::e2e::Wert;

// Clicks the link of the sentence with that name where it is drawn.
bool KlickeAnker(QTextBrowser* b, const QString& href)
{
    // Goes through the blocks and their fragments and takes the first one whose anchor equals
    // href. True means that the click was sent, not that the link had an effect; false means that
    // the sentence has no such link.
    QTextDocument* doc = b->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isAnchor() || f.charFormat().anchorHref() != href)
                continue;
            QTextCursor c(doc);
            c.setPosition(f.position());
            b->ensureCursorVisible();
            // The cursor is placed on the link and scrolled into view before its rectangle is
            // taken. cursorRect gives viewport coordinates, so a later scroll would make the point
            // wrong.
            b->setTextCursor(c);
            b->ensureCursorVisible();
            const QRect r = b->cursorRect(c);
            // The cursor rectangle lies on the left edge of the link's first character; three
            // pixels to the right is inside the link even if its text is short.
            const QPoint p(r.left() + 3, r.center().y());
            QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, p);
            // Leave at once: the click may replace the browser's text, and block and it would then
            // point into content that no longer exists.
            return true;
        }
    return false;
}

// Picks the entry of the next popup menu.
void ImPopup(const QString& text)
{
    // Call this before the click that opens the menu. A menu run with exec does not return until
    // it is closed, so only a timer that is already running can reach it from inside its event
    // loop.
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, text] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The menu is not open yet; the next tick looks again.
        if (!m)
            return;
        // Stopped before a key is sent, since choosing an entry can run further event loops in
        // which the timer would fire again. Deletion is deferred because this code runs in the
        // timer's own signal.
        timer->stop();
        timer->deleteLater();
        for (QAction* a : m->actions())
            if (a->text() == text) {
                m->setActiveAction(a);
                QTest::keyClick(m, Qt::Key_Return);
                return;
            }
        // Without a matching entry the menu is closed, so that the waiting caller goes on and the
        // test fails at its next expectation instead of hanging.
        m->close();
    });
    timer->start();
}

class RegelnE2E : public px::bookings::e2e::ProgrammAmBeispiel {};

const TArbeitsbereichElement* Link(const QString& anchor)
{
    // Callers look the element up again for each check, because Enabled follows the current
    // selection. The result is null if the work area has no such anchor, hence the check for null
    // before the first use.
    for (const TArbeitsbereichElement& e : TObjArbeitsbereich::Instance().Elements())
        if (e.Anchor == anchor)
            return &e;
    return nullptr;
}

} // namespace

TEST_F(RegelnE2E, RuleBuiltByItsLinksActivatedMovedCopiedAndDeleted)
{
    EXPECT_TRUE(UeberMenue(QStringLiteral("mAutomatismen")));
    TFormRegeln* seite = FormRegeln();
    ASSERT_NE(seite, nullptr) << "the menu command opens the page";
    EXPECT_EQ(TObjHistory::Instance().PageName(), QStringLiteral("Automatismen"));
    const int vorher = seite->Zeilen();
    ASSERT_GT(vorher, 0);

    // "Neu": a category rule for every account, built by clicking its links.
    bool gegriffen = false;
    px::shell::test::OnModal<TFormRegelEingabe>([&gegriffen](TFormRegelEingabe* d) {
        // The third entry of the list is the category rule; the stored TypNr of 8 further down
        // confirms it.
        d->LBRegel->setCurrentIndex(2);
        QTextBrowser* satz = d->PanelHtml;
        EXPECT_TRUE(KlickeAnker(satz, QStringLiteral("Aktiv")));
        EXPECT_TRUE(d->Zustand().OffenePlatzhalter() > 0);
        EXPECT_FALSE(d->Zustand().aktiv) << "placeholders block the activation";
        EXPECT_TRUE(satz->toPlainText().contains(QString(3, QLatin1Char('?')))) << "the placeholders blink";
        EXPECT_TRUE(KlickeAnker(satz, QStringLiteral("TeilBetrag")));
        EXPECT_TRUE(d->Zustand().betragTest);
        EXPECT_FALSE(satz->toPlainText().contains(QString(3, QLatin1Char('?')))) << "the next click ends the blinking";
        // Every handler for a nested dialog is registered before the click that opens it, because
        // the click returns only after that dialog has been closed.
        px::shell::test::OnModal<TFormRegelnEingabeDialog>([](TFormRegelnEingabeDialog* v) {
            v->EditBetrag->setValue(-42.5);
            // The range is entered as negative on purpose: it has to be stored as 2,00, while the
            // amount keeps its sign as -42,50.
            v->EditBereich->setValue(-2);
            QTest::mouseClick(v->btnOK, Qt::LeftButton);
        });
        EXPECT_TRUE(KlickeAnker(satz, QStringLiteral("Betrag")));
        px::shell::test::OnModal<TFormKategorienAuswahl>([](TFormKategorienAuswahl* k) {
            for (QTreeWidgetItemIterator it(k->DBTreeListKategorienAW); *it; ++it)
                if (KategorieIdVon(*it) == 131)
                    k->DBTreeListKategorienAW->setCurrentItem(*it);
            // OK is pressed after the loop, so a missing category 131 shows up in the check of
            // kategorie and does not leave the dialog open.
            QTest::mouseClick(k->btnOk, Qt::LeftButton);
        });
        EXPECT_TRUE(KlickeAnker(satz, QStringLiteral("Kategorie")));
        EXPECT_EQ(d->Zustand().kategorie, 131);
        ImPopup(QStringLiteral("alle Konten"));
        EXPECT_TRUE(KlickeAnker(satz, QStringLiteral("Konto")));
        EXPECT_EQ(d->Zustand().konto, 0);
        // The same link as at the start. Now category and account are chosen and the amount test
        // is on, so nothing blocks the activation.
        EXPECT_TRUE(KlickeAnker(satz, QStringLiteral("Aktiv")));
        EXPECT_TRUE(d->Zustand().aktiv);
        d->EditBezeichnung->setText(QStringLiteral("Lebensmittel & <Getränke>"));
        d->resize(700, 520);
        Grab(d, QStringLiteral("regel-editor.png"));
        // Set as the last step before OK. If the dialog never opened, it stays false and the test
        // stops there instead of failing on each query.
        gegriffen = true;
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    // Runs the whole dialog: the call comes back after the handler above has pressed OK, so the
    // new row can be checked right away.
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_Neueregel"));
    ASSERT_TRUE(gegriffen);
    ASSERT_EQ(seite->Zeilen(), vorher + 1);
    // The name is searched with its raw special characters, which also proves that it was stored
    // unescaped.
    const int neu = Wert(QStringLiteral("SELECT RegelID FROM Regeln WHERE Benennung = 'Lebensmittel & <Getränke>'")).toInt();
    ASSERT_GT(neu, 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT TypNr FROM Regeln WHERE RegelID = %1").arg(neu)).toInt(), 8);
    EXPECT_NE(Wert(QStringLiteral("SELECT Aktiv FROM Regeln WHERE RegelID = %1").arg(neu)).toInt(), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT E1 FROM Regeln WHERE RegelID = %1").arg(neu)).toInt(), 131);
    EXPECT_EQ(Wert(QStringLiteral("SELECT T3 FROM Regeln WHERE RegelID = %1").arg(neu)).toString(), QStringLiteral("-42,50"));
    // Both joins and both modes still have their defaults, because only the amount was set; the
    // 2,00 comes from the entered -2.
    EXPECT_EQ(Wert(QStringLiteral("SELECT RegelFlag FROM Regeln WHERE RegelID = %1").arg(neu)).toString(), QStringLiteral("UU11(2,00)"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Max(SortID) FROM Regeln")).toInt(), Wert(QStringLiteral("SELECT SortID FROM Regeln WHERE RegelID = %1").arg(neu)).toInt());

    // The engine categorises a received entry as the new rule says: the amount within 2,00 of -42,50.
    const auto kategorieFuer = [](double betrag) {
        // A new engine object for each call, so no result of an earlier entry can be taken for the
        // category of this one.
        TObjRegeln regeln;
        regeln.Reset();
        regeln.SetKontoID(1);
        regeln.SetEmpfName(QStringLiteral("Testmarkt Nord"));
        regeln.SetVZweckA(QStringLiteral("Bon 4711"));
        regeln.SetBetrag(betrag);
        regeln.SetWaehrung(QStringLiteral("EUR"));
        regeln.Apply(false);
        return regeln.KategorieID();
    };
    // The distances from -42,50 are 1,50 here, exactly 2,00 for -44,50 and 2,50 for -45,00. The
    // last check only excludes category 131, since another rule may still assign a different one.
    EXPECT_EQ(kategorieFuer(-41.0), 131);
    EXPECT_EQ(kategorieFuer(-44.5), 131) << "the tolerance is inclusive";
    EXPECT_NE(kategorieFuer(-45.0), 131);

    // The new rule is last: it can move up, not down; moving swaps the two SortIDs.
    ASSERT_TRUE(seite->Waehle(neu));
    ASSERT_NE(Link(QStringLiteral("m_PrioPlus")), nullptr);
    EXPECT_TRUE(Link(QStringLiteral("m_PrioPlus"))->Enabled);
    EXPECT_FALSE(Link(QStringLiteral("m_PrioMinus"))->Enabled);
    // The new rule stands in the last row, so its predecessor is one row above. Both SortIDs are
    // read before the move, as the swap can be proved only against the old values.
    const int zeile = seite->Zeilen() - 1;
    const int vorgaenger = seite->RegelIdIn(zeile - 1);
    const int sortNeu = Wert(QStringLiteral("SELECT SortID FROM Regeln WHERE RegelID = %1").arg(neu)).toInt();
    const int sortVor = Wert(QStringLiteral("SELECT SortID FROM Regeln WHERE RegelID = %1").arg(vorgaenger)).toInt();
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_PrioPlus"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT SortID FROM Regeln WHERE RegelID = %1").arg(neu)).toInt(), sortVor);
    EXPECT_EQ(Wert(QStringLiteral("SELECT SortID FROM Regeln WHERE RegelID = %1").arg(vorgaenger)).toInt(), sortNeu);
    EXPECT_EQ(seite->RegelIdIn(zeile - 1), neu);
    EXPECT_EQ(seite->Ausgewaehlt(), QList<int>{neu}) << "the moved rule stays selected";

    // Copy: same name and settings, a new ID, last.
    TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_kopieren"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Regeln WHERE Benennung = 'Lebensmittel & <Getränke>'")).toInt(), 2);
    // Excluding the original's ID identifies the copy only because the count above was exactly 2.
    const int kopie = Wert(QStringLiteral("SELECT RegelID FROM Regeln WHERE Benennung = 'Lebensmittel & <Getränke>' AND RegelID <> %1").arg(neu)).toInt();
    EXPECT_EQ(Wert(QStringLiteral("SELECT RegelFlag FROM Regeln WHERE RegelID = %1").arg(kopie)).toString(), QStringLiteral("UU11(2,00)"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Max(SortID) FROM Regeln")).toInt(), Wert(QStringLiteral("SELECT SortID FROM Regeln WHERE RegelID = %1").arg(kopie)).toInt());
    ASSERT_EQ(seite->Zeilen(), vorher + 2);

    // A mixed selection: the new rule and the first system rule.
    const int system = Wert(QStringLiteral("SELECT RegelID FROM Regeln WHERE SystemRegel <> 0 AND Aktiv <> 0 ORDER BY SortID")).toInt();
    ASSERT_GT(system, 0);
    // Selects the user rule alone; the loop then adds the system rule's row. Its flags contain no
    // Clear, so the first row stays selected.
    seite->Waehle(neu);
    for (int r = 0; r < seite->Zeilen(); ++r)
        if (seite->RegelIdIn(r) == system)
            seite->DBGridRegeln->selectionModel()->select(seite->DBGridRegeln->model()->index(r, 0),
                                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(seite->Ausgewaehlt().size(), 2);
    // Editing and moving need a single rule and are disabled for two; deleting works on the whole
    // selection.
    EXPECT_FALSE(Link(QStringLiteral("m_Bearbeiten"))->Enabled);
    EXPECT_FALSE(Link(QStringLiteral("m_PrioPlus"))->Enabled);
    EXPECT_TRUE(Link(QStringLiteral("m_löschen"))->Enabled);
    auto ja = std::make_shared<ScriptedMsgBoxHandler>(QList<int>{mrYes});
    {
        ScopedMsgBoxHandler frage(ja);
        // Answers each notice with OK and counts it. Question and notice take different routes:
        // the question goes to the scripted handler above, the notice is a modal window. Both
        // helpers end with this block.
        px::shell::test::ModalCounter hinweise(mrOk);
        TObjArbeitsbereich::Instance().CallAnchor(QStringLiteral("m_löschen"));
        EXPECT_EQ(hinweise.count, 1) << "one notice for the system rule";
    }
    // One question covers both rules; asking per rule would give two requests.
    ASSERT_EQ(ja->requests().size(), 1);
    EXPECT_EQ(ja->requests()[0].text, QStringLiteral("Wollen Sie die Regeln wirklich löschen?"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Regeln WHERE RegelID = %1").arg(neu)).toInt(), 0) << "the user rule is gone";
    // Deleting a system rule only switches it off. The query above picked one that was active,
    // otherwise this check would prove nothing.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Aktiv FROM Regeln WHERE RegelID = %1").arg(system)).toInt(), 0) << "the system rule is off";
    EXPECT_EQ(Wert(QStringLiteral("SELECT Count(*) FROM Regeln WHERE RegelID = %1").arg(system)).toInt(), 1);
    // Two rows were added, the new rule and its copy, and one has been deleted.
    EXPECT_EQ(seite->Zeilen(), vorher + 1);
    Grab(w.get(), QStringLiteral("regeln.png"));
}

// Applying the rules to an account's bookings reports as changed exactly the bookings whose row
// differs afterwards; a second run changes and reports nothing.
TEST_F(RegelnE2E, ApplyingTheRulesCountsTheBookingsReallyChanged)
{
    // Takes the account with the most bookings that meet the same conditions as the comparison
    // below, to have as many rows as possible to compare.
    const int konto = Wert(QStringLiteral("SELECT KontoID FROM Buchung WHERE Standort = 3 AND SplittID = 0 GROUP BY KontoID ORDER BY Count(*) DESC LIMIT 1")).toInt();
    // Turns each booking into one line of text with its fields separated by bars. ifnull is needed
    // because joining a NULL makes the whole line NULL, and group_concat would drop that booking.
    // Amounts are compared in whole hundredths, so tiny differences in the floating point value do
    // not count as a change.
    const QString zeilen = QStringLiteral(
        "SELECT group_concat(z, char(10)) FROM (SELECT BuchungID || '|' || ifnull(Empfaenger,'') || '|' || ifnull(EmpfBLZ,'') || '|' || "
        "ifnull(EmpfKontonummer,'') || '|' || ifnull(Verwendungszweck1bis8,'') || '|' || ifnull(Verwendungszweck9bis16,'') || '|' || "
        "ifnull(Vorgang,'') || '|' || Round(BetragEUR * 100) || '|' || Round(ifnull(MwstSatz,0) * 100) || '|' || KategorieID1 || '|' || "
        "ifnull(KategorieID2,0) || '|' || ifnull(KategorieID3,0) || '|' || ifnull(KategorieID4,0) || '|' || ifnull(KategorieID5,0) || '|' || "
        "ifnull(GegenkontoID,0) || '|' || ifnull(EmpfAdressID,0) AS z FROM Buchung WHERE KontoID = %1 AND Standort = 3 AND SplittID = 0 "
        "ORDER BY BuchungID)").arg(konto);
    QList<int> ids;
    for (const QString& z : Wert(zeilen).toString().split(QLatin1Char('\n')))
        ids << z.section(QLatin1Char('|'), 0, 0).toInt();
    ASSERT_GT(ids.size(), 20);
    // This snapshot must be taken before the rules run. It has the same order by BuchungID as the
    // later one, so equal positions mean the same booking.
    const QStringList vorher = Wert(zeilen).toString().split(QLatin1Char('\n'));
    const int gemeldet = RegelnAnwenden(ids, konto);
    const QStringList nachher = Wert(zeilen).toString().split(QLatin1Char('\n'));
    ASSERT_EQ(vorher.size(), nachher.size());
    // Counts bookings and not fields: a row with a new payee and a new category counts once, as
    // the reported number should.
    int anders = 0;
    for (int i = 0; i < vorher.size(); ++i)
        if (vorher[i] != nachher[i])
            ++anders;
    EXPECT_EQ(gemeldet, anders);
    // The first run has already given the bookings their final values, so applying the rules again
    // must find nothing to change.
    EXPECT_EQ(RegelnAnwenden(ids, konto), 0);
}
