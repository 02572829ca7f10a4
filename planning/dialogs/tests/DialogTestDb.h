#pragma once
// The shared test database for the planning dialogs, on a fixed clock: Friday 14.06.2024, 13:00.
#include "platform/Clock.h"
#include "testsupport/TestDb.h"

#include <QDateTime>

namespace px::planning {

struct DialogTestDb : px::test::TestDbFixture {
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2024, 6, 14), QTime(13, 0)));
        TestDbFixture::SetUp();
    }
    void TearDown() override
    {
        TestDbFixture::TearDown();
        platform::resetClock();
    }
};

} // namespace px::planning
