// The funds-flow feed's request fields and replies, with replies injected.

#include "QuoteStore/fundsflow/detail/FundsFlowFeed.h"
#include "QuoteStore/fundsflow/detail/FundsFlowStore.h"

#include "QuoteStore/codes/CodeNumbers.h"

#include "ModuleTestSupport.h"

#include "qpl/FieldSet.h"

#include "FieldSetTesting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace QuoteStore;
using QuoteStore::storetest::PublishedModule;
using ZorCommandKey::TChangeKey;

using TNotice = std::pair<TChangeKey, qint32>;

// Builds one stock's list entry as a reply carries it. The market type goes through
// ConvertZORtoQPLMarketType, so callers pass the store's own numbers, such as 10 or 0, and the
// stored row is expected to show the same number again. Only the decimals named by the caller are
// added, which lets a test leave out a required field by not naming it.
qpl::TDFieldSet StockEntry(const char* code, int marketType, std::vector<std::pair<const char*, double>> decimals)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
    entry.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(ConvertZORtoQPLMarketType(marketType)));
    for (const auto& [name, value] : decimals)
        entry.AddDecimal(QString::fromLatin1(name), value);
    return entry;
}

// Fills a net-flow row in which only code, market and price vary. The fixed amounts, 5 in, 3 out
// and 25 percent, let a test check NetInputPercent without passing it.
qpl::TDFieldSet NetFlowEntry(const char* code, int marketType, double price)
{
    return StockEntry(code, marketType, {{"Price", price}, {"TTLInput", 5}, {"TTLOutput", 3}, {"NetInputPercent", 25}});
}

// Every ranking reply carries Total 500 and MaxValue 12.5, also one with an error code, so a test
// can tell whether a reply reached the store by looking for these two values. A null list name
// leaves the list field out altogether, which is a different case from a named list with no
// entries.
qpl::TDFieldSet RankingReply(std::uint32_t functionId, const char* list, std::vector<qpl::TDFieldSet> entries,
                             std::uint32_t errCode = 0)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), errCode);
    reply.AddUInt32(QStringLiteral("Function_ID"), functionId);
    reply.AddUInt32(QStringLiteral("Total"), 500);
    reply.AddDecimal(QStringLiteral("MaxValue"), 12.5);
    if (list)
        reply.AddSequence(QString::fromLatin1(list), qpl::TDSequence(std::move(entries)));
    return reply;
}

qpl::TDFieldSet TopEntry(std::uint32_t pid, const char* cid, double netInput)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("PID"), pid);
    entry.AddAscii(QStringLiteral("CID"), QString::fromLatin1(cid));
    entry.AddDecimal(QStringLiteral("NetInput"), netInput);
    return entry;
}

// Gives each pair of fields filled in a loop one shared value, -1.5 or 2.5. The leading stock is
// passed as text, not as a number, so that a test can send one that does not parse.
qpl::TDFieldSet BoardEntry(std::uint32_t pid, const char* cid, const char* topCode)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("PID"), pid);
    entry.AddAscii(QStringLiteral("CID"), QString::fromLatin1(cid));
    entry.AddDecimal(QStringLiteral("TTLInput"), 10);
    entry.AddDecimal(QStringLiteral("TTLOutput"), 4);
    entry.AddInt32(QStringLiteral("UpCount"), 7);
    entry.AddInt32(QStringLiteral("DownCount"), 3);
    for (const char* name : {"ChangeRate", "DeltaPercent"})
        entry.AddDecimal(QString::fromLatin1(name), -1.5);
    entry.AddAscii(QStringLiteral("TopCodeNum"), QString::fromLatin1(topCode));
    for (const char* name : {"TopDeltaPercent", "NetInputPercent"})
        entry.AddDecimal(QString::fromLatin1(name), 2.5);
    return entry;
}

