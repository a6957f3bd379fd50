// The level-2 panes: the lower grid's queues, big orders and cancelled orders,
// the panel's refreshes and deal streams.
#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "IntradayChartL2/layout/LayoutGeometry.h"
#include "IntradayChartL2/notices/NoticeCentre.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/Level2PanesWindow.h"
#include "IntradayChartL2/window/Level2Panes.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace IntradayChartL2;
using GraphKit::TStringgridL2Bot;
using GraphKit::TUIBillDrawn;
using GraphKit::TUIDayDealHugeBill;
using L2QuoteStore::TL2StockData;

// Drives TLevel2Panes with real widgets and a fake window, then reads back what each refresh left
// behind. Orders go into the stock's queues or the window's list, a panes method moves them into
// the lower grid, and the test inspects the grid's lists. Refreshes of the right-hand panel leave
// their region masks in a recorder, and stream commands leave text lines in the window's call
// list. The stock is shared state: a queue pass empties its big-order list, and the bills already
// in the grid decide what the next pass adds. The last test checks the key set TBigOrderKeys on
// its own.
constexpr int L2PanesShanghai = 1600000;
constexpr int L2PanesShenzhen = 1000002;

// Two different closes let a test tell which code was asked for: 8.5 for L2PanesShanghai, 4.25 for
// the rest. Both differ from the stock's own 10.5, so a price taken from the wrong source shows
// up.
class L2PanesCodes : public servicefakes::NullCodeNumServices {
public:
    QString GetCodeName(int codeNum) override { return QStringLiteral("名%1").arg(codeNum); }
    double GetLastPrevClose(const QString& codeNum) override { return codeNum.toInt() == L2PanesShanghai ? 8.5 : 4.25; }
};

class L2PanesRight : public INoticeRightState {
public:
    // A refresh without a mask is logged as all bits set, so it cannot pass for one of the region
    // masks the tests expect.
    void UpdateData() override { masks.push_back(~0U); }
    void UpdateData(unsigned parts, bool) override { masks.push_back(parts); }
    std::vector<unsigned> masks;
};

// Stands in for the chart window. Tests change its public fields between calls, and the two
// commands append to one list, so their relative order can be checked as well as their presence.
class L2PanesFakeWindow : public ILevel2PanesWindow {
public:
    std::shared_ptr<TL2StockData> CurrentL2Stock() override { return stock; }
    L2QuoteStore::TL2LeaveOrderItemsArray LeaveOrderList() override { return leaveOrders; }
    TCodeMarket CurrentCodeMarket() const override { return market; }
    INoticeRightState& GetRightControlState() override { return right; }
    void UnsubscribeCommand(const QString& stream) override { calls << QStringLiteral("Unsubscribe ") + stream; }
    void RequestL2NowDataEx() override { calls << QStringLiteral("RequestL2NowDataEx"); }

    std::shared_ptr<TL2StockData> stock;  // none for a security that is not level-2
    L2QuoteStore::TL2LeaveOrderItemsArray leaveOrders;
    TCodeMarket market = TCodeMarket::Shanghai;
    L2PanesRight right;
    QStringList calls;
};

// Takes the levels by value and moves them in, so a test can write them as a nested brace list:
// each level is order count, price and its orders, each order a volume and a type.
TL2OrderQueueItemsListEx L2PanesSnapshot(std::uint32_t time, std::vector<TL2OrderQueueLevel> levels)
{
    TL2OrderQueueItemsListEx snapshot;
    snapshot.Time = time;
    snapshot.Levels = std::move(levels);
    return snapshot;
}

class Level2PanesTest : public ::testing::Test {
protected:
    // This body runs after the members are built, so panes already exists when the pointers in
    // parts are filled. The widgets are children of host, which deletes them; nothing here may
    // delete them a second time.
    Level2PanesTest()
    {
        parts.L2Vcl1 = new ZorControl::TL1Vcl(&host);
        parts.L2Vcl1->SetIsCurL2Form(true);
        parts.KLineOne = new ZorControl::TKLineVcl(&host);
        parts.FStringgridL2Bot = new TStringgridL2Bot(&host);
        parts.FCompositeTabs = new GraphKit::TCompositeTabs(&host);
        parts.FTechIndexTabs = new GraphKit::TTechIndexTabs(&host);
        window.stock = std::make_shared<TL2StockData>();
        // The previous close the grid must end up with after a pass, distinct from the closes of
        // the code service.
        window.stock->SetPrevClose(10.5F);
        TL2LocadStockNowData now{};
        now.NowData.BuyVol1 = 1200;
        now.NowData.SellVol1 = 3400;
        window.stock->SetL2NowData(now);
    }

