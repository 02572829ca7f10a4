/*
 * Paints one day cell of the calendar month and turns pointer actions on its lines into signals.
 * Entries arrive through AddEintrag, singly or gathered between SetSammeln(true) and
 * SetSammeln(false); TextSchreiben then decides how many can show and marks the laid-out lines
 * stale. Zeilen rebuilds them when next needed, and painting, tips and clicks all read that same
 * list, so a hit agrees with the picture. Line measures, icons and large day numbers sit in static
 * caches shared by the cells, which ties this code to the GUI thread.
 */
#include "planning/pages/frmFrameKalenderTag.h"

#include "base/ExceptionLog.h"
#include "base/NumberDate.h"
#include "controls/set/uSymbole.h"
#include "controls/set/uVeltrumHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QFontMetricsF>
#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <utility>

namespace px::planning {

namespace {

// Side of a line's picture in pixels, used for fetching, drawing and the fallback text offset
// alike.
constexpr int kBild = 16;

} // namespace

// Taken once per font from a text document holding the same HTML lines as the rich-text label that
// showed them before, so the painted lines stand where the label's stood.
TFrameKalenderTag::TZeilenMasse TFrameKalenderTag::ZeilenMasse(const QString& schluessel, const QFont& font)
{
    // Keyed by the font's key and shared by the cells. The measures are returned by value, so a
    // later insert cannot invalidate what a caller holds.
    static QHash<QString, TZeilenMasse> ablage;
    const auto it = ablage.constFind(schluessel);
    if (it != ablage.constEnd())
        return *it;
    TZeilenMasse m;
    m.TextX = kBild;
    const QFontMetricsF fm(font);
    // Plain font metrics as a fallback, kept if the document below yields fewer than four lines.
    // The first index is the picture, the second italic.
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 2; ++k) {
            m.Hoehe[b][k] = fm.height();
            m.Basis[b][k] = fm.ascent();
        }
    QString html;
    // Picture and italic as the index bits: 0 plain, 1 picture, 2 italic, 3 both.
    for (int i = 0; i < 4; ++i)
        html += KalenderZeile({1, QStringLiteral("Xg"), i & 2 ? EintragArt::Vorlaeufig : EintragArt::Buchung, QString(), i & 1 ? 18 : -1, -1});
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    doc.setDefaultFont(font);
    doc.setHtml(controls::MiniHtmlToRichText(html, &controls::ZahlungsSymbolName));
    QTextOption option = doc.defaultTextOption();
    option.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Breaks only where the text itself has a break, so each sample entry stays on one line and
    // the line number can serve as its kind.
    option.setWrapMode(QTextOption::ManualWrap);
    doc.setDefaultTextOption(option);
    QTextFrameFormat rahmen = doc.rootFrame()->frameFormat();
    rahmen.setMargin(0);
    doc.rootFrame()->setFrameFormat(rahmen);
    doc.setTextWidth(1000);
    // Asking for the size makes the document finish its layout; the lines read below exist only
    // after that.
    doc.documentLayout()->documentSize();
    const QTextBlock block = doc.firstBlock();
    const QTextLayout* layout = block.layout();
    if (layout && layout->lineCount() >= 4) {
        for (int i = 0; i < 4; ++i) {
            const QTextLine zeile = layout->lineAt(i);
            // The bits of i become the indices: i = 2, italic without a picture, goes to [0][1],
            // and i = 1 to [1][0].
            m.Hoehe[i & 1][i >> 1] = zeile.height();
            m.Basis[i & 1][i >> 1] = zeile.ascent();
        }
        const QTextLine mitBild = layout->lineAt(1);
        m.TextX = mitBild.cursorToX(mitBild.textStart() + 1);
    }
    ablage.insert(schluessel, m);
    return m;
}

