/*
 * Drives the level-2 history feed from request to stored data. A request looks at the held records
 * and their THisDataInfo, then asks for newer days, older days or nothing; the feed's callback
 * records the role and parameters instead of sending them. Replies enter as field sets or raw
 * record bytes, and the tests read the outcome from the history objects, paging entries, notices
 * and log lines. The fixture puts fakes into the global service slots and gives every test its own
 * store and temporary folder.
 */
#include "../support/L2TestModule.h"
#include "DatedRecords.h"
#include "ServiceFakes.h"
#include "ModuleTestSupport.h"

#include "L2QuoteStore/files/L2LocatDBOper.h"
#include "L2QuoteStore/history/L2HisData2.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/historyfeed/detail/L2HistoryFeed.h"

#include "QuoteStore/files/QuoteStoreHisFiles.h"
#include "QuoteStore/quotes/BaseData.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <latch>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

using namespace L2QuoteStore;
using L2QuoteStore::testsupport::dated;
using namespace ZorCommandKey;
using QuoteStore::THisType;

namespace l2historyfeedtest {

// The markets differ in the role prefix, QPL_HQ for Shanghai and QPL_SZHQ for Shenzhen, so many
// tests exist in a variant for each. The third security is in the store but has no level-2 data.
constexpr int Shanghai = l2testsupport::Pufa;
constexpr int Shenzhen = l2testsupport::PingAn;
constexpr int LevelOneOnly = l2testsupport::ZhaoShang;
constexpr std::int32_t Today = 20240110;  // a Wednesday

// The parameters are either first date|last date|security or, for the _DAYCOUNT roles,
// date|-250|security, which asks for 250 days back from that date. The security part is the market
// number given to AddSecurity followed by the six-digit code: 10 and 600000 make 10600000, 0 and
// 000001 make 0000001.
struct Sent {
    QString role;
    QString params;
    bool operator==(const Sent&) const = default;
};

// One entry carries fields for order statistics, DDE and holdings together, so the same helper
// feeds all the history replies. The BuyBigOrder of 1.5 differs from the 0 of records built by
// dated(), which shows whose record survived a merge.
qpl::TDFieldSet entry(std::uint32_t date, std::uint32_t stopBit = 0)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("Date"), date);
    fields.AddDecimal(QStringLiteral("BuyBigOrder"), 1.5);
    fields.AddDecimal(QStringLiteral("DealCount"), 7);
    fields.AddDecimal(QStringLiteral("BuyCount"), 3);
    fields.AddDecimal(QStringLiteral("MainHold"), 0.25);
    fields.AddDecimal(QStringLiteral("DispHold"), 0.75);
    // Without a stop bit the field is left out altogether, so plain entries also cover a reply
    // that lacks it.
    if (stopBit != 0)
        fields.AddUInt32(QStringLiteral("StopBit"), stopBit);
    return fields;
}

