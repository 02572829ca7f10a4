// The mortgage tariff table: block offsets, code tables, take-over and the conditions dialog.
#include "financing/calculators/tariffs/frmHypoKonditionen.h"
#include "financing/calculators/tariffs/uHypoTarif.h"

#include "data/financing/uFinanzDb.h"
#include "data/financing/uZinskonditionen.h"
#include "financing/calculators/tests/PdfText.h"
#include "financing/engine/uKreditObjects.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QPushButton>
#include <QAbstractItemModelTester>
#include <QTableView>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace px;
using px::data::financing::TFinanzDb;

namespace {

// A block written byte by byte, independent of the program's writer.
QByteArray FixtureBlock(int size = kKonditionenBlockGroesse)
{
    // Zero filling matters for the round trip further down: bytes no put call touches, such as
    // those at 304, must come back as zero for the blocks to compare equal.
    QByteArray b(size, '\0');
    auto put = [&](int offset, double v) {
        // Values that do not fit are dropped, so the same helper builds cut blocks. With size 400
        // the value at 352 still goes in, while the one at 408 would end at 416 and is left out.
        if (offset + 8 <= size)
            std::memcpy(b.data() + offset, &v, 8); // the test machine is little-endian, as the format
    };
    // One period takes 24 bytes: nominal rate, payout and effective rate, each a double. Period n
    // therefore starts at n * 24, so period 1 is 24/32/40 and period 3 is 72/80/88.
    put(0, 3.1), put(8, 99.0), put(16, 3.25);
    put(24, 3.4), put(32, 98.0), put(40, 3.62);
    put(48, 3.7), put(56, 100.0), put(64, 3.81);
    put(72, 4.2), put(80, 100.0), put(88, 4.35);
    // ZB and ZK are followed by two step arrays. ZBStufen starts at 312, so index 5 is at 312 + 5
    // * 8 = 352; ZKStufen starts at 360, so index 6 is at 360 + 6 * 8 = 408.
    put(288, 60.0), put(296, 80.0), put(312, 1.5), put(352, 6.5), put(360, 2.5), put(408, 9.5);
    // ZEH is a single byte behind the last double. A block of exactly 416 bytes has all the
    // doubles but not this byte, and the write would go past its end.
    if (size > 416)
        b[416] = 2;
    return b;
}

// Builds a tariff row from column names and values. A column a test leaves out is simply absent
// from the hash, so those rows also exercise the handling of missing columns. A name given twice
// keeps its last value.
QHash<QString, QVariant> Zeile(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QHash<QString, QVariant> h;
    for (const auto& [k, v] : values)
        h.insert(QString::fromLatin1(k), v);
    return h;
}

TEST(HypoTarif, BlockOffsetsAndShortBlocks)
{
    const auto k = LeseKonditionenBlock(FixtureBlock());
    // The reader's result can be empty, and the lines below dereference it, so the test has to
    // stop here when nothing was read.
    ASSERT_TRUE(k);
    EXPECT_DOUBLE_EQ(k->ZB, 60);
    EXPECT_DOUBLE_EQ(k->ZK, 80);
    EXPECT_DOUBLE_EQ(k->ZBStufen[0], 1.5);
    EXPECT_DOUBLE_EQ(k->ZBStufen[5], 6.5);
    EXPECT_DOUBLE_EQ(k->ZKStufen[0], 2.5);
    EXPECT_DOUBLE_EQ(k->ZKStufen[6], 9.5);
    EXPECT_EQ(k->ZEH, 2);
    // Writing the parsed values back must give the same bytes. This also covers offsets not
    // checked one by one above, and the gaps between the fields.
    EXPECT_EQ(SchreibeKonditionenBlock(*k), FixtureBlock());

    // "10 Jahre" reads 24/32/40; variable reads 72/80/88 and binds 0 years.
    const THypoTarif zehn = BerechneTarif(Zeile({{"F0-1", "Bank"}, {"F0-7", FixtureBlock()}, {"F0-8", "01.11.2026"}}), 1);
    EXPECT_EQ(zehn.ZBindung, 10);
    EXPECT_DOUBLE_EQ(zehn.Zins, 3.4);
    EXPECT_DOUBLE_EQ(zehn.Ausz, 98.0);
    EXPECT_DOUBLE_EQ(zehn.Effz, 3.62);
    // The loan-to-value comes from ZB (60), not from ZK (80).
    EXPECT_DOUBLE_EQ(zehn.Beleihung, 60);
    EXPECT_EQ(zehn.ZDatumText(), QStringLiteral("01.11.2026"));
    const THypoTarif var = BerechneTarif(Zeile({{"F0-7", FixtureBlock()}}), 3);
    EXPECT_EQ(var.ZBindung, 0);
    EXPECT_DOUBLE_EQ(var.Zins, 4.2);
    EXPECT_DOUBLE_EQ(var.Ausz, 100.0);
    EXPECT_DOUBLE_EQ(var.Effz, 4.35);

    // A short block is refused for its row; an unreadable date shows empty.
    for (int size : {0, 400, 416}) {
        // 416 is the edge case: each double is present and just the byte for ZEH is missing, yet
        // the block is still refused. The rate then stays 0 instead of being read from the part
        // that is there.
        const THypoTarif kurz = BerechneTarif(Zeile({{"F0-7", FixtureBlock(size)}, {"F0-8", "31.02.20xx"}}), 1);
        EXPECT_FALSE(kurz.Block) << size;
        EXPECT_EQ(kurz.Zins, 0);
        EXPECT_TRUE(kurz.ZDatumText().isEmpty());
    }
}

TEST(HypoTarif, CodeTables)
{
    // One row of the code tables: tilgung picks the repayment or the instalment function, code and
    // tag go in, and the last three fields are the expected payments per year, due-date letter and
    // day.
    struct Fall {
        bool tilgung;
        int code, tag, proJahr;
        char termin;
        int tagOut;
    };
    // The same day means different things under different codes. Instalment code 2 counts back
    // from a 30-day month, so day 3 gives 30 - 3 = 27, while code 4 takes day 10 as it is. Day 30
    // gives 'v' under code 2 but 'n' under code 4. A frequency of 0 marks codes without a regular
    // payment.
    const Fall faelle[] = {
        {false, 2, 3, 12, 't', 27}, {false, 2, 30, 12, 'v', 1}, {false, 2, 0, 12, 'n', 1}, {false, 3, 15, 4, 'm', 1},
        {false, 4, 30, 12, 'n', 1}, {false, 4, 10, 12, 't', 10}, {false, 1, 0, 4, 'n', 1},  {false, 5, 0, 2, 'n', 1},
        {false, 6, 0, 1, 'n', 1},   {false, 7, 0, 0, 'n', 1},    {true, 5, 5, 4, 't', 25},   {true, 1, 0, 4, 't', 1},
        {true, 1, 14, 4, 't', 14},  {true, 6, 15, 12, 'm', 1},   {true, 7, 0, 2, 'n', 1},    {true, 8, 0, 1, 'n', 1},
        {true, 0, 0, 0, 'n', 1},    {true, 9, 0, 0, 'n', 1},
    };
    for (const Fall& f : faelle) {
        // Repayment takes a third argument that instalments do not have. It is 4 in each row here,
        // so a change in how it is used needs further rows.
        const TTarifRhythmus r = f.tilgung ? TilgungsRhythmus(f.code, f.tag, 4) : RatenRhythmus(f.code, f.tag);
        EXPECT_EQ(r.ProJahr, f.proJahr) << f.tilgung << " " << f.code << "/" << f.tag;
        EXPECT_EQ(r.Termin, QLatin1Char(f.termin)) << f.tilgung << " " << f.code << "/" << f.tag;
        EXPECT_EQ(r.Tag, f.tagOut) << f.tilgung << " " << f.code << "/" << f.tag;
    }
    // Code columns that hold no code ("inf", "nan", far beyond any code) read as 0: monthly, first day.
    for (const char* kein : {"inf", "-inf", "nan", "1e300", "7,5e12"}) {
        // Converting infinity, NaN or a number beyond the range of int to int is undefined in C++,
        // so such texts must be caught before the conversion. "7,5e12" covers the same case with a
        // decimal comma.
        const THypoTarif t = BerechneTarif(Zeile({{"F0-7", FixtureBlock()}, {"F0-18", kein}, {"F0-19", kein}, {"F0-20", kein}, {"F0-21", kein}}), 1);
        EXPECT_EQ(t.Raten.ProJahr, 12) << kein;
        EXPECT_EQ(t.Raten.Tag, 1) << kein;
    }
    // The second argument is the unit: 1 counts months of 30 days (2 * 30 = 60), 2 counts weeks (2
    // * 7 = 14), and 0 takes the number as days.
    EXPECT_EQ(BereitstellungsfreieTage(2, 1), 60);
    EXPECT_EQ(BereitstellungsfreieTage(2, 2), 14);
    EXPECT_EQ(BereitstellungsfreieTage(2, 0), 2);
    EXPECT_EQ(RhythmusCode(4), 2);
    // Three payments a year have no code, and -1 says so. The letter lookup below also accepts a
    // capital letter.
    EXPECT_EQ(RhythmusCode(3), -1);
    EXPECT_EQ(TerminCode(QLatin1Char('T')), 3);
}

TEST(HypoTarif, TakeOverIntoABlock)
{
    // Each value is chosen so that its effect can be told apart in the block: the name is longer
    // than the field takes, and the fixed fee (0.5) differs from the variable one (1.0).
    const THypoTarif t = BerechneTarif(Zeile({{"F0-1", QString(60, QLatin1Char('L'))}, {"F0-7", FixtureBlock()}, {"F0-8", "01.11.2026"},
                                              {"F0-18", "2"}, {"F0-19", 3.0}, {"F0-20", "1"}, {"F0-21", 0.0}, {"F0-53", "0"}, {"F0-22", 0.5},
                                              {"F0-71", 1.0}, {"F0-28", 3.0}, {"F0-29", 2.0}, {"F0-30", "1"}, {"F0-26", 250.0},
                                              {"F0-70", 5.0}, {"F0-73", 0.0}, {"F0-31", "0"}, {"F0-32", 0.25}, {"F0-36", "0"},
                                              {"F0-16", "1"}, {"F0-14", 25000.0}, {"F0-41", "Nur Erstrang.<BR>  "}}),
                                       1);
    TKreditHypoObject b(QStringLiteral("Hypothek"), false);
    // Dates are held as day numbers counted from 30.12.1899, so the expected dates are worked out
    // the same way.
    b.VertragAbDate = double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 15)));
    // The two rates give the conversion factor for amounts. Equal rates leave them as they are, so
    // 250 stays 250.
    UebernehmeTarif(t, b, 1.95583, 1.95583);
    EXPECT_DOUBLE_EQ(b.NominalZins, 3.4);
    // The fixed period is kept in days of a 360-day year: 10 * 360 = 3600.
    EXPECT_EQ(b.Zinsfestschriebung, 3600);
    EXPECT_EQ(b.Institut.size(), 50);
    // The discount is what the payout lacks to 100: 100 - 98.0 = 2.0.
    EXPECT_DOUBLE_EQ(b.DisagioProzent, 2.0);
    EXPECT_TRUE(b.MitFinanziert);
    EXPECT_DOUBLE_EQ(b.KreditGebuehrProz, 0.5);
    // The field holds days in spite of its name: 2 with unit 1 is 2 * 30 = 60.
    EXPECT_EQ(b.BZinsfreieMonate, 60);
    EXPECT_DOUBLE_EQ(b.Wertermittlung, 250);
    // The tariff's account fee of 5.0 is taken over as a yearly amount: 5 * 12 = 60.
    EXPECT_DOUBLE_EQ(b.KontoFuehrungsgebuehr, 60);
    EXPECT_DOUBLE_EQ(b.TeilZuschlag, 0.25);
    EXPECT_EQ(b.RatenTermin, 0);
    // Instalment code 2 with day 3 gives 't' and day 27, and 't' is stored as 3, the number
    // TerminCode returns for it.
    EXPECT_EQ(b.VMNRatenTermin, 3);
    EXPECT_EQ(b.TilgTermin, 0);
    EXPECT_FALSE(b.TilgSofort);
    // Day 27 of the month after the contract.
    EXPECT_DOUBLE_EQ(b.ErsteRateDate, double(QDate(1899, 12, 30).daysTo(QDate(2027, 1, 27))));
    EXPECT_TRUE(b.Infos.startsWith(QStringLiteral("Aktualisiert am:\t01.11.2026:\r\n")));
    EXPECT_TRUE(b.Infos.contains(QStringLiteral("Ausgewiesen:\t3,62% effektiv")));
    EXPECT_TRUE(b.Infos.contains(QStringLiteral("Darlehen unter\t25000 werden abgelehnt.\r\n")));
    EXPECT_TRUE(b.Infos.contains(QStringLiteral("Sondertilgung generell möglich\r\n")));
    // The note arrives with an HTML line break and trailing blanks; neither may show up as text
    // behind it.
    EXPECT_TRUE(b.Infos.contains(QStringLiteral("Anmerkung:Nur Erstrang.\r\n")));

    // A variable block takes the variable fee; in DEM the amounts are converted.
    TKreditHypoObject v(QStringLiteral("Variabel"), true);
    v.AnfangstilgungProz = 3;
    // The tariff keeps its source row in Spalten, so it can be worked out again for another period
    // without going back to the database. The rates 1.0 and 2.0 double the amounts, hence the
    // yearly fee of 5 * 12 * 2 = 120 below.
    UebernehmeTarif(BerechneTarif(t.Spalten, 3), v, 1.0, 2.0);
    EXPECT_DOUBLE_EQ(v.KreditGebuehrProz, 1.0);
    // A block without repayment takes 1 %, a typed one stays.
    EXPECT_DOUBLE_EQ(b.AnfangstilgungProz, 1);
    EXPECT_DOUBLE_EQ(v.AnfangstilgungProz, 3);
    EXPECT_EQ(v.Zinsfestschriebung, 0);
    EXPECT_DOUBLE_EQ(v.KontoFuehrungsgebuehr, 120);
}

