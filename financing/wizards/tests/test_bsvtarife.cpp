// The building-savings tariff details: seven pages over every column, the navigator that moves the
// list, and the print of the pages two by two.
#include "financing/wizards/frmBSVTarife.h"
#include "testsupport/Lesbarkeit.h"
#include "financing/wizards/frmBauspDa.h"

#include "base/NumberDate.h"
#include "data/financing/uFinanzDb.h"
#include "data/financing/uZinskonditionen.h"
#include "financing/calculators/tests/PdfText.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QHeaderView>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace px;

#if defined(__SANITIZE_ADDRESS__)
// At the exit of this program LeakSanitizer's own thread scan reads a dynamic TLS block with a
// bogus range and crashes ("Tracer caught signal 11"): a fault of the sanitizer, not a leak.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

class BSVTarifDetails : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db.Open(dir.filePath(QStringLiteral("z.pxv")), QString());
        data::financing::CreateZinskonditionen(db);
    }
    QTemporaryDir dir;
    data::financing::TFinanzDb db;
};

} // namespace

TEST(BSVTarifSeiten, EveryColumnOnceOnSevenPages)
{
    const auto& seiten = BSVTarifSeitenFelder();
    ASSERT_EQ(seiten.size(), 7u);
    QSet<QString> gesehen;
    int zahl = 0;
    for (const auto& seite : seiten) {
        EXPECT_FALSE(seite.empty());
        for (const TBSVTarifFeld& f : seite) {
            EXPECT_FALSE(gesehen.contains(f.Spalte)) << f.Spalte.toStdString();
            gesehen.insert(f.Spalte);
            ++zahl;
        }
    }
    EXPECT_EQ(zahl, 146);
    for (int n = 1; n <= 146; ++n)
        EXPECT_TRUE(gesehen.contains(QStringLiteral("F%1").arg(n, 3, 10, QLatin1Char('0')))) << n;
}

TEST(BSVTarifSeiten, ValueTexts)
{
    struct Fall {
        const char* spalte;
        QVariant wert;
        const char* text;
    } faelle[] = {
        {"F031", 0.25, "0,25"},
        {"F143", 10000.0, "10.000"},
        {"F014", -1.0, "-"},
        {"F140", -1, "-"},
        {"F117", QStringLiteral("monatlich"), "monatlich"},
        {"F121", 46357.0, "01.12.2026"},
        {"F122", 0.0, "-"},
        {"F010", QVariant(), ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(BSVTarifWert(QString::fromLatin1(f.spalte), f.wert), QString::fromUtf8(f.text)) << f.spalte;
}

TEST_F(BSVTarifDetails, ListOpensTheDetailsWhoseNavigatorMovesTheList)
{
    TKreditBauObject block(QStringLiteral("Temp"));
    TBSVKonditionen liste(db, block);
    ASSERT_EQ(liste.Liste->rowCount(), 3);
    liste.Liste->setCurrentCell(1, 0);
    TDLGFMHBSVTarife* d = liste.OeffneDetails();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Tarifkonditionen"));
    EXPECT_EQ(d->PageControl1->count(), 7);
    EXPECT_EQ(d->PageControl1->tabText(6), QStringLiteral("- Seite 7 -"));
    EXPECT_EQ(d->Zeile(), 1);
    const QString zweite = liste.Liste->item(1, 0)->text();
    EXPECT_EQ(d->Seite(0).value(0), qMakePair(QStringLiteral("Institut"), zweite));
    ASSERT_EQ(zweite, QStringLiteral("Bausparkasse Süd"));
    EXPECT_TRUE(d->Seite(1).contains(qMakePair(QStringLiteral("Tilgungsverrechnung"), QStringLiteral("quartal"))));
    EXPECT_TRUE(d->Seite(0).contains(qMakePair(QStringLiteral("Bewertungszahlfaktor (BZF)"), QStringLiteral("-"))));
    EXPECT_EQ(d->Seite(6).last().first, QStringLiteral("Hinweis"));

    d->Gehe(99);
    EXPECT_EQ(d->Zeile(), 2);
    EXPECT_EQ(liste.Liste->currentRow(), 2);
    d->Gehe(-5);
    EXPECT_EQ(liste.Liste->currentRow(), 0);
    EXPECT_EQ(liste.OeffneDetails(), d);

    // Closing the list closes the details, which free themselves.
    QPointer<TDLGFMHBSVTarife> weg(d);
    d->show();
    liste.reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(weg.isNull());
}

// The list shows each lender's name and each caption whole ("Landesbausparkasse Mitte" was cut to
// two lines with an ellipsis).
TEST_F(BSVTarifDetails, ListShowsNamesAndCaptionsWhole)
{
    TKreditBauObject block(QStringLiteral("Temp"));
    TBSVKonditionen liste(db, block);
    liste.show();
    QCoreApplication::processEvents();
    const QTableWidget* t = liste.Liste;
    const QFontMetrics fm = t->fontMetrics();
    for (int c = 0; c < t->columnCount(); ++c) {
        const QString caption = t->horizontalHeaderItem(c)->text();
        EXPECT_GE(t->columnWidth(c), t->horizontalHeader()->fontMetrics().horizontalAdvance(caption)) << caption.toStdString();
        for (int r = 0; r < t->rowCount(); ++r)
            EXPECT_GE(t->columnWidth(c), fm.horizontalAdvance(t->item(r, c)->text())) << t->item(r, c)->text().toStdString();
    }
    EXPECT_FALSE(t->wordWrap());
}

TEST_F(BSVTarifDetails, PrintShowsTheSevenPagesTwoByTwo)
{
    TDLGFMHBSVTarife d(LadeBausparTarife(db));
    d.show();
    d.PageControl1->setCurrentIndex(3);
    const TBilderReport r = d.BilderReport();
    EXPECT_EQ(d.PageControl1->currentIndex(), 3);
    ASSERT_EQ(r.Bilder.size(), 7);
    EXPECT_EQ(r.Spalten, 2);
#ifdef PX_SCREENS_DIR
    QDir().mkpath(QStringLiteral(PX_SCREENS_DIR));
    EXPECT_TRUE(d.grab().save(QStringLiteral(PX_SCREENS_DIR "/bauspartarif-details.png")));
    px::test::ExpectLesbar(&d, QStringLiteral("Bauspartarife"));
#endif
    EXPECT_NE(r.Bilder[0], r.Bilder[1]);
    EXPECT_TRUE(r.Titel.startsWith(QStringLiteral("Tarifkonditionen Bausparkasse Nord")));
    const QString pdf = dir.filePath(QStringLiteral("bsv.pdf"));
    ASSERT_TRUE(BilderToPdf(r, pdf));
    EXPECT_TRUE(test::pdfText(pdf).contains(formatDate(todayDayNumber())));
    QProcess liste;
    liste.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(liste.waitForFinished(30000));
    const QStringList zeilen = QString::fromUtf8(liste.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList bilder = zeilen.filter(QStringLiteral(" image "));
    ASSERT_EQ(bilder.size(), 7) << zeilen.join(QLatin1Char('\n')).toStdString();
    // Side by side: the first two pictures are on one page at half the width each.
    EXPECT_EQ(bilder[0].simplified().section(QLatin1Char(' '), 0, 0), bilder[1].simplified().section(QLatin1Char(' '), 0, 0));

    TDLGFMHBSVTarife leer({});
    EXPECT_EQ(leer.Zeile(), -1);
    EXPECT_FALSE(leer.btnDrucken->isEnabled());
    EXPECT_TRUE(leer.Seite(0).isEmpty());
}
