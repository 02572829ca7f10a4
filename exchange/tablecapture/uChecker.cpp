#include "exchange/tablecapture/uChecker.h"

#include "base/NumberDate.h"

#include <QDate>
#include <QStringList>

namespace px::exchange {

bool TChecker::Correct(QString& text) { return Check(text); }

bool TChecker::IsValid(QString& text)
{
    if (!m_aktiv || Check(text))
        return true;
    if (m_korrigierend)
        return Correct(text);
    return false;
}

bool TChecker::CheckOnly(const QString& text) const { return !m_aktiv || Check(text); }

// ---- amounts ----

TAmountChecker::TAmountChecker()
{
    m_aktiv = true;
    m_korrigierend = true;
}

bool TAmountChecker::Check(const QString& text) const
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype ganz = 0, komma = -1, nach = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (komma < 0)
                ++ganz;
            else
                ++nach;
        } else if (c == QLatin1Char(',') && komma < 0) {
            komma = i;
        } else {
            return false;
        }
    }
    if (ganz + nach == 0)
        return false;
    // "1,234" may be a thousand or one: it stays red until the user decides.
    return !(komma >= 0 && nach == 3);
}

bool TAmountChecker::Correct(QString& text)
{
    QString r;
    QChar gemerkt;
    for (const QChar c : std::as_const(text)) {
        if (c.isDigit() && c.unicode() < 128) {
            r += c;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            r += c;
        } else if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            if (r.isEmpty())
                r += c;
            else if (gemerkt.isNull())
                gemerkt = c;
        }
    }
    if (!gemerkt.isNull() && !r.startsWith(QLatin1Char('+')) && !r.startsWith(QLatin1Char('-')))
        r.prepend(gemerkt);
    // The last separator followed by one or two digits is the decimal one; every other separator
    // groups thousands. A single separator before exactly three digits is left for the user.
    qsizetype letzter = -1, anzahl = 0;
    for (qsizetype i = 0; i < r.size(); ++i)
        if (r[i] == QLatin1Char(',') || r[i] == QLatin1Char('.')) {
            letzter = i;
            ++anzahl;
        }
    if (letzter >= 0) {
        const qsizetype nach = r.size() - letzter - 1;
        bool nurZiffern = true;
        for (qsizetype i = letzter + 1; i < r.size(); ++i)
            nurZiffern = nurZiffern && r[i].isDigit();
        QString ohne;
        const bool dezimal = nurZiffern && (nach == 1 || nach == 2);
        const bool mehrdeutig = anzahl == 1 && nach == 3;
        if (mehrdeutig) {
            text = r;
            return false;
        }
        for (qsizetype i = 0; i < r.size(); ++i) {
            if (r[i] == QLatin1Char(',') || r[i] == QLatin1Char('.')) {
                if (i == letzter && (dezimal || nach > 3))
                    ohne += QLatin1Char(',');
                continue;
            }
            ohne += r[i];
        }
        r = ohne;
    }
    text = r;
    return Check(text);
}

double BetragAusZelle(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

// ---- dates ----

namespace {
// Day, month and year as written; a year of four digits first is read as the ISO order.
QDate LeseDatum(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (teile.size() < 3)
        return {};
    bool ok[3] = {};
    int z[3];
    for (int i = 0; i < 3; ++i) {
        z[i] = teile[i].toInt(&ok[i]);
        if (!ok[i] || teile[i].size() > 4)
            return {};
    }
    if (teile[0].size() == 4)
        return QDate(z[0], z[1], z[2]);
    if (teile[2].size() != 4 && teile[2].size() != 2)
        return {};
    return parseDate(QStringLiteral("%1.%2.%3").arg(teile[0], teile[1], teile[2]));
}
} // namespace

TDateChecker::TDateChecker()
{
    m_aktiv = true;
    m_korrigierend = true;
}

bool TDateChecker::Check(const QString& text) const
{
    const QStringList teile = text.split(QLatin1Char('.'));
    if (teile.size() != 3 || teile[2].size() < 2)
        return false;
    for (const QString& t : teile)
        for (const QChar c : t)
            if (!c.isDigit())
                return false;
    return parseDate(text).isValid();
}

bool TDateChecker::Correct(QString& text)
{
    QString r;
    for (const QChar c : std::as_const(text))
        r += c.isDigit() && c.unicode() < 128 ? c : QLatin1Char('.');
    const QDate d = LeseDatum(r);
    text = d.isValid() ? formatDate(d) : QString();
    return Check(text);
}

std::unique_ptr<TChecker> TCheckerFactory::CreateChecker(int art)
{
    switch (art) {
    case CheckerArt::Keiner: return std::make_unique<TNoChecker>();
    case CheckerArt::Betrag: return std::make_unique<TAmountChecker>();
    case CheckerArt::Datum: return std::make_unique<TDateChecker>();
    default: return nullptr;
    }
}

} // namespace px::exchange
