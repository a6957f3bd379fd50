// The K-line shape operations on a chart and indicator pane of their own.
#include "IntradayChartL2/kshape/KShapeOper.h"
#include "IntradayChartL2/kshape/KShapeWindow.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <new>

namespace {

using namespace IntradayChartL2;
using ZorControl::KSBlock;
using ZorControl::KSNone;
using ZorControl::KSSearch;

// Each indicator's markers, shown when the indicator state updates.
class FakeKShapeWindow : public IKShapeWindow {
public:
    ZorControl::TKLineVcl& KLineOne() override { return kline; }
    ZorControl::TTechVcl& TechVcl1() override { return tech; }
    void UpdateIndicatorData() override { tech.SetTechMarketData(markers[tech.GetTechName()]); }
    void SetNoQuanChecked(bool checked) override { noQuanChecked = checked; }
    void SelectMacdTab() override {}
    void HideFlyWin() override {}
    std::optional<TQuanData> StockQuan(int) override { return quan; }
    void MakeCodeCurrent(int codeNum) override { current = codeNum; }
    void EnterKLinePage() override { ++pagesEntered; }
    TStockShape ShapeOf(int codeNum) override { return {codeNum, {}}; }

    ZorControl::TKLineVcl kline;
    ZorControl::TTechVcl tech;
    std::map<QString, TTechMarkerData> markers;
    std::optional<TQuanData> quan;
    bool noQuanChecked = false;
    int current = 0;
    int pagesEntered = 0;
};

TTechMarkerData Markers(std::initializer_list<TTechMarkerItem> items)
{
    return {items};
}

class KShapeOperTest : public ::testing::Test {
protected:
    KShapeOperTest()
    {
        window.markers[QStringLiteral("KDJ")] = Markers({{20240301, 2}, {20240310, 1}});
        window.markers[QStringLiteral("PMA2")] = Markers({{20240305, 2}});
    }
    FakeKShapeWindow window;
    TKShapeOper oper{&window};
};

TEST_F(KShapeOperTest, ConstructionShowsMacdWithAutomaticAdjustment)
{
    EXPECT_EQ(window.tech.GetTechName(), QStringLiteral("MACD"));
    EXPECT_TRUE(window.kline.Data.GetAutoQuan());
    EXPECT_TRUE(window.noQuanChecked);
}

// Only a last kind-2 marker later than the date signals.
TEST_F(KShapeOperTest, AlertDataGivesTheSignalsAfterTheDate)
{
    const struct {
        int date;
        TIndiKingAlertData expected;
    } cases[] = {
        {20240228, {{{true, QStringLiteral("KDJ(5,3,3)"), QStringLiteral("2024-03-01")},
                     {true, QStringLiteral("PMA2(5)"), QStringLiteral("2024-03-05")}}}},
        {20240301, {{{}, {true, QStringLiteral("PMA2(5)"), QStringLiteral("2024-03-05")}}}},
        {20240305, {{{}, {}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(oper.GetAlertData(600000, c.date), c.expected) << c.date;
        EXPECT_EQ(window.tech.GetTechName(), QStringLiteral("PMA2"));
    }
}

TEST_F(KShapeOperTest, NoDateSetsTheChartOnlyAndKeepsTheIndicator)
{
    window.quan = TQuanData{{0, 20230615, 1, 0, 0, 0, 0}};
    EXPECT_EQ(oper.GetAlertData(600000, 0), TIndiKingAlertData{});
    EXPECT_EQ(window.kline.GetCodeNum(), 600000);
    EXPECT_EQ(window.kline.Data.UseQuanDate, 20230615);
    EXPECT_EQ(window.tech.GetTechName(), QStringLiteral("MACD"));
}

TEST_F(KShapeOperTest, ResetKineBringsTheCursorSettingsBack)
{
    window.kline.Cursor.IsCrossCursor = true;
    TKShapeOper crossed(&window);
    crossed.ChangeKShape(true, KSSearch);
    crossed.ChangeKShape(false, KSSearch);
    EXPECT_EQ(window.kline.Data.GetPeriod(), ZorControl::hpDay);
    EXPECT_FALSE(window.kline.Cursor.ShowCursor);
    EXPECT_FALSE(window.kline.Cursor.IsCrossCursor);
    EXPECT_EQ(crossed.GetKShapeEngineType(), KSNone);
    crossed.ResetKine();
    EXPECT_TRUE(window.kline.Cursor.IsCrossCursor);
}

TEST_F(KShapeOperTest, BlockAlertShowsTheTitlesIndicatorAtTheCode)
{
    oper.SetBKShapeAlert(600000, 20240301, QStringLiteral("KDJ(5,3,3)"));
    EXPECT_EQ(window.tech.GetTechName(), QStringLiteral("KDJ"));
    EXPECT_EQ(window.current, 600000);
    EXPECT_EQ(window.pagesEntered, 1);
    EXPECT_TRUE(oper.GetKShapeAlert());
    EXPECT_EQ(oper.GetKShapeEngineType(), KSBlock);
    EXPECT_EQ(window.kline.KShapeFlagDate, 20240301);
}

TEST(KShapeOperWithoutWindowTest, DoesNothing)
{
    TKShapeOper oper(nullptr);
    oper.ChangeKShape(true, KSSearch);
    EXPECT_FALSE(oper.GetKShapeAlert());
    EXPECT_EQ(oper.GetKShapeEngineType(), KSNone);
    EXPECT_EQ(oper.GetAlertData(600000, 20240101), TIndiKingAlertData{});
}

// Callers may hold the object for one call only; the chart goes on fetching
// shapes with the handler it was given.
TEST(KShapeOperLifetimeTest, TheChartsShapeSourceOutlivesTheObject)
{
    FakeKShapeWindow window;
    alignas(TKShapeOper) std::byte storage[sizeof(TKShapeOper)];
    auto* oper = new (storage) TKShapeOper(&window);
    oper->ChangeKShape(true, KSBlock);
    oper->~TKShapeOper();
    std::memset(storage, 0, sizeof storage);  // what a freed object may leave behind
    ASSERT_TRUE(window.kline.OnFetchShapeData);
    TStockShape shape;
    window.kline.OnFetchShapeData(nullptr, 600000, shape);
    EXPECT_EQ(shape.CodeNum, 600000);
}

}  // namespace
