// The level-2 list replies applied to a data module, without a server.
#include "L2QuoteStore/lists/L2ListFeed.h"

#include "QuoteStore/codes/CodeNumbers.h"

#include "ModuleTestSupport.h"

#include "classlib/Gbk.h"

#include <gtest/gtest.h>

#include <QHash>

#include <cstring>
#include <functional>
#include <future>
#include <thread>

namespace {

using namespace L2QuoteStore;
using QuoteStore::storetest::PublishedModule;
using ZorCommandKey::TChangeKey;
using Notice = std::pair<TChangeKey, qint32>;

// Market type 10 keeps a code's own number and market type 0 adds 1000000, so 000001 becomes
// 1000001 there but stays 1 in market 10. The expected values below depend on this split.
constexpr int Pufa = 600000;
constexpr int Minsheng = 600016;
constexpr int PingAn = 1000001;
constexpr int Vanke = 1000002;

// Replies carry the server's numbering of markets, while the tests and the stored rows use the
// module's 0 and 10. The feed has to convert back, which the checks on MarketType confirm.
std::uint32_t ServerType(int marketType)
{
    return static_cast<std::uint32_t>(QuoteStore::ConvertZORtoQPLMarketType(marketType));
}

// Market and code together identify a security, because the code text alone can occur on both
// exchanges. Ranking entries leave the market out, since their reply names it once for the whole
// list.
qpl::TDFieldSet Security(int marketType, const char* code)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("MarketType"), ServerType(marketType));
    entry.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
    return entry;
}

// The entry comes in by value, so the caller's own set stays as it was. Each named field gets the
// same number, which lets a test check a field near the end of a row against the one value it
// passed in.
qpl::TDFieldSet Decimals(qpl::TDFieldSet entry, std::initializer_list<const char*> names, double value)
{
    for (const char* name : names)
        entry.AddDecimal(QString::fromLatin1(name), value);
    return entry;
}

// Error code 0 means success. Used on its own this is a reply without a list, which some handlers
// accept as empty and others treat as unreadable.
qpl::TDFieldSet Reply(std::uint32_t errCode = 0)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), errCode);
    return reply;
}

// A non-zero error code can travel with a filled list, so a test can show that the rows of a
// failed reply are not used.
qpl::TDFieldSet ListReply(const char* list, std::vector<qpl::TDFieldSet> entries, std::uint32_t errCode = 0)
{
    qpl::TDFieldSet reply = Reply(errCode);
    reply.AddSequence(QString::fromLatin1(list), qpl::TDSequence(entries));
    return reply;
}

// A ranking entry: the code text, the price and the ranked value.
qpl::TDFieldSet Ranked(const char* code, double nowPrice, double value)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), QString::fromLatin1(code));
    entry.AddDecimal(QStringLiteral("NowPrice"), nowPrice);
    entry.AddDecimal(QStringLiteral("Value"), value);
    return entry;
}

// Market type and sort type sit on the reply itself, next to the list, and hold for all its
// entries.
qpl::TDFieldSet Ranking(int marketType, std::uint32_t sortType, std::vector<qpl::TDFieldSet> entries)
{
    qpl::TDFieldSet reply = ListReply("L2SortStockData", std::move(entries));
    reply.AddUInt32(QStringLiteral("MarketType"), ServerType(marketType));
    reply.AddUInt32(QStringLiteral("SortType"), sortType);
    return reply;
}

// A big-order entry that lacks these values does not read: the damaged cases send a bare security
// to prove it.
constexpr std::initializer_list<const char*> BigOrderFields = {
    "DeltaPercent", "DeltaPercent5", "Price", "ChangeRate", "ChangeRate5", "BigOrderKineticEnergy",
    "BigOrderKineticEnergy2", "BigOrderKineticEnergy3", "BigOrderKineticEnergy5", "BigOrderKineticEnergy10",
    "ForBuying", "DayOfIncremental", "BuyBigOrderPercent", "SelBigOrderPercent"};

