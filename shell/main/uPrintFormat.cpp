/*
 * Turns model values into German print text for grid cells and paints the headers, bands and
 * footers around them. FormatPrintCell chooses a formatter by print link, and that formatter
 * decides by the exact column caption. Values pass through PrintNumber or PrintDate first, and one
 * that neither can read mostly leaves the cell as the grid shows it. Amounts then go through
 * FormatMaske, which groups thousands, or through fixed2, which does not. Nothing is remembered
 * between calls, and the drawing functions restore the painter they are given.
 */
#include "shell/main/uPrintFormat.h"

#include "base/AccountTexts.h"
#include "base/GuiParams.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "shell/global/uShellGlobals.h"

#include <QDate>
#include <QDateTime>
#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QStyleOptionHeader>
#include <cmath>

namespace px::shell {

namespace {

// Expects a magnitude without sign, because FormatMaske places the minus or a suffix itself.
QString grouped(double absValue, int decimals)
{
    return germanLocale().toString(absValue, 'f', decimals);
}

TPrintCell unchanged() { return {}; }
// Sets the changed flag even for an empty string, so text(QString()) prints a blank cell, whereas
// unchanged() lets the grid's own text through.
TPrintCell text(const QString& t) { return {t, true, std::nullopt}; }

// The comparison is exact, including case and trailing spaces, so a renamed caption silently loses
// its format. The names are read as UTF-8 because many contain umlauts or the euro sign.
bool in(const QString& column, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        if (column == QString::fromUtf8(n))
            return true;
    }
    return false;
}

// With the suffixes " H" and " S" and sign off, 12.5 prints as "12,50 H" and -12.5 as "12,50 S";
// zero counts as positive and gets " H".
TPrintCell number(const QVariant& v, int decimals, const QString& pos = {}, const QString& neg = {}, bool sign = true)
{
    const auto n = PrintNumber(v);
    return n ? text(FormatMaske(*n, decimals, pos, neg, sign)) : unchanged();
}

// Keeps the minus but has no thousands separator: -1234.5 gives "-1234,50", where number() with
// its defaults gives "-1.234,50". QString::number writes a point whatever the locale, hence the
// replacement.
TPrintCell fixed2(const QVariant& v)
{
    const auto n = PrintNumber(v);
    return n ? text(QString::number(*n, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))) : unchanged();
}

TPrintCell date(const QVariant& v)
{
    const auto d = PrintDate(v);
    return d ? text(formatDate(*d)) : unchanged();
}

TPrintCell buchungen(const QString& c, const QVariant& v)
{
    // Captions occur with and without a trailing space, and both spellings must be listed because
    // in() does not trim.
    if (in(c, {"Betrag [€]", "Betrag [€] ", "Stand [€] ", "Stand [€]", "Stand (EUR)", "Betrag(H) [€]", "Betrag(S) [€]",
               "Mwst", "Netto"})) {
        // A split booking holds the word in place of an amount, and that word is printed as the
        // grid shows it.
        if (v.toString() == QLatin1String("Split") || v.toString().isEmpty())
            return unchanged();
        const auto n = PrintNumber(v);
        if (!n)
            return unchanged();
        // One signed amount feeds two columns, and the side that does not apply is blanked. For
        // -50 the (H) column is empty and the (S) column shows "-50,00"; zero belongs to the (H)
        // side.
        if (c == QStringLiteral("Betrag(H) [€]") && *n < 0)
            return text(QString());
        if (c == QStringLiteral("Betrag(S) [€]") && *n >= 0)
            return text(QString());
        return text(FormatMaske(*n, 2));
    }
    if (in(c, {"Buchungsdatum", "Wertstellung", "Datum"}))
        return date(v);
    if (c == QLatin1String("Inaktiv"))
        return text(QStringLiteral("-"));
    return unchanged();
}

TPrintCell termine(const QString& c, const QVariant& v)
{
    if (c == QLatin1String("Wiederholung")) {
        const auto n = PrintNumber(v);
        return n ? text(WiederholungText(int(*n))) : unchanged();
    }
    if (c == QLatin1String("NochFaelligeTextlich"))
        return text(QString());
    // Number columns have to be dealt with before the date test below, since PrintDate also
    // accepts plain numbers as day numbers and could take an amount for a date.
    if (c == QStringLiteral("Betrag [€]"))
        return number(v, 2, QStringLiteral(" H"), QStringLiteral(" S"), false);
    // The empty date of the schedule (day 0).
    if (const auto d = PrintDate(v); d && *d == dayZero())
        return text(DateTextOrNA(QStringLiteral("30.12.1899")));
    // Real dates end here too: only day zero is replaced, in whichever remaining column it turns
    // up.
    return unchanged();
}

