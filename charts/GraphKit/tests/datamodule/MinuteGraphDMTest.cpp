/*
 * Checks the data module that chart graphs share: its slots of security code, period and cached
 * data, the notices it handles and how long it lives. A notice travels from the bus to the module,
 * which refreshes the slots holding that security and posts module kinds to the chart window.
 * ChartModule wires this path up, and its publish call runs the event queue so that the posted
 * kinds can be compared. The last two tests do without it and follow the module's shared ownership
 * directly.
 */
#include "GraphKit/datamodule/MinuteGraphDM.h"

#include "datamodule/KindRecorder.h"
#include "DataCentreFixture.h"

#include "ZorPlugInterface/packages/NoticeBus.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GraphKit;
using namespace graphkittest;
using namespace ZorCommandKey;
using Kinds = std::vector<int>;

// A code that none of these tests puts into a slot, for notices that should match nothing.
constexpr int Unheld = 999999;

// A chart page's module on a data centre, with its window and the notice bus.
struct ChartModule {
    explicit ChartModule(bool withLevel2 = true) : centre(withLevel2) { module->Manager().Handle = &window; }
    // Delivers what is still queued while the window and the module exist; the members are
    // destroyed only after this body.
    ~ChartModule() { QCoreApplication::sendPostedEvents(); }

    // Publishes a notice and returns the kinds it posted to the window.
    Kinds publish(TChangeKey key, int value)
    {
        window.kinds.clear();
        bus->ExeNoticePublic({value, key});
        QCoreApplication::sendPostedEvents();  // the notice
        QCoreApplication::sendPostedEvents();  // what its handler posted
        return window.kinds;
    }

    // Members are built in this order and destroyed in reverse, so the module goes first, while
    // the bus, the window and the data centre it works with are still there.
    const DataCentre centre;
    KindRecorder window;
    const std::shared_ptr<ZorPlugInterface::TCtrlItemsSrv> bus =
        std::make_shared<ZorPlugInterface::TCtrlItemsSrv>(std::make_shared<ZorPlugInterface::TNoticeItemsSrv>());
    const servicefakes::Assigned<ZorPlugInterface::INoticeItems> assignedBus{ZorPlugInterface::DownDataNoticeServices,
                                                                            bus};
    // Last: it follows the bus from its making.
    const std::shared_ptr<TMinuteGraphDM> module = AcquireMinuteGraphDM();
};

// An index equal to SlotCount appends a slot, which starts with slot 0's period, here Week. An
// existing index only swaps the security, and the slot keeps the period set for it, here Min5.
TEST(MinuteGraphDMTest, SlotsKeepTheirPeriods)
{
    ChartModule page;
    TMinuteGraphDM& dm = *page.module;
    EXPECT_EQ(dm.SlotCount(), 1);
    EXPECT_EQ(dm.GetCodeNum(0), Composite);
    EXPECT_EQ(dm.GetPeriod(0), THistoryPeriod::Default);
    dm.SetPeriod(0, THistoryPeriod::Week);
    dm.ChangCodeNum(QString::number(Pufa), 1);  // appended: slot 0's period
    EXPECT_EQ(dm.SlotCount(), 2);
    EXPECT_EQ(dm.GetPeriod(1), THistoryPeriod::Week);
    dm.SetPeriod(1, THistoryPeriod::Min5);
    dm.ChangCodeNum(QString::number(PingAn), 1);  // replaced: its own period
    EXPECT_EQ(dm.GetPeriod(1), THistoryPeriod::Min5);
    EXPECT_EQ(dm.GetCodeName(1), QStringLiteral("平安银行"));
    // With slots 0 and 1 in use, 2 is the next free index.
    EXPECT_EQ(dm.CreateNewCodeStaticData(), 2);
}

TEST(MinuteGraphDMTest, ACodeTextThatIsNoNumberReadsAs600000AndMatchesNothing)
{
    ChartModule page;
    TMinuteGraphDM& dm = *page.module;
    dm.ChangCodeNum(QString(), 1);
    dm.ChangCodeNum(QStringLiteral("x1"), 2);
    EXPECT_EQ(dm.GetCodeNum(1), 600000);
    EXPECT_EQ(dm.GetCodeNum(2), 600000);
    // Both slots read as 600000, yet a notice for 600000 posts nothing, so that number is only a
    // fallback for readers and a slot isn't matched by it.
    EXPECT_TRUE(page.publish(CKStockData, 600000).empty());
}

TEST(MinuteGraphDMTest, AnIndexWithoutASlotIsARangeError)
{
    ChartModule page;
    TMinuteGraphDM& dm = *page.module;
    EXPECT_THROW(dm.GetStaticData(3), std::out_of_range);
    EXPECT_THROW(dm.GetCodeNum(-1), std::out_of_range);
    EXPECT_THROW(dm.GetIsIndex(3), std::out_of_range);
    EXPECT_THROW(dm.SetIsIndex(3, true), std::out_of_range);
    // The index equal to SlotCount is still valid, since it appends; one further would leave a gap
    // and throws. The count afterwards shows that the failed call added no slot.
    EXPECT_THROW(dm.ChangCodeNum(QStringLiteral("600000"), dm.SlotCount() + 1), std::out_of_range);
    EXPECT_EQ(dm.SlotCount(), 1);
}

