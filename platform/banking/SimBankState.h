#pragma once
// The simulated bank's whole state: what a scenario file gives at the start and what the bank keeps
// between requests (saved as JSON in its own folder). Amounts are held in cents.
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace px::platform {

struct SimParam {
    QString name, type, defaultValue;
    QString role; // "user" or "pin": what the account check compares it with
    int maxLength = 0; // 0: not stated
    bool optional = false, crypted = false;
};

struct SimAccessKind {
    QString key;           // "PIN-TAN_Internet", "HBCI", ...
    QStringList jobs;      // supported kind elements ("KONTOSTAND", "UMSAETZE", ...)
    QList<SimParam> params;
};

struct SimBankInfo {
    QString blz, name, fullName, currency = QStringLiteral("EUR");
    QStringList accountTypes; // type keys offered ("ktGiro"); empty: all
    QList<SimAccessKind> accessKinds;
};

struct SimTurnover {
    QDate booked, value;
    qint64 cents = 0;
    QString currency = QStringLiteral("EUR");
    QString name, blz, account, gvCode;
    int textKey = 0;
    QStringList purpose;
};

// A standing order (monthly or weekly) or a scheduled transfer (one date) held at the bank.
struct SimOrder {
    QString id;
    bool standing = true;
    QString name, blz, account;
    qint64 cents = 0;
    QString currency = QStringLiteral("EUR");
    QStringList purpose;
    QString textKey, textKeyExt;
    QDate first, last;  // standing: first and (optional) last date; scheduled: first = the date
    int months = 0, weeks = 0;
    int day = 0;        // day of the month for monthly orders (0: the first date's day)
    QDate done;         // last execution date
    int confirm = -1;   // booking confirmation: -1 not stated, 0 no, 1 yes
};

struct SimHolding {
    QString wkn, name, unit = QStringLiteral("STK");
    double quantity = 0;
    double price = 0; // when the quote service has no close
    QString currency = QStringLiteral("EUR");
};

struct SimAccount {
    QString blz, number, type = QStringLiteral("ktGiro"), currency = QStringLiteral("EUR"), name;
    qint64 balance = 0;
    qint64 overdraft = -1; // credit line in cents; -1: unlimited
    QList<SimTurnover> turnovers;
    QList<SimOrder> orders;
    QList<SimHolding> depot;
};

struct SimCustomer {
    QString blz, userId;
    QString pinSalt, pinHash;
    bool pinLocked = false;
    bool autoSign = false; // the simulated security medium signs by itself (the demo)
    QStringList tans, usedTans, pendingTans;
    // Beside each used TAN: when (ISO date and time) and for which job kind it was used.
    QStringList usedTanTimes, usedTanJobs;
    int tanListNumber = 1;
    bool tanListLocked = false;
    QStringList accounts;
};

struct SimSecurity {
    QString wkn, isin, currency = QStringLiteral("EUR"), name;
    QMap<QDate, QString> closes; // value as decimal text ("n/a" allowed)
};

struct SimQuoteService {
    QString user, passwordSalt, passwordHash;
    QList<SimSecurity> securities;
    QMap<QString, double> rates; // currency -> euros per unit
};

struct SimCardTransaction {
    QDate date;
    qint64 cents = 0;
    int id = 0;
    QString kind = QStringLiteral("gkZahlung"), terminal;
};

struct SimCard {
    QString number, blz, currency = QStringLiteral("EUR");
    qint64 balance = 0;
    QDate validUntil; // invalid: not known
    QList<SimCardTransaction> transactions;
    bool present = false;
};

// A fault waiting for the next matching request (or job, for the job faults).
struct SimFault {
    enum Kind {
        HeaderError,      // header RC_ERROR
        PartialError,     // RC_PARTIALERROR, the jobs in `jobs` refused
        Warning,          // RC_WARNING on one job
        OmitJob,          // one job's answer left out
        DuplicateTurnovers,
        MalformedXml,
        CutOffXml,
        BadDate,          // one turnover entry with an unreadable date
        BadAmount,        // one turnover entry with an unreadable amount
        ValidationAs2,    // account check answered RC_ERRVALIDATIONAS2
        ConnectionFailure,
        Slow,             // `lines` progress lines, then waits for cancel
        Update,           // announces `text` as the location of a newer component
    };
    Kind kind = HeaderError;
    QString job;          // kind element or admin element it waits for; empty: any
    QStringList jobs;     // PartialError: kind elements or IDs refused
    QString text;         // Meldung, or the update location
    int lines = 3;

    static bool kindFromName(const QString& name, Kind& out);
    static QString nameOf(Kind k);
};

struct SimAcceptedOrder {
    QString jobId, kind;
    QDate date;
    // The sender's own reference of the job, the ordering account and the job's answer as sent: a
    // sender that lost the answer asks by reference and gets that answer again.
    QString reference, blz, account, answer;
};

struct SimState {
    QString scenario;   // file the state was seeded from
    QDate lastRun;      // the day up to which held orders were executed
    QList<SimBankInfo> banks;
    QList<SimCustomer> customers;
    QList<SimAccount> accounts;
    SimQuoteService quotes;
    SimCard card;
    QList<SimFault> faults;
    QList<SimAcceptedOrder> accepted;
    QStringList messages;     // texts sent to the bank
    QStringList requests;     // the requests received, secrets masked
    int nextOrderId = 1;

    SimBankInfo* bank(const QString& blz);
    SimAccount* account(const QString& blz, const QString& number);
    SimCustomer* customerOf(const QString& blz, const QString& number);
    SimCustomer* customer(const QString& blz, const QString& userId);
};

// Reads a scenario or a saved state. False with a reason on a malformed file.
bool StateFromJson(const QJsonObject& o, SimState& s, QString& error);
QJsonObject StateToJson(const SimState& s);

// Amount texts with a point (C locale): "1234.5", "-3", "12.345" refused (more than two decimals).
bool ParseCents(const QString& text, qint64& cents);
QString CentsText(qint64 cents); // "1234.50"
QDate ParseIsoDate(const QString& text); // yyyy-m-d, one or two digits
// A scenario date: ISO, or "today", "today-3", "today+10" counted from the clock's date.
QDate ParseScenarioDate(const QString& text);

// Salted hashes for the PIN and the quote password; only these are kept.
QString NewSalt();
QString SecretHash(const QString& salt, const QString& secret);
bool SecretMatches(const QString& salt, const QString& hash, const QString& secret);

// The execution dates of a held order after `after` up to and including `upTo`.
QList<QDate> DueDates(const SimOrder& o, const QDate& after, const QDate& upTo);

} // namespace px::platform