namespace {

// Fetches each icon once. An icon without a picture is kept as a null pixmap, which Zeilen tests
// for. The reference points into the hash and must not be held across another call, as an insert
// may move the entries.
const QPixmap& Bild(int icon)
{
    static QHash<int, QPixmap> ablage;
    auto it = ablage.constFind(icon);
    if (it == ablage.constEnd())
        it = ablage.insert(icon, controls::ZahlungsSymbol(icon).pixmap(kBild, kBild));
    return *it;
}

// Glyphs larger than the text engine caches are filled as outlines, which the font library hints
// anew at every paint: the day number at such a size is drawn once into a picture.
bool AlsUmriss(double pixel)
{
    // Read once per process. An unset, non-numeric or non-positive variable gives 64, so 64 pixels
    // are still drawn as text and 65 count as an outline.
    static const int grenze = [] {
        const int env = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return env > 0 ? env : 64;
    }();
    return pixel > grenze;
}

// The day number filled once into a picture, for its outline, colour and the fraction of a pixel
// its origin falls on: laid on the cell at whole pixels it gives the same pixels as the fill.
struct TZahlBild {
    // Versatz leads from the whole-pixel origin on the baseline to the picture's top left corner;
    // it is usually negative in y, as digits stand above the baseline.
    QPixmap Bild;
    QPoint Versatz;
};

const TZahlBild& ZahlBild(const QString& schriftSchluessel, const QFont& f, const QString& text, const QColor& farbe, const QPointF& rest)
{
    // The key has to name everything that changes a pixel. The font key passed in is that of the
    // cell's own font, so the large pixel size is added separately; the fraction is rounded to
    // 64ths, 0.25 becoming 16.
    static QHash<QString, TZahlBild> ablage;
    const QString schluessel = schriftSchluessel + QLatin1Char('|') + QString::number(f.pixelSize()) + QLatin1Char('|') + text +
                               QLatin1Char('|') + QString::number(farbe.rgba(), 16) + QLatin1Char('|') + QString::number(qRound(rest.x() * 64)) +
                               QLatin1Char(',') + QString::number(qRound(rest.y() * 64));
    auto it = ablage.constFind(schluessel);
    if (it != ablage.constEnd())
        return *it;
    // Sizes change as the window does: the pictures of sizes left behind go.
    if (ablage.size() > 1000)
        ablage.clear();
    QPainterPath umriss;
    // Overlapping contours of a glyph stay filled; the default odd-even rule would leave holes
    // where they cross.
    umriss.setFillRule(Qt::WindingFill);
    umriss.addText(rest, f, text);
    // One pixel more on each side, so that the smoothed edge is not cut off.
    const QRect r = umriss.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    TZahlBild z{QPixmap(r.size()), r.topLeft()};
    z.Bild.fill(Qt::transparent);
    QPainter p(&z.Bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-r.topLeft());
    p.fillPath(umriss, farbe);
    return *ablage.insert(schluessel, z);
}

// Used for measuring, shortening, painting and hit testing alike; a different font in one of them
// would shift the clickable width away from the text seen.
QFont ZeilenSchrift(const QFont& font, bool kursiv)
{
    QFont f = font;
    f.setUnderline(true);
    f.setItalic(kursiv);
    return f;
}

} // namespace

TFrameKalenderTag::TFrameKalenderTag(QWidget* owner) : QFrame(owner)
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    // The pointer over a line shows its hint and is remembered for the popup's "Bearbeiten".
    setMouseTracking(true);
    // The paint covers the whole cell with its colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_datum = std::floor(nowDayNumber());
    m_monat = dateFromDayNumber(m_datum).month();
    UpdateFarben();
}

QString TFrameKalenderTag::MehrHinweis() { return QStringLiteral("Weitere Buchungen sehen sie unten in der Tagesansicht."); }

void TFrameKalenderTag::Clear()
{
    // The entries go first, so TextSchreiben counts none and drops the old lines. The repaint it
    // requests comes later and already finds the marker switched off.
    m_eintraege.clear();
    TextSchreiben();
    m_mehr = false;
}