// Gives all top entries the same code "T" but rising PIDs from 901001 and falling net inputs from
// 100. A lookup of "T" that yields the last match therefore tells by its PID how many entries were
// taken. Both lists are added even when they are empty.
qpl::TDFieldSet BoardReply(int topEntries, std::vector<qpl::TDFieldSet> boards)
{
    qpl::TDFieldSet reply;
    // The count has to be read here, before the boards are moved into their sequence below.
    reply.AddUInt32(QStringLiteral("Total"), static_cast<std::uint32_t>(boards.size()));
    qpl::TDSequence top;
    for (int i = 0; i < topEntries; ++i)
        top.AddEntry(TopEntry(901001 + i, "T", 100 - i));
    reply.AddSequence(QStringLiteral("Toptrade_DataList"), top);
    reply.AddSequence(QStringLiteral("TtradeFina_DataList"), qpl::TDSequence(std::move(boards)));
    return reply;
}

// Runs a feed against the store of a published module and records the notices it posts. The module
// must be declared before the feed, because members are built in that order and the feed is
// constructed from the module's store.
class FundsFlowFeedTest : public ::testing::Test {
protected:
    // The notices add up over a whole test and are not reset between replies, so expectations list
    // everything posted since the test began.
    std::vector<TNotice> Notices() const { return module_.notices->notices(); }
    TFundsFlowStore& Stores() const { return module_.store->ZjFlows(); }

    PublishedModule module_;
    TFundsFlowFeed feed_{*module_.store};
};

