#pragma once
// The shared test database with a fixed clock in January 2025, after the household's year.
#include "base/NumberDate.h"
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDate>
#include <QDateTime>

namespace px::test {

struct SecuritiesFixture : TestDbFixture {
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
        TestDbFixture::SetUp();
    }
    void TearDown() override
    {
        TestDbFixture::TearDown();
        platform::resetClock();
    }
    static double Tag(int y, int m, int d) { return toDayNumber(QDate(y, m, d)); }
    static int Int(const QString& sql) { return scalar(sql).toInt(); }
    static double Double(const QString& sql) { return scalar(sql).toDouble(); }
};

} // namespace px::test