// Member order matters: members are built top to bottom and destroyed in reverse. The folder must
// exist before the paths that point to it, the module before the slots and the feed that use it,
// and the sent list before the feed whose callback appends to it.
class L2HistoryFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        module->SetRecDate(Today);
        // Plain subtraction on a yyyymmdd number, which gives the previous day, 20240109, only
        // because Today is not the first of a month.
        module->SetLastRecDate(Today - 1);
        module->AddSecurity(10, Shanghai, QStringLiteral("PFYH"), QStringLiteral("PFYH"));
        module->AddSecurity(0, Shenzhen, QStringLiteral("PAYH"), QStringLiteral("PAYH"));
        module->AddSecurity(10, LevelOneOnly, QStringLiteral("BGGF"), QStringLiteral("BGGF"));
        FL2LocatDB.set(std::make_shared<TL2LocatDBOper>(std::make_shared<QuoteStore::TQuoteStoreHisFiles>(*module)));
    }
    // The global file access was built on this test's module, so it is dropped here, before the
    // fixture's members are destroyed.
    void TearDown() override { FL2LocatDB.reset(); }

    // The cast gives null for a security whose history is not a level-2 one, and callers use the
    // result unchecked, so pass only the two level-2 securities. The stock helper below throws
    // std::bad_cast in the same situation.
    std::shared_ptr<TL2HisData2> history(int codeNum) const
    {
        return std::dynamic_pointer_cast<TL2HisData2>(module->GetStockData(codeNum)->GetHisData2());
    }
    TL2StockData& stock(int codeNum) const { return dynamic_cast<TL2StockData&>(*module->GetStockData(codeNum)); }
    // Returns a copy of one paging entry, so call it again after each action that may change the
    // entry. The index is one of the THisType constants.
    QuoteStore::THisDataInfoEntry paging(int codeNum, std::size_t entry) const
    {
        return module->GetStockData(codeNum)->GetHisDataInfo()[entry];
    }
    // Whether another thread can take the lock now.
    static bool freeElsewhere(std::recursive_mutex& lock)
    {
        // The mutex is recursive: a try_lock on the thread that still holds it would succeed and
        // hide a lock left behind. The check therefore has to run on a thread of its own.
        return std::async(std::launch::async, [&] { return std::unique_lock(lock, std::try_to_lock).owns_lock(); })
            .get();
    }
    // Looks for the exact pair of key and security anywhere in the recorded notices, so it tells
    // that a notice was sent, not how often or in what order.
    bool notified(TChangeKey key, int value) const
    {
        const auto all = notices->notices();
        return std::find(all.begin(), all.end(), std::pair{key, qint32{value}}) != all.end();
    }
    // Builds a successful reply for one security. The list name is a parameter because the replies
    // differ: HISLIST for order statistics, DDEL2_DataList for DDE and DataLIST for holdings.
    qpl::TDFieldSet reply(int codeNum, const char* list, std::vector<qpl::TDFieldSet> entries) const
    {
        qpl::TDFieldSet fields;
        fields.AddUInt32(QStringLiteral("ErrCode"), 0);
        fields.AddUInt32(QStringLiteral("MarketType"),
                         static_cast<std::uint32_t>(module->ConvertZORtoQPLMarketType(module->GetMarketType(codeNum))));
        // The code is cut to its last six digits and padded with zeros, so a code ending in 1 is
        // sent as 000001; the market travels separately in MarketType.
        fields.AddAscii(QStringLiteral("CodeNum"), QStringLiteral("%1").arg(codeNum % 1000000, 6, 10, QChar('0')));
        fields.AddSequence(QLatin1String(list), qpl::TDSequence(entries));
        return fields;
    }

    QTemporaryDir folder;
    // Sends every path the store asks this service for into the temporary folder, where the saving
    // test later looks for its file.
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    std::shared_ptr<l2testsupport::TL2TestStore> module = std::make_shared<l2testsupport::TL2TestStore>();
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes{ZorPlugInterface::CodeNumServices, module};
    std::shared_ptr<QuoteStore::storetest::RecordingNotices> notices =
        std::make_shared<QuoteStore::storetest::RecordingNotices>();
    servicefakes::Assigned<ZorPlugInterface::INoticeItems> bus{ZorPlugInterface::DownDataNoticeServices, notices};
    servicefakes::Assigned<QuoteStore::TQuoteStore> published{QuoteStore::QuoteStore5, module};
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugs{ZorPlugInterface::DebugServers, debug};
    std::vector<Sent> sent;
    TL2HistoryFeed feed{*module, [this](const QString& role, const QString& params) { sent.push_back({role, params}); }};
};

// One row of the request table: the dates and info held before the call, the expected messages,
// and whether the info must count as up to date afterwards.
struct RequestCase {
    const char* what;
    std::vector<std::int32_t> held;
    QuoteStore::THisDataInfo info;
    bool loadLocal;
    std::vector<Sent> expected;
    bool upToDateAfter;
};

TEST_F(L2HistoryFeedTest, AnOrderStatisticsRequestAsksForWhatIsMissing)
{
    // By position the first value is NoOlderData, the third LoadYear and the fourth UpToDate. So
    // the second constant is current with older history still possible, and the third is current
    // and complete.
    const QuoteStore::THisDataInfo none{}, latest{false, {}, 2024, true, {}}, complete{true, {}, 2023, true, {}};
    // The newest held day before Today decides. If it is 20240109 nothing newer is missing and
    // UpToDate gets set; if it is 20240105 the range 20240105 to 20240110 is asked. A record of
    // Today is skipped, so 20240105 counts again in the fourth row. Older days are counted back
    // from the first held date, 20230105, and for this kind only when the local load is requested.
    const std::vector<RequestCase> cases{
        {"nothing held: 250 days back", {}, none, false,
         {{"QPL_HQ_L2para_DAYCOUNT", "20240110|-250|10600000"}}, false},
        {"held up to the previous weekday", {20240108, 20240109}, none, false, {}, true},
        {"held up to three weekdays ago", {20240104, 20240105}, none, false,
         {{"QPL_HQ_L2para", "20240105|20240110|10600000"}}, false},
        {"today's record is not counted", {20240105, Today}, none, false,
         {{"QPL_HQ_L2para", "20240105|20240110|10600000"}}, false},
        {"current, older history asked with the local load", {20230105, 20240109}, latest, true,
         {{"QPL_HQ_L2para_DAYCOUNT", "20230105|-250|10600000"}}, true},
        {"current, no older history without the local load", {20230105, 20240109}, latest, false, {}, true},
        {"complete", {20230105, 20240109}, complete, true, {}, true},
    };
    for (const RequestCase& c : cases) {
        const auto his = history(Shanghai);
        TL2ParaItems held;
        for (const std::int32_t date : c.held)
            held.push_back(TL2ParaItem{date});
        // All rows use the same history object, so records, info and the sent list are set afresh
        // for each row; otherwise an earlier row would decide the next one.
        his->SetL2HisData(THistoryPeriod::Day, held);
        his->SetL2HisInfo(THistoryPeriod::Day, c.info);
        sent.clear();

        feed.SendParaL2Data(Shanghai, THistoryPeriod::Day, -1, c.loadLocal);
        EXPECT_EQ(sent, c.expected) << c.what;
        EXPECT_EQ(his->GetL2HisInfo(THistoryPeriod::Day).UpToDate, c.upToDateAfter) << c.what;
    }
}

