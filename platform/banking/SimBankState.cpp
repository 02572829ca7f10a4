/*
 * Turns the state of the simulated bank into JSON and back, and works out the amounts, dates,
 * secret hashes and due dates that go with it. StateFromJson starts from an empty SimState, reads
 * section after section through small helpers and stops with a German reason at a record it cannot
 * use; StateToJson writes the same sections. Reading takes more than writing gives: relative
 * dates, numbers as amounts and a PIN in the clear go out again as ISO dates, decimal texts and a
 * salted hash. The finders hand out pointers into the state's own lists, which go stale when a
 * list grows.
 */
#include "platform/banking/SimBankState.h"

#include "platform/Clock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QRandomGenerator>

namespace px::platform {

namespace {

// The position of a name is the number of its SimFault::Kind, since kindFromName and nameOf cast
// between the two. A new kind needs its name at the same place, or nameOf reads the wrong text or
// past the end.
const char* const kFaultNames[] = {"headerError", "partialError", "warning",  "omitJob",           "duplicateTurnovers",
                                   "malformedXml", "cutOffXml",   "badDate",  "badAmount",         "validationAs2",
                                   "connectionFailure", "slow",   "update"};

// A value that is not text counts as missing: "blz": 12345678 without quotes gives def.
QString Str(const QJsonObject& o, const char* key, const QString& def = {})
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : def;
}

// A missing key or a value that is no array gives an empty list; an element that is not text
// becomes an empty text and keeps its place.
QStringList List(const QJsonObject& o, const char* key)
{
    QStringList out;
    for (const QJsonValue& v : o.value(QLatin1String(key)).toArray())
        out.append(v.toString());
    return out;
}

QJsonArray Array(const QStringList& l)
{
    QJsonArray a;
    for (const QString& s : l)
        a.append(s);
    return a;
}

// A missing or unreadable date comes back invalid, which the readers take as not set unless the
// date is required. DateText turns it into an empty text, which reads back as invalid again.
QDate Date(const QJsonObject& o, const char* key) { return ParseScenarioDate(Str(o, key)); }
QString DateText(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }

// Amounts are written as texts ("-12.50"); a number is taken too, for hand-written scenarios.
bool Amount(const QJsonObject& o, const char* key, qint64& cents, QString& error, qint64 def = 0)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // Missing or null is no error but yields def.
    if (v.isUndefined() || v.isNull()) {
        cents = def;
        return true;
    }
    if (v.isDouble()) {
        // Rounded, not truncated: 0.29 * 100 is slightly below 29 in binary and would otherwise
        // lose a cent.
        cents = qRound64(v.toDouble() * 100.0);
        return true;
    }
    if (ParseCents(v.toString(), cents))
        return true;
    error = QStringLiteral("Betrag \"%1\" in \"%2\" nicht lesbar").arg(v.toString(), QLatin1String(key));
    return false;
}

bool ReadOrder(const QJsonObject& j, SimOrder& o, QString& error)
{
    o.id = Str(j, "id");
    o.standing = j.value(QLatin1String("standing")).toBool(true);
    o.name = Str(j, "name");
    o.blz = Str(j, "blz");
    o.account = Str(j, "account");
    o.currency = Str(j, "currency", o.currency);
    o.purpose = List(j, "purpose");
    o.textKey = Str(j, "textKey");
    o.textKeyExt = Str(j, "textKeyExt");
    o.first = Date(j, "first");
    o.last = Date(j, "last");
    o.done = Date(j, "done");
    o.months = j.value(QLatin1String("months")).toInt();
    o.weeks = j.value(QLatin1String("weeks")).toInt();
    o.day = j.value(QLatin1String("day")).toInt();
    // -1 stands for no confirm value, because 0 is a value of its own and WriteOrder saves it.
    o.confirm = j.value(QLatin1String("confirm")).toInt(-1);
    // DueDates counts from this date and returns nothing without it, so such an order is refused
    // here.
    if (!o.first.isValid()) {
        error = QStringLiteral("Auftrag \"%1\" ohne Datum").arg(o.id);
        return false;
    }
    return Amount(j, "amount", o.cents, error);
}

