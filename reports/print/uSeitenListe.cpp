/*
 * Turns typed page items into a sorted list of distinct pages and hands them out one at a time.
 * Parse resets the state, tidies the separators and gives each item to Posten, which adds a single
 * page or a range. Naechste then walks the result with a position that the next Parse sets back.
 */
#include "reports/print/uSeitenListe.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace px::reports {

namespace {
// Zero in any length becomes the empty string, which sorts below every other number.
QString OhneNullen(const QString& ziffern) { return QString(ziffern).remove(QRegularExpression(QStringLiteral("^0+"))); }
// Digit strings of any length compared by value.
bool Kleiner(const QString& a, const QString& b)
{
    const QString x = OhneNullen(a), y = OhneNullen(b);
    // Without leading zeros the longer number is the larger one, and at equal length text order is
    // number order: "9" is below "10".
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}
} // namespace

bool TSeitenListe::Zahl(const QString& text, int& wert) const
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // Long digit strings would overflow; they are beyond any cap anyway.
    const QString ohneNullen = OhneNullen(text);
    // Nine digits fit into an int, ten might not.
    if (ohneNullen.size() > 9)
        wert = m_obergrenze;
    else
        wert = std::min(ohneNullen.toInt(), m_obergrenze);
    // Page 0 is refused here, which also makes "0-5" fail.
    return wert >= 1;
}

void TSeitenListe::Hinzu(int seite)
{
    if (!m_seiten.contains(seite))
        m_seiten << seite;
}

bool TSeitenListe::Posten(const QString& posten)
{
    bool ok = false;
    const qsizetype strich = posten.indexOf(QLatin1Char('-'));
    int a = 0, b = 0;
    if (strich < 0) {
        ok = Zahl(posten, a);
        if (ok)
            Hinzu(a);
    } else {
        // The numbers are compared as typed: "7-3" and "5-5" fail even when both lie above the cap.
        const QString links = posten.left(strich), rechts = posten.mid(strich + 1);
        // With a cap of 9999, "9990-12000" gives 9990 to 9999 and "10001-10005" gives just 9999. A
        // second dash, as in "1-2-3", fails in the right-hand number.
        ok = Zahl(links, a) && Zahl(rechts, b) && Kleiner(links, rechts);
        if (ok)
            for (int s = a; s <= b; ++s)
                Hinzu(s);
    }
    if (!ok)
        m_fehler = posten;
    return ok;
}

bool TSeitenListe::Parse(const QString& eingabe)
{
    m_seiten.clear();
    m_pos = -1;
    m_fehler.clear();
    QString text = eingabe.trimmed();
    // Repeated because one pass only shortens a long row: ";;;" becomes ";;" first.
    while (text.contains(QLatin1String(";;")) || text.contains(QLatin1String("--"))) {
        text.replace(QLatin1String(";;"), QLatin1String(";"));
        text.replace(QLatin1String("--"), QLatin1String("-"));
    }
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char(';')))
        text.remove(0, 1);
    if (!text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    // Empty input still yields one empty item here, so it fails with an empty error text.
    QStringList posten = text.split(QLatin1Char(';'));
    posten.removeLast(); // after the closing ";"
    bool ok = true;
    // Posten stands on the left so that it runs for the remaining items even after one has failed.
    for (const QString& p : posten)
        ok = Posten(p) && ok;
    std::sort(m_seiten.begin(), m_seiten.end());
    return ok;
}

bool TSeitenListe::Naechste(int& seite)
{
    // Before the first call the position is -1. Running off the end sets it back, so the next call
    // starts over; an empty list gives false each time.
    if (m_pos + 1 >= m_seiten.size()) {
        m_pos = -1;
        return false;
    }
    seite = m_seiten[++m_pos];
    return true;
}

} // namespace px::reports
