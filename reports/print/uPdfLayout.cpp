/*
 * Turns grid cells and panel HTML into what the PDF export writes. For a grid, the layout string
 * is split into one code per column, each cell is rewritten by its code, and the result can be cut
 * to the column's width. Numbers are read in German or plain notation and written back with a
 * decimal comma and no thousands points. Panel HTML goes through a small scanner that keeps style
 * flags and one open paragraph, and collects finished paragraphs in a list.
 */
#include "reports/print/uPdfLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace px::reports {

namespace {

// Fixed notation without grouping: 1234.5 with two places becomes "1234,50".
QString Zahl(double v, int stellen)
{
    QString s = QString::number(v, 'f', stellen);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Grid texts carry German numbers ("1.234,56", "-7,5"); plain "12.5" is read too.
bool LeseZahl(QString text, double& v)
{
    text = text.trimmed();
    // Trimmed again after the sign is gone, so "7,50 €" leaves "7,50" without the blank.
    text.remove(QChar(0x20AC));
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    static const QLocale deutsch(QLocale::German);
    // German is tried first, so "1.234" is 1234; "12.5" has no valid German grouping and is read
    // by the C locale as 12.5.
    v = deutsch.toDouble(text, &ok);
    if (!ok)
        v = QLocale::c().toDouble(text, &ok);
    return ok;
}

// One pass over the raw text, so decoded output is not decoded again: "&amp;lt;" becomes "&lt;"
// and not "<". Names outside the pattern stay as typed.
QString Entitaeten(const QString& roh)
{
    static const QRegularExpression re(QStringLiteral("&(#x?[0-9a-fA-F]{1,6}|amp|lt|gt|quot|apos|nbsp|euro);"));
    QString out;
    qsizetype pos = 0;
    for (auto it = re.globalMatch(roh); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += roh.mid(pos, m.capturedStart() - pos);
        const QString e = m.captured(1);
        if (e.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint cp = e.startsWith(QLatin1String("#x")) ? e.mid(2).toUInt(&ok, 16) : e.mid(1).toUInt(&ok, 10);
            // Zero, surrogates and values beyond Unicode are no characters; such a reference is
            // dropped from the text, as is a decimal one with hex letters like "&#1F;".
            if (ok && cp > 0 && cp < 0x110000 && (cp < 0xD800 || cp > 0xDFFF)) {
                const char32_t c = cp;
                out += QString::fromUcs4(&c, 1);
            }
        } else {
            static const QHash<QString, QString> namen{{QStringLiteral("amp"), QStringLiteral("&")}, {QStringLiteral("lt"), QStringLiteral("<")},
                                                       {QStringLiteral("gt"), QStringLiteral(">")}, {QStringLiteral("quot"), QStringLiteral("\"")},
                                                       {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QStringLiteral(" ")},
                                                       {QStringLiteral("euro"), QString(QChar(0x20AC))}};
            out += namen.value(e);
        }
        pos = m.capturedEnd();
    }
    return out + roh.mid(pos);
}

} // namespace

// "T, D,B," for five columns gives T, D, B, T, T: the blank goes, the empty item after the last
// comma is dropped and the rest is filled up. Surplus codes are cut off.
QStringList SpaltenCodes(const QString& layout, int spalten)
{
    QString l = layout;
    l.remove(QLatin1Char(' '));
    QStringList codes = l.isEmpty() ? QStringList() : l.split(QLatin1Char(','));
    if (!codes.isEmpty() && codes.last().isEmpty())
        codes.removeLast();
    while (codes.size() < spalten)
        codes << QStringLiteral("T");
    // The lower bound matters because mid() takes a negative length as "up to the end".
    return codes.mid(0, std::max(spalten, 0));
}

// Only the part before the first blank is read, so "1.234,56 € X" becomes "1234,56".
QString KontostandZelle(const QString& text)
{
    double v = 0;
    const QString zahl = text.trimmed().section(QLatin1Char(' '), 0, 0);
    return Zahl(LeseZahl(zahl, v) ? v : 0.0, 2);
}

// Starts from the unchanged, left-aligned text, and each code changes only what it can read. A "B"
// cell that holds no number therefore keeps its text and stays on the left, as does a cell with an
// unknown code.
TPdfZelle FormatZelle(const QString& code, const QString& text)
{
    const QString c = code.toUpper();
    TPdfZelle z{text, false, {}};
    if (c == QLatin1String("D")) {
        QString d = text.section(QLatin1Char(' '), 0, 0);
        // 30.12.1899 is day zero of the day numbers, so it stands for a date that was not set.
        z.text = d == QLatin1String("30.12.1899") ? QStringLiteral("n/a") : d;
        z.rechts = true;
    } else if (c == QLatin1String("DT")) {
        z.rechts = true;
    } else if (c == QLatin1String("B") || c == QLatin1String("BE")) {
        double v = 0;
        if (LeseZahl(text, v)) {
            z.ohneEuro = Zahl(v, 2);
            z.text = c == QLatin1String("BE") ? z.ohneEuro + QStringLiteral(" €") : z.ohneEuro;
            z.rechts = true;
        }
    } else if (c.startsWith(QLatin1Char('F'))) {
        bool ok = false;
        int n = c.mid(1, 1).toInt(&ok);
        // Only a single digit after the "F" counts: "F2" writes "1.234,567" as "1234,57", while
        // "F" and "F10" fall back to four places.
        if (!ok || c.size() != 2)
            n = 4;
        double v = 0;
        if (LeseZahl(text, v)) {
            z.text = Zahl(v, n);
            z.rechts = true;
        }
    } else if (c == QLatin1String("C")) {
        if (text.compare(QLatin1String("wahr"), Qt::CaseInsensitive) == 0)
            z.text = QStringLiteral("Ja");
        else if (text.compare(QLatin1String("falsch"), Qt::CaseInsensitive) == 0)
            z.text = QStringLiteral("Nein");
    }
    return z;
}

QString FitText(QString text, double limit, const QFont& font) { return FitText(std::move(text), limit, QFontMetricsF(font)); }

QString FitText(QString text, double limit, const QFontMetricsF& fm)
{
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (fm.horizontalAdvance(text) <= limit)
        return text;
    // Binary search on the length: a long cell of a large grid would otherwise be measured per character.
    qsizetype lo = 0, hi = text.size();
    // The first lo characters are known to fit and more than hi are known not to. Rounding mid up
    // keeps the loop moving: with lo 3 and hi 4, mid is 4 and not 3 again. If not even one
    // character fits, the result is empty.
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid)) <= limit)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