QJsonObject WriteOrder(const SimOrder& o)
{
    QJsonObject j{{"id", o.id},           {"standing", o.standing},      {"name", o.name},
                  {"blz", o.blz},         {"account", o.account},        {"amount", CentsText(o.cents)},
                  {"currency", o.currency}, {"purpose", Array(o.purpose)}, {"first", DateText(o.first)}};
    // These fields are written only when they differ from what ReadOrder fills in for a missing
    // key: empty text, invalid date, 0, or -1 for confirm.
    if (!o.textKey.isEmpty())
        j["textKey"] = o.textKey;
    if (!o.textKeyExt.isEmpty())
        j["textKeyExt"] = o.textKeyExt;
    if (o.last.isValid())
        j["last"] = DateText(o.last);
    if (o.done.isValid())
        j["done"] = DateText(o.done);
    if (o.months)
        j["months"] = o.months;
    if (o.weeks)
        j["weeks"] = o.weeks;
    if (o.day)
        j["day"] = o.day;
    if (o.confirm >= 0)
        j["confirm"] = o.confirm;
    return j;
}

bool ReadTurnover(const QJsonObject& j, SimTurnover& t, QString& error)
{
    t.booked = Date(j, "booked");
    // Only a missing key falls back to the booking date; one that is there but unreadable leaves
    // the value date invalid.
    t.value = j.contains(QLatin1String("value")) ? Date(j, "value") : t.booked;
    t.currency = Str(j, "currency", t.currency);
    t.name = Str(j, "name");
    t.blz = Str(j, "blz");
    t.account = Str(j, "account");
    t.gvCode = Str(j, "gvCode");
    t.textKey = j.value(QLatin1String("textKey")).toInt();
    t.purpose = List(j, "purpose");
    if (!t.booked.isValid()) {
        error = QStringLiteral("Umsatz ohne gültiges Buchungsdatum");
        return false;
    }
    return Amount(j, "amount", t.cents, error);
}

QJsonObject WriteTurnover(const SimTurnover& t)
{
    QJsonObject j{{"booked", DateText(t.booked)}, {"amount", CentsText(t.cents)}, {"name", t.name}, {"purpose", Array(t.purpose)}};
    if (t.value != t.booked)
        j["value"] = DateText(t.value);
    // A missing currency reads back as the default member value of SimTurnover, so this text has
    // to agree with it.
    if (t.currency != QLatin1String("EUR"))
        j["currency"] = t.currency;
    if (!t.blz.isEmpty())
        j["blz"] = t.blz;
    if (!t.account.isEmpty())
        j["account"] = t.account;
    if (!t.gvCode.isEmpty())
        j["gvCode"] = t.gvCode;
    if (t.textKey)
        j["textKey"] = t.textKey;
    return j;
}

// A secret given in the clear (hand-written scenarios and tests) is hashed at once; a saved state
// carries only salt and hash.
void ReadSecret(const QJsonObject& j, const char* plain, const char* salt, const char* hash, QString& outSalt, QString& outHash)
{
    // The clear text wins over salt and hash if both are given. Each load of such a scenario draws
    // a new salt, so the stored hash differs from load to load.
    if (j.contains(QLatin1String(plain))) {
        outSalt = NewSalt();
        outHash = SecretHash(outSalt, Str(j, plain));
    } else {
        outSalt = Str(j, salt);
        outHash = Str(j, hash);
    }
}

} // namespace

bool SimFault::kindFromName(const QString& name, Kind& out)
{
    for (int i = 0; i < int(std::size(kFaultNames)); ++i)
        if (name == QLatin1String(kFaultNames[i])) {
            out = Kind(i);
            return true;
        }
    return false;
}

QString SimFault::nameOf(Kind k) { return QLatin1String(kFaultNames[int(k)]); }

SimBankInfo* SimState::bank(const QString& blz)
{
    for (SimBankInfo& b : banks)
        if (b.blz == blz)
            return &b;
    return nullptr;
}

// Account numbers are matched together with the bank code, so two banks may use the same number.
SimAccount* SimState::account(const QString& blz, const QString& number)
{
    for (SimAccount& a : accounts)
        if (a.blz == blz && a.number == number)
            return &a;
    return nullptr;
}

