// The handheld exchange on the shared test database: the device files of both kinds read from
// fixtures, the review list before booking, only booked transactions leaving the device's file,
// the balances and latest bookings written for the device, and the folder of the last device.
#include "exchange/mobile/frmMobilPruefliste.h"
#include "exchange/mobile/uMobilSync.h"
#include "exchange/contacts/uOutlookimpexp.h"
#include "data/database/uDzoDatabase.h"
#include "entities/settings/uDzoUserDaten.h"
#include "entities/settings/uObjUser.h"
#include "platform/Paths.h"
#include "shell/commands/frmOptionen.h"
#include "base/Globals.h"
#include "base/NumberDate.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "platform/Registry.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "QtDruck.h"

#include <gtest/gtest.h>

using namespace px;
using namespace px::exchange;
using px::test::TestDbFixture;

namespace {

QByteArray Lies(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Mobil : TestDbFixture {
    QString ordner;
    QList<QList<TMobilTransaktion>> gezeigt;
    bool bestaetigen = true;
    void SetUp() override
    {
        TestDbFixture::SetUp();
        ordner = dir + QStringLiteral("/austausch");
        QDir().mkpath(ordner);
        SetMobilAustauschordner(ordner);
        SetMobilPruefliste([this](const TMobilGeraet&, const QList<TMobilTransaktion>& s) {
            gezeigt << s;
            return bestaetigen;
        });
    }
    void TearDown() override
    {
        SetMobilPruefliste({});
        TestDbFixture::TearDown();
    }
    void Fixture(const QString& name)
    {
        QFile::remove(ordner + u'/' + name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(PX_EXCHANGE_TESTDATA "/mobil/") + name, ordner + u'/' + name));
        QFile::setPermissions(ordner + u'/' + name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    static int Anzahl(const QString& sql) { return scalar(sql).toInt(); }
    QStringList Fragen() const
    {
        QStringList l;
        for (const MsgBoxRequest& r : boxes->requests())
            if (r.buttons == mbYesNo)
                l << r.text;
        return l;
    }
};

} // namespace

TEST(MobilDateien, BeideArtenGelesen)
{
    const TMobilDatei pda = LiesMobilTransaktionen(1, Lies(QStringLiteral(PX_EXCHANGE_TESTDATA "/mobil/Transaktionen")));
    ASSERT_EQ(pda.saetze.size(), 5);
    EXPECT_EQ(pda.rest, QStringList({QStringLiteral("19.03.2024"), QStringLiteral("1,00"), QStringLiteral("Teil")}));
    const TMobilTransaktion& a = pda.saetze[0];
    EXPECT_EQ(a.name, QStringLiteral("Bäckerei Müller"));
    EXPECT_TRUE(a.datumOk);
    EXPECT_EQ(formatDate(a.datum), QStringLiteral("15.03.2024"));
    EXPECT_EQ(qRound64((a.datum - std::floor(a.datum)) * 1440), 10 * 60 + 30);
    EXPECT_EQ(toCents(a.betrag), -2500);
    EXPECT_EQ(a.Zweck(), QStringLiteral("Brötchen                   und Kuchen"));
    EXPECT_FALSE(pda.saetze[2].datumOk);
    EXPECT_EQ(toCents(pda.saetze[4].betrag), 123450);

    const TMobilDatei nokia = LiesMobilTransaktionen(2, Lies(QStringLiteral(PX_EXCHANGE_TESTDATA "/mobil/Transaktionen.txt")));
    ASSERT_EQ(nokia.saetze.size(), 2);
    EXPECT_TRUE(nokia.rest.isEmpty());
    EXPECT_EQ(nokia.saetze[0].name, QStringLiteral("Café Ärger"));
    EXPECT_EQ(nokia.saetze[0].konto, QStringLiteral("Girokonto"));
    EXPECT_EQ(toCents(nokia.saetze[0].betrag), 123450);
    EXPECT_EQ(nokia.saetze[1].kontonummer, QStringLiteral("777"));
    EXPECT_EQ(nokia.saetze[1].Zweck(), QStringLiteral("Heizöl                     Lieferung 2"));
    EXPECT_EQ(formatDate(nokia.saetze[1].datum), QStringLiteral("21.03.2024"));
    // Written back, a file reads as the same records.
    EXPECT_EQ(SchreibeMobilTransaktionen(2, nokia.saetze), Lies(QStringLiteral(PX_EXCHANGE_TESTDATA "/mobil/Transaktionen.txt")));
    EXPECT_EQ(SchreibeMobilTransaktionen(2, {}), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(SchreibeMobilTransaktionen(1, pda.saetze, pda.rest), Lies(QStringLiteral(PX_EXCHANGE_TESTDATA "/mobil/Transaktionen")));
}

TEST_F(Mobil, PocketPCNachPrueflisteGebuchtUndNurGebuchteAusDerDatei)
{
    Fixture(QStringLiteral("Transaktionen"));
    const int buchungenVorher = Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung"));
    Answers({mrYes, mrOk});
    ASSERT_TRUE(SyncMobilClient(1));
    ASSERT_EQ(gezeigt.size(), 1);
    const QList<TMobilTransaktion>& liste = gezeigt[0];
    ASSERT_EQ(liste.size(), 5);
    EXPECT_TRUE(liste[0].grund.isEmpty());
    EXPECT_EQ(liste[0].kontoId, test::testdb::Giro);
    EXPECT_EQ(liste[2].grund, QStringLiteral("Das Datum \"kein Datum\" ist kein gültiges Datum."));
    EXPECT_EQ(liste[3].grund, QStringLiteral("Das Konto Unbekanntes Konto konnte nicht gefunden werden!"));
    EXPECT_EQ(liste[4].kontoId, test::testdb::OnlineGiro);

    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung")), buchungenVorher + 3);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 1 AND Art = 9 AND Standort = 3 AND Vorgang = 'Auszahlung' "
                                    "AND BetragEUR = -25 AND Empfaenger = 'Bäckerei Müller'")),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 2 AND Art = 1 AND Standort = 1 "
                                    "AND Vorgang = 'Überweisungsauftrag' AND BetragEUR = -25")),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 2 AND Art = 2 AND Vorgang = 'Lastschrift' AND BetragEUR = 1234.5")), 1);
    // The orders wait in the outbox, held back, each linked to its booking.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb a JOIN Buchung b ON b.BuchungID = a.BuchungID WHERE a.KontoID = 2 "
                                    "AND a.AkAktiv = %1 AND ((a.Vorgang = %2 AND a.AkBetrag = -25) OR (a.Vorgang = %3 AND a.AkBetrag = 1234.5))")
                          .arg(AkAktiv::Zurueckgestellt)
                          .arg(AkVorgang::Ueberweisung)
                          .arg(AkVorgang::Lastschrift)),
              2);
    // The transfer order keeps the payee's bank code and its currency.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE KontoID = 2 AND AkBetrag = -25 AND AkEmpfBLZ = '20030040' "
                                    "AND AkBetragWK = 'EUR'")),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE AkAktiv <> %1").arg(AkAktiv::Zurueckgestellt)),
              Anzahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb WHERE AkAktiv <> %1 AND KontoID <> 2").arg(AkAktiv::Zurueckgestellt)));
    // The account's balance follows its bookings.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT ROUND(Kontostand * 100) FROM KontoIntern WHERE KontoID = 1")),
              Anzahl(QStringLiteral("SELECT ROUND(SUM(BetragEUR) * 100) FROM Buchung WHERE KontoID = 1 AND Standort = 3 AND SplittID = 0")));

    // The refused two and the unfinished record stay for the next time.
    const TMobilDatei danach = LiesMobilTransaktionen(1, Lies(ordner + QStringLiteral("/Transaktionen")));
    ASSERT_EQ(danach.saetze.size(), 2);
    EXPECT_EQ(danach.saetze[0].datumText, QStringLiteral("kein Datum"));
    EXPECT_EQ(danach.saetze[1].konto, QStringLiteral("Unbekanntes Konto"));
    EXPECT_EQ(danach.rest.size(), 3);
    const QString summe = boxes->requests().last().text;
    EXPECT_TRUE(summe.contains(QStringLiteral("3 Buchungen importiert."))) << summe.toStdString();
    EXPECT_TRUE(summe.contains(QStringLiteral("Nr. 3: Das Datum"))) << summe.toStdString();
    EXPECT_TRUE(summe.contains(QStringLiteral("2 Aufträge liegen zurückgestellt"))) << summe.toStdString();

    for (const char* name : {"Konten", "Buchungen"}) {
        SCOPED_TRACE(name);
        const QFileInfo fi(ordner + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(fi.exists());
        EXPECT_TRUE(fi.permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_FALSE(fi.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
    }
    // The review list names what is booked and why the rest is not.
    TFormMobilPruefliste f(MobilGeraet(1), liste);
    ASSERT_EQ(f.tblPosten->rowCount(), 5);
    EXPECT_EQ(f.tblPosten->item(0, 0)->text(), QStringLiteral("15.03.2024"));
    EXPECT_EQ(f.tblPosten->item(0, 5)->text(), QStringLiteral("Offline-Buchung"));
    EXPECT_EQ(f.tblPosten->item(1, 5)->text(), QStringLiteral("Überweisung (zurückgestellt)"));
    EXPECT_EQ(f.tblPosten->item(2, 5)->text(), liste[2].grund);
    EXPECT_EQ(f.tblPosten->item(2, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("btnBuchen"))->isEnabled());
    // Declining the review list books nothing and keeps the file.
    bestaetigen = false;
    const QByteArray vorher = Lies(ordner + QStringLiteral("/Transaktionen"));
    Answers({mrYes});
    ASSERT_TRUE(SyncMobilClient(1));
    EXPECT_EQ(Lies(ordner + QStringLiteral("/Transaktionen")), vorher);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung")), buchungenVorher + 3);
}

TEST_F(Mobil, NokiaLeertSeineDateiBisAufDieMarkeUndFragtDannNichtMehr)
{
    Fixture(QStringLiteral("Transaktionen.txt"));
    Answers({mrYes, mrOk});
    ASSERT_TRUE(SyncMobilClient(2));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 1 AND Art = 9 AND Vorgang = 'Einzahlung' AND BetragEUR = 1234.5")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = 1 AND Art = 9 AND Vorgang = 'Auszahlung' AND Empfaenger = 'Ölhandel'")), 1);
    EXPECT_EQ(Lies(ordner + QStringLiteral("/Transaktionen.txt")), QByteArray("\xFF\xFE", 2));
    const int fragen = int(Fragen().size());
    EXPECT_EQ(fragen, 1);
    ASSERT_TRUE(SyncMobilClient(2));
    EXPECT_EQ(Fragen().size(), fragen);
}

