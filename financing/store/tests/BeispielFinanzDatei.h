#pragma once
// A copy of the sample file in a temporary home, opened by the financing data module with its
// block store over it.
#include "financing/store/uKreditSpeicher.h"
#include "platform/Paths.h"
#include "testsupport/TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace px::test {

struct BeispielFinanzDatei : ::testing::Test {
    TempHome home;
    data::financing::TDBMod mod;
    std::unique_ptr<financing::TKreditSpeicher> speicher;
    void SetUp() override
    {
        const QString sample = platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/demoPx2006.pxd"));
        const QString file = QDir(home.path()).filePath(QStringLiteral("demo.pxd"));
        ASSERT_TRUE(QFile::copy(sample, file));
        ASSERT_TRUE(mod.OpenDatabase(file));
        speicher = std::make_unique<financing::TKreditSpeicher>(mod);
    }
};

} // namespace px::test
