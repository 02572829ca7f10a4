/*
 * Walks the quote service's answer and stores what it can use: missing security codes, exchange
 * rates, closing quotes and the date of the last quote. ParseKursAntwort finds the list and hands
 * each child to ParseKursItem, which looks the security up, compares currencies and then saves.
 * The text helpers report unreadable input instead of yielding a number, and the item parser
 * writes such cases to the online protocol or passes over them, so one bad entry does not stop the
 * others.
 */
#include "online/uKursAntwort.h"

#include "base/NumberDate.h"
#include "entities/online/uDzoOnlineHistory.h"
#include "entities/securities/uDzoKurse.h"
#include "entities/securities/uDzoWertpapiere.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace px::online {

namespace {

const QString kKonto = QStringLiteral("Kursdienst");
const QString kAktion = QStringLiteral("Kursaktualisierung");
const QString kFehler = QStringLiteral("Fehler");

void Protokoll(const QString& text) { AddOnlineHistory(kKonto, kAktion, text, kFehler); }

// A date of the answer: local "dd.mm.yyyy" or the wire form.
double AntwortDatum(const QString& text)
{
    // The local form is tried first, the wire form second. 0 stands for "no date", and the callers
    // save only with a day above 0.
    QDate d = parseDate(text.trimmed());
    if (!d.isValid())
        d = parseDate(IsoDateToStr(text.trimmed()));
    return d.isValid() ? toDayNumber(d) : 0;
}

// The exchange rate's value: a point or a comma as decimal mark.
bool RateWert(const QString& text, double& wert)
{
    // Unlike KursWert this keeps points, as here they may be the decimal mark: "0,5113" and
    // "0.5113" both give 0.5113. On failure wert stays unchanged.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!IstWireBetrag(t))
        return false;
    wert = t.toDouble();
    return true;
}

} // namespace

// Applied to the answer's currency and to the stored one before they are compared; otherwise DM
// against DEM would count as a mismatch and the quotes would be refused.
QString WaehrungDmZuDem(const QString& code) { return code == QLatin1String("DM") ? QStringLiteral("DEM") : code; }

bool KursWert(const QString& text, double& wert)
{
    static const QRegularExpression re(QStringLiteral("^-?\\d{1,15}(,\\d+)?$"));
    QString t = text.trimmed();
    // Every point is taken as a thousands mark: "1.234,5678" becomes "1234,5678" and then
    // 1234.5678, while "12.34" would be read as 1234. The result is rounded to four places.
    t.remove(QLatin1Char('.'));
    if (!re.match(t).hasMatch())
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    wert = RoundTo(4, t.toDouble());
    return true;
}

