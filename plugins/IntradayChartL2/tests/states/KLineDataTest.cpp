// The K-line and indicator states loading the security, the series and the
// pane's indicator.
#include "MinutePage.h"

#include "IntradayChartL2/states/KLineControl.h"
#include "IntradayChartL2/states/TechControl.h"

#include "IndicatorFixture.h"

#include "GraphKit/tabs/CompositeTabs.h"
#include "QuoteStore/history/HisData2.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

#include <gtest/gtest.h>

namespace {

using namespace statetest;

// Loads the K-line and indicator states from the page's data centre and checks what reaches the
// charts and the indicator pane. Most tests put a security with its series into a slot, then call
// InitData for the security's attributes and UpdateData for the bars and indicator values. Several
// put a marker value into the pane first; finding it unchanged afterwards shows that the state
// left the pane alone.
constexpr int TradingDay = 20240105;

// Makes bars whose closes move a little around firstClose. Bar 0 has offset 0, so its close is
// exactly firstClose. The dates are plain sums, not calendar days: bar 31 gets 20230132, which is
// enough where only rising numbers matter.
THisData Bars(int count, float firstClose)
{
    THisData bars;
    for (int i = 0; i < count; ++i) {
        const float close = firstClose + float(i % 7) - float(i % 3);
        bars.push_back({std::uint32_t(20230101 + i), close, close + 1, close - 1, close, 1000, 100});
    }
    return bars;
}

// The K-line page: both charts, the indicator pane, the tab strips and the grid.
struct KLineStates : MinutePage {
    KLineStates()
    {
        // The names matter: a K-line state takes its slot from the name of its chart.
        kLineOne.setObjectName(QStringLiteral("KLineOne"));
        kLineTwo.setObjectName(QStringLiteral("KLineTwo"));
        parts.KLineOne = &kLineOne;
        parts.KLineTwo = &kLineTwo;
        parts.TechVcl1 = &pane;
        parts.FCompositeTabs = &compositeTabs;
        params.entries[QStringLiteral("MACD")] = {12, 26, 9};
        // Built after the parts are filled in, and with this page's own parameter store, to
        // replace the centre the base class holds.
        centre = std::make_unique<TMControlCenter>(TStateContext{parts, window, requests, &params}, 1, false);
        centre->PageAddressNo = PageAddress;
        // InitData loads the full set of values only when there is a trading date.
        data.store->SetRecDate(TradingDay);
    }

    TKLineControl& first() const { return *centre->GetKLineControl(); }
    TKLineControl& second() const { return *centre->GetKLineControlTwo(); }

    // The security in slot 0 with its day series and its index's.
    void showPufa()
    {
        // Comes first, because the histories below are asked for by slot and period, not by code.
        // The lengths 60 and 40 differ so that a test can tell the security's series from the
        // index's.
        module->ChangCodeNum(QString::number(Pufa), 0);
        setHistory(module->GetHisData(0, THistoryPeriod::Day), Bars(60, 10));
        setHistory(module->GetIndexHisData(0, THistoryPeriod::Day), Bars(40, 3000));
    }

    static void setHistory(const QuoteStore::IHisData2Ptr& history, const THisData& bars)
    {
        // A failed ASSERT leaves only this helper, and it needs a function returning void.
        ASSERT_TRUE(history);
        history->SetDayHisData(bars);
        history->SetDayLoaded(true);
    }

