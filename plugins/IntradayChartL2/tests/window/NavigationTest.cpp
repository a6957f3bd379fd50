// The real chart window moving to the previous or next security, the trading
// session it takes for a code, the securities the regional fund statistics
// support, and an overlay list reaching the intraday chart.
#include "RealWindow.h"
#include "RecordingNoticeBus.h"
#include "WindowFixture.h"

#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "IntradayChartL2/window/FundStatSupport.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/packages/NoticeBus.h"
#include "ZorShare100/TradeTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace IntradayChartL2;
using namespace ZorShare100;
using servicefakes::Assigned;

// The code service as the moves ask it: which way it moved, and the current code.
class SteppingCodes : public servicefakes::NullCodeNumServices {
public:
    using NullCodeNumServices::GetCodeName;
    void NextCodeNum() override { steps << QStringLiteral("next"); }
    void PriorCodeNum() override { steps << QStringLiteral("prior"); }
    // A fixed answer whichever way the service stepped, so the code the chart ends with can only
    // have been asked from here.
    QString GetCurCodeNum() override { return QStringLiteral("600000"); }
    QString GetCodeName(const QString&) override { return QStringLiteral("浦发银行"); }

    QStringList steps;
};

class NavigationTest : public realwindow::RealWindowTest {
protected:
    const std::shared_ptr<SteppingCodes> codes = std::make_shared<SteppingCodes>();
    const std::shared_ptr<windowtest::FakeAddresses> addresses = std::make_shared<windowtest::FakeAddresses>();
    const std::shared_ptr<IntradayChartL2Test::RecordingNoticeBus> bus =
        std::make_shared<IntradayChartL2Test::RecordingNoticeBus>();
    // Members are built in the order they are declared, so the three fakes above must stay ahead
    // of the holders that install them.
    Assigned<ZorPlugInterface::ICodeNumServices> codes_{ZorPlugInterface::CodeNumServices, codes};
    Assigned<ZorPlugInterface::IAddressServices> addresses_{ZorPlugInterface::AddressServices, addresses};
    Assigned<ZorPlugInterface::INoticeItems> bus_{ZorPlugInterface::DownDataNoticeServices, bus};
};

TEST_F(NavigationTest, TheMenuAndTheWheelMoveToThePreviousOrNextSecurity)
{
    TIntradayChartL2WL& window = Window();
    window.N15Click();
    window.N16Click();
    window.WheelChangeCodeNum(-120);  // towards the user
    // A delta of zero counts as a move to the next security; only a positive delta goes back.
    window.WheelChangeCodeNum(0);
    window.WheelChangeCodeNum(120);
    EXPECT_EQ(codes->steps, (QStringList{"prior", "next", "next", "next", "prior"}));
    EXPECT_EQ(addresses->notices.size(), 5) << "the host follows every move";
    // Three wheel calls give three pairs of off and on. The two menu clicks before them switch
    // nothing, which is why there are six entries and not ten.
    EXPECT_EQ(bus->changes, (std::vector<bool>{false, true, false, true, false, true}))
        << "the notices wait while the wheel changes the code";
    EXPECT_EQ(window.Parts().MinuteVcl1->GetCodeNum(), QStringLiteral("600000"));
}

TEST_F(NavigationTest, TheWheelLeavesTheTwoChartLayoutAlone)
{
    TIntradayChartL2WL& window = Window();
    // The same wheel step as in the test above, but after the switch to two charts: neither the
    // code service nor the host may hear of it.
    window.miMultKLineClick();
    window.WheelChangeCodeNum(-120);
    EXPECT_TRUE(codes->steps.isEmpty());
    EXPECT_TRUE(addresses->notices.isEmpty());
}