// Drops the time of day and derives the three colour flags. Only the month number is compared, so
// m_monat has to be right before this call.
void TFrameKalenderTag::SetDatum(double datum)
{
    m_datum = std::floor(datum);
    const QDate d = dateFromDayNumber(m_datum);
    m_imMonat = d.month() == m_monat;
    m_heute = m_datum == std::floor(todayDayNumber());
    // Qt counts Monday as 1, so 6 and 7 are Saturday and Sunday.
    m_wochenende = d.dayOfWeek() >= 6;
    // A selected cell goes through SetFokus, because UpdateFarben takes the colours of an
    // unselected one and the selection would no longer show.
    if (m_ausgewaehlt)
        SetFokus(true);
    else
        UpdateFarben();
}

void TFrameKalenderTag::UpdateFarben()
{
    m_farben = KalenderTagFarben(m_imMonat, m_heute, m_wochenende, false);
    update();
}

void TFrameKalenderTag::SetFokus(bool on)
{
    m_ausgewaehlt = on;
    if (on) {
        m_farben = KalenderTagFarben(m_imMonat, m_heute, m_wochenende, true);
        update();
    } else {
        UpdateFarben();
    }
}

void TFrameKalenderTag::AddEintrag(int id, const QString& text, int art, const QString& zweck, int icon, double betrag)
{
    // Entries of this kind are not shown in a cell, so they count neither as lines nor towards the
    // marker.
    if (art == EintragArt::Auftrag)
        return;
    m_eintraege << TKalenderEintrag{id, text, art, zweck, icon, betrag};
    if (!m_sammeln) {
        TextSchreiben();
        UpdateMehr();
    }
}

// Between on and off, AddEintrag only appends, so a long day is laid out once instead of after
// each entry. Every start needs its matching end: the lines and the marker are brought up to date
// only there.
void TFrameKalenderTag::SetSammeln(bool on)
{
    m_sammeln = on;
    if (!on) {
        TextSchreiben();
        UpdateMehr();
    }
}

int TFrameKalenderTag::ZeilenPlatz() const
{
    // No line is lower than the font; one more for the line cut off at the bottom.
    const double zeile = std::max(1.0, Schrift().Hoehe - 1);
    // With a height of 100 and a font height of 17, 100 / 16 gives 6, plus the cut-off line makes
    // 7. The lower bound of 1 above prevents a division by zero.
    return int(std::max(0, rect().height()) / zeile) + 1;
}

// Measured at first use and kept until changeEvent empties the key, which serves as the sign that
// nothing has been measured yet.
const TFrameKalenderTag::TSchrift& TFrameKalenderTag::Schrift() const
{
    if (m_schrift.Schluessel.isEmpty()) {
        const QFont f = font();
        m_schrift.Schluessel = f.key();
        m_schrift.Hoehe = QFontMetricsF(f).height();
        // The marker's height as a label of its text would ask for.
        m_schrift.MehrHoehe = QFontMetrics(f).boundingRect(0, 0, 2000, 2000, Qt::AlignRight, QStringLiteral("\u00B7\u00B7\u00B7 ")).height();
        m_schrift.Zeilen = ZeilenMasse(m_schrift.Schluessel, f);
    }
    return m_schrift;
}

// The inside of the one-pixel frame, less the marker's strip when it shows. Painting and hit
// testing share it, so a line hidden behind the marker cannot be clicked.
QRect TFrameKalenderTag::ZeilenBereich() const
{
    const QRect innen = rect().adjusted(1, 1, -1, -1);
    return m_mehr ? innen.adjusted(0, 0, 0, -MehrHoehe()) : innen;
}

QRect TFrameKalenderTag::MehrBereich() const
{
    const QRect innen = rect().adjusted(1, 1, -1, -1);
    const int mehr = MehrHoehe();
    // QRect's bottom is its last row, hence the + 1: with a bottom of 98 and a height of 17 the
    // strip covers rows 82 to 98.
    return QRect(innen.left(), innen.bottom() - mehr + 1, innen.width(), mehr);
}