TEST_F(Mobil, EinGeraetStattDerDateiWirdNichtGelesen)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ordner + QStringLiteral("/Transaktionen.txt")));
    QElapsedTimer uhr;
    uhr.start();
    Answers({mrOk});
    EXPECT_FALSE(SyncMobilClient(2));
    EXPECT_LT(uhr.elapsed(), 2000);
    ASSERT_FALSE(boxes->requests().isEmpty());
    EXPECT_TRUE(boxes->requests().last().text.contains(QStringLiteral("keine gewöhnliche Datei"))) << boxes->requests().last().text.toStdString();
    EXPECT_TRUE(gezeigt.isEmpty());
}

TEST_F(Mobil, KontenUndDieZwanzigNeuestenBuchungen)
{
    // Girokonto holds more than twenty bookings of 2024; a large amount shows its grouping.
    exec(QStringLiteral("UPDATE KontoIntern SET Kontostand = 1234.5 WHERE KontoID = 1"));
    const QStringList pda = QString::fromLatin1(MobilKontenDatei(1)).split(QStringLiteral("\r\n"));
    ASSERT_GE(pda.size(), 4);
    EXPECT_EQ(pda.mid(0, 4), QStringList({QStringLiteral("Girokonto"), QString(), QStringLiteral("1001"), QStringLiteral("1234,50")}));
    EXPECT_EQ((pda.size() - 1) / 4, test::testdb::KontenAnzahl);

    const QByteArray nokiaBytes = MobilKontenDatei(2);
    ASSERT_TRUE(nokiaBytes.startsWith("\xFF\xFE"));
    const QStringList nokia = QString::fromUtf16(reinterpret_cast<const char16_t*>(nokiaBytes.constData() + 2), (nokiaBytes.size() - 2) / 2)
                                  .split(QStringLiteral("\r\n"));
    EXPECT_EQ(nokia.mid(0, 4), QStringList({QStringLiteral("Girokonto"), QString(), QStringLiteral("1001"), QStringLiteral("1.234,50")}));
    // Types 400 and above are left out for this device.
    EXPECT_EQ((nokia.size() - 1) / 4, 14);
    EXPECT_FALSE(nokia.contains(QStringLiteral("Wertpapierdepot")));

    const QStringList b = QString::fromLatin1(MobilBuchungenDatei(1)).split(QStringLiteral("\r\n"));
    QStringList giroDaten, giroBetraege;
    for (int i = 0; i + 5 <= b.size(); i += 5)
        if (b[i] == QLatin1String("Girokonto")) {
            giroDaten << b[i + 1];
            giroBetraege << b[i + 4];
        }
    ASSERT_EQ(giroDaten.size(), 20);
    const double neueste = scalar(QStringLiteral("SELECT MAX(Valuta) FROM Buchung WHERE KontoID = 1 AND Standort > 1 AND SplittID = 0")).toDouble();
    EXPECT_EQ(giroDaten.first(), formatDate(neueste));
    for (int i = 1; i < giroDaten.size(); ++i)
        EXPECT_GE(parseDate(giroDaten[i - 1]), parseDate(giroDaten[i])) << i;
    EXPECT_TRUE(giroBetraege.contains(QStringLiteral("-200,00"))) << giroBetraege.join(u' ').toStdString();
}

