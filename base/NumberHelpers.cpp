#include "base/NumberHelpers.h"

#include "base/NumberDate.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace px {

namespace {

double dayOf(const QDate& d) { return toDayNumber(d); }

QDate monthStart(const QDate& d) { return QDate(d.year(), d.month(), 1); }

QDate monthEnd(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

QDate quarterStart(const QDate& d) { return QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1); }

QDate quarterEnd(const QDate& d) { return monthEnd(quarterStart(d).addMonths(2)); }

QDate halfStart(const QDate& d) { return QDate(d.year(), d.month() <= 6 ? 1 : 7, 1); }

QDate halfEnd(const QDate& d) { return d.month() <= 6 ? QDate(d.year(), 6, 30) : QDate(d.year(), 12, 31); }

} // namespace

// ---- numbers and amounts ----

double StrToFloatDefTS(const QString& text, double def)
{
    QString s = text.trimmed();
    static const QRegularExpression decimalPoint(QStringLiteral("^[^.,]*\\.\\d{1,2}$"));
    if (decimalPoint.match(s).hasMatch())
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    s.remove(QLatin1Char('.'));
    if (s.isEmpty() || s.count(QLatin1Char(',')) > 1)
        return def;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    // Digits, one decimal point, an optional sign and exponent; no "inf" or "nan".
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(s).hasMatch())
        return def;
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

std::optional<std::int64_t> BetragTextInCents(QStringView text, QChar dezimal, QChar gruppe)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool minus = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        minus = text[i] == QLatin1Char('-');
        ++i;
    }
    std::int64_t ganz = 0;
    int ziffern = 0, gruppenLaenge = -1, nach = 0, dez = 0;
    bool inNach = false, rundenAuf = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int z = c.unicode() - '0';
            if (inNach) {
                if (nach < 2)
                    dez = dez * 10 + z;
                else if (nach == 2)
                    rundenAuf = z >= 5;
                ++nach;
                continue;
            }
            // Leading zeros count for nothing; the digits after them are bounded.
            if (ganz > kMaxBetragCents / 100)
                return std::nullopt;
            ganz = ganz * 10 + z;
            ++ziffern;
            if (gruppenLaenge >= 0 && ++gruppenLaenge > 3)
                return std::nullopt;
        } else if (c == dezimal && !inNach) {
            if (gruppenLaenge >= 0 && gruppenLaenge != 3)
                return std::nullopt;
            inNach = true;
        } else if (!gruppe.isNull() && c == gruppe && !inNach) {
            if (ziffern == 0 || (gruppenLaenge < 0 && ziffern > 3) || (gruppenLaenge >= 0 && gruppenLaenge != 3))
                return std::nullopt;
            gruppenLaenge = 0;
        } else {
            return std::nullopt;
        }
    }
    if (gruppenLaenge >= 0 && gruppenLaenge != 3)
        return std::nullopt;
    if (ziffern + nach == 0 || (inNach && nach == 0))
        return std::nullopt;
    if (nach == 1)
        dez *= 10;
    const std::int64_t cents = ganz * 100 + dez + (rundenAuf ? 1 : 0);
    if (cents > kMaxBetragCents)
        return std::nullopt;
    return minus ? -cents : cents;
}

QString CentsAlsText(std::int64_t cents)
{
    const std::uint64_t b = cents < 0 ? std::uint64_t(0) - std::uint64_t(cents) : std::uint64_t(cents);
    QString ganz = QString::number(b / 100);
    for (qsizetype p = ganz.size() - 3; p > 0; p -= 3)
        ganz.insert(p, QLatin1Char('.'));
    return QStringLiteral("%1%2,%3").arg(cents < 0 ? QStringLiteral("-") : QString(), ganz).arg(int(b % 100), 2, 10, QLatin1Char('0'));
}