// Limits the lines to those that can show, so a day with hundreds of entries costs no more layout
// than a full cell. The layout itself waits for Zeilen.
void TFrameKalenderTag::TextSchreiben()
{
    m_geschrieben = std::min(int(m_eintraege.size()), ZeilenPlatz());
    m_zeilenGueltig = false;
    update();
}

// Lays the lines out once and keeps them until the entries, the size or the font change. Each line
// stores the index of its entry, so removing entries without clearing the flag would leave indices
// past the end.
const std::vector<TFrameKalenderTag::TZeile>& TFrameKalenderTag::Zeilen() const
{
    if (m_zeilenGueltig)
        return m_zeilen;
    m_zeilen.clear();
    const TZeilenMasse& m = Schrift().Zeilen;
    // The bounds keep a negative count, or one larger than the list, from indexing outside the
    // entries.
    const int n = std::max(0, std::min(m_geschrieben, int(m_eintraege.size())));
    m_zeilen.reserve(size_t(n));
    double y = 1;
    for (int i = 0; i < n; ++i) {
        const TKalenderEintrag& e = m_eintraege[i];
        TZeile z;
        z.Eintrag = i;
        z.Text = KalenderZeilenText(e);
        // An icon without a picture counts as none, so the text is not indented for an empty
        // space.
        z.Icon = e.Icon >= 0 && !Bild(e.Icon).isNull() ? e.Icon : -1;
        z.Kursiv = e.Art == EintragArt::Vorlaeufig;
        z.Rot = toCents(e.Betrag) < 0;
        const int b = z.Icon >= 0 ? 1 : 0, k = z.Kursiv ? 1 : 0;
        z.Rechteck = QRectF(1, y, width() - 2, m.Hoehe[b][k]);
        z.TextX = 1 + (b ? m.TextX : 0);
        // A line wider than the cell ends with an ellipsis; its tip shows the whole entry.
        z.Text = QFontMetricsF(ZeilenSchrift(font(), z.Kursiv)).elidedText(z.Text, Qt::ElideRight, std::max(0.0, width() - 1 - z.TextX));
        z.Basis = y + m.Basis[b][k];
        // Each line adds its own height, as lines with a picture may be taller: a first line of 17
        // and a second of 19 put the tops at 1, 18 and 37.
        y += m.Hoehe[b][k];
        m_zeilen.push_back(std::move(z));
    }
    m_zeilenGueltig = true;
    return m_zeilen;
}

void TFrameKalenderTag::UpdateMehr()
{
    const double h = Schrift().Hoehe + 4.5;
    // Counts all entries, not just those laid out. The height passed already lacks the marker's
    // strip while the marker shows, so the present state goes along with it.
    const bool an = MehrSichtbar(h, int(m_eintraege.size()), std::max(0, ZeilenBereich().height()), MehrHoehe(), m_mehr);
    if (an != m_mehr) {
        m_mehr = an;
        update();
    }
}

int TFrameKalenderTag::TageszahlPixel() const { return TageszahlGroesse(height(), width()); }

void TFrameKalenderTag::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // The width decides where texts are shortened, so the lines are stale even if their number
    // stays the same; TextSchreiben is needed only when that number changes.
    m_zeilenGueltig = false;
    if (!m_sammeln && m_geschrieben >= 0 && std::min(int(m_eintraege.size()), ZeilenPlatz()) != m_geschrieben)
        TextSchreiben();
    UpdateMehr();
}

void TFrameKalenderTag::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange) {
        // An empty key makes Schrift measure again. This has to come before TextSchreiben and
        // UpdateMehr, which both work from the font's height.
        m_schrift = TSchrift();
        m_zeilenGueltig = false;
        if (!m_sammeln && m_geschrieben >= 0)
            TextSchreiben();
        UpdateMehr();
    }
    QFrame::changeEvent(e);
}

