/*
 * Checks which server paths SnapshotFilesOf derives from a market type and a code. The lists are
 * compared whole, so order counts: market 52 expects its KTLV11 path ahead of the KTLV one.
 * HK00700 loses its HK prefix, and market 61 expects a file named with 60.
 */
#include "QuoteStore/snapshots/SnapshotRequests.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;

struct TFilesCase {
    int marketType;
    const char* codeCNum;
    QStringList files;
};

class SnapshotFilesTest : public ::testing::TestWithParam<TFilesCase> {};

TEST_P(SnapshotFilesTest, OfMarketType)
{
    EXPECT_EQ(SnapshotFilesOf(GetParam().marketType, QString::fromLatin1(GetParam().codeCNum)).serverFiles,
              GetParam().files);
}

// The last four rows expect no files: markets 10 and 19, a code holding a path step, and an empty
// code.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotFilesTest,
    ::testing::Values(
        TFilesCase{31, "HK00700", {QStringLiteral("KTLV\\GG\\Minute\\Real\\31_00700.Dat")}},
        TFilesCase{32, "HSI", {QStringLiteral("KTLV\\GG\\Minute\\Real\\32_HSI.Dat")}},
        TFilesCase{40, "USDCNY", {QStringLiteral("KTLV\\WH\\Minute\\Real\\40_USDCNY.Dat")}},
        TFilesCase{52,
                   "IF2403",
                   {QStringLiteral("KTLV11\\QH\\Minute\\Real\\52_IF2403.Dat"),
                    QStringLiteral("KTLV\\QH\\Minute\\Real\\52_IF2403.Dat")}},
        TFilesCase{61, "DJI", {QStringLiteral("KTLV\\ZS\\Minute\\Real\\60_DJI.Dat")}},
        TFilesCase{10, "PFYH", {}},
        TFilesCase{19, "SZZS", {}},
        TFilesCase{52, "..\\x", {}},
        TFilesCase{40, "", {}}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