// Checks how the elements of a request text, separated by bars, are mapped to named and typed
// fields. In all but the position request the first element becomes CommandType, so "0\|1" for the
// market gives CommandType 0 and DateType 1.
TEST_F(FundsFlowFeedTest, RequestTextsBecomeTheFieldsOfEachRole)
{
    // The order of elements differs by role, so texts cannot be swapped between builders. Net flow
    // has its DirType last, after position and row count, while main force and continuous have it
    // before them. DirType is signed because it can be -1, and SortedType is signed in the
    // position request but unsigned in the others. The continuous request has no DateType, and the
    // position request has no CommandType.
    const struct {
        const char* what;
        std::function<qpl::TDFieldSet(const QString&)> fields;
        const char* text;
        std::vector<qpl_testing::TestField> expected;
    } cases[] = {
        {"board", &TFundsFlowFeed::BoardRequestFields, "0|1|901|3|10|30|1|8|0",
         {{"DateType", 1u}, {"InduType", 901u}, {"SortedField", 3u}, {"BeginPos", 10u}, {"ShowRows", 30u},
          {"SortedType", 1u}, {"Top10SortedField", 8u}, {"Top10SortType", 0u}, {"CommandType", 0u}}},
        {"market", &TFundsFlowFeed::MarketRequestFields, "0|1", {{"DateType", 1u}, {"CommandType", 0u}}},
        {"per stock", &TFundsFlowFeed::StockRequestFields, "0|1|65537|901|901004|7|0|20|1",
         {{"DateType", 1u}, {"MarketType", 65537u}, {"HYParID", 901u}, {"HYSubBH", QByteArray("901004")},
          {"SortedField", 7u}, {"BeginPos", 0u}, {"ShowRows", 20u}, {"SortedType", 1u}, {"CommandType", 0u}}},
        {"net flow", &TFundsFlowFeed::NetFlowRequestFields, "0|108|1|0|2|5|20|-1",
         {{"Function_ID", 108u}, {"DateType", 1u}, {"MarketType", 0u}, {"SortedField", 2u}, {"BeginPos", 5u},
          {"ShowRows", 20u}, {"DirType", std::int32_t{-1}}, {"CommandType", 0u}}},
        {"main force", &TFundsFlowFeed::MainForceRequestFields, "0|103|1|0|1|-1|0|20|0",
         {{"Function_ID", 103u}, {"DateType", 1u}, {"MarketType", 0u}, {"SortedField", 1u}, {"DirType", std::int32_t{-1}},
          {"BeginPos", 0u}, {"ShowRows", 20u}, {"SortedType", 0u}, {"CommandType", 0u}}},
        {"continuous", &TFundsFlowFeed::ContinuousRequestFields, "1|106|0|2|1|0|20|1",
         {{"Function_ID", 106u}, {"MarketType", 0u}, {"SortedField", 2u}, {"DirType", std::int32_t{1}}, {"BeginPos", 0u},
          {"ShowRows", 20u}, {"SortedType", 1u}, {"CommandType", 1u}}},
        {"position", &TFundsFlowFeed::PositionRequestFields, "0|0|0||3|600000|1",
         {{"DateType", 0u}, {"CodeNum", QByteArray("600000")}, {"MarketType", 0u}, {"HYParID", 0u},
          {"HYSubBH", QByteArray("")}, {"SortedField", 3u}, {"SortedType", std::int32_t{1}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fields(QString::fromLatin1(c.text)), qpl_testing::fieldSetOf(c.expected)) << c.what;
}

// A text that cannot be turned into its fields makes the builder throw, so no partly filled field
// set comes back.
TEST_F(FundsFlowFeedTest, RequestTextsThatAreNoNumbersSendNothing)
{
    // The -5 stands where BeginPos is read, which is unsigned, while the -1 at the end of the same
    // text is a valid signed DirType. The 2.5 stands where ShowRows is read.
    const struct {
        const char* what;
        std::function<qpl::TDFieldSet(const QString&)> fields;
        const char* text;
    } cases[] = {
        {"a missing element", &TFundsFlowFeed::MarketRequestFields, "0"},
        {"a word", &TFundsFlowFeed::MarketRequestFields, "0|today"},
        {"a negative unsigned value", &TFundsFlowFeed::NetFlowRequestFields, "0|107|1|0|2|-5|20|-1"},
        {"a fraction", &TFundsFlowFeed::ContinuousRequestFields, "0|105|0|2|1|0|2.5|1"},
    };
    for (const auto& c : cases)
        EXPECT_ANY_THROW(c.fields(QString::fromLatin1(c.text))) << c.what;
}

// Two rankings share one reply handler, and the function id in the reply, not the kind passed in,
// selects the list to fill.
TEST_F(FundsFlowFeedTest, APairsReplyFillsTheListItsFunctionNames)
{
    // The call names ZJLR, but function 108 belongs to ZJLC, so the rows must land there and ZJLR
    // must stay empty.
    feed_.OnRankingReply(TZjFlowsKind::ZJLR, RankingReply(108, "TTLNETFINA_DataList",
                                                          {NetFlowEntry("600000", 10, 9.5), NetFlowEntry("000001", 0, 11)}));

    // Code numbers carry the market: 600000 of market 10 stays as it is, while 000001 of market 0
    // becomes 1000001. Lookups below have to use this combined number.
    EXPECT_EQ(Stores().CodeNums(TZjFlowsKind::ZJLC), (std::vector<std::int32_t>{600000, 1000001}));
    EXPECT_TRUE(Stores().CodeNums(TZjFlowsKind::ZJLR).empty());
    EXPECT_EQ(Stores().Total(TZjFlowsKind::ZJLC), 500);
    EXPECT_EQ(Stores().MaxValue(TZjFlowsKind::ZJLC), 12.5f);
    TStockFinaExItem row{};
    ASSERT_TRUE(Stores().FindStock(TZjFlowsKind::ZJLC, 1000001, row));
    // The unary plus makes a value of the field. Without it the gtest macro would bind a reference
    // to the field itself, which a packed record does not allow, and a one-byte number would print
    // as a character.
    EXPECT_EQ(+row.MarketType, 0);
    EXPECT_EQ(+row.Price, 11.0f);
    EXPECT_EQ(+row.NetInputPercent, 25.0f);
    EXPECT_EQ(Notices(), (std::vector<TNotice>{{ZorCommandKey::CKStockFinaExData, 108}}));
}

// A reply is taken whole or not at all: each of these must leave all lists, totals and notices as
// they were.
TEST_F(FundsFlowFeedTest, PairRepliesThatChangeNothing)
{
    // The unknown-market case puts a good entry ahead of the bad one, so it also shows that rows
    // read before the failure are not stored. The case of another pair's id uses 103, a valid
    // ranking id that does not belong to the ZJLR pair.
    const struct {
        const char* what;
        TZjFlowsKind pair;
        qpl::TDFieldSet reply;
    } cases[] = {
        {"an id of no ranking", TZjFlowsKind::ZJLR, RankingReply(111, "TTLNETFINA_DataList", {})},
        {"another pair's id", TZjFlowsKind::ZJLR, RankingReply(103, "PERCENTFINA_DataList", {})},
        {"an error", TZjFlowsKind::LRLD, RankingReply(109, "PERCENTFINA_DataList", {}, 404)},
        {"an entry of an unknown market", TZjFlowsKind::LRLD,
         RankingReply(109, "PERCENTFINA_DataList", {NetFlowEntry("600000", 10, 1), NetFlowEntry("600001", 40, 1)})},
        {"an entry that is no code", TZjFlowsKind::LRLD,
         RankingReply(109, "PERCENTFINA_DataList", {NetFlowEntry("60000X", 10, 1)})},
        {"an entry without its price", TZjFlowsKind::ZLZC,
         RankingReply(103, "PERCENTFINA_DataList", {StockEntry("600000", 10, {{"NetMInput", 1}, {"NetInputPercent", 1}})})},
    };
    // Writing straight to the store posts no notice, so the notice list is still empty when the
    // first reply arrives. The held row and its total of 1 are what the rejected LRLD replies
    // would overwrite.
    Stores().SetRanking(TZjFlowsKind::LRLD, {TStockFinaExItem{600036, 10, 1, 2, 3, 4}}, 1, 2);
    for (const auto& c : cases) {
        feed_.OnRankingReply(c.pair, c.reply);
        EXPECT_TRUE(Notices().empty()) << c.what;
    }
    EXPECT_EQ(Stores().CodeNums(TZjFlowsKind::LRLD), std::vector<std::int32_t>{600036});
    EXPECT_EQ(Stores().Total(TZjFlowsKind::LRLD), 1);
    // A total of 500 here would mean that a rejected reply had been stored after all.
    for (const TZjFlowsKind kind : {TZjFlowsKind::ZJLR, TZjFlowsKind::ZJLC, TZjFlowsKind::ZLZC})
        EXPECT_EQ(Stores().Total(kind), 0);
}

// A reply without an error code but also without its list counts as an empty result: the old rows
// go, while its total and maximum are still taken over.
TEST_F(FundsFlowFeedTest, APairsReplyWithoutItsListEmptiesTheList)
{
    Stores().SetRanking(TZjFlowsKind::ZLJC, {TStockZLZCFinaItem{600036, 10, 1, 2, 3}}, 1, 2);
    qpl::TDFieldSet reply = RankingReply(104, nullptr, {});
    feed_.OnRankingReply(TZjFlowsKind::ZLZC, reply);
    EXPECT_TRUE(Stores().CodeNums(TZjFlowsKind::ZLJC).empty());
    EXPECT_EQ(Stores().Total(TZjFlowsKind::ZLJC), 500);
    EXPECT_EQ(Stores().MaxValue(TZjFlowsKind::ZLJC), 12.5f);
    EXPECT_EQ(Notices(), (std::vector<TNotice>{{ZorCommandKey::CKStockZLZCFinaData, 104}}));
}

// Besides the usual decimals these rows have two whole-number fields, a day count and a date
// written as year, month and day in one number, so 20240229 is 29 February 2024. Function 106 puts
// the row into LXJC although the call names LXZC.
TEST_F(FundsFlowFeedTest, ContinuousRowsKeepTheirDaysAndBeginDate)
{
    qpl::TDFieldSet entry = StockEntry("300750", 0, {{"Price", 180}, {"NetNInput", -3e8}, {"NetNInputPercent", -4},
                                                     {"ChangeRate", 1}, {"DeltaPercent", -2}, {"NetInputPercent", -6}});
    // These two are added by hand because StockEntry only adds decimals.
    entry.AddUInt32(QStringLiteral("DayCount"), 4);
    entry.AddUInt32(QStringLiteral("BeginDate"), 20240229);
    feed_.OnRankingReply(TZjFlowsKind::LXZC, RankingReply(106, "L2LXZCFINA_DataList", {entry}));

    TStockLXZCFinaItem row{};
    ASSERT_TRUE(Stores().FindStock(TZjFlowsKind::LXJC, 1300750, row));
    EXPECT_EQ(+row.DayCount, 4);
    EXPECT_EQ(+row.BeginDate, 20240229);
    EXPECT_EQ(+row.NetNInput, -3e8f);
    EXPECT_EQ(Notices(), (std::vector<TNotice>{{ZorCommandKey::CKStockLXZCFinaData, 106}}));
}

// More than ten top entries, or a leading stock that is no number, used to
// end the reply with the board's records zeroed: the first ten count, a bad
// number reads as 0.
TEST_F(FundsFlowFeedTest, BoardReplyTakesTenTopEntriesAndReadsABadLeaderAsZero)
{
    // Twelve top entries are two more than there are slots. The code "BK0475X" is longer than the
    // five characters a record holds and is stored as "BK047", the name it must be looked up by
    // afterwards. "N/A" is the leader that is no number.
    feed_.OnBoardReply(BoardReply(12, {BoardEntry(901001, "BK0475X", "600519"), BoardEntry(901002, "2", "N/A")}));

    QStringList top = Stores().TopCodes();
    EXPECT_EQ(top, QStringList(10, QStringLiteral("T")));
    TToptradeFinaItem slot{};
    ASSERT_TRUE(Stores().FindTop(QStringLiteral("T"), slot));
    // The PIDs run from 901001, so the tenth is 901010. A result of 901012 would mean that the
    // surplus entries had been read too.
    EXPECT_EQ(+slot.PID, 901010);  // the last of the ten
    EXPECT_EQ(Stores().BoardCodes(), (QStringList{"BK047", "2"}));
    TtradeFinaRecord board{};
    ASSERT_TRUE(Stores().FindBoard(QStringLiteral("BK047"), board));
    EXPECT_EQ(+board.TopCodeNum, 600519);
    EXPECT_EQ(+board.DownCount, 3);
    EXPECT_EQ(+board.DeltaPercent, -1.5f);
    ASSERT_TRUE(Stores().FindBoard(QStringLiteral("2"), board));
    EXPECT_EQ(+board.TopCodeNum, 0);
    // BoardReply sets Total to the number of boards, here two. The top entries do not count
    // towards it.
    EXPECT_EQ(Stores().Total(TZjFlowsKind::BKFX), 2);
    EXPECT_EQ(Notices(), (std::vector<TNotice>{{ZorCommandKey::CKtradeFindData, 0}}));
}

TEST_F(FundsFlowFeedTest, BoardReplyWithFewTopEntriesLeavesTheOtherSlotsEmpty)
{
    // The reply has seven top entries and an empty board list. TopCodes still returns ten
    // elements, so callers may index all ten slots whatever the reply held.
    feed_.OnBoardReply(BoardReply(7, {}));
    const QStringList top = Stores().TopCodes();
    EXPECT_EQ(top.mid(0, 7), QStringList(7, QStringLiteral("T")));
    EXPECT_EQ(top.mid(7), QStringList(3, QString()));

    // An error reply has no lists: the boards go, the notice still comes.
    qpl::TDFieldSet error;
    // Unlike a ranking reply with an error code, which is dropped without a notice, a board reply
    // with one is still applied: it clears the slots and posts its notice.
    error.AddUInt32(QStringLiteral("ErrCode"), 500);
    feed_.OnBoardReply(error);
    EXPECT_EQ(Stores().TopCodes(), QStringList(10, QString()));
    EXPECT_EQ(Notices().size(), 2u);
}

// A board entry that lacks its fields makes the feed drop the reply. Board "A" from the first
// reply stays, and the single notice is that reply's own.
TEST_F(FundsFlowFeedTest, ABoardReplyWithABadEntryChangesNothing)
{
    feed_.OnBoardReply(BoardReply(2, {BoardEntry(901001, "A", "600519")}));
    qpl::TDFieldSet bad;
    bad.AddUInt32(QStringLiteral("PID"), 901002);  // and nothing else
    feed_.OnBoardReply(BoardReply(3, {bad}));
    EXPECT_EQ(Stores().BoardCodes(), QStringList{"A"});
    EXPECT_EQ(Notices().size(), 1u);
}

// For these two replies a missing list does not shorten the stored one: the rows stay in number
// and are set to zero. This differs from the ranking lists, which become empty.
TEST_F(FundsFlowFeedTest, PerStockAndMarketRepliesWithoutListsKeepTheirRowsZeroed)
{
    qpl::TDFieldSet stocks;
    stocks.AddUInt32(QStringLiteral("Total"), 2);
    stocks.AddSequence(QStringLiteral("GGFINA_DataList"),
                       qpl::TDSequence({StockEntry("600000", 10, {{"Price", 1}, {"DeltaPercent", 2}, {"ChangeRate", 3},
                                                                  {"TTLInput", 4}, {"TTLOutput", 5},
                                                                  {"BigOrderNetVol", -6}, {"BigOrderEnergy", 7},
                                                                  {"NetInputPercent", 8}})}));
    feed_.OnStockReply(stocks);
    TStockFinaItem row{};
    ASSERT_TRUE(Stores().FindStock(600000, row));
    EXPECT_EQ(+row.BigOrderNetVol, -6.0f);

    qpl::TDFieldSet withoutList;
    withoutList.AddUInt32(QStringLiteral("Total"), 9);
    feed_.OnStockReply(withoutList);
    // The one row is still there, but its code number is now 0. The total is taken from the new
    // reply all the same.
    EXPECT_EQ(Stores().CodeNums(TZjFlowsKind::GGFX), std::vector<std::int32_t>{0});
    EXPECT_EQ(Stores().Total(TZjFlowsKind::GGFX), 9);

    qpl::TDFieldSet market;
    qpl::TDFieldSet sh;
    sh.AddAscii(QStringLiteral("MarketCode"), QStringLiteral("SHA"));
    // The market rows keep this number as it was sent, so 65537 comes out again below. The stock
    // entries, in contrast, have their market type converted.
    sh.AddInt32(QStringLiteral("MarketType"), 65537);
    for (const char* name : {"TTLInput", "TTLOutput", "TTLNetVol", "MainInput", "MainOutput", "MainNetVol",
                             "LittleInput", "LittleOutput", "LittleNetVol"})
        sh.AddDecimal(QString::fromLatin1(name), 1);
    market.AddSequence(QStringLiteral("DPtrade_DataList"), qpl::TDSequence({sh, sh, sh}));
    feed_.OnMarketReply(market);
    ASSERT_EQ(Stores().MarketRows().size(), 3u);
    EXPECT_EQ(Stores().MarketRows()[0].MarketCode, QStringLiteral("SHA"));
    EXPECT_EQ(Stores().MarketRows()[0].MarketType, 65537);
    // Three rows were sent, yet the total reads 5: for this kind it does not follow the number of
    // rows.
    EXPECT_EQ(Stores().Total(TZjFlowsKind::DPFX), 5);
    // An empty field set stands for a reply without its list, so the three rows must survive with
    // zeroed amounts.
    feed_.OnMarketReply(qpl::TDFieldSet{});
    ASSERT_EQ(Stores().MarketRows().size(), 3u);
    EXPECT_EQ(Stores().MarketRows()[2].LittleNetVol, 0);

    // Each of the four replies posts one notice, also those without a list. The per-stock notice
    // carries function id 102 and the market notice carries 0.
    EXPECT_EQ(Notices(), (std::vector<TNotice>{{ZorCommandKey::CKStockFinaData, 102},
                                               {ZorCommandKey::CKStockFinaData, 102},
                                               {ZorCommandKey::CKStockDPFXFinaData, 0},
                                               {ZorCommandKey::CKStockDPFXFinaData, 0}}));
}

// A position reply only sets the position and posts a notice with value 0. A bare row count is
// matched to a ranking by its function id.
TEST_F(FundsFlowFeedTest, PositionAndRowCounts)
{
    qpl::TDFieldSet position;
    position.AddUInt32(QStringLiteral("Position"), 17);
    feed_.OnPositionReply(position);
    EXPECT_EQ(Stores().Position(), 17);

    feed_.ReceiveTotal(109, 37);
    // 102 is no ranking function, so this count is ignored: the per-stock total stays 0, and the
    // only count notice is the one for 109.
    feed_.ReceiveTotal(102, 99);
    EXPECT_EQ(Stores().Total(TZjFlowsKind::LRLD), 37);
    EXPECT_EQ(Stores().Total(TZjFlowsKind::GGFX), 0);
    EXPECT_EQ(Notices(), (std::vector<TNotice>{{ZorCommandKey::CKStockFinaDataFind, 0},
                                               {ZorCommandKey::CKFinaCount, 109}}));
}

}  // namespace