void TFrameKalenderTag::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // Has to cover the whole cell: with the opaque attribute set Qt does not clear it first, and
    // old pixels would remain.
    p.fillRect(rect(), m_farben.Hintergrund);
    TageszahlMalen(p);
    const QRect bereich = ZeilenBereich();
    if (m_ausgewaehlt) {
        QPen stift(Qt::black);
        stift.setStyle(Qt::DotLine);
        p.setPen(stift);
        // Adds the marker's strip back, so the dotted frame keeps its size whether or not the
        // marker shows.
        const int hoehe = bereich.height() + (m_mehr ? MehrHoehe() : 0) - 2;
        p.drawRect(QRect(1, 1, bereich.width() - 2, hoehe));
    }
    QFrame::paintEvent(e);

    if (bereich.height() > 0) {
        p.save();
        // Cuts the last line off at the edge instead of letting it run into the marker.
        p.setClipRect(bereich);
        const QFont schrift[2] = {ZeilenSchrift(font(), false), ZeilenSchrift(font(), true)};
        const QColor rot(0xFF, 0, 0), schwarz(0, 0, 0);
        int zuletzt = -1;
        for (const TZeile& z : Zeilen()) {
            // The tops only increase, so no later line can be visible either.
            if (z.Rechteck.top() >= bereich.bottom() + 1)
                break;
            if (!e->region().intersects(z.Rechteck.toAlignedRect()))
                continue;
            if (z.Icon >= 0) {
                const QPixmap& bild = Bild(z.Icon);
                p.drawPixmap(QRectF(z.Rechteck.left(), z.Rechteck.top() + (z.Rechteck.height() - kBild) / 2, kBild, kBild), bild, bild.rect());
            }
            // Font and pen only when they change: setting a font resolves it anew.
            const int art = (z.Kursiv ? 1 : 0) | (z.Rot ? 2 : 0);
            if (zuletzt < 0 || (art & 1) != (zuletzt & 1))
                p.setFont(schrift[art & 1]);
            if (zuletzt < 0 || (art & 2) != (zuletzt & 2))
                p.setPen(art & 2 ? rot : schwarz);
            zuletzt = art;
            p.drawText(QPointF(z.TextX, z.Basis), z.Text);
        }
        p.restore();
    }
    if (m_mehr) {
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        // Where a line of text right-aligned and centred in the marker's area stands; laying it out
        // there at every paint cost as much as a cell's lines.
        const QRectF r = MehrBereich();
        const QFontMetricsF fm(font());
        const QString mehr = QStringLiteral("\u00B7\u00B7\u00B7 ");
        p.drawText(QPointF(r.right() - fm.horizontalAdvance(mehr), r.top() + (r.height() - fm.height()) / 2 + fm.ascent()), mehr);
    }
}

void TFrameKalenderTag::TageszahlMalen(QPainter& p) const
{
    QFont f = font();
    f.setPixelSize(TageszahlPixel());
    const QString zahl = QString::number(dateFromDayNumber(m_datum).day());
    const QRectF r = rect().adjusted(2, 0, -3, 0);
    // The picture is made in whole pixels at a ratio of 1, so on scaled screens the number is
    // drawn as text, as are sizes the text engine caches itself.
    if (devicePixelRatioF() != 1 || !AlsUmriss(f.pixelSize())) {
        p.setFont(f);
        p.setPen(m_farben.Tageszahl);
        p.drawText(r, Qt::AlignRight | Qt::AlignTop, zahl);
        return;
    }
    // Where the text engine puts a line of one right-aligned at the top.
    const QFontMetricsF fm(f);
    const QPointF ursprung(r.right() - fm.horizontalAdvance(zahl), r.top() + fm.ascent());
    // An origin of 41.75 splits into 41 for placing the picture and 0.75 for filling it. Rounding
    // down keeps the fraction from 0 to below 1, also left of zero.
    const QPointF ganz(std::floor(ursprung.x()), std::floor(ursprung.y()));
    const TZahlBild& bild = ZahlBild(Schrift().Schluessel, f, zahl, m_farben.Tageszahl, ursprung - ganz);
    p.drawPixmap(ganz.toPoint() + bild.Versatz, bild.Bild);
}