TEST(HypoTarif, OnlyMailAndWebAddressesOpen)
{
    EXPECT_EQ(TarifMailAdresse(QStringLiteral("info@bank.example")).toString(), QStringLiteral("mailto:info@bank.example"));
    // An address without a scheme gets https, while one that already says http keeps it.
    EXPECT_EQ(TarifWebAdresse(QStringLiteral("www.bank.example")).toString(), QStringLiteral("https://www.bank.example"));
    EXPECT_EQ(TarifWebAdresse(QStringLiteral("http://bank.example/x")).scheme(), QStringLiteral("http"));
    // The first entry holds an @ and the last one is a real mailto link with an extra field, so
    // neither an @ nor the right scheme is enough to be accepted.
    for (const char* bad : {"javascript:alert(1)@x", "file:///etc/passwd", "bank", "mailto:x@y?attach=/etc/passwd"})
        EXPECT_TRUE(TarifMailAdresse(QString::fromLatin1(bad)).isEmpty()) << bad;
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share", ""})
        EXPECT_TRUE(TarifWebAdresse(QString::fromLatin1(bad)).isEmpty()) << bad;
}

// Gives each dialog test a fresh conditions file with three known offers in place of the generated
// mortgage rows.
class KonditionenDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Open(dir.filePath(QStringLiteral("z.pxv")), QString());
        data::financing::CreateZinskonditionen(db);
        db.Exec(QStringLiteral("DELETE FROM HypoTarife"));
        // Inserts an offer whose ten-year effective rate at offset 40 is replaced by eff10. The
        // nominal rate stays 3.4 for each of them, so the order of the list can come from the
        // effective rate but not from the nominal one.
        auto add = [&](const char* name, double eff10, const QByteArray& block, const char* mail) {
            QByteArray b = block;
            if (b.size() >= 48)
                std::memcpy(b.data() + 40, &eff10, 8);
            db.Exec(QStringLiteral("INSERT INTO HypoTarife ([F0-1], [F0-5], [F0-6], [F0-7], [F0-8], [F0-75], [F0-76], [F0-77], [F0-78]) "
                                   "VALUES (?, ?, 'www.bank.example', ?, '01.12.2026', 1, 1, 0, 0)"),
                    {QString::fromLatin1(name), QString::fromLatin1(mail), b});
        };
        // The dearer offer goes in first, so insertion order cannot pass for sorting. The offer
        // with the short block has the lowest rate and would head the list if it were let in.
        add("Teuer Bank", 3.9, FixtureBlock(), "info@teuer.example");
        add("Kurz Bank", 3.1, FixtureBlock(400), "info@kurz.example");
        add("Guenstig Bank", 3.3, FixtureBlock(), "javascript:alert(1)");
    }
    // Members are destroyed in reverse order, so the database goes before the directory that holds
    // its file. Keep dir declared first.
    QTemporaryDir dir;
    TFinanzDb db;
};