// An account listed by several customers of a bank leads to the first of them.
SimCustomer* SimState::customerOf(const QString& blz, const QString& number)
{
    for (SimCustomer& c : customers)
        if (c.blz == blz && c.accounts.contains(number))
            return &c;
    return nullptr;
}

SimCustomer* SimState::customer(const QString& blz, const QString& userId)
{
    for (SimCustomer& c : customers)
        if (c.blz == blz && c.userId == userId)
            return &c;
    return nullptr;
}

bool StateFromJson(const QJsonObject& o, SimState& s, QString& error)
{
    // Cleared first, so nothing of an earlier state mixes in. After a false return s is a
    // half-read state and not for use.
    s = SimState();
    s.scenario = Str(o, "scenario");
    s.lastRun = Date(o, "lastRun");
    s.nextOrderId = o.value(QLatin1String("nextOrderId")).toInt(1);
    s.messages = List(o, "messages");
    s.requests = List(o, "requests");
    for (const QJsonValue& v : o.value(QLatin1String("banks")).toArray()) {
        const QJsonObject j = v.toObject();
        SimBankInfo b;
        b.blz = Str(j, "blz");
        b.name = Str(j, "name");
        b.fullName = Str(j, "fullName", b.name);
        // Passing the member itself as default keeps the value SimBankInfo starts with; the same
        // pattern returns for other types below.
        b.currency = Str(j, "currency", b.currency);
        b.accountTypes = List(j, "accountTypes");
        for (const QJsonValue& kv : j.value(QLatin1String("accessKinds")).toArray()) {
            const QJsonObject kj = kv.toObject();
            SimAccessKind k;
            k.key = Str(kj, "key");
            k.jobs = List(kj, "jobs");
            for (const QJsonValue& pv : kj.value(QLatin1String("params")).toArray()) {
                const QJsonObject pj = pv.toObject();
                SimParam p;
                p.name = Str(pj, "name");
                p.type = Str(pj, "type");
                p.defaultValue = Str(pj, "default");
                p.role = Str(pj, "role");
                p.maxLength = pj.value(QLatin1String("maxLength")).toInt();
                p.optional = pj.value(QLatin1String("optional")).toBool();
                p.crypted = pj.value(QLatin1String("crypted")).toBool();
                k.params.append(p);
            }
            b.accessKinds.append(k);
        }
        // A bank code given as a number ends here too, since Str reads it as empty.
        if (b.blz.isEmpty()) {
            error = QStringLiteral("Bank ohne Bankleitzahl");
            return false;
        }
        s.banks.append(b);
    }
    for (const QJsonValue& v : o.value(QLatin1String("customers")).toArray()) {
        const QJsonObject j = v.toObject();
        SimCustomer c;
        c.blz = Str(j, "blz");
        c.userId = Str(j, "userId");
        ReadSecret(j, "pin", "pinSalt", "pinHash", c.pinSalt, c.pinHash);
        c.pinLocked = j.value(QLatin1String("pinLocked")).toBool();
        c.autoSign = j.value(QLatin1String("autoSign")).toBool();
        c.tans = List(j, "tans");
        c.usedTans = List(j, "usedTans");
        c.usedTanTimes = List(j, "usedTanTimes");
        c.usedTanJobs = List(j, "usedTanJobs");
        c.pendingTans = List(j, "pendingTans");
        c.tanListNumber = j.value(QLatin1String("tanListNumber")).toInt(1);
        c.tanListLocked = j.value(QLatin1String("tanListLocked")).toBool();
        c.accounts = List(j, "accounts");
        s.customers.append(c);
    }
    for (const QJsonValue& v : o.value(QLatin1String("accounts")).toArray()) {
        const QJsonObject j = v.toObject();
        SimAccount a;
        a.blz = Str(j, "blz");
        a.number = Str(j, "number");
        a.type = Str(j, "type", a.type);
        a.currency = Str(j, "currency", a.currency);
        a.name = Str(j, "name");
        // An absent overdraft becomes -1, and StateToJson writes none below 0, so absent survives
        // a save while 0 is kept as 0.
        if (!Amount(j, "balance", a.balance, error) || !Amount(j, "overdraft", a.overdraft, error, -1))
            return false;
        for (const QJsonValue& tv : j.value(QLatin1String("turnovers")).toArray()) {
            SimTurnover t;
            if (!ReadTurnover(tv.toObject(), t, error))
                return false;
            a.turnovers.append(t);
        }
        for (const QJsonValue& ov : j.value(QLatin1String("orders")).toArray()) {
            SimOrder ord;
            if (!ReadOrder(ov.toObject(), ord, error))
                return false;
            a.orders.append(ord);
        }
        for (const QJsonValue& hv : j.value(QLatin1String("depot")).toArray()) {
            const QJsonObject hj = hv.toObject();
            SimHolding h;
            h.wkn = Str(hj, "wkn");
            h.name = Str(hj, "name");
            h.unit = Str(hj, "unit", h.unit);
            h.quantity = hj.value(QLatin1String("quantity")).toDouble();
            h.price = hj.value(QLatin1String("price")).toDouble();
            h.currency = Str(hj, "currency", h.currency);
            a.depot.append(h);
        }
        if (a.blz.isEmpty() || a.number.isEmpty()) {
            error = QStringLiteral("Konto ohne Bankleitzahl oder Kontonummer");
            return false;
        }
        s.accounts.append(a);
    }
    // A missing quoteService reads as an empty object: empty user, no rates and an empty password
    // hash, for which SecretMatches accepts no password.
    const QJsonObject q = o.value(QLatin1String("quoteService")).toObject();
    s.quotes.user = Str(q, "user");
    ReadSecret(q, "password", "passwordSalt", "passwordHash", s.quotes.passwordSalt, s.quotes.passwordHash);
    const QJsonObject rates = q.value(QLatin1String("rates")).toObject();
    for (auto it = rates.begin(); it != rates.end(); ++it)
        s.quotes.rates.insert(it.key(), it.value().toDouble());
    for (const QJsonValue& v : q.value(QLatin1String("securities")).toArray()) {
        const QJsonObject j = v.toObject();
        SimSecurity sec;
        sec.wkn = Str(j, "wkn");
        sec.isin = Str(j, "isin");
        sec.currency = Str(j, "currency", sec.currency);
        sec.name = Str(j, "name");
        const QJsonObject closes = j.value(QLatin1String("closes")).toObject();
        for (auto it = closes.begin(); it != closes.end(); ++it) {
            // The key may be relative, as in "today-1". An unreadable one is skipped without an
            // error.
            const QDate d = ParseScenarioDate(it.key());
            // A numeric close becomes text with four decimals, 12.5 as "12.5000"; a text is kept
            // as written.
            if (d.isValid())
                sec.closes.insert(d, it.value().isDouble() ? QString::number(it.value().toDouble(), 'f', 4) : it.value().toString());
        }
        s.quotes.securities.append(sec);
    }
    const QJsonObject card = o.value(QLatin1String("card")).toObject();
    // An empty object counts as no card; StateToJson leaves the section out when no card is
    // present.
    if (!card.isEmpty()) {
        s.card.present = true;
        s.card.number = Str(card, "number");
        s.card.blz = Str(card, "blz");
        s.card.currency = Str(card, "currency", s.card.currency);
        s.card.validUntil = Date(card, "validUntil");
        if (!Amount(card, "balance", s.card.balance, error))
            return false;
        for (const QJsonValue& v : card.value(QLatin1String("transactions")).toArray()) {
            const QJsonObject j = v.toObject();
            SimCardTransaction t;
            t.date = Date(j, "date");
            t.id = j.value(QLatin1String("id")).toInt();
            t.kind = Str(j, "kind", t.kind);
            t.terminal = Str(j, "terminal");
            if (!Amount(j, "amount", t.cents, error))
                return false;
            s.card.transactions.append(t);
        }
    }
    for (const QJsonValue& v : o.value(QLatin1String("faults")).toArray()) {
        const QJsonObject j = v.toObject();
        SimFault f;
        // A misspelt kind is refused; passing it over would run the scenario without the fault it
        // asks for.
        if (!SimFault::kindFromName(Str(j, "kind"), f.kind)) {
            error = QStringLiteral("Unbekannte Störung \"%1\"").arg(Str(j, "kind"));
            return false;
        }
        f.job = Str(j, "job");
        f.jobs = List(j, "jobs");
        f.text = Str(j, "text");
        f.lines = j.value(QLatin1String("lines")).toInt(f.lines);
        s.faults.append(f);
    }
    for (const QJsonValue& v : o.value(QLatin1String("accepted")).toArray()) {
        const QJsonObject j = v.toObject();
        // Filled by position, and all fields but the date are texts, so a reordering of
        // SimAcceptedOrder's members could still compile and swap values silently.
        s.accepted.append({Str(j, "jobId"), Str(j, "kind"), Date(j, "date"), Str(j, "reference"), Str(j, "blz"), Str(j, "account"), Str(j, "answer")});
    }
    // A state written by hand lists its orders under their own numbers: new ones must not take them.
    for (const SimAccount& a : s.accounts)
        for (const SimOrder& ord : a.orders) {
            // Walks back over the digits at the end: for "D17" it stops at 1, the rest "17" gives
            // 17, and nextOrderId rises from 1 to 18.
            qsizetype ziffern = ord.id.size();
            while (ziffern > 0 && ord.id.at(ziffern - 1).isDigit())
                --ziffern;
            bool ok = false;
            const int nummer = ord.id.mid(ziffern).toInt(&ok);
            // An id without a number at its end, or with one too large for int, leaves ok false
            // and is passed over. nextOrderId never goes down here.
            if (ok && nummer >= s.nextOrderId)
                s.nextOrderId = nummer + 1;
        }
    return true;
}