qpl::TDFieldSet BigOrderRow(int marketType, const char* code, double value = 1.5)
{
    return Decimals(Security(marketType, code), BigOrderFields, value);
}

qpl::TDFieldSet DDERow(int marketType, const char* code, double value = 2.5)
{
    qpl::TDFieldSet entry = Decimals(Security(marketType, code), {"Price", "DeltaPercent", "DDX", "DDY", "DDZ", "DDX5",
                                                                  "DDX10", "DDX20", "Up10"}, value);
    // UpDays is an unsigned count among decimals, so it is added by itself and stays 3 whatever
    // value the caller passes.
    entry.AddUInt32(QStringLiteral("UpDays"), 3);
    return Decimals(entry, {"LagerBuy", "BigBuy", "LagerSell", "BigSell"}, value);
}

qpl::TDFieldSet PreName(int marketType, const char* code, const QString& name)
{
    qpl::TDFieldSet entry = Security(marketType, code);
    // The name travels as GBK bytes, so the feed has to decode it before it can trim it or compare
    // it with the current name.
    entry.AddAscii(QStringLiteral("PreName"), classlib::toGbk(name));
    return entry;
}

// Captions and names are stored as zero-terminated GBK, and the view built from the pointer ends
// at the first zero byte.
QString GbkText(const char* bytes)
{
    return classlib::fromGbk(QByteArrayView(bytes));
}

// Runs the feed on a module holding two securities of each exchange. What the feed does is
// observed in four places: its own getters, the notices posted on the module, the debug lines, and
// the two hooks that record rows and names here.
class L2ListFeedTest : public ::testing::Test {
protected:
    L2ListFeedTest()
    {
        // The previous closes have exact float values, so the tests can compare them with plain
        // equality. Only these four securities have a quote object; 600036 and 601398 are left out
        // on purpose for the test of unknown codes.
        Add(10, Pufa, 9.5f);
        Add(10, Minsheng, 4.25f);
        Add(0, PingAn, 11.0f);
        Add(0, Vanke, 7.75f);
        // The current code shows up in the log lines of failed replies.
        module_.store->SetCurCodeNum(QStringLiteral("600000"));
        // Must stay the last step of the set-up: notices posted up to here are skipped by
        // Notices(), and one posted later would be counted as the feed's.
        setUpNotices_ = module_.notices->notices().size();
    }

    void Add(int marketType, int codeNum, float prevClose)
    {
        // The generated names are unique and longer than a ranking row can hold, which the ranking
        // test uses to check the cut.
        module_.store->AddSecurity(marketType, codeNum, QStringLiteral("X"), QStringLiteral("名称%1").arg(codeNum),
                                   prevClose);
    }
    // The notices the feed posted.
    std::vector<Notice> Notices() const
    {
        // A copy is taken first, so both iterators belong to the same vector.
        const std::vector<Notice> all = module_.notices->notices();
        return {all.begin() + std::ptrdiff_t(setUpNotices_), all.end()};
    }
    QStringList DebugLines() const { return debug_->lines(); }
    // Whether another thread can take the module lock now.
    bool ModuleLockFree() const
    {
        // The attempt must come from another thread. If the test thread still held the lock,
        // trying again from that same thread would be undefined, or would succeed on a recursive
        // mutex, and the leak would go unnoticed. The probe's own lock is gone before get()
        // returns.
        return std::async(std::launch::async, [this] {
                   std::unique_lock lock(module_.store->ModuleLock, std::try_to_lock);
                   return lock.owns_lock();
               }).get();
    }

    PublishedModule module_;
    std::size_t setUpNotices_ = 0;
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    // Declared after debug_, from which it is initialised, and before feed_, so the recorder is in
    // place for as long as the feed exists.
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
    // Keyed by code number, so a later row for the same security replaces the earlier one.
    QHash<int, TStockDDEItem> ddeRows_;
    QHash<int, QString> preNames_;
    // The hooks write into ddeRows_ and preNames_ through this, so feed_ is declared last: it is
    // built after both maps and destroyed before them.
    TL2ListFeed feed_{*module_.store,
                      {.setDDERow = [this](const TStockDDEItem& row) { ddeRows_.insert(+row.CodeNum, row); },
                       .setPreName = [this](int codeNum, const QString& name) { preNames_.insert(codeNum, name); }}};
};