TEST_F(L2HistoryFeedTest, HoldingsAndDDEUseTheirOwnRoles)
{
    // The four calls cover different states: Shanghai holds dispersed holdings and DDE up to
    // 20240105 and gets a date range, its main-force history is empty and gets 250 days back from
    // Today, and Shenzhen is current, so only days before its first date, 20240102, are asked.
    history(Shanghai)->SetL2DispHoldItems(THistoryPeriod::Day, dated<TStockMainHoldItem>({20240102, 20240105}));
    history(Shanghai)->SetL2DDEData(THistoryPeriod::Day, dated<TL2DDEItem>({20240105}));
    history(Shenzhen)->SetL2DispHoldItems(THistoryPeriod::Day, dated<TStockMainHoldItem>({20240102, 20240109}));
    history(Shenzhen)->SetL2DispHoldInfo(THistoryPeriod::Day, {false, {}, 2024, true, {}});

    feed.SendHQ_L2DisperseHoldData(Shanghai, THistoryPeriod::Day, -1, true);
    // A month request leads to the same day-based message as a day request.
    feed.SendHQ_L2MainHoldData(Shanghai, THistoryPeriod::Month, -1, true);
    feed.SendHQ_DDEL2Data(Shanghai, THistoryPeriod::Day, 10, false);
    feed.SendHQ_L2DisperseHoldData(Shenzhen, THistoryPeriod::Day, -1, true);
    EXPECT_EQ(sent, (std::vector<Sent>{{"QPL_HQ_DISPERSEHOLDL2", "20240105|20240110|10600000"},
                                       {"QPL_HQ_MAINHOLDL2_DAYCOUNT", "20240110|-250|10600000"},
                                       {"QPL_HQ_DDEL2", "20240105|20240110|10600000"},
                                       {"QPL_SZHQ_DISPERSEHOLDL2_DAYCOUNT", "20240102|-250|0000001"}}));
}

TEST_F(L2HistoryFeedTest, ALocalFileIsReadPageByPageBeforeTheServerIsAsked)
{
    // 300 days, the oldest flagged "no older history".
    TL2DDEItems days;
    // Counts calendar days without skipping weekends: 300 days from 20230101 end on 20231027, the
    // date the server request at the end starts from. Date is the second member of TL2DDEItem,
    // hence the leading 0.
    for (QDate day(2023, 1, 1); days.size() < 300; day = day.addDays(1))
        days.push_back(TL2DDEItem{0, day.toString(QStringLiteral("yyyyMMdd")).toInt()});
    // Puts flag digit 1 in front, making 120230101. Loading has to strip it again and turn it into
    // NoOlderData.
    days.front().Date += 100000000;
    ASSERT_EQ(FL2LocatDB->L2Files().SaveL2DDEDataFile(Shanghai, days, false, 0), QuoteStore::TDaySaveResult::Saved);
    // Clears the paging entries, so the file just written counts as not yet read and the loading
    // starts from its newest page.
    module->ChangeHisDataInfo(Shanghai, false, [](QuoteStore::THisDataInfoEX& info) { info = {}; });

    // The getter reads the newest 250, the request the older 50; then the server is asked.
    feed.SendHQ_DDEL2Data(Shanghai, THistoryPeriod::Day, -1, true);
    const TL2DDEItemsRef held = history(Shanghai)->GetL2DDEData(THistoryPeriod::Day);
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(held->size(), 300u);
    EXPECT_EQ(held->front().Date, 20230101) << "the flag digit is not a date";
    EXPECT_TRUE(history(Shanghai)->GetL2DDEDataInfo(THistoryPeriod::Day).NoOlderData);
    EXPECT_TRUE(paging(Shanghai, THisType::DDE).HaveLoadAllData);
    EXPECT_FALSE(paging(Shanghai, THisType::DDE).NeedSaveToFile) << "a page read from the file adds nothing to it";
    // One message only: the flag from the file already rules out older history, so just the days
    // after 20231027 are asked.
    EXPECT_EQ(sent, (std::vector<Sent>{{"QPL_HQ_DDEL2", "20231027|20240110|10600000"}}));
}

