/*
 * Paints two kinds of print, a table report and a set of pictures, onto a paged device, and sends
 * either one to a PDF file or to a modal preview. Both ways out are templates that take the report
 * together with its layout function and apply the layout before Paint runs, since Paint derives
 * its measures from the device's page and resolution. Paint positions each element and breaks the
 * pages itself, and answers false when it painted nothing.
 */
#include "financing/calculators/prints/DruckDlg.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <algorithm>

namespace px {

void SetReportLayout(QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
}

// The page count lives in a mutable member because Paint is const. It restarts with each call, so
// Seiten() tells the pages of the latest run, and 0 after a run that painted nothing.
bool TFinanzReport::Paint(QPagedPaintDevice& device) const
{
    m_seiten = 0;
    if (Zeilen.isEmpty())
        return false;
    QPainter p(&device);
    if (!p.isActive())
        return false;
    const double dpi = device.logicalDpiY();
    // Millimetres to device dots, cut to whole dots: at 300 dpi mm(2) is 23.
    const auto mm = [dpi](double v) { return int(v * dpi / 25.4); };
    // Only the size is used. The painter's origin already lies inside the margins, so coordinates
    // start at 0, 0.
    const QRect seite = device.pageLayout().paintRectPixels(int(dpi));
    const int breite = seite.width(), hoehe = seite.height();

    QFont normal(QStringLiteral("Liberation Sans"));
    normal.setPointSizeF(8.5);
    QFont fett = normal;
    fett.setBold(true);
    QFont gross = fett;
    gross.setPointSizeF(12);
    p.setFont(normal);
    // The metrics are taken for the device, so the height is in its dots and not in screen pixels.
    const int zeile = QFontMetrics(normal, &device).height() + mm(0.8);
    const int fussHoehe = zeile + mm(2);

    // At least one column, or the division below would fail for a report without column headings.
    const int n = std::max<int>(1, int(Spalten.size()));
    const int spaltenBreite = breite / n;
    const auto zelle = [&](int c, int y, const QString& text, const QFont& f) {
        p.setFont(f);
        const bool links = std::find(TextSpalten.begin(), TextSpalten.end(), c) != TextSpalten.end();
        const QRect r(c * spaltenBreite + mm(1), y, spaltenBreite - mm(2), zeile);
        p.drawText(r, int(Qt::AlignVCenter) | (links ? int(Qt::AlignLeft) : int(Qt::AlignRight)), text);
    };
    // Prints m_seiten as it stands at the call, so it must run before the counter moves on to the
    // next page.
    const auto fuss = [&]() {
        p.setFont(normal);
        const QRect r(0, hoehe - zeile, breite, zeile);
        p.drawText(r, int(Qt::AlignVCenter | Qt::AlignLeft), Fuss);
        p.drawText(r, int(Qt::AlignVCenter | Qt::AlignRight), QStringLiteral("Seite: %1").arg(m_seiten));
    };
    // Returns the y at which the first row below the heading line starts.
    const auto spaltenKopf = [&](int y) {
        for (int c = 0; c < Spalten.size(); ++c)
            zelle(c, y, Spalten[c], fett);
        p.drawLine(0, y + zeile, breite, y + zeile);
        return y + zeile + mm(1);
    };

    // Title band, framed at top and bottom.
    m_seiten = 1;
    int y = 0;
    QPen rahmen = p.pen();
    rahmen.setWidth(std::max(1, mm(0.5)));
    p.setPen(rahmen);
    p.drawLine(0, y, breite, y);
    p.setPen(QPen());
    y += mm(2);
    p.setFont(gross);
    const int titelHoehe = QFontMetrics(gross, &device).height();
    p.drawText(QRect(0, y, breite, titelHoehe), int(Qt::AlignVCenter | Qt::AlignLeft), Art);
    p.drawText(QRect(0, y, breite, titelHoehe), int(Qt::AlignCenter), Titel);
    y += titelHoehe + mm(2);
    for (const QString& m : Memo) {
        p.setFont(normal);
        p.drawText(QRect(0, y, breite, zeile), int(Qt::AlignVCenter | Qt::AlignLeft), m);
        y += zeile;
    }
    const int drittel = breite / 3;
    // Each line of pairs is cut into thirds and each third into halves, caption on the left and
    // value on the right, with 4 mm kept free before the next third.
    for (const auto& reihe : Paare) {
        for (int i = 0; i < 3; ++i) {
            const TReportPaar& pa = reihe[std::size_t(i)];
            // A pair without caption is left out together with its value, but its third stays
            // vacant, so the pairs after it keep their place.
            if (pa.Caption.isEmpty())
                continue;
            p.setFont(pa.Fett ? fett : normal);
            p.drawText(QRect(i * drittel, y, drittel / 2, zeile), int(Qt::AlignVCenter | Qt::AlignLeft), pa.Caption + QLatin1Char(':'));
            p.drawText(QRect(i * drittel + drittel / 2, y, drittel / 2 - mm(4), zeile), int(Qt::AlignVCenter | Qt::AlignRight), pa.Wert);
        }
        y += zeile;
    }
    y += mm(1);
    p.setPen(rahmen);
    p.drawLine(0, y, breite, y);
    p.setPen(QPen());
    y += mm(3);
    y = spaltenKopf(y);

    for (const QStringList& z : Zeilen) {
        // A row must end above the footer zone. With a height of 2000, a footer zone of 70 and
        // rows of 45, the last row may start at 1885. The old page gets its footer before newPage,
        // as there is no way back to it; later pages repeat the column heading but not the title
        // band.
        if (y + zeile > hoehe - fussHoehe) {
            fuss();
            device.newPage();
            ++m_seiten;
            y = spaltenKopf(0);
        }
        // Cells beyond the number of headings are dropped, since they would land outside the page
        // width.
        for (int c = 0; c < z.size() && c < n; ++c)
            zelle(c, y, z[c], normal);
        y += zeile;
    }
    // The loop writes footers only at page breaks, so the last page still needs its own.
    fuss();
    return true;
}

namespace {

// Written beside the target and renamed over it, so a failure leaves no half file behind. False
// when nothing was painted (leer is the reason then) or the file cannot be written.
template <class Report>
bool PdfSchreiben(const Report& report, void (*layout)(QPagedPaintDevice&), const QString& file, const QString& leer, QString* error)
{
    const QString tmp = file + QStringLiteral(".tmp");
    bool ok = false;
    {
        // The block ends the writer's life, which completes and closes the file before it is
        // renamed.
        QPdfWriter writer(tmp);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Pennox"));
        layout(writer);
        ok = report.Paint(writer);
    }
    if (ok && QFileInfo::exists(tmp)) {
        // QFile::rename does not overwrite an existing file, so the old target has to go first.
        QFile::remove(file);
        if (QFile::rename(tmp, file))
            return true;
    }
    QFile::remove(tmp);
    if (error)
        *error = ok ? QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(file) : leer;
    return false;
}

// The maximized print preview; zoom 0 fits the page, otherwise the factor (1.0 = 100 %).
template <class Report>
void Vorschau(const Report& report, void (*layout)(QPagedPaintDevice&), double zoom, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    layout(printer);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(QStringLiteral("Drucken"));
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    // The preview emits this signal whenever it needs the pages again, so Paint may run several
    // times. Capturing the report by reference works because exec() below blocks until the dialog
    // is closed.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&report](QPrinter* pr) { report.Paint(*pr); });
    // The dialog offers no accessor for its preview widget, so it is looked up among the children.
    auto* vorschau = dlg.findChild<QPrintPreviewWidget*>();
    if (vorschau && zoom > 0) {
        vorschau->setZoomMode(QPrintPreviewWidget::CustomZoom);
        vorschau->setZoomFactor(zoom);
    }
    dlg.exec();
}

} // namespace

bool ReportToPdf(const TFinanzReport& report, const QString& file, QString* error)
{
    return PdfSchreiben(report, &SetReportLayout, file, QStringLiteral("Der Bericht enthält keine Zeilen."), error);
}

void ShowReport(const TFinanzReport& report, QWidget* parent)
{
    if (!report.Zeilen.isEmpty())
        Vorschau(report, &SetReportLayout, 0, parent);
}

void SetBilderLayout(QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
}

bool TBilderReport::Paint(QPagedPaintDevice& device) const
{
    // Null pictures are taken out beforehand, so they leave no gap in the grid.
    QList<QImage> bilder;
    for (const QImage& b : Bilder)
        if (!b.isNull())
            bilder << b;
    if (bilder.isEmpty())
        return false;
    QPainter p(&device);
    const QRect seite = p.viewport();
    // Pictures keep the size they had on a 96 dpi screen, unless that is wider than the page.
    const double punkt = device.logicalDpiX() / 96.0;
    QFont kopf(QStringLiteral("Arial"), 11, QFont::Bold);
    p.setFont(kopf);
    const int kopfHoehe = QFontMetrics(kopf, &device).height();
    int y = 0;
    // Also sets y to the first free position, so it must follow each newPage.
    auto kopfzeile = [&] {
        p.setFont(kopf);
        p.drawText(QRect(0, 0, seite.width(), kopfHoehe), Qt::AlignLeft | Qt::AlignVCenter, Titel);
        p.drawText(QRect(0, 0, seite.width(), kopfHoehe), Qt::AlignRight | Qt::AlignVCenter, Datum);
        y = kopfHoehe * 2;
    };
    kopfzeile();
    const int spalten = std::max(1, Spalten);
    const int abstand = spalten > 1 ? kopfHoehe : 0;
    // The gaps between columns come off first: 2000 dots, two columns and a gap of 50 leave 975
    // for each.
    const double breite = (seite.width() - abstand * (spalten - 1)) / double(spalten);
    for (qsizetype i = 0; i < bilder.size(); i += spalten) {
        QList<QSizeF> groessen;
        double hoehe = 0;
        // The whole row is measured before anything is drawn, because its tallest picture decides
        // on the page break.
        for (qsizetype k = i; k < std::min(bilder.size(), i + spalten); ++k) {
            const QImage& b = bilder[k];
            // At 300 dpi a screen pixel is 3.125 dots, so a picture 800 pixels wide takes 2500.
            QSizeF groesse(b.width() * punkt, b.height() * punkt);
            if (groesse.width() > breite)
                groesse *= breite / groesse.width();
            // Limits the height to what a page offers below the heading, so one page break is
            // enough for a row of this size. Both reductions scale width and height alike, which
            // keeps the proportions.
            if (groesse.height() > seite.height() - kopfHoehe * 2)
                groesse *= (seite.height() - kopfHoehe * 2) / groesse.height();
            groessen << groesse;
            hoehe = std::max(hoehe, groesse.height());
        }
        if (y + hoehe > seite.height()) {
            device.newPage();
            kopfzeile();
        }
        for (qsizetype k = 0; k < groessen.size(); ++k)
            p.drawImage(QRectF(QPointF(k * (breite + abstand), y), groessen[k]), bilder[i + k]);
        y += int(hoehe) + kopfHoehe;
    }
    return true;
}

bool BilderToPdf(const TBilderReport& report, const QString& file, QString* error)
{
    return PdfSchreiben(report, &SetBilderLayout, file, QStringLiteral("Es gibt keine Seite zu drucken."), error);
}

void ShowBilder(const TBilderReport& report, QWidget* parent)
{
    Vorschau(report, &SetBilderLayout, 1.0, parent);
}

} // namespace px
