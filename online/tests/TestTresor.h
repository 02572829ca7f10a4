#pragma once
// A fresh user vault in the test's data folder, opened; the caller closes it with DT_Close.
#include "platform/Paths.h"
#include "platform/Tresor.h"

#include <QDir>
#include <gtest/gtest.h>

namespace px::test {

inline void OeffneTestTresor()
{
    using namespace platform::tresor;
    DtVaultRecord r{};
    putText(r.name, sizeof r.name, QStringLiteral("Haushalt"));
    putText(r.name2, sizeof r.name2, QStringLiteral("Haushalt"));
    putText(r.folder, sizeof r.folder, QDir(platform::dataDir()).filePath(QStringLiteral("DT")));
    putText(r.password, sizeof r.password, QStringLiteral("Kennwort12"));
    ASSERT_EQ(DT_New(&r), DT_OK);
    ASSERT_EQ(DT_Open(&r), DT_OK);
}

} // namespace px::test