// Keeps the two session factories of one test from the next.
class SessionFactories {
public:
    // The factories are global objects reached by reference, so their fields are copied here
    // before a test changes them.
    SessionFactories() : primary_(GTradeTimeFactory()), secondary_(GTradeTimeFactory2()) {}
    // Restoring in the destructor also covers a test that leaves early on a failed assertion.
    ~SessionFactories()
    {
        restore(GTradeTimeFactory(), primary_);
        restore(GTradeTimeFactory2(), secondary_);
    }

private:
    // Holds the five fields that choose a session. A test that changes another field of a factory
    // needs it added here and in restore, or the change reaches the tests after it.
    struct TFields {
        explicit TFields(const TTradeTimeFactory& f)
            : cate(f.TradeTimeCate), dist(f.TradeDistType), chn(f.CHNTradeDistX), usa(f.USATradeDistX),
              gbr(f.GBRTradeDistX)
        {
        }
        TTradeTimeCate cate;
        TTradeDistType dist;
        TCHNTradeDistX chn;
        TUSATradeDistX usa;
        TGBRTradeDistX gbr;
    };
    // Writes the fields back into the live factory instead of replacing the object, so references
    // to it stay valid.
    static void restore(TTradeTimeFactory& f, const TFields& fields)
    {
        f.TradeTimeCate = fields.cate;
        f.TradeDistType = fields.dist;
        f.CHNTradeDistX = fields.chn;
        f.USATradeDistX = fields.usa;
        f.GBRTradeDistX = fields.gbr;
    }
    TFields primary_;
    TFields secondary_;
};

TEST_F(NavigationTest, EachCodeTakesItsMarketsSession)
{
    // Must be made before the first SetCodeNumTradeTime call, since it keeps whatever the
    // factories hold at this point.
    SessionFactories factories;
    TIntradayChartL2WL& window = Window();
    ZorControl::TMinuteVcl& chart = *window.Parts().MinuteVcl1;
    const struct {
        int code;
        bool future;
        TTradeTimeCate category;
        // Kept as int because the values come from four different enums; which enum applies
        // follows from the category beside it.
        int market;  // of the category
    } cases[] = {
        {6001002, false, ttcUSA, tdUSA_Nasdaq}, {6001006, false, ttcUSA, tdUSA_Nasdaq},
        {6001001, false, ttcOrigin, tdUSA},     {6001003, false, ttcOrigin, tdGBR},
        {6001004, false, ttcGBR, tdGBR_FRA},    {6001005, false, ttcGBR, tdGBR_GER},
        {6002002, false, ttcOrigin, tdTPE},     {6002003, false, ttcOrigin, tdJPN},
        {3004645, false, ttcOrigin, tdHKG},     {5000001, true, ttcOrigin, tdCHNFutures},
        {600000, false, ttcOrigin, tdCHN},
    };
    // Reads the one field that counts for the factory's category. For 6001004 the category is
    // ttcGBR, so GBRTradeDistX is compared with tdGBR_FRA; for 5000001 it is ttcOrigin, which
    // leaves the switch and compares TradeDistType with tdCHNFutures.
    const auto marketOf = [](const TTradeTimeFactory& f) {
        switch (f.TradeTimeCate) {
        case ttcUSA: return int(f.USATradeDistX);
        case ttcGBR: return int(f.GBRTradeDistX);
        case ttcCHN: return int(f.CHNTradeDistX);
        case ttcOrigin: break;
        }
        return int(f.TradeDistType);
    };
    for (const auto& c : cases) {
        // The futures session depends on this chart flag as well as on the code, so it is set
        // before the call, and set again for each row so that it doesn't carry over.
        chart.IsFuture = c.future;
        window.SetCodeNumTradeTime(c.code, true);
        EXPECT_EQ(GTradeTimeFactory().TradeTimeCate, c.category) << c.code;
        EXPECT_EQ(marketOf(GTradeTimeFactory()), c.market) << c.code;
    }

    chart.IsFuture = false;
    // False as the second argument sends the session to the second factory; the table above used
    // true for the first.
    window.SetCodeNumTradeTime(6001002, false);
    EXPECT_EQ(GTradeTimeFactory2().TradeTimeCate, ttcUSA);
    EXPECT_EQ(GTradeTimeFactory2().USATradeDistX, tdUSA_Nasdaq);
    // The table's last row, 600000, left ttcOrigin here. Had the call above written to the first
    // factory, this would read ttcUSA.
    EXPECT_EQ(GTradeTimeFactory().TradeTimeCate, ttcOrigin) << "the chart's own factory keeps the last primary code";
}

// The code service as the fund statistics ask it.
class KindCodes : public servicefakes::NullCodeNumServices {
public:
    using NullCodeNumServices::IsAStock;
    using NullCodeNumServices::IsBStock;
    using NullCodeNumServices::IsIndex;
    // The three answers split the test codes: 600000 and 900901 are shares, 000001 and 000300 are
    // indices, and 1000002 is none of these.
    bool IsAStock(const QString& code) override { return code == u"600000"; }
    bool IsBStock(const QString& code) override { return code == u"900901"; }
    bool IsIndex(const QString& code) override { return code == u"000001" || code == u"000300"; }
};

