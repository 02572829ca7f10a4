/*
 * Fills a fresh data file in a temporary folder with as many rows as the test asks for and leaves
 * a sorted query open on them. The constructor creates the table, inserts the rows in one
 * transaction and opens the query after the commit. Tests hand the query's dataset to a grid
 * together with the column set built here, and may close the query and open it with other SQL.
 */
#pragma once
// A real data file with a small bookings-like table for the grid tests.
#include "controls/grids/Outldbgr.h"
#include "data/jet/tests/JetFixture.h"
#include "data/sql/uVXTransaction.h"
#include "base/MsgBox.h"
#include "testsupport/TestHome.h"

#include <memory>

namespace px::test {

struct GridDb {
    TempHome home;
    QTemporaryDir dir;
    // Declared after the folder and before the query, so the query is destroyed first, then the
    // connection, and the folder goes last.
    std::unique_ptr<TVXDatabase> db;
    std::unique_ptr<TVXSqlBase> query;

    explicit GridDb(int rows)
    {
        db = ConnectJet(QStringLiteral("ADO"), dir.filePath(QStringLiteral("grid.pxd")));
        Exec(QStringLiteral("CREATE TABLE T (ID LONG, Name TEXT(50), Betrag DOUBLE, Datum DATETIME)"));
        TVXTransaction tx(db.get());
        std::unique_ptr<TVXSqlBase> ins(db->CreateSql());
        ins->SetSqlText(QStringLiteral("INSERT INTO T (ID, Name, Betrag, Datum) VALUES (:id, :name, :betrag, :datum)"));
        ins->Prepare();
        for (int i = 1; i <= rows; ++i) {
            ins->SetParam(QStringLiteral("id"), i, TFieldType::ftInteger);
            ins->SetParam(QStringLiteral("name"), QStringLiteral("Empfänger %1").arg(i), TFieldType::ftString);
            // Row 1 gets 1.25 - 100 = -98.75, so the first amounts are negative.
            ins->SetParam(QStringLiteral("betrag"), i * 1.25 - 100.0, TFieldType::ftFloat);
            ins->SetParam(QStringLiteral("datum"), 45000.0 + i, TFieldType::ftFloat);
            ins->ExecSql();
        }
        tx.Commit();
        query.reset(db->CreateSql());
        query->SetSqlText(QStringLiteral("SELECT ID, Name, Betrag, Datum FROM T ORDER BY ID"));
        query->Open();
    }
    void Exec(const QString& sql)
    {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(sql);
        q->ExecSql();
    }
    static std::vector<controls::TColumn> Columns()
    {
        // The last value of each entry is the column's ID, which stays with it when it moves.
        std::vector<controls::TColumn> cols(4);
        cols[0] = {QStringLiteral("ID"), QStringLiteral("Nr."), controls::TTextAlign::Left, false, 40, QStringLiteral("T"), 1};
        cols[1] = {QStringLiteral("Name"), QStringLiteral("Empfänger"), controls::TTextAlign::Left, false, 120, QString(), 2};
        cols[2] = {QStringLiteral("Betrag"), QStringLiteral("Betrag [€]"), controls::TTextAlign::Left, false, 80, QStringLiteral("BE"), 3};
        cols[3] = {QStringLiteral("Datum"), QStringLiteral("Datum"), controls::TTextAlign::Left, false, 80, QStringLiteral("D"), 4};
        return cols;
    }
};

} // namespace px::test
