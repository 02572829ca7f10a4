#pragma once
// Schema migration: one fixed chain of steps that carries a file from the version text in table
// Version (column DBVersion) to the version this program works with.
//
// Adding steps
// ------------
// The steps live in their own sources. They define
//
//     void px::AddDbUpdateSteps(px::TDbUpdateChain& chain);
//
// which adds every step and check once (see TDbUpdateChain) and the rows of a new file.
//
// A versioned step (AddStep) runs when the file is at its from-version: the engine appends
// CR LF + label to the log, runs the statements (through ExecTemp, in order) and then the function,
// then sets DBVersion to the to-version — all in one transaction. A statement that raises rolls the
// whole step back, so the file stays at the from-version and the next open runs the step again; the
// log gets " FEHLER: " + message and the chain stops. Success appends " durchgeführt".
// A check (AddCheck) runs at its version without changing it: label, then the function in one
// transaction; it appends its own suffix (AppendLog) when it has one; an error is logged and stops
// the chain like a step's.
//
// Chain order: by the numeric value of the from-version ("5.90" after "5.5", "7.10" after "7.09"),
// at one version the checks before the step, otherwise in the order added. A second step from the
// same version is refused.
#include "data/dzo/uBaseDZO.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace px {

class TDzoDbUpdate;

using TDbUpdateFunc = std::function<void(TDzoDbUpdate&)>;

struct TDbUpdateStep {
    QString fromVersion;
    QString toVersion;          // empty for a check
    QString label;              // "Update V<from> -> V<to>" unless given
    QStringList statements;     // Jet statements without result, run before the function
    TDbUpdateFunc run;          // may be empty
    bool withFirst = true;      // call First before reading the version
    int sequence = 0;           // order of adding
};

class TDbUpdateChain {
public:
    void AddStep(const QString& from, const QString& to, const QStringList& statements, TDbUpdateFunc run = {},
                 const QString& label = QString());
    void AddStep(const QString& from, const QString& to, TDbUpdateFunc run, const QString& label = QString());
    void AddCheck(const QString& atVersion, const QString& label, TDbUpdateFunc run, bool withFirst = true);
    void Clear() { m_steps.clear(); }
    // The rows a new file holds at version 1 (runs right after the version-1 tables are created,
    // in the same transaction).
    void SetNewFileRows(TDbUpdateFunc rows) { m_newFileRows = std::move(rows); }
    const TDbUpdateFunc& NewFileRows() const { return m_newFileRows; }
    // Settings a file takes once steps carried it to the target (a new file, or an older one that
    // was migrated in this run): in a transaction of its own; a failure is logged and fails the
    // update like a step's.
    void SetAfterSteps(TDbUpdateFunc settings) { m_afterSteps = std::move(settings); }
    const TDbUpdateFunc& AfterSteps() const { return m_afterSteps; }

    // The entries in chain order.
    const std::vector<TDbUpdateStep>& Steps() const { return m_steps; }
    // The version a file has after the whole chain: the last step's to-version ("1" without steps).
    QString TargetVersion() const;

private:
    void Insert(TDbUpdateStep step);
    std::vector<TDbUpdateStep> m_steps;
    int m_sequence = 0;
    TDbUpdateFunc m_newFileRows;
    TDbUpdateFunc m_afterSteps;
};

// Defined by the steps module; adds every step to the chain.
void AddDbUpdateSteps(TDbUpdateChain& chain);

// The process-wide chain, filled by AddDbUpdateSteps on first use.
const TDbUpdateChain& DbUpdateChain();

// The table object of the migration: table Version, key VersionID.
class TDzoDbUpdate : public TStandardDzo {
public:
    explicit TDzoDbUpdate(TVXDatabase* db, const TDbUpdateChain* chain = nullptr);
    ~TDzoDbUpdate() override;
    QString ClassName() const override { return QStringLiteral("TDzoDbUpdate"); }

    QString GetDBVersion();
    // Runs the chain; False as soon as an entry fails or the final version is not the target.
    bool UpdateDB(QString& log);
    bool CheckDBVersion(QString& log);
    // Extends the category tree "Überschuss" by its fifteen categories once.
    void ErweitereUeberschuss();

    // For the steps.
    TVXDatabase* Connection() const { return m_db; }
    // " UPDATE KontoIntern SET Kontonummer= :pKtoNr  WHERE  (KontoID= :pKtoId) ;", prepared.
    TVXSqlBase* UpdateKontoNrSql() const { return m_updateSql; }
    void AppendLog(const QString& text) { m_log->append(text); }
    // Runs a statement in a savepoint of its own; a failure is undone and ignored. True on success.
    bool ExecIgnoringFailure(const QString& sql);
    // The largest value of a numeric column (0 for an empty table).
    int MaxValue(const QString& table, const QString& column);
    // The statement a step is about to run (for messages).
    const QString& Statement() const { return m_statement; }
    void SetStatement(const QString& sql) { m_statement = sql; }

private:
    bool RunEntry(const TDbUpdateStep& step);
    const TDbUpdateChain* m_chain;
    TVXSqlBase* m_updateSql = nullptr;
    TVXSqlBase* m_versionSql = nullptr;
    QString m_statement;
    QString* m_log = nullptr;
    QString m_ownLog;
};

// What the opening calls after connecting: runs the migration on the connection, writes
// "dbUpdate.log" in the state folder after a successful run that did anything, shows the failure
// otherwise. True on success.
bool UpdateDatenbank(TVXDatabase* db, const QString& databaseFile);
// The same on a given connection and chain (tests, tools).
bool UpdateDatenbankOn(TVXDatabase* db, const QString& databaseFile, const TDbUpdateChain& chain);

} // namespace px
