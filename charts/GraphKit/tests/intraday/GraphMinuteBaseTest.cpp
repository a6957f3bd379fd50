/*
 * Tests the behaviour that intraday graphs share, using a plain graph mostly without a painter,
 * since layout, day counts, captions and colours can be read without pixels. Bounds set on the
 * graph lead to grid rows, and the rows to section heights. Keys change the number of days and
 * report it to the address service, which the tests replace by a recorder or by one that throws.
 * Data tests put series into a small data centre, then load and clear the graph's day buffers. The
 * theme and address services are global, so tests that replace them also have to put them back.
 */
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"

#include "PastDaysFolder.h"
#include "intraday/PlainMinuteGraph.h"
#include "DataCentreFixture.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ThemeFakes.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/scroller/Scroller.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace GraphKit;
using namespace graphkittest;

// The graph's bounds for a height inside the margins 20 and 22.
QRect BoundsOfInnerHeight(int height)
{
    return {0, 0, 600, height + 42};
}

// The inner height is what remains of the bounds after the top and bottom margins.
struct RowsCase {
    int innerHeight;
    int priceRows;
    int bottomRows;
};

class GraphMinuteRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(GraphMinuteRowsTest, TheHeightChoosesTheGridRows)
{
    TPlainMinuteGraph graph(nullptr, Pufa);
    graph.SetBoundsRect(BoundsOfInnerHeight(GetParam().innerHeight));
    EXPECT_EQ(graph.PriceRows, GetParam().priceRows);
    EXPECT_EQ(graph.BottomRows, GetParam().bottomRows);
}

// Each pair sits on both sides of a limit. Below 370 the grid has 3 and 4 rows, from 370 it has 5
// and 7, and from 570 it has 7 and 10.
INSTANTIATE_TEST_SUITE_P(Heights, GraphMinuteRowsTest,
                         ::testing::Values(RowsCase{569, 5, 7}, RowsCase{570, 7, 10}, RowsCase{369, 3, 4},
                                           RowsCase{370, 5, 7}));

TEST(GraphMinuteBaseTest, TheSectionsAddUpToTheDrawingHeight)
{
    TPlainMinuteGraph graph(nullptr, Pufa);
    // All heights are at least 570, where two price sections of 7 rows and a bottom of 10 make the
    // 24 rows of the divisor below. The odd heights also carry an extra bottom height of 18.
    for (const int height : {570, 601, 777, 1000}) {
        graph.SetBoundsRect(BoundsOfInnerHeight(height));
        graph.SetBotHeightEx(height % 2 == 0 ? 0 : 18);
        const int area = graph.DrawAreaHeight();
        // The last section takes the rounding remainder. An area of 570 gives 166.25, so 166
        // twice, and 238 is left for the bottom; rounding all three separately could miss the
        // total by a pixel.
        EXPECT_EQ(graph.GetSectHeight(0), qRound(area * 7.0 / 24.0)) << height;
        EXPECT_EQ(graph.GetSectHeight(1), graph.GetSectHeight(0));
        EXPECT_EQ(graph.GetSectHeight(0) + graph.GetSectHeight(1) + graph.GetSectHeight(2), area) << height;
        EXPECT_EQ(graph.GetSectHeight(3), 0);
    }
}

TEST(GraphMinuteBaseTest, TabsAreFoundByTheirExactCaptions)
{
    // Two captions differ only in a trailing space, so trimming before the lookup would merge two
    // tabs. An unknown caption falls back to mtVolume.
    EXPECT_EQ(TGraphMinuteBase::GetTabIndexOf(QStringLiteral("量比")), mtVolume);
    EXPECT_EQ(TGraphMinuteBase::GetTabIndexOf(QStringLiteral("量比 ")), mtVolPercent);
    EXPECT_EQ(TGraphMinuteBase::GetTabIndexOf(QStringLiteral("涨跌家数")), mtUpDownCount);
    EXPECT_EQ(TGraphMinuteBase::GetTabIndexOf(QStringLiteral("集合竞价")), mtVolume);  // not a tab here
    QString name;
    TGraphMinuteBase::GetTabName(mtBuySaleVol, name);
    EXPECT_EQ(name, QStringLiteral("买卖总量"));
}