// One published notice and the kinds the window should receive, in posting order. A repeated kind
// means it was posted once per matching slot.
struct TNoticeCase {
    TChangeKey key;
    int value;
    TGraphDisplayType display;
    Kinds posted;
};

// Slots 0 and 2 hold Pufa, slot 1 the Shanghai composite.
TEST(MinuteGraphDMTest, NoticesPostTheirModuleKinds)
{
    using enum TGraphDisplayType;
    // A stock quote posts a pair for each of Pufa's two slots, hence 0, 3, 0, 3, and history
    // display replaces the 0 with 10. Call auction and the two holding statistics need a matching
    // slot too but post only once. CKRealEx and CKPRENAME post even for a code that no slot holds.
    const TNoticeCase cases[] = {
        {CKStockData, Pufa, gdtMinute, {0, 3, 0, 3}},
        {CKStockData, Pufa, gdtHistory, {10, 3, 10, 3}},
        {CKIndexData, Composite, gdtMinute, {0, 3}},
        {CKL2StockNowData, Unheld, gdtMinute, {}},
        {CKHisData, Pufa, gdtMinute, {10, 10}},
        {CKHisData, Unheld, gdtMinute, {}},
        {CKRealEx, Pufa, gdtMinute, {3}},
        {CKRealEx, Unheld, gdtMinute, {3}},
        {CKPRENAME, Unheld, gdtMinute, {24}},
        {CK_CALLAUCTION, Pufa, gdtMinute, {3}},
        {CK_CALLAUCTION, Unheld, gdtMinute, {}},
        {CKMAINHOLDSTATL2, Pufa, gdtMinute, {20}},
        {CKMAINHOLDSTATL2, Unheld, gdtMinute, {}},
        {CKDISPERSEHOLDSTATL2, Pufa, gdtMinute, {21}},
        {CKDISPERSEHOLDSTATL2, Unheld, gdtMinute, {}},
        // The others post at once, whatever the value.
        {CKGridData, Unheld, gdtMinute, {14}},
        {CKL2DealData, Unheld, gdtMinute, {5}},
        {CKL2OrderQueueB, Unheld, gdtMinute, {6}},
        {CKL2OrderQueueS, Unheld, gdtMinute, {7}},
        {CKL2LEAVEORDER, Unheld, gdtMinute, {8}},
        {CKL2OREDERSTATL2, Unheld, gdtMinute, {9}},
        {CKHisReal, Unheld, gdtMinute, {0}},
        {CKL2RealMin, Unheld, gdtMinute, {23}},
        {CKUpSpeed, Unheld, gdtMinute, {15}},
        {CKL2GGFINADetail, Unheld, gdtMinute, {26}},
        {CKINDUSTRYSORT, Unheld, gdtMinute, {12}},
        {CKDDEL2, Unheld, gdtMinute, {16}},
        {CKOREDERSTATL2, Unheld, gdtMinute, {18}},
        {CKMAINHOLDL2, Unheld, gdtMinute, {17}},
        {CKDISPERSEHOLDL2, Unheld, gdtMinute, {19}},
        {CKInduGridData, Unheld, gdtMinute, {13}},
        {CKCSH, Unheld, gdtMinute, {27}},
    };
    ChartModule page;
    TMinuteGraphDM& dm = *page.module;
    // Slot 0 exists from the start and is replaced; 1 and 2 are appended, so they have to be
    // filled in this order.
    dm.ChangCodeNum(QString::number(Pufa), 0);
    dm.ChangCodeNum(QString::number(Composite), 1);
    dm.ChangCodeNum(QString::number(Pufa), 2);
    for (const TNoticeCase& c : cases) {
        // Set for each row because the page is shared and the same quote notice posts different
        // kinds in minute and history display.
        dm.SetDisplayType(c.display);
        EXPECT_EQ(page.publish(c.key, c.value), c.posted) << "key " << int(c.key) << " value " << c.value;
    }
}

TEST(MinuteGraphDMTest, AQuoteNoticeRefreshesTheSlotsObjects)
{
    ChartModule page;
    TMinuteGraphDM& dm = *page.module;
    dm.ChangCodeNum(QString::number(Pufa), 1);
    dm.SetDisplayType(TGraphDisplayType::gdtHistory);
    dm.SetPeriod(1, THistoryPeriod::Day);
    page.publish(CKStockData, Pufa);
    const TStaticData& slot = *dm.GetStaticData(1);
    // After the notice the slot holds what the store returns for its security, and in history
    // display with a day period it has a history object too.
    EXPECT_EQ(slot.StockData, page.centre.store->GetStockData(Pufa));
    EXPECT_NE(slot.HisData, nullptr);
    page.publish(CKIndexData, Composite);
    EXPECT_EQ(dm.GetStaticData(0)->IndexData, page.centre.store->GetIndexData(Composite));
}