// Pairs a handler with a reply it accepts. The reply is a function, so it is built only when its
// case runs.
struct THandlerCase {
    const char* name;
    void (TL2ListFeed::*handler)(const qpl::TDFieldSet&);
    std::function<qpl::TDFieldSet()> reply;
    Notice notice;
};

// One well-formed reply per handler must give exactly one notice, with the right key and number,
// and no debug line.
TEST_F(L2ListFeedTest, EachReplyPostsItsChangeKey)
{
    // For previous names the notice's number is the security, so 000002 of market 0 gives 1000002.
    // The page and ranking notices carry a fixed 0 or 1 instead.
    const THandlerCase cases[] = {
        {"ranking", &TL2ListFeed::OnSortReply, [] { return Ranking(10, 0, {Ranked("600000", 10, 5)}); },
         {ZorCommandKey::CKL2SortData, 1}},
        {"big-order page", &TL2ListFeed::OnBigSortReply,
         [] { return ListReply("BigOrderAnalysis_DataList", {BigOrderRow(10, "600000")}); },
         {ZorCommandKey::CKBigOrderAnalysisSort, 0}},
        {"big-order codes", &TL2ListFeed::OnBigNowReply,
         [] { return ListReply("BigOrderAnalysis_DataList", {BigOrderRow(10, "600000")}); },
         {ZorCommandKey::CKBigOrderAnalysis, 0}},
        {"DDE page", &TL2ListFeed::OnDDESortReply, [] { return ListReply("DDEL2_DataList", {DDERow(10, "600000")}); },
         {ZorCommandKey::CKL2DDEDATA, 1}},
        {"DDE codes", &TL2ListFeed::OnDDETypeReply, [] { return ListReply("DDEL2_DataList", {DDERow(10, "600000")}); },
         {ZorCommandKey::CKL2DDEDATAType, 1}},
        {"previous name", &TL2ListFeed::OnPreNameReply,
         [] { return ListReply("StockList", {PreName(0, "000002", QStringLiteral("万科"))}); },
         {ZorCommandKey::CKPRENAME, Vanke}},
        {"previous names", &TL2ListFeed::OnPreNameListReply,
         [] { return ListReply("StockList", {PreName(0, "000001", QStringLiteral("深发展"))}); },
         {ZorCommandKey::CKSTOCKPRENAMELIST, PingAn}},
    };
    for (const THandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The feed and its notices are shared by all cases, so each case counts from where the
        // last one ended.
        const std::size_t before = Notices().size();
        (feed_.*c.handler)(c.reply());
        // Stops the test here if nothing was posted, since back() on an empty vector is undefined.
        ASSERT_EQ(Notices().size(), before + 1);
        EXPECT_EQ(Notices().back(), c.notice);
    }
    EXPECT_TRUE(DebugLines().isEmpty());
}

// Holds both the value sent and the value expected in the row, because some sort types change it
// on the way.
struct TRankingCase {
    int marketType;
    std::uint32_t sortType;
    double value;
    float stored;
    QStringView caption;
};