    // Replaces the whole list of one side, unlike AddSnapshot, which appends to what the queue
    // already holds.
    void SetBigOrders(bool buySide, L2QuoteStore::TL2OrderQueueItemsArray items)
    {
        auto& list = buySide ? window.stock->BigBuyOrderQueue() : window.stock->BigSellOrderQueue();
        list.Replace(std::make_shared<const L2QuoteStore::TL2OrderQueueItemsArray>(std::move(items)));
    }
    void AddSnapshot(bool buySide, TL2OrderQueueItemsListEx snapshot)
    {
        auto& queue = buySide ? window.stock->BuyOrderQueue() : window.stock->SellOrderQueue();
        queue.Add(std::make_shared<const TL2OrderQueueItemsListEx>(std::move(snapshot)));
    }
    TStringgridL2Bot& Grid() { return *parts.FStringgridL2Bot; }

    // Declaration order matters from here on: codeService must exist before codes registers it,
    // and parts and window before panes receives them. Destruction runs backwards, so panes goes
    // first and host, with its child widgets, goes after it.
    std::shared_ptr<L2PanesCodes> codeService = std::make_shared<L2PanesCodes>();
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices, codeService};
    QWidget host;
    TChartParts parts;
    L2PanesFakeWindow window;
    TLevel2Panes panes{parts, window};
};

// Compares field by field, with a float tolerance for the price. Stamp is checked against 0
// whatever the expected entry holds, so the second number in the expected lists has no effect.
void ExpectL2PanesBill(const TUIDayDealHugeBill& bill, const TUIDayDealHugeBill& expected)
{
    EXPECT_EQ(bill.Time, expected.Time);
    EXPECT_EQ(bill.Stamp, 0);
    EXPECT_FLOAT_EQ(bill.Price, expected.Price);
    EXPECT_EQ(bill.Kind, expected.Kind);
    EXPECT_EQ(bill.Volume, expected.Volume);
    EXPECT_EQ(bill.Direction, expected.Direction);
}

TEST_F(Level2PanesTest, BuyQueueCopiesLevelsAndBigOrdersAndEmptiesTheStocksBigOrders)
{
    // The first volume ends in half a hand: 25050 / 100 = 250.5, which must become 251. The second
    // order has time 0 to exercise the empty entry.
    SetBigOrders(true, {{93000, 10.1F, 25050, 1, 1}, {0, 10.2F, 90000, 1, 2}});
    AddSnapshot(true, L2PanesSnapshot(93100, {{50, 10.0F, {{30000, 0}, {15060, 1}}}, {7, 9.99F, {}}}));

    panes.ReflushL2OrderBuyQueue();

    const auto& queue = Grid().BuyQueue();
    ASSERT_EQ(queue.size(), 2U);
    EXPECT_EQ(queue[0].OrderCount, 50);
    EXPECT_FLOAT_EQ(queue[0].Price, 10.0F);
    EXPECT_EQ(queue[0].Count, 2);
    // Volumes are divided by 100 and rounded to the nearest: 30000 gives 300, and 15060 gives
    // 150.6 and so 151.
    EXPECT_EQ(queue[0].Volumes, (std::vector<std::int32_t>{300, 151}));  // the grid shows hands
    EXPECT_EQ(queue[1].Count, 0);  // no orders shown at that level: the entry stays empty
    EXPECT_TRUE(queue[1].Volumes.empty());
    EXPECT_TRUE(Grid().SaleQueue().empty());

    const auto& bills = Grid().DayDealHugeBillsBuy();
    // Two bills come from the stock's own list and are placed first. The third comes from the
    // snapshot: the order of type 1 becomes a bill with the snapshot's time and its level's price,
    // while the order of type 0 is not a big order and adds none.
    ASSERT_EQ(bills.size(), 3U);
    ExpectL2PanesBill(bills[0], {93000, 0, 10.1F, 1, 251, 1});
    ExpectL2PanesBill(bills[1], {});  // a big order without a time gives an empty entry
    ExpectL2PanesBill(bills[2], {93100, 0, 10.0F, 1, 151, 1});
    EXPECT_FLOAT_EQ(Grid().GetPreClose(), 10.5F);
    // The pass consumes the stock's list. Were it left filled, the next pass would meet the same
    // orders again.
    EXPECT_TRUE(window.stock->BigBuyOrderQueue().GetData()->empty());
}

