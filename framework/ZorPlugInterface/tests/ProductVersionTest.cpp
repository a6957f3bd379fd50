/*
 * Checks how the product version is read from the LastDate entry of Config/Upgrade.ini in the work
 * data folder, and how two functions shorten a version text with different rules for missing
 * parts. The reading tests point the global path service at a temporary folder; the shortening
 * tests need no files.
 */
#include "ServiceFakes.h"

#include "ZorPlugInterface/product/ProductVersion.h"

#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ZorPlugInterface;

namespace {

TEST(ProductVersionTest, UpgradeVersionIsTheTextInsideTheMarker)
{
    // The text before the marker is optional. Without a marker, or with one that is never closed
    // as in "(V", the version is empty.
    const struct {
        const char* lastDate;
        const char* version;
    } cases[] = {
        {"2026-05-01 (V5.0.3.1)", "5.0.3.1"},
        {"(V6.2)", "6.2"},
        {"2026-05-01", ""},
        {"(V", ""},
    };
    QTemporaryDir folder;
    servicefakes::Assigned<ISysWorkDataPath> paths(SysWorkDataPath,
                                                   std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.lastDate);
        // Overwrites the same file in each pass, so the cases pass only if UpgradeVersion reads it
        // again on every call.
        testsupport::writeFile(folder.path() + QStringLiteral("/Config/Upgrade.ini"),
                               QByteArray("[Upgrade]\nLastDate=") + testCase.lastDate + '\n');
        EXPECT_EQ(UpgradeVersion(), QString::fromUtf8(testCase.version));
    }
}

TEST(ProductVersionTest, WithoutTheFileThereIsNoVersion)
{
    QTemporaryDir folder;
    servicefakes::Assigned<ISysWorkDataPath> paths(SysWorkDataPath,
                                                   std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
    EXPECT_EQ(UpgradeVersion(), QString());
}

// Numbers are cut at dots, not at digits: "5.12" stays whole. A version with a single number is
// returned as it is.
TEST(ProductVersionTest, MajorMinorKeepsTheFirstTwoNumbers)
{
    const struct {
        const char* version;
        const char* majorMinor;
    } cases[] = {{"5.0.3.1", "5.0"}, {"5.12", "5.12"}, {"5", "5"}, {"", ""}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.version);
        EXPECT_EQ(MajorMinorVersion(QString::fromUtf8(testCase.version)), QString::fromUtf8(testCase.majorMinor));
    }
}

// Differs from MajorMinorVersion when a dot is missing. In "5.3.12" the second dot ends the minor
// number, giving "5.3"; "6.1" has no second dot, so the minor number is lost and "6." remains; "7"
// has no dot and gives nothing.
TEST(ProductVersionTest, TheReportedVersionKeepsTheMajorNumberAndItsDotWithTheMinorUpToTheNextDot)
{
    const struct {
        const char* version;
        const char* reported;
    } cases[] = {{"5.3.12", "5.3"}, {"5.0.3.1", "5.0"}, {"6.1", "6."}, {"7", ""}, {"", ""}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.version);
        EXPECT_EQ(ReportedVersion(QString::fromUtf8(testCase.version)), QString::fromUtf8(testCase.reported));
    }
}

}  // namespace