TEST_F(KonditionenDialog, ListsOffersByRateAndTakesOneOver)
{
    TKreditHypoObject block(QStringLiteral("Hypothek"), false);
    THypoKonditionen dlg(db, block);
    EXPECT_EQ(dlg.Tarife().size(), 2u); // the short block is left out
    dlg.SetPeriode(1);
    // The tester stays attached to the model and aborts the run if a later change breaks the rules
    // of Qt's item models.
    QAbstractItemModelTester tester(dlg.Modell(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(dlg.Modell()->rowCount(), 2);
    EXPECT_EQ(dlg.Modell()->index(0, 0).data().toString(), QStringLiteral("Guenstig Bank"));
    EXPECT_EQ(dlg.Modell()->index(0, 3).data().toString(), QStringLiteral("3,30"));
    // The cell shows text, but the user role carries the raw day number.
    EXPECT_DOUBLE_EQ(dlg.Modell()->index(0, 4).data(Qt::UserRole).toDouble(), double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 1))));
    // The first row is current without a click. Its mail text is not an address, so the label must
    // not turn it into a link.
    EXPECT_FALSE(dlg.LbEMail->text().contains(QStringLiteral("href")));
    // Moving the current row refreshes the labels and also decides which offer the button takes
    // over.
    dlg.OutLookDBGrid1->setCurrentIndex(dlg.Modell()->index(1, 0));
    EXPECT_TRUE(dlg.LbEMail->text().contains(QStringLiteral("href=\"mailto:info@teuer.example\"")));