// True means the node was dealt with, even if it only led to a protocol entry. False is left for a
// null node or missing tables.
bool ParseKursItem(const TBCNode& node)
{
    if (node.IsNull())
        return false;
    if (node.Name() != QLatin1String("item")) {
        const QString id = node.Attribute(QStringLiteral("id")).trimmed();
        if (id == QLatin1String("1000"))
            Protokoll(QStringLiteral("Es konnten keinerlei Daten abgefragt werden:"));
        else if (id == QLatin1String("3000"))
            Protokoll(QStringLiteral("Die Anfrage ist ungültig"));
        else
            Protokoll(QStringLiteral("Verbindungsprobleme. Kursaktualisierung war nicht möglich"));
        return true;
    }
    TDzoWertpapiere* wp = DzoWertpapiere();
    TDzoKurse* kurse = DzoKurse();
    if (!wp || !kurse)
        return false;

    const QString wknRoh = node.Attribute(QStringLiteral("wkn"));
    // Only the part before a colon is the code: "123456:X" is looked up as "123456".
    const QString wkn = wknRoh.contains(QLatin1Char(':')) ? wknRoh.section(QLatin1Char(':'), 0, 0) : wknRoh;
    const QString isin = node.Attribute(QStringLiteral("isin"));
    const QString waehrung = WaehrungDmZuDem(node.Attribute(QStringLiteral("currency")));

    // The received codes go in and the stored ones come back in the same variables. That is why an
    // empty sWkn or sIsin after a hit means the record lacks this code and can be filled from the
    // answer.
    QString sWkn = wkn, sIsin = isin, sWaehrung, sName;
    const int wpid = wp->FindByWknIsin(sWkn, sIsin, sWaehrung, sName);
    if (wpid > 0) {
        if (sWkn.isEmpty() && !wkn.isEmpty())
            wp->SetWKNById(wpid, wkn);
        if (sIsin.isEmpty() && !isin.isEmpty())
            wp->SetISINById(wpid, isin);
    }
    const QString gespeichert = WaehrungDmZuDem(sWaehrung);

    const TBCNode rate = node.FirstChild(QStringLiteral("exchangerate"));
    if (!rate.IsNull() && waehrung == gespeichert) {
        // A currency is kept like a security with its own ID, and its rate is saved as a quote of
        // that record.
        const int wid = wp->FindWaehrungWPID(waehrung);
        double wert = 0;
        const bool lesbar = RateWert(rate.Attribute(QStringLiteral("value")), wert);
        const double tag = AntwortDatum(rate.Attribute(QStringLiteral("date")).left(10));
        // The service's 0.5113 would invert to 1.95580; with the full rate the saved value is
        // 1.95583.
        if (lesbar && waehrung == QLatin1String("DEM") && wert > 0.5111 && wert < 0.5115)
            wert = 0.5112918812; // the fixed rate, given by the service only to four places
        // The saved quote is the reciprocal of the delivered rate, so a rate of 0 must be kept out
        // before the division.
        if (wid > 0 && tag > 0 && lesbar && wert > 0)
            kurse->SaveKurs(wid, waehrung, QString(), tag, RoundTo(5, 1.0 / wert), waehrung);
    }

    const TBCNode ersterKurs = node.FirstChild(QStringLiteral("close"));
    if (!ersterKurs.IsNull() && wpid > 0) {
        // Prices in another currency than the stored one would distort the record's value, so none
        // of them is saved and a single entry names both currencies.
        if (waehrung != gespeichert) {
            Protokoll(QStringLiteral("WKN: %1 (%2), online wurde die Währung \"%3\" geliefert").arg(sWkn, gespeichert, waehrung));
        } else {
            for (TBCNode c = ersterKurs; !c.IsNull(); c = c.NextSibling(QStringLiteral("close"))) {
                const QString value = c.Attribute(QStringLiteral("value")).trimmed();
                // "n/a" ends the whole series with one entry, whereas an unreadable quote below
                // costs only itself.
                if (value == QLatin1String("n/a")) {
                    Protokoll(QStringLiteral("Kurs von WKN: %1 nicht verfügbar").arg(wkn));
                    break;
                }
                double kurs = 0;
                const double tag = AntwortDatum(c.Attribute(QStringLiteral("date")));
                // An unreadable quote or day is left out: a stored 0 would read as a total loss.
                if (!KursWert(value, kurs) || tag <= 0) {
                    Protokoll(QStringLiteral("Kurs von WKN: %1 nicht lesbar: \"%2\"").arg(wkn, value.left(20)));
                    continue;
                }
                kurse->SaveKurs(wpid, sWkn, sIsin, tag, kurs, waehrung);
            }
        }
    }

    for (TBCNode e = node.FirstChild(QStringLiteral("error")); !e.IsNull(); e = e.NextSibling(QStringLiteral("error")))
        if (e.Attribute(QStringLiteral("id")).trimmed() == QLatin1String("2000"))
            Protokoll(QStringLiteral("Fehlerhafte WKN = %1 oder ISIN = %2").arg(wkn, isin));

    if (wpid > 0 && wp->Seek(wpid)) {
        // The date is read back from the quote table after saving, not taken from the answer, so
        // an answer with only older quotes does not set it back.
        wp->SetLetztesKursDatum(kurse->GetMaxKursdatum(wpid));
        wp->PostKeepPosition();
    }
    return true;
}

bool ParseKursAntwort(const TBCAntwort& doc)
{
    const TBCNode result = doc.Wurzel().Select(QStringLiteral("BC_RESPONSE/TrandorService/MarketMaker/result"));
    if (result.IsNull() || result.FirstChild().IsNull()) {
        Protokoll(QStringLiteral("Verbindungsprobleme. Kursaktualisierung war nicht möglich"));
        return false;
    }
    // The items' results are not collected: true says that the list had content, not that a quote
    // was saved.
    for (TBCNode c = result.FirstChild(); !c.IsNull(); c = c.NextSibling())
        ParseKursItem(c);
    return true;
}

} // namespace px::online
