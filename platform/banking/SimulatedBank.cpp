#include "platform/banking/SimulatedBank.h"

#include "platform/BankCodes.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/banking/SimBankXml.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <memory>

namespace px::platform {

namespace {

constexpr int kMaxPurposeLines = 14;
constexpr int kPurposeWidth = 27;
constexpr qsizetype kKeptRequests = 500;

const QString kOk = QStringLiteral("RC_OK");
const QString kWarning = QStringLiteral("RC_WARNING");
const QString kPartial = QStringLiteral("RC_PARTIALERROR");
const QString kError = QStringLiteral("RC_ERROR");
const QString kCancelled = QStringLiteral("RC_USER_CANCELLED");
const QString kValidation = QStringLiteral("RC_ERRVALIDATIONAS2");

QString Iso(const QDate& d) { return d.toString(Qt::ISODate); }

bool AllDigits(const QString& s, int min, int max)
{
    if (s.size() < min || s.size() > max)
        return false;
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool BicValid(const QString& bic) { return platform::bicValid(bic); }

// Quote values go out as the quote service writes them: German digits ("1.234,5678").
QString QuoteText(const QString& stored)
{
    bool ok = false;
    const double v = stored.toDouble(&ok);
    if (!ok)
        return stored; // "n/a" and other service texts pass unchanged
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', 4);
}

// A security the service holds no close of the day for is quoted anyway, as a live service quotes
// every trading day: its newest earlier close moved by 0.1 to 1 per cent up or down, the move
// following from the security and the day, so that every ask of one day gets the same quote.
QString SimulatedClose(const SimSecurity& sec, const QDate& day)
{
    auto it = sec.closes.lowerBound(day);
    if (it == sec.closes.cbegin())
        return {};
    --it;
    bool ok = false;
    const double last = it.value().toDouble(&ok);
    if (!ok || last <= 0)
        return {};
    quint32 h = quint32(day.toJulianDay());
    for (const QChar c : sec.wkn + sec.isin)
        h = h * 31u + c.unicode();
    const double move = double(h % 10 + 1) / 1000.0 * ((h / 10) % 2 ? -1.0 : 1.0);
    return QString::number(std::round(last * (1.0 + move) * 100.0) / 100.0, 'f', 2);
}

// The jobs of an access kind that names none.
const QStringList& AllJobs()
{
    static const QStringList all = {
        QStringLiteral("KONTOSTAND"),           QStringLiteral("UMSAETZE"),          QStringLiteral("UEBERWEISUNG"),
        QStringLiteral("LASTSCHRIFT"),          QStringLiteral("SAMMELUEBERWEISUNG"), QStringLiteral("SAMMELLASTSCHRIFT"),
        QStringLiteral("EU_UEBERWEISUNG"),      QStringLiteral("DAUERAUFTRAG_ANLEGEN"), QStringLiteral("DAUERAUFTRAG_LOESCHEN"),
        QStringLiteral("TERMINUEBERW_ANLEGEN"), QStringLiteral("TERMINUEBERW_LOESCHEN"), QStringLiteral("DAUERAUFTRAEGE_ANZEIGEN"),
        QStringLiteral("TERMINUEBERW_ANZEIGEN"), QStringLiteral("ORDER_DEPCONTENT"),  QStringLiteral("MITTEILUNG-AN-BANK"),
        QStringLiteral("PIN-AENDERUNG"),        QStringLiteral("PIN-SPERRE"),        QStringLiteral("TAN-LISTE_ANFORDERUNG"),
        QStringLiteral("TAN-LISTE_FREISCHALTUNG"), QStringLiteral("TAN-LISTE_SPERRUNG"), QStringLiteral("TAN-LISTE_ANZEIGEN"),
        QStringLiteral("ACCOUNT_INFO")};
    return all;
}

const QStringList& JobsOf(const SimAccessKind& k) { return k.jobs.isEmpty() ? AllJobs() : k.jobs; }

// The codes under which the program's account data list a supported business transaction, by the
// kind element the bank takes for it. Statements ("KAZ") carry the days the bank keeps them.
const QHash<QString, QStringList>& GvCodes()
{
    static const QHash<QString, QStringList> codes = {
        {QStringLiteral("KONTOSTAND"), {QStringLiteral("SAL")}},
        {QStringLiteral("UEBERWEISUNG"), {QStringLiteral("UEB")}},
        {QStringLiteral("LASTSCHRIFT"), {QStringLiteral("LAS")}},
        {QStringLiteral("SAMMELUEBERWEISUNG"), {QStringLiteral("SUB")}},
        {QStringLiteral("SAMMELLASTSCHRIFT"), {QStringLiteral("SLA")}},
        {QStringLiteral("EU_UEBERWEISUNG"), {QStringLiteral("ESU")}},
        {QStringLiteral("DAUERAUFTRAG_ANLEGEN"), {QStringLiteral("DAE")}},
        {QStringLiteral("DAUERAUFTRAG_LOESCHEN"), {QStringLiteral("DAL")}},
        {QStringLiteral("DAUERAUFTRAEGE_ANZEIGEN"), {QStringLiteral("DAB")}},
        {QStringLiteral("TERMINUEBERW_ANLEGEN"), {QStringLiteral("TUE")}},
        {QStringLiteral("TERMINUEBERW_LOESCHEN"), {QStringLiteral("TUL")}},
        {QStringLiteral("TERMINUEBERW_ANZEIGEN"), {QStringLiteral("TUB")}},
        {QStringLiteral("MITTEILUNG-AN-BANK"), {QStringLiteral("MEL")}},
        {QStringLiteral("PIN-AENDERUNG"), {QStringLiteral("PAE"), QStringLiteral("PIN")}},
        {QStringLiteral("PIN-SPERRE"), {QStringLiteral("PSP")}},
        {QStringLiteral("TAN-LISTE_ANFORDERUNG"), {QStringLiteral("TLA")}},
        {QStringLiteral("TAN-LISTE_FREISCHALTUNG"), {QStringLiteral("TLF")}},
        {QStringLiteral("TAN-LISTE_SPERRUNG"), {QStringLiteral("TSP")}},
        {QStringLiteral("TAN-LISTE_ANZEIGEN"), {QStringLiteral("TAZ")}}};
    return codes;
}

constexpr int kUmsatzTage = 90;

// Only the jobs named here change the bank's books; they need a signature.
bool IsOrder(const QString& kind)
{
    static const QStringList orders = {QStringLiteral("UEBERWEISUNG"),          QStringLiteral("LASTSCHRIFT"),
                                       QStringLiteral("SAMMELUEBERWEISUNG"),    QStringLiteral("SAMMELLASTSCHRIFT"),
                                       QStringLiteral("EU_UEBERWEISUNG"),       QStringLiteral("DAUERAUFTRAG_ANLEGEN"),
                                       QStringLiteral("DAUERAUFTRAG_LOESCHEN"), QStringLiteral("TERMINUEBERW_ANLEGEN"),
                                       QStringLiteral("TERMINUEBERW_LOESCHEN")};
    return orders.contains(kind);
}

// A sender asks which of its orders (by its own references) the bank took.
const QString kOrderStatusKind = QStringLiteral("AUFTRAGSSTATUS");

bool IsRequestFault(SimFault::Kind k)
{
    switch (k) {
    case SimFault::HeaderError:
    case SimFault::PartialError:
    case SimFault::MalformedXml:
    case SimFault::CutOffXml:
    case SimFault::ValidationAs2:
    case SimFault::ConnectionFailure:
    case SimFault::Slow:
    case SimFault::Update:
        return true;
    default:
        return false;
    }
}

void Amount(QXmlStreamWriter& w, const QString& name, qint64 cents, const QString& currency)
{
    w.writeStartElement(name);
    w.writeAttribute(QStringLiteral("Waehrung"), currency);
    w.writeCharacters(CentsText(cents));
    w.writeEndElement();
}

// An element without content, closed at once (the writer's own empty element stays open until its next write).
void Empty(QXmlStreamWriter& w, const QString& name)
{
    w.writeStartElement(name);
    w.writeEndElement();
}

void Recipient(QXmlStreamWriter& w, const QString& name, const QString& blz, const QString& account)
{
    w.writeStartElement(QStringLiteral("Empfaenger"));
    w.writeTextElement(QStringLiteral("Name"), name);
    w.writeTextElement(QStringLiteral("BLZ"), blz);
    w.writeTextElement(QStringLiteral("KontoNummer"), account);
    w.writeEndElement();
}

struct JobResult {
    QString rc = kOk, text = QStringLiteral("Auftrag ausgeführt");
    QString tan;
    QString body; // the kind element of the answer, serialised
    bool omit = false;
};

JobResult Refused(const QString& text, const QString& rc = kError)
{
    JobResult r;
    r.rc = rc;
    r.text = text;
    return r;
}

// The kind element of a business transaction (below KONTOADMIN for the admin jobs).
const XmlNode* KindElement(const XmlNode& bt, QString& kind)
{
    for (const XmlNode& c : bt.children) {
        if (c.name == QLatin1String("SecurityModel") || c.name == QLatin1String("Ausgangskonto"))
            continue;
        if (c.name == QLatin1String("KONTOADMIN") && !c.children.isEmpty()) {
            kind = c.children.first().name;
            return &c.children.first();
        }
        kind = c.name;
        return &c;
    }
    kind.clear();
    return nullptr;
}

} // namespace

// Answers one parsed request against the state. Lives for one request.
class SimJobRunner {
public:
    SimJobRunner(SimulatedBank& bank, const QDate& today)
        : m_bank(bank), s(bank.m_state), m_today(today)
    {
    }

    QString run(const XmlNode& req, bool& failed, QString& error);
    QStringList jobNames(const XmlNode& req) const;

private:
    struct Checked {
        QString name, blz, account;
        qint64 cents = 0;
        QStringList purpose;
        SimAccount* internal = nullptr; // the recipient when it banks with the simulator
    };

    bool takeFault(SimFault::Kind kind, const QString& job, SimFault* out = nullptr);
    void progress(const QString& line);
    QString header(const QString& rc, const QString& text) const;

    QString businessTransactions(const XmlNode& req);
    JobResult job(const XmlNode& bt, const QString& id, const QString& kind, const XmlNode& el);
    QString refusal(const XmlNode& bt, const QString& kind) const;
    bool sign(SimCustomer& c, bool needTan, JobResult& r);
    // Whether the customer's medium signs by itself; never when the caller signs with PIN and TAN.
    bool mediumSigns(const SimCustomer& c) const;
    QString m_kind; // the job kind being run, kept beside a TAN it uses
    QString checkPayment(const SimAccount& from, const XmlNode& el, Checked& out, bool debit) const;
    void book(SimAccount& acc, const QDate& day, qint64 cents, const QString& name, const QString& blz, const QString& account,
              const QStringList& purpose, int textKey, const QString& gv);
    void transfer(SimAccount& from, const Checked& c, bool debit, const QDate& day);

