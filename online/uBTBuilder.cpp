/*
 * Turns plain order records into the XML of a request document and keeps the quote service's login
 * in the vault. AddBusinessTransaction picks the element by the Vorgang number; its cases have
 * Kopf write the transaction with ID and account, then append the content through the small Add
 * helpers, in the order of the calls. Elements are passed by value, yet a QDomElement is only a
 * handle, so writing through the copy changes the caller's document. No state is kept between
 * calls; apart from the records, the transactions depend on today's date and, where the account
 * record leaves it open, on the program's comfort mode.
 */
#include "online/uBTBuilder.h"

#include "base/AccountTexts.h"
#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "base/ProgramOptions.h"
#include "platform/Tresor.h"

#include <algorithm>
#include <cmath>

namespace px::online {

namespace {

const QString kBetrag = QStringLiteral("Betrag");

void AddBetrag(QDomDocument& doc, QDomElement parent, double betrag, const QString& waehrung)
{
    // Mind the argument order of this helper: the element's text comes first, then the attribute's
    // value, then its name. Swapping the last two strings still compiles.
    XmlNewElementAttributeValue(doc, parent, kBetrag, BetragZuWire(betrag), waehrung, QStringLiteral("Waehrung"));
}

// The day number is written unchecked, 0 included. A caller whose date may be unset has to test it
// first, as the standing-order cases do.
void AddDatum(QDomDocument& doc, QDomElement parent, const QString& name, double tag)
{
    XmlNewElementValue(doc, parent, name, DateToIsoStr(tag));
}

// Three states: 1 writes true, 0 writes false, and any other value, such as the record's default
// of 2, leaves the element out, so that "not stated" stays different from "no".
void AddBestaetigung(QDomDocument& doc, QDomElement parent, int bestaetigung)
{
    if (bestaetigung == 0 || bestaetigung == 1)
        XmlNewElementValue(doc, parent, QStringLiteral("Buchungsbestaetigung"), bestaetigung == 1 ? QStringLiteral("true") : QStringLiteral("false"));
}

// For optional fields: an empty value gives no element at all instead of an empty one.
void AddWennGesetzt(QDomDocument& doc, QDomElement parent, const QString& name, const QString& value)
{
    if (!value.isEmpty())
        XmlNewElementValue(doc, parent, name, value);
}

// Writes one rhythm element or none. "M" with 3 gives Monatsrhythmus 3 and "W" with 2 gives
// Wochenrhythmus 2; "M" with 13 or an unknown unit matches neither branch, and the order goes out
// without a rhythm.
void AddRhythmus(QDomDocument& doc, QDomElement parent, const TAuftrag& a)
{
    if (a.AkZeiteinheit == QLatin1String("M") && a.AkTurnus >= 1 && a.AkTurnus <= 12)
        XmlNewElementInt(doc, parent, QStringLiteral("Monatsrhythmus"), a.AkTurnus);
    else if (a.AkZeiteinheit == QLatin1String("W") && a.AkTurnus >= 1 && a.AkTurnus <= 52)
        XmlNewElementInt(doc, parent, QStringLiteral("Wochenrhythmus"), a.AkTurnus);
}

// Bank code and account number are parameters of their own because an outbox row brings its own
// pair, while the direct jobs pass those of the account record. Everything else comes from k.
void AddAusgangskonto(QDomDocument& doc, QDomElement bt, const QString& blz, const QString& kontoNr, const TAuftragKonto& k)
{
    // A mode from -1 upwards is taken as it stands; only a lower one, such as the default -2, asks
    // GetKomfortModus for every transaction. Just the mode 1 gives smLow, so -1 and 0 both end as
    // smHigh.
    XmlNewElementValue(doc, bt, QStringLiteral("SecurityModel"), (k.KomfortModus >= -1 ? k.KomfortModus : GetKomfortModus()) == 1 ? QStringLiteral("smLow") : QStringLiteral("smHigh"));
    QDomElement ak = XmlNewElementValue(doc, bt, QStringLiteral("Ausgangskonto"));
    XmlNewElementValue(doc, ak, QStringLiteral("BLZ"), blz);
    // Without a bank code the name is the fixed "n/a", even if the record holds one. With a code,
    // an empty name is left out.
    if (blz.isEmpty())
        XmlNewElementValue(doc, ak, QStringLiteral("Bankname"), QStringLiteral("n/a"));
    else if (!k.Bankname.isEmpty())
        XmlNewElementValue(doc, ak, QStringLiteral("Bankname"), k.Bankname);
    XmlNewElementValue(doc, ak, QStringLiteral("KontoNummer"), kontoNr);
    XmlNewElementValue(doc, ak, QStringLiteral("KontoTyp"), KontoTypKey(k.KontoTyp));
    XmlNewElementValue(doc, ak, QStringLiteral("Waehrung"), k.KontoWaehrung);
    XmlNewElementValue(doc, ak, QStringLiteral("ZugangsArt"), ZugangsartName(k.OnlineZugang));
    AddWennGesetzt(doc, ak, QStringLiteral("Inhabername"), k.Inhabername);
}

// The transaction element has no text of its own, only the ID attribute. The returned handle is
// where the caller hangs the element of the order kind, after the account block.
QDomElement Kopf(QDomDocument& doc, QDomElement root, const QString& id, const TAuftrag& a, const TAuftragKonto& k)
{
    QDomElement bt = XmlNewElementAttributeValue(doc, root, QStringLiteral("BusinessTransaction"), QString(), id, QStringLiteral("ID"));
    AddAusgangskonto(doc, bt, a.AkKontoBLZ, a.AkKontoNr, k);
    return bt;
}

// Empfaenger, Betrag and the purpose lines of a payment.
void Zahlungsteil(QDomDocument& doc, QDomElement e, const TAuftrag& a)
{
    // Single orders and the members of a collective order both pass through here, so their
    // children have the same order. The text key is not part of it; callers that send one add it
    // afterwards.
    AddEmpfaenger(doc, e, a.AkEmpfName, a.AkEmpfKtoNr, a.AkEmpfBLZ);
    AddBetrag(doc, e, a.AkBetrag, a.AkBetragWK);
    AddZweckZeilen(doc, e, a.AkText);
}

// The time of day is cut off so that comparisons with order dates work on whole days.
double Heute() { return std::floor(todayDayNumber()); }

} // namespace

void AddAuftragsstatus(QDomDocument& doc, QDomElement root, const QString& id, const QString& blz, const QString& kontoNr, const TAuftragKonto& k,
                       const QStringList& referenzen)
{
    // Written without Kopf, since a status query has no outbox row to take the account numbers
    // from; ID and account come straight from the parameters.
    QDomElement bt = XmlNewElementAttributeValue(doc, root, QStringLiteral("BusinessTransaction"), QString(), id, QStringLiteral("ID"));
    AddAusgangskonto(doc, bt, blz, kontoNr, k);
    QDomElement e = XmlNewElementValue(doc, bt, kAuftragsstatus);
    for (const QString& r : referenzen)
        XmlNewElementValue(doc, e, QStringLiteral("Referenz"), r);
}

QStringList ZweckZeilen(const QString& text)
{
    QStringList zeilen;
    // Division rounded up: with lines of 27 characters, 60 characters give (60 + 26) / 27 = 3
    // lines, 54 give exactly 2, and an empty text gives 0.
    const int anzahl = int((text.size() + kZweckZeilenLaenge - 1) / kZweckZeilenLaenge);
    for (int i = 0; i < anzahl; ++i)
        zeilen << GetZweckZeile(i, text);
    // Works from the end and stops at the first line with content, which keeps blank lines in the
    // middle at their place.
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

void AddZweckZeilen(QDomDocument& doc, QDomElement parent, const QString& text)
{
    for (const QString& z : ZweckZeilen(text))
        XmlNewElementValue(doc, parent, QStringLiteral("Zweck"), z);
}

// The account number comes before the bank code in the parameters but after it in the XML. Both
// are strings, so a swapped call goes unnoticed by the compiler.
void AddEmpfaenger(QDomDocument& doc, QDomElement parent, const QString& name, const QString& kontoNr, const QString& blz)
{
    QDomElement e = XmlNewElementValue(doc, parent, QStringLiteral("Empfaenger"));
    XmlNewElementValue(doc, e, QStringLiteral("Name"), name);
    XmlNewElementValue(doc, e, QStringLiteral("BLZ"), blz);
    XmlNewElementValue(doc, e, QStringLiteral("KontoNummer"), kontoNr);
}

int AddBusinessTransaction(QDomDocument& doc, QDomElement root, const TAuftrag& a, const TAuftragKonto& k, const QList<TAuftrag>& member)
{
    // The row's ID becomes the transaction's ID attribute, so a row without a positive one adds
    // nothing.
    if (a.AkID <= 0)
        return 0;
    const QString id = QString::number(a.AkID);
    const double heute = Heute();
    // The head is written only when a case calls this. An unknown Vorgang therefore reaches the
    // default branch with the document still untouched.
    auto kind = [&](const QString& name) { return XmlNewElementValue(doc, Kopf(doc, root, id, a, k), name); };
    switch (a.Vorgang) {
    case 101:
        kind(QStringLiteral("KONTOSTAND"));
        return 1;
    case 102: {
        QDomElement e = kind(QStringLiteral("UMSAETZE"));
        // The start is capped at today, which keeps Von from lying after Bis: with a next query on
        // day 45010 and today 45000, both become 45000.
        const double von = std::min(k.AbgleichArt != 0 ? k.OnlinePeriodeStart : k.NaechsteAbfrage, heute);
        AddDatum(doc, e, QStringLiteral("Von"), von);
        AddDatum(doc, e, QStringLiteral("Bis"), heute);
        return 1;
    }
    case 20:
    case 30: {
        QDomElement e = kind(a.Vorgang == 20 ? QStringLiteral("UEBERWEISUNG") : QStringLiteral("LASTSCHRIFT"));
        Zahlungsteil(doc, e, a);
        AddWennGesetzt(doc, e, QStringLiteral("Textschluessel"), a.TextSchluessel);
        return 1;
    }
    case 22:
    case 32: {
        QDomElement e = kind(a.Vorgang == 22 ? QStringLiteral("SAMMELUEBERWEISUNG") : QStringLiteral("SAMMELLASTSCHRIFT"));
        const QString name = a.Vorgang == 22 ? QStringLiteral("UEBERWEISUNG") : QStringLiteral("LASTSCHRIFT");
        for (const TAuftrag& m : member) {
            // Members in any other state than 2 stay out of the order. The members supply payee,
            // amount, purpose and text key only; the ordering account is that of the collective
            // row in the head.
            if (m.AkAktiv != 2)
                continue;
            QDomElement me = XmlNewElementValue(doc, e, name);
            Zahlungsteil(doc, me, m);
            AddWennGesetzt(doc, me, QStringLiteral("Textschluessel"), m.TextSchluessel);
        }
        return 1;
    }
    case 50: {
        QDomElement e = kind(QStringLiteral("TERMINUEBERW_ANLEGEN"));
        Zahlungsteil(doc, e, a);
        AddDatum(doc, e, QStringLiteral("Termin"), a.Termin);
        AddBestaetigung(doc, e, a.Bestaetigung);
        return 1;
    }
    case 40: {
        QDomElement e = kind(QStringLiteral("DAUERAUFTRAG_ANLEGEN"));
        Zahlungsteil(doc, e, a);
        AddDatum(doc, e, QStringLiteral("Anfangstermin"), a.AkErstmals);
        AddRhythmus(doc, e, a);
        // Days up to 0, the default included, count as not given.
        if (a.AkAusfuehrung > 0)
            XmlNewElementInt(doc, e, QStringLiteral("ScheduledDate"), a.AkAusfuehrung);
        // An end in the past or before the start would make the bank refuse the order.
        if (a.AkLetztmals > heute && a.AkLetztmals >= a.AkErstmals)
            AddDatum(doc, e, QStringLiteral("Endetermin"), a.AkLetztmals);
        AddBestaetigung(doc, e, a.Bestaetigung);
        return 1;
    }
    case 110: {
        int n = 0;
        // Each kind has its own ID suffix, as two transactions of one request would otherwise
        // carry the same ID: row 17 gives 17TER and 17DAU. An account supporting neither adds
        // nothing and the result is 0.
        const struct {
            bool supported;
            const char *suffix, *element;
        } arten[] = {{k.SupportsTUB, "TER", "TERMINUEBERW_ANZEIGEN"}, {k.SupportsDAB, "DAU", "DAUERAUFTRAEGE_ANZEIGEN"}};
        for (const auto& art : arten) {
            if (!art.supported)
                continue;
            QDomElement bt = Kopf(doc, root, id + QLatin1String(art.suffix), a, k);
            QDomElement e = XmlNewElementValue(doc, bt, QString::fromLatin1(art.element));
            AddDatum(doc, e, QStringLiteral("Von"), k.OnlinePeriodeStart);
            AddDatum(doc, e, QStringLiteral("Bis"), heute);
            ++n;
        }
        return n;
    }
    case 54: {
        QDomElement e = kind(QStringLiteral("TERMINUEBERW_LOESCHEN"));
        // The payment parts are written one by one instead of through Zahlungsteil because the
        // bank's order ID goes between payee and amount.
        AddEmpfaenger(doc, e, a.AkEmpfName, a.AkEmpfKtoNr, a.AkEmpfBLZ);
        AddWennGesetzt(doc, e, QStringLiteral("TUe-ID"), a.AuftragsId);
        AddBetrag(doc, e, a.AkBetrag, a.AkBetragWK);
        AddZweckZeilen(doc, e, a.AkText);
        AddDatum(doc, e, QStringLiteral("Termin"), a.Termin);
        AddWennGesetzt(doc, e, QStringLiteral("Textschluessel"), a.TextSchluessel);
        AddWennGesetzt(doc, e, QStringLiteral("Textschluesselergaenzung"), a.TsErgaenzung);
        AddBestaetigung(doc, e, a.Bestaetigung);
        return 1;
    }
    case 44: {
        QDomElement e = kind(QStringLiteral("DAUERAUFTRAG_LOESCHEN"));
        AddEmpfaenger(doc, e, a.AkEmpfName, a.AkEmpfKtoNr, a.AkEmpfBLZ);
        AddWennGesetzt(doc, e, QStringLiteral("DA-ID"), a.AuftragsId);
        AddBetrag(doc, e, a.AkBetrag, a.AkBetragWK);
        AddZweckZeilen(doc, e, a.AkText);
        AddWennGesetzt(doc, e, QStringLiteral("Textschluessel"), a.TextSchluessel);
        AddWennGesetzt(doc, e, QStringLiteral("Textschluesselergaenzung"), a.TsErgaenzung);
        // The bank matches the order by what it holds, a past end included.
        if (a.AkErstmals >= 1)
            AddDatum(doc, e, QStringLiteral("Anfangstermin"), a.AkErstmals);
        if (a.AkLetztmals >= 1)
            AddDatum(doc, e, QStringLiteral("Endetermin"), a.AkLetztmals);
        // Uses the same helper as the creation of a standing order, so the rhythm is worded alike
        // in both.
        AddRhythmus(doc, e, a);
        if (a.AkAusfuehrung > 0)
            XmlNewElementInt(doc, e, QStringLiteral("ScheduledDate"), a.AkAusfuehrung);
        AddBestaetigung(doc, e, a.Bestaetigung);
        return 1;
    }
    case 25: {
        QDomElement e = kind(QStringLiteral("EU_UEBERWEISUNG"));
        // Here the bank code and account number fields of the row hold BIC and IBAN, hence the
        // payee block of its own. The purpose goes out as one piece, not cut into lines.
        QDomElement emp = XmlNewElementValue(doc, e, QStringLiteral("Empfaenger"));
        XmlNewElementValue(doc, emp, QStringLiteral("Name"), a.AkEmpfName);
        XmlNewElementValue(doc, emp, QStringLiteral("BIC"), a.AkEmpfBLZ);
        XmlNewElementValue(doc, emp, QStringLiteral("IBAN"), a.AkEmpfKtoNr);
        AddBetrag(doc, e, a.AkBetrag, a.AkBetragWK);
        XmlNewElementValue(doc, e, QStringLiteral("ZweckAZV"), a.AkText);
        return 1;
    }
    case 10: {
        QDomElement e = XmlNewElementValue(doc, kind(QStringLiteral("KONTOADMIN")), QStringLiteral("MITTEILUNG-AN-BANK"));
        // The two text fields are joined without a separator, so a needed space or line break must
        // already be in one of them.
        XmlNewElementValue(doc, e, QStringLiteral("MitteilungsText"), a.AkText + a.AkTextB);
        return 1;
    }
    case 150: {
        QDomElement e = kind(QStringLiteral("ORDER_DEPCONTENT"));
        XmlNewElementValue(doc, e, QStringLiteral("NurMenge"), QStringLiteral("0"));
        XmlNewElementValue(doc, e, QStringLiteral("AnzeigeWaehrung"), k.KontoWaehrung);
        return 1;
    }
    default:
        return 0;
    }
}

void AddBTPinTanAdmin(QDomDocument& doc, QDomElement root, const TAuftragKonto& k, int art)
{
    static const char* const kArten[] = {"PIN-AENDERUNG",           "PIN-SPERRE",          "TAN-LISTE_ANFORDERUNG",
                                         "TAN-LISTE_FREISCHALTUNG", "TAN-LISTE_SPERRUNG", "TAN-LISTE_ANZEIGEN"};
    // 0 to 5 are indexes into the table above; 6 is valid but has no entry there and must be
    // caught before the table is read.
    if (art < 0 || art > 6)
        return;
    // No outbox row stands behind these jobs, so the ID is 0, a value that AddBusinessTransaction
    // does not give to a row.
    QDomElement bt = XmlNewElementAttributeValue(doc, root, QStringLiteral("BusinessTransaction"), QString(), QStringLiteral("0"), QStringLiteral("ID"));
    AddAusgangskonto(doc, bt, k.BLZ, k.Kontonummer, k);
    if (art == 6)
        XmlNewElementValue(doc, bt, QStringLiteral("ACCOUNT_INFO"));
    else
        XmlNewElementValue(doc, XmlNewElementValue(doc, bt, QStringLiteral("KONTOADMIN")), QString::fromLatin1(kArten[art]));
}

bool AddKursAbfrage(QDomDocument& doc, QDomElement root, const QString& user, const QString& passwort, const QList<TKursAbfrageZeile>& zeilen,
                    double jetzt)
{
    QDomElement ts = XmlNewElementValue(doc, root, QStringLiteral("TrandorService"));
    XmlNewElementValue(doc, ts, QStringLiteral("ServiceUserName"), user);
    XmlNewElementValue(doc, ts, QStringLiteral("ServicePassword"), passwort);
    QDomElement mm = XmlNewElementValue(doc, ts, QStringLiteral("MarketMaker"));
    // The login head is already in the document at this point; on false the caller still has those
    // elements there.
    if (zeilen.isEmpty())
        return false;
    QDomElement req = XmlNewElementValue(doc, mm, QStringLiteral("request"));
    int days = 69;
    const qsizetype n = std::min<qsizetype>(zeilen.size(), 100);
    for (qsizetype i = 0; i < n; ++i) {
        const TKursAbfrageZeile& z = zeilen.at(i);
        // A skipped row also has no say in the number of days.
        if (z.WKN.trimmed().isEmpty() && z.ISIN.trimmed().isEmpty())
            continue;
        // A row without quotes counts as 70 days, just past the limit. Oldest quote 10 days back
        // gives 11; 69 days back gives 70, which the starting value 69 holds down; 100 days back
        // gives 69. Rows with 11 and 69 together ask for 11.
        const int seit = z.MinKursDatum >= 1 ? int(std::floor(jetzt) - std::floor(z.MinKursDatum)) : 70;
        days = std::min(days, seit > 69 ? 69 : seit + 1);
        QDomElement item = XmlNewElementAttributeValue(doc, req, QStringLiteral("item"), QString(), z.WKN, QStringLiteral("wkn"));
        item.setAttribute(QStringLiteral("isin"), z.ISIN);
        if (!z.Waehrung.isEmpty())
            item.setAttribute(QStringLiteral("currency"), z.Waehrung);
    }
    req.setAttribute(QStringLiteral("days"), QString::number(days));
    return true;
}

QDomElement AddOfflineGeldkarte(QDomDocument& doc, QDomElement root)
{
    return XmlNewElementValue(doc, XmlNewElementValue(doc, root, QStringLiteral("OfflineService")), QStringLiteral("Geldkarte"));
}

bool KursdienstZugang(QString& user, QString& passwort)
{
    // Cleared first, so that a failed lookup leaves no earlier login in the caller's variables.
    // The open check stands before findEntry, which is then not called on a closed vault.
    user.clear();
    passwort.clear();
    platform::tresor::Entry e;
    if (platform::tresor::DT_IsOpen() != platform::tresor::DT_ISOPEN || !platform::tresor::findEntry(kKursdienst, e))
        return false;
    user = e.text1;
    passwort = e.text2;
    return true;
}

int SetKursdienstZugang(const QString& user, const QString& passwort)
{
    platform::tresor::Entry e;
    e.name = kKursdienst;
    e.text1 = user;
    e.text2 = passwort;
    platform::tresor::Entry alt;
    // An existing entry is changed and only a missing one inserted, which keeps a single entry
    // under the name. The old entry is read just to learn whether it exists.
    return platform::tresor::findEntry(kKursdienst, alt) ? platform::tresor::changeEntry(kKursdienst, e) : platform::tresor::insertEntry(e);
}

} // namespace px::online