// Only the sell side has data, yet both refreshes run, so a method reading or writing the other
// side's lists would fill the buy lists or lose the sell ones.
TEST_F(Level2PanesTest, EachSideReadsItsOwnLists)
{
    SetBigOrders(false, {{93000, 11.0F, 50000, 2, 2}});
    AddSnapshot(false, L2PanesSnapshot(93100, {{3, 11.0F, {{20000, 2}}}}));

    panes.ReflushL2OrderSelQueue();
    panes.ReflushL2OrderBuyQueue();

    ASSERT_EQ(Grid().SaleQueue().size(), 1U);
    EXPECT_TRUE(Grid().BuyQueue().empty());
    const auto& bills = Grid().DayDealHugeBillsSale();
    ASSERT_EQ(bills.size(), 2U);
    ExpectL2PanesBill(bills[0], {93000, 0, 11.0F, 2, 500, 2});
    // The kind 2 is the order's type and the last 2 is the sell side. On the buy side the last
    // number is 1 whatever the type.
    ExpectL2PanesBill(bills[1], {93100, 0, 11.0F, 2, 200, 2});
    EXPECT_TRUE(Grid().DayDealHugeBillsBuy().empty());
    EXPECT_TRUE(window.stock->BigSellOrderQueue().GetData()->empty());
}

TEST_F(Level2PanesTest, BigOrdersOfTheQueueAreTakenOncePerTimeAndTypeAcrossPasses)
{
    SetBigOrders(true, {{93000, 10.1F, 25000, 1, 1}});
    // Two orders share time 93100 and type 1, so only the first, 30000, is taken. With the 50000
    // of type 2 and the stock's own big order this makes three bills.
    const auto first = L2PanesSnapshot(93100, {{4, 10.0F, {{30000, 1}, {40000, 1}, {50000, 2}}}});
    AddSnapshot(true, first);
    panes.ReflushL2OrderBuyQueue();
    ASSERT_EQ(Grid().DayDealHugeBillsBuy().size(), 3U);  // one per (time, type)

    panes.ReflushL2OrderBuyQueue();  // the same snapshot again: the grid holds them
    EXPECT_EQ(Grid().DayDealHugeBillsBuy().size(), 3U);

    // A new time opens new keys. The 60000 has type 0 and is passed over, 70000 takes (93200, 2),
    // 80000 repeats that key on the next level and is dropped, and 90000 takes (93200, 1). Three
    // bills grow to five, so the key spans the levels of a snapshot.
    AddSnapshot(true, L2PanesSnapshot(93200, {{2, 10.0F, {{60000, 0}, {70000, 2}}}, {1, 9.9F, {{80000, 2}, {90000, 1}}}}));
    panes.ReflushL2OrderBuyQueue();
    const auto& bills = Grid().DayDealHugeBillsBuy();
    ASSERT_EQ(bills.size(), 5U);
    ExpectL2PanesBill(bills[3], {93200, 0, 10.0F, 2, 700, 1});
    ExpectL2PanesBill(bills[4], {93200, 0, 9.9F, 1, 900, 1});
}

// Neither the stock nor the grid has a big order when the snapshot is read, so its orders of types
// 1 and 2 add no bills. The queue itself is still shown. The tests above put a big order into the
// stock first for this reason.
TEST_F(Level2PanesTest, FirstPassOfTheDayTakesNoBigOrdersFromTheQueue)
{
    AddSnapshot(true, L2PanesSnapshot(93100, {{4, 10.0F, {{30000, 1}, {50000, 2}}}}));
    panes.ReflushL2OrderBuyQueue();
    EXPECT_TRUE(Grid().DayDealHugeBillsBuy().empty());
    EXPECT_EQ(Grid().BuyQueue().size(), 1U);
}