TEST_F(Mobil, LetztesGeraetAusZweiPartnernUndNurEingeschalteteGeraete)
{
    const QString ce = QStringLiteral("\\Software\\Microsoft\\Windows CE Services");
    const QString koffer = dir + QStringLiteral("/koffer");
    QDir().mkpath(koffer);
    platform::regWriteString(platform::RegRoot::CurrentUser, ce + QStringLiteral("\\Partners\\Aaa\\Services\\Synchronization"),
                             QStringLiteral("Briefcase Path"), dir);
    platform::regWriteString(platform::RegRoot::CurrentUser, ce + QStringLiteral("\\Partners\\Bbb\\Services\\Synchronization"),
                             QStringLiteral("Briefcase Path"), koffer);
    EXPECT_EQ(GetPocketPCFolder(), koffer);
    EXPECT_EQ(platform::regReadString(platform::RegRoot::CurrentUser, ce, QStringLiteral("Last Device")), QStringLiteral("Bbb"));
    // A briefcase that is gone falls back to the exchange folder.
    platform::regWriteString(platform::RegRoot::CurrentUser, ce, QStringLiteral("Last Device"), QStringLiteral("Aaa"));
    QDir(dir).rename(QStringLiteral("koffer"), QStringLiteral("weg"));
    platform::regWriteString(platform::RegRoot::CurrentUser, ce + QStringLiteral("\\Partners\\Aaa\\Services\\Synchronization"),
                             QStringLiteral("Briefcase Path"), koffer);
    EXPECT_EQ(GetPocketPCFolder(), ordner);

    ASSERT_TRUE(SetMobilGeraete(false, true));
    MobilVorDemSchliessen();
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("/Konten")));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("/Konten.txt")));
}

