/*
 * Answers one XML wage-tax request with one XML document. Request decodes the bytes and collects
 * the root's children by name, compute reads and checks them and runs the calculator, and document
 * writes the result. A failed check throws Refused with an answer code, which answerRequest turns
 * into the error answer. The order of reads and checks decides which code a request with several
 * mistakes gets.
 */
#include "wagetax/GehaltXml.h"

#include "platform/CodePage.h"
#include "base/NumberDate.h"
#include "base/XmlLimits.h"
#include "wagetax/Gehalt.h"

#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>
#include <cmath>
#include <limits>

namespace px::wagetax {
namespace {

// General code for failures without a code of their own: unreadable XML, a missing element, text
// that is no number, an unusable date or a search without result.
const char* const kReadError = "0x1000";
// A real request is well below a kilobyte with flat values.
constexpr qsizetype kMaxRequestBytes = 1 << 20;
constexpr int kMaxValueDepth = 16;

// Holds only a pointer, so the code must outlive the throw; string literals do.
struct Refused {
    const char* code;
};

class Request {
public:
    explicit Request(const QByteArray& bytes)
    {
        if (bytes.size() > kMaxRequestBytes)
            throw Refused{kReadError};
        // The text is single-byte ISO-8859-1 whatever its declaration says.
        const QString text = platform::decode(bytes, platform::CodePage::Latin1);
        // A value is the whole text of a child of the root, its own children included.
        if (CheckXmlLimits(text, TXmlLimits{kMaxValueDepth + 1, kMaxRequestBytes}) != TXmlCheck::Ok)
            throw Refused{kReadError};
        QXmlStreamReader xml(text);
        bool rootSeen = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            // The first start element must be the root; each later one seen by this loop is taken
            // as a value.
            if (!rootSeen) {
                if (xml.name() != QLatin1String("GEHALTSRECHNER"))
                    throw Refused{kReadError};
                rootSeen = true;
                continue;
            }
            const QString name = xml.name().toString();
            QString value;
            if (!ReadElementText(xml, value, kMaxValueDepth))
                throw Refused{kReadError};
            // The first element of a name wins; later duplicates are ignored.
            if (!m_values.contains(name))
                m_values.insert(name, value);
        }
        // A parse error also ends the loop above, so it has to be told apart from a normal end
        // here, before a half-read request is used.
        if (xml.hasError() || !rootSeen)
            throw Refused{kReadError};
    }

    QString text(const char* name) const
    {
        const auto it = m_values.constFind(QLatin1String(name));
        // Only a missing element is refused here. An empty one comes back as empty text, which
        // lets compute report an empty GEBURTSDATUM with its own code.
        if (it == m_values.cend())
            throw Refused{kReadError};
        return *it;
    }

    std::int64_t integer(const char* name) const
    {
        bool ok = false;
        // Parsing as int bounds amounts to 32 bits although the result is wider; a larger number
        // fails like any other bad text.
        const int v = text(name).toInt(&ok, 10);
        if (!ok)
            throw Refused{kReadError};
        return v;
    }

    double decimal(const char* name) const
    {
        bool ok = false;
        const double v = numberLocale().toDouble(text(name), &ok);
        // The number parser can accept infinity and NaN, and NaN would slip through the range
        // checks in compute, since its comparisons are false.
        if (!ok || !std::isfinite(v))
            throw Refused{kReadError};
        return v;
    }

    // A yes/no value: only texts from "0" to "1" in byte order pass; then read as a boolean.
    bool flag(const char* name, const char* code) const
    {
        const QString t = text(name);
        // This is a text comparison: "" and "10" are refused with the caller's code, while "0,5"
        // passes and reads as true. Text such as "0x" passes too but then fails as a number and
        // gets the general code.
        if (t < QLatin1String("0") || t > QLatin1String("1"))
            throw Refused{code};
        bool ok = false;
        const double v = numberLocale().toDouble(t, &ok);
        if (!ok) {
            const int i = t.toInt(&ok, 10);
            if (!ok)
                throw Refused{kReadError};
            return i != 0;
        }
        return v != 0;
    }

private:
    static QLocale numberLocale()
    {
        QLocale l = germanLocale();
        // Without this option a grouping point would be skipped, and "1.234" would read as 1234.
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }

