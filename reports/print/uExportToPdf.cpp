/*
 * Report content is laid out in one pass and painted in another. The Add methods measure their
 * content in points, move the cursor m_y down the last page of m_seiten, start a new page when the
 * space runs out, and store each drawing as a closure on its page. Close then replays the pages
 * through one painter into memory, adds page header, contents page and page numbers, passes the
 * bytes on for bookmarks and links, and commits the file. Open has to succeed first, because
 * measuring and drawing both use the last page. Closures run long after the call that made them,
 * so they hold copies of what they draw.
 */
#include "reports/print/uExportToPdf.h"

#include "reports/print/uPdfGliederung.h"
#include "reports/print/uPdfLayout.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "controls/grids/OutlGrid.h"
#include "controls/grids/Outldbgr.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QChartView>
#include <QRegularExpression>
#include <QFontMetricsF>
#include <QHash>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextLayout>

namespace px::reports {

namespace {

// A4 in points, upright. NeueSeite transposes it for Querformat, giving 842 x 595.
const QSizeF kA4(595, 842);

// Liberation Sans is metric-compatible with the Arial the layouts were made for; the PDF embeds it.
QFont Schrift(double groesse, bool fett = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // The pixel size must be a whole number above zero, so the size is rounded half up and held at
    // 1 or more: 9.5 gives 10, 0.3 gives 1. At 72 dpi one pixel is one point.
    f.setPixelSize(std::max(1, int(groesse + 0.5)));
    f.setBold(fett);
    return f;
}

// Text is measured at 72 dpi, as the PDF writer paints it.
const QPaintDevice* Messgeraet()
{
    // Built on the first call and kept for the life of the process, so fonts and text layouts made
    // against this device can go on using the pointer. Dots per metre are whole numbers: 72 /
    // 0.0254 is about 2834.6 and becomes 2835.
    static QImage* bild = [] {
        auto* b = new QImage(1, 1, QImage::Format_RGB32);
        b->setDotsPerMeterX(qRound(72 / 0.0254));
        b->setDotsPerMeterY(qRound(72 / 0.0254));
        return b;
    }();
    return bild;
}

double TextBreite(const QString& text, const QFont& f) { return QFontMetricsF(f, Messgeraet()).horizontalAdvance(text); }

} // namespace

TObjExportToPDF::TObjExportToPDF() = default;
TObjExportToPDF::~TObjExportToPDF() = default;

// Starts a fresh document and drops pages, contents entries and error text of an earlier one. The
// Add methods need the page created here, so they may be called only after this returned true.
bool TObjExportToPDF::Open(const QString& fileName)
{
    m_fehler.clear();
    m_seiten.clear();
    m_inhalt.clear();
    m_datei = fileName;
    // Only made here to learn at once whether the file can be written; the pages follow at the end.
    QSaveFile probe(fileName);
    if (!probe.open(QIODevice::WriteOnly)) {
        m_fehler = QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden:\r\n%2").arg(fileName, probe.errorString());
        return false;
    }
    // Drops the trial file without touching a file that already has this name; that one is
    // replaced only when Close commits.
    probe.cancelWriting();
    m_offen = true;
    NeueSeite();
    if (Inhaltsverzeichnis)
        NeueSeite(); // page 1 holds the contents, written at the end
    return true;
}

void TObjExportToPDF::NeueSeite()
{
    // Every page has its own size and starts as plain A4 again. Widening done for a table is
    // therefore lost at a page break and has to be repeated by the code that caused the break.
    m_seiten.push_back({Querformat ? kA4.transposed() : kA4, {}});
    m_y = ObererRand;
}

void TObjExportToPDF::Verbreitern(double breite)
{
    // Only ever widens. Drawings already recorded on the page keep the positions computed for the
    // old width.
    if (W() < breite)
        Seite().groesse.setWidth(breite);
}

void TObjExportToPDF::Inhalt(const QString& ueberschrift)
{
    // Stores the cursor as it stands at the call. Callers that draw a heading do so first, which
    // puts y just below it; the 50 points Close adds to the target bring the heading into view.
    // The page number is the count of pages so far, so it starts at 1.
    if (Inhaltsverzeichnis && !ueberschrift.isEmpty())
        m_inhalt.append({ueberschrift, SeitenZahl(), m_y});
}

void TObjExportToPDF::Ueberschrift(const QString& text, double groesse)
{
    // The heading is a single line and is not wrapped. If its height does not fit above the bottom
    // margin, the whole line moves to a new page.
    const QFont f = Schrift(groesse, true);
    const double h = QFontMetricsF(f, Messgeraet()).height();
    if (m_y + h > Unten())
        NeueSeite();
    const double x = LinkerRand, y = m_y, breite = W() - LinkerRand - RechterRand;
    Malen([f, text, x, y, breite, h](QPainter& p) {
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(x, y, breite, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    });
    m_y += h + 4;
}

// Joins the runs of each paragraph into one string, lets QTextLayout wrap it to the width of the
// current page, and then places the result line by line, so a long paragraph can continue over
// several pages.
void TObjExportToPDF::Absaetze(const QList<TPdfAbsatz>& absaetze, double groesse)
{
    const QFont basis = Schrift(groesse);
    for (const TPdfAbsatz& a : absaetze) {
        QString text;
        QList<QTextLayout::FormatRange> formate;
        for (const TPdfLauf& l : a.laeufe) {
            if (l.fett || l.unterstrichen) {
                QTextLayout::FormatRange r;
                // The range starts where the text ends so far, so it must be taken before the run
                // is appended. A plain run "Summe " followed by a bold "100" gives start 6 and
                // length 3.
                r.start = int(text.size());
                r.length = int(l.text.size());
                r.format.setFontWeight(l.fett ? QFont::Bold : QFont::Normal);
                r.format.setFontUnderline(l.unterstrichen);
                formate << r;
            }
            text += l.text;
        }
        const double breite = W() - LinkerRand - RechterRand;
        // Shared, because each line's closure draws from the same layout later on. It lives until
        // the last of these closures is destroyed.
        auto layout = std::make_shared<QTextLayout>(text, basis, Messgeraet());
        QTextOption opt(a.ausrichtung);
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(opt);
        layout->setFormats(formate);
        layout->beginLayout();
        // Lines are stacked from 0 within the paragraph here; their place on a page is decided
        // only in the loop below.
        double y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(breite);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (m_y + line.height() > Unten())
                NeueSeite();
            // draw adds the line's own offset to the origin, so that offset is subtracted first. A
            // line at offset 28 that opens a new page at m_y 65 gets the origin 37 and lands on 37
            // + 28 = 65.
            const QPointF ursprung(LinkerRand, m_y - line.y());
            Malen([layout, i, ursprung](QPainter& p) {
                p.setPen(Qt::black);
                layout->lineAt(i).draw(&p, ursprung);
            });
            m_y += line.height();
        }
    }
}

namespace {
// Makes one plain paragraph per line, with Windows and Unix line ends treated alike: "a\r\nb"
// gives "a" and "b". Blank lines stay as empty paragraphs, and an empty text gives one empty
// paragraph.
QList<TPdfAbsatz> Zeilen(const QString& text)
{
    QList<TPdfAbsatz> out;
    QString t = text;
    t.remove(QLatin1Char('\r'));
    for (const QString& z : t.split(QLatin1Char('\n')))
        out << TPdfAbsatz{Qt::AlignLeft, {TPdfLauf{z, false, false}}};
    return out;
}
} // namespace

void TObjExportToPDF::AddHeading(const QString& text)
{
    // The gap counts in the page break test of Ueberschrift; if a new page starts there, the
    // cursor is reset and the gap falls away.
    m_y += 12;
    Ueberschrift(text, 14);
    Inhalt(text);
}

void TObjExportToPDF::AddText(const QString& text) { AddTextSized(text, 12); }

void TObjExportToPDF::AddTextSized(const QString& text, int size)
{
    // Asks for 50 free points so that a block does not begin with a single line at the foot of a
    // page. On upright A4 with the default margins the limit is 812, so a cursor beyond 762 moves
    // to a new page.
    if (m_y + 50 > Unten())
        NeueSeite();
    Absaetze(Zeilen(text), size);
}

void TObjExportToPDF::Element(double abstand, double hoehe, const QString& ueberschrift)
{
    // The gap, the heading and the needed height are tested together, so a heading is not left
    // behind on the page before its element. With gap 20, height 40 and a heading, a cursor at 740
    // needs 740 + 20 + 20 + 40 = 820, over the limit of 812, and a new page starts. The height is
    // only tested here; the caller moves the cursor past its own content.
    m_y += abstand;
    const double kopf = Inhaltsverzeichnis && !ueberschrift.isEmpty() ? 20 : 0;
    if (m_y + kopf + hoehe > Unten())
        NeueSeite();
    if (kopf > 0)
        Ueberschrift(ueberschrift, 14);
    Inhalt(ueberschrift);
}

void TObjExportToPDF::AddMemo(const QString& text, const QString& ueberschrift)
{
    // Only the first 40 points have to fit; longer text is broken by line in Absaetze.
    Element(20, 40, ueberschrift);
    Absaetze(Zeilen(text), 12);
}

void TObjExportToPDF::AddStrings(const QStringList& zeilen, const QString& ueberschrift) { AddMemo(zeilen.join(QLatin1Char('\n')), ueberschrift); }

void TObjExportToPDF::AddHtmlPanel(const QString& html, const QString& ueberschrift)
{
    Element(20, 40, ueberschrift);
    Absaetze(HtmlPanelAbsaetze(html), 12);
}

void TObjExportToPDF::AddChartPicture(const QPicture& bild, QSizeF groesse, const QString& ueberschrift)
{
    // A chart the size of a screen's window is drawn smaller to fit the page: on a page of its own
    // width it left the first page with the heading only and ran off any print's paper.
    const double frei = W() - LinkerRand - RechterRand, maxHoehe = H() - ObererRand - UntererRand - 60;
    // The factor only shrinks, first to the free width and then, if still too tall, to the free
    // height, keeping the proportions. On upright A4 with default margins 515 x 687 points are
    // free, so a chart of 1030 x 800 gets 0.5 and becomes 515 x 400. The 60 points held back in
    // maxHoehe leave room for the gap and the heading.
    double f = 1;
    if (groesse.width() > frei)
        f = frei / groesse.width();
    if (groesse.height() * f > maxHoehe)
        f = maxHoehe / groesse.height();
    Element(20, groesse.height() * f, ueberschrift);
    const QRect quelle = bild.boundingRect();
    // Read after Element, which may have changed the page and moved the cursor.
    const double x = LinkerRand, y = m_y;
    Malen([bild, quelle, x, y, f](QPainter& p) {
        // The painter is shared by all drawings of the document, so without save and restore the
        // shift and scale would carry over to whatever is drawn next.
        p.save();
        p.translate(x, y);
        p.scale(f, f);
        // Takes out the recording's own offset, so that its top left corner falls on x, y. It
        // comes last because it is in the picture's unscaled units.
        p.translate(-quelle.left(), -quelle.top());
        p.drawPicture(0, 0, bild);
        p.restore();
    });
    m_y += groesse.height() * f;
}

// The size follows from the pixels alone, at 2.54 pixels per point and rounded: 254 pixels become
// 100 points. A null image leaves no heading and no contents entry either.
void TObjExportToPDF::AddImage(const QImage& bild, const QString& ueberschrift)
{
    if (bild.isNull())
        return;
    const QSizeF groesse(qRound(bild.width() / 2.54), qRound(bild.height() / 2.54));
    Element(30, groesse.height(), ueberschrift);
    const QRectF ziel(QPointF(LinkerRand, m_y), groesse);
    Malen([bild, ziel](QPainter& p) { p.drawImage(ziel, bild); });
    m_y += groesse.height();
}

// One pixel counts as one point unless the picture is wider or taller than the free area; then
// both sides shrink by the same factor, so 1030 x 600 becomes 515 x 300 on upright A4. No contents
// entry is made.
void TObjExportToPDF::AddPicture(const QImage& bild, const QString& caption)
{
    if (bild.isNull())
        return;
    const double frei = W() - LinkerRand - RechterRand;
    QSizeF groesse = bild.size();
    if (groesse.width() > frei)
        groesse = groesse * (frei / groesse.width());
    const double maxHoehe = H() - ObererRand - UntererRand - 20;
    if (groesse.height() > maxHoehe)
        groesse = groesse * (maxHoehe / groesse.height());
    m_y += 10;
    if (m_y + groesse.height() > Unten())
        NeueSeite();
    const QRectF ziel(QPointF(LinkerRand, m_y), groesse);
    Malen([bild, ziel](QPainter& p) { p.drawImage(ziel, bild); });
    // The caption follows through AddText and obeys its 50-point rule, so it can end up on the
    // next page.
    m_y += groesse.height() + 4;
    if (!caption.isEmpty())
        AddText(caption);
}

// Draws a ruled table with fixed column widths. Row 0 is set in bold, the columns are counted by
// breiten, and each cell is one line of text shortened to its width.
void TObjExportToPDF::AddStringGrid(const QList<QStringList>& zellen, const QList<int>& breiten, int zeilenHoehe,
                                    const QString& ueberschrift)
{
    const double drh = std::max(zeilenHoehe, 12);
    double s = 0;
    for (int b : breiten)
        s += b;
    // The space above shrinks as rows grow: rows of 16 points add 24.
    m_y += 40 - drh;
    if (Inhaltsverzeichnis && !ueberschrift.isEmpty()) {
        if (m_y + 50 > Unten())
            NeueSeite();
        Ueberschrift(ueberschrift, 10);
    }
    Inhalt(ueberschrift);
    // The page is widened to take the table, which is not scaled: 600 points of columns on a
    // 595-point page make it 680 wide.
    if (W() < LinkerRand + s)
        Seite().groesse.setWidth(s + 80);
    const QFont normal = Schrift(10), fett = Schrift(10, true);
    // A column of amounts stands right-aligned, as on screen, its heading with it.
    static const QRegularExpression betrag(QStringLiteral(R"(^\s*-?\d{1,3}(\.\d{3})*,\d{1,4}(\s*(€|EUR|%))?\s*$)"));
    // Decides the alignment per column from the rows below row 0. Blank cells are skipped and the
    // first cell that is no amount ends the search. "1.234,56 €" and "-5,00" count as amounts;
    // "100" and "1234,56" do not, lacking the decimals or the thousands point.
    QList<bool> rechts(breiten.size(), false);
    for (int c = 0; c < breiten.size(); ++c) {
        bool zahl = false, nurZahlen = true;
        for (int r = 1; r < zellen.size() && nurZahlen; ++r) {
            const QString t = c < zellen[r].size() ? zellen[r][c] : QString();
            if (t.trimmed().isEmpty())
                continue;
            zahl = betrag.match(t).hasMatch();
            nurZahlen = zahl;
        }
        // zahl is still false when every cell was blank, so such a column stays on the left.
        rechts[c] = zahl && nurZahlen;
    }
    const double links = LinkerRand - 3;
    double oben = m_y; // top of the current page's part of the table
    auto linie = [this](QLineF l) {
        Malen([l](QPainter& p) {
            p.setPen(QPen(Qt::black, 0.5));
            p.drawLine(l);
        });
    };
    for (int r = 0; r < zellen.size(); ++r) {
        // m_y equals oben only before the first row, so the table's first row does not cause a
        // break. The header row is not repeated on later pages.
        if (m_y + drh > Unten() - 30 && m_y > oben) {
            // Closes the part of the table on this page. It has to be recorded before NeueSeite,
            // since drawings go to whichever page is last.
            linie(QLineF(links, m_y, links + s, m_y));
            NeueSeite();
            if (W() < LinkerRand + s)
                Seite().groesse.setWidth(s + 65);
            oben = m_y;
        }
        linie(QLineF(links, m_y, links + s, m_y));
        double x = 0;
        for (int c = 0; c < breiten.size(); ++c) {
            // A row with fewer cells than there are columns is filled up with empty ones, so the
            // grid lines stay complete.
            const QString text = c < zellen[r].size() ? zellen[r][c] : QString();
            const QFont& f = r == 0 ? fett : normal;
            const QString kurz = FitText(text, breiten[c] - 4, f);
            const QRectF feld(LinkerRand + x, m_y, breiten[c] - 4, drh);
            const Qt::Alignment ausrichtung = (rechts[c] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            Malen([f, kurz, feld, ausrichtung](QPainter& p) {
                p.setFont(f);
                p.setPen(Qt::black);
                p.drawText(feld, int(ausrichtung), kurz);
            });
            linie(QLineF(links + x, m_y, links + x, m_y + drh));
            x += breiten[c];
        }
        linie(QLineF(links + s, m_y, links + s, m_y + drh));
        m_y += drh;
    }
    if (!zellen.isEmpty())
        linie(QLineF(links, m_y, links + s, m_y));
}

// Derives the column widths from the text and leaves the drawing to AddStringGrid. The header sets
// the number of columns even when GridHeader is off and it is not drawn; cells beyond that number
// are left out.
void TObjExportToPDF::AddTable(const QStringList& header, const QList<QStringList>& rows)
{
    QList<QStringList> zellen;
    if (GridHeader)
        zellen << header;
    zellen += rows;
    const QFont normal = Schrift(10), fett = Schrift(10, true);
    QList<int> breiten;
    for (int c = 0; c < header.size(); ++c) {
        double b = GridHeader ? TextBreite(header[c], fett) : 0;
        for (const QStringList& r : rows)
            if (c < r.size())
                b = std::max(b, TextBreite(r[c], normal));
        // Of the 10 points added, AddStringGrid keeps 4 free in each cell. A widest text of 52.7
        // gives a column of 62 with 58 usable, so rounding down does not cut it.
        breiten << int(b + 10);
    }
    AddStringGrid(zellen, breiten, 16);
}

// Writes all rows of the model in the given columns. Each column is paired by position with a code
// from layout, which decides how its cells are formatted. A model without rows, or a layout that
// hides all columns, leaves the document unchanged, without even a heading.
void TObjExportToPDF::AddDbGrid(const QAbstractItemModel& model, const QList<TPdfSpalte>& spaltenIn, const QString& layout,
                                int zeilenHoehe, const QString& ueberschrift)
{
    const int n = model.rowCount();
    if (n == 0)
        return;
    const QStringList alleCodes = SpaltenCodes(layout, int(spaltenIn.size()));
    QList<TPdfSpalte> spalten;
    QStringList codes;
    for (int i = 0; i < spaltenIn.size(); ++i)
        if (alleCodes[i].compare(QLatin1String("I"), Qt::CaseInsensitive) != 0) {
            spalten << spaltenIn[i];
            codes << alleCodes[i].toUpper();
        }
    if (spalten.isEmpty())
        return;
    QList<bool> zahlKind;
    for (const QString& code : codes)
        zahlKind << (code == QLatin1String("B") || code == QLatin1String("BE") || code.startsWith(QLatin1Char('F')));
    const double h = std::max(zeilenHoehe, 14);
    // Each column is followed by 3 points of space, with 3 more at the start: columns of 100 and
    // 50 give 3 + 103 + 53 = 159.
    double tw = 3;
    for (const TPdfSpalte& s : spalten)
        tw += s.breite + 3;
    // To be called after every NeueSeite in this method, as new pages start at A4 width. With
    // GroesseAnpassen the page keeps its size and faktor shrinks the columns instead.
    auto verbreitern = [&] {
        if (!GroesseAnpassen)
            Verbreitern(tw + 80);
    };
    // Scaled down to the printable width only with "Größe anpassen" on a page narrower than the table.
    auto faktor = [&] { return GroesseAnpassen && W() < tw + 80 ? (W() - 80) / tw : 1.0; };
    m_y += 20;
    verbreitern();
    // Keeps the header row together with at least one data row, with 30 points more for the
    // heading: 58 points for rows of 14.
    if (m_y + 2 * h + 30 > Unten()) {
        NeueSeite();
        verbreitern();
    }
    if (Inhaltsverzeichnis && !ueberschrift.isEmpty())
        Ueberschrift(ueberschrift, 14);
    Inhalt(ueberschrift);

    const QFont kopfSchrift = Schrift(12, true);
    // Without kerning a cell's width is the sum of its characters' advances, measured once each:
    // a large grid is fitted without shaping every cell.
    QFont zellSchrift = Schrift(10);
    zellSchrift.setKerning(false);
    const QFontMetricsF zellMetrik(zellSchrift, Messgeraet());
    // Filled as characters turn up and shared by all cells of this call. The widths hold for
    // zellSchrift only.
    QHash<QChar, double> vorschub;
    // Returns the part of the text that fits and its width, which right alignment needs. Line
    // breaks become spaces, as a cell is one line high.
    auto einpassen = [&](QString text, double limit) {
        text.remove(QLatin1Char('\r'));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        double breite = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // One QChar is only half of such a character and has no width of its own, so the whole
            // text is measured through FitText instead.
            if (c.isSurrogate())
                return std::make_pair(FitText(text, limit, zellMetrik), zellMetrik.horizontalAdvance(FitText(text, limit, zellMetrik)));
            auto it = vorschub.find(c);
            if (it == vorschub.end())
                it = vorschub.insert(c, zellMetrik.horizontalAdvance(c));
            // Stops before the character that would cross the limit: at 6 points each and a limit
            // of 20, three characters with a width of 18 remain.
            if (breite + *it > limit)
                return std::make_pair(text.left(i), breite);
            breite += *it;
        }
        return std::make_pair(text, breite);
    };
    // Distance from the row's top to the baseline that centres the text. With h 14, ascent 9 and
    // descent 2 it is 10.5, so the text spans 1.5 to 12.5 and leaves 1.5 on both sides.
    const double grundlinie = (h + zellMetrik.ascent() - zellMetrik.descent()) / 2;
    // Copied to a local so that the recorded drawing holds the colour of this moment; through the
    // member it would use whatever is set when Close paints.
    const QColor kopfFarbe = KopfFarbe;
    const bool spaltenLinien = SpaltenLinien, rahmen = RahmenLinien;
    // FitText's correction of the original layout, by fit option and orientation.
    const double korrektur = GroesseAnpassen ? (Querformat ? 7 : -12) : (Querformat ? 3 : 4);

    // Records the header row at the cursor and returns the width reached, from which zeilenLinien
    // finds the right edge. It does not move the cursor; the caller does that once the lines are
    // recorded too.
    auto kopfzeile = [&] {
        const double k = faktor();
        const double links = LinkerRand - 3, breite = tw * k;
        const double y = m_y;
        Malen([=](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(kopfFarbe);
            // The fill is recorded before captions and lines, because drawings run in this order
            // and a later fill would cover them.
            p.drawRect(QRectF(links, y, breite, h));
            p.setBrush(Qt::NoBrush);
        });
        double x = 0;
        for (int c = 0; c < spalten.size(); ++c) {
            const double sb = spalten[c].breite * k;
            const QString kurz = FitText(spalten[c].titel, sb + korrektur, kopfSchrift);
            const QRectF feld(LinkerRand + x, y, sb, h);
            Malen([=](QPainter& p) {
                p.setFont(kopfSchrift);
                p.setPen(Qt::black);
                p.drawText(feld, Qt::AlignLeft | Qt::AlignVCenter, kurz);
            });
            x += (spalten[c].breite + 3) * k;
        }
        return x;
    };
    // Records the lines of one row. x is the sum of the scaled columns with their spaces, so the
    // right edge lies at x - 3, inside the last space. The header row has a line below it in any
    // case; data rows have one only with SpaltenLinien.
    auto zeilenLinien = [&](double x, bool kopf) {
        const double y = m_y, links = LinkerRand - 3;
        QList<QLineF> linien;
        if (rahmen) {
            linien << QLineF(links, y, links, y + h) << QLineF(LinkerRand + x - 3, y, LinkerRand + x - 3, y + h);
            if (kopf)
                linien << QLineF(links, y, LinkerRand + x - 3, y);
        }
        if (spaltenLinien || kopf)
            linien << QLineF(links, y + h, LinkerRand + x - 3, y + h);
        if (spaltenLinien) {
            const double k = faktor();
            double sx = 0;
            // Stops before the last column, whose right side belongs to the frame.
            for (int c = 0; c + 1 < spalten.size(); ++c) {
                sx += (spalten[c].breite + 3) * k;
                linien << QLineF(LinkerRand + sx - 3, y, LinkerRand + sx - 3, y + h);
            }
        }
        Malen([linien](QPainter& p) {
            p.setPen(QPen(Qt::black, 0.5));
            p.drawLines(linien);
        });
    };
    // kopfzeile runs first, being the argument, so the lines end up on top of the fill. Both use
    // the same m_y, which is why it moves only afterwards.
    zeilenLinien(kopfzeile(), true);
    m_y += h;
    for (int r = 0; r < n; ++r) {
        if (m_y + h > Unten()) {
            NeueSeite();
            verbreitern();
            if (KopfWiederholen) {
                zeilenLinien(kopfzeile(), true);
                m_y += h;
            }
        }
        // Taken again for each row, as it depends on the width of the page the row is on.
        const double k = faktor();
        double x = 0;
        // One drawing per row: the font is set once for all its cells.
        std::vector<std::pair<QPointF, QString>> zellen;
        zellen.reserve(size_t(spalten.size()));
        for (int c = 0; c < spalten.size(); ++c) {
            const double sb = spalten[c].breite * k;
            // c counts the exported columns, while the model is asked by its own column number;
            // the two differ once columns are hidden or moved.
            QString roh = model.data(model.index(r, spalten[c].spalte), Qt::DisplayRole).toString();
            if (spalten[c].kontostand)
                roh = KontostandZelle(roh);
            TPdfZelle z = FormatZelle(codes[c], roh);
            // A text column keeps the alignment the grid gives it: a figure right-aligned on screen
            // stands right in its screen form, thousands points included. The number kinds keep theirs.
            if (!z.rechts && !zahlKind[c])
                z.rechts = Qt::Alignment(model.data(model.index(r, spalten[c].spalte), Qt::TextAlignmentRole).toInt()) & Qt::AlignRight;
            std::pair<QString, double> gefittet;
            if (codes[c] == QLatin1String("BE") && !z.ohneEuro.isEmpty()) {
                // The sign goes first when the cell is too narrow for it.
                gefittet = einpassen(z.text, sb + 6 + korrektur);
                if (gefittet.first != z.text)
                    gefittet = einpassen(z.ohneEuro, sb + 6 + korrektur);
            } else {
                gefittet = einpassen(z.text, sb + korrektur);
            }
            // The width is subtracted for right-aligned text. Unscaled, a column at x 103 and 50
            // wide with 30 points of text starts at 40 + 103 + 50 - 3 - 30 = 160 and ends at 190,
            // 3 points before the line at 193.
            const auto& [text, breite] = gefittet;
            // Right-aligned text keeps the same 3 points from the column line as left-aligned text; the
            // baseline is placed here so the painter need not lay out each cell.
            const QPointF punkt(z.rechts ? LinkerRand + x + sb - 3 - breite : LinkerRand + x, m_y + grundlinie);
            zellen.emplace_back(punkt, text);
            x += (spalten[c].breite + 3) * k;
        }
        Malen([zellSchrift, zellen = std::move(zellen)](QPainter& p) {
            p.setFont(zellSchrift);
            for (const auto& [punkt, text] : zellen)
                p.drawText(punkt, text);
        });
        zeilenLinien(x, false);
        m_y += h;
    }
}

// Picks the export by the control's type. The order of the tests matters, because qobject_cast
// also accepts derived classes: QTableWidget is a QTableView and QTextBrowser is a QTextEdit, so
// the derived ones come first. The second argument is the column layout for the data grids and the
// heading for the other kinds. True means the type was handled, even if nothing was drawn, as for
// a grid without a model.
bool TObjExportToPDF::AddControl(QObject* control, const QString& layoutOderUeberschrift, const QString& ueberschrift)
{
    if (auto* g = qobject_cast<controls::TOutlookGrid*>(control)) {
        QList<QStringList> zellen;
        QList<int> breiten;
        for (int c = 0; c < g->ColCount(); ++c)
            breiten << g->ColWidth(c);
        for (int r = 0; r < g->RowCount(); ++r)
            zellen << g->Rows(r);
        AddStringGrid(zellen, breiten, g->verticalHeader()->defaultSectionSize(), layoutOderUeberschrift);
        return true;
    }
    if (auto* t = qobject_cast<QTableWidget*>(control)) {
        QList<QStringList> zellen;
        QList<int> breiten;
        QStringList kopf;
        for (int c = 0; c < t->columnCount(); ++c) {
            breiten << t->columnWidth(c);
            kopf << t->model()->headerData(c, Qt::Horizontal).toString();
        }
        // The captions go in as row 0, which AddStringGrid sets in bold and leaves out when it
        // looks for amounts.
        zellen << kopf;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList zeile;
            for (int c = 0; c < t->columnCount(); ++c)
                zeile << (t->item(r, c) ? t->item(r, c)->text() : QString());
            zellen << zeile;
        }
        AddStringGrid(zellen, breiten, t->verticalHeader()->defaultSectionSize(), layoutOderUeberschrift);
        return true;
    }
    if (auto* l = qobject_cast<QLabel*>(control)) {
        // A picture takes precedence over any text. Text counts as HTML if it looks like it or if
        // the label is set to rich text.
        const QPixmap pm = l->pixmap();
        if (!pm.isNull())
            AddImage(pm.toImage(), layoutOderUeberschrift);
        else if (Qt::mightBeRichText(l->text()) || l->textFormat() == Qt::RichText)
            AddHtmlPanel(l->text(), layoutOderUeberschrift);
        else
            AddMemo(l->text(), layoutOderUeberschrift);
        return true;
    }
    if (auto* b = qobject_cast<QTextBrowser*>(control)) {
        AddHtmlPanel(b->toHtml(), layoutOderUeberschrift);
        return true;
    }
    if (auto* m = qobject_cast<QTextEdit*>(control)) {
        AddMemo(m->toPlainText(), layoutOderUeberschrift);
        return true;
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(control)) {
        AddMemo(m->toPlainText(), layoutOderUeberschrift);
        return true;
    }
    if (auto* v = qobject_cast<QChartView*>(control)) {
        // A chart of a page never shown has no geometry yet: it is laid out at the view's size first.
        QChart* chart = v->chart();
        const QSizeF groesse = v->size();
        if (chart->size() != groesse)
            chart->resize(groesse);
        if (chart->layout())
            chart->layout()->activate();
        QPicture bild;
        {
            // The inner block ends the painter, and with it the recording, before the picture is
            // passed on.
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing);
            v->scene()->render(&p, QRectF(QPointF(0, 0), groesse), chart->geometry());
        }
        AddChartPicture(bild, groesse, layoutOderUeberschrift);
        return true;
    }
    if (auto* g = qobject_cast<controls::TNewCustomGrid*>(control)) {
        QList<TPdfSpalte> spalten;
        for (int c = 0; c < g->ColCount(); ++c)
            if (g->ColVisible(c) && g->ColWidth(c) > 0)
                spalten << TPdfSpalte{c, g->ColWidth(c), g->ColumnCaption(c)};
        if (g->model())
            AddDbGrid(*g->model(), spalten, layoutOderUeberschrift, g->verticalHeader()->defaultSectionSize(), ueberschrift);
        return true;
    }
    if (auto* v = qobject_cast<QTableView*>(control)) {
        QList<TPdfSpalte> spalten;
        const QHeaderView* kopf = v->horizontalHeader();
        for (int vis = 0; v->model() && vis < kopf->count(); ++vis) {
            // Goes through the columns in the order seen on screen, which the user may have
            // changed, and keeps the model's number for reading the data. Hidden columns are not
            // in the list, so they use up no layout code.
            const int c = kopf->logicalIndex(vis);
            if (!kopf->isSectionHidden(c) && v->columnWidth(c) > 0)
                spalten << TPdfSpalte{c, v->columnWidth(c), v->model()->headerData(c, Qt::Horizontal).toString()};
        }
        if (v->objectName().compare(QLatin1String("dbGridKontenliste"), Qt::CaseInsensitive) == 0)
            for (TPdfSpalte& s : spalten)
                s.kontostand = s.titel == QLatin1String("Kontostand");
        if (v->model())
            AddDbGrid(*v->model(), spalten, layoutOderUeberschrift, v->verticalHeader()->defaultSectionSize(), ueberschrift);
        return true;
    }
    return shell::TObjExportToPDF::AddControl(control, layoutOderUeberschrift, ueberschrift);
}