#ifdef PX_SCREENS_DIR
    dlg.show();
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    EXPECT_TRUE(dlg.grab().save(QDir(QStringLiteral(PX_SCREENS_DIR)).filePath(QStringLiteral("zinskonditionen.png"))));
#endif
    dlg.btnUebernehmen->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(block.Institut, QStringLiteral("Teuer Bank"));
    // The nominal rate is taken over, not the effective 3.9 by which the offer was ranked.
    EXPECT_DOUBLE_EQ(block.NominalZins, 3.4);

    TDLGFMHHypoTarife details(db, false, 1, QStringLiteral("Teuer Bank"));
    // The details dialog counts the offer with the short block too, unlike the list above with its
    // two rows. Row numbers of the two dialogs are therefore not interchangeable.
    EXPECT_EQ(details.Zeilen(), 3);
    EXPECT_EQ(details.Seite(0).value(0).second, QStringLiteral("Teuer Bank"));
    details.Gehe(0);
    EXPECT_EQ(details.Seite(0).value(0).second, QStringLiteral("Guenstig Bank"));
    // The print reads back with the offer's pages.
    const QString pdf = dir.filePath(QStringLiteral("tarif.pdf"));
    ASSERT_TRUE(ReportToPdf(details.Report(), pdf));
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Guenstig Bank"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mindestdarlehen:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bearbeitungsgebühr")));
    // Row 1 is the offer with the short block: its page opens and says that there are no
    // conditions.
    details.Gehe(1);
    EXPECT_TRUE(details.Seite(0).contains(qMakePair(QStringLiteral("Konditionen"), QStringLiteral("keine Angaben"))));

    // "&Drucken" prints the three pages as they are seen; the page the user was on stays active.
    details.Gehe(0);
    details.show();
    details.PageControl1->setCurrentIndex(2);
    const TBilderReport bilder = details.BilderReport();
    EXPECT_EQ(details.PageControl1->currentIndex(), 2);
    ASSERT_EQ(bilder.Bilder.size(), 3);
    // Different pictures show that the pages were really switched before each grab, not one page
    // taken repeatedly.
    EXPECT_NE(bilder.Bilder[0], bilder.Bilder[1]);
    EXPECT_EQ(bilder.Titel, QStringLiteral("Tarifkonditionen Guenstig Bank"));
    const QString seiten = dir.filePath(QStringLiteral("tarif-seiten.pdf"));
    ASSERT_TRUE(BilderToPdf(bilder, seiten));
    EXPECT_TRUE(test::pdfText(seiten).contains(bilder.Datum));
    QProcess liste;
    // Needs the pdfimages tool on the test machine; if it cannot be started, the wait below fails.
    liste.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), seiten});
    ASSERT_TRUE(liste.waitForFinished(30000));
    // Two header lines, then one line per picture (a mask would add lines of its own).
    const QStringList zeilen = QString::fromUtf8(liste.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(zeilen.filter(QStringLiteral(" image ")).size(), 3) << zeilen.join(QLatin1Char('\n')).toStdString();
    // A report without pictures is refused, and no empty file may be left behind.
    EXPECT_FALSE(BilderToPdf(TBilderReport{}, dir.filePath(QStringLiteral("leer.pdf"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("leer.pdf"))));
}

TEST_F(KonditionenDialog, TakeOverFromAnEmptyListIsACancel)
{
    TKreditHypoObject block(QStringLiteral("Variabel"), true);
    block.NominalZins = 4.75;
    THypoKonditionen dlg(db, block);
    // The fixture sets F0-77 and F0-78 to 0 for its offers, and a variable block finds none of
    // them.
    EXPECT_TRUE(dlg.Tarife().empty());
    dlg.btnUebernehmen->click();
    // With nothing to take over, the button must not report success, or the caller would treat the
    // unchanged block as updated.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(block.NominalZins, 4.75);
    EXPECT_TRUE(block.Institut.isEmpty());
}

} // namespace