QString FloatToSqlStr(int n, double value)
{
    const double r = RoundTo(n, value);
    if (r == 0.0)
        return QStringLiteral("0");
    QString s = QString::number(r, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // SQL texts get the plain positional form, never an exponent.
        s = QString::number(r, 'f', n > 0 ? n : 0);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    return s;
}

QString FloatToSqlStr5(double value) { return FloatToSqlStr(5, value); }

double DMInEuro(double dm)
{
    if (!std::isfinite(dm) || dm == 0.0)
        return 0.0;
    return dm / kDmProEuro;
}

double NettoAusBrutto(double brutto, double mwstSatz)
{
    const double g = RoundTo(2, brutto);
    return RoundTo(2, g / (mwstSatz + 100.0) * 100.0);
}

double MwstAusBrutto(double brutto, double mwstSatz)
{
    const double g = RoundTo(2, brutto);
    return RoundTo(2, g - g / (mwstSatz + 100.0) * 100.0);
}

QString FormatWaehrung(const QString& code, bool leadingBlank)
{
    const QString c = code == QLatin1String("EUR") ? QString(QChar(0x20AC)) : code;
    return leadingBlank ? QLatin1Char(' ') + c : c;
}

QString FormatViererGruppen(const QString& text)
{
    QStringList groups;
    for (int i = 0; i < 20; i += 4)
        groups << text.mid(i, 4);
    return groups.join(QLatin1Char(' ')).trimmed();
}

int MinInt(int a, int b) { return a < b ? a : b; }

namespace {

QString groupInWords(int group)
{
    static const char* const hundreds[] = {"",            "einhundert",   "zweihundert",
                                           "dreihundert", "vierhundert",  "fünfhundert",
                                           "sechshundert", "siebenhundert", "achthundert",
                                           "neunhundert"};
    static const char* const teens[] = {"zehn",     "elf",      "zwölf",    "dreizehn", "vierzehn",
                                        "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
    static const char* const units[] = {"", "ein", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"};
    static const char* const tens[] = {"",        "",        "zwanzig", "dreissig", "vierzig",
                                       "fünfzig", "sechzig", "siebzig", "achtzig",  "neunzig"};
    const int h = group / 100;
    const int t = group / 10 % 10;
    const int u = group % 10;
    QString s = QString::fromUtf8(hundreds[h]);
    if (t == 1) {
        s += QString::fromUtf8(teens[u]);
    } else {
        s += QString::fromUtf8(units[u]);
        if (u != 0 && t != 0)
            s += QStringLiteral("und");
        s += QString::fromUtf8(tens[t]);
    }
    return s;
}

} // namespace

QString BetragInWorten(double amount)
{
    if (!std::isfinite(amount))
        return {};
    const double whole = std::trunc(std::fabs(amount));
    if (whole >= 1000000.0)
        return {};
    const int n = static_cast<int>(whole);
    const QString thousands = groupInWords(n / 1000);
    QString s = thousands;
    if (!thousands.isEmpty())
        s += QStringLiteral("tausend");
    s += groupInWords(n % 1000);
    if (s.endsWith(QLatin1String("ein")))
        s += QLatin1Char('s');
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

namespace {

// Whether the text already holds `decimals` digits after its comma.
bool decimalsFull(const QString& text, int decimals)
{
    const qsizetype p = text.indexOf(QLatin1Char(','));
    return p >= 0 && text.size() >= p + 1 + decimals;
}

} // namespace

void FilterMwStKeyPress(const QString& text, QChar& key, int decimals)
{
    if (key == QLatin1Char('.'))
        key = QLatin1Char(',');
    if (key == QChar(8))
        return;
    if (key == QLatin1Char(',')) {
        if (decimals <= 0 || text.contains(QLatin1Char(',')))
            key = QChar(0);
        return;
    }
    if (key.isDigit() || key == QLatin1Char('-')) {
        if (decimalsFull(text, decimals))
            key = QChar(0);
        return;
    }
    key = QChar(0);
}

void FilterMwStKeyUp(const QString& text, int& key, int decimals)
{
    if (key == '.')
        key = ',';
    if (key == ',') {
        if (text.contains(QLatin1Char(',')))
            key = 0;
        return;
    }
    if ((key >= '0' && key <= '9') || key == '-') {
        if (decimalsFull(text, decimals))
            key = 0;
        return;
    }
    key = 0;
}

// ---- period boundaries ----

double FirstDayOfMonth(double date) { return dayOf(monthStart(dateFromDayNumber(date))); }
double LastDayOfMonth(double date) { return dayOf(monthEnd(dateFromDayNumber(date))); }
double FirstDayOfQuarter(double date) { return dayOf(quarterStart(dateFromDayNumber(date))); }
double LastDayOfQuarter(double date) { return dayOf(quarterEnd(dateFromDayNumber(date))); }
double FirstDayOfHalfYear(double date) { return dayOf(halfStart(dateFromDayNumber(date))); }
double LastDayOfHalfYear(double date) { return dayOf(halfEnd(dateFromDayNumber(date))); }
double FirstDayOfYear(double date) { return dayOf(QDate(dateFromDayNumber(date).year(), 1, 1)); }
double LastDayOfYear(double date) { return dayOf(QDate(dateFromDayNumber(date).year(), 12, 31)); }
double VorjahresAnfang(double date) { return dayOf(QDate(dateFromDayNumber(date).year() - 1, 1, 1)); }
double VorjahresAnfang2(double date) { return VorjahresAnfang(date); }
double VorjahresEnde(double date) { return dayOf(QDate(dateFromDayNumber(date).year() - 1, 12, 31)); }

double VorhalbjahresAnfang(double date)
{
    const QDate d = dateFromDayNumber(date);
    return d.month() <= 6 ? dayOf(QDate(d.year() - 1, 7, 1)) : dayOf(QDate(d.year(), 1, 1));
}

double VorhalbjahresEnde(double date)
{
    const QDate d = dateFromDayNumber(date);
    return d.month() <= 6 ? dayOf(QDate(d.year() - 1, 12, 31)) : dayOf(QDate(d.year(), 6, 30));
}

double FirstDayOfPrevMonth(double date) { return MonatsanfangVor(1, date); }

double MonatsanfangVor(int months, double date)
{
    return dayOf(monthStart(dateFromDayNumber(date)).addMonths(-months));
}

double VorquartalsAnfang(double date) { return dayOf(quarterStart(dateFromDayNumber(date)).addMonths(-3)); }

int GetJahr(double date) { return dateFromDayNumber(date).year(); }

int GetMonat2(double date) { return dateFromDayNumber(date).month(); }

// ---- texts and dates ----

double StrToDateDef10(const QString& text, double def)
{
    const QDate d = parseDate(text.left(10));
    return d.isValid() ? toDayNumber(d) : def;
}

double TextZuDatumZeit(const QString& text, double def)
{
    const QString s = text.left(19).trimmed();
    if (s.isEmpty())
        return def;
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    const QDate d = parseDate(blank < 0 ? s : s.left(blank));
    if (!d.isValid())
        return def;
    QTime t(0, 0);
    if (blank >= 0) {
        const QStringList parts = s.mid(blank + 1).trimmed().split(QLatin1Char(':'));
        if (parts.size() < 2 || parts.size() > 3)
            return def;
        int v[3] = {0, 0, 0};
        for (qsizetype i = 0; i < parts.size(); ++i) {
            bool ok = false;
            v[i] = parts[i].toInt(&ok);
            if (!ok)
                return def;
        }
        t = QTime(v[0], v[1], v[2]);
        if (!t.isValid())
            return def;
    }
    return toDayNumber(QDateTime(d, t));
}

QString DateTextOrNA(const QString& dateText)
{
    if (dateText.isEmpty() || dateText == QLatin1String("30.12.1899"))
        return QStringLiteral("n/a");
    return dateText;
}

double ZeitraumDatum(int kind, bool start)
{
    const double today = std::trunc(todayDayNumber());
    switch (kind) {
    case 0:
        return start ? toDayNumber(QDate(1990, 1, 1)) : today;
    case 1:
        return start ? FirstDayOfMonth(today) : LastDayOfMonth(today);
    case 2:
        return start ? FirstDayOfQuarter(today) : LastDayOfQuarter(today);
    case 3:
        return start ? FirstDayOfHalfYear(today) : LastDayOfHalfYear(today);
    case 4:
        return start ? FirstDayOfYear(today) : LastDayOfYear(today);
    case 5:
        return start ? FirstDayOfPrevMonth(today) : LastDayOfMonth(FirstDayOfPrevMonth(today));
    case 6:
        return start ? FirstDayOfPrevMonth(today) : LastDayOfMonth(today);
    case 7:
        return start ? VorquartalsAnfang(today) : LastDayOfQuarter(VorquartalsAnfang(today));
    case 8:
        return start ? VorhalbjahresAnfang(today) : VorhalbjahresEnde(today);
    case 9:
        return start ? VorjahresAnfang(today) : VorjahresEnde(today);
    case 10:
        return start ? VorjahresAnfang(today) : LastDayOfYear(today);
    case 12:
        return start ? MonatsanfangVor(11, today) : LastDayOfMonth(today);
    default:
        return start ? 0.0 : today;
    }
}

} // namespace px
