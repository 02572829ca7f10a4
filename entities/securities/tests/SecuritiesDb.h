/*
 * Test fixture that pins the clock and then offers the securities, quotes and orders objects of
 * the opened database. Tests book rows through these objects and read them back with raw SQL.
 */
#pragma once
// The securities objects on a real migrated file, with a fixed clock (15.05.2026). The file holds
// the template's currency entries (1 DEM with its quote of 2002, 2 USD, 3 GBP, ...).
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/securities/uDzoKurse.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/tests/EntitiesDb.h"
#include "platform/Clock.h"
#include "base/NumberDate.h"

#include <QDate>
#include <QDateTime>

namespace px::test {

inline double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }

struct SecuritiesDb : EntitiesDb {
    TDzoWertpapiere* wp = nullptr;
    TDzoKurse* kurse = nullptr;
    TDZODepotOrder* orders = nullptr;
    static constexpr int USD = 2;

    void SetUp() override
    {
        // The base set-up comes first, because the objects fetched below belong to its database.
        EntitiesDb::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 5, 15), QTime(10, 30)));
        wp = DzoWertpapiere();
        kurse = DzoKurse();
        orders = DzoDepotOrder();
        ASSERT_TRUE(wp && kurse && orders);
    }
    void TearDown() override
    {
        // Undo the fixed time, or later tests in the same process would still run on 15.05.2026.
        platform::resetClock();
        EntitiesDb::TearDown();
    }
    int security(const QString& name, const QString& wkn, const QString& waehrung = QStringLiteral("EUR"), int typ = WpTyp::Aktie,
                 double kursfaktor = 1)
    {
        // The second key is derived: 716460 gives DE000716460, and an empty wkn leaves just DE000.
        return wp->AddWertpapier(wkn, QStringLiteral("DE000") + wkn, name, waehrung, typ, kursfaktor, QString());
    }
    static double Double(const QString& sql) { return scalar(sql).toDouble(); }
    static int Int(const QString& sql) { return scalar(sql).toInt(); }
};

} // namespace px::test
