// The IBS back-end on Firebird's embedded engine: a database file in a temporary folder, no server.
#include "data/uVXSqlBDE.h"
#include "data/uVXTransaction.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace px;

namespace {

struct FbDb {
    QTemporaryDir dir;
    std::unique_ptr<TVXDatabase> db;
    FbDb()
    {
        // Lock files of the embedded engine stay in the test's folder.
        qputenv("FIREBIRD_LOCK", QDir(dir.path()).filePath(QStringLiteral("lock")).toLocal8Bit());
        const QString file = dir.filePath(QStringLiteral("px.fdb"));
        CreateFirebirdDatabase(file);
        db = RegisteredDatabases().FindByTypeName(QStringLiteral("IBS"))->create();
        db->Params() << QStringLiteral("DatabaseName=PX4DZO") << QStringLiteral("DriverName=INTRBASE")
                     << QStringLiteral("SERVER NAME=") + file << QStringLiteral("USER NAME=SYSDBA");
        db->SetConnected(true);
    }
    std::unique_ptr<TVXSqlBase> sql(const QString& text)
    {
        std::unique_ptr<TVXSqlBase> q(db->CreateSql());
        q->SetSqlText(text);
        q->AdaptSql();
        return q;
    }
};

} // namespace

TEST(Firebird, RunsThePortableStatements)
{
    FbDb f;
    ASSERT_TRUE(f.db->Connected());
    f.sql(QStringLiteral("CREATE TABLE Buchung (BuchungID INTEGER NOT NULL PRIMARY KEY, Empfaenger VARCHAR(50), "
                         "BetragEUR DOUBLE PRECISION, Buchungsdatum TIMESTAMP, Notiz BLOB SUB_TYPE TEXT, Erledigt BOOLEAN)"))
        ->ExecSql();
    auto ins = f.sql(QStringLiteral("INSERT INTO Buchung (BuchungID, Empfaenger, BetragEUR, Buchungsdatum, Notiz, Erledigt) "
                                    "VALUES (:id, :emp, :betrag, :datum, :notiz, :erledigt)"));
    const struct {
        int id;
        const char* emp;
        double betrag;
    } rows[] = {{1, "Müller", -12.5}, {2, "Stadtwerke", -80.0}, {3, "Arbeitgeber", 2500.25}};
    for (const auto& r : rows) {
        ins->SetParam(QStringLiteral("id"), r.id, TFieldType::ftInteger);
        ins->SetParam(QStringLiteral("emp"), QString::fromUtf8(r.emp), TFieldType::ftString);
        ins->SetParam(QStringLiteral("betrag"), r.betrag, TFieldType::ftFloat);
        ins->SetParam(QStringLiteral("datum"), QDateTime(QDate(2006, 1, r.id), QTime(12, 0)), TFieldType::ftDateTime);
        ins->SetParam(QStringLiteral("notiz"), QStringLiteral("Notiz %1").arg(r.id), TFieldType::ftMemo);
        ins->SetParam(QStringLiteral("erledigt"), r.id == 2, TFieldType::ftBoolean);
        ins->ExecSql();
    }
    // A duplicate key is -2, as the table-object base expects.
    EXPECT_THROW(ins->ExecSql(), EEngineError);
    EXPECT_EQ(ins->CurrentError().Code, -2);

    auto q = f.sql(QStringLiteral("SELECT BuchungID, Empfaenger || ' ' || to_char(BuchungID) AS Text, BetragEUR, Buchungsdatum, "
                                  "Notiz, Erledigt FROM Buchung WHERE BetragEUR < :grenze ORDER BY BuchungID"));
    EXPECT_TRUE(q->SqlText().contains(QStringLiteral("cast(BuchungID as Char(128))")));
    q->SetParam(QStringLiteral("grenze"), 0.0, TFieldType::ftFloat);
    q->Open();
    ASSERT_EQ(q->GetRecordCount(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("TEXT")).AsString().trimmed(), QStringLiteral("Müller 1"));
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("BETRAGEUR")).AsFloat(), -12.5);
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("BUCHUNGSDATUM")).AsDateTime(), 38718.5);
    EXPECT_EQ(q->FieldByName(QStringLiteral("BUCHUNGSDATUM")).DataType(), TFieldType::ftDateTime);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOTIZ")).AsString(), QStringLiteral("Notiz 1"));
    EXPECT_FALSE(q->FieldByName(QStringLiteral("ERLEDIGT")).AsBoolean());
    q->Next();
    EXPECT_EQ(q->FieldByName(QStringLiteral("BUCHUNGID")).AsInteger(), 2);
    EXPECT_TRUE(q->FieldByName(QStringLiteral("ERLEDIGT")).AsBoolean());
    q->Close();

    auto upd = f.sql(QStringLiteral("UPDATE Buchung SET Empfaenger = :emp WHERE BuchungID = :id"));
    upd->SetParam(QStringLiteral("emp"), QStringLiteral("Meier"), TFieldType::ftString);
    upd->SetParam(QStringLiteral("id"), 1, TFieldType::ftInteger);
    upd->ExecSql();
    EXPECT_TRUE(q->Locate(QStringLiteral("BUCHUNGID"), 1));
    EXPECT_EQ(q->FieldByName(QStringLiteral("TEXT")).AsString().trimmed(), QStringLiteral("Meier 1"));
    q->Close();

    // A scoped transaction that is not committed leaves nothing behind; a committed one keeps its rows.
    {
        TVXTransaction tx(f.db.get());
        f.sql(QStringLiteral("DELETE FROM Buchung"))->ExecSql();
    }
    auto count = f.sql(QStringLiteral("SELECT Count(*) FROM Buchung"));
    count->Open();
    EXPECT_EQ(count->GetDataSet()->Field(0).AsInteger(), 3);
    count->Close();
    {
        TVXTransaction tx(f.db.get());
        f.sql(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = 3"))->ExecSql();
        {
            TVXTransaction inner(f.db.get());
            f.sql(QStringLiteral("DELETE FROM Buchung WHERE BuchungID = 2"))->ExecSql();
        } // rolled back to its savepoint
        tx.Commit();
    }
    count->Open();
    EXPECT_EQ(count->GetDataSet()->Field(0).AsInteger(), 2);
}
