// The news list files of the information strip: their records, the lines the
// news panel shows, which file is the current security's and which item IDs
// may name a file.
#include "InfoFileFixtures.h"

#include "IntradayChartL2/parts/InfoStripWindow.h"
#include "IntradayChartL2/window/RelaInfoFiles.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::IsRelaInfoId;
using IntradayChartL2::ReadRelaInfoItems;
using IntradayChartL2::RelaInfoFileMatches;
using IntradayChartL2::RelaInfoRow;
using IntradayChartL2::TInfoCodeFacts;
using IntradayChartL2::TRelaInfoItem;

// Blanks around the title and the media name go, but a bracketed tag such as [快讯] stays in the
// record; it is removed later, when RelaInfoRow makes the line to show.
TEST(RelaInfoFilesTest, ReadsTheRecordsInFileOrderTrimmed)
{
    // The date comes back as text in Chinese wall time, so 09:45 here must read 09:45:00 in the
    // record.
    const QDateTime published = windowtest::ChinaMoment(2024, 6, 14, 9, 45);
    const auto items = ReadRelaInfoItems(windowtest::NewsListFile({
        {QStringLiteral("  茅台发布公告 "), published, QStringLiteral(" 证券时报 "), QStringLiteral("2024061402")},
        {QStringLiteral("[快讯] 白酒板块走强"), published.addDays(-1), QStringLiteral("新华社"), QStringLiteral("2024061301")},
    }));
    // The result is empty when the bytes are no news list, so it is checked before it is
    // dereferenced.
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2U);
    EXPECT_EQ(items->at(0).Title, QStringLiteral("茅台发布公告"));
    EXPECT_EQ(items->at(0).Media, QStringLiteral("证券时报"));
    EXPECT_EQ(items->at(0).ID, QStringLiteral("2024061402"));
    EXPECT_EQ(items->at(0).PublDate, QStringLiteral("2024-06-14 09:45:00"));
    EXPECT_EQ(items->at(1).Title, QStringLiteral("[快讯] 白酒板块走强"));
}

// A caller can tell two cases apart: a valid list without news gives a result holding zero
// records, while bytes that are no news list give no result. The second refused input is a
// well-formed packet of other data, so being a packet is not enough.
TEST(RelaInfoFilesTest, AnEmptyListHasNoRecordsAndOtherBytesAreNoList)
{
    const auto empty = ReadRelaInfoItems(windowtest::NewsListFile({}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(ReadRelaInfoItems(QByteArrayLiteral("<html>not found</html>")));
    EXPECT_FALSE(ReadRelaInfoItems(windowtest::ICIData({{2024, 3, 0.5}}).saveToPacket()));
}

// Tags in either kind of bracket are cut from the front together with the blanks after them, and
// two in a row both go. A title that is nothing but a tag leaves an empty text, yet the tab and
// the date still follow, so the line keeps its two columns.
TEST(RelaInfoFilesTest, ALineIsTheTitleAfterItsBracketATabAndTheDate)
{
    const struct {
        QString title;
        QString line;
    } cases[] = {
        {QStringLiteral("茅台发布公告"), QStringLiteral("茅台发布公告\t2024-06-14")},
        {QStringLiteral("[快讯]  白酒板块走强"), QStringLiteral("白酒板块走强\t2024-06-14")},
        {QStringLiteral("【要闻】[图] 两市成交放量"), QStringLiteral("两市成交放量\t2024-06-14")},
        {QStringLiteral("[空]"), QStringLiteral("\t2024-06-14")},
        // Titles are text: markup stays as it came.
        {QStringLiteral("<b>年报</b><img src=x>"), QStringLiteral("<b>年报</b><img src=x>\t2024-06-14")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelaInfoRow(TRelaInfoItem{c.title, QStringLiteral("2024-06-14"), {}, {}}), c.line)
            << c.title.toStdString();
}

// A share's file is known by its six-digit name, an index's by the shared name NewsList.Dat, and a
// code with none of the flags accepts whatever file comes.
TEST(RelaInfoFilesTest, ANewsFileIsTheCurrentSecuritysByItsName)
{
    TInfoCodeFacts moutai{.Code = QStringLiteral("600519"), .ABShare = true, .Shanghai = true};
    // Shenzhen codes carry a leading 1 that file names do not have: 1000001 matches 000001.Dat but
    // not 1000001.Dat.
    TInfoCodeFacts pingAn{.Code = QStringLiteral("1000001"), .ABShare = true, .Shenzhen = true};
    TInfoCodeFacts composite{.Code = QStringLiteral("1"), .Index = true, .Shanghai = true};
    TInfoCodeFacts hongKong{.Code = QStringLiteral("3000001")};
    // The first two rows name the same file with forward and with backward slashes, and both must
    // match.
    const struct {
        QString file;
        const TInfoCodeFacts& code;
        bool matches;
    } cases[] = {
        {QStringLiteral("/data/KTLV/GLZX/股票/600519/600519.Dat"), moutai, true},
        {QStringLiteral("KTLV\\GLZX\\股票\\600519\\600519.Dat"), moutai, true},
        {QStringLiteral("KTLV\\GLZX\\股票\\600000\\600000.Dat"), moutai, false},
        {QStringLiteral("KTLV\\GLZX\\股票\\000001\\000001.Dat"), pingAn, true},
        {QStringLiteral("KTLV\\GLZX\\股票\\000001\\1000001.Dat"), pingAn, false},
        {QStringLiteral("KTLV\\GLZX\\指数\\NewsList.Dat"), composite, true},
        {QStringLiteral("KTLV\\GLZX\\指数\\000001.Dat"), composite, false},
        {QStringLiteral("KTLV\\GLZX\\股票\\600519\\600519.Dat"), composite, false},
        {QStringLiteral("anything.Dat"), hongKong, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelaInfoFileMatches(c.file, c.code), c.matches) << c.file.toStdString();
}

// An ID may become a file name, so it must not be able to lead to another folder. Letters, Chinese
// ones included, digits, underscore, hyphen and single dots pass.
TEST(RelaInfoFilesTest, AnItemIdIsOnePlainPathComponent)
{
    // Separators of both kinds, a colon, a percent sign and two dots in a row are refused, even
    // inside a name as in a..b. A leading blank or a trailing line break is refused too, not
    // trimmed away.
    const struct {
        QString id;
        bool accepted;
    } cases[] = {
        {QStringLiteral("2024061401"), true},
        {QStringLiteral("news_2024-06.14"), true},
        {QStringLiteral("公告01"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("a..b"), false},
        {QStringLiteral("../../../etc/passwd"), false},
        {QStringLiteral("..\\..\\Config\\qpl"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("C:"), false},
        {QStringLiteral("sub/item"), false},
        {QStringLiteral("sub\\item"), false},
        {QStringLiteral("%2e%2e"), false},
        {QStringLiteral(" 2024061401"), false},
        {QStringLiteral("2024061401\n"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRelaInfoId(c.id), c.accepted) << c.id.toStdString();
}

}  // namespace
