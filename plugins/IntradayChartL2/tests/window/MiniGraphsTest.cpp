// The small intraday graphs of the three price panels.
#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/window/MiniGraphs.h"
#include "IntradayChartL2/window/PriceAccuracy.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/intraday/GraphMinuteBase.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorShare100/TradeTime.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TMiniGraphs;
using servicefakes::Assigned;

// Checks the small intraday graphs that TMiniGraphs creates inside three price panels. This code
// service supplies market types, with -1 for an unlisted code, and the current code that a test
// may change. The fixture registers the services, acquires the shared minute-graph module, locks
// it and then creates the graphs. The tests look at the graphs' setup, at the decimals and margin
// that follow a code, and at the code drawn for each panel tab.
class Codes : public servicefakes::NullCodeNumServices {
public:
    int GetMarketType(int codeNum) override { return types.value(codeNum, -1); }
    int GetMarketType(const QString& code) override { return GetMarketType(code.toInt()); }
    QString GetCurCodeNum() override { return current; }

    QMap<int, int> types{{1, 10}, {600000, 10}, {510050, 12}, {1000001, 0}, {1399001, 0}, {2000001, 40}};
    QString current = QStringLiteral("600000");
};

class MiniGraphs : public ::testing::Test {
protected:
    // The panels must be in parts before InitMiniGraphs runs, since the graphs are created as
    // their children. parts only points at members of this fixture and owns none of them.
    MiniGraphs()
    {
        parts.L2Vcl1 = &l2;
        parts.L1VclLOne = &l1;
        parts.L1VclLTwo = &l1Two;
        accuracy.GetPcAccuracy();
        // The chart window holds slot 0 while it lives.
        module->SetLock(1);
        graphs.InitMiniGraphs();
    }
    // Releases the lock taken in the constructor while the module pointer is still held, as this
    // body runs before the members are destroyed.
    ~MiniGraphs() override { module->SetLock(0); }

    QTemporaryDir folder;
    // The services are registered ahead of the module and the panels below, so they are in place
    // when those are built, and are withdrawn only after those are gone.
    Assigned<ZorPlugInterface::ISysWorkDataPath> paths{ZorPlugInterface::SysWorkDataPath,
                                                       std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    std::shared_ptr<Codes> codeService = std::make_shared<Codes>();
    Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices, codeService};
    std::shared_ptr<GraphKit::TMinuteGraphDM> module = GraphKit::AcquireMinuteGraphDM();
    ZorControl::TL1Vcl l2;
    ZorControl::TL1Vcl l1;
    ZorControl::TL1Vcl l1Two;
    IntradayChartL2::TChartParts parts;
    IntradayChartL2::TPriceAccuracy accuracy;
    TMiniGraphs graphs{parts, accuracy};
};

TEST_F(MiniGraphs, EachPanelGetsAGraphOfItsOwn)
{
    for (auto [panel, graph] : {std::pair{&l2, parts.FL2MiniGraph}, std::pair{&l1, parts.FL1MiniGraph},
                                std::pair{&l1Two, parts.FL1TwoMiniGraph}}) {
        ASSERT_NE(graph, nullptr);
        // As a child of its panel the graph is deleted with it, so the pointers in parts must not
        // be used after the panel is gone.
        EXPECT_EQ(graph->parent(), panel);
        EXPECT_EQ(graph->Margin, (std::array<int, 4>{48, 0, -1, -2}));
        EXPECT_EQ(graph->OutlineOptions, GraphKit::TOutlineOptions{GraphKit::oloShortVolTitle});
        EXPECT_TRUE(panel->GetOnDrawMinuteGraph());
    }
    EXPECT_TRUE(parts.FL1MiniGraph->IsMajor);
    // Compared by address: the second L1 panel's graph has a separate trade-time factory, while
    // the L2 panel's uses the common one.
    EXPECT_EQ(parts.FL1TwoMiniGraph->TradeTimeFactory, &ZorShare100::GTradeTimeFactory2());
    EXPECT_EQ(parts.FL2MiniGraph->TradeTimeFactory, &ZorShare100::GTradeTimeFactory());
}

// Setting the code is enough to update both values. Two and three decimals fit in a left margin of
// 48, and four need 68. The last case returns to two decimals on the same graph, so a margin that
// only grew would fail.
TEST_F(MiniGraphs, ACodeChangeSetsDecimalsAndRoomForThem)
{
    const struct {
        int codeNum;
        int digits;
        int leftMargin;
    } cases[] = {{600000, 2, 48}, {510050, 3, 48}, {2000001, 4, 68}, {1000001, 2, 48}};
    for (const auto& c : cases) {
        parts.FL1MiniGraph->SetCodeNum(c.codeNum);
        EXPECT_EQ(parts.FL1MiniGraph->PriceDigits, c.digits) << c.codeNum;
        EXPECT_EQ(parts.FL1MiniGraph->GetMargin(0), c.leftMargin) << c.codeNum;
    }
}

// On tab 2 the graph follows the service's current code. On the other tabs tried it shows an index
// chosen by the module's code: 600000 leads to the Shanghai one and 1000001 to the Shenzhen one.
TEST_F(MiniGraphs, StockTabShowsTheCurrentCodeOtherTabsTheMarketIndex)
{
    const QRect rect(0, 0, 200, 100);
    const struct {
        const char* slotCode;
        int l2Tab;
        const char* current;
        int shown;
        bool index;
    } cases[] = {
        {"600000", 2, "600000", 600000, false}, {"600000", 3, "600000", TMiniGraphs::ShanghaiIndex, true},
        {"1000001", 0, "1000001", TMiniGraphs::ShenzhenIndex, true}, {"1000001", 2, "", TMiniGraphs::ShanghaiIndex, false},
    };
    for (const auto& c : cases) {
        module->ChangCodeNum(QString::fromLatin1(c.slotCode), 0);
        codeService->current = QString::fromLatin1(c.current);
        l2.SetTabIndex(c.l2Tab);
        // One draw call selects the code, sets the index flag and places the graph, so nothing
        // else has to be called after a change of tab.
        graphs.FDrawL2GraphRect(rect);
        EXPECT_EQ(parts.FL2MiniGraph->GetCodeNum(), c.shown) << c.slotCode << " tab " << c.l2Tab;
        // The last case ends on ShanghaiIndex with the flag still false, so the flag follows the
        // tab and not the code shown.
        EXPECT_EQ(parts.FL2MiniGraph->IsIndex, c.index) << c.slotCode << " tab " << c.l2Tab;
        EXPECT_EQ(parts.FL2MiniGraph->GetBoundsRect(), rect);
    }
}

}  // namespace