TPrintCell verbrauch(const QString& c, const QVariant& v)
{
    // With the sign off and no suffixes only the magnitude prints, so -3.5 appears as "3,50".
    if (in(c, {"Betrag", "Gesamt (DEM)", "Preis pro kWh", "Preis pro cbm", "Preis pro Einheit", "Gesamt (EUR)",
               "Gesamt [€]", "Verbrauch", "l/100 km"}))
        return number(v, 2, {}, {}, false);
    if (c == QLatin1String("datum"))
        return date(v);
    if (c == QLatin1String("Art")) {
        // Comparing as text lets the code match whether the model holds it as a number or as a
        // string. Other codes fall through and stay unchanged.
        const QString s = v.toString();
        if (s == QLatin1String("1"))
            return text(QStringLiteral("Stromzähler"));
        if (s == QLatin1String("2"))
            return text(QStringLiteral("Wasseruhr"));
        if (s == QLatin1String("3"))
            return text(QStringLiteral("Heizungszähler"));
    }
    return unchanged();
}

TPrintCell depot(const QString& c, const QVariant& v)
{
    // Prices and quantities get four decimals, while the amounts and percentages below get two.
    if (in(c, {"mittl. Kaufkurs [€]", "Aktueller Kurs [€]", "Einkaufkurs", "Verkaufkurs", "Stückzahl"}))
        return number(v, 4);
    if (in(c, {"Kaufwert [€]", "Kurswert [€]", "Umsatz", "Spesen", "Gebühren", "Fremdspesen", "Gesamtgebühren",
               "Kosten [%]", "Gewinn [€]", "Gewinn [%]"}))
        return number(v, 2);
    if (c == QLatin1String("Kursdatum"))
        return date(v);
    if (c == QLatin1String("Ordertyp")) {
        const auto n = PrintNumber(v);
        // A value that is no number counts as code 0 here and prints the first table entry;
        // spesen() leaves such a cell unchanged instead. Codes outside the table give an empty
        // text and also leave the cell alone.
        const QString t = OrderArtText(n ? int(*n) : 0, false);
        return t.isEmpty() ? unchanged() : text(t);
    }
    return unchanged();
}

TPrintCell spesen(const QString& c, const QVariant& v)
{
    if (in(c, {"Umsatz", "Gebühren", "Courtage", "Spesen", "Fremdspesen", "Gebühren (Ges.)", "Kosten (%)"}))
        return fixed2(v);
    if (c == QLatin1String("Valuta"))
        return date(v);
    if (c == QLatin1String("Transaktion")) {
        const auto n = PrintNumber(v);
        if (!n)
            return unchanged();
        // Asks for the second wording, so code 18 prints "Kupon Dividende" here but "Dividende" in
        // depot().
        const QString t = OrderArtText(int(*n), true);
        return t.isEmpty() ? unchanged() : text(t);
    }
    return unchanged();
}

TPrintCell auswertungen(const QString& c, const QVariant& v, const TPrintContext& ctx)
{
    const bool dateColumn = in(c, {"Buchungsdatum", "Wertstellung", "Datum"});
    if (dateColumn) {
        const auto d = PrintDate(v);
        // Only horizontal2 values 3 to 7 use the stricter rules below, where an unreadable date
        // prints "Fehler" and group rows can get a heading. Outside that range an unreadable date
        // just keeps the grid's text.
        if (ctx.horizontal2 < 3 || ctx.horizontal2 > 7)
            return d ? text(formatDate(*d)) : unchanged();
        if (!d)
            return text(QStringLiteral("Fehler"));
        // Only the "Datum" column of a group row becomes a heading, its wording chosen by
        // horizontal: 7 day, 8 week, 9 month, 10 year. Other values, other date columns and
        // ordinary rows get the plain date.
        if (ctx.groupRow && c == QLatin1String("Datum")) {
            switch (ctx.horizontal) {
            case 7:
                return text(QStringLiteral("Werte am ") + formatDate(*d));
            case 8: {
                // The year must come from weekNumber, as an ISO week can belong to a neighbouring
                // year: 30.12.2024 lies in week 1 of 2025 and prints "Werte in KW 1.2025", which
                // d->year() would get wrong.
                int year = 0;
                const int week = d->weekNumber(&year);
                return text(QStringLiteral("Werte in KW %1.%2").arg(week).arg(year));
            }
            case 9:
                return text(QStringLiteral("Werte im Monat ") + germanLocale().toString(*d, QStringLiteral("MMMM yyyy")));
            case 10:
                return text(QStringLiteral("Werte im Jahr ") + QString::number(d->year()));
            default:
                break;
            }
        }
        return text(formatDate(*d));
    }
    if (in(c, {"Betrag [€]", "Betrag [€] "}))
        return number(v, 2);
    return unchanged();
}

} // namespace