// Caption and treatment of the value depend on exchange and sort type together: type 5 has one
// caption in market 10 and another in market 0.
TEST_F(L2ListFeedTest, ARankingFillsTheBlockOfItsSortTypeWithTheExchangesCaption)
{
    // 1e6 is stored as 999900 for types 5 and 8 of market 10 and type 0 of market 0, but unchanged
    // for type 1 of market 10 and type 5 of market 0. The small value 12 passes through as it is.
    const TRankingCase cases[] = {
        {10, 5, 1e6, 999900, u"单笔撤买前10名"},
        {10, 8, 1e6, 999900, u"单笔撤卖前10名"},
        {10, 1, 1e6, 1e6, u"委买前10名"},
        {0, 0, 1e6, 999900, u"单笔成交量前10名"},
        {0, 5, 1e6, 1e6, u"单笔均额前10名"},
        {0, 7, 12, 12, u""},
    };
    for (const TRankingCase& c : cases) {
        SCOPED_TRACE(c.sortType);
        const bool shanghai = c.marketType == 10;
        // The second entry is 000001 for both exchanges, to show that the reply's market type
        // decides which security a code means.
        feed_.OnSortReply(Ranking(c.marketType, c.sortType,
                                  {Ranked(shanghai ? "600016" : "000002", 4.5, c.value), Ranked("000001", 3, 7)}));

        // The sort type is the index of the block, so a ranking of type 5 lands in block 5 and
        // leaves the others alone.
        const TL2SortBlock block = feed_.GetL2SortData().GetSortData()[c.sortType];
        EXPECT_EQ(GbkText(block.Caption), c.caption.toString());
        EXPECT_EQ(+block.MarketType, c.marketType);
        const TL2SortRow& first = block.Rows[0];
        EXPECT_EQ(+first.CodeNum, shanghai ? Minsheng : Vanke);
        // A row keeps eight bytes of the name: the two Chinese characters take four in GBK, which
        // leaves room for four digits, so 名称600016 becomes 名称6000.
        EXPECT_EQ(GbkText(first.Name), shanghai ? QStringLiteral("名称6000") : QStringLiteral("名称1000"));
        EXPECT_EQ(+first.NowPrice, 4.5f);
        EXPECT_EQ(+first.Value, c.stored);
        // The reply has no previous close; it is taken from the security's quote object.
        EXPECT_EQ(+first.PrevClose, shanghai ? 4.25f : 7.75f);
        // In market 10 the code 000001 stays 1, in market 0 it becomes 1000001.
        EXPECT_EQ(+block.Rows[1].CodeNum, shanghai ? 1 : PingAn);
    }
}

// An error code of "x" fails before any list is read. The handler must catch that itself and log
// it under its own routine name.
TEST_F(L2ListFeedTest, AnErrorCodeThatIsNoNumberIsLoggedAsTheHandlersFailure)
{
    const std::pair<void (TL2ListFeed::*)(const qpl::TDFieldSet&), const char*> cases[] = {
        {&TL2ListFeed::OnSortReply, "ReceiveQPL_HQ_SortL2"},
        {&TL2ListFeed::OnBigSortReply, "ReceiveBigSortStockDealData"},
        {&TL2ListFeed::OnBigNowReply, "ReceiveBigStockDealData"},
        {&TL2ListFeed::OnDDESortReply, "ReceiveDDESortStockGridData"},
        {&TL2ListFeed::OnDDETypeReply, "ConvertStreamToDDEStockGridData"},
        {&TL2ListFeed::OnPreNameReply, "QPL_SZ_HQ_STOCKPRENAMEEndDataUpdate"},
        {&TL2ListFeed::OnPreNameListReply, "QPL_SZHQ_STOCKPRENAMELISTEndDataUpdate"},
    };
    for (const auto& [handler, routine] : cases) {
        SCOPED_TRACE(routine);
        qpl::TDFieldSet reply;
        reply.AddAscii(QStringLiteral("ErrCode"), QStringLiteral("x"));
        const qsizetype logged = DebugLines().size();
        EXPECT_NO_THROW((feed_.*handler)(reply));
        ASSERT_EQ(DebugLines().size(), logged + 1);
        EXPECT_TRUE(DebugLines().back().startsWith(QStringLiteral("L2QuoteStore.bpl->L2QuoteStoreUnit->") +
                                                   QLatin1String(routine) + QStringLiteral(" 发生错误!错误信息:")))
            << DebugLines().back().toStdString();
    }
    // Of the seven handlers only the DDE code list still announces such a reply. The big-order
    // handlers stay silent here, although they do announce a list that fails to read.
    EXPECT_EQ(Notices(), (std::vector<Notice>{{ZorCommandKey::CKL2DDEDATAType, 1}}));
}

