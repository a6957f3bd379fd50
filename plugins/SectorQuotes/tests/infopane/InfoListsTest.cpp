/*
 * Checks the functions that read item list and industry list files, and those that turn an
 * industry or member quote into a tab-separated grid row. The list tests build a packet in memory,
 * write it to a temporary folder and hand the resulting path to the reader, so they cover the file
 * handling as well as the decoding. The row tests need no file or fixture: they fill a quote
 * struct and compare the row text, or its cells after a split at the tabs.
 */
#include "SectorQuotes/infopane/InfoLists.h"
#include "SectorQuotes/infopane/InfoRows.h"

#include "infopane/InfoPaneFakes.h"

#include "QuoteStore/rankings/IndustryIndex.h"
#include "sharedtypes/Structure.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using namespace infopanetest;

class InfoListsTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString List(const std::vector<TListItem>& items)
    {
        // The file name is fixed, so a second call within one test overwrites the earlier list and
        // returns the same path.
        return WriteBelow(folder.path(), QStringLiteral("list.dat"), ListPacket(items));
    }
};

TEST_F(InfoListsTest, TheFirstCountRecordsAreFilledAndTheRestEmpty)
{
    const QStringList lines = GetXwInfo(List(Items(12)), 5);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("标题1\t2024-06-01"));
    EXPECT_EQ(lines[4], QStringLiteral("标题5\t2024-06-05"));
    for (int i = 5; i < 12; ++i)
        EXPECT_EQ(lines[i], QString()) << i;
    // A count above the number of records adds no lines, and a count of 0 still yields one empty
    // line per record.
    EXPECT_EQ(GetXwInfo(List(Items(3)), 30).size(), 3);
    EXPECT_EQ(GetXwInfo(List(Items(3)), 0), QStringList({QString(), QString(), QString()}));
}

TEST_F(InfoListsTest, ATitleLosesItsBracketedTag)
{
    // The title has blanks around the tag and at its end. Both go with the tag, so the tab follows
    // the last character of the title directly.
    const QStringList lines =
        GetXwInfo(List({{QStringLiteral(" [公告] 年报摘要 "), QStringLiteral("2024-06-01"), {}, QStringLiteral("1")}}), 5);
    EXPECT_EQ(lines, QStringList({QStringLiteral("年报摘要\t2024-06-01")}));
}

TEST_F(InfoListsTest, AMissingOrForeignFileGivesNothing)
{
    EXPECT_TRUE(GetXwInfo(folder.filePath(QStringLiteral("none.dat")), 5).isEmpty());
    // The file exists here but holds no data packet, and the result is the same empty list as for
    // a missing file.
    EXPECT_TRUE(GetXwInfo(WriteBelow(folder.path(), QStringLiteral("x.dat"), "<html>"), 5).isEmpty());
    EXPECT_FALSE(RelaInfoRecordAt(folder.filePath(QStringLiteral("none.dat")), 0));
}

TEST_F(InfoListsTest, ARecordIsFoundByItsIndexWithinTheList)
{
    const QString path = List(Items(3));
    const auto record = RelaInfoRecordAt(path, 2);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Title, QStringLiteral("标题3"));
    EXPECT_EQ(record->Media, QStringLiteral("媒体3"));
    EXPECT_EQ(record->ID, QStringLiteral("N3"));
    // Three records have the indexes 0 to 2. The index 3 just past the end and a negative one both
    // give no record.
    EXPECT_FALSE(RelaInfoRecordAt(path, 3));
    EXPECT_FALSE(RelaInfoRecordAt(path, -1));
}

TEST_F(InfoListsTest, TheIndustryListKeepsItsRecordsInOrder)
{
    const QByteArray list = HyListPacket({{QStringLiteral("银行"), QStringLiteral("银行业"), QStringLiteral("880001")},
                                          {QStringLiteral("保险"), QStringLiteral("保险业"), QStringLiteral("880002")}});
    const auto industries = ReadHyList(WriteBelow(folder.path(), QStringLiteral("hy.dat"), list));
    ASSERT_TRUE(industries);
    ASSERT_EQ(industries->size(), 2u);
    EXPECT_EQ((*industries)[1].IndustryCode, QStringLiteral("保险"));
    EXPECT_EQ((*industries)[1].HYSecuCode, QStringLiteral("880002"));
    // An unreadable file gives no value at all, which a caller can tell from a list without
    // industries.
    EXPECT_FALSE(ReadHyList(folder.filePath(QStringLiteral("none.dat"))));
}