std::optional<double> PrintNumber(const QVariant& value)
{
    // Decides by the stored type and not by whether QVariant could convert, so that booleans,
    // dates and invalid variants are refused instead of turning into numbers.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        // A text in German notation such as "1.234,50" fails here and yields nullopt, so it is
        // never misread as another amount.
        const double d = value.toString().trimmed().toDouble(&ok); // C locale: "1234.5"
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Texts are refused even if they look like dates. An invalid QDate or QDateTime gives nullopt, and
// a date-time loses its time of day.
std::optional<QDate> PrintDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? std::optional<QDate>(value.toDate()) : std::nullopt;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().isValid() ? std::optional<QDate>(value.toDateTime().date()) : std::nullopt;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        return dateFromDayNumber(value.toDouble());
    return std::nullopt;
}

QString FormatMaske(double value, int decimals, const QString& posSuffix, const QString& negSuffix, bool negSign)
{
    // The sign is taken after rounding, so -0.001 with two decimals prints "0,00" with the
    // positive suffix and not "-0,00".
    const double rounded = RoundTo(decimals, value);
    const bool negative = rounded < 0;
    const QString body = grouped(std::fabs(rounded), decimals);
    if (!negative)
        return body + posSuffix;
    return (negSign ? QStringLiteral("-") : QString()) + body + negSuffix;
}

// Codes up to 98 count weeks and codes above 100 count months as 100 + n: 14 gives "Alle 14
// Wochen", 102 gives "Alle 2 Monate". Codes without a wording, such as 99 or negative ones, print
// as the bare number.
QString WiederholungText(int code)
{
    // Has to come first, or the month rule at the end would turn it into "Alle 9899 Monate".
    if (code == 9999)
        return QStringLiteral("Sonderintervall!");
    if (code == 0 || code == 100)
        return QStringLiteral("Einmalig");
    if (code == 1)
        return QStringLiteral("Wöchentlich");
    if (code >= 2 && code <= 98)
        return QStringLiteral("Alle %1 Wochen").arg(code);
    switch (code) {
    case 101:
        return QStringLiteral("Monatlich");
    case 103:
        return QStringLiteral("Vierteljährlich");
    case 106:
        return QStringLiteral("Halbjährlich");
    case 112:
        return QStringLiteral("Jährlich");
    case 124:
        return QStringLiteral("Alle 2 Jahre");
    default:
        break;
    }
    if (code > 100)
        return QStringLiteral("Alle %1 Monate").arg(code - 100);
    return QString::number(code);
}

QString OrderArtText(int code, bool second)
{
    struct Entry {
        const char* first;
        const char* second;
    };
    // The order code is the index into this table, so entries must not be reordered or removed,
    // and new ones belong at the end. A null second wording means both wordings are the same: code
    // 9 is "Ankauf" either way.
    static const Entry table[] = {
        {"Bareinlage", nullptr}, {"Barentnahme", nullptr}, {"Werbung", "WERBUNG"}, {"Sollzins", "Sollzinsen"},
        {"Habenzins", "HabenZinsen"}, {"Limitgebühr", "Limitgebuehr"}, {"Margincall", nullptr}, {"Neutral", nullptr},
        {"Festgeld", nullptr}, {"Ankauf", nullptr}, {"Verkauf", nullptr}, {"Endfälligkeit", nullptr},
        {"Nennwertumstellung", nullptr}, {"Gratisaktien", nullptr}, {"Splitting", nullptr},
        {"Ausübung OS", "Ausübung/Option/OS"}, {"BR Abschlag einbuchen", "BR-Abschlag einbuchen"},
        {"FondsWiederanlage", "Fonds/Wiederanlage"}, {"Dividende", "Kupon Dividende"}, {"Zinsen", "Kupon Zinsen"},
        {"Stückzinsen", "Kupon Stückzinsen"}, {"FondsAusschüttung", "Kupon Fondsausschüttung"},
        {"Fonds", "Kupon Fonds"}, {"Festgeld auflösen", nullptr}, {"Festgeld Zins", "Festgeld Zinsen"},
    };
    if (code < 0 || code >= int(std::size(table)))
        return {};
    const Entry& e = table[code];
    return QString::fromUtf8(second && e.second ? e.second : e.first);
}