TEST_F(L2ListFeedTest, ARankedSecurityWithoutQuoteObjectKeepsThePreviousCloseOfItsRow)
{
    // Rows 0 and 1 take the previous closes of 600000 and 600016, 9.5 and 4.25; 600036 has no
    // quote object to take one from.
    feed_.OnSortReply(Ranking(10, 3, {Ranked("600000", 10, 5), Ranked("600016", 4, 3), Ranked("600036", 8, 2)}));
    // Neither code has a quote object now, so row 0 changes to 600036 but keeps 9.5, and row 1
    // changes to 601398 but keeps 4.25. The close belongs to the position in the block, not to the
    // security.
    feed_.OnSortReply(Ranking(10, 3, {Ranked("600036", 8, 2), Ranked("601398", 5, 1)}));

    const TL2SortBlock block = feed_.GetL2SortData().GetSortData()[3];
    EXPECT_EQ(+block.Rows[0].CodeNum, 600036);
    EXPECT_EQ(+block.Rows[0].PrevClose, 9.5f);
    EXPECT_EQ(+block.Rows[1].CodeNum, 601398);
    EXPECT_EQ(+block.Rows[1].PrevClose, 4.25f);
    // A shorter ranking leaves no stale securities behind.
    EXPECT_EQ(+block.Rows[2].CodeNum, 0);
    EXPECT_EQ(+block.Rows[2].PrevClose, 0);
}

// The page and the code list fill the same rows, and each reply replaces them as a whole instead
// of merging.
TEST_F(L2ListFeedTest, BothBigOrderRepliesReplaceOneRowSet)
{
    // 600016 comes twice, with values 1 and 3. The code list keeps both entries in reply order,
    // while a lookup by code returns the first, hence 1 below.
    feed_.OnBigSortReply(ListReply("BigOrderAnalysis_DataList", {BigOrderRow(10, "600016", 1),
                                                                 BigOrderRow(0, "000002", 2),
                                                                 BigOrderRow(10, "600016", 3)}));
    EXPECT_EQ(feed_.GetL2BigGridTypeSortCodeNumList(), (std::vector<std::int32_t>{Minsheng, Vanke, Minsheng}));
    const std::optional<TL2BigOrderAnalysisItem> first = feed_.GetL2BigDataItem(Minsheng);
    ASSERT_TRUE(first);
    EXPECT_EQ(+first->BigOrderKineticEnergy10, 1.0f);
    EXPECT_EQ(+first->SelBigOrderPercent, 1.0f);
    EXPECT_FALSE(feed_.GetL2BigDataItem(Pufa));

    feed_.OnBigNowReply(ListReply("BigOrderAnalysis_DataList", {BigOrderRow(10, "600000", 4)}));
    EXPECT_EQ(feed_.GetL2BigGridTypeSortCodeNumList(), (std::vector<std::int32_t>{Pufa}));

    // Success without a list counts as an empty result and clears the rows.
    feed_.OnBigNowReply(Reply());
    EXPECT_TRUE(feed_.GetL2BigGridTypeSortCodeNumList().empty());

    // The row that comes with error code 5 is not taken in. Of the four replies in this test,
    // three are announced.
    feed_.OnBigSortReply(ListReply("BigOrderAnalysis_DataList", {BigOrderRow(10, "600000")}, 5));
    EXPECT_TRUE(feed_.GetL2BigGridTypeSortCodeNumList().empty());
    EXPECT_EQ(Notices().size(), 3U);
}