namespace {

// The conditions file the program makes carries full blocks for every offer.
TEST(HypoTarif, ShippedConditionsCarryFullBlocks)
{
    QTemporaryDir dir;
    TFinanzDb db;
    db.Open(dir.filePath(QStringLiteral("z.pxv")), QString());
    data::financing::CreateZinskonditionen(db);
    for (int periode : {0, 1, 3}) {
        const std::vector<THypoTarif> t = LadeHypoTarife(db, periode);
        // Stopping here on a wrong count also protects front() and back() below, which must not be
        // called on an empty vector.
        ASSERT_EQ(t.size(), 5u) << periode;
        for (const THypoTarif& x : t) {
            EXPECT_GT(x.Zins, 1) << x.Institut.toStdString();
            // The effective rate may not lie below the nominal one; 0.01 is left for rounding.
            EXPECT_GT(x.Effz, x.Zins - 0.01);
            EXPECT_FALSE(x.ZDatumText().isEmpty());
            EXPECT_FALSE(TarifMailAdresse(x.Wert(QStringLiteral("F0-5")).toString()).isEmpty());
        }
        EXPECT_LE(t.front().Effz, t.back().Effz);
    }
    EXPECT_LT(LadeHypoTarife(db, 2).size(), 5u); // not every lender offers 15 years
    EXPECT_EQ(db.Value(QStringLiteral("SELECT count(*) FROM Bauspartarife WHERE F001 <> '' AND F031 > 0 AND F049 > 0 AND F146 > 0")).toInt(), 3);
}

} // namespace