TPrintCell FormatPrintCell(TPrintLink link, const QString& c, const QVariant& v, const TPrintContext& ctx)
{
    switch (link) {
    case TPrintLink::Buchungen:
        return buchungen(c, v);
    case TPrintLink::Ausgangskorb:
        return c == QLatin1String("Zugang") ? text(ZugangsartText(v.toString())) : unchanged();
    case TPrintLink::Konten:
        if (c == QLatin1String("Online Zugang"))
            return text(ZugangsartText(v.toString()));
        if (c == QLatin1String("Kontotyp")) {
            const auto n = PrintNumber(v);
            return n ? text(KontoTypName(int(*n))) : unchanged();
        }
        if (c == QLatin1String("Kontostand")) {
            const auto n = PrintNumber(v);
            if (!n)
                return unchanged();
            TPrintCell r = text(FormatMaske(*n, 2));
            // Only a negative balance carries a colour; otherwise textColor stays empty.
            if (*n < 0)
                r.textColor = FaQColor(QStringLiteral("fa_ROT"));
            return r;
        }
        return unchanged();
    case TPrintLink::Terminverwaltung:
        return termine(c, v);
    case TPrintLink::Adressen:
        if (c != QLatin1String("gcolSumme"))
            return unchanged();
        // A sum that cannot be read is blanked here, unlike most links, which would keep the
        // grid's text.
        return PrintNumber(v) ? fixed2(v) : text(QString());
    case TPrintLink::Kategorien:
        return c == QStringLiteral("Summe [€]") ? number(v, 2, QStringLiteral(" H"), QStringLiteral(" S"), false)
                                                : unchanged();
    case TPrintLink::CashFlow:
        // Each column but the category is treated as an amount, whatever its caption. Cells that
        // hold no number still come back unchanged from number().
        return c == QLatin1String("Kategorie") ? unchanged()
                                               : number(v, 2, QStringLiteral(" H"), QStringLiteral(" S"), false);
    case TPrintLink::Verbrauchsdaten:
        return verbrauch(c, v);
    case TPrintLink::DepotListe:
        return depot(c, v);
    case TPrintLink::ListeRgewinne:
        if (in(c, {"Einkaufkurs", "Verkaufskurs", "Umsatz", "Gewinn", "Gewinn (%)"}))
            return fixed2(v);
        return c == QLatin1String("Valuta") ? date(v) : unchanged();
    case TPrintLink::ListeSpesen:
        return spesen(c, v);
    case TPrintLink::ListeSachwert:
        return c == QLatin1String("Aktueller Wert") ? fixed2(v) : unchanged();
    case TPrintLink::Sachwerthistory:
        if (c == QLatin1String("Betrag"))
            return fixed2(v);
        return c == QLatin1String("Datum") ? date(v) : unchanged();
    case TPrintLink::ListeOrder:
        if (c == QLatin1String("gcGesGebuehren") || c == QLatin1String("gcGesBetrag")) {
            const auto n = PrintNumber(v);
            // Here changed stays false while a colour is set: the grid's text prints as it is, but
            // in red. Whoever uses the result must therefore look at textColor independently of
            // changed.
            if (n && *n < 0)
                return {QString(), false, QColor(Qt::red)};
        }
        return unchanged();
    case TPrintLink::KatAuswertung:
        // Applies to all columns of this link: empty cells are filled with a zero amount, and
        // filled ones are left alone.
        return v.isNull() || v.toString().isEmpty() ? text(QStringLiteral("0,00")) : unchanged();
    case TPrintLink::Auswertungen:
        return auswertungen(c, v, ctx);
    }
    return unchanged();
}

