#include "exchange/tablecapture/uChecker.h"

#include "base/NumberDate.h"
#include "base/NumberHelpers.h"

#include <QDate>
#include <QRegularExpression>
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

namespace {

const QChar kKomma(QLatin1Char(',')), kPunkt(QLatin1Char('.'));

// The cell without blanks, currency and sign: the digits with their marks, and the sign.
struct TBetragTeile {
    QString kern;
    QChar vorzeichen;
    bool lesbar = false;
};

bool IstBlank(QChar c) { return c.isSpace() || c == QChar(0x2009) || c == QChar(0x202F) || c == QChar(0x00A0); }

TBetragTeile Zerlege(const QString& text)
{
    TBetragTeile t;
    // The common form (an optional sign before digits and marks) needs none of the steps below.
    {
        const qsizetype ab = !text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+')) ? 1 : 0;
        bool schlicht = true;
        for (qsizetype i = ab; i < text.size() && schlicht; ++i) {
            const char16_t u = text[i].unicode();
            schlicht = (u >= u'0' && u <= u'9') || u == u',' || u == u'.';
        }
        if (schlicht) {
            if (ab)
                t.vorzeichen = text.front();
            t.kern = ab ? text.mid(1) : text;
            t.lesbar = !t.kern.isEmpty();
            return t;
        }
    }
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (!IstBlank(c))
            s += c == QChar(0x2212) ? QLatin1Char('-') : c;
    // A currency before or after the number.
    static const char* const kWaehrungen[] = {"EUR", "Euro", "DEM", "DM", "USD", "CHF", "GBP"};
    auto abWaehrung = [&](bool vorne) {
        for (const QChar sym : {QChar(0x20AC), QChar(QLatin1Char('$')), QChar(0x00A3)})
            if (vorne ? s.startsWith(sym) : s.endsWith(sym)) {
                s = vorne ? s.mid(1) : s.chopped(1);
                return;
            }
        for (const char* w : kWaehrungen) {
            const QLatin1String code(w);
            if (vorne ? s.startsWith(code, Qt::CaseInsensitive) : s.endsWith(code, Qt::CaseInsensitive)) {
                s = vorne ? s.mid(code.size()) : s.chopped(code.size());
                return;
            }
        }
    };
    auto abVorzeichen = [&](bool vorne) {
        if (s.isEmpty() || !t.vorzeichen.isNull())
            return;
        const QChar c = vorne ? s.front() : s.back();
        if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            t.vorzeichen = c;
            s = vorne ? s.mid(1) : s.chopped(1);
        }
    };
    abVorzeichen(true);
    abWaehrung(true);
    abVorzeichen(true);
    abWaehrung(false);
    abVorzeichen(false);
    abWaehrung(false);
    for (const QChar c : std::as_const(s))
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != kKomma && c != kPunkt)
            return t;
    t.kern = s;
    t.lesbar = !s.isEmpty();
    return t;
}

// The decimal mark a cell shows by itself: null when it has none or leaves it open.
QChar EigenesDezimalzeichen(const QString& kern, bool& mehrdeutig)
{
    mehrdeutig = false;
    const qsizetype k = kern.lastIndexOf(kKomma), p = kern.lastIndexOf(kPunkt);
    if (k >= 0 && p >= 0)
        return k > p ? kKomma : kPunkt;
    if (k < 0 && p < 0)
        return QChar();
    const QChar c = k >= 0 ? kKomma : kPunkt;
    if (kern.count(c) > 1)
        return c == kKomma ? kPunkt : kKomma;
    const qsizetype nach = kern.size() - std::max(k, p) - 1;
    if (nach == 3) {
        mehrdeutig = true;
        return QChar();
    }
    return c;
}

} // namespace

std::optional<qint64> ZellenBetrag(const QString& text, QChar dezimal, QString* grund)
{
    auto nein = [&](const QString& warum) -> std::optional<qint64> {
        if (grund)
            *grund = warum;
        return std::nullopt;
    };
    const TBetragTeile t = Zerlege(text);
    if (!t.lesbar)
        return nein(QStringLiteral("ist kein Betrag"));
    bool mehrdeutig = false;
    QChar dez = dezimal.isNull() ? EigenesDezimalzeichen(t.kern, mehrdeutig) : dezimal;
    if (dez.isNull()) {
        if (mehrdeutig)
            return nein(QStringLiteral("lässt offen, ob das Trennzeichen Tausender oder Dezimalstellen trennt"));
        dez = kKomma;
    }
    const QChar gruppe = dez == kKomma ? kPunkt : kKomma;
    // "-1.234" in a column of decimal commas: a thousand only if the bank groups without cents,
    // more likely an amount of the other notation. Neither is booked on a guess.
    if (!dezimal.isNull() && !t.kern.contains(dez) && t.kern.count(gruppe) == 1 && t.kern.size() - t.kern.indexOf(gruppe) - 1 == 3)
        return nein(QStringLiteral("lässt offen, ob das Trennzeichen Tausender oder Dezimalstellen trennt"));
    // Decimals beyond the cent would be rounded away unseen ("0,001" booked as 0,00).
    if (const qsizetype d = t.kern.indexOf(dez); d >= 0)
        for (qsizetype i = d + 3; i < t.kern.size(); ++i)
            if (t.kern[i] != QLatin1Char('0'))
                return nein(QStringLiteral("hat mehr als zwei Nachkommastellen"));
    std::optional<qint64> c = BetragTextInCents(t.kern, dez, gruppe);
    if (!c) {
        // Well-formed, only too large: the range is the reason.
        QString ziffern = t.kern;
        ziffern.remove(gruppe);
        const qsizetype d = ziffern.indexOf(dez);
        QString ganz = d < 0 ? ziffern : ziffern.left(d);
        while (ganz.startsWith(QLatin1Char('0')))
            ganz.remove(0, 1);
        if (ganz.size() > 11 && BetragTextInCents(QString(t.kern).replace(QRegularExpression(QStringLiteral("\\d")), QStringLiteral("0")), dez, gruppe))
            return nein(QStringLiteral("liegt außerhalb des Betragsbereichs (höchstens %1)").arg(CentsAlsText(kMaxBetragCents)));
        return nein(QStringLiteral("ist kein Betrag"));
    }
    return t.vorzeichen == QLatin1Char('-') ? -*c : *c;
}