// Both replies hand their rows to the DDE hook, but only the sorted page changes the list of codes
// the grid shows.
TEST_F(L2ListFeedTest, ASortedDDEPageIsKeptAndACodeListOnlyReachesTheQuoteObjects)
{
    feed_.OnDDESortReply(ListReply("DDEL2_DataList", {DDERow(10, "600016", 1), DDERow(0, "000002", 2)}));
    EXPECT_EQ(feed_.GetL2DDEGridTypeSortCodeNumList(), (std::vector<std::int32_t>{Minsheng, Vanke}));
    ASSERT_TRUE(ddeRows_.contains(Vanke));
    // The row holds the module's market type again, not the server's number from the reply.
    EXPECT_EQ(+ddeRows_[Vanke].MarketType, 0);
    EXPECT_EQ(+ddeRows_[Vanke].DDX20, 2.0f);
    EXPECT_EQ(+ddeRows_[Vanke].UpDays, 3U);
    EXPECT_EQ(+ddeRows_[Vanke].BigSell, 2.0f);
    EXPECT_EQ(+ddeRows_[Minsheng].MarketType, 10);

    // 600000 is not on the page and 600016 is. Both reach the hook, where 600016 goes from 1 to 5,
    // and the page keeps its two codes.
    feed_.OnDDETypeReply(ListReply("DDEL2_DataList", {DDERow(10, "600000", 4), DDERow(10, "600016", 5)}));
    EXPECT_EQ(feed_.GetL2DDEGridTypeSortCodeNumList(), (std::vector<std::int32_t>{Minsheng, Vanke}));
    EXPECT_EQ(+ddeRows_[Pufa].DDX, 4.0f);
    EXPECT_EQ(+ddeRows_[Minsheng].DDX, 5.0f);

    // A failed code list writes nothing but is still announced; a failed page is not.
    feed_.OnDDETypeReply(ListReply("DDEL2_DataList", {DDERow(10, "600000", 6)}, 3));
    feed_.OnDDESortReply(ListReply("DDEL2_DataList", {DDERow(10, "600000", 6)}, 3));
    // Still 4 from the good list: the 6 came only in the two failed replies.
    EXPECT_EQ(+ddeRows_[Pufa].DDX, 4.0f);
    EXPECT_EQ(feed_.GetL2DDEGridTypeSortCodeNumList(), (std::vector<std::int32_t>{Minsheng, Vanke}));
    EXPECT_EQ(Notices(), (std::vector<Notice>{{ZorCommandKey::CKL2DDEDATA, 1},
                                              {ZorCommandKey::CKL2DDEDATAType, 1},
                                              {ZorCommandKey::CKL2DDEDATAType, 1}}));
}

TEST_F(L2ListFeedTest, PreviousNamesReachEverySecurityOfTheList)
{
    // The first name has a space on either side, which must be gone when it reaches the hook.
    feed_.OnPreNameListReply(ListReply("StockList", {PreName(0, "000001", QStringLiteral(" 深发展 ")),
                                                     PreName(0, "000002", QStringLiteral("万科")),
                                                     PreName(10, "600000", QStringLiteral("浦发"))}));
    EXPECT_EQ(preNames_, (QHash<int, QString>{{PingAn, QStringLiteral("深发展")},
                                              {Vanke, QStringLiteral("万科")},
                                              {Pufa, QStringLiteral("浦发")}}));
    // The whole list gives one notice, and its number is the code of the last entry.
    EXPECT_EQ(Notices(), (std::vector<Notice>{{ZorCommandKey::CKSTOCKPRENAMELIST, Pufa}}));

    // With no last entry the number is 0, but the notice is still posted.
    feed_.OnPreNameListReply(ListReply("StockList", {}));
    EXPECT_EQ(Notices().back(), Notice(ZorCommandKey::CKSTOCKPRENAMELIST, 0));
}

// A server that sends the current name as the previous one sends none.
TEST_F(L2ListFeedTest, APreviousNameThatIsTheCurrentNameIsNone)
{
    // The fixture named this security 名称1000001, the same text as sent here, so it counts as no
    // previous name. XD differs from 名称600000 and is kept.
    feed_.OnPreNameListReply(ListReply("StockList", {PreName(0, "000001", QStringLiteral("名称%1").arg(PingAn)),
                                                     PreName(10, "600000", QStringLiteral("XD"))}));
    // The hook is called for the matching name too, with an empty text.
    EXPECT_EQ(preNames_, (QHash<int, QString>{{PingAn, QString()}, {Pufa, QStringLiteral("XD")}}));
}