THeaderStyle GridHeaderStyle(int tag, const QColor& gridColor)
{
    if (tag >= 1 && tag <= 3)
        return {FaQColor(QStringLiteral("faHintergrund2")), FaQColor(QStringLiteral("faTextStandard")), false};
    // The one case that uses gridColor and asks PXGridHeader for the black line along the bottom.
    if (tag == 6)
        return {gridColor, FaQColor(QStringLiteral("faTextStandard")), true};
    return {FaQColor(QStringLiteral("faTabelleHeader")), FaQColor(QStringLiteral("faTabelleHeaderText")), false};
}

Qt::Alignment GridHeaderAlignment(const QString& gridName, const QString& text)
{
    if (gridName == QLatin1String("DBTreeCashFlow"))
        return Qt::AlignHCenter;
    // The space after the bracket matters: "Betrag [€] " is set to the right, "Betrag [€]" to the
    // left.
    if (text.contains(QStringLiteral("[€] ")))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

void PXGridHeader(QPainter& p, const QRect& rect, int tag, const QColor& gridColor, const QString& gridName,
                  const QString& text, int sortMark)
{
    p.save();
    // The header reaches one pixel further right than the given rectangle. The clip uses the same
    // widened area, so a long caption cannot run into the next column.
    const QRect r = rect.adjusted(0, 0, 1, 0);
    p.setClipRect(r);
    const THeaderStyle st = GridHeaderStyle(tag, gridColor);
    p.fillRect(r, st.fill);
    if (st.bottomLine) {
        p.setPen(Qt::black);
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    p.setPen(st.text);
    // Keeps 16 pixels free for the sort triangle. The condition must match the one below: in a
    // column of 15 pixels or less the triangle is dropped and the caption gets the full width.
    p.drawText(r.adjusted(2, 0, sortMark && r.width() > 15 ? -16 : 0, 0),
               int(GridHeaderAlignment(gridName, text) | Qt::AlignVCenter), text);
    if (sortMark && r.width() > 15) {
        const QRect m(r.right() - 16, r.top(), 16, r.height());
        const int cx = m.center().x(), cy = m.center().y();
        QPolygon tri;
        // Mark 2 points down and any other non-zero mark points up, as y grows downwards.
        if (sortMark == 2)
            tri << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
        else
            tri << QPoint(cx - 4, cy + 2) << QPoint(cx + 4, cy + 2) << QPoint(cx, cy - 3);
        p.setBrush(st.text);
        p.drawPolygon(tri);
    }
    p.restore();
}

void PXGridBand(QPainter& p, const QRect& rect, const QString& text)
{
    p.save();
    p.setClipRect(rect.adjusted(0, 0, 1, 0));
    p.fillRect(rect, FaQColor(QStringLiteral("fa_Balken")));
    // Bold is set on a copy of the painter's current font, keeping family and size; restore()
    // brings the old font back.
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect.adjusted(2, 0, 0, 0), int(Qt::AlignLeft | Qt::AlignVCenter), text);
    p.restore();
}

QColor GridFooterTextColor(double value)
{
    // The sign is judged in cents and not on the raw double, so a tiny arithmetic remainder need
    // not colour a sum red.
    return toCents(value) < 0 ? QColor(Qt::red) : FaQColor(QStringLiteral("faTextStandard"));
}

void PXGridFooter(QPainter& p, const QRect& rect, int tag, const QColor& gridColor, double value, const QString& text,
                  bool oneLineHeader)
{
    p.save();
    const QColor fill = tag == 6 ? gridColor : FaQColor(QStringLiteral("faHintergrund2"));
    p.fillRect(rect, fill);
    p.setPen(fill);
    // The outline falls one pixel outside the rectangle on all sides: for x 10 and width 50 it
    // runs from 9 to 60. Setting a clip to rect, as the header does, would cut it off.
    p.drawRect(rect.adjusted(-1, -1, 0, 0));
    p.setPen(GridFooterTextColor(value));
    // A one-line header centres the sum vertically; otherwise it sits at the top, one pixel down.
    // The right margin is two pixels in both cases.
    p.drawText(rect.adjusted(0, oneLineHeader ? 0 : 1, -2, 0),
               int(Qt::AlignRight | (oneLineHeader ? Qt::AlignVCenter : Qt::AlignTop)), text);
    p.restore();
}

} // namespace px::shell
