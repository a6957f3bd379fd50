#include "DataServer/ContentFiles.h"

#include "ContentReads.h"

#include "TestServer.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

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
    files_.addTree(QStringLiteral("FailingTree"),
                   [](const QStringList&) -> std::optional<QByteArray> { throw std::runtime_error("no figures"); });
    for (const char* path : {"data/failing.dat", "failing/600000.dat", "failingtree/a/b.dat"}) {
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

namespace {

// A tree that answers every path with its components joined by '|', and
// remembers what it was asked.
class ContentTreeTest : public ContentFilesTest {
protected:
    ContentTreeTest()
    {
        content_.write(QStringLiteral("KTLV/GLZX/OnDisk.dat"), "hidden by the tree");
        files_.addTree(QStringLiteral("KTLV\\GLZX\\"),
                       [this](const QStringList& components) -> std::optional<QByteArray> {
                           asked_.push_back(components);
                           if (components.last() == u"missing.dat")
                               return std::nullopt;
                           return components.join(u'|').toUtf8();
                       });
    }

    std::vector<QStringList> asked_;
};

TEST_F(ContentTreeTest, TheMakerGetsTheCaseFoldedComponentsBelowTheTreesFolder)
{
    const struct {
        const char* path;
        const char* bytes;
    } cases[] = {
        {"KTLV\\GLZX\\股票2\\600000\\600000.Dat", "股票2|600000|600000.dat"},
        {"/ktlv/glzx/指数/NewsList.DAT", "指数|newslist.dat"},
        {"KTLV/GLZX/行业/N07/2026121601.dat", "行业|n07|2026121601.dat"},
        {"ktlv/glzx/OnDisk.dat", "ondisk.dat"},
    };
    for (const auto& [path, bytes] : cases) {
        const ContentFiles::File file = files_.read(QString::fromUtf8(path), AnySize);
        EXPECT_EQ(file.outcome, ContentFiles::Outcome::Found) << path;
        EXPECT_EQ(file.bytes, QByteArray(bytes)) << path;
    }
    EXPECT_EQ(files_.read(QStringLiteral("KTLV/GLZX/股票/missing.dat"), AnySize).outcome, ContentFiles::Outcome::NoFile);
}

TEST_F(ContentTreeTest, ATreeWithinATreeAnswersThePathsBelowIt)
{
    files_.addTree(QStringLiteral("ktlv/glzx/行业"), [](const QStringList& components) -> std::optional<QByteArray> {
        return "inner " + components.join(u'|').toUtf8();
    });
    EXPECT_EQ(files_.read(QStringLiteral("KTLV\\GLZX\\行业\\银行\\银行.dat"), AnySize).bytes, "inner 银行|银行.dat");
    EXPECT_EQ(files_.read(QStringLiteral("KTLV\\GLZX\\行业.dat"), AnySize).bytes, "行业.dat");
}

TEST_F(ContentTreeTest, APathWithAComponentThatIsNotPlainIsNoFileAndNeverReachesTheMaker)
{
    for (const char* path : {"KTLV/GLZX/股票/../../Data/QG.dat", "KTLV\\GLZX\\..\\x.dat", "KTLV/GLZX/./x.dat",
                             "KTLV/GLZX//x.dat", "KTLV/GLZX/股票/", "KTLV/GLZX/a..b/x.dat", "KTLV/GLZX/a b.dat",
                             "KTLV/GLZX/a\x01" "b.dat", "KTLV/GLZX/a\tb.dat", "KTLV/GLZX/a:b.dat", "KTLV/GLZX/*.dat"}) {
        EXPECT_EQ(files_.read(QString::fromUtf8(path), AnySize).outcome, ContentFiles::Outcome::NoFile) << path;
    }
    EXPECT_TRUE(asked_.empty());
}

}  // namespace

namespace {

// Paths far beyond any real file's, within a tree and without: each must be
// refused outright rather than walked.
TEST_F(ContentTreeTest, APathTooLongOrTooDeepIsNoFile)
{
    const QString megabyteName = QStringLiteral("KTLV/GLZX/") + QString(1 << 20, u'a') + QStringLiteral(".dat");
    QString tenThousandComponents = QStringLiteral("KTLV/GLZX");
    for (int component = 0; component < 10'000; ++component)
        tenThousandComponents += QStringLiteral("/a");
    const QString megabyteOfSlashes = QStringLiteral("KTLV/GLZX/") + QString(1 << 20, u'/') + QStringLiteral("x.dat");
    const QString deepButShort = QStringLiteral("KTLV/GLZX") + QStringLiteral("/a").repeated(40);
    for (const QString& path : {megabyteName, tenThousandComponents, megabyteOfSlashes, deepButShort,
                                QString(1 << 20, u'\\'), QStringLiteral("accounts/") + QString(2000, u'6')}) {
        EXPECT_EQ(files_.read(path, AnySize).outcome, ContentFiles::Outcome::NoFile) << path.size();
    }
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(files_.read(QStringLiteral("KTLV/GLZX") + QStringLiteral("/a").repeated(30), AnySize).outcome,
              ContentFiles::Outcome::Found);
}

}  // namespace