// The two sides differ on purpose here. Both start with one shown level and no snapshot in the
// stock; code that treats them alike would fail one of the two checks.
TEST_F(Level2PanesTest, WithoutASnapshotTheSellQueueIsClearedAndTheBuyQueueStays)
{
    const GraphKit::TL2OrderQueuItemArr shown{{5, 10.0F, 1, {30000}}};
    Grid().UpdateL2NumOneBuy(shown, 100);
    Grid().UpdateL2NumOneSale(shown, 100);

    panes.ReflushL2OrderBuyQueue();
    panes.ReflushL2OrderSelQueue();

    EXPECT_EQ(Grid().BuyQueue().size(), 1U);
    EXPECT_TRUE(Grid().SaleQueue().empty());
}

TEST_F(Level2PanesTest, ASecurityThatIsNotLevel2LeavesThePanesAlone)
{
    AddSnapshot(false, L2PanesSnapshot(93100, {{4, 10.0F, {{30000, 1}}}}));
    window.leaveOrders = {{L2PanesShanghai, 1, 93000, 92000, 10.0F, 500, 1}};
    // Keeps the stock alive after the window lets go of it, so its sell queue can still be checked
    // at the end.
    const auto stock = window.stock;
    window.stock = nullptr;
    // Something must be on show beforehand, otherwise a pass that wrongly cleared the queue would
    // look the same as one that did nothing.
    Grid().UpdateL2NumOneSale({{5, 10.0F, 1, {30000}}}, 100);

    panes.ReflushL2OrderSelQueue();
    panes.ReflushL2BuySelLeaveOrderBill();
    panes.ReflushL2DDEData();
    panes.FillPieBillData();
    panes.ReflushL2StepDealData();

    EXPECT_EQ(Grid().SaleQueue().size(), 1U);
    EXPECT_TRUE(Grid().BillDrawnList().empty());
    // With no stock, the DDE, pie and step-deal refreshes return without asking the right-hand
    // panel for a redraw.
    EXPECT_TRUE(window.right.masks.empty());
    EXPECT_EQ(stock->SellOrderQueue().GetOrderList().size(), 1U);
}

// The list holds both sides, and a pass swaps out only a side for which something arrived. New
// entries go first and the kept side follows, so a lone sell gives the order 2, 1 with times 93001
// and 92000. With nothing arrived the old list stays as it was.
TEST_F(Level2PanesTest, CancelledOrdersReplaceOnlyTheSidesThatArrived)
{
    const TUIBillDrawn shownBuy{QStringLiteral("甲"), 92000, 91000, 9.0F, 1, 1, 8.0F};
    const TUIBillDrawn shownSell{QStringLiteral("乙"), 92001, 91001, 9.5F, 2, 2, 8.0F};
    const L2QuoteStore::TL2LeaveOrderItem buy{L2PanesShanghai, 1, 93000, 92500, 10.0F, 550, 1};
    const L2QuoteStore::TL2LeaveOrderItem sell{L2PanesShenzhen, 0, 93001, 92501, 5.0F, 1000, 2};
    const struct {
        L2QuoteStore::TL2LeaveOrderItemsArray arrived;
        std::vector<std::int32_t> directions;  // of the grid's list afterwards, in order
        std::vector<std::int32_t> times;
    } cases[] = {
        {{buy, sell}, {1, 2}, {93000, 93001}},
        {{buy}, {1, 2}, {93000, 92001}},
        {{sell}, {2, 1}, {93001, 92000}},
        {{}, {1, 2}, {92000, 92001}},
    };
    for (const auto& c : cases) {
        // Each case starts again from the same two shown entries, since the pass before has
        // changed the list.
        Grid().SetBillDrawnList({shownBuy, shownSell});
        window.leaveOrders = c.arrived;
        panes.ReflushL2BuySelLeaveOrderBill();
        const auto& list = Grid().BillDrawnList();
        ASSERT_EQ(list.size(), c.directions.size()) << c.arrived.size();
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].Direction, c.directions[i]) << c.arrived.size() << ' ' << i;
            EXPECT_EQ(list[i].Time, c.times[i]) << c.arrived.size() << ' ' << i;
        }
    }
    window.leaveOrders = {buy};
    panes.ReflushL2BuySelLeaveOrderBill();
    // The buy that arrived stands at the front, ahead of the kept sell side. Its 550 shares read
    // 5.5 hands, where the order queues would round.
    const TUIBillDrawn& bill = Grid().BillDrawnList().front();
    EXPECT_EQ(bill.Name, QStringLiteral("名%1").arg(L2PanesShanghai));
    EXPECT_EQ(bill.OrderTime, 92500);
    EXPECT_FLOAT_EQ(bill.Price, 10.0F);
    EXPECT_FLOAT_EQ(bill.Volume, 5.5F);  // hands, not rounded
    // The reference price is asked of the code service for the order's own code, 8.5 for
    // L2PanesShanghai, while the grid's previous close comes from the stock.
    EXPECT_FLOAT_EQ(bill.RefPrice, 8.5F);
    EXPECT_FLOAT_EQ(Grid().GetPreClose(), 10.5F);
}

