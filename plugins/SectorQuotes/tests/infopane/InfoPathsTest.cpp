/*
 * Checks the functions that turn a board name or security code, with or without an item ID, into
 * the backslash-separated server path of a news, notice or report file. Without an ID they name
 * the list file, with one the item's own file, and input they refuse gives an empty string. The
 * tests pin the exact paths, the names that must be refused, and that a built path joined to the
 * work data folder stays below KTLV/GLZX in it.
 */
#include "SectorQuotes/infopane/InfoPaths.h"

#include "infopane/InfoPaneFakes.h"

#include "classlib/Paths.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using infopanetest::InfoServices;

// The seven-digit code 1000001 loses its first digit and the code 1 is padded with zeros, so both
// give the folder 000001 for notices. For security news the same two codes part: 1000001 goes to a
// share folder, 1 to the index list, which has no folder per code.
TEST(InfoPathsTest, EachListAndItemHasItsServerPath)
{
    InfoServices services;
    const struct {
        QString path;
        const char* expected;
    } cases[] = {
        {IndustryNewsPath(QStringLiteral("银行")), "KTLV\\GLZX\\行业\\银行\\银行.dat"},
        {IndustryNewsPath(QStringLiteral("银行"), QStringLiteral("N7")), "KTLV\\GLZX\\行业\\银行\\N7.dat"},
        {NoticePath(QStringLiteral("1000001")), "KTLV\\GLZX\\股票\\000001\\公告\\StockNoticeList.dat"},
        {NoticePath(QStringLiteral("1000001"), QStringLiteral("G1")), "KTLV\\GLZX\\股票\\000001\\公告\\G1.dat"},
        {NoticePath(QStringLiteral("1"), QStringLiteral("G1")), "KTLV\\GLZX\\股票\\000001\\公告\\G1.dat"},
        {ReportPath(QStringLiteral("600000")), "KTLV\\GLZX\\股票\\600000\\研报\\StockReportList.dat"},
        {ReportPath(QStringLiteral("600000"), QStringLiteral("Y2")), "KTLV\\GLZX\\股票\\600000\\研报\\Y2.dat"},
        // A share, B share, bond, index, fund, warrant by their exchange codes; others none.
        {SecurityNewsPath(QStringLiteral("1000001")), "KTLV\\GLZX\\股票2\\000001\\000001.Dat"},
        {SecurityNewsPath(QStringLiteral("1000001"), QStringLiteral("X9")), "KTLV\\GLZX\\股票2\\000001\\X9.Dat"},
        {SecurityNewsPath(QStringLiteral("900901")), "KTLV\\GLZX\\股票2\\900901\\900901.Dat"},
        {SecurityNewsPath(QStringLiteral("10010")), "KTLV\\GLZX\\债券\\010010\\010010.Dat"},
        {SecurityNewsPath(QStringLiteral("1")), "KTLV\\GLZX\\指数\\NewsList.Dat"},
        {SecurityNewsPath(QStringLiteral("1"), QStringLiteral("Z1")), "KTLV\\GLZX\\指数\\Z1.dat"},
        {SecurityNewsPath(QStringLiteral("510050")), "KTLV\\GLZX\\基金\\510050\\510050.Dat"},
        {SecurityNewsPath(QStringLiteral("580001")), "KTLV\\GLZX\\权证\\580001\\580001.Dat"},
        {SecurityNewsPath(QStringLiteral("3000001")), ""},
    };
    // QString compares case-sensitively, so .dat and .Dat are different here, and a null string
    // equals the empty text expected for a code of no listed kind.
    for (const auto& c : cases)
        EXPECT_EQ(c.path, QString::fromUtf8(c.expected)) << c.expected;
}

TEST(InfoPathsTest, DownloadedIdsBoardNamesAndCodesMustBePlainComponents)
{
    InfoServices services;
    const char* unsafe[] = {"..", ".", "", "a/b", "a\\b", "..\\..\\Config\\qpl", "../x", "C:", "/etc", "a b", "%2e%2e"};
    for (const char* text : unsafe) {
        const QString name = QString::fromUtf8(text);
        EXPECT_EQ(IndustryNewsPath(name), QString()) << text;
        EXPECT_EQ(IndustryNewsPath(QStringLiteral("银行"), name.isEmpty() ? QStringLiteral("..") : name), QString())
            << text;
        if (name.isEmpty())
            continue;  // an empty ID asks for the list
        EXPECT_EQ(NoticePath(QStringLiteral("600000"), name), QString()) << text;
        EXPECT_EQ(ReportPath(QStringLiteral("600000"), name), QString()) << text;
        EXPECT_EQ(SecurityNewsPath(QStringLiteral("600000"), name), QString()) << text;
        // Index news has no code folder in its path, so this form needs its own check of the ID.
        EXPECT_EQ(SecurityNewsPath(QStringLiteral("1"), name), QString()) << text;
    }
    // A code read from outside is checked too.
    EXPECT_EQ(NoticePath(QStringLiteral("a/..\\b")), QString());
    EXPECT_EQ(ReportPath(QStringLiteral("..\\..")), QString());
}

TEST(InfoPathsTest, EveryPathBuiltStaysInsideTheWorkDataFolder)
{
    InfoServices services;
    const QString work = services.work.path();
    // A dot inside a name, a hyphen, an underscore and Chinese characters are accepted; only
    // components such as the ones in the test above are refused.
    const QString paths[] = {IndustryNewsPath(QStringLiteral("银行"), QStringLiteral("N1")),
                             NoticePath(QStringLiteral("600000"), QStringLiteral("G.1")),
                             ReportPath(QStringLiteral("600000"), QStringLiteral("Y-1")),
                             SecurityNewsPath(QStringLiteral("600000"), QStringLiteral("新闻1")),
                             SecurityNewsPath(QStringLiteral("1"), QStringLiteral("Z_1"))};
    for (const QString& path : paths) {
        // The joined path comes back with forward slashes, and an empty optional means the join
        // was refused, so it is asserted before it is dereferenced.
        const std::optional<QString> local = classlib::safeJoin(work, path);
        ASSERT_TRUE(local) << path.toStdString();
        EXPECT_TRUE(local->startsWith(work + QStringLiteral("/KTLV/GLZX/"))) << local->toStdString();
    }
}

}  // namespace
