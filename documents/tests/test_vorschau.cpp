// The preview: pictures, PDF pages (poppler), text and unknown files; zoom limits; one load per
// pause; damaged and missing files.
#include "documents/preview/FrameVorschau.h"

#include "base/MsgBox.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QPdfWriter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;
using namespace px::documents;

namespace {

// Each test gets its own temporary directory and a scripted message box handler, so that messages
// are recorded and can be checked. The order of the members matters: boxes has to exist before
// scoped is built from it.
struct Vorschau : ::testing::Test {
    QTemporaryDir dir;
    std::shared_ptr<ScriptedMsgBoxHandler> boxes = std::make_shared<ScriptedMsgBoxHandler>();
    ScopedMsgBoxHandler scoped{boxes};

    QString Pfad(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void Schreibe(const char* name, const QByteArray& inhalt) const
    {
        QFile f(Pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // A new QPdfWriter document already has its first page, so newPage comes only before the
    // second and later ones: Pdf(3) calls it twice. On return the painter is destroyed before the
    // writer, which finishes the file before a test reads it.
    QString Pdf(int seiten) const
    {
        const QString p = Pfad("seiten.pdf");
        QPdfWriter w(p);
        QPainter maler(&w);
        for (int i = 0; i < seiten; ++i) {
            if (i > 0)
                w.newPage();
            maler.drawText(200, 400, QStringLiteral("Seite %1").arg(i + 1));
        }
        return p;
    }
    // Takes the place of the timer's timeout: it checks that a load is pending, then runs it at
    // once, so no test has to wait out the pause.
    static void Feuern(TFrameDokumentVorschau& f)
    {
        ASSERT_TRUE(f.tmrVorschau->isActive());
        f.Laden();
    }
};

TEST_F(Vorschau, EachKindOfFileIsShownItsOwnWay)
{
    QImage bild(120, 80, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    ASSERT_TRUE(bild.save(Pfad("scan.jpg"), "JPEG", 90));
    Schreibe("brief.txt", "Sehr geehrte Damen und Herren");
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end. The 12 bytes are 4 control bytes, 7 characters and the closing zero.
    Schreibe("daten.xyz", QByteArray("\x00\x01\x02\x03 binary", 12));
    Schreibe("kaputt.pdf", "%PDF-1.4 nothing follows");
    Schreibe("kaputt.jpg", "\xff\xd8\xff garbage");
    const QString pdf = Pdf(3);
    const struct {
        QString pfad;
        VorschauArt art;
    } faelle[] = {
        {Pfad("scan.jpg"), VorschauArt::Bild}, {pdf, VorschauArt::Pdf},           {Pfad("brief.txt"), VorschauArt::Text},
        {Pfad("daten.xyz"), VorschauArt::Keine}, {Pfad("kaputt.pdf"), VorschauArt::Keine}, {Pfad("kaputt.jpg"), VorschauArt::Keine},
    };
    TFrameDokumentVorschau f;
    f.resize(400, 300);
    // One frame goes through all the cases in turn, so a kind left over from the file before would
    // show up. The two damaged files must come out as Keine despite their endings.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.pfad.toStdString());
        f.ShowDatei(fall.pfad);
        Feuern(f);
        EXPECT_EQ(int(f.Art()), int(fall.art));
    }
    f.ShowDatei(pdf);
    Feuern(f);
    EXPECT_EQ(f.PdfSeiten(), 3);
    EXPECT_FALSE(f.Bild().isNull());
    f.PdfSeite(2);
    EXPECT_EQ(f.AktuelleSeite(), 2);
    f.ShowDatei(Pfad("daten.xyz"));
    Feuern(f);
    EXPECT_EQ(f.pnlClient->currentWidget(), f.pnlKeineVorschau);
    // Damaged and unknown files are reported by the panel alone; only a missing file brings up a
    // message box.
    EXPECT_TRUE(boxes->requests().isEmpty());
}

TEST_F(Vorschau, TwoRequestsInOnePauseLoadTheSecondOnly)
{
    Schreibe("a.txt", "a");
    Schreibe("b.txt", "b");
    TFrameDokumentVorschau f;
    EXPECT_EQ(f.tmrVorschau->interval(), 500);
    f.ShowDatei(Pfad("a.txt"));
    f.ShowDatei(Pfad("b.txt"));
    Feuern(f);
    EXPECT_EQ(f.Ladevorgaenge(), 1);
    // Laden was called by hand and no event loop ran, so the load itself must have stopped the
    // timer.
    EXPECT_FALSE(f.tmrVorschau->isActive());
    EXPECT_EQ(f.Art(), VorschauArt::Text);
}

TEST_F(Vorschau, AMissingFileNamesTheComputedPath)
{
    const QString weg = Pfad("Haushalt.Dokumente/31.pdf");
    // The resolver is shared by all frames and the lambda holds weg by reference. It is therefore
    // reset before the first ASSERT that could leave the test early.
    TFrameDokumentVorschau::DokumentPfad() = [&](int id) { return id == 31 ? weg : QString(); };
    TFrameDokumentVorschau f;
    f.ShowDokument(31);
    Feuern(f);
    TFrameDokumentVorschau::DokumentPfad() = nullptr;
    ASSERT_EQ(boxes->requests().size(), 1);
    EXPECT_EQ(boxes->requests().first().text, QStringLiteral("Die Datei zu diesem Dokument konnte nicht gefunden werden.\n\n\"") + weg + QLatin1Char('"'));
    EXPECT_EQ(f.Ladevorgaenge(), 0);
}

TEST_F(Vorschau, ZoomStopsAfterFourClicks)
{
    QImage bild(100, 50, QImage::Format_RGB32);
    bild.fill(Qt::white);
    TFrameDokumentVorschau f;
    f.resize(300, 300);
    f.ShowPicture(bild);
    EXPECT_FALSE(f.tmrVorschau->isActive());
    EXPECT_EQ(f.pnlClient->currentWidget(), f.ScrollBoxImage->parentWidget());
    EXPECT_FALSE(f.imgVorschau->pixmap().isNull());
    f.SetZoom(1.0);
    for (int i = 0; i < 4; ++i)
        f.ZoomIn();
    // Each click multiplies by 1.5: 1.0, 1.5, 2.25, 3.375, 5.0625. A fifth click changes nothing,
    // and a value that is too small is raised to ZoomMin.
    EXPECT_DOUBLE_EQ(f.Zoom(), 5.0625);
    f.ZoomIn();
    EXPECT_DOUBLE_EQ(f.Zoom(), 5.0625);
    f.SetZoom(0.0001);
    EXPECT_DOUBLE_EQ(f.Zoom(), ZoomMin);
}

} // namespace