// Runs each refresh with and without a level-2 stock. Three of them ask for a redraw only with
// one; ReflushRight uses mask 1 in both cases. The whole vector is compared, so a second redraw or
// an extra bit fails too.
TEST_F(Level2PanesTest, PanelRefreshesUseTheirRegionMasks)
{
    const struct {
        void (TLevel2Panes::*refresh)();
        unsigned level2Mask;  // 0: none
        unsigned otherMask;
    } cases[] = {
        {&TLevel2Panes::ReflushL2StepDealData, 0xC0, 0},
        {&TLevel2Panes::FillPieBillData, 0x1000C0, 0},
        {&TLevel2Panes::ReflushL2DDEData, 0x101000C0, 0},
        {&TLevel2Panes::ReflushRight, 0x1, 0x1},
    };
    const auto stock = window.stock;
    for (const auto& c : cases) {
        for (const bool level2 : {true, false}) {
            window.stock = level2 ? stock : nullptr;
            window.right.masks.clear();
            (panes.*c.refresh)();
            const unsigned expected = level2 ? c.level2Mask : c.otherMask;
            EXPECT_EQ(window.right.masks, expected ? std::vector<unsigned>{expected} : std::vector<unsigned>{})
                << std::hex << c.level2Mask << ' ' << level2;
        }
    }
}

// The item carries 1 to 8 in the order in which the globals are listed below, so figure i must
// equal i + 1 and two swapped fields are noticed.
TEST_F(Level2PanesTest, DDEFiguresAreKeptOnlyForTheDDETemplate)
{
    TL2DDEOneItem item;
    item.BuyBigOrder = 1;
    item.SelBigOrder = 2;
    item.BuyMinOrder = 3;
    item.SelMinOrder = 4;
    item.BuyMidOrder = 5;
    item.SelMidOrder = 6;
    item.BuyLargeOrder = 7;
    item.SelLargeOrder = 8;
    window.stock->SetL2DDEParaOneItem(item);
    // These are globals that may hold values from earlier work, so the ones set here start from 0
    // before the check that the first refresh leaves them alone.
    GBuyBigOrder = GSelLargeOrder = 0;

    parts.KLineOne->TechModuleType = 0;
    panes.ReflushL2DDEData();
    EXPECT_EQ(GBuyBigOrder, 0);

    parts.KLineOne->TechModuleType = TLevel2Panes::DDETemplateModule;
    panes.ReflushL2DDEData();
    const float figures[] = {GBuyBigOrder, GSelBigOrder, GBuyMinOrder, GSelMinOrder,
                             GBuyMidOrder, GSelMidOrder, GBuyLargeOrder, GSelLargeOrder};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(figures[i], float(i + 1)) << i;
}