// A different error code per handler shows which reply wrote which line. The ranking's line starts
// with the current code; the two name handlers put their routine first.
TEST_F(L2ListFeedTest, AFailedRankingOrPreviousNameReplyIsLoggedWithTheCurrentCode)
{
    feed_.OnSortReply(Reply(7));
    feed_.OnPreNameReply(Reply(8));
    feed_.OnPreNameListReply(Reply(9));

    EXPECT_EQ(DebugLines(), (QStringList{QStringLiteral("600000数据返回错误:7"),
                                         QStringLiteral("QPL_SZ_HQ_STOCKPRENAMEEndDataUpdate->600000数据返回错误:8"),
                                         QStringLiteral("QPL_SZHQ_STOCKPRENAMELISTEndDataUpdate->600000数据返回错误:9")}));
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(preNames_.isEmpty());
}

// A reply that fails while its contents are read, and the routine name its log line must carry.
struct TDamagedCase {
    const char* name;
    void (TL2ListFeed::*handler)(const qpl::TDFieldSet&);
    std::function<qpl::TDFieldSet()> reply;
    const char* routine;
    // Whether the failure is still announced, to end a table's wait.
    bool announced = false;
};

// Good rows go in first, then each damaged reply must leave them as they were. The sorted DDE page
// is missing from the cases because it empties its rows on such a failure; the next test covers
// it.
TEST_F(L2ListFeedTest, ADamagedReplyIsLoggedKeepsThePreviousRowsAndReleasesTheModuleLock)
{
    // Uses sort type 2, the block most of the damaged rankings aim at, so a half-written block
    // would differ from the snapshot.
    feed_.OnSortReply(Ranking(10, 2, {Ranked("600000", 10, 5)}));
    feed_.OnBigSortReply(ListReply("BigOrderAnalysis_DataList", {BigOrderRow(10, "600000")}));
    feed_.OnDDESortReply(ListReply("DDEL2_DataList", {DDERow(10, "600000")}));
    const TL2SortBlocks blocks = feed_.GetL2SortData().GetSortData();
    // Forgets the row the good page delivered, so that anything found here at the end came from a
    // damaged reply.
    ddeRows_.clear();

    // One more than the ten places a ranking has; the reply must be refused as a whole, not cut to
    // ten.
    const auto elevenEntries = [] { return std::vector<qpl::TDFieldSet>(11, Ranked("600016", 1, 1)); };
    // Both types are present, so the absent list is the only thing that can fail. A big-order
    // reply without its list is simply empty instead.
    const auto withoutList = [] {
        qpl::TDFieldSet reply = Reply();
        reply.AddUInt32(QStringLiteral("MarketType"), ServerType(10));
        reply.AddUInt32(QStringLiteral("SortType"), 2);
        return reply;
    };
    // 1e40 lies beyond the largest float, about 3.4e38, and must be reported, not stored as
    // infinity. In the previous-name case the first entry is good and only the second lacks its
    // name.
    const TDamagedCase cases[] = {
        {"sort type past the last", &TL2ListFeed::OnSortReply, [] { return Ranking(10, 9, {Ranked("600016", 1, 1)}); },
         "ReceiveQPL_HQ_SortL2"},
        {"eleven ranked", &TL2ListFeed::OnSortReply, [&] { return Ranking(10, 2, elevenEntries()); },
         "ReceiveQPL_HQ_SortL2"},
        {"ranking without list", &TL2ListFeed::OnSortReply, withoutList, "ReceiveQPL_HQ_SortL2"},
        {"price beyond a single", &TL2ListFeed::OnSortReply, [] { return Ranking(10, 2, {Ranked("600016", 1e40, 1)}); },
         "ReceiveQPL_HQ_SortL2"},
        {"big-order page value", &TL2ListFeed::OnBigSortReply,
         [] { return ListReply("BigOrderAnalysis_DataList", {BigOrderRow(10, "600016", 1e40)}); },
         "ReceiveBigSortStockDealData", true},
        {"big-order codes field", &TL2ListFeed::OnBigNowReply,
         [] { return ListReply("BigOrderAnalysis_DataList", {Security(10, "600016")}); }, "ReceiveBigStockDealData",
         true},
        {"DDE codes field", &TL2ListFeed::OnDDETypeReply,
         [] { return ListReply("DDEL2_DataList", {Security(10, "600016")}); }, "ConvertStreamToDDEStockGridData",
         true},
        {"previous name field", &TL2ListFeed::OnPreNameListReply,
         [] { return ListReply("StockList", {PreName(0, "000001", QStringLiteral("甲")), Security(0, "000002")}); },
         "QPL_SZHQ_STOCKPRENAMELISTEndDataUpdate"},
    };
    for (const TDamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype logged = DebugLines().size();
        const std::size_t noticed = Notices().size();
        (feed_.*c.handler)(c.reply());
        EXPECT_EQ(Notices().size(), noticed + (c.announced ? 1 : 0));
        ASSERT_EQ(DebugLines().size(), logged + 1);
        EXPECT_TRUE(DebugLines().back().startsWith(QStringLiteral("L2QuoteStore.bpl->L2QuoteStoreUnit->") +
                                                   QLatin1String(c.routine) + QStringLiteral(" 发生错误!错误信息:")))
            << DebugLines().back().toStdString();
        // Checked after each case, because a handler that failed with the lock held would block
        // other users of the module.
        EXPECT_TRUE(ModuleLockFree());
    }
    // Compares all blocks byte by byte, so a stray write to another sort type would show as well.
    EXPECT_EQ(std::memcmp(feed_.GetL2SortData().GetSortData().data(), blocks.data(), sizeof(blocks)), 0);
    EXPECT_EQ(feed_.GetL2BigGridTypeSortCodeNumList(), (std::vector<std::int32_t>{Pufa}));
    EXPECT_EQ(feed_.GetL2DDEGridTypeSortCodeNumList(), (std::vector<std::int32_t>{Pufa}));
    EXPECT_TRUE(ddeRows_.isEmpty());
    // The good first entry of the damaged list was not delivered either: the list is read
    // completely before a name reaches the hook.
    EXPECT_TRUE(preNames_.isEmpty());
}

