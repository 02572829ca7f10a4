// Bound statements reused in a loop: the same text keeps its parsed statement, but never the
// values or the text of an earlier use.
#include "entities/tests/EntitiesDb.h"
#include "entities/uDzoSql.h"

#include <gtest/gtest.h>

namespace px::test {

using entities::BindInt;
using entities::BindText;
using entities::ExecBound;
using entities::OpenBound;

using DzoSql = EntitiesDb;

TEST_F(DzoSql, TheSameTextAgainTakesOnlyTheNewValues)
{
    const int a = konto(QStringLiteral("Alpha"));
    konto(QStringLiteral("Beta"));
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    const QString namen = QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = :id OR Kontoname = :name");
    ASSERT_TRUE(OpenBound(q.get(), namen, {BindInt(QStringLiteral("id"), a), BindText(QStringLiteral("name"), QStringLiteral("Beta"))}));
    EXPECT_EQ(q->GetRecordCount(), 2);
    // A value left out this time is null, not the last one.
    ASSERT_TRUE(OpenBound(q.get(), namen, {BindInt(QStringLiteral("id"), a)}));
    ASSERT_EQ(q->GetRecordCount(), 1);
    EXPECT_EQ(q->GetDataSet()->Field(0).AsString(), QStringLiteral("Alpha"));

    // Another text set on the same statement in between is not mistaken for the first.
    q->Close();
    q->SetSqlText(QStringLiteral("SELECT Count(*) FROM KontoIntern"));
    q->Open();
    q->Close();
    ExecBound(q.get(), QStringLiteral("UPDATE KontoIntern SET Kontoname = :name WHERE KontoID = :id"),
              {BindText(QStringLiteral("name"), QStringLiteral("Gamma")), BindInt(QStringLiteral("id"), a)});
    ASSERT_TRUE(OpenBound(q.get(), namen, {BindInt(QStringLiteral("id"), a)}));
    ASSERT_EQ(q->GetRecordCount(), 1);
    EXPECT_EQ(q->GetDataSet()->Field(0).AsString(), QStringLiteral("Gamma"));
}

} // namespace px::test
