// The counter-booking question on a real data file: what it shows of both halves of a transfer and
// which answer each button gives.
#include "base/NumberDate.h"
#include "bookings/transfers/frmGegenbuchungLoeschen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace px;
using namespace px::bookings;
using namespace px::test;

namespace {

// Runs the action on the dialog once it is shown modally; counts the dialogs shown.
struct DialogFahrer {
    std::function<void(TFormGegenbuchungLoeschen*)> aktion;
    int gezeigt = 0;
    QTimer timer;
    DialogFahrer()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* d = qobject_cast<TFormGegenbuchungLoeschen*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            ++gezeigt;
            if (aktion)
                aktion(d);
            else
                d->reject();
        });
        timer.start();
    }
};

struct Gegenbuchung : EntitiesDb {
    TDzoBuchung* b = nullptr;
    TDzoKontoIntern* k = nullptr;
    int giro = 0, spar = 0, quelle = 0, gegen = 0;

    void SetUp() override
    {
        EntitiesDb::SetUp();
        platform::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
        b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
        k = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
        ASSERT_TRUE(b && k);
        giro = konto(QStringLiteral("Girokonto"), KontoTyp::Girokonto, 0);
        spar = konto(QStringLiteral("Sparbuch"), KontoTyp::Sparbuch, 0);
        quelle = add(giro, -100, toDayNumber(QDate(2024, 5, 3)) + 0.25, QStringLiteral("Sparrate Mai"));
        b->CreateUmbuchung(quelle, spar, true);
        gegen = scalar(QStringLiteral("SELECT Max(BuchungID) FROM Buchung WHERE KontoID = %1 AND GegenkontoID = %2").arg(spar).arg(giro)).toInt();
        ASSERT_GT(gegen, 0);
    }
    void TearDown() override
    {
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    int add(int kontoId, double betrag, double valuta, const QString& zweck)
    {
        tKeyValueBearbeitung r, a;
        r.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        r.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        r.AddInteger(QStringLiteral("KontoId"), kontoId);
        r.AddInteger(QStringLiteral("EmpfAdressID"), 0);
        r.AddString(QStringLiteral("Inhaberkontoname"), QStringLiteral("Girokonto"));
        r.AddString(QStringLiteral("Empfaenger"), QStringLiteral("Familie <Muster>"));
        r.AddString(QStringLiteral("EmpfKontonummer"), QStringLiteral("12345679"));
        r.AddString(QStringLiteral("Verwendungszweck1bis8"), zweck);
        r.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        r.AddFloat(QStringLiteral("BetragEur"), betrag);
        r.AddFloat(QStringLiteral("Valuta"), valuta);
        r.AddFloat(QStringLiteral("Buchungsdatum"), valuta);
        r.AddInteger(QStringLiteral("Standort"), Standort::Real);
        r.AddString(QStringLiteral("FehlerNichtAnzeigen"), QStringLiteral("1"));
        b->ExecuteAktion(r, a);
        EXPECT_EQ(a.GetInteger(QStringLiteral("RC")), 0) << a.GetText().toStdString();
        return a.GetInteger(QStringLiteral("BuchungID"));
    }
    // What the dialog showed when it came up, and the answer a click on the button gave.
    struct Gesehen {
        QString text, buchung, gegenbuchung, gegenTitel, neinText;
        bool ja = false, zuruecksetzen = false, ueberspringenSichtbar = false, ueberspringenAn = false;
    };
    int frage(bool loeschvorgang, QPushButton* TFormGegenbuchungLoeschen::*knopf, Gesehen& g, int& gefunden, QList<int>* erledigt = nullptr)
    {
        DialogFahrer fahrer;
        fahrer.aktion = [&g, knopf](TFormGegenbuchungLoeschen* d) {
            g.text = d->panelText->text();
            g.buchung = d->panelBuchungWerte->text();
            g.gegenbuchung = d->panelGegenbuchungWerte->text();
            g.gegenTitel = d->panelGegenbuchungTitel->text();
            g.neinText = d->btnNein->text();
            g.ja = d->btnJa->isVisible();
            g.zuruecksetzen = d->btnZuruecksetzen->isVisible();
            g.ueberspringenSichtbar = d->btnueberspringen->isVisible();
            g.ueberspringenAn = d->btnueberspringen->isEnabled();
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Löschen von Umbuchungen"));
            QTest::mouseClick(d->*knopf, Qt::LeftButton);
        };
        const int antwort = ExecGegenbuchungLoeschen(loeschvorgang, quelle, gefunden, erledigt);
        EXPECT_EQ(fahrer.gezeigt, 1);
        return antwort;
    }
};

} // namespace