// Scans from "<" to "<": text in between joins the open paragraph in the current style, tags
// change the style or close the paragraph. Bold and underline are plain flags without nesting and
// carry over into the next paragraph.
QList<TPdfAbsatz> HtmlPanelAbsaetze(const QString& html)
{
    QList<TPdfAbsatz> out;
    TPdfAbsatz absatz;
    bool fett = false, unter = false;
    auto neuerAbsatz = [&](Qt::Alignment naechste) {
        out << absatz;
        absatz = TPdfAbsatz{};
        absatz.ausrichtung = naechste;
    };
    auto text = [&](const QString& roh) {
        if (roh.isEmpty())
            return;
        // Entities only; a "<" decoded here is text and is never parsed again.
        QString t = Entitaeten(roh);
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        t.remove(QLatin1Char('\r'));
        // Text in the same style extends the last run, so "a < b" with its unclosed "<" arrives in
        // two pieces and still ends as one run.
        if (!absatz.laeufe.isEmpty() && absatz.laeufe.last().fett == fett && absatz.laeufe.last().unterstrichen == unter)
            absatz.laeufe.last().text += t;
        else
            absatz.laeufe << TPdfLauf{t, fett, unter};
    };
    static const QRegularExpression alignRe(QStringLiteral("align\\s*=\\s*\"?(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    qsizetype pos = 0;
    const qsizetype n = html.size();
    while (pos < n) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), pos);
        if (lt < 0) {
            text(html.mid(pos));
            break;
        }
        text(html.mid(pos, lt - pos));
        qsizetype gt = html.indexOf(QLatin1Char('>'), lt);
        if (gt < 0) {
            text(html.mid(lt)); // an unclosed "<" is text
            break;
        }
        const QString tag = html.mid(lt + 1, gt - lt - 1).trimmed();
        const bool schliessend = tag.startsWith(QLatin1Char('/'));
        // The slash of a closing tag is taken off first, as the name ends at the first blank or
        // slash: "br/" gives "br" and "/p" gives "p".
        const QString name = (schliessend ? tag.mid(1) : tag).section(QRegularExpression(QStringLiteral("[\\s/]")), 0, 0).toLower();
        if (name == QLatin1String("br")) {
            // A break closes the paragraph even when it is empty, so two in a row leave a blank
            // line; the alignment carries on.
            neuerAbsatz(absatz.ausrichtung);
        } else if (name == QLatin1String("b") || name == QLatin1String("strong")) {
            fett = !schliessend;
        } else if (name == QLatin1String("u")) {
            unter = !schliessend;
        } else if (name == QLatin1String("p") || name == QLatin1String("div")) {
            Qt::Alignment a = Qt::AlignLeft;
            if (!schliessend) {
                const QString wert = alignRe.match(tag).captured(1).toLower();
                if (wert == QLatin1String("center"))
                    a = Qt::AlignHCenter;
                else if (wert == QLatin1String("right"))
                    a = Qt::AlignRight;
            }
            // Unlike a break, a block tag closes only a paragraph with text. "<p>A</p><p>B</p>"
            // therefore gives two paragraphs and no empty one between them.
            if (!absatz.laeufe.isEmpty())
                neuerAbsatz(a);
            else
                absatz.ausrichtung = a;
        }
        pos = gt + 1;
    }
    if (!absatz.laeufe.isEmpty())
        out << absatz;
    return out;
}

} // namespace px::reports