QJsonObject StateToJson(const SimState& s)
{
    QJsonObject o;
    o["scenario"] = s.scenario;
    o["lastRun"] = DateText(s.lastRun);
    o["nextOrderId"] = s.nextOrderId;
    o["messages"] = Array(s.messages);
    o["requests"] = Array(s.requests);
    QJsonArray banks;
    for (const SimBankInfo& b : s.banks) {
        QJsonArray kinds;
        for (const SimAccessKind& k : b.accessKinds) {
            QJsonArray params;
            for (const SimParam& p : k.params)
                params.append(QJsonObject{{"name", p.name},
                                          {"type", p.type},
                                          {"default", p.defaultValue},
                                          {"role", p.role},
                                          {"maxLength", p.maxLength},
                                          {"optional", p.optional},
                                          {"crypted", p.crypted}});
            kinds.append(QJsonObject{{"key", k.key}, {"jobs", Array(k.jobs)}, {"params", params}});
        }
        banks.append(QJsonObject{{"blz", b.blz},
                                 {"name", b.name},
                                 {"fullName", b.fullName},
                                 {"currency", b.currency},
                                 {"accountTypes", Array(b.accountTypes)},
                                 {"accessKinds", kinds}});
    }
    o["banks"] = banks;
    QJsonArray customers;
    // Of the PIN only salt and hash are written; the clear "pin" of a scenario is gone after the
    // first save, and ReadSecret takes its other branch next time.
    for (const SimCustomer& c : s.customers)
        customers.append(QJsonObject{{"blz", c.blz},
                                     {"userId", c.userId},
                                     {"pinSalt", c.pinSalt},
                                     {"pinHash", c.pinHash},
                                     {"pinLocked", c.pinLocked},
                                     {"autoSign", c.autoSign},
                                     {"tans", Array(c.tans)},
                                     {"usedTans", Array(c.usedTans)},
                                     {"usedTanTimes", Array(c.usedTanTimes)},
                                     {"usedTanJobs", Array(c.usedTanJobs)},
                                     {"pendingTans", Array(c.pendingTans)},
                                     {"tanListNumber", c.tanListNumber},
                                     {"tanListLocked", c.tanListLocked},
                                     {"accounts", Array(c.accounts)}});
    o["customers"] = customers;
    QJsonArray accounts;
    for (const SimAccount& a : s.accounts) {
        QJsonArray turnovers, orders, depot;
        for (const SimTurnover& t : a.turnovers)
            turnovers.append(WriteTurnover(t));
        for (const SimOrder& ord : a.orders)
            orders.append(WriteOrder(ord));
        for (const SimHolding& h : a.depot)
            depot.append(QJsonObject{{"wkn", h.wkn},
                                     {"name", h.name},
                                     {"unit", h.unit},
                                     {"quantity", h.quantity},
                                     {"price", h.price},
                                     {"currency", h.currency}});
        QJsonObject j{{"blz", a.blz},      {"number", a.number},   {"type", a.type},         {"currency", a.currency},
                      {"name", a.name},    {"balance", CentsText(a.balance)}, {"turnovers", turnovers}, {"orders", orders},
                      {"depot", depot}};
        if (a.overdraft >= 0)
            j["overdraft"] = CentsText(a.overdraft);
        accounts.append(j);
    }
    o["accounts"] = accounts;
    QJsonObject rates;
    for (auto it = s.quotes.rates.begin(); it != s.quotes.rates.end(); ++it)
        rates[it.key()] = it.value();
    QJsonArray securities;
    for (const SimSecurity& sec : s.quotes.securities) {
        QJsonObject closes;
        // Keys become fixed ISO dates, so a close given as "today-1" no longer moves with the
        // calendar after a save.
        for (auto it = sec.closes.begin(); it != sec.closes.end(); ++it)
            closes[DateText(it.key())] = it.value();
        securities.append(QJsonObject{{"wkn", sec.wkn}, {"isin", sec.isin}, {"currency", sec.currency}, {"name", sec.name}, {"closes", closes}});
    }
    o["quoteService"] = QJsonObject{{"user", s.quotes.user},
                                    {"passwordSalt", s.quotes.passwordSalt},
                                    {"passwordHash", s.quotes.passwordHash},
                                    {"rates", rates},
                                    {"securities", securities}};
    // The flag itself is not saved: the section always has its basic keys, so it is not empty and
    // StateFromJson sets present again.
    if (s.card.present) {
        QJsonArray tx;
        for (const SimCardTransaction& t : s.card.transactions)
            tx.append(QJsonObject{{"date", DateText(t.date)}, {"amount", CentsText(t.cents)}, {"id", t.id}, {"kind", t.kind}, {"terminal", t.terminal}});
        QJsonObject card{{"number", s.card.number},
                         {"blz", s.card.blz},
                         {"currency", s.card.currency},
                         {"balance", CentsText(s.card.balance)},
                         {"transactions", tx}};
        if (s.card.validUntil.isValid())
            card["validUntil"] = DateText(s.card.validUntil);
        o["card"] = card;
    }
    QJsonArray faults;
    for (const SimFault& f : s.faults) {
        QJsonObject j{{"kind", SimFault::nameOf(f.kind)}, {"lines", f.lines}};
        if (!f.job.isEmpty())
            j["job"] = f.job;
        if (!f.jobs.isEmpty())
            j["jobs"] = Array(f.jobs);
        if (!f.text.isEmpty())
            j["text"] = f.text;
        faults.append(j);
    }
    o["faults"] = faults;
    QJsonArray accepted;
    for (const SimAcceptedOrder& a : s.accepted) {
        QJsonObject j{{"jobId", a.jobId}, {"kind", a.kind}, {"date", DateText(a.date)}};
        if (!a.reference.isEmpty()) {
            j["reference"] = a.reference;
            j["blz"] = a.blz;
            j["account"] = a.account;
            j["answer"] = a.answer;
        }
        accepted.append(j);
    }
    o["accepted"] = accepted;
    return o;
}

