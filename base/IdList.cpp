/*
 * Searches, edits and converts ID lists directly in their text form. Some functions split the text
 * into items, others search for an ID together with its neighbouring separators, so that 3 is not
 * found inside 13. ParseIdList is the strict reader that checks brackets and items.
 */
#include "base/IdList.h"

namespace px {

namespace {

QStringList items(const QString& liste)
{
    // Covers "" and "()" alike; splitting the empty inside would yield one empty item.
    if (liste.size() <= 2)
        return {};
    return liste.mid(1, liste.size() - 2).split(QLatin1Char(','));
}

// Brackets turned into commas, so every item stands between two commas.
QString commaForm(const QString& liste)
{
    QString s = liste;
    if (!s.isEmpty()) {
        s[0] = QLatin1Char(',');
        s[s.size() - 1] = QLatin1Char(',');
    }
    return s;
}

} // namespace

bool IdInList(const QString& liste, int id)
{
    for (const QString& item : items(liste)) {
        bool ok = false;
        const int v = item.toInt(&ok);
        // Thrown only when the bad item is reached before a match: "(5,x)" answers true for 5 but
        // throws for 6.
        if (!ok)
            throw EConvertError("'" + item.toStdString() + "' ist kein gültiger Integerwert");
        if (v == id)
            return true;
    }
    return false;
}

void IdListeToList(const QString& liste, QStringList& ziel) { ziel << items(liste); }

QString RemoveIdFromList(const QString& liste, int id)
{
    const QString n = QString::number(id);
    // Removing the sole item gives the empty text, not "()".
    if (liste.contains(QLatin1Char('(') + n + QLatin1Char(')')))
        return {};
    QString s = liste;
    const QString first = QLatin1Char('(') + n + QLatin1Char(',');
    qsizetype p = s.indexOf(first);
    // Takes out the number and the comma after it: "(3,7,9)" without 3 becomes "(7,9)". Only the
    // first hit is removed.
    if (p >= 0)
        return s.remove(p + 1, n.size() + 1);
    const QString middle = QLatin1Char(',') + n + QLatin1Char(',');
    p = s.indexOf(middle);
    if (p >= 0)
        return s.remove(p + 1, n.size() + 1);
    const QString last = QLatin1Char(',') + n + QLatin1Char(')');
    p = s.indexOf(last);
    if (p >= 0)
        return s.remove(p, n.size() + 1);
    return s;
}

int IndexInCommaList(const QString& liste, int zahl)
{
    const QString s = commaForm(liste);
    const qsizetype p = s.indexOf(QLatin1Char(',') + QString::number(zahl) + QLatin1Char(','));
    if (p < 0)
        return 0;
    // The commas up to the hit give the position: 7 in ",3,7,9," has two, so 2.
    return static_cast<int>(s.left(p + 1).count(QLatin1Char(',')));
}

int IndexInListe(const QString& liste, int position)
{
    const QStringList parts = commaForm(liste).split(QLatin1Char(','));
    // parts[0] is the empty text before the opening comma.
    if (position < 1 || position >= parts.size() - 1)
        return -1;
    bool ok = false;
    const int v = parts[position].toInt(&ok);
    return ok ? v : -1;
}

int CountListenElemente(const QString& liste) { return static_cast<int>(liste.count(QLatin1Char(','))) + 1; }

void CheckedIdsToListe(const QList<CheckedRow>& rows, bool& nichtsGewaehlt, QString& ergebnis)
{
    QStringList ids;
    bool anyUnchecked = false;
    for (const CheckedRow& r : rows) {
        if (r.checked)
            ids << QString::number(r.id);
        else
            anyUnchecked = true;
    }
    // Reads the flag's entry value, so it must come before the assignment below. Rows 1 and 3
    // checked, 2 not, give "(1,3)"; none checked gives "()".
    if (anyUnchecked || nichtsGewaehlt)
        ergebnis = QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    else
        ergebnis.clear();
    nichtsGewaehlt = ids.isEmpty() && anyUnchecked;
}

bool ParseIdList(const QString& liste, QList<int>& ids)
{
    ids.clear();
    if (liste.isEmpty())
        return true;
    if (!liste.startsWith(QLatin1Char('(')) || !liste.endsWith(QLatin1Char(')')) || liste.size() < 2)
        return false;
    QList<int> out;
    for (const QString& item : items(liste)) {
        bool ok = false;
        const int v = item.toInt(&ok);
        // toInt tolerates surrounding blanks, so the trim comparison is what rejects "(3, 7)".
        if (!ok || item.trimmed() != item)
            return false;
        out << v;
    }
    ids = out;
    return true;
}

// No IDs give "()", which ParseIdList reads back as an empty list.
QString FormatIdList(const QList<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace px
