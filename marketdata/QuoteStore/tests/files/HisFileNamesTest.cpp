/*
 * Checks how a file kind, code number and market type map to a history file name, first as a
 * relative name with backslashes, then as a local path below a work folder. The last test uses a
 * real temporary folder, because the result there depends on the spelling found on disk.
 */
#include "TestFiles.h"

#include "QuoteStore/files/HisFileNames.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace QuoteStore;

namespace {

struct NameCase {
    THisFileKind kind;
    int codeNum;
    int marketType;
    const char* name;  // nullptr: no file
};

TEST(HisFileNamesTest, FolderAndCodeFollowTheMarketType)
{
    // The name keeps the last six digits, so 3000700 gives 000700. The market type picks the
    // folder, not the code: 1000001 lies in Sz for type 0 and in Sh for type 19. Types 9, 19 and
    // 33 have day files but no name for the other kinds tried with them.
    const NameCase cases[] = {
        {THisFileKind::Day, 1000001, 0, "SecuData\\Old\\Sz\\000001.Dat"},
        {THisFileKind::Day, 1399001, 9, "SecuData\\Old\\Sz\\399001.Dat"},
        {THisFileKind::Day, 1600000, 10, "SecuData\\Old\\Sh\\600000.Dat"},
        {THisFileKind::Day, 1000001, 19, "SecuData\\Old\\Sh\\000001.Dat"},
        {THisFileKind::Day, 3000700, 30, "SecuData\\Old\\AH\\000700.Dat"},
        {THisFileKind::Day, 3000005, 33, "SecuData\\Old\\AH\\000005.Dat"},
        {THisFileKind::Day, 3000001, 31, nullptr},
        {THisFileKind::Day, 1000001, 20, nullptr},
        {THisFileKind::Day, 1000001, -1, nullptr},
        {THisFileKind::Day, -1000001, 0, nullptr},
        {THisFileKind::Week, 1000002, 8, "SecuData\\Old\\Week\\Sz\\000002.Dat"},
        {THisFileKind::Week, 1600000, 18, "SecuData\\Old\\Week\\Sh\\600000.Dat"},
        {THisFileKind::Week, 1399001, 9, nullptr},
        {THisFileKind::Week, 1000001, 19, nullptr},
        {THisFileKind::Month, 3000700, 30, "SecuData\\Old\\Month\\AH\\000700.Dat"},
        {THisFileKind::Month, 3000005, 33, nullptr},
        {THisFileKind::Minute, 1600000, 10, "SecuData\\Old\\Min\\Sh\\600000.Dat"},
        {THisFileKind::Minute, 3000005, 33, nullptr},
    };
    for (const NameCase& c : cases) {
        const auto name = HisFileRelativeName(c.kind, c.codeNum, c.marketType);
        if (c.name)
            EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.codeNum << " type " << c.marketType;
        else
            EXPECT_FALSE(name) << c.codeNum << " type " << c.marketType;
    }
}

TEST(HisFileNamesTest, TheLocalNameLiesBelowTheWorkFolder)
{
    // Nothing exists below this folder, so the standard spelling is used.
    EXPECT_EQ(HisFileName(QStringLiteral("/nonexistent/work/"), THisFileKind::Day, 1600000, 10),
              QStringLiteral("/nonexistent/work/SecuData/Old/Sh/600000.Dat"));
}

TEST(HisFileNamesTest, AFileInAnotherLetterCaseIsFound)
{
    QTemporaryDir folder;
    const QString work = folder.path() + u'/';
    const QString existing = work + QStringLiteral("secudata/OLD/sh/600000.dat");
    testsupport::writeFile(existing, "x");
    EXPECT_EQ(HisFileName(work, THisFileKind::Day, 1600000, 10), existing);
    // This file is not on disk: the folders that exist keep their spelling, and only the missing
    // last part takes the standard one.
    EXPECT_EQ(HisFileName(work, THisFileKind::Day, 1600001, 10), work + QStringLiteral("secudata/OLD/sh/600001.Dat"));
}

}  // namespace
