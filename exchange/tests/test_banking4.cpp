// The other home-banking program's data through a fake kit built for the tests: the version
// fallback, the ownership checks before loading, records at their offsets, and the import with its
// offsets, opening balance, orders and schedules; a bad date refused before any write.
#include "exchange/banking4/uImportWriteMB4.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "platform/Clock.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTextStream>

#include "QtDruck.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace px;
using namespace px::exchange;
using px::test::TestDbFixture;

namespace {

// Gives each test a private kit folder holding the four fake libraries. A test scripts the kit's
// answers with Szenario, goes through InitImportMB4, LoginImportMB4 and RunImportMB4 in that
// order, and then compares the logged kit calls, the messages and the database.
struct Banking4 : TestDbFixture {
    QString kit, szenario, log;
    void SetUp() override
    {
        // The base comes first: the folder in dir, on which all paths below are built, has to
        // exist already.
        TestDbFixture::SetUp();
        // The clock stands at 20 March 2024, since a start date is judged against today.
        // AnmeldungUndStartdatum relies on 21 March being too late.
        platform::setFixedNow(QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
        kit = dir + QStringLiteral("/kit");
        ASSERT_TRUE(QDir().mkpath(kit));
        // Owner rights only, set explicitly: a folder the group may write to is refused as a kit
        // source, and the process's umask could otherwise leave that bit set.
        QFile::setPermissions(kit, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const char* v : {"40", "50", "51", "511"}) {
            const QString name = QStringLiteral("funTransfer%1.so").arg(QLatin1String(v));
            ASSERT_TRUE(QFile::copy(QStringLiteral(PX_FAKE_KIT_DIR "/") + name, kit + u'/' + name)) << name.toStdString();
            // Each copy gets the same owner-only rights, because the files are checked as well as
            // the folder.
            QFile::setPermissions(kit + u'/' + name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        SetBanking4KitOrdner(kit);
        szenario = dir + QStringLiteral("/szenario.txt");
        log = dir + QStringLiteral("/kit.log");
        // The fake libraries find their script and log through the environment, so both variables
        // are set before any library is loaded.
        qputenv("PX_FAKE_FUNTRANSFER", szenario.toLocal8Bit());
        qputenv("PX_FAKE_FUNTRANSFER_LOG", log.toLocal8Bit());
    }
    void TearDown() override
    {
        // Released before the variables go and before the base tears down, because releasing
        // terminates the kit, and that call is still written to the log.
        ReleaseImportMB4();
        qunsetenv("PX_FAKE_FUNTRANSFER");
        qunsetenv("PX_FAKE_FUNTRANSFER_LOG");
        // Without this, tests running later in the same process would keep living in March 2024.
        platform::resetClock();
        TestDbFixture::TearDown();
    }
    // Each call replaces the whole script, so a test can change the kit's answers halfway. Latin-1
    // gives one byte per character, which the kit's fixed-width records need.
    void Szenario(const QStringList& zeilen)
    {
        QFile f(szenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((zeilen.join(u'\n') + u'\n').toLatin1());
    }
    QStringList Aufrufe() const
    {
        QFile f(log);
        // No log file simply means that no kit call was made, so the list is empty and nothing
        // fails.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QStringList Nachrichten() const
    {
        QStringList l;
        for (const MsgBoxRequest& r : boxes->requests())
            l << r.text;
        return l;
    }
    // Also used to fetch ids and types, not just counts; a query without a row gives 0, which is
    // why ids are checked with ASSERT_GT.
    static int Anzahl(const QString& sql) { return scalar(sql).toInt(); }
    // Amounts are compared as whole cents, since doubles can miss by a hair: 0.29 * 100 comes out
    // just below 29 and is rounded to it.
    static qint64 Cents(const QString& sql) { return qRound64(scalar(sql).toDouble() * 100); }
};

// Every scenario starts with these two lines, which give the kit one user who can log in.
const QStringList kGrund{QStringLiteral("user Max"), QStringLiteral("login Max|geheim")};

} // namespace

TEST(Banking4Satz, FelderBisZurNullUndOhneNullLeer)
{
    // All zero at the start, so a field is terminated wherever the test doesn't fill it to the
    // brim. The eight bytes at offset 0 are ended by the untouched byte 8.
    char satz[platform::Banking4Satz::Konto] = {};
    std::memcpy(satz, "12345678", 8);
    std::memcpy(satz + 9, "12345678901", 11); // the whole width, no zero: empty
    std::memcpy(satz + 20, "EUR", 3);
    // \xfc is ü in the kit's single-byte text and must arrive as one QString character.
    std::memcpy(satz + 24, "M\xfcller", 6);
    // Copied with its explicit length of nine, so the bytes behind the zero really are in the
    // record; reading must stop at the zero and give "Giro".
    std::memcpy(satz + 74, "Giro\0Rest", 9);
    const platform::Banking4Konto k = platform::Banking4Satz::LiesKonto(satz);
    EXPECT_EQ(k.blz, QStringLiteral("12345678"));
    EXPECT_EQ(k.kontonummer, QString());
    EXPECT_EQ(k.waehrung, QStringLiteral("EUR"));
    EXPECT_EQ(k.inhaber, QStringLiteral("Müller"));
    EXPECT_EQ(k.name, QStringLiteral("Giro"));
    EXPECT_EQ(Banking4Datum(QStringLiteral("29.02.2024")), toDayNumber(QDate(2024, 2, 29)));
    // 0 stands for "no date". The form is strict: two-digit day and month, four-digit year, dots
    // between them, and the day must exist, so 29.02. passes in 2024 and not in 2023.
    for (const char* schlecht : {"29.02.2023", "01.13.2024", "1.1.2024", "", "01.01.24", "01-01-2024"})
        EXPECT_EQ(Banking4Datum(QString::fromLatin1(schlecht)), 0) << schlecht;
}

// Asking for version 5 tries the libraries 50, 51 and 511 in turn, and one that answers "not
// installed" is terminated before the next is started. Version 4 goes straight to 40 and never
// touches the others, as the last case shows.
TEST_F(Banking4, VersionFuenfFaelltAufEinsEinsZurueck)
{
    struct F {
        const char* name;
        int version;
        QStringList init;
        const char* bibliothek;
        QStringList aufrufe;
    } faelle[] = {
        {"5.0", 5, {}, "funTransfer50.so", {"50 initialize", "50 initialize"}},
        {"5.1", 5, {QStringLiteral("init 50 2")}, "funTransfer51.so", {"50 initialize", "50 terminate", "51 initialize", "51 initialize"}},
        {"5.1.1",
         5,
         {QStringLiteral("init 50 2"), QStringLiteral("init 51 2")},
         "funTransfer511.so",
         {"50 initialize", "50 terminate", "51 initialize", "51 terminate", "511 initialize"}},
        {"4.0", 4, {QStringLiteral("init 50 2")}, "funTransfer40.so", {"40 initialize"}},
    };
    for (const F& f : faelle) {
        SCOPED_TRACE(f.name);
        // Releases the previous case's kit before the log is deleted; the other way round, its
        // terminate call would be the first line of the next case's log.
        ReleaseImportMB4();
        // The log collects calls across runs, so it has to start empty for the exact comparison
        // below.
        QFile::remove(log);
        Szenario(kGrund + f.init);
        EXPECT_EQ(InitImportMB4(f.version), QStringList{QStringLiteral("Max")});
        EXPECT_EQ(ImportMB4()->Kit().Bibliothek(), QString::fromLatin1(f.bibliothek));
        EXPECT_EQ(Aufrufe(), f.aufrufe);
    }
    // Releasing the import object terminates the kit.
    ReleaseImportMB4();
    // It is 40 because the 4.0 case ran last; reordering the cases changes this line.
    EXPECT_EQ(Aufrufe().last(), QStringLiteral("40 terminate"));
    // All three answer "not installed".
    Szenario(kGrund + QStringList{QStringLiteral("init 50 2"), QStringLiteral("init 51 2"), QStringLiteral("init 511 2")});
    // With all three refused, the user list is empty, and two messages follow: first the reason,
    // then the general one about user information.
    EXPECT_TRUE(InitImportMB4(5).isEmpty());
    EXPECT_EQ(Nachrichten().mid(Nachrichten().size() - 2),
              QStringList({QStringLiteral("Mirondo Banking 5 ist nicht installiert"),
                           QStringLiteral("Es konnten keine Benutzerinformationen aus Mirondo Banking 5\r\nübertragen werden.")}));
}

TEST_F(Banking4, KitNurAusEinemOrdnerDenNiemandSonstAendernDarf)
{
    Szenario(kGrund);
    // Each case spoils exactly one condition in vorher and names a piece of the reason the message
    // must contain.
    struct F {
        const char* name;
        std::function<void()> vorher;
        const char* grund;
    } faelle[] = {
        {"Ordner für die Gruppe schreibbar",
         [&] { QFile::setPermissions(kit, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteGroup); },
         "darf von anderen Benutzern geändert werden"},
        {"Datei für alle schreibbar",
         [&] {
             // Here the folder stays strict and only the library file is writable by others, so
             // folder and file must be checked separately.
             QFile::setPermissions(kit + QStringLiteral("/funTransfer40.so"),
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteOther);
         },
         "darf von anderen Benutzern geändert werden"},
        {"relativer Pfad", [&] { SetBanking4KitOrdner(QStringLiteral("kit")); }, "ist kein absoluter Pfad"},
        {"kein Ordner eingerichtet", [&] { SetBanking4KitOrdner(QString()); }, "kein Ordner eingerichtet"},
    };
    for (const F& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorher();
        EXPECT_TRUE(InitImportMB4(4).isEmpty());
        // The refusal must come before the library is loaded, since loading alone already runs
        // code from it.
        EXPECT_FALSE(ImportMB4()->Kit().Geladen());
        EXPECT_TRUE(Nachrichten().last().startsWith(QStringLiteral("Das Importmodul der Mirondo Banking 4 Software konnte nicht geladen werden.")));
        EXPECT_TRUE(Nachrichten().last().contains(QString::fromUtf8(f.grund))) << Nachrichten().last().toStdString();
        // Folder setting and both sets of rights are restored whatever the case changed, so no
        // case inherits the fault of the one before.
        SetBanking4KitOrdner(kit);
        QFile::setPermissions(kit, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(kit + QStringLiteral("/funTransfer40.so"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The restored setup loads again, which proves that the refusals came from the spoiled
    // condition and not from a broken kit.
    EXPECT_EQ(InitImportMB4(4), QStringList{QStringLiteral("Max")});
}

TEST_F(Banking4, KontenUmsaetzeEroeffnungssaldoAuftraegeUndTermine)
{
    // Four accounts: one in EUR with turnovers, one in points, one in DEM and one that already
    // exists in the database. The last two are skipped. The first turnover lies before the start
    // date, and the three orders differ only in which of their two dates are filled.
    Szenario(kGrund + QStringList{
                          QStringLiteral("beneficiary Stadtwerke|5555|10020030"),
                          QStringLiteral("account 12345678|1001|EUR|Max Muster|Giro Mirondo"),
                          QStringLiteral("account 12345678|2002|PKT|Max Muster|Bonus Mirondo"),
                          QStringLiteral("account 12345678|3003|DEM|Max Muster|Alt DM"),
                          QStringLiteral("account 33355555|1002|EUR|Max Muster|Schon da"),
                          QStringLiteral("turnover 1001|15.12.2023|15.12.2023|-10,00|EUR|Vorher|alt||"),
                          QStringLiteral("turnover 1001|10.01.2024|11.01.2024|-20,00|EUR|Lastschrift|Zeile \"1\";Zeile 2|Edeka|Lebensmittel|Haushalt"),
                          QStringLiteral("turnover 1001|10.01.2024|11.01.2024|-30,00|EUR|Lastschrift|Brot|Edeka||Haushalt"),
                          QStringLiteral("turnover 1001|10.01.2024|11.01.2024|1.100,00|EUR|Gutschrift|Lohn|||"),
                          QStringLiteral("balance 1001|1.000,00|EUR|20.03.2024"),
                          QStringLiteral("balance 2002|500|PKT|20.03.2024"),
                          QStringLiteral("transfer 1001|Vermieter|12345|10020030|500,00|EUR|Miete|Februar||"),
                          QStringLiteral("transfer 1001|Verein|999|10020030|20,00|EUR|Beitrag||01.01.2024|"),
                          QStringLiteral("transfer 1001|Versicherung|777|10020030|80,00|EUR|Police 4711||  |15.03.2030"),
                      });
    ASSERT_EQ(InitImportMB4(5), QStringList{QStringLiteral("Max")});
    const int konten = Anzahl(QStringLiteral("SELECT COUNT(*) FROM KontoIntern"));
    // 2 means the import may run. AnmeldungUndStartdatum shows the others: 0 for a failed login, 1
    // for a start date or account list that is refused.
    ASSERT_EQ(LoginImportMB4(QStringLiteral("Max"), QStringLiteral("geheim"), 1, toDayNumber(QDate(2024, 1, 1))), 2);
    Answers({mrOk});
    // The due schedules run while the progress window still stands on the last account's steps:
    // four per account, skipped ones included, after the payees.
    const auto faellig = shell::ShellDienste().ProcessFaelligeTermine;
    QStringList fortschritt;
    // The hook is replaced to look at the progress window in the middle of the run. The lambda
    // holds references to locals, so the saved hook must be put back before this test returns.
    shell::ShellDienste().ProcessFaelligeTermine = [&] {
        if (const shell::TFormFortschrittsanzeige* f = shell::Fortschrittsanzeige())
            fortschritt << f->lblFreitext1->text() << f->lblFreitext2->text()
                        << QStringLiteral("%1/%2").arg(f->ProgressBar->value()).arg(f->ProgressBar->maximum());
    };
    // False doesn't mean failure here: it tells that something was left out, while Gelaufen tells
    // whether the import was carried out. In FalschesDatumVorJedemSchreibenAbgelehnt both are
    // false.
    EXPECT_FALSE(RunImportMB4()) << "two accounts were skipped";
    EXPECT_TRUE(ImportMB4()->Gelaufen()) << "the assistant's work is done";
    shell::ShellDienste().ProcessFaelligeTermine = faellig;
    // 17 steps: one payee plus four accounts of four steps each, 1 + 4 * 4. The list has three
    // entries, so the hook ran exactly once with the window open.
    EXPECT_EQ(fortschritt, (QStringList{QStringLiteral("Mirondo Banking Datenübernahme"), QStringLiteral("Import der Konten und Buchungen"),
                                        QStringLiteral("17/17")}));
    EXPECT_EQ(shell::Fortschrittsanzeige(), nullptr) << "hidden before the closing message";
    // Each account left out is told when the import reaches it, behind the progress; the run ends
    // with the closing message, nothing of what the kit delivered having been refused.
    const QStringList n = Nachrichten();
    const qsizetype dm = n.indexOf(QStringLiteral("Das Konto Alt DM wird nicht in EUR geführt.\r\nBitte stellen Sie es zuerst in Ihrer Mirondo Banking 5 auf EUR um."));
    const qsizetype da = n.indexOf(QStringLiteral("Das Konto Schon da existiert bereits.\r\nUm es importieren zu können, müssen Sie es zuerst löschen."));
    ASSERT_GE(dm, 0) << n.join(QStringLiteral(" | ")).toStdString();
    // The messages follow the order of delivery, DEM account first; a missing text would give -1
    // and fail here too.
    ASSERT_GT(da, dm);
    ASSERT_FALSE(n.isEmpty());
    EXPECT_TRUE(n.last().startsWith(QStringLiteral("Die Datenübernahme ist erfolgreich abgeschlossen."))) << n.last().toStdString();
    EXPECT_EQ(ImportMB4()->Zusammenfassung(), n.last());
    for (const MsgBoxRequest& r : boxes->requests())
        EXPECT_EQ(r.kind, mtInformation) << r.text.toStdString();
    // Two of the four delivered accounts were created.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KontoIntern")), konten + 2);

    const int giro = Anzahl(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Giro Mirondo'"));
    const int bonus = Anzahl(QStringLiteral("SELECT KontoID FROM KontoIntern WHERE Kontoname = 'Bonus Mirondo'"));
    ASSERT_GT(giro, 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT KontoTyp FROM KontoIntern WHERE KontoID = %1").arg(bonus)), 601);
    // The points account has a delivered balance of 500 but gets no booking at all, not even an
    // opening balance.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1").arg(bonus)), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT KontoTyp FROM KontoIntern WHERE KontoID = %1").arg(giro)), 101);

    // Three turnovers of one day keep their delivered order on their day, on both dates (the booking
    // entry places each after the day's latest).
    const double tag = toDayNumber(QDate(2024, 1, 10)), buchtag = toDayNumber(QDate(2024, 1, 11));
    // The lower bounds start at the whole day number and then move up with each booking, so the
    // loop demands day < first < second < third < day + 1. The fraction of the day carries the
    // order.
    double valutaVorher = tag, datumVorher = buchtag;
    for (const char* betrag : {"-20", "-30", "1100"}) {
        SCOPED_TRACE(betrag);
        const double v = scalar(QStringLiteral("SELECT Valuta FROM Buchung WHERE KontoID = %1 AND Art = 14 AND BetragEUR = %2").arg(giro).arg(QLatin1String(betrag))).toDouble();
        const double d =
            scalar(QStringLiteral("SELECT Buchungsdatum FROM Buchung WHERE KontoID = %1 AND Art = 14 AND BetragEUR = %2").arg(giro).arg(QLatin1String(betrag))).toDouble();
        EXPECT_GT(v, valutaVorher);
        EXPECT_LT(v, tag + 1);
        EXPECT_GT(d, datumVorher);
        EXPECT_LT(d, buchtag + 1);
        valutaVorher = v;
        datumVorher = d;
    }
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung WHERE KontoID = %1 AND Art = 14").arg(giro)), 3) << "the one before the start is left";
    // The first quote becomes a blank, hence two blanks before the 1; the closing quote and the
    // semicolon together leave a single one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Buchung WHERE KontoID = %1 AND BetragEUR = -20").arg(giro)).toString(),
              QStringLiteral("Zeile  1 Zeile 2"));
    // A turnover delivered without a payee is booked under "Unbekannt".
    EXPECT_EQ(scalar(QStringLiteral("SELECT Empfaenger FROM Buchung WHERE KontoID = %1 AND BetragEUR = 1100").arg(giro)).toString(), QStringLiteral("Unbekannt"));
    // The category path in tree 1, the subcategory named on the booking.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kategorie1 FROM Buchung WHERE KontoID = %1 AND BetragEUR = -20").arg(giro)).toString(), QStringLiteral("Lebensmittel"));
    // The parent is found through SortierID. The scenario names the subcategory first and the main
    // category second, so "Lebensmittel" must hang below "Haushalt".
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Buchung b JOIN Kategorie k ON k.KategorieID = b.KategorieID1 JOIN Kategorie o "
                                    "ON o.KategorieID = k.SortierID WHERE b.KontoID = %1 AND k.Kategoriename = 'Lebensmittel' AND o.Kategoriename = 'Haushalt'")
                  .arg(giro)),
              1);
    // The opening balance one day before the first turnover makes the balance the delivered one.
    EXPECT_EQ(Cents(QStringLiteral("SELECT BetragEUR FROM Buchung WHERE KontoID = %1 AND Art = 4").arg(giro)), 100000 - 105000);
    // Counted from the booking date, 11 January, and not from the value date, so the opening
    // balance is valued on the 10th.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Valuta FROM Buchung WHERE KontoID = %1 AND Art = 4").arg(giro)).toDouble(), buchtag - 1);
    // -50 opening, -20, -30 and +1,100 give the delivered 1,000. The open order over -500 stands
    // at Standort 1 and so stays out of the sum.
    EXPECT_EQ(Cents(QStringLiteral("SELECT SUM(BetragEUR) FROM Buchung WHERE KontoID = %1 AND Standort = 3").arg(giro)), 100000);

    // The order without dates: a booking at Standort 1 and a held-back order linked to it.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Ausgangskorb a JOIN Buchung b ON b.BuchungID = a.BuchungID WHERE a.KontoID = %1 "
                                    "AND a.AkAktiv = 4 AND a.AkBetrag = -500 AND b.Standort = 1 AND b.Art = 1 AND b.Vorgang = 'Überweisungsauftrag'")
                  .arg(giro)),
              1);
    // The order's two purpose lines are kept in one text, the first filled up with blanks before
    // the second begins.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AkText FROM Ausgangskorb WHERE KontoID = %1").arg(giro)).toString(),
              QStringLiteral("Miete                      Februar"));
    // Only an execution date: a scheduled transfer; a first date: not taken over.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE KontoID = %1 AND Art = 12 AND BetragEUR = -80 AND AnfangsTag = 15").arg(giro)), 1);
    // Only the third order becomes a schedule. Its first date consists of blanks and counts as
    // empty, while the second order has a real one and is left out.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Termine WHERE KontoID = %1").arg(giro)), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Verwendungszweck1bis8 FROM Termine WHERE KontoID = %1").arg(giro)).toString(), QStringLiteral("Police 4711"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Adressen WHERE SpeichernUnter = 'Stadtwerke'")), 1);
}

// The wrong month, 13, sits in the second account, behind a payee and a first account that are in
// order. None of them may be written, so all dates have to be checked before the first write.
TEST_F(Banking4, FalschesDatumVorJedemSchreibenAbgelehnt)
{
    Szenario(kGrund + QStringList{
                          QStringLiteral("beneficiary Neuer Empfänger|5555|10020030"),
                          QStringLiteral("account 12345678|1001|EUR|Max Muster|Giro Eins"),
                          QStringLiteral("account 12345678|1002|EUR|Max Muster|Giro Zwei"),
                          QStringLiteral("turnover 1001|10.01.2024|10.01.2024|-20,00|EUR|Lastschrift|x|Edeka||"),
                          QStringLiteral("balance 1001|1,00|EUR|20.03.2024"),
                          QStringLiteral("turnover 1002|10.13.2024|10.01.2024|-20,00|EUR|Lastschrift|x|Edeka||"),
                          QStringLiteral("balance 1002|1,00|EUR|20.03.2024"),
                      });
    InitImportMB4(4);
    const int konten = Anzahl(QStringLiteral("SELECT COUNT(*) FROM KontoIntern")), adressen = Anzahl(QStringLiteral("SELECT COUNT(*) FROM Adressen"));
    // The login still succeeds: it doesn't look at the turnovers, so the bad date comes to light
    // only in RunImportMB4.
    ASSERT_EQ(LoginImportMB4(QStringLiteral("Max"), QStringLiteral("geheim"), 0, toDayNumber(QDate(2024, 1, 1))), 2);
    EXPECT_FALSE(RunImportMB4());
    EXPECT_FALSE(ImportMB4()->Gelaufen()) << "nothing written: the assistant stays";
    EXPECT_EQ(Nachrichten().last(), QStringLiteral("Überprüfen Sie bitte die Datumswerte in Mirondo Banking 4\r\n\r\nEs wurde ein nicht gültiges Datum "
                                                   "übermittelt: 10.13.2024\r\nDer Import wird an dieser Stelle abgebrochen."));
    // Equal counts of accounts and addresses show that nothing was written, without relying on
    // particular names.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KontoIntern")), konten);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Adressen")), adressen);
}

TEST_F(Banking4, AnmeldungUndStartdatum)
{
    Szenario(kGrund + QStringList{QStringLiteral("account 1|1|EUR|A|B")});
    InitImportMB4(4);
    // A failed login gives 0 and is followed at once by a logout, so no half-open session stays
    // behind in the kit.
    EXPECT_EQ(LoginImportMB4(QStringLiteral("Max"), QStringLiteral("falsch"), 1, toDayNumber(QDate(2024, 1, 1))), 0);
    EXPECT_EQ(Aufrufe().mid(Aufrufe().size() - 2), QStringList({QStringLiteral("40 login Max"), QStringLiteral("40 logout")}));
    // One day after the fixed "today" of 20 March, so the right password still gives 1, with a
    // message about the date.
    EXPECT_EQ(LoginImportMB4(QStringLiteral("Max"), QStringLiteral("geheim"), 1, toDayNumber(QDate(2024, 3, 21))), 1);
    EXPECT_EQ(Nachrichten().last(), QStringLiteral("Bitte wählen Sie Startdatum, welches vor \"Heute\" liegt."));
    // Only the script changes; the kit stays loaded. Without accounts the result is 1 as well, so
    // the message alone tells the two cases apart.
    Szenario(kGrund);
    EXPECT_EQ(LoginImportMB4(QStringLiteral("Max"), QStringLiteral("geheim"), 1, toDayNumber(QDate(2024, 1, 1))), 1);
    EXPECT_TRUE(Nachrichten().last().startsWith(QStringLiteral("In der Mirondo Banking 4 Software sind keine Konten")));
}

// The third login argument, 2 here, has the categories of tree 1 replaced. Each account brings its
// own categories, which makes it visible if the tree were cleared once per account.
TEST_F(Banking4, KategorienNeuLoeschtBaumEinsEinmal)
{
    Szenario(kGrund + QStringList{
                          QStringLiteral("account 12345678|1001|EUR|Max|Eins"),
                          QStringLiteral("account 12345678|1002|EUR|Max|Zwei"),
                          QStringLiteral("turnover 1001|10.01.2024|10.01.2024|-20,00|EUR|L|x|Edeka|Obst|Essen"),
                          QStringLiteral("balance 1001|0|EUR|20.03.2024"),
                          QStringLiteral("turnover 1002|10.01.2024|10.01.2024|-20,00|EUR|L|x|Shell||Auto"),
                          QStringLiteral("balance 1002|0|EUR|20.03.2024"),
                      });
    InitImportMB4(4);
    ASSERT_EQ(LoginImportMB4(QStringLiteral("Max"), QStringLiteral("geheim"), 2, toDayNumber(QDate(2024, 1, 1))), 2);
    // True this time: both accounts were taken over and none was skipped.
    EXPECT_TRUE(RunImportMB4()) << ImportMB4()->Zusammenfassung().toStdString();
    // A category from the test database must be gone, which shows that the old tree was cleared
    // and not merely extended.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Kategorie WHERE BaumID = 1 AND KategorieID = %1").arg(test::testdb::Haustiere)), 0);
    // Both accounts' categories are there: the tree went once, before the first.
    for (const char* k : {"Obst", "Essen", "Auto"})
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM Kategorie WHERE BaumID = 1 AND Kategoriename = '%1'").arg(QLatin1String(k))), 1) << k;
}