// The options dialog sets the exchange folder and the contacts file or folder; the exchanges read
// them from there. An untouched box stores nothing, an emptied one brings the default back.
TEST_F(Mobil, OptionenSetzenAustauschordnerUndKontaktquelle)
{
    platform::regWriteString(platform::RegRoot::CurrentUser, kProductKey + QStringLiteral("\\PXMobil"), QStringLiteral("Austauschordner"), QString());
    const QString geraet = dir + QStringLiteral("/geraet");
    const QString kontakte = dir + QStringLiteral("/kontakte");
    ASSERT_TRUE(QDir().mkpath(geraet));
    ASSERT_TRUE(QDir().mkpath(kontakte));
    {
        QFile f(kontakte + QStringLiteral("/a.vcf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Zora Zahn\r\nN:Zahn;Zora;;;\r\nEND:VCARD\r\n");
    }
    TObjUser u;
    u.Laden(GlobalDzoAs<TDzoUserDaten>(GlobalDzo::UserDaten));
    {
        shell::TFormOptionen form(u);
        form.Initialisieren(1);
        EXPECT_EQ(form.ElAustauschordner->text(), platform::joinPath(platform::dataDir(), QStringLiteral("Mobil")));
        for (const char* wahl : {"ElAustauschordnerWahl", "ElKontakteQuelleWahl", "ElKontakteQuelleOrdnerWahl"})
            EXPECT_NE(form.findChild<QAction*>(QString::fromLatin1(wahl)), nullptr) << wahl;
        form.ElAustauschordner->setText(geraet + u' ');
        form.ElKontakteQuelle->setText(kontakte);
        form.BtnOkClick();
    }
    EXPECT_EQ(MobilGeraet(1).transaktionen, geraet + QStringLiteral("/Transaktionen"));
    EXPECT_EQ(MobilGeraet(2).konten.section(u'/', 0, -2), geraet);
    TOutlookimpexp o;
    QString fehler;
    ASSERT_TRUE(o.Connect());
    ASSERT_TRUE(o.LiesKontakte(fehler)) << fehler.toStdString();
    ASSERT_EQ(o.Count(), 1);
    EXPECT_EQ(KontaktVollerName(o.Item(1)), QStringLiteral("Zora Zahn"));

    // Opened again it shows the stored paths; OK without a change keeps them, an empty box resets.
    {
        shell::TFormOptionen form(u);
        form.Initialisieren(1);
        EXPECT_EQ(form.ElAustauschordner->text(), geraet);
        EXPECT_EQ(form.ElKontakteQuelle->text(), kontakte);
        form.BtnOkClick();
    }
    EXPECT_EQ(MobilAustauschordner(), geraet);
    EXPECT_EQ(KontakteQuelle(), kontakte);
    {
        shell::TFormOptionen form(u);
        form.Initialisieren(1);
        form.ElKontakteQuelle->clear();
        form.BtnOkClick();
    }
    EXPECT_EQ(KontakteQuelle(), platform::joinPath(platform::documentsDir(), QStringLiteral("Kontakte.vcf")));
    EXPECT_EQ(MobilAustauschordner(), geraet);
}
