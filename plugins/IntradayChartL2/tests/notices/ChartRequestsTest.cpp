// The chart window's requests to the data centres and the cancellation of
// its subscriptions, with and without the same-code switch.
#include "notices/NoticeFixture.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include <gtest/gtest.h>

namespace {

using namespace noticetest;
using ZorControl::TMinuteData;

// The panes are real controls held as members, and parts gets plain pointers to them, so each test
// starts with fresh panes. Being members of the derived class, they are destroyed before the
// NoticeFixture base, whose teardown must not reach through those pointers.
class ChartRequestsTest : public NoticeFixture {
protected:
    ChartRequestsTest()
    {
        parts.MinuteVcl1 = &minute;
        parts.KLineOne = &kline;
        parts.TechVcl1 = &tech;
        // The fake security keeps its default period of Day, so a request that logs the week's
        // number, the 2 in the expected lines below, took its period from this pane.
        tech.Period = int(THistoryPeriod::Week);
    }

    TChartRequests& Requests() { return Notices().Requests; }

    ZorControl::TMinuteVcl minute;
    ZorControl::TKLineVcl kline;
    ZorControl::TTechVcl tech;
};

// Despite the name, these are calls that UnsubCommand makes with and without the same-code switch,
// before the others. The tests compare whole logs, so the order of the entries here counts too.
const TLog KeptOnLeave{"UnsubHQ_INDUSTRYSORT", "UnsubZjFlowsNowRealData -2", "UnsubHQ_LEAVEORDERL2",
                       "SendShortLineCommand false"};
// Expected only when the same-code switch is off. Both the plain and the SZHQ forms are listed
// although the fake security answers false to GetIsSZ, so the cancellation does not pick one
// exchange.
const TLog StreamsOfTheSecurity{"UnsubNowData",           "UnsubSZHQ_L2Now",          "UnsubHQ_DEALL2",
                                "UnsubSZHQ_DEALL2",       "UnsubHQ_ORDERQUEUELS2",    "UnsubSZHQ_ORDERQUEUELS2",
                                "UnsubHQ_ORDERQUEUELB2",  "UnsubSZHQ_ORDERQUEUELB2",  "UnsubHQ_ORDERQUEUELBIGB2",
                                "UnsubHQ_ORDERQUEUELBIGS2", "UnsubRedGreen"};
const TLog RiseSpeed{"UnsubHQ_UpSpeedInduData", "UnsubHQ_UpSpeedData"};

// Appends the lists in the order given and keeps duplicates, so the result can be compared with
// the log entry by entry.
TLog Join(std::initializer_list<TLog> parts)
{
    TLog all;
    for (const TLog& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(ChartRequestsTest, LeavingForAnotherSecurityCancelsItsStreams)
{
    security.sameCodeSwitch = false;
    Requests().UnsubCommand();
    EXPECT_EQ(log, Join({KeptOnLeave, StreamsOfTheSecurity, RiseSpeed}));
}

// Only the eleven stream entries drop out: six lines are left of the seventeen expected when
// leaving for another security.
TEST_F(ChartRequestsTest, SwitchingPagesOfTheSameSecurityKeepsItsStreams)
{
    security.sameCodeSwitch = true;
    Requests().UnsubCommand();
    EXPECT_EQ(log, Join({KeptOnLeave, RiseSpeed}));
}

TEST_F(ChartRequestsTest, RequestHQDataAsksTheStateOfTheDisplay)
{
    const struct {
        int displayType;
        std::string expected;
    } cases[] = {{0, "Minute.RequestData"}, {1, "KLine.RequestData"}};
    for (const auto& c : cases) {
        // The page is set on the centre alone. The security's own displayType stays at
        // MinuteDisplay, so the second case passes only if the centre's answer picks the state.
        centre.displayType = c.displayType;
        log.clear();
        Requests().RequestHQData();
        EXPECT_EQ(log, TLog{c.expected});
    }
}

TEST_F(ChartRequestsTest, RedGreenMarkersAreClearedOnlyForAnotherSecurity)
{
    const TRedGreenTriangleDynArray markers(2);
    for (bool sameCode : {true, false}) {
        // The markers are set again on each pass because a pass for another security empties them.
        // With the switch on, both stay; with it off, the size must be 0.
        tech.SetRedGreen(markers);
        security.sameCodeSwitch = sameCode;
        Requests().RequestHQData();
        EXPECT_EQ(tech.RedGreen.size(), sameCode ? 2u : 0u) << sameCode;
    }
}

TEST_F(ChartRequestsTest, ReqMinuteBotExAsksLevel2MinutesForTheOtherLowerPanes)
{
    const QString volume = TMinuteData::GetTabName(ZorControl::mtVolume);
    const QString buySale = TMinuteData::GetTabName(ZorControl::mtBuySaleAvgPrice);
    const QString percent = TMinuteData::GetTabName(ZorControl::mtVolPercent);
    // The volume and percent captions ask for nothing even with level 2 on. For the buy/sale
    // caption the flags choose the request: level2 gives the stock form, level2Index alone the
    // index form, neither gives none, and techNA suppresses it even with both flags set.
    const struct {
        QString caption;
        bool level2, level2Index, techNA;
        TLog expected;
    } cases[] = {
        {volume, true, false, false, {}},
        {percent, true, false, false, {}},
        {buySale, true, false, false, {"SendHQ_L2RealMinData 600000 -1"}},
        {buySale, false, true, false, {"SendHQ_L2IndexRealMinData 600000 -1"}},
        {buySale, true, true, true, {}},
        {buySale, false, false, false, {}},
    };
    for (const auto& c : cases) {
        security.level2 = c.level2;
        security.level2Index = c.level2Index;
        minute.TechNA = c.techNA;
        log.clear();
        Requests().ReqMinuteBotEx(c.caption);
        EXPECT_EQ(log, c.expected) << c.caption.toStdString();
    }
}

TEST_F(ChartRequestsTest, IndicatorHistoryIsAskedOnlyForItsIndicators)
{
    const struct {
        QString name;
        TLog expected;
    } cases[] = {
        {"MACD", {}},
        {"DDX", {"SendHQ_DDEL2Data 600000 2 -1 true"}},
        {"DDZ", {"SendHQ_DDEL2Data 600000 2 -1 true"}},
        {"大单买入", {"SendParaL2Data 600000 2 -1 true"}},
        {"大单量差", {"SendParaL2Data 600000 2 -1 true"}},
    };
    for (const auto& c : cases) {
        log.clear();
        // Both requests get every name, and each must ignore the other's. "DDX" therefore leaves
        // one DDE line, "大单买入" one Para line and "MACD" an empty log; a name taken by both would
        // show up as two lines.
        Requests().ReqDDEL2Data(c.name);
        Requests().ReqParaL2Data(c.name);
        EXPECT_EQ(log, c.expected) << c.name.toStdString();
    }
}

class MultDayMinuteReqTest : public ChartRequestsTest {
protected:
    MultDayMinuteReqTest()
    {
        // Four dates are on offer but three days are shown, so 20250107 lies just outside the
        // range and lets a test catch a request that reaches one day too far.
        security.multDayDates = {20250110, 20250109, 20250108, 20250107};
        minute.SetMinuteGraphDays(3);
    }
};

TEST_F(MultDayMinuteReqTest, AllShownDaysCachedSendsNothing)
{
    window.cachedCodes = {600000};
    Requests().MultDayMinuteReq(600000);
    EXPECT_TRUE(log.empty());
}

TEST_F(MultDayMinuteReqTest, OnlyTheTradeDateMissingSendsNothing)
{
    // The window answers 0 for the current trade date, as for a cached day.
    window.cachedCodes = {600000};
    window.missingDates = {};
    Requests().MultDayMinuteReq(600000);
    EXPECT_TRUE(log.empty());
}

TEST_F(MultDayMinuteReqTest, MissingShownDaysAreAskedInOneRequest)
{
    // The code is not in cachedCodes, so the days are checked one by one. 20250110 and 20250108
    // come back as missing, 20250109 answers 0 and 20250107 is not reached, which leaves
    // "20250110,20250108" in a single request.
    window.missingDates = {20250110, 20250108, 20250107};  // the fourth day is not shown
    Requests().MultDayMinuteReq(600000);
    EXPECT_EQ(log, (TLog{"AddMultStockMinuteDate 600000", "SendHQ_HisReal 600000 0 true 20250110,20250108 -1"}));
}

TEST_F(MultDayMinuteReqTest, IndexesAndAHCodesUseTheirOwnCacheAndRequest)
{
    security.hIndexes = {1399001};
    // The code in ahCodes is still registered through AddMultStockMinuteDate, as a plain stock is;
    // only its history request differs. The code in hIndexes is the reverse: its own registration,
    // but the common SendHQ_HisReal.
    security.ahCodes = {1600000};
    window.missingDates = {20250109};
    Requests().MultDayMinuteReq(1399001);
    Requests().MultDayMinuteReq(1600000);
    EXPECT_EQ(log, (TLog{"AddMultIndexMinuteDate 1399001", "SendHQ_HisReal 1399001 0 true 20250109 -1",
                         "AddMultStockMinuteDate 1600000", "SendHQ_AhHisReal 1600000 0 true 20250109 -1"}));
}

}  // namespace