class FundStatSupportTest : public ::testing::Test {
protected:
    // Replaces the whole settings file. The QFile closes as the helper returns, so the text is on
    // disk before a reader opens it. A failed assertion leaves only this helper, not the test that
    // called it.
    void WriteConfig(const QByteArray& text)
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Config")));
        QFile file(folder.filePath(QStringLiteral("Config/SystemCfg.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Declared before the path service, whose initialiser already needs the folder's path.
    QTemporaryDir folder;
    Assigned<ZorPlugInterface::ISysWorkDataPath> paths{ZorPlugInterface::SysWorkDataPath,
                                                       std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices,
                                                       std::make_shared<KindCodes>()};
};

TEST_F(FundStatSupportTest, SharesAlwaysIndicesByTheActiveList)
{
    // Shares pass whatever the file says. An index needs Active=1 and then either an empty list,
    // which admits every index, or its own code in the list: with 000300,000905 listed, 000300
    // passes and 000001 doesn't.
    const struct {
        const char* file;
        const char* code;
        bool supported;
    } cases[] = {
        {"", "600000", true},
        {"", "900901", true},
        {"", "000001", false},
        {"[SupportCodeNum]\nActive=1\n", "000001", true},
        {"[SupportCodeNum]\nActive=1\nSupportCodeNum=\n", "000300", true},
        {"[SupportCodeNum]\nActive=0\n", "000001", false},
        {"[SupportCodeNum]\nActive=1\nSupportCodeNum=000300,000905\n", "000300", true},
        {"[SupportCodeNum]\nActive=1\nSupportCodeNum=000300,000905\n", "000001", false},
        {"[SupportCodeNum]\nActive=1\n", "1000002", false},  // neither share nor index
    };
    for (const auto& c : cases) {
        WriteConfig(c.file);
        // A new object for each row, because a list that isn't empty is kept once read and would
        // hide the next row's file.
        TFundStatSupport support;
        EXPECT_EQ(support.SupportCodeNum(QString::fromLatin1(c.code)), c.supported) << c.file << " " << c.code;
    }
}

TEST_F(FundStatSupportTest, TheListIsReadAgainOnlyWhileEmpty)
{
    WriteConfig("[SupportCodeNum]\nActive=1\n");
    TFundStatSupport support;
    EXPECT_TRUE(support.SupportCodeNum(QStringLiteral("000001")));
    // The first query found no list, so the second reads the file again and gets 000300, which
    // shuts 000001 out. The third file would admit 000001, but by then the list is no longer empty
    // and isn't read again.
    WriteConfig("[SupportCodeNum]\nActive=1\nSupportCodeNum=000300\n");
    EXPECT_FALSE(support.SupportCodeNum(QStringLiteral("000001"))) << "an empty list is read again";
    WriteConfig("[SupportCodeNum]\nActive=1\nSupportCodeNum=000001\n");
    EXPECT_FALSE(support.SupportCodeNum(QStringLiteral("000001"))) << "a list read stays";
}

// The multi-stock command's overlay list on the real window reaches the
// intraday chart, which asks the intraday state for every overlay as it paints.
class WindowOverlaysTest : public realwindow::RealWindowTest {
protected:
    windowtest::DataCentre data;
};

TEST_F(WindowOverlaysTest, TwoIndicesOverlaidOnTheIntradayChart)
{
    // Adds the second overlay's security to the store, so that its code can be looked up while the
    // chart paints.
    data.store->AddSecurity(9, 1399001, QStringLiteral("399001"), QStringLiteral("深证成指"), 10000.0F);
    TIntradayChartL2WL& window = Window();
    window.SetDisplayType(0);
    GraphKit::MinuteGraphDM()->ChangCodeNum(QStringLiteral("1"), 0);
    ZorControl::TMinuteVcl& chart = *window.Parts().MinuteVcl1;
    chart.SetCodeNum(QStringLiteral("1"));

    // The comma-separated codes fill the overlay slots from 0 in the order given, which leaves
    // slot 2 empty.
    window.SetMultStockMultDays(true, QStringLiteral("000001,1399001"));

    EXPECT_TRUE(chart.MultStockMultDays);
    EXPECT_EQ(chart.GetMultStock(0), QStringLiteral("000001"));
    EXPECT_EQ(chart.GetMultStock(1), QStringLiteral("1399001"));
    EXPECT_EQ(chart.GetMultStock(2), QString());
    // Starts at a value that is no slot, so the 1 expected below must have been written by the
    // call.
    int slot = -1;
    EXPECT_TRUE(window.CheckExistMultStock(1399001, slot));
    EXPECT_EQ(slot, 1);
    // The arguments are the slot and then the code as a number: code 1 goes into slot 2 and is
    // stored padded to six digits.
    window.SetMultStock(2, 1);  // as the page keeps its code among the overlays
    EXPECT_EQ(chart.GetMultStock(2), QStringLiteral("000001")) << "the form the overlays are compared in";
    // Empties the slot again so that only the two listed overlays are painted.
    chart.SetMultStock(2, QString());

    // The chart gets a definite size before it is drawn directly, without waiting for a paint
    // event.
    chart.resize(600, 400);
    chart.DrawInterface();  // steps the overlays through the intraday state
    // Without the check for empty Days, a missing overlay would read past the end of the vector;
    // this way it shows up as 0 against 1399001.
    EXPECT_EQ(chart.FMultStockMultDayIndexData[1].Days.empty() ? 0 : chart.FMultStockMultDayIndexData[1].Days[0].CodeNum,
              1399001);

    window.N43Click();
    EXPECT_TRUE(data.addresses->entered.contains(QStringLiteral("删除叠加品种|")));
}

// A level-1 stock's third tab is the call auction, where the chart's third pane is another.
TEST_F(WindowOverlaysTest, ThePageShowsThePaneOfTheSelectedTab)
{
    TIntradayChartL2WL& window = Window();
    GraphKit::MinuteGraphDM()->ChangCodeNum(QString::number(windowtest::Pufa), 0);
    // Fills the strip for a level-1 stock, where index 2 is the call auction; in the level-2 list
    // the same index is the buy-sell totals.
    window.AddMinuteTabsStock();
    window.Parts().FTechIndexTabs->SetTabIndex(2);
    // Carries the strip's selection over to the chart, so it has to follow SetTabIndex.
    window.ApplyMinuteTabs();
    EXPECT_EQ(window.Parts().MinuteVcl1->GetTabIndex(), ZorControl::mtGatherCompetePrice);
}

// Shanghai B shares show three decimals by the shipped settings, A shares two.
TEST_F(WindowOverlaysTest, EveryChartTakesTheDecimalsOfItsCode)
{
    TIntradayChartL2WL& window = Window();
    const TChartParts& parts = window.Parts();
    GraphKit::TMinuteGraphDM& dm = *GraphKit::MinuteGraphDM();
    // Slot 0 gets the three-decimal code and slot 1 the two-decimal one, so each check below tells
    // which slot a panel or chart followed.
    dm.ChangCodeNum(QString::number(windowtest::ShanghaiB), 0);
    dm.ChangCodeNum(QString::number(windowtest::Pufa), 1);

    window.SetAccuracyThree();
    EXPECT_TRUE(parts.L1VclLOne->GetAccuracyThree());
    EXPECT_TRUE(parts.L2Vcl1->GetAccuracyThree());
    EXPECT_TRUE(parts.L1VclLTwo->GetAccuracyThree()) << "the first code outside the two-chart layout";
    EXPECT_EQ(parts.MinuteVcl1->Accuracy, 3);
    EXPECT_EQ(parts.KLineOne->Accuracy, 3);
    EXPECT_EQ(parts.KLineTwo->Accuracy, 3);

    // Only in this layout do the second price panel and the second K-line chart follow slot 1. The
    // decimals are applied again after the switch: both drop from three to two, while the first
    // chart stays at three.
    window.miMultKLineClick();
    window.SetAccuracyThree();
    EXPECT_FALSE(parts.L1VclLTwo->GetAccuracyThree());
    EXPECT_EQ(parts.KLineTwo->Accuracy, 2);
    EXPECT_EQ(parts.KLineOne->Accuracy, 3);
}

}  // namespace