// Logs each call as "name=param", so that both the calls and their order can be compared.
class RecordingAddresses : public servicefakes::NullAddressServices {
public:
    void EnterAddressByName(const QString& name, const QString& param) override { entered << name + u'=' + param; }
    QStringList entered;
};

// The members are built in order: the recorder exists before it is assigned as the service, and
// the service is in place before the graph is created.
struct DaysPage {
    DaysPage() { centre.store->SetCurCodeNum(QString::number(Pufa)); }
    DataCentre centre{false};
    std::shared_ptr<RecordingAddresses> addresses = std::make_shared<RecordingAddresses>();
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assigned{ZorPlugInterface::AddressServices, addresses};
    TPlainMinuteGraph graph{nullptr, Pufa};
};

TEST(GraphMinuteBaseTest, DayCountChangesStopAtOneAndTenAndTellTheHost)
{
    DaysPage page;
    // One day is the minimum, so the key changes nothing and the host is not called.
    page.graph.MoveDown({}, 1);
    EXPECT_EQ(page.graph.MinuteGraphDays, 1);
    EXPECT_TRUE(page.addresses->entered.isEmpty());

    page.graph.MoveUp({}, 1);
    EXPECT_EQ(page.graph.MinuteGraphDays, 2);
    // One step makes two calls in this order, both carrying the new count.
    EXPECT_EQ(page.addresses->entered, (QStringList{QStringLiteral("工具条=2"), QStringLiteral("多日分时走势=2")}));

    page.graph.SetMinuteGraphDays(10);
    // Drops whatever was logged on the way to 10, so that the check below concerns the key alone.
    page.addresses->entered.clear();
    page.graph.MoveUp({}, 1);
    EXPECT_EQ(page.graph.MinuteGraphDays, 10);
    EXPECT_TRUE(page.addresses->entered.isEmpty());
}

class FailingAddresses : public servicefakes::NullAddressServices {
public:
    void EnterAddressByName(const QString&, const QString&) override { throw std::runtime_error("no such page"); }
};

// The host's failure to follow a day count stays out of the key handler.
TEST(GraphMinuteBaseTest, ADayCountKeyKeepsAHostsFailureInside)
{
    DaysPage page;
    // Takes over from the recorder that the page assigned. Being declared after the page, it is
    // destroyed first, so the two assignments are undone in reverse order.
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> failing{ZorPlugInterface::AddressServices,
                                                                       std::make_shared<FailingAddresses>()};
    EXPECT_NO_THROW(page.graph.MoveUp({}, 1));
    // The new count stays although the host threw: the failure is swallowed and the step is not
    // rolled back.
    EXPECT_EQ(page.graph.MinuteGraphDays, 2);
    EXPECT_NO_THROW(page.graph.MoveDown({}, 1));
    EXPECT_EQ(page.graph.MinuteGraphDays, 1);
}

TEST(GraphMinuteBaseTest, ATabChangeHidesTheScrollerAtZero)
{
    TPlainMinuteGraph graph(nullptr, Pufa);
    ZorControl::TScroller scroller;
    scroller.SetMax(10);
    // Position 4 and a visible scroller make both effects of the tab change observable.
    scroller.SetPosition(4);
    scroller.show();
    graph.SetScroller(&scroller);
    graph.TechNA = true;

    graph.SetTabIndex(mtBuySaleVol);
    EXPECT_TRUE(scroller.isHidden());
    EXPECT_EQ(scroller.GetPosition(), 0);
    // Changing to this tab leaves TechNA set, while changing to the volume tab below clears it.
    EXPECT_TRUE(graph.TechNA);
    graph.SetTabIndex(mtVolume);
    EXPECT_FALSE(graph.TechNA);
}

struct SpanCase {
    int recDate;
    int days;
    const char* text;
};

class MultDaysCaptionTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(MultDaysCaptionTest, RunsFromTheFirstShownDayToTheRecordDate)
{
    // The folder lists past days from the newest to the oldest. The record date counts as the last
    // shown day whether or not it is listed. For 20240617 and 3 days the other two are the 14th
    // and 13th, so the span starts on the 13th; for 20240614 they are the 13th and 12th.
    DataCentre centre{false};
    const PastDaysFolder folder(*centre.store, {"2024-06-14", "2024-06-13", "2024-06-12", "2024-06-11"},
                                GetParam().recDate);
    TPlainMinuteGraph graph(nullptr, Pufa);
    graph.SetMinuteGraphDays(GetParam().days);
    QString text;
    graph.GetMultDays(text);
    EXPECT_EQ(text, QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Spans, MultDaysCaptionTest,
    ::testing::Values(SpanCase{20240614, 3, "2024/06/12-2024/06/14"},  // the list holds the record date
                      SpanCase{20240617, 3, "2024/06/13-2024/06/17"},  // it does not yet
                      SpanCase{20240617, 5, "2024/06/11-2024/06/17"},
                      SpanCase{20240614, 1, "2024/06/14-2024/06/14"},
                      SpanCase{20240617, 1, "2024/06/17-2024/06/17"},
                      SpanCase{20240614, 10, "2024/06/14-2024/06/14"}));  // a list too short: the record date

// A series of 242 items whose prices are all price.
template <typename TSeries, typename TItem>
std::shared_ptr<TSeries> FlatSeries(float price)
{
    auto series = std::make_shared<TSeries>(MinuteGraphDaySlots);
    // Value initialisation leaves every field but the price at zero.
    TItem item{};
    item.Price = price;
    series->SetDataItem(std::make_shared<const std::vector<TItem>>(MinuteGraphDaySlots, item));
    return series;
}

TEST(GraphMinuteBaseTest, ClearingTheDaysWithOverlaysClearsEveryOverlayDayAndTheNextLoadFillsThemAgain)
{
    DaysPage page;
    page.centre.store->GetStockData(PingAn)->SetMinuteData(
        FlatSeries<QuoteStore::TStockMinuteData2, TStockMinuteDataItem>(12.0F));
    page.centre.store->GetIndexData(ComponentIndex)
        ->SetMinuteData(FlatSeries<QuoteStore::TIndexMinuteData2, TIndexMinuteDataItem>(9000.0F));
    TPlainMinuteGraph& graph = page.graph;
    graph.SetCodeNum(Pufa);
    graph.MultStockMode = true;
    // Slot numbers are shared by the stock and index buffers: the stock in slot 0 appears in
    // OverlayStock[0] and the index in slot 1 in OverlayIndex[1].
    graph.SetMultStock(0, QString::number(PingAn));
    graph.SetMultStock(1, QString::number(ComponentIndex));
    graph.SetMinuteGraphDays(3);
    graph.SetData();

    // A reference and not a copy, so the checks after each later call see the graph's current
    // buffers.
    const TMinuteDayBuffers& days = graph.DayBuffers();
    EXPECT_EQ(days.OverlayStock[0].CodeNum, PingAn);
    // Item 241 is the last of the day's 242, which shows that the copy reaches the end.
    EXPECT_EQ(days.OverlayStock[0].Days[0].Items[241].Price, 12.0F);
    EXPECT_EQ(days.OverlayIndex[1].CodeNum, ComponentIndex);
    EXPECT_EQ(days.OverlayIndex[1].Days[0].Items[0].Price, 9000.0F);

    graph.InitMultMinuteData();
    for (const auto& block : days.OverlayStock) {
        EXPECT_EQ(block.CodeNum, 0);
        for (const auto& day : block.Days)
            EXPECT_TRUE(std::all_of(std::begin(day.Items), std::end(day.Items),
                                    [](const TStockMinuteDataItem& item) { return item.Price == 0; }));
    }
    EXPECT_EQ(days.OverlayIndex[1].CodeNum, 0);
    EXPECT_EQ(days.OverlayIndex[1].Days[0].Items[0].Price, 0.0F);

    graph.SetData();  // clears again, then loads the overlays
    EXPECT_EQ(days.OverlayStock[0].Days[0].Items[0].Price, 12.0F);
    EXPECT_EQ(days.OverlayIndex[1].CodeNum, ComponentIndex);
}

TEST(GraphMinuteBaseTest, TheCompactGraphOfAShenzhenStockRefersToTheComponentIndex)
{
    DaysPage page;
    TPlainMinuteGraph& graph = page.graph;
    graph.SetCodeNum(PingAn);
    // Draw is what chooses the reference index; it runs here without a painter. RefIndexData is
    // therefore compared after each Draw.
    graph.Draw();
    EXPECT_EQ(graph.RefIndexData, page.centre.store->GetIndexData(ComponentIndex));

    graph.SetCodeNum(Pufa);
    // Outside compact mode the reference comes from slot 0 of the data module.
    graph.CompactMode = false;
    graph.Draw();
    EXPECT_EQ(graph.RefIndexData, MinuteGraphDM()->GetIndexData(0));
}

TEST(GraphMinuteBaseTest, OnABlackThemeAFormOtherThanTheChartWindowTakesTheFixedColours)
{
    const auto theme = std::make_shared<themefakes::FakeTheme>();
    palettehub::ColorThemeServices.set(theme);
    // Grid and GridX get different values, so the grid colour tells which entry was used.
    theme->colors->colors = {{QStringLiteral("Backgd"), 0}, {QStringLiteral("AvePrice"), 0x123456},
                             {QStringLiteral("Grid"), 0x11}, {QStringLiteral("GridX"), 0x22}};
    TPlainMinuteGraph graph(nullptr, Pufa);
    graph.ReadMinuteColor();
    EXPECT_EQ(graph.GetAvePriceColor(), 0x123456U);
    EXPECT_EQ(graph.GetGridColor(), 0x11U);

    QWidget panel;
    // With a form set that is not the chart window and a black background, the average price takes
    // a fixed colour in place of the theme's 0x123456, and the grid switches from Grid to GridX.
    graph.SetDrawingForm(&panel);
    EXPECT_TRUE(graph.IsSpecialColor());
    EXPECT_EQ(graph.GetAvePriceColor(), 0x0096FFU);
    EXPECT_EQ(graph.GetGridColor(), 0x22U);
    // The background is looked up at each call, so this takes effect without another
    // ReadMinuteColor.
    theme->colors->colors[QStringLiteral("Backgd")] = 0xFFFFFF;
    EXPECT_FALSE(graph.IsSpecialColor());
    palettehub::ColorThemeServices.reset();
}

TEST(GraphMinuteBaseTest, TheBottomAreaLiesAboveTheBottomMargin)
{
    TPlainMinuteGraph graph(nullptr, Pufa);
    graph.SetBoundsRect({0, 0, 600, 612});  // 570 inside the margins: 7 and 10 rows
    // GetBottomRect works from DrawRect and also changes it, so DrawRect is set back to the full
    // bounds before each call.
    graph.DrawRect = graph.BoundsRect;
    QRect bottom;
    graph.GetBottomRect(bottom);
    // The bottom margin of 22 leaves 590 rows, numbered 0 to 589, so the area ends on row 589.
    EXPECT_EQ(ZorControl::BottomEdge(bottom), 612 - 22 - 1);
    EXPECT_EQ(bottom.height(), graph.GetSectHeight(2));
    EXPECT_EQ(graph.DrawRect.y(), 612 - 22 - 1);  // the volume tab moves the plot's top there

    graph.SetTabIndex(mtVolPercent);
    graph.DrawRect = graph.BoundsRect;
    graph.GetBottomRect(bottom);
    // This tab narrows the plot at the sides instead: from 61 on the left to 538 on the right, one
    // pixel inside a margin of 60.
    EXPECT_EQ(graph.DrawRect.x(), 61);
    EXPECT_EQ(ZorControl::RightEdge(graph.DrawRect), 599 - 60 - 1);
    EXPECT_EQ(graph.GetBottomExCoorCount(), 5);
}

}  // namespace