// Finds the entry's link under a point, or an empty string beside the text, below the last line or
// in the marker's strip.
QString TFrameKalenderTag::AnkerBei(const QPoint& p) const
{
    if (!ZeilenBereich().contains(p))
        return QString();
    for (const TZeile& z : Zeilen()) {
        if (p.y() < z.Rechteck.top())
            break;
        if (p.y() >= z.Rechteck.bottom())
            continue;
        // The text and the picture's right half, as a text document's exact hit finds the anchor.
        const double von = z.TextX - (z.Icon >= 0 ? (z.TextX - z.Rechteck.left()) / 2 : 0);
        const double bis = z.TextX + QFontMetricsF(ZeilenSchrift(font(), z.Kursiv)).horizontalAdvance(z.Text);
        return p.x() >= von && p.x() < bis ? KalenderAnker(m_eintraege[z.Eintrag]) : QString();
    }
    return QString();
}

bool TFrameKalenderTag::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto* h = static_cast<QHelpEvent*>(e);
        QString text;
        if (m_mehr && MehrBereich().contains(h->pos()))
            text = MehrHinweis();
        else if (const QString anker = AnkerBei(h->pos()); !anker.isEmpty())
            text = AnkerHinweis(anker);
        // Hides a tip still standing from a line the pointer has left.
        if (text.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(h->globalPos(), text, this);
        }
        return true;
    }
    return QFrame::event(e);
}

void TFrameKalenderTag::mouseMoveEvent(QMouseEvent* e)
{
    const QString anker = AnkerBei(e->position().toPoint());
    // Reports only changes, so moving along one line emits nothing more; moving off it emits an
    // empty anchor once.
    if (anker != m_schwebeAnker) {
        m_schwebeAnker = anker;
        if (anker.isEmpty())
            unsetCursor();
        else
            setCursor(Qt::PointingHandCursor);
        emit HoverAnker(anker);
    }
    QFrame::mouseMoveEvent(e);
}

void TFrameKalenderTag::mousePressEvent(QMouseEvent* e)
{
    // Noted before the signal, whose receivers may change the cell. Other buttons clear it but
    // still select the day.
    m_ankerBeimDruecken = e->button() == Qt::LeftButton ? AnkerBei(e->position().toPoint()) : QString();
    if (!m_ausgewaehlt)
        emit TagWaehlen(m_index, 0);
}

void TFrameKalenderTag::mouseReleaseEvent(QMouseEvent* e)
{
    // The anchor opens with the release over the line it was pressed on.
    if (e->button() != Qt::LeftButton)
        return;
    // Taking the anchor also clears it, so one press opens at most one entry.
    const QString anker = std::exchange(m_ankerBeimDruecken, QString());
    if (!anker.isEmpty() && AnkerBei(e->position().toPoint()) == anker)
        AnkerKlick(anker);
}

// Qt sends this in place of the second press, so no anchor is noted and the release that follows
// opens nothing again. A day outside the month is reported with 1, a day inside it with 0 and only
// while unselected.
void TFrameKalenderTag::mouseDoubleClickEvent(QMouseEvent* e)
{
    Q_UNUSED(e)
    if (!m_imMonat)
        emit TagWaehlen(m_index, 1);
    else if (!m_ausgewaehlt)
        emit TagWaehlen(m_index, 0);
}

void TFrameKalenderTag::AnkerKlick(const QString& anker)
{
    const std::optional<int> id = GetAnchorID(anker);
    const std::optional<int> art = GetAnchorArt(anker);
    // Both parts must be readable before either is used. Otherwise at most 40 characters of the
    // link go to the log and no signal is sent.
    if (!id || !art) {
        LogException(QStringLiteral("EConvertError"), QStringLiteral("Ungültiger Verweis: ") + anker.left(40),
                     objectName() + QStringLiteral(".lbBuchungenAnchorClick"));
        return;
    }
    emit EintragOeffnen(*id, *art);
}

} // namespace px::planning
