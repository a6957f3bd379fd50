/*
 * Opens data sets on a live connection and compares the records that arrive with trends worked out
 * in the test by the server's own functions. Both sides have to start from the same market seed,
 * replay day and market time, or the figures would differ. Further tests check that two requests
 * on one connection keep their answers apart, and that a refused request leaves an error in the
 * log and no records.
 */
#include "LiveTradeTrend.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"
#include "DataServer/tradetrend/TradeTrendSignals.h"

#include <gtest/gtest.h>

using namespace ZorControl;
using namespace qplroletest;

namespace {

class TradeTrendLiveTest : public LiveTradeTrend {
protected:
    // The server's trade trends of the codes, by code.
    static std::map<QString, dataserver::TradeTrend> expectedTrends()
    {
        // Uses the seed of a default ServerConfig, so the expected figures hold only while the
        // server under test runs with that same seed.
        const dataserver::Universe universe = dataserver::Universe::full(dataserver::ServerConfig().marketSeed);
        // Slots count from zero, so one is added to get a number of slots: a time in slot 10 means
        // 11 slots are known. value() throws if the time falls in no slot.
        const int slotCount = dataserver::minuteSlotAt(CMarketTime).value() + 1;
        std::map<QString, dataserver::TradeTrend> trends;
        for (const auto& [code, marketType] : TrendCodes()) {
            const dataserver::Security* security =
                universe.find(dataserver::market_type::fromServer(marketType), code);
            // Codes the universe does not know are passed over, and so are those for which
            // tradeTrend returns nothing. The map can therefore be smaller than TrendCodes, and
            // the tests count against the map, not the codes asked for.
            if (!security)
                continue;
            const auto path = dataserver::DayPath::make(*security, CReplayDay, dataserver::ServerConfig().marketSeed);
            if (auto trend = dataserver::tradeTrend(path, slotCount))
                trends.emplace(code, *trend);
        }
        return trends;
    }
};

TEST_F(TradeTrendLiveTest, TheShippedTemplateFillsADataSetWithTheServersTradeTrends)
{
    // The connection has to build TCampRecord objects, or the cast of the root below would give
    // null.
    EXPECT_EQ(Connection().GetItemClass(), &TCampRecord::StaticClass());
    TDMDataSet& dataSet = NewDataSet(TrendCodes());
    dataSet.Open();
    ASSERT_TRUE(WaitForRecords(dataSet)) << DebugLines().join(u'\n').toStdString();

    const std::map<QString, dataserver::TradeTrend> expected = expectedTrends();
    // With nothing expected, the loop below would have nothing to compare.
    ASSERT_FALSE(expected.empty());
    auto* root = dm_cast<TCampRecord>(dataSet.BeginRead());
    ASSERT_TRUE(root);
    ASSERT_EQ(root->CampRecordDatas->GetCount(), int(expected.size()));
    for (int i = 0; i < root->CampRecordDatas->GetCount(); ++i) {
        const auto& record = *static_cast<TCampRecordData*>(root->CampRecordDatas->GetItem(i));
        // Adds the code to each failure message from this round, since the checks themselves do
        // not say which record they concern.
        SCOPED_TRACE(record.CodeNum.toStdString());
        // at() throws for a code that is not expected, so a surplus or wrong record fails the test
        // here.
        const dataserver::TradeTrend& trend = expected.at(record.CodeNum);
        EXPECT_DOUBLE_EQ(double(record.TriggerPrice), trend.latest.marker.price);
        EXPECT_EQ(record.TradeFlag, qint32(trend.latest.marker.tradeFlag));
        EXPECT_EQ(record.TriggerCondition, trend.latest.marker.condition);
        EXPECT_DOUBLE_EQ(double(record.Earn), trend.latest.earn);
        EXPECT_DOUBLE_EQ(double(record.Success), trend.success);
        // The record holds a number where the computed trend has a bool, so the two are matched as
        // 1 and 0.
        EXPECT_EQ(record.SelectStock, trend.selected ? 1 : 0);
        // Only the day is compared; the time of the signal is left open.
        EXPECT_TRUE(record.TriggerDateTime.startsWith(QStringLiteral("20240305")));
        EXPECT_FALSE(record.CodeName.isEmpty());
        EXPECT_FALSE(record.Period.isEmpty());
        EXPECT_GT(record.CodeNum7Len, 0);
        // The day has not closed: no forecast.
        EXPECT_TRUE(record.ForeSignal.isEmpty());
        // Stops before the inner loop, which indexes trend.earlier by the record's own count.
        // Prices are compared place by place, so the order of the earlier signals matters as well.
        ASSERT_EQ(record.CampRecordDatas->GetCount(), int(trend.earlier.size()));
        for (int j = 0; j < record.CampRecordDatas->GetCount(); ++j) {
            const auto& earlier = *static_cast<TCampRecordData*>(record.CampRecordDatas->GetItem(j));
            EXPECT_EQ(earlier.CodeNum, record.CodeNum);
            EXPECT_DOUBLE_EQ(double(earlier.TriggerPrice), trend.earlier[size_t(j)].marker.price);
        }
    }
    dataSet.EndRead();
}

TEST_F(TradeTrendLiveTest, TwoDataSetsOnTheConnectionEachGetTheAnswerToTheirOwnCodes)
{
    const LiveTradeTrend::TCodes codes = TrendCodes();
    const std::map<QString, dataserver::TradeTrend> expected = expectedTrends();
    // At least two codes are needed so that neither of the two sets below is empty.
    ASSERT_GE(expected.size(), 2u);
    TCodes first, second;
    // Each code goes to the shorter list, and to the first on a tie: of five codes the first list
    // gets the 1st, 3rd and 5th, the second the 2nd and 4th. Codes without an expected trend are
    // left out because they would be missing from the answer.
    for (const auto& code : codes)
        if (expected.contains(code.first))
            (first.size() <= second.size() ? first : second).push_back(code);
    TDMDataSet& firstSet = NewDataSet(first);
    TDMDataSet& secondSet = NewDataSet(second);
    // Both are opened before either is waited for, so the second request does not depend on the
    // first having been answered.
    firstSet.Open();
    secondSet.Open();
    ASSERT_TRUE(WaitForRecords(firstSet));
    ASSERT_TRUE(WaitForRecords(secondSet));
    // Sorts the codes that were asked for, so the comparison relies on CodesShown listing its
    // codes in sorted order too. Joined into one string, a mismatch prints both lists in full.
    const auto codesOf = [](const TCodes& asked) {
        QStringList codes;
        for (const auto& code : asked)
            codes.append(code.first);
        codes.sort();
        return codes.join(u',').toStdString();
    };
    EXPECT_EQ(CodesShown(firstSet).join(u',').toStdString(), codesOf(first));
    EXPECT_EQ(CodesShown(secondSet).join(u',').toStdString(), codesOf(second));
}

TEST_F(TradeTrendLiveTest, ARefusedRequestLeavesTheDataSetEmptyAndIsLogged)
{
    // A request without codes is the one the server refuses. No record will arrive to wait for, so
    // the log line is what tells that the answer has come.
    TDMDataSet& dataSet = NewDataSet({});
    dataSet.Open();
    ASSERT_TRUE(WaitUntil([&] {
        return !DebugLines().filter(QStringLiteral("(REQ_L1_TRADETREND)TQPLAsynDataDownRoleEh.DoEndDataUpdate Error:"))
                    .isEmpty();
    }));
    // Accepts a negative count as well as zero.
    EXPECT_LE(RecordCount(dataSet), 0);
}

}  // namespace
