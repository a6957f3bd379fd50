// Installing the command items with the host.
#include "CommandFixture.h"

#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/commands/OtherCommands.h"

namespace {

using namespace commandfakes;
using namespace IntradayChartL2;

// Installs the two groups of command items into a fake address registry, takes them out again and
// compares the names recorded on the way. Installation has to come first: it fills the globals
// read in between, such as GraphsAddress, and leaves the name list that the removal is measured
// against.
class GraphCommandsTest : public CommandFixture {};

TEST_F(GraphCommandsTest, TheItemsAreListedAndTakenOutInTheirOrders)
{
    InstallAddresss();
    InstallCommands();
    ASSERT_EQ(addresses->added.size(), 50);
    EXPECT_EQ(addresses->added.first(), "技术指标");
    EXPECT_EQ(addresses->added.mid(1, 3), (QStringList{"DDE技术指标", "KeyPress设置", "主力持仓技术指标"}));
    EXPECT_EQ(addresses->added.mid(45, 5), (QStringList{"红绿三角", "显示十档", "操盘线", "上证综指", "深证成指"}));
    // A set drops repeated names, so 50 here beside a list of 50 means that no name was registered
    // twice.
    EXPECT_EQ(QSet<QString>(addresses->added.begin(), addresses->added.end()).size(), 50) << "one item per address";
    EXPECT_EQ(HistoryPrioidAddressItem->GetHotKey(), 119);
    EXPECT_EQ(RedGreenAddress->GetAddressType(), ZorPlugInterface::AT_NoVisible);
    EXPECT_FALSE(GraphsAddress->GetIsWorkState());

    UnInstallAddresss();
    UnInstallCommands();
    ASSERT_EQ(addresses->unregistered.size(), 50);
    EXPECT_EQ(addresses->unregistered.first(), "行情资讯");
    EXPECT_EQ(addresses->unregistered.mid(10, 2), (QStringList{"技术指标", "技术指标参数设置"}));
    EXPECT_EQ(addresses->unregistered.mid(48, 2), (QStringList{"上证综指", "深证成指"}));
    // Compared as sets because the two orders differ: 技术指标 goes in first but comes out at index
    // 10.
    EXPECT_EQ(QSet<QString>(addresses->unregistered.begin(), addresses->unregistered.end()),
              QSet<QString>(addresses->added.begin(), addresses->added.end()));
}

}  // namespace
