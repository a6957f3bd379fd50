#include "DataServer/ContentFiles.h"

#include "ContentReads.h"

#include "TestServer.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace dataserver;
using namespace dataserver::test;

namespace {


class ContentFilesTest : public testing::Test {
protected:
    ContentFilesTest()
    {
        content_.write(QStringLiteral("Data/QG.dat"), "from the folder");
        content_.write(QStringLiteral("Data/Other.dat"), "only on disk");
        files_.addFile(QStringLiteral("data\\qg.dat"), [](QStringView) { return QByteArray("made"); });
        files_.addFolder(QStringLiteral("/Accounts/"), [](QStringView name) -> std::optional<QByteArray> {
            if (name == u"600000.dat")
                return QByteArray("account of 600000");
            return std::nullopt;
        });
    }

    TestContent content_;
    ContentFiles files_{content_.folder()};
};

TEST_F(ContentFilesTest, MadeFilesAreFoundByAnySpellingOfTheirPath)
{
    for (const char* path : {"Data/QG.dat", "DATA\\qg.DAT", "/data/qg.dat", "\\Data\\QG.dat"}) {
        const ContentFiles::File file = files_.read(QString::fromLatin1(path), AnySize);
        EXPECT_EQ(file.outcome, ContentFiles::Outcome::Found) << path;
        EXPECT_EQ(file.bytes, "made") << path;
    }
    EXPECT_EQ(files_.read(QStringLiteral("accounts/600000.dat"), AnySize).bytes, "account of 600000");
    EXPECT_EQ(files_.read(QStringLiteral("Data/Other.dat"), AnySize).bytes, "only on disk");
}

TEST_F(ContentFilesTest, WhatNoMakerNorTheFolderHoldsIsNoFile)
{
    for (const char* path : {"accounts/000001.dat", "accounts/../Data/Other.dat", "accounts/", "accounts/sub/600000.dat",
                             "missing.dat", "../outside.dat", ""}) {
        EXPECT_EQ(files_.read(QString::fromLatin1(path), AnySize).outcome, ContentFiles::Outcome::NoFile) << path;
    }
}

TEST_F(ContentFilesTest, AMakerThatFailsLeavesItsFileUnreadable)
{
    const auto failing = [](QStringView) -> std::optional<QByteArray> { throw std::runtime_error("no figures"); };
    files_.addFile(QStringLiteral("Data/Failing.dat"), failing);
    files_.addFolder(QStringLiteral("Failing"), failing);
    for (const char* path : {"data/failing.dat", "failing/600000.dat"}) {
        const ContentFiles::File file = files_.read(QString::fromLatin1(path), AnySize);
        EXPECT_EQ(file.outcome, ContentFiles::Outcome::Unreadable) << path;
    }
    EXPECT_EQ(files_.read(QStringLiteral("data/qg.dat"), AnySize).bytes, "made");
}

TEST_F(ContentFilesTest, AFileLargerThanAllowedIsUnreadable)
{
    EXPECT_EQ(files_.read(QStringLiteral("data/qg.dat"), 3).outcome, ContentFiles::Outcome::Unreadable);
    EXPECT_EQ(files_.read(QStringLiteral("Data/Other.dat"), 3).outcome, ContentFiles::Outcome::Unreadable);
    EXPECT_EQ(files_.read(QStringLiteral("data/qg.dat"), 4).outcome, ContentFiles::Outcome::Found);
}

}  // namespace
