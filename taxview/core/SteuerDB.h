#pragma once
// The tax preview's way into the main database: a connection of its own for each operation, through
// the data layer (the file key reaches the engine only). Reads the years stored in table taxviewer,
// one year's row into the tax case record and the year's tax-relevant bookings into tax items, and
// writes them back; saving a year (row, items, last year shown) is one transaction.
#include "taxview/core/uSteuerItems.h"
#include "taxview/core/uSteuerfall.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace px {
class TVXDatabase;
}

namespace px::taxview {

// Result codes of the database operations.
enum TSteuerDbCode : int {
    kDbOk = 0,
    kDbNoEngine = -300,
    kDbNotFound = -301,
    kDbNotOpened = -302,
    kDbNoUserData = -303,
    kDbException = -304,
    kDbInvalidData = -306,
    kDbNoLastYear = -307,
    kDbCheckFailed = -308,
};

// A result read as typed values: the column names and one list of values per row.
struct TSteuerRows {
    QStringList columns;
    QList<QVariantList> rows;
};

class TDAOSteuer {
public:
    // An empty password stands for the installation's data-file password. Checks the file once.
    TDAOSteuer(const QString& dbPath, const QString& password);
    ~TDAOSteuer();
    TDAOSteuer(const TDAOSteuer&) = delete;
    TDAOSteuer& operator=(const TDAOSteuer&) = delete;

    bool DbFileFound() const { return m_fileFound; }
    bool DbValid() const { return m_valid; }
    int SteuerJahr() const { return m_steuerJahr; }
    int NewestSteuerJahr() const { return m_newest; }
    // Every year above 2003 stored in table taxviewer, newest first.
    const QList<int>& SteuerJahre() const { return m_jahre; }
    QString GetDBVersion() const { return m_version; }

    // A query with bound parameters (":name" -> value); the rows are appended.
    int ExecuteSelect(const QString& sql, const QVariantMap& params, TSteuerRows& out);
    int ExecuteActionQuery(const QString& sql, const QVariantMap& params, int& rows);

    int GetLastSteuerJahr(int defaultYear);
    // Creates the last-year row (next free UserdatenID) unless Userdaten is empty.
    int InitLastSteuerJahr(int year);
    // Writes the year of an existing last-year row; the code is logged.
    void SetLastSteuerJahr(int year);

    // The row of key.steuerjahr (below 2004: the current year, also written into key) into target.
    // Without a row, or on a failure, target stays as it was; a year allowed to be new starts from
    // the basic data of the newest year before it, the rest of target kept.
    int GetUserFromDB(TSteuerfall& target, TSteuerfall& key, bool neuesJahrErlaubt = false);
    // Writes the record into the existing row of the year; only when asked to add one, a missing
    // row is added first (a copy of the newest row).
    int PutUserToDB(const TSteuerfall& fall, int year, bool anlegen = false);
    // Appends the year's tax-relevant bookings as items (all of them or, on a failure, none).
    int GetItemsFromDB(TSteuerItemList* items, int year);
    // Writes back the changed items whose bookings the year's query still returns, in one
    // transaction; their marks are cleared only once it is committed.
    int PutItemsToDB(TSteuerItemList* items, int year);
    // Saves the year: the row, the changed items and the last year shown, all or nothing.
    int SaveYear(const TSteuerfall& fall, TSteuerItemList* items, int year, bool anlegen = false);

    // While one lives, the steps of one operation (the start-up check, loading a year) share one
    // connection, so the file is opened, keyed and its schema read once, not for every step.
    class Sitzung {
    public:
        explicit Sitzung(TDAOSteuer& dao);
        ~Sitzung();
        Sitzung(const Sitzung&) = delete;
        Sitzung& operator=(const Sitzung&) = delete;

    private:
        TDAOSteuer& m_dao;
        bool m_eigene = false;
    };

private:
    struct Connection;
    // The operation frame: opens the file, runs the work, closes it; an exception becomes -304.
    template <typename F>
    int Frame(const QString& name, F&& work);
    int OpenDB(std::unique_ptr<TVXDatabase>& db) const;
    bool CheckDB();
    int DoGetLast(TVXDatabase* db, int defaultYear);
    int DoInitLast(TVXDatabase* db, int year);
    int DoSetLast(TVXDatabase* db, int year);
    int DoPutUser(TVXDatabase* db, const TSteuerfall& fall, int year, bool anlegen = false);
    int DoPutItems(TVXDatabase* db, TSteuerItemList* items, int year, QList<int>& written);

    QString m_path;
    QString m_password;
    bool m_fileFound = false;
    bool m_valid = false;
    int m_steuerJahr = 0;
    int m_newest = 0;
    QList<int> m_jahre;
    QString m_version;
    std::unique_ptr<TVXDatabase> m_sitzung;
};

// The year's window of booking dates: from 1 January of the year up to, not including, 1 January of
// the next one (day numbers).
double SteuerJahrBeginn(int year);

} // namespace px::taxview