TEST_F(Gegenbuchung, ShowsBothHalvesAndEachButtonGivesItsAnswer)
{
    const struct {
        const char* name;
        QPushButton* TFormGegenbuchungLoeschen::*knopf;
        int antwort;
    } faelle[] = {
        {"Löschen", &TFormGegenbuchungLoeschen::btnJa, GegenbuchungAntwort::Loeschen},
        {"Beibehalten", &TFormGegenbuchungLoeschen::btnNein, GegenbuchungAntwort::Beibehalten},
        {"Zurücksetzen", &TFormGegenbuchungLoeschen::btnZuruecksetzen, GegenbuchungAntwort::Zuruecksetzen},
        {"Überspringen", &TFormGegenbuchungLoeschen::btnueberspringen, GegenbuchungAntwort::Ueberspringen},
        {"Abbrechen", &TFormGegenbuchungLoeschen::btnAbbrechen, GegenbuchungAntwort::Abbrechen},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Gesehen g;
        int gefunden = -1;
        EXPECT_EQ(frage(true, f.knopf, g, gefunden), f.antwort);
        EXPECT_EQ(gefunden, gegen);
        EXPECT_EQ(g.text, QStringLiteral("Zu dieser Buchung existiert eine Gegenbuchung. Wie möchten Sie mit der Gegenbuchung verfahren?"));
        EXPECT_TRUE(g.ja && g.zuruecksetzen && g.ueberspringenSichtbar && g.ueberspringenAn);
        EXPECT_EQ(g.neinText, QStringLiteral("&Beibehalten"));
        EXPECT_TRUE(g.gegenTitel.contains(QStringLiteral("Gegenbuchung im Konto:")));
        // Each side with its account, date, payee (escaped), bank code "n/a" and amount.
        EXPECT_TRUE(g.buchung.contains(QStringLiteral("<b>Girokonto</b><br>03.05.2024<br>Familie &lt;Muster&gt;<br>12345679<br>n/a<br>"
                                                      "Sparrate Mai<br>-100,00 EUR")))
            << g.buchung.toStdString();
        EXPECT_TRUE(g.gegenbuchung.contains(QStringLiteral("<b>Sparbuch</b><br>03.05.2024<br>")) && g.gegenbuchung.contains(QStringLiteral("100,00 EUR")))
            << g.gegenbuchung.toStdString();
    }
    // Turning the transfer back into a plain booking: nothing to skip.
    Gesehen g;
    int gefunden = 0;
    EXPECT_EQ(frage(false, &TFormGegenbuchungLoeschen::btnAbbrechen, g, gefunden), GegenbuchungAntwort::Abbrechen);
    EXPECT_TRUE(g.ueberspringenSichtbar);
    EXPECT_FALSE(g.ueberspringenAn);
    // The dialog only asks.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Buchung WHERE BuchungID IN (%1, %2) AND Art = 15").arg(quelle).arg(gegen)).toInt(), 2);
}

TEST_F(Gegenbuchung, ACounterBookingAmongTheDeletedOnesIsAnsweredUnasked)
{
    QList<int> erledigt{gegen, 4711};
    int gefunden = 0;
    DialogFahrer fahrer;
    EXPECT_EQ(ExecGegenbuchungLoeschen(true, quelle, gefunden, &erledigt), GegenbuchungAntwort::Loeschen);
    QCoreApplication::processEvents();
    EXPECT_EQ(fahrer.gezeigt, 0);
    EXPECT_EQ(gefunden, gegen);
    EXPECT_EQ(erledigt, QList<int>{4711});
}

TEST_F(Gegenbuchung, WithoutACounterBookingOnlyOkAndCancelAreOffered)
{
    exec(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = %1").arg(gegen));
    for (const bool loeschvorgang : {true, false}) {
        SCOPED_TRACE(loeschvorgang ? "deleting" : "turning plain");
        Gesehen g;
        int gefunden = -1;
        EXPECT_EQ(frage(loeschvorgang, &TFormGegenbuchungLoeschen::btnNein, g, gefunden), GegenbuchungAntwort::Beibehalten);
        EXPECT_EQ(gefunden, 0);
        EXPECT_FALSE(g.ja || g.zuruecksetzen || g.ueberspringenSichtbar);
        EXPECT_EQ(g.neinText, QStringLiteral("&Ok"));
        EXPECT_TRUE(g.text.endsWith(loeschvorgang ? QStringLiteral("manuell oder brechen Sie den Löschvorgang ab.")
                                                  : QStringLiteral("manuell oder brechen Sie den Vorgang ab.")))
            << g.text.toStdString();
        EXPECT_TRUE(g.gegenTitel.contains(QStringLiteral("<b>nicht ermittelt</b>"))) << g.gegenTitel.toStdString();
        EXPECT_TRUE(g.gegenbuchung.isEmpty());
        EXPECT_TRUE(g.buchung.contains(QStringLiteral("Sparrate Mai")));
    }
}

TEST(GegenbuchungWerte, PurposeShortenedPastFiftyAndEmptyFieldsNotAvailable)
{
    const struct {
        const char* name;
        QString zweck;
        QString gezeigt;
    } faelle[] = {
        {"50 whole", QString(50, QLatin1Char('x')), QString(50, QLatin1Char('x'))},
        {"51 cut", QString(51, QLatin1Char('x')), QString(46, QLatin1Char('x')) + QStringLiteral("...")},
        {"empty", QString(), QStringLiteral("n/a")},
        {"markup escaped", QStringLiteral("<A href=\"x\">Link</A>"), QStringLiteral("&lt;A href=&quot;x&quot;&gt;Link&lt;/A&gt;")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TBuchungFelder b;
        b.Verwendungszweck1bis8 = f.zweck;
        b.Valuta = toDayNumber(QDate(2024, 12, 31));
        b.BetragEUR = 1234.5;
        const QStringList zeilen = GegenbuchungWerte(b).split(QStringLiteral("<br>"));
        ASSERT_EQ(zeilen.size(), 7);
        EXPECT_EQ(zeilen[0], QStringLiteral("<b>n/a</b>"));
        EXPECT_EQ(zeilen[1], QStringLiteral("31.12.2024"));
        EXPECT_EQ(zeilen[2], QString()) << "an empty payee stays empty";
        EXPECT_EQ(zeilen[3], QStringLiteral("n/a"));
        EXPECT_EQ(zeilen[4], QStringLiteral("n/a"));
        EXPECT_EQ(zeilen[5], f.gezeigt);
        EXPECT_EQ(zeilen[6], QStringLiteral("1.234,50 EUR"));
    }
}