// Unlike a page with an error code, which leaves the rows alone and is not announced, a page that
// fails while being read clears the rows and still posts its notice.
TEST_F(L2ListFeedTest, ASortedDDEPageThatDoesNotReadEmptiesTheRowsAndIsAnnounced)
{
    feed_.OnDDESortReply(ListReply("DDEL2_DataList", {DDERow(10, "600000")}));
    ddeRows_.clear();

    feed_.OnDDESortReply(ListReply("DDEL2_DataList", {DDERow(10, "600016", 1e40)}));

    ASSERT_EQ(DebugLines().size(), 1);
    // The failure is logged under the routine that reads the rows, the same one the DDE code list
    // reports. An unreadable error code is logged under the page handler's own name.
    EXPECT_TRUE(DebugLines().back().startsWith(
        QStringLiteral("L2QuoteStore.bpl->L2QuoteStoreUnit->ConvertStreamToDDEStockGridData 发生错误!错误信息:")));
    EXPECT_TRUE(feed_.GetL2DDEGridTypeSortCodeNumList().empty());
    EXPECT_TRUE(ddeRows_.isEmpty());
    // One notice for the good page and one for the failed page.
    EXPECT_EQ(Notices(), (std::vector<Notice>{{ZorCommandKey::CKL2DDEDATA, 1}, {ZorCommandKey::CKL2DDEDATA, 1}}));
    EXPECT_TRUE(ModuleLockFree());
}

}  // namespace