    QHash<QString, QString> m_values;
};

QByteArray document(const QList<std::pair<const char*, QString>>& elements)
{
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<GEHALTSRECHNER>\n");
    // Passing both arguments in one call matters: a "%1" inside a value is not replaced again.
    // Values are escaped, names are written as they are.
    for (const auto& [name, value] : elements)
        s += QStringLiteral("  <%1>%2</%1>\n").arg(QLatin1String(name), value.toHtmlEscaped());
    s += QStringLiteral("</GEHALTSRECHNER>\n");
    return platform::encode(s, platform::CodePage::Latin1);
}

QByteArray successAnswer(const GehaltResult& r)
{
    auto n = [](std::int64_t v) { return QString::number(v); };
    return document({{"BRUTTO", n(r.brutto)},
                     {"LOHNST", n(r.lohnst)},
                     {"SOLI", n(r.soli)},
                     {"KIST", n(r.kist)},
                     {"KV", n(r.kv)},
                     {"PV", n(r.pv)},
                     {"PVAUSCHALE", n(r.pvPauschale)},
                     {"RV", n(r.rv)},
                     {"AV", n(r.av)},
                     {"ABZUEGE", n(r.abzuege)},
                     {"NETTO", n(r.netto)},
                     {"ERGEBNIS", QStringLiteral("RC_OK")}});
}

// All elements are read before the range checks, so a missing BERECHNUNGSART is reported ahead of
// a negative BETRAG. The yes/no values are the exception, as they throw their own codes while
// being read.
GehaltResult compute(const QByteArray& bytes)
{
    const Request req(bytes);
    GehaltInput in;
    // Read in this order; the yes/no values are tested as they are read.
    in.betrag = req.integer("BETRAG");
    in.zeitraum = static_cast<int>(req.integer("ZEITRAUM"));
    in.monat = static_cast<int>(req.integer("MONAT"));
    const QString birth = req.text("GEBURTSDATUM");
    in.bundesland = static_cast<int>(req.integer("BUNDESLAND"));
    in.stklasse = static_cast<int>(req.integer("STKLASSE"));
    const std::int64_t jahr = req.integer("JAHR");
    in.kinderlos = req.flag("KINDERLOS", "0x1005");
    in.religion = req.flag("RELIGION", "0x1007");
    in.av = req.flag("AV", "0x1009");
    in.pv = req.flag("PV", "0x1010");
    in.rv = req.flag("RV", "0x1011");
    in.gzrv = req.flag("GZRV", "0x1013");
    in.tarif = req.flag("TARIF", "0x1014");
    in.kfb = req.decimal("KFB");
    // The calculator later takes the shortest decimal of this float, so "13,2" counts as exactly
    // 13.2.
    in.kv = static_cast<float>(req.decimal("KV"));
    in.einheit = static_cast<int>(req.integer("EINHEIT"));
    in.freibetrag = req.integer("FREIBETRAG");
    in.berechnungsart = static_cast<int>(req.integer("BERECHNUNGSART"));

    if (in.betrag < 0)
        throw Refused{"0x1001"};
    if (in.zeitraum != 1 && in.zeitraum != 2)
        throw Refused{"0x1002"};
    if (in.monat < 1 || in.monat > 12)
        throw Refused{"0x1003"};
    if (birth.isEmpty())
        throw Refused{"0x1004"};
    if (in.bundesland < 1 || in.bundesland > 17)
        throw Refused{"0x1006"};
    if (in.stklasse < 1 || in.stklasse > 6)
        throw Refused{"0x1008"};
    if (jahr != kTaxYear)
        throw Refused{"0x2000"};
    if (in.kfb < 0 || in.kfb > 10)
        throw Refused{"0x1012"};
    if (in.einheit != 0 && in.einheit != 1)
        throw Refused{"0x1016"};
    if (in.einheit == 0 && (in.kv < 0 || in.kv > 99))
        throw Refused{"0x1015"};
    // As an amount, kv may be at most half the pay: with BETRAG 300000 it may reach 150000.
    if (in.einheit == 1 && (in.kv < 0 || 2.0 * static_cast<double>(in.kv) > static_cast<double>(in.betrag)))
        throw Refused{"0x1019"};
    // The allowance must stay below the pay, so a BETRAG of 0 is refused here even with an
    // allowance of 0.
    if (in.freibetrag < 0 || in.freibetrag >= in.betrag)
        throw Refused{"0x1017"};
    if (in.berechnungsart != 0 && in.berechnungsart != 1)
        throw Refused{"0x1018"};

    // The date is parsed after the range checks, so a malformed date is reported only when those
    // have passed.
    in.geburtsdatum = parseDate(birth);
    if (!in.geburtsdatum.isValid())
        throw Refused{kReadError};

    Gehaltsrechner calc(in);
    // For a net request BETRAG is the net. The search leaves the gross it found as the
    // calculator's pay, and the compute call below then builds the full result from it.
    if (in.berechnungsart == 1 && !calc.searchGross(in.betrag))
        throw Refused{kReadError}; // no gross found: reported like any failure applying the request
    return calc.compute();
}

} // namespace

QByteArray errorAnswer(const char* code)
{
    const QString zero = QStringLiteral("0");
    // Unlike the success answer this has no PVAUSCHALE element, and MELDUNG carrying the code
    // comes last.
    return document({{"BRUTTO", zero},
                     {"LOHNST", zero},
                     {"SOLI", zero},
                     {"KIST", zero},
                     {"KV", zero},
                     {"PV", zero},
                     {"RV", zero},
                     {"AV", zero},
                     {"ABZUEGE", zero},
                     {"NETTO", zero},
                     {"ERGEBNIS", QStringLiteral("RC_ERROR")},
                     {"MELDUNG", QLatin1String(code)}});
}

QByteArray answerRequest(const QByteArray& request)
{
    try {
        return successAnswer(compute(request));
    } catch (const Refused& r) {
        return errorAnswer(r.code);
    } catch (const std::exception&) {
        return errorAnswer(kReadError);
    }
}

} // namespace px::wagetax
