// The tax pages: golden figures of a fixture quarter (input beside the expected figures in
// tests/data), the rules of the sums without a database, the pages on the shared test database,
// and both printed forms read back with pdftotext.
#include "reports/tax/frmSteuerSeiten.h"
#include "reports/tax/uSteuerDruck.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/categories/uDzoBaum.h"
#include "entities/uDzoSql.h"
#include "platform/Clock.h"
#include "reports/evaluation/uAuswertungDienste.h"
#include "shell/commands/uHistory.h"
#include "shell/main/uMainCommands.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace px;
using namespace px::reports;
using namespace px::test;

namespace {

// Takes text with a decimal point and rounds to the nearest cent instead of truncating: 0.29 times
// 100 is 28.999… in a double and has to become 29.
qint64 C(const QString& euro) { return std::llround(euro.toDouble() * 100); }

// The source answers every name with empty sums, so this checks the fixed shape of the result: 13
// income lines, the refunded VAT, 20 expense lines and the paid VAT make 35. A result of exactly
// zero counts as a gain, not a loss.
TEST(Steuer, ErgebnisNullIstGewinn)
{
    const TUeberschuss u = BerechneUeberschuss([](const QString&) { return TKategorieSummen(); });
    EXPECT_EQ(u.zeilen.size(), 35);
    EXPECT_EQ(u.ergebnis, 0);
    EXPECT_TRUE(u.Gewinn());
    // Without a period start the default of the declaration applies. Unknown categories are
    // skipped, so the totals stay at zero.
    const TUstVoranmeldung v = BerechneUstVoranmeldung([](const QString&) { return TKategorieSummen(); });
    EXPECT_EQ(v.summe4, 0);
}

TEST(Steuer, Kz61NurMitSeinerKategorie)
{
    // Builds a source in which number 97 has 100,00 net and 16,00 tax. Number 61 has no sums of
    // its own and merely exists or not, so the two runs differ in nothing but that category's
    // presence.
    const auto quelle = [](bool mit61) {
        return [mit61](const QString& name) {
            TKategorieSummen s;
            if (name.contains(QStringLiteral("(KZ 97)")))
                s = {true, 10000, 1600, 11600};
            else if (name.contains(QStringLiteral("(KZ 61)")))
                s.vorhanden = mit61;
            return s;
        };
    };
    // With the category there, 61 becomes 0 + 1600 + 0 + 0, and summe2 is 1600 - 1600 = 0. Without
    // it nothing is deducted and the 1600 run through to summe4.
    const TUstVoranmeldung mit = BerechneUstVoranmeldung(quelle(true));
    EXPECT_EQ(mit.Kz(QStringLiteral("61"))->steuer, 1600);
    EXPECT_EQ(mit.summe1, 1600);
    EXPECT_EQ(mit.summe2, 0) << "the acquisition's tax is deducted again";
    const TUstVoranmeldung ohne = BerechneUstVoranmeldung(quelle(false));
    EXPECT_EQ(ohne.Kz(QStringLiteral("61"))->steuer, 0);
    EXPECT_EQ(ohne.summe2, 1600);
    EXPECT_EQ(ohne.summe4, 1600);
    // The second value covers an amount below one euro, which needs both the leading zero and the
    // padded cent digit.
    EXPECT_EQ(FestBetrag(-123456), QStringLiteral("-1234,56"));
    EXPECT_EQ(FestBetrag(5), QStringLiteral("0,05"));
}

// The standard rate of the period's form: 16 % in fields 51 and 97 until 2006, 19 % in 81 and 89
// after; the stored categories and the sums stay the same.
TEST(Steuer, DerRegelsteuersatzFolgtDemZeitraum)
{
    // Compares the whole stored name, so the lookup succeeds in the later periods only if the
    // category keeps its old name while the printed text changes. The tax of 1900 is taken as
    // delivered; the calculation does not work it out again from the rate.
    const auto quelle = [](const QString& name) {
        TKategorieSummen s;
        if (name == QStringLiteral("zum Steuersatz 16 v.H. (KZ 51)"))
            s = {true, 10000, 1900, 11900};
        return s;
    };
    struct Fall {
        QDate von;
        const char *text, *kz51, *kz97;
    };
    // The first two cases sit on either side of the switch on 1 January 2007: a period starting in
    // December 2006 still has the old form, one starting on the day itself has the new one.
    for (const Fall& f : {Fall{QDate(2006, 12, 1), "zum Steuersatz 16 v.H.", "51", "97"}, Fall{QDate(2007, 1, 1), "zum Steuersatz 19 v.H.", "81", "89"},
                          Fall{QDate(2026, 11, 1), "zum Steuersatz 19 v.H.", "81", "89"}}) {
        SCOPED_TRACE(f.von.toString(Qt::ISODate).toStdString());
        const TUstVoranmeldung u = BerechneUstVoranmeldung(quelle, toDayNumber(f.von));
        const TKennzahl* k51 = u.Kz(QStringLiteral("51"));
        // Rows are still looked up by their old number in the later periods; the new number comes
        // from FormKz alone.
        const TKennzahl* k97 = u.Kz(QStringLiteral("97"));
        ASSERT_TRUE(k51 && k97);
        EXPECT_EQ(k51->text, QString::fromUtf8(f.text));
        EXPECT_EQ(k51->FormKz(), QString::fromLatin1(f.kz51));
        EXPECT_EQ(k97->text, QString::fromUtf8(f.text));
        EXPECT_EQ(k97->FormKz(), QString::fromLatin1(f.kz97));
        EXPECT_EQ(k51->kategorie, QStringLiteral("zum Steuersatz 16 v.H. (KZ 51)"));
        EXPECT_EQ(k51->steuer, 1900);
        EXPECT_EQ(u.summe1, 1900);
        // A row without a form number of its own reports its normal number.
        EXPECT_EQ(u.Kz(QStringLiteral("86"))->FormKz(), QStringLiteral("86"));
    }
}

// One fixture case: the tree with its number and name, the period, the categories and bookings to
// store, and the figures expected from them in cents, keyed by name.
struct Fall {
    int baum = 0;
    QString name;
    double von = 0, bis = 0;
    QStringList kategorien;
    struct B {
        // Day number with the time of day as its fraction, so that a booking late on the last day
        // of the period can be tested.
        double tag;
        double betrag, mwst;
        QString kategorie;
        // Stored as Art and KategorieID1. The summing query leaves out Art 4 and the KategorieID1
        // values 1 and 2, so these two fields decide whether a booking counts.
        int art, kat1;
    };
    QList<B> buchungen;
    QList<std::pair<QString, qint64>> erwartet;
};

double Tag(const QString& t) { return toDayNumber(QDate::fromString(t, QStringLiteral("dd.MM.yyyy"))); }

// Reads lines separated by semicolons, whose first field names the kind of record; blank lines,
// lines starting with # and unknown kinds are passed over. The fields are indexed without a length
// check, so a record must be complete.
Fall Lies(const QString& datei)
{
    Fall f;
    QFile file(datei);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString zeile = in.readLine();
        if (zeile.startsWith(QLatin1Char('#')) || zeile.trimmed().isEmpty())
            continue;
        const QStringList t = zeile.split(QLatin1Char(';'));
        if (t[0] == QLatin1String("tree")) {
            f.baum = t[1].toInt();
            f.name = t[2];
        } else if (t[0] == QLatin1String("period")) {
            f.von = Tag(t[1]);
            f.bis = Tag(t[2]);
        } else if (t[0] == QLatin1String("kategorie")) {
            f.kategorien << t[1];
        } else if (t[0] == QLatin1String("buchung")) {
            // The date and the fraction of the day stand in separate fields and are added: a
            // fraction of 0.75 puts the booking at 18:00.
            f.buchungen.append({Tag(t[1]) + t[2].toDouble(), t[3].toDouble(), t[4].toDouble(), t[5], t[6].toInt(), t[7].toInt()});
            // A booking brings its category along, so a separate kategorie line is needed just for
            // one that must exist without bookings. That matters for number 61, whose mere
            // presence changes the result.
            if (!f.kategorien.contains(t[5]))
                f.kategorien << t[5];
        } else if (t[0] == QLatin1String("erwartet")) {
            f.erwartet.append({t[1], C(t[2])});
        }
    }
    return f;
}