// Paints the stored pages and writes the file. The result is found in LastError, which stays empty
// on success. The open flag is cleared before any work, so a second call does nothing, even after
// a failure.
void TObjExportToPDF::Close()
{
    if (!m_offen)
        return;
    m_offen = false;
    QSaveFile datei(m_datei);
    if (!datei.open(QIODevice::WriteOnly)) {
        m_fehler = QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden:\r\n%2").arg(m_datei, datei.errorString());
        return;
    }
    // Written to memory first: the bookmarks and the contents' links are added to the finished document.
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&puffer);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
    // Makes one painter unit one point, the unit in which all positions and text widths were
    // worked out.
    writer.setResolution(72);
    writer.setTitle(Titel);
    writer.setCreator(Autor);
    // The sizes already have width and height the right way round for landscape, so the
    // orientation stays Portrait; Landscape would swap them again.
    auto layout = [](QSizeF g) { return QPageLayout(QPageSize(g, QPageSize::Point), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)); };
    // Must be set before begin, which opens the first page. Open made sure there is one.
    writer.setPageLayout(layout(m_seiten.front().groesse));
    QPainter p;
    if (!p.begin(&writer)) {
        m_fehler = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(m_datei);
        return;
    }
    const QString heute = formatDate(todayDayNumber());
    const int anzahl = SeitenZahl();
    // A contents entry leads to 50 points above its heading, in PDF points from the page's bottom.
    const auto zielOben = [this](const TInhalt& e) {
        // PDF counts upwards from the bottom edge while y runs down from the top: on a page 842
        // high, y 300 gives 842 - 300 + 50 = 592. The minimum keeps targets near the top from
        // lying above the page.
        const double h = m_seiten[size_t(e.seite - 1)].groesse.height();
        return std::min(h, h - e.y + 50);
    };
    // Keeps the page index in zielOben within m_seiten, so it is asked before each such call.
    const auto hatSeite = [anzahl](const TInhalt& e) { return e.seite >= 1 && e.seite <= anzahl; };
    QList<TPdfLesezeichen> lesezeichen;
    QList<TPdfVerweis> verweise;
    if (Inhaltsverzeichnis) {
        lesezeichen.append({QStringLiteral("Inhalt"), 1, m_seiten.front().groesse.height()});
        for (const TInhalt& e : std::as_const(m_inhalt))
            if (hatSeite(e))
                lesezeichen.append({e.text, e.seite, zielOben(e)});
    }
    for (int i = 0; i < anzahl; ++i) {
        const TSeite& s = m_seiten[size_t(i)];
        if (i > 0) {
            // A new layout applies from the next page on, so it has to come before newPage.
            writer.setPageLayout(layout(s.groesse));
            writer.newPage();
        }
        const double w = s.groesse.width(), h = s.groesse.height();
        // Title on the left and today's date on the right share a band that ends at 44 points,
        // above the default top margin of 65, where the content starts.
        if (Blattkopf) {
            p.setPen(QColor(0, 64, 140));
            p.setFont(Schrift(25, true));
            p.drawText(QRectF(LinkerRand, 12, w - LinkerRand - RechterRand, 32), Qt::AlignLeft | Qt::AlignVCenter, Titel);
            p.setPen(QColor(204, 204, 204));
            p.setFont(Schrift(20, true));
            p.drawText(QRectF(LinkerRand, 14, w - LinkerRand - RechterRand, 28), Qt::AlignRight | Qt::AlignVCenter, heute);
            p.setPen(Qt::black);
        }
        if (Inhaltsverzeichnis && i == 0) {
            p.setFont(Schrift(24, true));
            p.drawText(QRectF(LinkerRand, ObererRand, w - LinkerRand - RechterRand, 40), Qt::AlignHCenter | Qt::AlignVCenter,
                       QStringLiteral("Inhaltsverzeichnis"));
            p.setFont(Schrift(14));
            // The first entry stands 90 points below the top margin and each one takes 33: 18 for
            // the line and 15 of space.
            double y = ObererRand + 90;
            for (const TInhalt& e : std::as_const(m_inhalt)) {
                const QRectF zeile(LinkerRand, y, w - LinkerRand - RechterRand, 18);
                // The link area is given from the bottom edge as well: a row from 155 to 173 on a
                // page 842 high starts at 842 - 173 = 669. A row ending below the page gets no
                // link.
                if (zeile.bottom() <= h && hatSeite(e))
                    verweise.append({1, QRectF(zeile.left(), h - zeile.bottom(), zeile.width(), zeile.height()), e.seite, zielOben(e)});
                p.drawText(zeile, Qt::AlignLeft | Qt::AlignVCenter, e.text);
                p.drawText(zeile, Qt::AlignRight | Qt::AlignVCenter, QString::number(e.seite));
                p.setPen(QPen(Qt::black, 1, Qt::DotLine, Qt::RoundCap));
                p.drawLine(QPointF(LinkerRand, y + 17), QPointF(w - RechterRand, y + 17));
                p.setPen(Qt::black);
                y += 18 + 15;
            }
        }
        for (const TOp& op : s.ops) {
            // Every drawing sets the pen and font it needs; saving the state per cell would double the time.
            op(p);
        }
        if (Seitenzahlen) {
            p.setFont(Schrift(10));
            p.drawText(QRectF(0, h - 30, w, 30), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("- %1 -").arg(i + 1));
        }
    }
    // Frees the images and text layouts held by the closures. Nothing after this may call
    // zielOben, which reads m_seiten.
    m_seiten.clear();
    QByteArray dokument;
    QString grund;
    // The document in the buffer is complete only after end has succeeded, so it is read
    // afterwards.
    if (p.end()) {
        dokument = puffer.data();
        if (!PdfGliederungEinfuegen(dokument, lesezeichen, verweise, &grund))
            dokument.clear();
    }
    // The tests run in this order and stop at the first failure, so commit is reached only with a
    // complete document written in full. Without commit QSaveFile leaves an existing file as it
    // was. A reason given by PdfGliederungEinfuegen is reported in preference to the file's own
    // error.
    if (dokument.isEmpty() || datei.write(dokument) != dokument.size() || !datei.commit())
        m_fehler = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden:\r\n%2").arg(m_datei, grund.isEmpty() ? datei.errorString() : grund);
}

void InstallPdfExport()
{
    // Each call makes a new object, so two exports share no pages or settings.
    shell::SetPdfDokumentFabrik([] { return std::make_unique<TObjExportToPDF>(); });
}

} // namespace px::reports