    JobResult balance(const SimAccount& a);
    JobResult turnovers(const SimAccount& a, const XmlNode& el);
    JobResult payment(SimAccount& a, SimCustomer& c, const QString& kind, const XmlNode& el);
    JobResult collective(SimAccount& a, SimCustomer& c, const QString& kind, const XmlNode& el);
    JobResult euTransfer(SimAccount& a, SimCustomer& c, const XmlNode& el);
    JobResult createOrder(SimAccount& a, SimCustomer& c, bool standing, const XmlNode& el);
    JobResult deleteOrder(SimAccount& a, SimCustomer& c, bool standing, const XmlNode& el);
    JobResult listOrders(const SimAccount& a, bool standing);
    JobResult depot(const SimAccount& a);
    JobResult adminJob(SimAccount& a, SimCustomer& c, const QString& kind, const XmlNode& el, const SimAccessKind* access);
    void rememberAnswer(const XmlNode& bt, const QString& id, const QString& kind, const JobResult& r, const QString& answer);
    QString orderStatus(const XmlNode& bt, const QString& id, const XmlNode& el) const;

    QString admin(const XmlNode& adm);
    QString quoteService(const XmlNode& svc);
    QString offline(const XmlNode& off);
    void accessKinds(QXmlStreamWriter& w, const SimBankInfo& b) const;

    SimulatedBank& m_bank;
    SimState& s;
    QDate m_today;
    QList<SimFault> m_requestFaults; // taken for this request
    QHash<const SimCustomer*, bool> m_pinChecked;
    // The used TANs as a set, so a request signing many orders stays linear; rebuilt when the
    // customer's lists changed under it (a new TAN list).
    struct TanStand {
        QSet<QString> used;
        qsizetype usedCount = -1, tanCount = -1, next = 0;
    };
    QHash<const SimCustomer*, TanStand> m_tanStand;
    TanStand& tanStand(const SimCustomer& c);
};

QStringList SimJobRunner::jobNames(const XmlNode& req) const
{
    QStringList names;
    for (const XmlNode& c : req.children) {
        if (c.name == QLatin1String("BusinessTransaction")) {
            QString kind;
            KindElement(c, kind);
            names << kind << c.attribute(QStringLiteral("ID"));
        } else if (c.name == QLatin1String("AdminTransaction")) {
            for (const XmlNode& a : c.children)
                names << (a.name == QLatin1String("AccountSetup") && !a.children.isEmpty() ? a.children.first().name : a.name);
        } else if (c.name == QLatin1String("TrandorService")) {
            names << c.name;
        } else if (c.name == QLatin1String("OfflineService")) {
            for (const XmlNode& a : c.children)
                names << a.name;
        }
    }
    names.removeAll(QString());
    return names;
}

bool SimJobRunner::takeFault(SimFault::Kind kind, const QString& job, SimFault* out)
{
    for (qsizetype i = 0; i < s.faults.size(); ++i) {
        const SimFault& f = s.faults[i];
        if (f.kind == kind && (f.job.isEmpty() || f.job == job)) {
            if (out)
                *out = f;
            s.faults.removeAt(i);
            return true;
        }
    }
    return false;
}

void SimJobRunner::progress(const QString& line)
{
    if (m_bank.OnExecute)
        m_bank.OnExecute(line);
}

QString SimJobRunner::header(const QString& rc, const QString& text) const
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("Header"));
    w.writeTextElement(QStringLiteral("Ergebnis"), rc);
    w.writeTextElement(QStringLiteral("Meldung"), text);
    w.writeEndElement();
    return out;
}

QString SimJobRunner::run(const XmlNode& req, bool& failed, QString& error)
{
    failed = false;
    const QStringList names = jobNames(req);
    const bool anyJob = !names.isEmpty();
    // The request faults wait for a request that holds their job (or any request).
    auto matches = [&](const SimFault& f) { return f.job.isEmpty() || names.contains(f.job); };
    for (qsizetype i = 0; i < s.faults.size();) {
        const SimFault& f = s.faults[i];
        if (f.kind == SimFault::Update && matches(f)) {
            if (m_bank.OnUpdate)
                m_bank.OnUpdate(f.text);
            s.faults.removeAt(i);
        } else {
            ++i;
        }
    }
    for (qsizetype i = 0; i < s.faults.size(); ++i) {
        const SimFault& f = s.faults[i];
        if (!IsRequestFault(f.kind) || f.kind == SimFault::Update || !matches(f) || !anyJob)
            continue;
        if (f.kind == SimFault::ValidationAs2) {
            const XmlNode* as2 = req.child(QStringLiteral("AdminTransaction/AccountSetup/AccountSetup2"));
            if (!as2 || as2->has(QStringLiteral("NoValidation")))
                continue;
        }
        m_requestFaults.append(f);
        s.faults.removeAt(i);
        break;
    }
    const SimFault* fault = m_requestFaults.isEmpty() ? nullptr : &m_requestFaults.first();
    const QString bankLine = [&] {
        const QString blz = req.childText(QStringLiteral("BusinessTransaction/Ausgangskonto/BLZ"));
        return blz.isEmpty() ? QStringLiteral("Verbindung mit dem Bankrechner wird aufgebaut")
                             : QStringLiteral("Verbindung mit dem Bankrechner der BLZ %1 wird aufgebaut").arg(blz);
    }();
    progress(bankLine);
    if (fault && fault->kind == SimFault::ConnectionFailure) {
        failed = true;
        error = fault->text.isEmpty() ? QStringLiteral("Keine Verbindung zum Bankrechner") : fault->text;
        progress(error);
        return {};
    }
    if (fault && fault->kind == SimFault::Slow) {
        if (m_bank.waitForCancel(fault->lines))
            return QStringLiteral("<BC_RESPONSE>") + header(kCancelled, QStringLiteral("Übertragung durch den Benutzer abgebrochen")) +
                   QStringLiteral("</BC_RESPONSE>");
    }
    if (fault && fault->kind == SimFault::HeaderError)
        return QStringLiteral("<BC_RESPONSE>") +
               header(kError, fault->text.isEmpty() ? QStringLiteral("Der Bankrechner hat die Anfrage abgelehnt") : fault->text) +
               QStringLiteral("</BC_RESPONSE>");
    if (fault && fault->kind == SimFault::ValidationAs2)
        return QStringLiteral("<BC_RESPONSE>") +
               header(kValidation, fault->text.isEmpty() ? QStringLiteral("Die Kontodaten konnten nicht geprüft werden") : fault->text) +
               QStringLiteral("</BC_RESPONSE>");

    QString answer;
    if (req.has(QStringLiteral("BusinessTransaction")))
        answer = businessTransactions(req);
    else if (const XmlNode* adm = req.child(QStringLiteral("AdminTransaction")))
        answer = admin(*adm);
    else if (const XmlNode* svc = req.child(QStringLiteral("TrandorService")))
        answer = quoteService(*svc);
    else if (const XmlNode* off = req.child(QStringLiteral("OfflineService")))
        answer = offline(*off);
    else
        answer = QStringLiteral("<BC_RESPONSE>") + header(kError, QStringLiteral("Die Anfrage enthält keinen Auftrag")) +
                 QStringLiteral("</BC_RESPONSE>");
    progress(QStringLiteral("Verbindung beendet"));

    if (fault && fault->kind == SimFault::CutOffXml)
        answer.truncate(answer.size() / 2);
    else if (fault && fault->kind == SimFault::MalformedXml)
        answer.insert(answer.size() / 2, QStringLiteral("</Unpassend><<"));
    return answer;
}

// ---- business transactions ----

QString SimJobRunner::businessTransactions(const XmlNode& req)
{
    const SimFault* partial = !m_requestFaults.isEmpty() && m_requestFaults.first().kind == SimFault::PartialError ? &m_requestFaults.first() : nullptr;
    QString body;
    int errors = 0, warnings = 0, total = 0; // errors: jobs refused in whole or in part
    bool cancelled = false;
    for (const XmlNode* bt : req.childrenNamed(QStringLiteral("BusinessTransaction"))) {
        const QString id = bt->attribute(QStringLiteral("ID"));
        QString kind;
        const XmlNode* el = KindElement(*bt, kind);
        ++total;
        JobResult r;
        if (m_bank.m_cancel.load()) {
            cancelled = true;
            break;
        }
        if (el && kind == kOrderStatusKind) {
            body += orderStatus(*bt, id, *el);
            continue;
        }
        if (partial && (partial->jobs.isEmpty() || partial->jobs.contains(kind) || partial->jobs.contains(id)))
            r = Refused(partial->text.isEmpty() ? QStringLiteral("Auftrag von der Bank abgelehnt") : partial->text);
        else if (!el)
            r = Refused(QStringLiteral("Auftrag ohne Geschäftsvorfall"));
        else {
            progress(QStringLiteral("Auftrag %1: %2").arg(id, kind));
            r = job(*bt, id, kind, *el);
        }
        SimFault f;
        if (r.rc == kOk && takeFault(SimFault::Warning, kind, &f)) {
            r.rc = kWarning;
            r.text = f.text.isEmpty() ? QStringLiteral("Hinweis der Bank zu diesem Auftrag") : f.text;
        }
        if (takeFault(SimFault::OmitJob, kind))
            r.omit = true;
        if (r.rc == kCancelled) {
            cancelled = true;
        } else if (r.rc != kOk && r.rc != kWarning) {
            ++errors;
        } else if (r.rc == kWarning) {
            ++warnings;
        }
        if (r.omit)
            continue;
        const qsizetype start = body.size();
        QXmlStreamWriter w(&body);
        w.writeStartElement(QStringLiteral("BusinessTransaction"));
        w.writeAttribute(QStringLiteral("ID"), id);
        w.writeAttribute(QStringLiteral("Ergebnis"), r.rc);
        w.writeAttribute(QStringLiteral("Meldung"), r.text);
        if (!r.tan.isEmpty())
            w.writeTextElement(QStringLiteral("SecurityID"), r.tan);
        w.writeCharacters(QString()); // closes the start tag before the raw body
        body += r.body;
        body += QStringLiteral("</BusinessTransaction>");
        rememberAnswer(*bt, id, kind, r, body.mid(start));
        if (cancelled)
            break;
    }
    QString rc = kOk, text = QStringLiteral("Alle Aufträge ausgeführt");
    if (cancelled) {
        rc = kCancelled;
        text = QStringLiteral("Übertragung durch den Benutzer abgebrochen");
    } else if (errors > 0 || partial) {
        rc = kPartial;
        text = QStringLiteral("%1 von %2 Aufträgen nicht oder nur teilweise ausgeführt").arg(errors).arg(total);
    } else if (warnings > 0) {
        rc = kWarning;
        text = QStringLiteral("Aufträge mit Hinweisen ausgeführt");
    }
    return QStringLiteral("<BC_RESPONSE>") + header(rc, text) + body + QStringLiteral("</BC_RESPONSE>");
}