// Accepts an optional sign, up to 13 digits before the point and two after it, with blanks around.
// "-12.5" gives whole 12 and fraction 5, raised to 50, so cents is -1250; ".5" gives 50 and "12."
// gives 1200, while "1,50" is refused. On false cents is untouched.
bool ParseCents(const QString& text, qint64& cents)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    qint64 whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
        // 13 digits times 100 stay below 10^15, far inside qint64, so the sum cannot overflow.
        if (digits >= 13)
            return false;
        whole = whole * 10 + t[i].digitValue();
    }
    int fraction = 0, fractionDigits = 0;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++fractionDigits) {
            if (fractionDigits >= 2)
                return false;
            fraction = fraction * 10 + t[i].digitValue();
        }
    }
    // Anything left over makes the text invalid, as does a text with no digit, such as "", "-" or
    // ".".
    if (i != t.size() || (digits == 0 && fractionDigits == 0))
        return false;
    // One decimal means tenths: "0.5" is 50 cents, not 5.
    if (fractionDigits == 1)
        fraction *= 10;
    cents = whole * 100 + fraction;
    if (negative)
        cents = -cents;
    return true;
}

QString CentsText(qint64 cents)
{
    // The sign is split off first: -5 / 100 is 0 and would lose it, while this way -5 becomes
    // "-0.05", which ParseCents reads back as -5.
    const qint64 a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

// Month and day may have one digit, so "2024-3-5" is taken; the year needs four. A day that does
// not exist, such as 2023-02-30, ends as an invalid QDate.
QDate ParseIsoDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].isEmpty() || parts[1].size() > 2 || parts[2].isEmpty() || parts[2].size() > 2)
        return {};
    bool a = false, b = false, c = false;
    const int y = parts[0].toInt(&a), m = parts[1].toInt(&b), d = parts[2].toInt(&c);
    return a && b && c ? QDate(y, m, d) : QDate();
}