// Leaving tab 0 or 1 cancels the deal stream and leaving tab 3 the big-deal stream, with the
// prefix SZ_ for Shenzhen. Tabs 2 and 4 have no stream to cancel, and for the market Other none is
// cancelled even from tab 0.
TEST_F(Level2PanesTest, DealTabChangeCancelsTheStreamOfTheTabLeft)
{
    const struct {
        TCodeMarket market;
        int from;
        int to;
        const char* cancelled;  // nullptr: none
    } cases[] = {
        {TCodeMarket::Shanghai, 0, 3, "HQ_DEALL2"},       {TCodeMarket::Shanghai, 1, 2, "HQ_DEALL2"},
        {TCodeMarket::Shanghai, 3, 0, "HQ_BIGDEALL2"},    {TCodeMarket::Shenzhen, 1, 4, "SZ_HQ_DEALL2"},
        {TCodeMarket::Shenzhen, 3, 1, "SZ_HQ_BIGDEALL2"}, {TCodeMarket::Shanghai, 2, 0, nullptr},
        {TCodeMarket::Shenzhen, 4, 5, nullptr},           {TCodeMarket::Other, 0, 3, nullptr},
    };
    for (const auto& c : cases) {
        window.market = c.market;
        parts.L2Vcl1->SetTabIndex(c.from);
        // Makes the starting tab the prior one, because the stream to cancel is chosen from the
        // tab remembered by the last call. The commands of this step are then dropped.
        panes.RTabIndexChange();
        window.calls.clear();

        parts.L2Vcl1->SetTabIndex(c.to);
        panes.RTabIndexChange();
        QStringList expected;
        if (c.cancelled)
            expected << QStringLiteral("Unsubscribe ") + QLatin1String(c.cancelled);
        // The request follows each change of tab, also when no stream was cancelled, and comes
        // after the cancellation.
        expected << QStringLiteral("RequestL2NowDataEx");
        EXPECT_EQ(window.calls, expected) << int(c.market) << ' ' << c.from << "->" << c.to;
        EXPECT_EQ(panes.FPriorRightTab(), c.to);
    }
    window.calls.clear();
    // The prior tab equals the current one, so not even the data request is sent.
    panes.RTabIndexChange();  // the same tab again
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(Level2PanesTest, PaneCommandsBringTheirPaneToFront)
{
    // The host is not shown in this test, so Qt's isVisible would be false for the grid
    // throughout; only its own hidden state separates this case from the next.
    parts.FStringgridL2Bot->hide();
    panes.ShowHugeBill();
    EXPECT_TRUE(parts.FCompositeTabs->DockClicked);
    EXPECT_TRUE(parts.FTechIndexTabs->GetDocked());
    EXPECT_EQ(Grid().GetFocusSaleIndex(), TStringgridL2Bot::vwHugeBills);

    // Reset by hand, so that the check below tells whether the second command set it again.
    parts.FCompositeTabs->DockClicked = false;
    parts.FStringgridL2Bot->show();
    panes.ShowDrawBillInstance();
    EXPECT_FALSE(parts.FCompositeTabs->DockClicked);  // shown already
    EXPECT_EQ(Grid().GetFocusBuyIndex(), TStringgridL2Bot::vwDrawnBills);

    panes.ShowPercentBill();
    EXPECT_EQ(parts.L2Vcl1->GetTabIndex(), ZorControl::TL1Vcl::L2StatisticsTab);
    // Exactly one mask is expected, which also shows that the two grid commands before it did not
    // refresh the right-hand panel.
    EXPECT_EQ(window.right.masks, std::vector<unsigned>{TLevel2Panes::StepDealParts});
    panes.ShowRightHugeBill();
    EXPECT_EQ(parts.L2Vcl1->GetTabIndex(), ZorControl::TL1Vcl::L2BigOrderTab);
    panes.ShowEveryBill();
    EXPECT_EQ(parts.L2Vcl1->GetTabIndex(), ZorControl::TL1Vcl::L2TickTab);
}

// A key is the pair of a bill's time and kind. The set must match the list last followed, whether
// that list grew, was replaced or was emptied.
TEST(BigOrderKeysTest, FollowsAGrowingListAndRereadsAReplacedOne)
{
    TBigOrderKeys keys;
    GraphKit::TUIDayDealHugeBillDynArray list{{93000, 0, 10, 1, 5, 1}};
    keys.Follow(list);
    EXPECT_TRUE(keys.Contains(93000, 1));
    EXPECT_FALSE(keys.Contains(93000, 2));

    // Kind is 2 and direction is 1 here, so finding (93100, 2) shows that the kind is the second
    // half of the key.
    list.push_back({93100, 0, 10, 2, 5, 1});
    keys.Follow(list);
    EXPECT_TRUE(keys.Contains(93100, 2));

    // The new list has two entries, as many as the old one had, so a comparison of lengths alone
    // would miss the change and keep the keys of 93000 and 93100.
    list = {{94000, 0, 10, 1, 5, 1}, {94100, 0, 10, 1, 5, 1}};  // replaced, longer than before
    keys.Follow(list);
    EXPECT_FALSE(keys.Contains(93000, 1));
    EXPECT_TRUE(keys.Contains(94100, 1));

    // A list that has become empty must drop its keys as well, or bills of the same time and kind
    // would be refused later.
    list.clear();
    keys.Follow(list);
    EXPECT_FALSE(keys.Contains(94000, 1));
}

}  // namespace