TEST(MinuteGraphDMTest, HoldingNoticesTakeTheSlotsOwnSecurity)
{
    ChartModule page;
    TMinuteGraphDM& dm = *page.module;
    dm.ChangCodeNum(QString::number(Pufa), 1);
    page.centre.store->SetCurCodeNum(QString::number(PingAn));  // the terminal shows another security
    page.centre.level2Stock(Pufa)->SetMainHoldValue(12.5F);
    // A value that must not turn up: if the module looked up the terminal's current security
    // instead of the slot's, the major holding would read 99 and not 12.5.
    page.centre.level2Stock(PingAn)->SetMainHoldValue(99);
    page.centre.level2Stock(Pufa)->SetDisperseHoldValue(6.5F);
    page.publish(CKMAINHOLDSTATL2, Pufa);
    page.publish(CKDISPERSEHOLDSTATL2, Pufa);
    EXPECT_FLOAT_EQ(dm.GetLastMajorHold(1), 12.5F);
    EXPECT_EQ(dm.GetLastPersonHold(1), 6);  // halves to even
}

TEST(MinuteGraphDMTest, WithoutTheLevel2ModuleNamesAndHoldingsAreEmpty)
{
    ChartModule page(false);
    TMinuteGraphDM& dm = *page.module;
    dm.ChangCodeNum(QString::number(Pufa), 1);
    // Plants a value other than 0, so the 0 read below proves that the notice cleared the holding
    // and didn't just leave it unset. The kinds are posted all the same, so the window still
    // repaints.
    dm.GetStaticData(1)->LastMajorHold = 5;
    EXPECT_EQ(page.publish(CKPRENAME, Pufa), Kinds{24});
    EXPECT_EQ(page.publish(CKMAINHOLDSTATL2, Pufa), Kinds{20});
    EXPECT_EQ(page.publish(CKDISPERSEHOLDSTATL2, Pufa), Kinds{21});
    EXPECT_TRUE(dm.GetPreName(1).isEmpty());
    EXPECT_EQ(dm.GetLastMajorHold(1), 0);
    EXPECT_EQ(dm.GetLastPersonHold(1), 0);
}

TEST(MinuteGraphDMTest, MinuteDisplayCachesTheMainIndex)
{
    ChartModule page;
    TMinuteGraphDM& dm = *page.module;
    dm.ChangCodeNum(QString::number(PingAn), 1);
    // No notice is published here; GetData itself fills the slot. For PingAn the index stored
    // beside the stock is ComponentIndex, not the composite that slot 0 starts with.
    dm.GetData(1, TGraphDisplayType::gdtMinute);
    const TStaticData& slot = *dm.GetStaticData(1);
    EXPECT_EQ(slot.StockData, page.centre.store->GetStockData(PingAn));
    EXPECT_EQ(slot.IndexData, page.centre.store->GetIndexData(ComponentIndex));
    EXPECT_EQ(dm.GetIndexData(1), page.centre.store->GetIndexData(ComponentIndex));
}

// AcquireMinuteGraphDM shares ownership, while MinuteGraphDM only hands out a plain pointer that
// is null when nobody holds the module. Code that keeps the plain pointer must not outlast the
// last holder.
TEST(MinuteGraphDMTest, TheModuleLivesWhileAnyoneHoldsIt)
{
    const DataCentre centre(true);
    EXPECT_EQ(MinuteGraphDM(), nullptr);
    auto first = AcquireMinuteGraphDM();
    auto second = AcquireMinuteGraphDM();
    EXPECT_EQ(first, second);
    first->ChangCodeNum(QString::number(Pufa), 0);
    first.reset();  // one graph goes; the other still reads
    ASSERT_EQ(MinuteGraphDM(), second.get());
    EXPECT_EQ(MinuteGraphDM()->GetCodeNum(0), Pufa);
    second.reset();
    EXPECT_EQ(MinuteGraphDM(), nullptr);
    // The temporary holder keeps the module alive for this one statement. Slot 0 is back at the
    // composite, so the Pufa set earlier went with the old module.
    EXPECT_EQ(AcquireMinuteGraphDM()->GetCodeNum(0), Composite);  // made anew
}

TEST(MinuteGraphDMTest, TheChartWindowsLockKeepsTheModuleAfterItsLastGraph)
{
    const DataCentre centre(true);
    auto graph = AcquireMinuteGraphDM();
    graph->ChangCodeNum(QString::number(Pufa), 0);
    // The lock has to be taken while a graph still holds the module; after the last reset there
    // would be nothing left to lock.
    graph->SetLock(1);
    graph.reset();
    ASSERT_NE(MinuteGraphDM(), nullptr);
    EXPECT_EQ(MinuteGraphDM()->GetCodeNum(0), Pufa);
    // With no graph left, unlocking gives up the last hold and the module is gone after this call,
    // so a pointer fetched earlier must not be used again. It also keeps the module from living on
    // into other tests.
    MinuteGraphDM()->SetLock(0);
    EXPECT_EQ(MinuteGraphDM(), nullptr);
}

}  // namespace
