#include "planning/pages/uKalenderTag.h"

#include "base/NumberDate.h"
#include "shell/global/uShellGlobals.h"

#include <QLocale>

namespace px::planning {

QString HtmlMaskieren(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString NbspText(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
    return t;
}

QString KalenderBetrag(double betrag)
{
    const double gerundet = RoundTo(2, betrag);
    return germanLocale().toString(gerundet == 0 ? 0.0 : gerundet, 'f', 2);
}

QString KalenderAnker(const TKalenderEintrag& e)
{
    return QString::number(e.Art) + QString::number(e.ID) + QLatin1Char(':') + HtmlMaskieren(e.Text) + QLatin1Char(' ') +
           KalenderBetrag(e.Betrag) + QStringLiteral(" € ") + HtmlMaskieren(e.Zweck);
}

QString KalenderZeile(const TKalenderEintrag& e, bool mitZweck)
{
    const QString farbe = toCents(e.Betrag) < 0 ? QStringLiteral("#FF0000") : QStringLiteral("#000000");
    QString zeile = QStringLiteral("<img src=\"idx:%1\"><a href=\"%2\"><FONT color=\"%3\">%4&nbsp;%5")
                        .arg(e.Icon)
                        .arg(KalenderAnker(e), farbe, NbspText(HtmlMaskieren(e.Text)), KalenderBetrag(e.Betrag));
    if (mitZweck && !e.Zweck.trimmed().isEmpty())
        zeile += QStringLiteral("&nbsp;(") + HtmlMaskieren(e.Zweck) + QLatin1Char(')');
    zeile += QStringLiteral("</FONT></a><br>");
    if (e.Art == EintragArt::Vorlaeufig)
        zeile = QStringLiteral("<i>") + zeile + QStringLiteral("</i>");
    return zeile;
}

QString KalenderZeilenText(const TKalenderEintrag& e)
{
    const QString text = e.Text.trimmed();
    QString out;
    out.reserve(text.size() + 12);
    bool leer = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char(' ')) {
            out += QChar(QChar::Nbsp);
            leer = false;
        } else if (c.isSpace() && c != QChar(QChar::Nbsp) && c != QChar(QChar::ParagraphSeparator)) {
            if (!leer)
                out += QLatin1Char(' ');
            leer = true;
        } else {
            out += c;
            leer = false;
        }
    }
    return out + QChar(QChar::Nbsp) + KalenderBetrag(e.Betrag);
}

std::optional<int> GetAnchorArt(const QString& anker)
{
    if (anker.isEmpty() || !anker.at(0).isDigit())
        return std::nullopt;
    return anker.at(0).digitValue();
}

std::optional<int> GetAnchorID(const QString& anker)
{
    const int doppelpunkt = anker.indexOf(QLatin1Char(':'));
    if (doppelpunkt < 2)
        return std::nullopt;
    bool ok = false;
    const int id = anker.mid(1, doppelpunkt - 1).toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

QString AnkerHinweis(const QString& anker)
{
    const int doppelpunkt = anker.indexOf(QLatin1Char(':'));
    return doppelpunkt < 0 ? anker : anker.mid(doppelpunkt + 1);
}

int ArtToImageIndex(int art)
{
    switch (art) {
    case 1: return 10;
    case 2: return 14;
    case 10: case 11: case 36: case 38: return 18;
    case 12: case 13: case 35: case 37: return 16;
    case 34: return 85;
    default: return -1;
    }
}

TTagFarben KalenderTagFarben(bool imMonat, bool heute, bool wochenende, bool ausgewaehlt)
{
    using shell::FaQColor;
    if (ausgewaehlt)
        return {FaQColor(QStringLiteral("fa_TerminKalenderTag")), FaQColor(QStringLiteral("fa_TerminKalenderBgTag"))};
    if (!imMonat)
        return {FaQColor(QStringLiteral("fa_TerminKalenderBgNichtAktMonat")), FaQColor(QStringLiteral("fa_TerminKalenderNichtAktMonat"))};
    if (heute)
        return {Qt::white, FaQColor(QStringLiteral("fa_TerminKalenderHeute"))};
    if (wochenende)
        return {Qt::white, FaQColor(QStringLiteral("fa_TerminKalenderWochenende"))};
    return {Qt::white, FaQColor(QStringLiteral("fa_TerminKalenderTag"))};
}

bool MehrSichtbar(double zeilenHoehe, int zeilen, int labelHoehe, int markerHoehe, bool markerSichtbar)
{
    if (zeilenHoehe <= 0)
        return false;
    const double platz = labelHoehe + (markerSichtbar ? markerHoehe : 0);
    return zeilenHoehe * zeilen > platz;
}

} // namespace px::planning