    GraphKit::testing::FixedParams params;
    ZorControl::TKLineVcl kLineOne;
    ZorControl::TKLineVcl kLineTwo;
    ZorControl::TTechVcl pane;
    GraphKit::TCompositeTabs compositeTabs;
};

TEST(KLineStates, TheSecondChartReadsTheSecondSlot)
{
    KLineStates page;
    page.showPufa();
    page.module->ChangCodeNum(QString::number(PingAn), 1);
    // Ties the second state to its chart before loading, so InitData reads slot 1 and not the
    // security in slot 0.
    page.second().Bind(&page.kLineTwo);
    page.second().InitData();
    EXPECT_EQ(page.kLineTwo.GetCodeNum(), PingAn);
    EXPECT_FALSE(page.kLineTwo.IsSHCode);
    // Loaded after the second chart, to show that the other slot's security does not spill over.
    page.first().InitData();
    EXPECT_EQ(page.kLineOne.GetCodeNum(), Pufa);
}

TEST(KLineStates, InitDataLoadsTheSlotsSecurity)
{
    KLineStates page;
    page.showPufa();
    page.first().InitData();
    // The test never calls Bind, so the state must have found its chart by itself.
    EXPECT_EQ(page.first().BoundChart(), &page.kLineOne);
    EXPECT_EQ(page.kLineOne.GetCodeNum(), Pufa);
    EXPECT_EQ(page.kLineOne.CodeName, QStringLiteral("浦发银行"));
    EXPECT_FALSE(page.kLineOne.Data.IsIndex);
    EXPECT_TRUE(page.kLineOne.IsSHCode);
    EXPECT_TRUE(page.kLineOne.IsDrawLeaf);
    EXPECT_TRUE(page.kLineOne.DrawMine);
    EXPECT_TRUE(page.kLineOne.ShowDataSpan);
    EXPECT_EQ(page.kLineOne.Data.RecDate, TradingDay);
    EXPECT_EQ(page.pane.GetCodeNum(), Pufa);
    EXPECT_TRUE(page.window.calls.contains(QStringLiteral("SetAccuracyThree")));
}

TEST(KLineStates, WithoutATradingDateOnlyTheAttributesLoad)
{
    KLineStates page;
    // Undoes the date the constructor set, which cuts InitData short after the chart's attributes.
    page.data.store->SetRecDate(0);
    page.showPufa();
    // A marker: the slot holds Pufa, so PingAn still in the pane means it was not written. IsSH
    // below works the same way, being false for a Shanghai security.
    page.pane.SetCodeNum(PingAn);
    page.compositeTabs.IsSH = false;
    page.first().InitData();
    EXPECT_EQ(page.kLineOne.GetCodeNum(), Pufa);
    EXPECT_EQ(page.pane.GetCodeNum(), PingAn);
    EXPECT_FALSE(page.compositeTabs.IsSH);
    EXPECT_FALSE(page.window.calls.contains(QStringLiteral("SetAccuracyThree")));
}

TEST(KLineStates, TheTwoChartLayoutLeavesTheIndicatorPaneAlone)
{
    KLineStates page;
    page.showPufa();
    page.centre->MultKLine = true;
    page.pane.SetCodeNum(PingAn);
    page.pane.SetTechValue({{1.0F, 2.0F}});
    page.first().InitData();
    page.first().UpdateData();
    EXPECT_EQ(page.pane.GetCodeNum(), PingAn);
    EXPECT_EQ(page.pane.TechValue, (ZorControl::TTechValue{{1.0F, 2.0F}}));
    // The chart itself still gets its 60 bars; only the pane is skipped.
    EXPECT_EQ(page.kLineOne.Data.HisData.size(), 60U);
}

TEST(KLineStates, APeriodOutsideDayTo60MinutesLeavesTheSeries)
{
    // Both values lie outside the accepted periods. A new page for each keeps the first round from
    // affecting the second.
    for (const int period : {0, 8}) {
        KLineStates page;
        page.showPufa();
        page.kLineOne.Data.SetPeriod(period);
        page.first().UpdateData();
        // The slot has 60 day bars, so an empty series shows that UpdateData does not fall back to
        // the day period.
        EXPECT_TRUE(page.kLineOne.Data.RawHisData.empty()) << period;
        EXPECT_TRUE(page.kLineOne.Data.IndexHisData.empty()) << period;
    }
}

TEST(KLineStates, ADayChartHandsTheSeriesAndTheIndicatorToThePane)
{
    KLineStates page;
    page.showPufa();
    // The indicator must be named before UpdateData, which computes the values for whatever the
    // pane shows.
    page.pane.SetTechName(QStringLiteral("MACD"));
    page.first().InitData();
    page.first().UpdateData();
    EXPECT_EQ(page.kLineOne.Data.HisData.size(), 60U);
    EXPECT_EQ(page.kLineOne.Data.IndexHisData.size(), 40U);
    EXPECT_EQ(page.pane.GetHisData().size(), 60U);
    EXPECT_EQ(page.pane.Period, ZorControl::hpDay);
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_FALSE(page.pane.TechValue.empty());
    // One value for each bar, so values and bars can be matched by index.
    EXPECT_EQ(page.pane.TechValue.front().size(), 60U);
}

TEST(KLineStates, TheChartAndThePaneTakeTheParameterStoresList)
{
    KLineStates page;
    page.params.entries[QStringLiteral("MA1")] = {5, 10, 20};
    page.showPufa();
    page.pane.SetTechName(QStringLiteral("MACD"));
    page.first().InitData();
    for (const ZorControl::TTechParamSet* set : {&page.kLineOne.Data.GetTechParamName(), &page.pane.GetTechParamName()}) {
        // Two sets: MACD from the fixture's constructor and the MA1 added here.
        ASSERT_EQ(set->size(), 2U);
        EXPECT_EQ(set->front().Name, QStringLiteral("MA1"));
        EXPECT_EQ(set->front().Values, (std::vector<double>{5, 10, 20}));
    }
}

TEST(KLineStates, AnIndexChartShowsItsOwnIndexInBothSeries)
{
    KLineStates page;
    page.module->ChangCodeNum(QString::number(graphkittest::ComponentIndex), 0);
    // Only the index history is filled, so the 30 bars found in HisData must have come from it.
    KLineStates::setHistory(page.module->GetIndexHisData(0, THistoryPeriod::Day), Bars(30, 9000));
    page.first().InitData();
    page.first().UpdateData();
    ASSERT_EQ(page.kLineOne.Data.HisData.size(), 30U);
    EXPECT_EQ(page.kLineOne.Data.IndexHisData.size(), 30U);
    EXPECT_FLOAT_EQ(page.kLineOne.Data.HisData.front().Close, 9000);
}

TEST(TechStates, MultiLineIndicatorsOnAWeekChartComputeNothing)
{
    for (const QString& name : {QStringLiteral("DDE＋决策"), QStringLiteral("散户线")}) {
        KLineStates page;
        page.showPufa();
        // The bars are set on the chart directly because only the indicator state runs here. With
        // 60 bars present, an empty result cannot be blamed on missing data.
        page.kLineOne.SetHisData(Bars(60, 10));
        page.kLineOne.Data.SetPeriod(ZorControl::hpWeek);
        // The pane keeps its own period, so it is set to match the chart's.
        page.pane.Period = ZorControl::hpWeek;
        page.pane.SetTechName(name);
        page.centre->GetTechControlState()->UpdateData();
        EXPECT_TRUE(page.pane.TechValue.empty()) << name.toStdString();
        for (const ZorControl::TTechValue& lines : page.pane.MultTechValue)
            EXPECT_TRUE(lines.empty()) << name.toStdString();
    }
}

TEST(TechStates, ALevel2IndicatorWithoutLevel2DataComputesNothing)
{
    KLineStates page;
    page.showPufa();
    page.kLineOne.SetHisData(Bars(60, 10));
    page.pane.SetTechName(QStringLiteral("大单动能"));
    // A marker that any computed or cleared result would replace.
    page.pane.SetTechValue({{5.0F}});
    page.centre->GetTechControlState()->InitData();
    EXPECT_FALSE(page.pane.IsNOWL2);
    EXPECT_EQ(page.pane.TechValue, (ZorControl::TTechValue{{5.0F}}));
}

}  // namespace