TEST_F(L2HistoryFeedTest, AFirstRequestReadsTheMissingFileAndAsksAYearBack)
{
    // The week request works on the day file. A file that does not exist counts as read
    // completely, which lets the feed go on to the server with 250 days back from Today.
    feed.SendParaL2Data(Shenzhen, THistoryPeriod::Week, -1, true);
    EXPECT_TRUE(paging(Shenzhen, THisType::L2Para).HaveLoadAllData);
    EXPECT_EQ(sent, (std::vector<Sent>{{"QPL_SZHQ_L2para_DAYCOUNT", "20240110|-250|0000001"}}));
}

TEST_F(L2HistoryFeedTest, RequestsGoOnlyForLevel2StocksAndDayPeriods)
{
    // Each call breaks one condition: a security without level-2 data, a minute period, and a code
    // that was never added to the store. All three end quietly, with no message.
    feed.SendParaL2Data(LevelOneOnly, THistoryPeriod::Day, -1, false);
    feed.SendHQ_DDEL2Data(Shanghai, THistoryPeriod::Min5, -1, false);
    feed.SendHQ_L2MainHoldData(987654, THistoryPeriod::Day, -1, false);
    EXPECT_TRUE(sent.empty());
}

TEST_F(L2HistoryFeedTest, AHeldDateThatIsNoDayIsLoggedAndSendsNothing)
{
    // The date has day 00 in April, so no range can be derived from it. The request is dropped
    // with a single log line and the caller sees no exception.
    history(Shanghai)->SetL2HisData(THistoryPeriod::Day, dated<TL2ParaItem>({20230400}));
    feed.SendParaL2Data(Shanghai, THistoryPeriod::Day, -1, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(debug->lines().size(), 1);
}

TEST_F(L2HistoryFeedTest, ACompleteAndCurrentDDEHistoryIsAnnouncedInsteadOfAsked)
{
    // 20240109 is the last trading day before Today and the info says nothing older exists, so
    // there is nothing left to ask; the CKDDEL2 notice tells listeners that the held data can be
    // used.
    history(Shanghai)->SetL2DDEData(THistoryPeriod::Day, dated<TL2DDEItem>({20240109}));
    history(Shanghai)->SetL2DDEDataInfo(THistoryPeriod::Day, {true, {}, 2020, true, {}});
    feed.SendHQ_DDEL2Data(Shanghai, THistoryPeriod::Day, -1, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(notified(CKDDEL2, Shanghai));

    // Older DDE history is asked for without the local load too.
    history(Shanghai)->SetL2DDEDataInfo(THistoryPeriod::Day, {false, {}, 2024, true, {}});
    feed.SendHQ_DDEL2Data(Shanghai, THistoryPeriod::Day, -1, false);
    // The first request sent nothing, so the list holds just this message. Order statistics in the
    // same state with the same argument send none, as the request table above shows.
    EXPECT_EQ(sent, (std::vector<Sent>{{"QPL_HQ_DDEL2_DAYCOUNT", "20240109|-250|10600000"}}));
}

TEST_F(L2HistoryFeedTest, AHeldMainForceHistoryIsAnnouncedAtOnceAndStillCompleted)
{
    // The held data ends on 20240105: the notice goes out for what is there, and the missing days
    // are requested in the same call.
    history(Shenzhen)->SetL2MainHoldItems(THistoryPeriod::Day, dated<TStockMainHoldItem>({20240105}));
    feed.SendHQ_L2MainHoldData(Shenzhen, THistoryPeriod::Day, -1, false);
    EXPECT_TRUE(notified(CKMAINHOLDL2, Shenzhen));
    EXPECT_EQ(sent, (std::vector<Sent>{{"QPL_SZHQ_MAINHOLDL2", "20240105|20240110|0000001"}}));

    history(Shenzhen)->SetL2DispHoldItems(THistoryPeriod::Day, dated<TStockMainHoldItem>({20240105}));
    // Here the last argument is true and no notice follows, although records are held.
    feed.SendHQ_L2DisperseHoldData(Shenzhen, THistoryPeriod::Day, -1, true);
    EXPECT_FALSE(notified(CKDISPERSEHOLDL2, Shenzhen)) << "a quiet request";
}

TEST_F(L2HistoryFeedTest, AHistoryReplyMergesAndAppliesItsStopBits)
{
    // The held record has BuyBigOrder 0 and the received one for the same date 1.5, so a 0 in the
    // middle of the result proves that the held one was kept.
    history(Shanghai)->SetL2HisData(THistoryPeriod::Day, dated<TL2ParaItem>({20240108}));
    // Stop bits sit on two different entries, 1 on the oldest and 4 on the newest. Both must reach
    // the info, which shows that more than one entry is looked at.
    feed.OnParaHisReply(reply(Shanghai, "HISLIST", {entry(20240105, 1), entry(20240108), entry(20240109, 4)}));

    const TL2ParaItemsRef merged = history(Shanghai)->GetL2HisData(THistoryPeriod::Day);
    ASSERT_EQ(merged->size(), 3u);
    EXPECT_EQ((*merged)[0].BuyBigOrder, 1.5f);
    EXPECT_EQ((*merged)[1].BuyBigOrder, 0.0f) << "the held record wins on its date";
    EXPECT_EQ((*merged)[2].DealCount, 7.0f);
    const THisDataInfo info = history(Shanghai)->GetL2HisInfo(THistoryPeriod::Day);
    EXPECT_TRUE(info.NoOlderData);
    EXPECT_TRUE(info.UpToDate);
    EXPECT_TRUE(paging(Shanghai, THisType::L2Para).NeedSaveToFile);
}

TEST_F(L2HistoryFeedTest, EveryFieldOfAnEntryLandsInItsRecord)
{
    const char* const names[] = {"BuyBigOrder", "SelBigOrder", "BuyMinOrder",   "SelMinOrder", "BuyMidOrder", "SelMidOrder",
                                 "BuyLargeOrder", "SelLargeOrder", "DealCount", "BuyCount", "SellCount"};
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("Date"), 20240105);
    // Every field gets its own number, 1 to 11, so two fields mapped the wrong way round show up
    // as swapped values.
    for (int n = 0; n < 11; ++n)
        fields.AddDecimal(QLatin1String(names[n]), n + 1);
    // The same entry goes through both kinds of reply. Order statistics take DealCount, the 9, and
    // DDE takes BuyCount and SellCount, the 10 and 11, which is why the expected lists differ at
    // their end.
    feed.OnParaHisReply(reply(Shanghai, "HISLIST", {fields}));
    feed.OnDDEHisReply(reply(Shanghai, "DDEL2_DataList", {fields}));

    const TL2ParaItem para = history(Shanghai)->GetL2HisData(THistoryPeriod::Day)->front();
    const TL2DDEItem dde = history(Shanghai)->GetL2DDEData(THistoryPeriod::Day)->front();
    const std::vector<float> paraValues{para.BuyBigOrder, para.SelBigOrder,   para.BuyMinOrder,
                                        para.SelMinOrder, para.BuyMidOrder,   para.SelMidOrder,
                                        para.BuyLargeOrder, para.SelLargeOrder, para.DealCount};
    const std::vector<float> ddeValues{dde.BuyBigOrder,   dde.SelBigOrder,   dde.BuyMinOrder, dde.SelMinOrder,
                                       dde.BuyMidOrder,   dde.SelMidOrder,   dde.BuyLargeOrder,
                                       dde.SelLargeOrder, dde.BuyCount,      dde.SellCount};
    EXPECT_EQ(paraValues, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ddeValues, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
    EXPECT_EQ(dde.Date, 20240105);
    EXPECT_EQ(dde.Reserved, 0);
}

TEST_F(L2HistoryFeedTest, AShenzhenReplyFindsItsSecurityAndAFailedReplyIsIgnored)
{
    qpl::TDFieldSet failed = reply(Shenzhen, "DDEL2_DataList", {entry(20240105)});
    // A non-zero ErrCode rejects the reply as a whole, even though its entry is well formed.
    failed.AddUInt32(QStringLiteral("ErrCode"), 1);
    feed.OnDDEHisReply(failed);
    EXPECT_TRUE(history(Shenzhen)->GetL2DDEData(THistoryPeriod::Day)->empty());

    feed.OnDDEHisReply(reply(Shenzhen, "DDEL2_DataList", {entry(20240105, 2)}));
    EXPECT_EQ(history(Shenzhen)->GetL2DDEData(THistoryPeriod::Day)->size(), 1u);
    // Stop bit 2 on an entry of 20240105 sets LoadYear to the year before that entry, 2023.
    EXPECT_EQ(history(Shenzhen)->GetL2DDEDataInfo(THistoryPeriod::Day).LoadYear, 2023);
}

TEST_F(L2HistoryFeedTest, AValueOutOfRangeMergesNothingAndAppliesNoStopBit)
{
    // 2147483648 fits the unsigned field but not the signed Date of a record, so converting the
    // entry has to fail.
    const auto tooLarge = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    // The first entry is valid and carries stop bit 1. It must still have no effect, since a reply
    // is applied whole or not at all.
    feed.OnMainHoldHisReply(reply(Shanghai, "DataLIST", {entry(20240105, 1), entry(tooLarge)}));

    EXPECT_TRUE(history(Shanghai)->GetL2MainHoldItems(THistoryPeriod::Day)->empty());
    EXPECT_FALSE(history(Shanghai)->GetL2MainHoldInfo(THistoryPeriod::Day).NoOlderData);
    EXPECT_FALSE(debug->lines().isEmpty());
    // The error path must release the object's lock too; a lock left behind would block other
    // threads on this security.
    EXPECT_TRUE(freeElsewhere(module->GetStockData(Shanghai)->ObjectLock()));
}

// Each reply reads the info, changes one flag and writes it back. If two replies could interleave
// between reading and writing, the later write would wipe out the other's flag, and this test
// would see one of the two missing.
TEST_F(L2HistoryFeedTest, TheStopBitsOfRepliesReceivedTogetherAreAllKept)
{
    const qpl::TDFieldSet noOlder = reply(Shanghai, "HISLIST", {entry(20240105, 1)});
    const qpl::TDFieldSet latest = reply(Shanghai, "HISLIST", {entry(20240109, 4)});
    const auto his = history(Shanghai);
    // A lost update needs unlucky timing, so the race is repeated many times; the latch releases
    // both threads together to make the overlap likely.
    for (int round = 0; round < 1000; ++round) {
        // Clears the flags left by the previous round, which would otherwise hide a lost one.
        his->SetL2HisInfo(THistoryPeriod::Day, {});
        std::latch start(2);
        std::thread other([&] {
            start.arrive_and_wait();
            feed.OnParaHisReply(latest);
        });
        start.arrive_and_wait();
        feed.OnParaHisReply(noOlder);
        // Joining comes before the check for two reasons: both replies are then complete, and the
        // fatal assertion cannot leave the loop with a thread still joinable, which would
        // terminate the program.
        other.join();
        const THisDataInfo info = his->GetL2HisInfo(THistoryPeriod::Day);
        ASSERT_TRUE(info.NoOlderData && info.UpToDate) << "round " << round;
    }
}

TEST_F(L2HistoryFeedTest, AFaultyDDEReplyChangesNothingAndLetsTheModuleGo)
{
    const auto outOfRange = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    qpl::TDFieldSet huge = entry(20240108);
    // 1e39 lies beyond the largest float, about 3.4e38, so the value cannot be stored in the
    // record although the field itself accepts it.
    huge.AddDecimal(QStringLiteral("SellCount"), 1e39);
    for (const qpl::TDFieldSet& bad : {entry(20240108, outOfRange), huge}) {
        // The faulty entry follows a good one, so a merge that ran entry by entry would leave
        // 20240105 behind.
        feed.OnDDEHisReply(reply(Shanghai, "DDEL2_DataList", {entry(20240105), bad}));
        EXPECT_TRUE(history(Shanghai)->GetL2DDEData(THistoryPeriod::Day)->empty());
        EXPECT_TRUE(freeElsewhere(module->ModuleLock));
    }
    // One log line for each of the two faulty replies.
    EXPECT_EQ(debug->lines().size(), 2);
}

TEST_F(L2HistoryFeedTest, OnlyStopBitsOneTwoAndFourChangeTheInfo)
{
    // The stop bit is compared as a whole number, not tested bit by bit: 3 changes nothing,
    // although it contains 1 and 2. A 2 takes the year of the given date minus one, so 20200105
    // gives 2019.
    const QuoteStore::THisDataInfo start{false, {}, 2024, false, {}};
    const struct {
        std::uint32_t stopBit;
        QuoteStore::THisDataInfo after;
    } cases[] = {{1, {true, {}, 2024, false, {}}}, {2, {false, {}, 2019, false, {}}}, {3, start},
                 {4, {false, {}, 2024, true, {}}}, {8, start}};
    for (const auto& c : cases) {
        const QuoteStore::THisDataInfo info = TL2HistoryFeed::WithStopBit(start, c.stopBit, 20200105);
        EXPECT_EQ(info.NoOlderData, c.after.NoOlderData) << c.stopBit;
        EXPECT_EQ(info.LoadYear, c.after.LoadYear) << c.stopBit;
        EXPECT_EQ(info.UpToDate, c.after.UpToDate) << c.stopBit;
    }
}

TEST_F(L2HistoryFeedTest, StreamsOfRecordsMergeTheirWholeRecords)
{
    TL2ParaItems paras = dated<TL2ParaItem>({20240104, 20240105});
    QByteArray bytes(reinterpret_cast<const char*>(paras.data()), static_cast<qsizetype>(paras.size() * sizeof(TL2ParaItem)));
    // Four extra bytes are less than one record; the remainder must be dropped without disturbing
    // the two whole records before it.
    bytes.append("tail");
    feed.ReceiveHQ_L2ParaHisData(THistoryPeriod::Day, Shanghai, false, bytes);
    EXPECT_EQ(history(Shanghai)->GetL2HisData(THistoryPeriod::Day)->size(), 2u);

    // The stamps again have no year: 1100931 is 10 January, 09:31. The 16 bytes passed below hold
    // both increments, 8 bytes each, and they belong to the 15-minute period alone.
    const TBigOrderEnergyList increments{{1100931, 1}, {1100932, 2}};
    feed.ReceiveHQ_L2DayIncData(THistoryPeriod::Min15, Shanghai,
                                QByteArrayView(reinterpret_cast<const char*>(increments.data()), 16));
    EXPECT_EQ(history(Shanghai)->GetL2DayIncData(THistoryPeriod::Min15)->size(), 2u);
    EXPECT_TRUE(history(Shanghai)->GetL2DayIncData(THistoryPeriod::Day)->empty());
}

TEST_F(L2HistoryFeedTest, AnEmptyDisperseHoldingHistoryMeansNothingOlderExists)
{
    // The same empty list is read differently: for main-force holdings it leaves the info alone,
    // for dispersed holdings it sets NoOlderData.
    feed.OnMainHoldHisReply(reply(Shanghai, "DataLIST", {}));
    EXPECT_FALSE(history(Shanghai)->GetL2MainHoldInfo(THistoryPeriod::Day).NoOlderData);
    feed.OnDispHoldHisReply(reply(Shanghai, "DataLIST", {}));
    EXPECT_TRUE(history(Shanghai)->GetL2DispHoldInfo(THistoryPeriod::Day).NoOlderData);
}

TEST_F(L2HistoryFeedTest, AMinuteReplyOfTheDayReplacesTheMinutesAndIsKeptAsTheDays)
{
    // In a minute reply the Date field carries a month-day-time stamp and not a calendar date, so
    // these entries must stay out of the day history, as the last check confirms.
    const qpl::TDFieldSet minutes = reply(Shanghai, "HISLIST", {entry(1100931), entry(1100932)});
    feed.ReceiveQPL_HQ_L2ParaHisData(THistoryPeriod::Min5, Shanghai, true, minutes);
    EXPECT_EQ(history(Shanghai)->GetL2HisData(THistoryPeriod::Min5)->size(), 2u);
    EXPECT_EQ(history(Shanghai)->GetL2CurDayData()->size(), 2u);
    EXPECT_TRUE(history(Shanghai)->GetL2HisData(THistoryPeriod::Day)->empty());
}

TEST_F(L2HistoryFeedTest, TheRunningDaysStatisticsUpdateTheObjectAndTodaysRecord)
{
    // A day must already be held for today's record to appear: the WithRunningDay test shows that
    // an empty series stays empty.
    history(Shanghai)->SetL2HisData(THistoryPeriod::Day, dated<TL2ParaItem>({20240109}));
    // The running figures are fields of the reply itself, so its list stays empty.
    qpl::TDFieldSet orders = reply(Shanghai, "HISLIST", {});
    orders.AddDecimal(QStringLiteral("BuyBigOrder"), 9);
    feed.OnOrderStatReply(orders);
    EXPECT_EQ(stock(Shanghai).GetL2ParaOneItem().BuyBigOrder, 9.0f);
    EXPECT_EQ(history(Shanghai)->GetL2HisData(THistoryPeriod::Day)->back().Date, Today);
    EXPECT_TRUE(notified(CKL2OREDERSTATL2, Shanghai));
}

TEST_F(L2HistoryFeedTest, AStatisticsListSkipsASecurityWithoutLevel2Data)
{
    // Each list entry names its own security, so reply() serves as the base and its empty list
    // plays no part. The dispersed figure is called DisperseHold here, while entry() carries
    // DispHold.
    const auto listEntry = [this](int codeNum, double value) {
        qpl::TDFieldSet fields = reply(codeNum, "unused", {});
        fields.AddDecimal(QStringLiteral("BuyCount"), value);
        fields.AddDecimal(QStringLiteral("MainHold"), value);
        fields.AddDecimal(QStringLiteral("DisperseHold"), value);
        return fields;
    };
    qpl::TDFieldSet list;
    list.AddUInt32(QStringLiteral("ErrCode"), 0);
    // The security without level-2 data stands in the middle: Shenzhen's values after it prove
    // that the loop skips it and goes on instead of stopping there.
    list.AddSequence(QStringLiteral("DDEL2_DataList"),
                     qpl::TDSequence({listEntry(Shanghai, 2), listEntry(LevelOneOnly, 3), listEntry(Shenzhen, 4)}));

    history(Shenzhen)->SetL2DDEData(THistoryPeriod::Day, dated<TL2DDEItem>({20240109}));
    history(Shenzhen)->SetL2DispHoldItems(THistoryPeriod::Day, dated<TStockMainHoldItem>({20240109}));
    // The three calls can share one list because every entry carries the fields of all three
    // statistics.
    feed.ReceiveQPL_HQ_L2DDEStat(list);
    feed.ReceiveQPL_HQ_L2MainHoldStat(list);
    feed.ReceiveQPL_HQ_L2DispHoldStat(list);
    EXPECT_EQ(history(Shenzhen)->GetL2DDEData(THistoryPeriod::Day)->back().BuyCount, 4.0f);
    EXPECT_EQ(history(Shenzhen)->GetL2DispHoldItems(THistoryPeriod::Day)->back().Date, Today);
    EXPECT_EQ(history(Shenzhen)->GetL2DispHoldItems(THistoryPeriod::Day)->back().HoldValue, 4.0f);
    EXPECT_EQ(stock(Shanghai).GetL2DDEParaOneItem().BuyCount, 2.0f);
    EXPECT_EQ(stock(Shenzhen).GetL2DDEParaOneItem().BuyCount, 4.0f);
    EXPECT_EQ(stock(Shenzhen).GetMainHoldValue(), 4.0f);
    EXPECT_EQ(stock(Shenzhen).GetDisperseHoldValue(), 4.0f);
    EXPECT_TRUE(notified(CKOREDERSTATL2, Shenzhen));
    EXPECT_TRUE(notified(CKMAINHOLDSTATL2, Shenzhen));
    EXPECT_TRUE(notified(CKDISPERSEHOLDSTATL2, Shanghai));
}

TEST_F(L2HistoryFeedTest, SavingWritesTheDayFileOfASecurityInTheHistoryList)
{
    feed.OnDDEHisReply(reply(Shanghai, "DDEL2_DataList", {entry(20240105), entry(20240108)}));
    const QString file = folder.filePath(QStringLiteral("SecuData/Old/L2/DDE/Sh/600000.Dat"));

    feed.SaveAndEmptyL2DDEHisData(Shanghai);
    EXPECT_FALSE(QFile::exists(file)) << "not in the history list";

    // Only a security in the history list is saved; the same call did nothing before this line.
    module->ManageCodeList(Shanghai);
    feed.SaveAndEmptyL2DDEHisData(Shanghai);
    EXPECT_TRUE(QFile::exists(file));
    // A successful save clears NeedSaveToFile and records the newest saved day, which a later save
    // needs to know which days are new.
    EXPECT_FALSE(paging(Shanghai, THisType::DDE).NeedSaveToFile);
    EXPECT_EQ(paging(Shanghai, THisType::DDE).FileLastDate, 20240108);
    EXPECT_EQ(history(Shanghai)->GetL2DDEData(THistoryPeriod::Day)->size(), 2u) << "the data stays";

    // The file is not read whole yet (paging says so): the next save appends the new day only.
    module->ChangeHisDataInfo(Shanghai, false, [](QuoteStore::THisDataInfoEX& info) {
        info[THisType::DDE].HaveLoadAllData = false;
    });
    // Of the two new days only 20240109 may reach the file. Today's record can still change while
    // the day runs.
    feed.OnDDEHisReply(reply(Shanghai, "DDEL2_DataList", {entry(20240109), entry(Today)}));
    feed.SaveAndEmptyL2DDEHisData(Shanghai);
    constexpr qint64 header = 25;
    // The file is a header followed by records of fixed size, so its length gives their number:
    // 20240105, 20240108 and the appended 20240109 make 3.
    EXPECT_EQ((QFileInfo(file).size() - header) / qint64{sizeof(TL2DDEItem)}, 3) << "today's record stays out";
    EXPECT_EQ(paging(Shanghai, THisType::DDE).FileLastDate, 20240109);
}

}  // namespace l2historyfeedtest