QDate ParseScenarioDate(const QString& text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1String("today")))
        return ParseIsoDate(t);
    // Relative to the project clock at the time of loading: with 2024-03-10 as today, "today-3" is
    // 2024-03-07. A save then fixes that date.
    const QDate today = now().date();
    if (t.size() == 5)
        return today;
    bool ok = false;
    const int days = t.mid(5).toInt(&ok); // "+10" / "-3"
    return ok ? today.addDays(days) : QDate();
}

QString NewSalt()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

// The zero byte keeps salt and secret apart, so "ab" with "c" and "a" with "bc" start from
// different bytes. The number of rounds and the order of the parts belong to the saved state: with
// a change, stored hashes match no more.
QString SecretHash(const QString& salt, const QString& secret)
{
    // Iterated so that a copied state file does not give the PIN away at once.
    QByteArray h = salt.toUtf8() + '\0' + secret.toUtf8();
    for (int i = 0; i < 2000; ++i)
        h = QCryptographicHash::hash(h + salt.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(h.toHex());
}

// Without a stored hash no secret matches, not even an empty one.
bool SecretMatches(const QString& salt, const QString& hash, const QString& secret)
{
    return !hash.isEmpty() && SecretHash(salt, secret) == hash;
}

// Returns the due dates later than after and up to and including upTo, oldest first. A caller that
// passes the end of one span as the start of the next gets no date twice. An invalid after sets no
// lower bound.
QList<QDate> DueDates(const SimOrder& o, const QDate& after, const QDate& upTo)
{
    QList<QDate> out;
    if (!o.first.isValid() || !upTo.isValid())
        return out;
    const QDate end = o.last.isValid() && o.last < upTo ? o.last : upTo;
    // The loops below may produce dates outside the span; this one check drops them, among them a
    // day before the first date.
    auto take = [&](const QDate& d) {
        if (d >= o.first && d <= end && (!after.isValid() || d > after))
            out.append(d);
    };
    if (!o.standing) {
        take(o.first);
        return out;
    }
    if (o.weeks > 0) {
        // Weeks take precedence over months. Dates are counted from first: 1 March 2024 with weeks
        // 2 gives 1, 15 and 29 March.
        for (QDate d = o.first; d <= end; d = d.addDays(7 * o.weeks))
            take(d);
        return out;
    }
    // With neither weeks nor months the order runs monthly.
    const int step = o.months > 0 ? o.months : 1;
    // The loop steps through the firsts of months, not from due date to due date, so a short month
    // does not shift the later ones: from 31 January 2024 it gives 31 January, 29 February, 31
    // March. With first 15 January and day 10, 10 January is dropped and 10 February comes first.
    const int day = o.day > 0 ? o.day : o.first.day();
    // The wanted day, or the month's last day where the month is shorter (31st -> 28/29 February).
    for (QDate m(o.first.year(), o.first.month(), 1); m <= end; m = m.addMonths(step))
        take(QDate(m.year(), m.month(), qMin(day, m.daysInMonth())));
    return out;
}

} // namespace px::platform
