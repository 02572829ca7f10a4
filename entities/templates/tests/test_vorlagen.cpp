// Purpose-text templates and print layouts.
#include "entities/templates/uDzoDruckvorlagen.h"
#include "entities/templates/uDzoVorlagen.h"
#include "entities/tests/EntitiesDb.h"

using namespace px;
using namespace px::test;

namespace {

struct Vorlagen : EntitiesDb {
    TDzoVorlagen* v = nullptr;
    void SetUp() override
    {
        EntitiesDb::SetUp();
        v = GlobalDzoAs<TDzoVorlagen>(GlobalDzo::Vorlagen);
        ASSERT_NE(v, nullptr);
        exec(QStringLiteral("DELETE FROM Vorlagen"));
        v->Refresh();
    }
    QStringList vorschlaege(const QString& prefix, int typ)
    {
        QStringList out;
        TVXDataSet* ds = v->QtAutovervollstaendigung(prefix, typ);
        for (int i = 0; i < ds->RecordCount(); ++i) {
            ds->MoveTo(i);
            out << ds->FieldByName(QStringLiteral("Bezeichnung")).AsString();
        }
        return out;
    }
};

TEST_F(Vorlagen, CompletionsByKindAndLiteralPrefix)
{
    for (const char* t : {"Miete Mai", "Kd-Nr. 4711", "Miete April", "100% Rabatt", "O'Brien Rechnung", "Miete*"})
        v->MerkeVorlage(QString::fromUtf8(t), 1);
    v->MerkeVorlage(QStringLiteral("Miete Mai"), 1); // stored once
    v->MerkeVorlage(QStringLiteral("   "), 1);       // blank texts never
    v->MerkeVorlage(QStringLiteral("Miete Juni"), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Vorlagen")).toInt(), 7);

    const struct {
        const char* prefix;
        int typ;
        QStringList expected;
    } cases[] = {
        {"", 1, {"100% Rabatt", "Kd-Nr. 4711", "Miete April", "Miete Mai", "Miete*", "O'Brien Rechnung"}},
        {"miete", 1, {"Miete April", "Miete Mai", "Miete*"}},
        {"Miete*", 1, {"Miete*"}},
        {"1%", 1, {}},
        {"100%", 1, {"100% Rabatt"}},
        {"Miete", 3, {"Miete Juni"}},
        {"\"", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(vorschlaege(QString::fromUtf8(c.prefix), c.typ), c.expected);
    }
    EXPECT_TRUE(v->SeekVorlage(QStringLiteral("O'Brien Rechnung"), 1));
    EXPECT_EQ(v->GetVorlagentext(), QStringLiteral("O'Brien Rechnung"));
    EXPECT_FALSE(v->SeekVorlage(QStringLiteral("Miete Mai"), 3));
}

TEST_F(Vorlagen, PrintLayoutsKeepTheirOffsets)
{
    auto* d = GlobalDzoAs<TDZODruckvorlagen>(GlobalDzo::Druckvorlagen);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->Seek(10));
    EXPECT_EQ(d->GetType(), 1);
    EXPECT_EQ(d->GetBezeichnung(), QStringLiteral("Zweckform"));
    d->SetOffSetX(12);
    d->SetOffSetY(-3);
    d->Post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT OffSetX FROM Druckvorlagen WHERE DruckIndex=10")).toInt(), 12);
    EXPECT_EQ(scalar(QStringLiteral("SELECT OffSetY FROM Druckvorlagen WHERE DruckIndex=10")).toInt(), -3);
}

} // namespace