SimJobRunner::TanStand& SimJobRunner::tanStand(const SimCustomer& c)
{
    TanStand& t = m_tanStand[&c];
    if (t.usedCount != c.usedTans.size() || t.tanCount != c.tans.size()) {
        t.used = QSet<QString>(c.usedTans.begin(), c.usedTans.end());
        t.usedCount = c.usedTans.size();
        t.tanCount = c.tans.size();
        t.next = 0;
    }
    return t;
}

bool SimJobRunner::mediumSigns(const SimCustomer& c) const
{
    return c.autoSign && !m_bank.CallerSigns;
}

bool SimJobRunner::sign(SimCustomer& c, bool needTan, JobResult& r)
{
    if (c.pinLocked) {
        r = Refused(QStringLiteral("Die PIN ist gesperrt"));
        return false;
    }
    if (!mediumSigns(c) && !m_pinChecked.value(&c)) {
        QString pin;
        if (!m_bank.OnSecret) {
            r = Refused(QStringLiteral("PIN-Eingabe nicht möglich"));
            return false;
        }
        if (!m_bank.OnSecret(QStringLiteral("PIN"), pin)) {
            r = Refused(QStringLiteral("PIN-Eingabe abgebrochen"), kCancelled);
            return false;
        }
        if (!SecretMatches(c.pinSalt, c.pinHash, pin)) {
            r = Refused(QStringLiteral("Die PIN ist falsch"));
            return false;
        }
        m_pinChecked.insert(&c, true);
    }
    if (!needTan)
        return true;
    if (c.tanListLocked) {
        r = Refused(QStringLiteral("Die TAN-Liste ist gesperrt"));
        return false;
    }
    QString tan;
    TanStand& stand = tanStand(c);
    if (mediumSigns(c)) {
        // Every TAN before stand.next was found used, and the used ones only grow.
        for (; stand.next < c.tans.size(); ++stand.next)
            if (!stand.used.contains(c.tans[stand.next])) {
                tan = c.tans[stand.next];
                break;
            }
        if (tan.isEmpty()) {
            r = Refused(QStringLiteral("Keine unverbrauchte TAN mehr vorhanden"));
            return false;
        }
    } else {
        if (!m_bank.OnSecret || !m_bank.OnSecret(QStringLiteral("TAN"), tan)) {
            r = Refused(QStringLiteral("TAN-Eingabe abgebrochen"), kCancelled);
            return false;
        }
        if (!c.tans.contains(tan) || stand.used.contains(tan)) {
            r = Refused(QStringLiteral("Die TAN ist ungültig oder bereits verbraucht"));
            return false;
        }
    }
    c.usedTans.append(tan);
    stand.used.insert(tan);
    stand.usedCount = c.usedTans.size();
    // Older states hold no times: their lists are padded so each TAN keeps its own entry.
    while (c.usedTanTimes.size() < c.usedTans.size() - 1)
        c.usedTanTimes.append(QString());
    while (c.usedTanJobs.size() < c.usedTans.size() - 1)
        c.usedTanJobs.append(QString());
    c.usedTanTimes.append(now().toString(Qt::ISODate));
    c.usedTanJobs.append(m_kind);
    r.tan = tan;
    return true;
}

JobResult SimJobRunner::job(const XmlNode& bt, const QString& id, const QString& kind, const XmlNode& el)
{
    m_kind = kind;
    const QString blz = bt.childText(QStringLiteral("Ausgangskonto/BLZ"));
    const QString number = bt.childText(QStringLiteral("Ausgangskonto/KontoNummer"));
    const SimBankInfo* bank = s.bank(blz);
    if (!bank)
        return Refused(QStringLiteral("Die Bank mit der BLZ %1 wird nicht unterstützt").arg(blz));
    SimAccount* acc = s.account(blz, number);
    if (!acc)
        return Refused(QStringLiteral("Das Konto %1 ist bei der Bank nicht bekannt").arg(number));
    SimCustomer* cust = s.customerOf(blz, number);
    if (!cust)
        return Refused(QStringLiteral("Für das Konto %1 besteht kein Online-Zugang").arg(number));
    const QString accessKey = bt.childText(QStringLiteral("Ausgangskonto/ZugangsArt"));
    const SimAccessKind* access = nullptr;
    for (const SimAccessKind& k : bank->accessKinds)
        if (k.key == accessKey)
            access = &k;
    if (!access)
        return Refused(QStringLiteral("Die Zugangsart \"%1\" wird von der Bank nicht angeboten").arg(accessKey));
    // Asking which jobs the access kind supports is always allowed.
    if (!JobsOf(*access).contains(kind) && kind != QLatin1String("ACCOUNT_INFO"))
        return Refused(QStringLiteral("Der Geschäftsvorfall %1 wird für diese Zugangsart nicht unterstützt").arg(kind));

    JobResult r;
    if (kind == QLatin1String("KONTOSTAND"))
        r = balance(*acc);
    else if (kind == QLatin1String("UMSAETZE"))
        r = turnovers(*acc, el);
    else if (kind == QLatin1String("UEBERWEISUNG") || kind == QLatin1String("LASTSCHRIFT"))
        r = payment(*acc, *cust, kind, el);
    else if (kind == QLatin1String("SAMMELUEBERWEISUNG") || kind == QLatin1String("SAMMELLASTSCHRIFT"))
        r = collective(*acc, *cust, kind, el);
    else if (kind == QLatin1String("EU_UEBERWEISUNG"))
        r = euTransfer(*acc, *cust, el);
    else if (kind == QLatin1String("DAUERAUFTRAG_ANLEGEN") || kind == QLatin1String("TERMINUEBERW_ANLEGEN"))
        r = createOrder(*acc, *cust, kind.startsWith(QLatin1String("DAUER")), el);
    else if (kind == QLatin1String("DAUERAUFTRAG_LOESCHEN") || kind == QLatin1String("TERMINUEBERW_LOESCHEN"))
        r = deleteOrder(*acc, *cust, kind.startsWith(QLatin1String("DAUER")), el);
    else if (kind == QLatin1String("DAUERAUFTRAEGE_ANZEIGEN") || kind == QLatin1String("TERMINUEBERW_ANZEIGEN"))
        r = listOrders(*acc, kind.startsWith(QLatin1String("DAUER")));
    else if (kind == QLatin1String("ORDER_DEPCONTENT"))
        r = depot(*acc);
    else
        r = adminJob(*acc, *cust, kind, el, access);
    if ((r.rc == kOk || r.rc == kPartial) && IsOrder(kind))
        s.accepted.append({id, kind, m_today, {}, {}, {}, {}});
    return r;
}

// An order taken keeps the sender's reference and the answer as sent, for the status query.
void SimJobRunner::rememberAnswer(const XmlNode& bt, const QString& id, const QString& kind, const JobResult& r, const QString& answer)
{
    const QString reference = bt.attribute(QStringLiteral("Referenz"));
    if (reference.isEmpty() || !IsOrder(kind) || (r.rc != kOk && r.rc != kPartial && r.rc != kWarning) || s.accepted.isEmpty())
        return;
    SimAcceptedOrder& a = s.accepted.last();
    if (a.jobId != id || !a.reference.isEmpty())
        return;
    a.reference = reference;
    a.blz = bt.childText(QStringLiteral("Ausgangskonto/BLZ"));
    a.account = bt.childText(QStringLiteral("Ausgangskonto/KontoNummer"));
    a.answer = answer;
}

// The status job's own answer names the references the bank holds for the ordering account; each of
// those orders' answers follows as it was sent.
QString SimJobRunner::orderStatus(const XmlNode& bt, const QString& id, const XmlNode& el) const
{
    const QString blz = bt.childText(QStringLiteral("Ausgangskonto/BLZ"));
    const QString number = bt.childText(QStringLiteral("Ausgangskonto/KontoNummer"));
    QSet<QString> asked;
    for (const XmlNode* r : el.childrenNamed(QStringLiteral("Referenz")))
        asked.insert(r->text);
    const bool known = s.account(blz, number) != nullptr;
    QStringList held;
    QString replay;
    if (known)
        for (const SimAcceptedOrder& a : s.accepted)
            if (!a.reference.isEmpty() && a.blz == blz && a.account == number && asked.contains(a.reference) && !held.contains(a.reference)) {
                held << a.reference;
                replay += a.answer;
            }
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("BusinessTransaction"));
    w.writeAttribute(QStringLiteral("ID"), id);
    w.writeAttribute(QStringLiteral("Ergebnis"), known ? kOk : kError);
    w.writeAttribute(QStringLiteral("Meldung"), known ? QStringLiteral("%1 von %2 Aufträgen liegen der Bank vor").arg(held.size()).arg(asked.size())
                                                      : QStringLiteral("Das Konto %1 ist bei der Bank nicht bekannt").arg(number));
    w.writeStartElement(kOrderStatusKind);
    for (const QString& r : held)
        w.writeTextElement(QStringLiteral("Referenz"), r);
    w.writeEndElement();
    w.writeEndElement();
    return out + replay;
}

JobResult SimJobRunner::balance(const SimAccount& a)
{
    JobResult r;
    QXmlStreamWriter w(&r.body);
    w.writeStartElement(QStringLiteral("KONTOSTAND"));
    Amount(w, QStringLiteral("gebuchterSaldo"), a.balance, a.currency);
    w.writeTextElement(QStringLiteral("Datum"), Iso(m_today));
    if (a.overdraft >= 0)
        Amount(w, QStringLiteral("Dispolimit"), a.overdraft, a.currency);
    w.writeEndElement();
    r.text = QStringLiteral("Saldo abgefragt");
    return r;
}