// Runs the real pages against the test database with a fixed clock. SetUp gives the history a
// widget to host the pages, and TearDown undoes the global state, which would otherwise reach the
// next test.
struct Seiten : TestDbFixture {
    QWidget host;
    void SetUp() override
    {
        // With today fixed at 10 July 2024, the previous month that a freshly shown page chooses
        // is June 2024, inside the fixture quarter.
        platform::setFixedNow(QDateTime(QDate(2024, 7, 10), QTime(10, 0)));
        TestDbFixture::SetUp();
        shell::TObjHistory::Instance().SetHost(&host);
    }
    void TearDown() override
    {
        // The function lives in a global service object, so it has to be taken out again by hand.
        AuswertungsDienste().AuswahlZeitraum = nullptr;
        frmUeberschuss::destroyForm();
        frmUSTVoranmeldung::destroyForm();
        // Delivers deferred deletes that are still pending, since no event loop runs here to do
        // it; widgets waiting for deletion are then gone before the database is taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    // The fixture's tree with its categories and bookings in the test database.
    static void Anlegen(const Fall& f)
    {
        // The tree is renamed by an UPDATE, so a row with this number must already be in the test
        // database. Categories and bookings are inserted as new rows.
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::ExecBound(q.get(), QStringLiteral("UPDATE Baum SET Baumbezeichnung = :n, Fest = 2 WHERE BaumID = :b"),
                            {entities::BindText(QStringLiteral("n"), f.name), entities::BindInt(QStringLiteral("b"), f.baum)});
        // Remembers the id given to each category, because the bookings refer to their category by
        // name.
        QMap<QString, int> ids;
        int id = 900;
        for (const QString& k : f.kategorien) {
            ids.insert(k, id);
            entities::ExecBound(q.get(),
                                QStringLiteral("INSERT INTO Kategorie (KategorieID, SortierID, BaumID, Kategoriename, Kategoriebezeichnung, KategorieIDBaum2, "
                                               "KategorieIDBaum3, KategorieIDBaum4, KategorieIDBaum5, MwStSatz, Budget, ZeitraumMonat) "
                                               "VALUES (:id, -1, :b, :n, '', 0, 0, 0, 0, 0, 0, 1)"),
                                {entities::BindInt(QStringLiteral("id"), id++), entities::BindInt(QStringLiteral("b"), f.baum), entities::BindText(QStringLiteral("n"), k)});
        }
        int bid = 70000;
        // The category goes into the column numbered after the tree, KategorieID4 for tree 4, and
        // Standort is 3 because the summing query takes no other value. Lies has added every
        // booking's category to the list, so the name lookup finds an id.
        for (const auto& b : f.buchungen)
            entities::ExecBound(q.get(),
                                QStringLiteral("INSERT INTO Buchung (BuchungID, KontoID, Inhaberkontoname, Valuta, Buchungsdatum, BetragEUR, Standort, SplittID, "
                                               "KategorieID1, Kategorie1, Art, EmpfAdressID, MWSTSatz, KategorieID%1) VALUES (:id, 1, 'Giro', :t, :t, :betrag, 3, 0, "
                                               ":k1, '', :art, 0, :mwst, :kat)")
                                    .arg(f.baum),
                                {entities::BindInt(QStringLiteral("id"), bid++), entities::BindFloat(QStringLiteral("t"), b.tag),
                                 entities::BindFloat(QStringLiteral("betrag"), b.betrag), entities::BindInt(QStringLiteral("k1"), b.kat1),
                                 entities::BindInt(QStringLiteral("art"), b.art), entities::BindFloat(QStringLiteral("mwst"), b.mwst),
                                 entities::BindInt(QStringLiteral("kat"), ids.value(b.kategorie))});
    }
    static Fall Golden(const char* name) { return Lies(QDir(QStringLiteral(PX_TAX_DATA)).filePath(QString::fromLatin1(name))); }
    // Opens the page as the period dialog would leave it: the fixture's period.
    template <class F>
    F* Seite(const Fall& f)
    {
        // Replaces the period dialog: it fills in mode 7 and the fixture's bounds, and returning
        // true means the choice was accepted. The case is captured by value because the function
        // outlives this call.
        AuswertungsDienste().AuswahlZeitraum = [f](int& modus, double& von, double& bis) {
            modus = 7;
            von = f.von;
            bis = f.bis;
            return true;
        };
        F* seite = nullptr;
        if constexpr (std::is_same_v<F, TFormUeberschuss>) {
            frmUeberschuss::generateForm();
            frmUeberschuss::showForm();
            seite = FormUeberschuss();
        } else {
            frmUSTVoranmeldung::generateForm();
            frmUSTVoranmeldung::showForm();
            seite = FormUstVOranmeldung();
        }
        EXPECT_NE(seite, nullptr);
        // The page has just opened with the previous month; following the period link runs the
        // function above and moves it to the fixture's period.
        if (seite)
            seite->OnAnchor(QStringLiteral("M_ZEITRAUM"));
        return seite;
    }
    // Paints the layout into a PDF and returns the text that pdftotext finds in it. If the tool
    // cannot be started the result is empty, and the caller's text checks fail.
    static QString PdfText(TBandBericht& bericht, const QString& datei)
    {
        {
            QPdfWriter w(datei);
            w.setPageSize(QPageSize(QPageSize::A4));
            // At 72 dpi one painter unit is one point, so with no margins the 595 by 842 page size
            // below matches A4.
            w.setResolution(72);
            w.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&w);
            const QSizeF seite(595, 842);
            const int n = bericht.SeitenZahl(seite);
            for (int i = 1; i <= n; ++i) {
                // The writer already begins with an open page, so a new one is requested from the
                // second page on.
                if (i > 1)
                    w.newPage();
                bericht.MaleSeite(p, i, seite);
            }
        }
        // The block above has ended by now, which closes first the painter and then the writer, so
        // the file is complete before it is read.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(Seiten, UeberschussGolden)
{
    const Fall f = Golden("ueberschuss_2024q2.txt");
    Anlegen(f);
    TFormUeberschuss* s = Seite<TFormUeberschuss>(f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Baum(), f.baum);
    EXPECT_EQ(s->LabelZeitraum->text(), QStringLiteral("Zeitraum von 01.04.2024 bis 30.06.2024"));
    const TUeberschuss& u = s->Ergebnis();
    // Collects totals and lines under the names used in the fixture file. A name missing here
    // yields -999999 below, so a misspelt entry fails instead of passing as zero.
    QMap<QString, qint64> ist = {{QStringLiteral("Umsatzsteuer"), u.umsatzsteuer}, {QStringLiteral("Vorsteuer"), u.vorsteuer},
                                 {QStringLiteral("Einnahmen"), u.einnahmen},       {QStringLiteral("Ausgaben"), u.ausgaben},
                                 {QStringLiteral("Ergebnis"), u.ergebnis}};
    for (const auto& z : u.zeilen)
        ist.insert(z.name, z.wert);
    for (const auto& [name, cent] : f.erwartet)
        EXPECT_EQ(ist.value(name, -999999), cent) << name.toStdString();
    // The result is the sum of signed totals: 466,00 plus -120,90 gives 345,10, which is not
    // negative and therefore a gain.
    EXPECT_EQ(s->LabelErgebnisText->text(), QStringLiteral("Gewinn"));
    EXPECT_EQ(s->LabelErgebnis->text(), QStringLiteral("345,10 EUR"));
    EXPECT_EQ(s->Feld(QStringLiteral("Erlöse 7% Umsatzsteuer"))->text(), QStringLiteral("109,35"));
    // Printed through the layout: read back.
    s->Drucken();
    // The layout exists once something has been printed; it is dereferenced next, so the test must
    // stop here if it is null.
    ASSERT_NE(s->Formular(), nullptr);
    QTemporaryDir dir;
    const QString text = PdfText(*s->Formular(), dir.filePath(QStringLiteral("ur.pdf")));
    for (const char* erwartet : {"Geschäftsbericht", "Zeitraum von 01.04.2024 bis 30.06.2024", "1. Aufteilung der Beträge [EUR]", "109,35", "26,65",
                                 "-120,90", "Gewinn", "345,10 EUR", "466,00 EUR"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
}

TEST_F(Seiten, UmsatzsteuerGolden)
{
    const Fall f = Golden("ustva_2024q2.txt");
    Anlegen(f);
    TFormUstVOranmeldung* s = Seite<TFormUstVOranmeldung>(f);
    ASSERT_NE(s, nullptr);
    const TUstVoranmeldung& u = s->Ergebnis();
    // A row appears twice, as KZ51 for its net and KZ51Steuer for its tax. The keys use the stored
    // number, so the fixture file must say 51 and 97 although the 2024 form prints 81 and 89.
    QMap<QString, qint64> ist = {{QStringLiteral("Summe1"), u.summe1}, {QStringLiteral("Summe2"), u.summe2},
                                 {QStringLiteral("Summe3"), u.summe3}, {QStringLiteral("Summe4"), u.summe4}};
    for (const auto& k : u.kennzahlen) {
        ist.insert(QStringLiteral("KZ") + k.kz, k.netto);
        ist.insert(QStringLiteral("KZ") + k.kz + QStringLiteral("Steuer"), k.steuer);
    }
    for (const auto& [name, cent] : f.erwartet)
        EXPECT_EQ(ist.value(name, -999999), cent) << name.toStdString();
    // A negative total means that the deductions exceed the tax due.
    EXPECT_EQ(s->Feld(QStringLiteral("Summe4"))->text(), QStringLiteral("-44,70"));
    s->Drucken();
    QTemporaryDir dir;
    const QString text = PdfText(*s->Formular(), dir.filePath(QStringLiteral("ust.pdf")));
    for (const char* erwartet : {"Umsatzsteuer-Analyse", "Lieferungen und sonstige Leistungen", "Abziehbare Vorsteuerbeträge", "40,30", "-44,70", "50,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
}

TEST_F(Seiten, ZweiUeberschussBaeumeSindKeiner)
{
    // Gives two trees the same name, so the search has no single match and the page is left with
    // tree 0.
    exec(QStringLiteral("UPDATE Baum SET Baumbezeichnung = 'Überschuss', Fest = 2 WHERE BaumID IN (4, 5)"));
    // The notice, then the tree dialog (closed at once).
    QTimer::singleShot(0, [] {
        if (QWidget* d = QApplication::activeModalWidget())
            d->close();
    });
    // The timer has to be set before this point: the tree dialog blocks in its own event loop, and
    // the timer fires inside that loop to close it.
    frmUeberschuss::generateForm();
    frmUeberschuss::showForm();
    ASSERT_NE(FormUeberschuss(), nullptr);
    EXPECT_EQ(FormUeberschuss()->Baum(), 0);
    ASSERT_FALSE(boxes->requests().isEmpty());
    // The text is compared exactly, including the blank at its end.
    EXPECT_EQ(boxes->requests().last().text, QStringLiteral("Bitte laden Sie zuerst den Baum für die Einnahme-Überschussrechung in einen freien Kategoriebaum. "));
}

TEST_F(Seiten, WiederGezeigtMitVormonat)
{
    const Fall f = Golden("ueberschuss_2024q2.txt");
    Anlegen(f);
    TFormUeberschuss* s = Seite<TFormUeberschuss>(f);
    ASSERT_NE(s, nullptr);
    // Mode 7 was set by the replaced dialog and shows that the fixture's period was in force
    // before the page is shown again.
    EXPECT_EQ(s->Modus(), 7);
    // Shown again (from the history): the previous month, June.
    frmUeberschuss::showForm();
    EXPECT_EQ(s->LabelZeitraum->text(), QStringLiteral("Zeitraum von 01.06.2024 bis 30.06.2024"));
    // June's share alone, 200,00 in cents, which shows that the figures were computed again and
    // not just the label changed.
    EXPECT_EQ(s->Ergebnis().Wert(QStringLiteral("Erlöse ohne Umsatzsteuer")), 20000);
    // A cancelled period dialog changes nothing.
    AuswertungsDienste().AuswahlZeitraum = [](int&, double&, double&) { return false; };
    s->OnAnchor(QStringLiteral("m_Zeitraum"));
    EXPECT_EQ(s->Von(), toDayNumber(QDate(2024, 6, 1)));
}

} // namespace
