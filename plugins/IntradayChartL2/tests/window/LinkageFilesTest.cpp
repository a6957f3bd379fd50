// The ICI and linkage files: their monthly values in the indicator pane and
// the engine's copies.
#include "InfoFileFixtures.h"

#include "IntradayChartL2/window/LinkageFiles.h"

#include "GraphKit/techengine/Level2Globals.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::LinkageDowJones;
using IntradayChartL2::LinkageHangSeng;

// Feeds packets built in memory to ConfIndexRecv and OutRemarkRecv and checks what they leave in
// the indicator pane. Each receiver fills the pane's monthly lists, derives one value per bar from
// them, and copies the result to a global of the engine. The fixture gives the pane three bars,
// one for each month from January to March 2024, and puts the globals back afterwards. A packet of
// the wrong kind must be refused without touching what is there.
QByteArray iciFile(const std::vector<QVariantList>& records)
{
    return windowtest::ICIData(records).saveToPacket();
}

QByteArray linkageFile(const std::vector<QVariantList>& records)
{
    return windowtest::LinkageData(records).saveToPacket();
}

QDateTime day(int y, int m, int d)
{
    return windowtest::ChinaMoment(y, m, d);
}

// Keeps the list's order, so the comparisons in the tests check the sorting as well as the
// content.
std::vector<int> monthsOf(const ZorControl::TMonthValueList& list)
{
    std::vector<int> months;
    for (const auto& item : list)
        months.push_back(item.Month);
    return months;
}

QStringList textsOf(const ZorControl::TMonthValueList& list)
{
    QStringList texts;
    for (const auto& item : list)
        texts << item.Text;
    return texts;
}

class LinkageFilesTest : public ::testing::Test {
protected:
    LinkageFilesTest()
    {
        std::vector<THisDataItem> bars;
        // One bar a month makes the expected lines short: position 0 is January, 1 is February and
        // 2 is March.
        for (std::uint32_t date : {20240131U, 20240229U, 20240329U})
            bars.push_back({date, 10, 11, 9, 10, 1000, 100});
        pane.SetHisData(bars);
    }
    ~LinkageFilesTest() override
    {
        // The receivers write to globals that outlive the pane, so the values saved when the
        // fixture was built are put back for later tests.
        GraphKit::GICITechValues = savedICI;
        GraphKit::GWWLDTechValues = savedLinkage;
    }

    ZorControl::TTechVcl pane;
    GraphKit::TTechValue savedICI = GraphKit::GICITechValues;
    GraphKit::TTechValue savedLinkage = GraphKit::GWWLDTechValues;
};

// The key for March is 2024 * 100 + 3 = 202403. The list keeps the order of the file, and a null
// index reads as 0.
TEST_F(LinkageFilesTest, TheICIOfAMonthIsKeptUnderYearTimesHundredPlusMonth)
{
    ASSERT_TRUE(IntradayChartL2::ConfIndexRecv(
        pane, iciFile({{2024, 1, 0.5}, {2024, 3, 0.625}, {2024, 2, QVariant()}, {2023, 12, 0.25}})));
    EXPECT_EQ(monthsOf(pane.ICIDataList), (std::vector<int>{202401, 202403, 202402, 202312}));
    EXPECT_EQ(textsOf(pane.ICIDataList), (QStringList{"0.5", "0.625", "0", "0.25"}));
    EXPECT_EQ(pane.ClientDataSetICI.recordCount(), 4);
    ASSERT_EQ(pane.ICITechValue.size(), 1U);
    // The line is in percent and follows the bars, not the file: 0.5 gives 50, the null February
    // gives 0 and 0.625 gives 62.5. December 2023 has no bar and so no place in it.
    EXPECT_EQ(pane.ICITechValue[0], (std::vector<float>{50.0F, 0.0F, 62.5F}));
    EXPECT_EQ(GraphKit::GICITechValues, pane.ICITechValue);
}

// March stands before January in the file, yet the lists come out by date. Each of the two codes
// has its own list, and the record of a third code is left out of both.
TEST_F(LinkageFilesTest, TheLinkageListsFollowTheDatesOfEachRelateCode)
{
    ASSERT_TRUE(IntradayChartL2::OutRemarkRecv(pane, linkageFile({
                                                         {day(2024, 3, 1), LinkageDowJones, 0.3, 0, 0},
                                                         {day(2024, 1, 31), LinkageDowJones, 0.1, 0, 0},
                                                         {day(2024, 2, 1), LinkageHangSeng, QVariant(), 0, 0},
                                                         {day(2024, 1, 2), LinkageHangSeng, -0.4, 0, 0},
                                                         {day(2024, 2, 2), QStringLiteral("OTHER"), 9.0, 0, 0},
                                                     })));
    EXPECT_EQ(monthsOf(pane.WWLDDataList), (std::vector<int>{202401, 202403}));
    EXPECT_EQ(textsOf(pane.WWLDDataList), (QStringList{"0.1", "0.3"}));
    EXPECT_EQ(monthsOf(pane.WWLDDataList2), (std::vector<int>{202401, 202402}));
    EXPECT_EQ(textsOf(pane.WWLDDataList2), (QStringList{"-0.4", "0"}));
    ASSERT_EQ(pane.WWLDTechValue.size(), 2U);
    // One line per code, unscaled here, unlike the ICI. February has no record for this code, so
    // its bar gets 0.
    EXPECT_EQ(pane.WWLDTechValue[0], (std::vector<float>{0.1F, 0.0F, 0.3F}));
    EXPECT_EQ(GraphKit::GWWLDTechValues, pane.WWLDTechValue);
}

TEST_F(LinkageFilesTest, AFileOfOtherBytesChangesNothing)
{
    // A good file is loaded first, so that a refusal which cleared the pane would show up as a
    // changed count.
    ASSERT_TRUE(IntradayChartL2::ConfIndexRecv(pane, iciFile({{2024, 1, 0.5}})));
    const auto before = pane.ICIDataList.size();
    EXPECT_FALSE(IntradayChartL2::ConfIndexRecv(pane, QByteArrayLiteral("not a packet")));
    // This is a well-formed packet of the other kind, so being readable is not enough for it to be
    // accepted.
    EXPECT_FALSE(IntradayChartL2::ConfIndexRecv(pane, linkageFile({{day(2024, 1, 2), LinkageDowJones, 0.1, 0, 0}})));
    EXPECT_FALSE(IntradayChartL2::OutRemarkRecv(pane, iciFile({{2024, 1, 0.5}})));
    EXPECT_EQ(pane.ICIDataList.size(), before);
    EXPECT_EQ(pane.ClientDataSetICI.recordCount(), 1);
    EXPECT_TRUE(pane.WWLDDataList.empty());
}

}  // namespace