JobResult SimJobRunner::turnovers(const SimAccount& a, const XmlNode& el)
{
    QDate from = ParseIsoDate(el.childText(QStringLiteral("Von")));
    QDate to = ParseIsoDate(el.childText(QStringLiteral("Bis")));
    if (!to.isValid() || to > m_today)
        to = m_today;
    QList<const SimTurnover*> rows;
    rows.reserve(a.turnovers.size());
    qint64 after = 0, fromOn = 0;
    for (const SimTurnover& t : a.turnovers) {
        if (t.booked > to)
            after += t.cents;
        if (!from.isValid() || t.booked >= from) {
            fromOn += t.cents;
            if (t.booked <= to)
                rows.append(&t);
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const SimTurnover* x, const SimTurnover* y) { return x->booked < y->booked; });
    const bool twice = takeFault(SimFault::DuplicateTurnovers, QStringLiteral("UMSAETZE"));
    const bool badDate = takeFault(SimFault::BadDate, QStringLiteral("UMSAETZE"));
    const bool badAmount = takeFault(SimFault::BadAmount, QStringLiteral("UMSAETZE"));

    JobResult r;
    r.body.reserve(rows.size() * 420);
    QXmlStreamWriter w(&r.body);
    w.writeStartElement(QStringLiteral("UMSAETZE"));
    Amount(w, QStringLiteral("Anfangssaldo"), a.balance - fromOn, a.currency);
    w.writeTextElement(QStringLiteral("DatumAnfangssaldo"), Iso(from.isValid() ? from : (rows.isEmpty() ? to : rows.first()->booked)));
    Amount(w, QStringLiteral("Endsaldo"), a.balance - after, a.currency);
    w.writeTextElement(QStringLiteral("DatumEndsaldo"), Iso(to));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SimTurnover& t = *rows[i];
        for (int copy = 0; copy < (twice ? 2 : 1); ++copy) {
            w.writeStartElement(QStringLiteral("Umsatz"));
            w.writeTextElement(QStringLiteral("Buchungsdatum"), i == 0 && badDate ? QStringLiteral("kein Datum") : Iso(t.booked));
            w.writeTextElement(QStringLiteral("Wertstellungsdatum"), Iso(t.value.isValid() ? t.value : t.booked));
            if (i == 0 && badAmount) {
                w.writeStartElement(QStringLiteral("Betrag"));
                w.writeAttribute(QStringLiteral("Waehrung"), t.currency);
                w.writeCharacters(QStringLiteral("zwölf,3.4"));
                w.writeEndElement();
            } else {
                Amount(w, QStringLiteral("Betrag"), t.cents, t.currency);
            }
            w.writeTextElement(QStringLiteral("GVCode"), t.gvCode);
            w.writeTextElement(QStringLiteral("Textschluessel"), QString::number(t.textKey));
            w.writeStartElement(QStringLiteral("Auftraggeber-Empfaenger"));
            w.writeTextElement(QStringLiteral("Bankleitzahl"), t.blz);
            w.writeTextElement(QStringLiteral("Kontonummer"), t.account);
            w.writeTextElement(QStringLiteral("Name"), t.name);
            w.writeEndElement();
            for (const QString& line : t.purpose)
                w.writeTextElement(QStringLiteral("Zeile"), line);
            w.writeEndElement();
        }
    }
    w.writeEndElement();
    r.text = QStringLiteral("%1 Umsätze").arg(rows.size());
    return r;
}

QString SimJobRunner::checkPayment(const SimAccount& from, const XmlNode& el, Checked& out, bool debit) const
{
    out.name = el.childText(QStringLiteral("Empfaenger/Name"));
    out.blz = el.childText(QStringLiteral("Empfaenger/BLZ"));
    out.account = el.childText(QStringLiteral("Empfaenger/KontoNummer"));
    out.purpose.clear();
    for (const XmlNode* z : el.childrenNamed(QStringLiteral("Zweck")))
        out.purpose.append(z->text);
    if (out.name.isEmpty() || out.name.size() > kPurposeWidth)
        return QStringLiteral("Der Name des Empfängers fehlt oder ist länger als 27 Zeichen");
    if (!AllDigits(out.blz, 8, 8))
        return QStringLiteral("Die Bankleitzahl \"%1\" ist ungültig").arg(out.blz);
    if (!AllDigits(out.account, 1, 10))
        return QStringLiteral("Die Kontonummer \"%1\" ist ungültig").arg(out.account);
    const XmlNode* betrag = el.child(QStringLiteral("Betrag"));
    if (!betrag || !ParseCents(betrag->text, out.cents) || out.cents <= 0)
        return QStringLiteral("Der Betrag muss größer als 0 sein");
    const QString currency = betrag->attribute(QStringLiteral("Waehrung"));
    if (!currency.isEmpty() && currency != from.currency)
        return QStringLiteral("Die Währung %1 passt nicht zum Konto").arg(currency);
    if (out.purpose.size() > kMaxPurposeLines)
        return QStringLiteral("Zu viele Verwendungszweckzeilen");
    for (const QString& line : out.purpose)
        if (line.size() > kPurposeWidth)
            return QStringLiteral("Eine Verwendungszweckzeile ist länger als 27 Zeichen");
    out.internal = s.bank(out.blz) ? s.account(out.blz, out.account) : nullptr;
    if (s.bank(out.blz)) {
        if (!out.internal)
            return QStringLiteral("Das Empfängerkonto %1 ist bei der Bank %2 nicht bekannt").arg(out.account, out.blz);
    } else {
        const platform::KontoPruefung res = platform::checkBankAccount(out.blz, out.account);
        if (res == platform::KontoPruefung::BankUnbekannt)
            return QStringLiteral("Die Bankleitzahl %1 ist unbekannt").arg(out.blz);
        if (res == platform::KontoPruefung::Fehler)
            return QStringLiteral("Die Kontonummer %1 passt nicht zur Bankleitzahl %2").arg(out.account, out.blz);
    }
    if (!debit && from.overdraft >= 0 && from.balance - out.cents < -from.overdraft)
        return QStringLiteral("Die Kontodeckung reicht nicht aus");
    if (&from == out.internal)
        return QStringLiteral("Auftraggeber- und Empfängerkonto sind gleich");
    return {};
}

void SimJobRunner::book(SimAccount& acc, const QDate& day, qint64 cents, const QString& name, const QString& blz,
                        const QString& account, const QStringList& purpose, int textKey, const QString& gv)
{
    SimTurnover t;
    t.booked = t.value = day;
    t.cents = cents;
    t.currency = acc.currency;
    t.name = name;
    t.blz = blz;
    t.account = account;
    t.purpose = purpose;
    t.textKey = textKey;
    t.gvCode = gv;
    acc.turnovers.append(t);
    acc.balance += cents;
}

void SimJobRunner::transfer(SimAccount& from, const Checked& c, bool debit, const QDate& day)
{
    const qint64 sign = debit ? 1 : -1;
    book(from, day, sign * c.cents, c.name, c.blz, c.account, c.purpose, debit ? 5 : 20, debit ? QStringLiteral("005") : QStringLiteral("020"));
    if (c.internal)
        book(*c.internal, day, -sign * c.cents, from.name.left(kPurposeWidth), from.blz, from.number, c.purpose, debit ? 5 : 51,
             debit ? QStringLiteral("005") : QStringLiteral("051"));
}

JobResult SimJobRunner::payment(SimAccount& a, SimCustomer& c, const QString& kind, const XmlNode& el)
{
    const bool debit = kind == QLatin1String("LASTSCHRIFT");
    Checked chk;
    const QString problem = checkPayment(a, el, chk, debit);
    if (!problem.isEmpty())
        return Refused(problem);
    JobResult r;
    if (!sign(c, true, r))
        return r;
    transfer(a, chk, debit, m_today);
    QXmlStreamWriter w(&r.body);
    Empty(w, kind);
    r.text = debit ? QStringLiteral("Lastschrift angenommen") : QStringLiteral("Überweisung angenommen");
    return r;
}

JobResult SimJobRunner::collective(SimAccount& a, SimCustomer& c, const QString& kind, const XmlNode& el)
{
    const bool debit = kind == QLatin1String("SAMMELLASTSCHRIFT");
    const QString member = debit ? QStringLiteral("LASTSCHRIFT") : QStringLiteral("UEBERWEISUNG");
    const QList<const XmlNode*> members = el.childrenNamed(member);
    if (members.isEmpty())
        return Refused(QStringLiteral("Der Sammelauftrag enthält keine Posten"));
    QList<Checked> checked(members.size());
    QStringList problems;
    int good = 0;
    qint64 total = 0;
    for (qsizetype i = 0; i < members.size(); ++i) {
        problems.append(checkPayment(a, *members[i], checked[i], debit));
        if (problems.last().isEmpty() && !debit && a.overdraft >= 0 && a.balance - total - checked[i].cents < -a.overdraft)
            problems.last() = QStringLiteral("Die Kontodeckung reicht nicht aus");
        if (problems.last().isEmpty()) {
            ++good;
            total += checked[i].cents;
        }
    }
    JobResult r;
    if (good > 0 && !sign(c, true, r))
        return r;
    QXmlStreamWriter w(&r.body);
    w.writeStartElement(kind);
    for (qsizetype i = 0; i < members.size(); ++i) {
        const bool ok = problems[i].isEmpty();
        if (ok)
            transfer(a, checked[i], debit, m_today);
        w.writeStartElement(member);
        w.writeTextElement(QStringLiteral("Ergebnis"), ok ? kOk : kError);
        w.writeTextElement(QStringLiteral("Meldung"), ok ? QStringLiteral("Posten ausgeführt") : problems[i]);
        w.writeEndElement();
    }
    w.writeEndElement();
    if (good == members.size()) {
        r.text = QStringLiteral("Sammelauftrag mit %1 Posten angenommen").arg(good);
    } else if (good > 0) {
        r.rc = kPartial;
        r.text = QStringLiteral("%1 von %2 Posten abgelehnt").arg(members.size() - good).arg(members.size());
    } else {
        r.rc = kError;
        r.text = QStringLiteral("Alle Posten abgelehnt");
    }
    return r;
}

JobResult SimJobRunner::euTransfer(SimAccount& a, SimCustomer& c, const XmlNode& el)
{
    const QString name = el.childText(QStringLiteral("Empfaenger/Name"));
    const QString bic = el.childText(QStringLiteral("Empfaenger/BIC"));
    QString iban = el.childText(QStringLiteral("Empfaenger/IBAN")).remove(QLatin1Char(' ')).toUpper();
    const QString purpose = el.childText(QStringLiteral("ZweckAZV"));
    qint64 cents = 0;
    if (name.isEmpty() || name.size() > 70)
        return Refused(QStringLiteral("Der Name des Empfängers fehlt oder ist zu lang"));
    if (!platform::ibanValid(iban))
        return Refused(QStringLiteral("Die IBAN \"%1\" ist ungültig").arg(iban));
    if (!BicValid(bic))
        return Refused(QStringLiteral("Der BIC \"%1\" ist ungültig").arg(bic));
    if (!ParseCents(el.childText(QStringLiteral("Betrag")), cents) || cents <= 0)
        return Refused(QStringLiteral("Der Betrag muss größer als 0 sein"));
    if (purpose.size() > 140)
        return Refused(QStringLiteral("Der Verwendungszweck ist länger als 140 Zeichen"));
    if (a.overdraft >= 0 && a.balance - cents < -a.overdraft)
        return Refused(QStringLiteral("Die Kontodeckung reicht nicht aus"));
    JobResult r;
    if (!sign(c, true, r))
        return r;
    Checked chk;
    chk.name = name.left(kPurposeWidth);
    chk.cents = cents;
    chk.blz = bic;
    chk.account = iban;
    for (int i = 0; i < purpose.size(); i += kPurposeWidth)
        chk.purpose.append(purpose.mid(i, kPurposeWidth));
    // A German IBAN names bank code and account: an order to the simulator's own customers arrives there.
    if (iban.startsWith(QLatin1String("DE")) && iban.size() == 22) {
        QString number = iban.mid(12);
        while (number.startsWith(QLatin1Char('0')))
            number.remove(0, 1);
        chk.internal = s.account(iban.mid(4, 8), number);
        if (chk.internal == &a)
            chk.internal = nullptr;
    }
    transfer(a, chk, false, m_today);
    QXmlStreamWriter w(&r.body);
    Empty(w, QStringLiteral("EU_UEBERWEISUNG"));
    r.text = QStringLiteral("EU-Überweisung angenommen");
    return r;
}