QuoteStore::TIndustryIndex RowsIndustry(float deltaPercent, float pe)
{
    // The inputs use different scales. A change of 0.015 is shown as 1.50% and 0.0123 as 1.23%,
    // while 45 becomes 0.45% and 12.5 stays 12.50.
    return {880001, 1234.5678f, deltaPercent, 0.0123f, 45.0f, 12.5f, 0.034f, pe, 12, 5, 3};
}

TEST(InfoRowsTest, IndustryValuesHaveThreeDecimalsInTheirMarkets)
{
    const struct {
        int marketType;
        // Only the price and the change percent differ between the two market types: 1234.5678 is
        // rounded to 1234.568 for 11 and to 1234.57 for 3. The later cells have two decimals in
        // both.
        const char* row;
    } cases[] = {
        {11, "880001\t银行\t1234.568\t1.500%\t1.23%\t0.45%\t12.50\t3.40%\t8.00\t12/5"},
        {3, "880001\t银行\t1234.57\t1.50%\t1.23%\t0.45%\t12.50\t3.40%\t8.00\t12/5"},
    };
    for (const auto& c : cases) {
        const TInfoRowCode code{QStringLiteral("880001"), QStringLiteral("银行"), c.marketType};
        EXPECT_EQ(IndustryIndexRow(RowsIndustry(0.015f, 8), code), QString::fromUtf8(c.row))
            << c.marketType;
    }
}

TEST(InfoRowsTest, WithoutAChangeTurnoverAndSpeedAreDashesAsIsANonPositivePE)
{
    // The turnover and speed inputs are still 0.0123 and 45, so it is the zero change that turns
    // cells 4 and 5 into dashes. Cell 8 is a dash because of its own value, a PE of 0. These
    // dashes are full-width, unlike the plain "-" of the member rows.
    const QStringList cells =
        IndustryIndexRow(RowsIndustry(0, 0), {QStringLiteral("880001"), QStringLiteral("银行"), 3}).split(u'\t');
    EXPECT_EQ(cells[4], QStringLiteral("－"));
    EXPECT_EQ(cells[5], QStringLiteral("－"));
    EXPECT_EQ(cells[8], QStringLiteral("－"));
}

TEST(InfoRowsTest, AMemberWithoutAPriceShowsTwelveDashes)
{
    // Value initialisation leaves the current price at 0, which counts as having no price even
    // though a previous close is set.
    TStockGridDataItem item{};
    item.CodeNum = 600000;
    item.PrevClose = 10;
    const QStringList cells =
        MemberStockRow(item, {QStringLiteral("600000"), QStringLiteral("浦发银行"), 1}, 1.5).split(u'\t');
    ASSERT_EQ(cells.size(), 15);
    EXPECT_EQ(cells.mid(0, 3), QStringList({"600000", "600000", QStringLiteral("浦发银行")}));
    // The row keeps its 15 cells, 3 for identity and 12 dashes, so the grid's columns stay
    // aligned.
    EXPECT_EQ(cells.mid(3), QStringList(12, QStringLiteral("-")));
}

TEST(InfoRowsTest, AMemberRowHoldsItsQuoteInTheGridsCells)
{
    TStockGridDataItem item{};
    item.CodeNum = 1000001;
    item.PrevClose = 10;
    item.NowPrice = 11;
    item.TodayHigh = 11.5f;
    item.TodayLow = 9.5f;
    item.Volume = 12345;
    item.Amount = 2500000;
    item.DeltaVol = 350;
    item.BuyPrice1 = 10.99f;
    item.SellPrice1 = 11.01f;
    // From a previous close of 10 and a price of 11 come 10.000% and 1.00. The volume 12345 is
    // shown divided by 100 as 123.45, the amount 2500000 divided by 10000 as 250.00, and the last
    // volume 350 as 3.5 rounded to 4. The turnover argument 1.5 is already a percentage.
    EXPECT_EQ(MemberStockRow(item, {QStringLiteral("000001"), QStringLiteral("平安银行"), 2}, 1.5),
              QStringLiteral("1000001\t000001\t平安银行\t11.000\t10.000%\t1.00\t11.50\t9.50\t123.45\t250.00\t10.00\t4\t"
                             "1.50%\t10.99\t11.01"));
    item.PrevClose = 0;  // no previous close: no change percent
    EXPECT_EQ(MemberStockRow(item, {QStringLiteral("000001"), QStringLiteral("平安银行"), 3}, 1.5).split(u'\t')[4],
              QStringLiteral("-"));
}

}  // namespace