void TDezimalWahl::Zaehle(const QString& wert)
{
    const TBetragTeile t = Zerlege(wert);
    if (!t.lesbar)
        return;
    bool mehrdeutig = false;
    const QChar d = EigenesDezimalzeichen(t.kern, mehrdeutig);
    m_komma = m_komma || d == kKomma;
    m_punkt = m_punkt || d == kPunkt;
}

QChar TDezimalWahl::Ergebnis() const { return m_komma == m_punkt ? QChar() : m_komma ? kKomma : kPunkt; }

QChar DezimalzeichenAus(const QStringList& werte)
{
    TDezimalWahl w;
    for (const QString& x : werte)
        w.Zaehle(x);
    return w.Ergebnis();
}

TAmountChecker::TAmountChecker(QChar dezimal) : m_dezimal(dezimal)
{
    m_aktiv = true;
    m_korrigierend = true;
}

bool TAmountChecker::Check(const QString& text) const
{
    // The repaired form: optional sign, digits, decimal comma. "1,234" may be a thousand or one:
    // it stays red until the column or the user decides.
    const qsizetype k = text.indexOf(kKomma);
    if (k >= 0 && text.size() - k - 1 == 3)
        return false;
    return BetragTextInCents(text, kKomma).has_value();
}

bool TAmountChecker::Correct(QString& text)
{
    const std::optional<qint64> c = ZellenBetrag(text, m_dezimal);
    if (!c)
        return false;
    const TBetragTeile t = Zerlege(text);
    const qint64 a = *c < 0 ? -*c : *c;
    QString r = t.vorzeichen == QLatin1Char('-') ? QStringLiteral("-") : t.vorzeichen == QLatin1Char('+') ? QStringLiteral("+") : QString();
    r += QString::number(a / 100);
    // Decimals only where the cell had them.
    const QChar dez = m_dezimal.isNull() ? [&] {
        bool m = false;
        return EigenesDezimalzeichen(t.kern, m);
    }()
                                         : m_dezimal;
    if ((!dez.isNull() && t.kern.contains(dez)) || a % 100 != 0)
        r += QStringLiteral(",%1").arg(int(a % 100), 2, 10, QLatin1Char('0'));
    text = r;
    return Check(text);
}

double BetragAusZelle(const QString& text)
{
    const std::optional<qint64> c = ZellenBetrag(text);
    return c ? double(*c) / 100.0 : 0;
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

namespace {
QDate ZellenDatumGelesen(const QString& text)
{
    // Plain digits and two dots are read as parseDate reads them, without splitting the text.
    int teil[3] = {}, laenge[3] = {}, n = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'.' && n < 2) {
            ++n;
            continue;
        }
        if (u < u'0' || u > u'9' || laenge[n] >= 4)
            return parseDate(text);
        teil[n] = teil[n] * 10 + (u - u'0');
        ++laenge[n];
    }
    if (n != 2 || laenge[0] == 0 || laenge[1] == 0 || laenge[2] == 0)
        return parseDate(text);
    const int jahr = laenge[2] <= 2 ? teil[2] + (teil[2] < 50 ? 2000 : 1900) : teil[2];
    return QDate(jahr, teil[1], teil[0]);
}
} // namespace

QDate ZellenDatum(const QString& text)
{
    // The program's dates end with the year 9999: a later one is no date of a booking.
    const QDate d = ZellenDatumGelesen(text);
    return d.isValid() && d.year() <= 9999 ? d : QDate();
}

bool TDateChecker::Check(const QString& text) const
{
    // Plain ASCII digits and dots: the checks below come to two dots, a year of two digits or more
    // and a valid date.
    {
        int punkte = 0;
        qsizetype letzter = -1;
        bool schlicht = true;
        for (qsizetype i = 0; i < text.size() && schlicht; ++i) {
            const char16_t u = text[i].unicode();
            if (u == u'.') {
                ++punkte;
                letzter = i;
            } else {
                schlicht = u >= u'0' && u <= u'9';
            }
        }
        if (schlicht)
            return punkte == 2 && text.size() - letzter - 1 >= 2 && ZellenDatum(text).isValid();
    }
    const QStringList teile = text.split(QLatin1Char('.'));
    if (teile.size() != 3 || teile[2].size() < 2)
        return false;
    for (const QString& t : teile)
        for (const QChar c : t)
            if (!c.isDigit())
                return false;
    return ZellenDatum(text).isValid();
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

std::unique_ptr<TChecker> TCheckerFactory::CreateChecker(int art, QChar dezimal)
{
    switch (art) {
    case CheckerArt::Keiner:
    case CheckerArt::Titel: return std::make_unique<TNoChecker>();
    case CheckerArt::Betrag: return std::make_unique<TAmountChecker>(dezimal);
    case CheckerArt::Datum: return std::make_unique<TDateChecker>();
    default: return nullptr;
    }
}

} // namespace px::exchange