JobResult SimJobRunner::createOrder(SimAccount& a, SimCustomer& c, bool standing, const XmlNode& el)
{
    Checked chk;
    const QString problem = checkPayment(a, el, chk, false);
    if (!problem.isEmpty() && problem != QLatin1String("Die Kontodeckung reicht nicht aus"))
        return Refused(problem);
    SimOrder o;
    o.standing = standing;
    o.name = chk.name;
    o.blz = chk.blz;
    o.account = chk.account;
    o.cents = chk.cents;
    o.currency = a.currency;
    o.purpose = chk.purpose;
    o.textKey = el.childText(QStringLiteral("Textschluessel"));
    const QString confirm = el.childText(QStringLiteral("Buchungsbestaetigung"));
    o.confirm = confirm == QLatin1String("true") ? 1 : confirm == QLatin1String("false") ? 0 : -1;
    if (standing) {
        o.first = ParseIsoDate(el.childText(QStringLiteral("Anfangstermin")));
        o.last = ParseIsoDate(el.childText(QStringLiteral("Endetermin")));
        o.months = el.childText(QStringLiteral("Monatsrhythmus")).toInt();
        o.weeks = el.childText(QStringLiteral("Wochenrhythmus")).toInt();
        o.day = el.childText(QStringLiteral("ScheduledDate")).toInt();
        if (!o.first.isValid() || o.first <= m_today)
            return Refused(QStringLiteral("Die Erstausführung muss nach dem heutigen Tag liegen"));
        if (!((o.months >= 1 && o.months <= 12 && o.weeks == 0) || (o.weeks >= 1 && o.weeks <= 52 && o.months == 0)))
            return Refused(QStringLiteral("Der Turnus des Dauerauftrags fehlt oder ist ungültig"));
        if (o.day < 0 || o.day > 31)
            return Refused(QStringLiteral("Der Ausführungstag ist ungültig"));
        if (o.last.isValid() && o.last < o.first)
            return Refused(QStringLiteral("Die letzte Ausführung liegt vor der ersten"));
    } else {
        o.first = ParseIsoDate(el.childText(QStringLiteral("Termin")));
        if (!o.first.isValid() || o.first <= m_today)
            return Refused(QStringLiteral("Der Termin muss nach dem heutigen Tag liegen"));
        if (o.first > m_today.addDays(360))
            return Refused(QStringLiteral("Der Termin liegt mehr als 360 Tage in der Zukunft"));
    }
    JobResult r;
    if (!sign(c, true, r))
        return r;
    o.id = QStringLiteral("%1%2").arg(standing ? QStringLiteral("DA") : QStringLiteral("TUE")).arg(s.nextOrderId++, 6, 10, QLatin1Char('0'));
    a.orders.append(o);
    QXmlStreamWriter w(&r.body);
    w.writeStartElement(standing ? QStringLiteral("DAUERAUFTRAG_ANLEGEN") : QStringLiteral("TERMINUEBERW_ANLEGEN"));
    w.writeTextElement(standing ? QStringLiteral("DA-ID") : QStringLiteral("TUe-ID"), o.id);
    w.writeEndElement();
    r.text = standing ? QStringLiteral("Dauerauftrag eingerichtet") : QStringLiteral("Terminüberweisung eingerichtet");
    return r;
}

JobResult SimJobRunner::deleteOrder(SimAccount& a, SimCustomer& c, bool standing, const XmlNode& el)
{
    const QString id = el.childText(standing ? QStringLiteral("DA-ID") : QStringLiteral("TUe-ID"));
    const QString blz = el.childText(QStringLiteral("Empfaenger/BLZ"));
    const QString account = el.childText(QStringLiteral("Empfaenger/KontoNummer"));
    qint64 cents = -1;
    ParseCents(el.childText(QStringLiteral("Betrag")), cents);
    qsizetype found = -1;
    for (qsizetype i = 0; i < a.orders.size() && found < 0; ++i) {
        const SimOrder& o = a.orders[i];
        if (o.standing != standing)
            continue;
        // Without the bank's ID the order is found by recipient and amount.
        if (id.isEmpty() ? (o.blz == blz && o.account == account && o.cents == cents) : o.id == id)
            found = i;
    }
    if (found < 0)
        return Refused(standing ? QStringLiteral("Der Dauerauftrag ist bei der Bank nicht vorhanden")
                                : QStringLiteral("Die Terminüberweisung ist bei der Bank nicht vorhanden"));
    JobResult r;
    if (!sign(c, true, r))
        return r;
    a.orders.removeAt(found);
    QXmlStreamWriter w(&r.body);
    Empty(w, standing ? QStringLiteral("DAUERAUFTRAG_LOESCHEN") : QStringLiteral("TERMINUEBERW_LOESCHEN"));
    r.text = standing ? QStringLiteral("Dauerauftrag gelöscht") : QStringLiteral("Terminüberweisung gelöscht");
    return r;
}

JobResult SimJobRunner::listOrders(const SimAccount& a, bool standing)
{
    JobResult r;
    QXmlStreamWriter w(&r.body);
    w.writeStartElement(standing ? QStringLiteral("DAUERAUFTRAEGE_ANZEIGEN") : QStringLiteral("TERMINUEBERW_ANZEIGEN"));
    int n = 0;
    for (const SimOrder& o : a.orders) {
        if (o.standing != standing)
            continue;
        ++n;
        w.writeStartElement(standing ? QStringLiteral("Dauerauftrag") : QStringLiteral("TERMINUEBERWEISUNG"));
        Recipient(w, o.name, o.blz, o.account);
        Amount(w, QStringLiteral("Betrag"), o.cents, o.currency);
        if (standing) {
            w.writeTextElement(QStringLiteral("DA-ID"), o.id);
            w.writeTextElement(QStringLiteral("Anfangstermin"), Iso(o.first));
            if (o.last.isValid())
                w.writeTextElement(QStringLiteral("Endetermin"), Iso(o.last));
            if (o.weeks > 0)
                w.writeTextElement(QStringLiteral("Wochenrhythmus"), QString::number(o.weeks));
            else
                w.writeTextElement(QStringLiteral("Monatsrhythmus"), QString::number(o.months > 0 ? o.months : 1));
            w.writeTextElement(QStringLiteral("ScheduledDate"), QString::number(o.day > 0 ? o.day : o.first.day()));
        } else {
            w.writeTextElement(QStringLiteral("TUe-ID"), o.id);
            w.writeTextElement(QStringLiteral("Termin"), Iso(o.first));
        }
        w.writeTextElement(QStringLiteral("Textschluessel"), o.textKey);
        if (!o.textKeyExt.isEmpty())
            w.writeTextElement(QStringLiteral("Textschluesselergaenzung"), o.textKeyExt);
        if (o.confirm >= 0)
            w.writeTextElement(QStringLiteral("Buchungsbestaetigung"), o.confirm ? QStringLiteral("true") : QStringLiteral("false"));
        for (const QString& line : o.purpose)
            w.writeTextElement(QStringLiteral("Zweck"), line);
        w.writeEndElement();
    }
    w.writeEndElement();
    r.text = QStringLiteral("%1 Aufträge im Bestand").arg(n);
    return r;
}

JobResult SimJobRunner::depot(const SimAccount& a)
{
    if (a.type != QLatin1String("ktDepot") && a.depot.isEmpty())
        return Refused(QStringLiteral("Das Konto %1 ist kein Depot").arg(a.number));
    JobResult r;
    QXmlStreamWriter w(&r.body);
    w.writeStartElement(QStringLiteral("ORDER_DEPCONTENT"));
    qint64 total = 0;
    struct Pos {
        const SimHolding* h;
        double price;
        QString currency;
        double rate;
        qint64 value;
    };
    QList<Pos> positions;
    for (const SimHolding& h : a.depot) {
        Pos p{&h, h.price, h.currency, 1.0, 0};
        for (const SimSecurity& sec : s.quotes.securities)
            if (sec.wkn == h.wkn && !sec.closes.isEmpty()) {
                bool ok = false;
                const double v = std::prev(sec.closes.end()).value().toDouble(&ok);
                if (ok)
                    p.price = v;
            }
        if (p.currency != QLatin1String("EUR"))
            p.rate = s.quotes.rates.value(p.currency, 1.0);
        p.value = qRound64(h.quantity * p.price * p.rate * 100.0);
        total += p.value;
        positions.append(p);
    }
    Amount(w, QStringLiteral("Depotstand"), total, a.currency);
    for (const Pos& p : positions) {
        w.writeStartElement(QStringLiteral("Position"));
        w.writeTextElement(QStringLiteral("WKN"), p.h->wkn);
        w.writeTextElement(QStringLiteral("WertpapierName"), p.h->name);
        w.writeTextElement(QStringLiteral("Menge"), QString::number(p.h->quantity, 'f', 4));
        w.writeTextElement(QStringLiteral("Mengenzusatz"), p.h->unit);
        w.writeStartElement(QStringLiteral("Kurs"));
        w.writeAttribute(QStringLiteral("Waehrung"), p.currency);
        w.writeCharacters(QString::number(p.price, 'f', 4));
        w.writeEndElement();
        w.writeTextElement(QStringLiteral("Wechselkurs"), QString::number(p.rate, 'f', 6));
        Amount(w, QStringLiteral("Marktwert"), p.value, a.currency);
        w.writeTextElement(QStringLiteral("VerkaufMoeglich"), QStringLiteral("true"));
        w.writeEndElement();
    }
    w.writeEndElement();
    r.text = QStringLiteral("%1 Positionen").arg(positions.size());
    return r;
}

JobResult SimJobRunner::adminJob(SimAccount& a, SimCustomer& c, const QString& kind, const XmlNode& el, const SimAccessKind* access)
{
    JobResult r;
    QXmlStreamWriter w(&r.body);
    const bool underAdmin = kind != QLatin1String("ACCOUNT_INFO");
    if (kind == QLatin1String("MITTEILUNG-AN-BANK")) {
        const QString text = el.childText(QStringLiteral("MitteilungsText"));
        if (text.isEmpty())
            return Refused(QStringLiteral("Die Mitteilung ist leer"));
        if (!sign(c, false, r))
            return r;
        s.messages.append(QStringLiteral("%1 %2: %3").arg(Iso(m_today), a.number, text));
        r.text = QStringLiteral("Mitteilung übermittelt");
    } else if (kind == QLatin1String("PIN-AENDERUNG")) {
        QString oldPin, newPin;
        if (c.pinLocked)
            return Refused(QStringLiteral("Die PIN ist gesperrt"));
        if (!m_bank.OnSecret)
            return Refused(QStringLiteral("PIN-Eingabe nicht möglich"));
        if (!m_bank.OnSecret(QStringLiteral("PIN"), oldPin) || !m_bank.OnSecret(QStringLiteral("NEUE PIN"), newPin))
            return Refused(QStringLiteral("PIN-Eingabe abgebrochen"), kCancelled);
        if (!SecretMatches(c.pinSalt, c.pinHash, oldPin))
            return Refused(QStringLiteral("Die PIN ist falsch"));
        if (newPin.size() < 5 || !AllDigits(newPin, 5, 10))
            return Refused(QStringLiteral("Die neue PIN muss aus 5 bis 10 Ziffern bestehen"));
        c.pinSalt = NewSalt();
        c.pinHash = SecretHash(c.pinSalt, newPin);
        r.text = QStringLiteral("PIN geändert");
    } else if (kind == QLatin1String("PIN-SPERRE")) {
        if (!sign(c, false, r))
            return r;
        c.pinLocked = true;
        r.text = QStringLiteral("PIN gesperrt");
    } else if (kind == QLatin1String("TAN-LISTE_ANFORDERUNG")) {
        if (!sign(c, false, r))
            return r;
        c.pendingTans.clear();
        for (int i = 0; i < 100; ++i)
            c.pendingTans.append(NewSalt().left(6).toUpper());
        r.text = QStringLiteral("Neue TAN-Liste %1 wird zugeschickt").arg(c.tanListNumber + 1);
    } else if (kind == QLatin1String("TAN-LISTE_FREISCHALTUNG")) {
        if (c.pendingTans.isEmpty())
            return Refused(QStringLiteral("Es liegt keine neue TAN-Liste vor"));
        if (!sign(c, false, r))
            return r;
        c.tans = c.pendingTans;
        c.pendingTans.clear();
        c.usedTans.clear();
        c.usedTanTimes.clear();
        c.usedTanJobs.clear();
        c.tanListLocked = false;
        ++c.tanListNumber;
        r.text = QStringLiteral("TAN-Liste %1 freigeschaltet").arg(c.tanListNumber);
    } else if (kind == QLatin1String("TAN-LISTE_SPERRUNG")) {
        if (!sign(c, false, r))
            return r;
        c.tanListLocked = true;
        r.text = QStringLiteral("TAN-Liste gesperrt");
    } else if (kind == QLatin1String("TAN-LISTE_ANZEIGEN")) {
        if (!sign(c, false, r))
            return r;
        int left = 0;
        for (const QString& t : c.tans)
            left += c.usedTans.contains(t) ? 0 : 1;
        w.writeStartElement(QStringLiteral("KONTOADMIN"));
        w.writeStartElement(kind);
        w.writeTextElement(QStringLiteral("ListenNummer"), QString::number(c.tanListNumber));
        w.writeTextElement(QStringLiteral("TAN-Listennummer"), QString::number(c.tanListNumber));
        w.writeTextElement(QStringLiteral("VerfuegbareTans"), QString::number(left));
        w.writeTextElement(QStringLiteral("Gesperrt"), c.tanListLocked ? QStringLiteral("true") : QStringLiteral("false"));
        w.writeStartElement(QStringLiteral("Zustandskennzeichen"));
        w.writeAttribute(QStringLiteral("Text"), c.tanListLocked ? QStringLiteral("gesperrt") : QStringLiteral("aktiv"));
        w.writeEndElement();
        // The used TANs of the list, as the bank reports them: number, day and time, the job.
        for (int i = 0; i < c.usedTans.size(); ++i) {
            const QDateTime wann = QDateTime::fromString(c.usedTanTimes.value(i), Qt::ISODate);
            w.writeStartElement(QStringLiteral("TAN-Information"));
            w.writeTextElement(QStringLiteral("TAN"), c.usedTans[i]);
            if (wann.isValid()) {
                w.writeTextElement(QStringLiteral("Verbrauchsdatum"), wann.date().toString(QStringLiteral("dd.MM.yyyy")));
                w.writeTextElement(QStringLiteral("Verbrauchsuhrzeit"), wann.time().toString(QStringLiteral("HHmmss")));
            }
            w.writeStartElement(QStringLiteral("Verbrauchskennzeichen"));
            w.writeAttribute(QStringLiteral("Text"), c.usedTanJobs.value(i).isEmpty() ? QStringLiteral("verbraucht") : c.usedTanJobs.value(i));
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
        r.text = QStringLiteral("%1 TANs verfügbar").arg(left);
        return r;
    } else if (kind == QLatin1String("ACCOUNT_INFO")) {
        w.writeStartElement(kind);
        for (const QString& gv : JobsOf(*access))
            w.writeTextElement(QStringLiteral("GV"), gv);
        w.writeEndElement();
        r.text = QStringLiteral("Unterstützte Geschäftsvorfälle");
        return r;
    } else {
        return Refused(QStringLiteral("Unbekannter Geschäftsvorfall %1").arg(kind));
    }
    if (underAdmin) {
        w.writeStartElement(QStringLiteral("KONTOADMIN"));
        Empty(w, kind);
        w.writeEndElement();
    }
    return r;
}

// ---- admin, quote service, offline ----

void SimJobRunner::accessKinds(QXmlStreamWriter& w, const SimBankInfo& b) const
{
    w.writeStartElement(QStringLiteral("ZugangsArten"));
    for (const SimAccessKind& k : b.accessKinds) {
        w.writeStartElement(k.key);
        w.writeStartElement(QStringLiteral("GVs"));
        for (const QString& gv : JobsOf(k)) {
            if (gv == QLatin1String("UMSAETZE"))
                w.writeTextElement(QStringLiteral("KAZ"), QString::number(kUmsatzTage));
            for (const QString& code : GvCodes().value(gv))
                Empty(w, code);
        }
        w.writeEndElement();
        for (const SimParam& p : k.params) {
            w.writeStartElement(QStringLiteral("Params"));
            w.writeTextElement(QStringLiteral("ParamName"), p.name);
            if (!p.type.isEmpty())
                w.writeTextElement(QStringLiteral("ParamType"), p.type);
            if (p.maxLength > 0)
                w.writeTextElement(QStringLiteral("MaxLength"), QString::number(p.maxLength));
            if (p.optional)
                Empty(w, QStringLiteral("Optional"));
            if (p.crypted)
                Empty(w, QStringLiteral("Crypted"));
            w.writeTextElement(QStringLiteral("DefaultValue"), p.defaultValue);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

QString SimJobRunner::admin(const XmlNode& adm)
{
    QString body;
    QString rc = kOk, text = QStringLiteral("Ok");
    QXmlStreamWriter w(&body);
    w.writeStartElement(QStringLiteral("AdminTransaction"));
    if (const XmlNode* setup = adm.child(QStringLiteral("AccountSetup"))) {
        const XmlNode* step = setup->child(QStringLiteral("AccountSetup1"));
        const bool second = !step;
        if (second)
            step = setup->child(QStringLiteral("AccountSetup2"));
        const QString blz = step ? step->childText(QStringLiteral("BLZ")) : QString();
        const QString type = step ? step->childText(QStringLiteral("KontoTyp")) : QString();
        const SimBankInfo* bank = s.bank(blz);
        if (!step) {
            rc = kError;
            text = QStringLiteral("Unbekannte Einrichtungsanfrage");
        } else if (!bank) {
            rc = kError;
            text = QStringLiteral("Die Bank mit der BLZ %1 wird von der Komponente nicht unterstützt").arg(blz);
        } else if (!bank->accountTypes.isEmpty() && !bank->accountTypes.contains(type)) {
            rc = kError;
            text = QStringLiteral("Der Kontotyp %1 wird von der Bank %2 nicht unterstützt").arg(type, blz);
        } else if (second && !step->has(QStringLiteral("NoValidation"))) {
            // The account check: the account, the access kind and the parameters marked as user id and PIN.
            const QString number = step->childText(QStringLiteral("KontoNummer"));
            const QString key = step->childText(QStringLiteral("ZugangsArt"));
            const SimAccessKind* access = nullptr;
            for (const SimAccessKind& k : bank->accessKinds)
                if (k.key == key)
                    access = &k;
            SimCustomer* cust = s.customerOf(blz, number);
            QString problem;
            if (!s.account(blz, number))
                problem = QStringLiteral("Das Konto %1 ist bei der Bank nicht bekannt").arg(number);
            else if (!access)
                problem = QStringLiteral("Die Zugangsart \"%1\" wird nicht angeboten").arg(key);
            else if (!cust)
                problem = QStringLiteral("Für das Konto %1 besteht kein Online-Zugang").arg(number);
            else {
                const QList<const XmlNode*> values = step->childrenNamed(QStringLiteral("Params"));
                for (qsizetype i = 0; i < access->params.size() && problem.isEmpty(); ++i) {
                    const SimParam& p = access->params[i];
                    QString value;
                    for (qsizetype j = 0; j < values.size(); ++j)
                        if (values[j]->attribute(QStringLiteral("Feldname")) == p.name || (j == i && values[j]->attribute(QStringLiteral("Feldname")).isEmpty()))
                            value = values[j]->text;
                    if (p.role == QLatin1String("user") && value != cust->userId)
                        problem = QStringLiteral("Die Benutzerkennung ist der Bank nicht bekannt");
                    else if (p.role == QLatin1String("pin") && !SecretMatches(cust->pinSalt, cust->pinHash, value))
                        problem = QStringLiteral("Die PIN ist falsch");
                }
            }
            if (!problem.isEmpty()) {
                rc = kValidation;
                text = problem;
            }
        }
        if (rc == kOk) {
            w.writeStartElement(QStringLiteral("AccountSetup"));
            w.writeStartElement(second ? QStringLiteral("AccountSetup2") : QStringLiteral("AccountSetup1"));
            accessKinds(w, *bank);
            w.writeEndElement();
            w.writeEndElement();
        }
    } else if (const XmlNode* avail = adm.child(QStringLiteral("AvailableBanks"))) {
        const QString type = avail->childText(QStringLiteral("KontoTyp"));
        w.writeStartElement(QStringLiteral("AvailableBanks"));
        for (const SimBankInfo& b : s.banks) {
            if (!b.accountTypes.isEmpty() && !b.accountTypes.contains(type))
                continue;
            w.writeStartElement(QStringLiteral("Bank"));
            w.writeTextElement(QStringLiteral("BLZ"), b.blz);
            w.writeTextElement(QStringLiteral("Name"), b.name);
            w.writeTextElement(QStringLiteral("FullName"), b.fullName);
            w.writeTextElement(QStringLiteral("Waehrung"), b.currency);
            w.writeEndElement();
        }
        w.writeEndElement();
    } else if (const XmlNode* up = adm.child(QStringLiteral("UploadAccounts"))) {
        for (const XmlNode* acc : up->childrenNamed(QStringLiteral("Account")))
            if (!s.bank(acc->childText(QStringLiteral("BLZ")))) {
                rc = kError;
                text = QStringLiteral("Die Bank mit der BLZ %1 wird von der Komponente nicht unterstützt").arg(acc->childText(QStringLiteral("BLZ")));
            }
        Empty(w, QStringLiteral("UploadAccounts"));
        if (rc == kOk && !m_bank.registerAccounts(*up)) {
            rc = kError;
            text = QStringLiteral("Die Datei der Komponente ist nicht beschreibbar");
        }
    } else {
        rc = kError;
        text = QStringLiteral("Unbekannte Verwaltungsanfrage");
    }
    w.writeEndElement();
    return QStringLiteral("<BC_RESPONSE>") + header(rc, text) + (rc == kOk ? body : QString()) + QStringLiteral("</BC_RESPONSE>");
}

QString SimJobRunner::quoteService(const XmlNode& svc)
{
    const QString user = svc.childText(QStringLiteral("ServiceUserName"));
    const QString password = svc.childText(QStringLiteral("ServicePassword"));
    if (s.quotes.user.isEmpty() || user != s.quotes.user || !SecretMatches(s.quotes.passwordSalt, s.quotes.passwordHash, password))
        return QStringLiteral("<BC_RESPONSE>") + header(kError, QStringLiteral("Anmeldung am Kursdienst fehlgeschlagen")) +
               QStringLiteral("</BC_RESPONSE>");
    progress(QStringLiteral("Kurse werden abgefragt"));
    const XmlNode* request = svc.child(QStringLiteral("MarketMaker/request"));
    const int days = request ? qBound(1, request->attribute(QStringLiteral("days")).toInt(), 365) : 1;
    const QLocale german(QLocale::German, QLocale::Germany);
    QString body;
    QXmlStreamWriter w(&body);
    w.writeStartElement(QStringLiteral("TrandorService"));
    w.writeStartElement(QStringLiteral("MarketMaker"));
    w.writeStartElement(QStringLiteral("result"));
    const QList<const XmlNode*> items = request ? request->childrenNamed(QStringLiteral("item")) : QList<const XmlNode*>();
    if (items.isEmpty()) {
        w.writeStartElement(QStringLiteral("error"));
        w.writeAttribute(QStringLiteral("id"), QStringLiteral("3000"));
        w.writeEndElement();
    }
    for (const XmlNode* item : items) {
        const QString wkn = item->attribute(QStringLiteral("wkn")), isin = item->attribute(QStringLiteral("isin"));
        const SimSecurity* sec = nullptr;
        for (const SimSecurity& x : s.quotes.securities)
            if ((!wkn.isEmpty() && x.wkn == wkn) || (!isin.isEmpty() && x.isin == isin))
                sec = &x;
        w.writeStartElement(QStringLiteral("item"));
        w.writeAttribute(QStringLiteral("wkn"), sec ? sec->wkn : wkn);
        w.writeAttribute(QStringLiteral("isin"), sec ? sec->isin : isin);
        w.writeAttribute(QStringLiteral("currency"), sec ? sec->currency : item->attribute(QStringLiteral("currency")));
        if (!sec) {
            w.writeStartElement(QStringLiteral("error"));
            w.writeAttribute(QStringLiteral("id"), QStringLiteral("2000"));
            w.writeEndElement();
        } else {
            if (sec->currency != QLatin1String("EUR") && s.quotes.rates.contains(sec->currency)) {
                w.writeStartElement(QStringLiteral("exchangerate"));
                w.writeAttribute(QStringLiteral("value"), QString::number(s.quotes.rates.value(sec->currency), 'f', 6));
                w.writeAttribute(QStringLiteral("date"), german.toString(m_today, QStringLiteral("dd.MM.yyyy")));
                w.writeEndElement();
            }
            QMap<QDate, QString> closes = sec->closes;
            if (!closes.contains(m_today))
                if (const QString heute = SimulatedClose(*sec, m_today); !heute.isEmpty())
                    closes.insert(m_today, heute);
            for (auto it = closes.lowerBound(m_today.addDays(1 - days)); it != closes.end() && it.key() <= m_today; ++it) {
                w.writeStartElement(QStringLiteral("close"));
                w.writeAttribute(QStringLiteral("date"), it.key().toString(QStringLiteral("dd.MM.yyyy")));
                w.writeAttribute(QStringLiteral("value"), QuoteText(it.value()));
                w.writeEndElement();
            }
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    return QStringLiteral("<BC_RESPONSE>") + header(kOk, QStringLiteral("Kurse geliefert")) + body + QStringLiteral("</BC_RESPONSE>");
}

QString SimJobRunner::offline(const XmlNode& off)
{
    QString body, rc = kOk, text = QStringLiteral("Ok");
    QXmlStreamWriter w(&body);
    w.writeStartElement(QStringLiteral("OfflineService"));
    if (off.has(QStringLiteral("Geldkarte"))) {
        if (!s.card.present) {
            rc = kError;
            text = QStringLiteral("Keine Geldkarte im Chipkartenleser");
        } else {
            w.writeStartElement(QStringLiteral("Geldkarte"));
            w.writeTextElement(QStringLiteral("Kartennummer"), s.card.number);
            w.writeTextElement(QStringLiteral("Bankleitzahl"), s.card.blz);
            w.writeTextElement(QStringLiteral("Waehrung"), s.card.currency);
            w.writeTextElement(QStringLiteral("Endsaldo"), CentsText(s.card.balance));
            for (const SimCardTransaction& t : s.card.transactions) {
                w.writeStartElement(QStringLiteral("Transaction"));
                w.writeTextElement(QStringLiteral("Datum"), Iso(t.date));
                w.writeTextElement(QStringLiteral("Betrag"), CentsText(t.cents));
                w.writeTextElement(QStringLiteral("ID"), QString::number(t.id));
                w.writeTextElement(QStringLiteral("Typ"), t.kind);
                w.writeTextElement(QStringLiteral("TerminalID"), t.terminal);
                w.writeEndElement();
            }
            w.writeEndElement();
        }
    } else if (const XmlNode* hbci = off.child(QStringLiteral("HBCI"))) {
        w.writeStartElement(QStringLiteral("HBCI"));
        if (const XmlNode* list = hbci->child(QStringLiteral("AccountsList"))) {
            const QString blz = list->childText(QStringLiteral("BLZ"));
            w.writeStartElement(QStringLiteral("AccountsList"));
            for (const SimCustomer& c : s.customers) {
                if (c.blz != blz)
                    continue;
                for (const QString& number : c.accounts) {
                    const SimAccount* a = s.account(blz, number);
                    if (!a)
                        continue;
                    w.writeStartElement(QStringLiteral("Account"));
                    w.writeTextElement(QStringLiteral("HauptBLZ"), blz);
                    w.writeTextElement(QStringLiteral("Kontonummer"), number);
                    w.writeTextElement(QStringLiteral("Inhaber"), a->name);
                    w.writeTextElement(QStringLiteral("Inhaber2"), QString());
                    w.writeTextElement(QStringLiteral("Waehrung"), a->currency);
                    w.writeTextElement(QStringLiteral("Produktbezeichnung"), a->type);
                    w.writeTextElement(QStringLiteral("Benutzerkennung"), c.userId);
                    w.writeEndElement();
                }
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    } else {
        rc = kError;
        text = QStringLiteral("Unbekannter Offline-Dienst");
    }
    w.writeEndElement();
    return QStringLiteral("<BC_RESPONSE>") + header(rc, text) + (rc == kOk ? body : QString()) + QStringLiteral("</BC_RESPONSE>");
}

// ---- the component ----

namespace {

// The copy of a request that is kept: the quote password, the PIN-like parameters and any element
// that plainly carries a secret become "***".
void Mask(XmlNode& n, const SimState& s, const SimBankInfo* bank, QString accessKey)
{
    static const QStringList secretNames = {QStringLiteral("ServicePassword"), QStringLiteral("PIN"), QStringLiteral("TAN"),
                                            QStringLiteral("Passwort"), QStringLiteral("Password")};
    if (secretNames.contains(n.name, Qt::CaseInsensitive)) {
        n.text = QStringLiteral("***");
        n.children.clear();
        return;
    }
    // A step of the account set-up names its bank and access kind for its parameters.
    if (n.has(QStringLiteral("BLZ")) && n.has(QStringLiteral("ZugangsArt"))) {
        for (const SimBankInfo& b : s.banks)
            if (b.blz == n.childText(QStringLiteral("BLZ")))
                bank = &b;
        accessKey = n.childText(QStringLiteral("ZugangsArt"));
    }
    int index = 0;
    for (XmlNode& c : n.children) {
        if (c.name == QLatin1String("Params") && !c.has(QStringLiteral("ParamName"))) {
            const QString field = c.attribute(QStringLiteral("Feldname"));
            bool secret = true; // unknown parameters are treated as secret
            if (bank)
                for (const SimAccessKind& k : bank->accessKinds)
                    if (k.key == accessKey || accessKey.isEmpty())
                        for (qsizetype i = 0; i < k.params.size(); ++i)
                            if (field.isEmpty() ? i == index : k.params[i].name == field)
                                secret = k.params[i].crypted || k.params[i].role == QLatin1String("pin");
            ++index;
            if (secret)
                c.text = QStringLiteral("***");
            continue;
        }
        Mask(c, s, bank, accessKey);
    }
}

} // namespace

SimulatedBank::SimulatedBank(const QString& stateDir, const QString& scenarioFile)
    : m_dir(stateDir)
{
    QDir().mkpath(m_dir);
    m_stand = QFileInfo(stateFile()).lastModified();
    QFile f(stateFile());
    if (f.open(QIODevice::ReadOnly)) {
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        QString error;
        SimState loaded;
        if (doc.isObject() && StateFromJson(doc.object(), loaded, error) && (scenarioFile.isEmpty() || loaded.scenario == scenarioFile)) {
            m_state = loaded;
            return;
        }
    }
    if (!scenarioFile.isEmpty())
        loadScenario(scenarioFile);
}

QString SimulatedBank::stateFile() const { return QDir(m_dir).filePath(QStringLiteral("state.json")); }

bool SimulatedBank::loadScenario(const QString& file, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Szenario %1 nicht lesbar").arg(file);
        return false;
    }
    if (!loadScenarioJson(f.readAll(), error))
        return false;
    m_state.scenario = file;
    return save(error);
}

bool SimulatedBank::loadScenarioJson(const QByteArray& json, QString* error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    QString why;
    SimState fresh;
    if (!doc.isObject()) {
        why = QStringLiteral("Szenario ist kein JSON-Objekt: %1").arg(pe.errorString());
    } else if (StateFromJson(doc.object(), fresh, why)) {
        // Orders held before today count as executed: the scenario's turnovers already show them.
        if (!fresh.lastRun.isValid())
            fresh.lastRun = now().date();
        QMutexLocker lock(&m_stateMutex);
        m_state = fresh;
        return true;
    }
    if (error)
        *error = why;
    return false;
}

void SimulatedBank::injectFault(const SimFault& fault)
{
    QMutexLocker lock(&m_stateMutex);
    m_state.faults.append(fault);
}

bool SimulatedBank::addTurnover(const QString& blz, const QString& account, const SimTurnover& t)
{
    QMutexLocker lock(&m_stateMutex);
    SimAccount* a = m_state.account(blz, account);
    if (!a || !t.booked.isValid())
        return false;
    a->turnovers.append(t);
    a->balance += t.cents;
    return true;
}

bool SimulatedBank::addOrder(const QString& blz, const QString& account, SimOrder o)
{
    QMutexLocker lock(&m_stateMutex);
    SimAccount* a = m_state.account(blz, account);
    if (!a || !o.first.isValid())
        return false;
    if (o.id.isEmpty())
        o.id = QStringLiteral("%1%2").arg(o.standing ? QStringLiteral("DA") : QStringLiteral("TUE")).arg(m_state.nextOrderId++, 6, 10, QLatin1Char('0'));
    a->orders.append(o);
    return true;
}

void SimulatedBank::addQuote(const QString& wkn, const QDate& date, const QString& value)
{
    QMutexLocker lock(&m_stateMutex);
    for (SimSecurity& sec : m_state.quotes.securities)
        if (sec.wkn == wkn) {
            sec.closes.insert(date, value);
            return;
        }
    SimSecurity sec;
    sec.wkn = wkn;
    sec.closes.insert(date, value);
    m_state.quotes.securities.append(sec);
}

void SimulatedBank::advanceClock(int days)
{
    setFixedNow(now().addDays(days));
    executeDue();
}

void SimulatedBank::executeDue()
{
    QMutexLocker lock(&m_stateMutex);
    const QDate today = now().date();
    for (SimAccount& a : m_state.accounts) {
        for (qsizetype i = 0; i < a.orders.size();) {
            SimOrder& o = a.orders[i];
            QDate after = m_state.lastRun;
            if (o.done.isValid() && (!after.isValid() || o.done > after))
                after = o.done;
            for (const QDate& d : DueDates(o, after, today)) {
                SimAccount* to = m_state.bank(o.blz) ? m_state.account(o.blz, o.account) : nullptr;
                SimTurnover out;
                out.booked = out.value = d;
                out.cents = -o.cents;
                out.currency = a.currency;
                out.name = o.name;
                out.blz = o.blz;
                out.account = o.account;
                out.purpose = o.purpose;
                out.textKey = o.standing ? 52 : 20;
                out.gvCode = o.standing ? QStringLiteral("052") : QStringLiteral("020");
                a.turnovers.append(out);
                a.balance -= o.cents;
                if (to && to != &a) {
                    SimTurnover in = out;
                    in.cents = o.cents;
                    in.name = a.name.left(kPurposeWidth);
                    in.blz = a.blz;
                    in.account = a.number;
                    in.textKey = 51;
                    in.gvCode = QStringLiteral("051");
                    to->turnovers.append(in);
                    to->balance += o.cents;
                }
                o.done = d;
            }
            const bool finished = !o.standing ? o.first <= today : (o.last.isValid() && o.last <= today);
            if (finished)
                a.orders.removeAt(i);
            else
                ++i;
        }
    }
    if (!m_state.lastRun.isValid() || m_state.lastRun < today)
        m_state.lastRun = today;
}

QStringList SimulatedBank::requestsReceived() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_state.requests;
}

int SimulatedBank::acceptedOrders(const QString& jobId) const
{
    QMutexLocker lock(&m_stateMutex);
    return int(std::count_if(m_state.accepted.begin(), m_state.accepted.end(), [&](const SimAcceptedOrder& a) { return a.jobId == jobId; }));
}

bool SimulatedBank::save(QString* error) const
{
    QSaveFile f(stateFile());
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(StateToJson(m_state)).toJson(QJsonDocument::Compact));
        if (f.commit()) {
            m_stand = QFileInfo(stateFile()).lastModified();
            return true;
        }
    }
    if (error)
        *error = QStringLiteral("Zustand %1 nicht speicherbar: %2").arg(stateFile(), f.errorString());
    return false;
}

// Its own lock: the program may set the path while a request runs (and waits for cancel).
void SimulatedBank::setTdbPfad(const QString& path)
{
    QMutexLocker lock(&m_tdbMutex);
    m_tdb = path;
}

QString SimulatedBank::tdbPfad() const
{
    QMutexLocker lock(&m_tdbMutex);
    return m_tdb;
}

bool SimulatedBank::registerAccounts(const XmlNode& upload)
{
    // The client side of the component: which accounts this data file has registered. No parameter
    // values are kept; they may hold access secrets.
    const QString file = tdbPfad();
    if (file.isEmpty())
        return true;
    QJsonObject root;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly))
        root = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray accounts = root.value(QLatin1String("accounts")).toArray();
    for (const XmlNode* acc : upload.childrenNamed(QStringLiteral("Account"))) {
        const QJsonObject entry{{"blz", acc->childText(QStringLiteral("BLZ"))},
                                {"number", acc->childText(QStringLiteral("KontoNummer"))},
                                {"type", acc->childText(QStringLiteral("KontoTyp"))},
                                {"currency", acc->childText(QStringLiteral("Waehrung"))},
                                {"access", acc->childText(QStringLiteral("ZugangsArt"))},
                                {"name", acc->childText(QStringLiteral("KontoName"))}};
        for (qsizetype i = accounts.size() - 1; i >= 0; --i) {
            const QJsonObject old = accounts.at(i).toObject();
            if (old.value(QLatin1String("blz")) == entry.value(QLatin1String("blz")) && old.value(QLatin1String("number")) == entry.value(QLatin1String("number")))
                accounts.removeAt(i);
        }
        accounts.append(entry);
    }
    root[QLatin1String("accounts")] = accounts;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QJsonDocument(root).toJson());
    return out.commit();
}

void SimulatedBank::cancelRequest()
{
    QMutexLocker lock(&m_waitMutex);
    m_cancel = true;
    m_wait.wakeAll();
}

bool SimulatedBank::waitForCancel(int lines)
{
    for (int i = 1; i <= lines; ++i)
        if (OnExecute)
            OnExecute(QStringLiteral("Warte auf Antwort des Bankrechners (%1)").arg(i));
    QMutexLocker lock(&m_waitMutex);
    while (!m_cancel)
        m_wait.wait(&m_waitMutex);
    return true;
}

QString SimulatedBank::answer(const QString& request, bool& failed, QString& error)
{
    XmlNode req;
    QString why;
    const QDate today = now().date();
    if (!ReadXmlTree(request, req, why) || req.name != QLatin1String("BC_REQUEST")) {
        if (why.isEmpty())
            why = QStringLiteral("Die Anfrage ist kein BC_REQUEST");
        m_state.requests.append(QStringLiteral("(nicht lesbare Anfrage, %1 Zeichen)").arg(request.size()));
        QString out;
        QXmlStreamWriter w(&out);
        w.writeStartElement(QStringLiteral("BC_RESPONSE"));
        w.writeStartElement(QStringLiteral("Header"));
        w.writeTextElement(QStringLiteral("Ergebnis"), kError);
        w.writeTextElement(QStringLiteral("Meldung"), why);
        w.writeEndElement();
        w.writeEndElement();
        return out;
    }
    XmlNode masked = req;
    Mask(masked, m_state, nullptr, QString());
    m_state.requests.append(WriteXmlTree(masked));
    if (m_state.requests.size() > kKeptRequests)
        m_state.requests.remove(0, m_state.requests.size() - kKeptRequests);
    SimJobRunner runner(*this, today);
    return runner.run(req, failed, error);
}

// The state another process (pxsimbank, a test) saved since this bank last read or wrote it is read
// again, so a request never overwrites what was added meanwhile.
void SimulatedBank::reloadIfChangedOutside()
{
    const QFileInfo fi(stateFile());
    if (!fi.exists() || fi.lastModified() == m_stand)
        return;
    QFile f(stateFile());
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    SimState loaded;
    QString error;
    if (!doc.isObject() || !StateFromJson(doc.object(), loaded, error)) {
        if (OnExecute)
            OnExecute(QStringLiteral("Zustand %1 nicht lesbar: %2").arg(stateFile(), error));
        return;
    }
    QMutexLocker lock(&m_stateMutex);
    m_state = loaded;
    m_stand = fi.lastModified();
}

bool SimulatedBank::processRequest(const QString& request, QString& response, QString& error)
{
    {
        QMutexLocker lock(&m_waitMutex);
        m_cancel = false;
    }
    reloadIfChangedOutside();
    executeDue();
    response.clear();
    error.clear();
    bool failed = false;
    {
        QMutexLocker lock(&m_stateMutex);
        response = answer(request, failed, error);
    }
    QString saveError;
    if (!save(&saveError) && OnExecute)
        OnExecute(saveError);
    if (failed)
        response.clear();
    return !failed;
}

QString SimBankStateDir() { return joinPath(dataDir(), QStringLiteral("simbank")); }

bool SimBankInstalled()
{
    const QString szenario = InstalledScenarioFile();
    return (!szenario.isEmpty() && QFileInfo::exists(szenario)) || QFileInfo::exists(QDir(SimBankStateDir()).filePath(QStringLiteral("state.json")));
}

QString InstalledScenarioFile()
{
    const QString setting = regReadString(RegRoot::LocalMachine, QStringLiteral("Software\\Korvani\\Trandor"), QStringLiteral("Szenario"));
    if (!setting.isEmpty())
        return setting;
    return joinPath(installDataDir(), QStringLiteral("simbank-demo.json"));
}

std::unique_ptr<IBankingComponent> CreateSimulatedBank(std::function<bool(const QString& what, QString& value)> secretEntry,
                                                       bool callerSigns)
{
    auto bank = std::make_unique<SimulatedBank>(SimBankStateDir(), InstalledScenarioFile());
    bank->OnSecret = std::move(secretEntry);
    bank->CallerSigns = callerSigns;
    return bank;
}

} // namespace px::platform
