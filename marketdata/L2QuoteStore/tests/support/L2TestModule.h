/*
 * Gives the level-2 tests a store with four known securities, recorders for notices and debug
 * lines, and builders for the replies they feed in. A test makes an L2TestModule, passes its store
 * to the code under test, and then reads the stock objects and the recorded notices and lines back
 * through it. The store is reached through a package-wide variable, so two modules must not be
 * alive at the same time.
 */
#pragma once

// A data module that makes level-2 quote objects, published as the package's
// module for as long as it lives, with notices and debug lines recorded.

#include "ServiceFakes.h"
#include "ModuleTestSupport.h"
#include "SnapshotReplies.h"

#include "L2QuoteStore/quotes/L2QuoteData.h"

#include "qpl/FieldSet.h"

#include <initializer_list>
#include <thread>

namespace l2testsupport {

using TNotices = std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>>;

inline constexpr int Pufa = 600000;        // market type 10
// Code 000001 in market type 0 gets 1000000 added, which keeps it apart from the index with the
// same code text in market type 19, whose number is 1.
inline constexpr int PingAn = 1000001;     // market type 0
inline constexpr int Composite = 1;        // market type 19
inline constexpr int ZhaoShang = 600036;   // market type 10, given a level-1 object

class TL2TestStore : public QuoteStore::TQuoteStore {
public:
    // Market types below 20 get a level-2 object. ZhaoShang is left to the base class, so that
    // tests have a stock on which level-2 data finds no place.
    std::shared_ptr<QuoteStore::TStockData> CreateStockDataObj(int marketType, int codeNum) override
    {
        if (marketType < 20 && codeNum != ZhaoShang)
            return std::make_shared<L2QuoteStore::TL2StockData>();
        return TQuoteStore::CreateStockDataObj(marketType, codeNum);
    }
    std::shared_ptr<QuoteStore::TIndexData> CreateIndexDataObj(int, int) override
    {
        return std::make_shared<L2QuoteStore::TL2IndexData>();
    }
};

// The module lock can be taken on another thread: no handler left it held.
inline bool ModuleLockIsFree(QuoteStore::TQuoteStore& store)
{
    bool free = false;
    // The try has to run on a second thread: a recursive lock would let its own holder in again,
    // and a plain mutex must not be tried by the thread that holds it. The join makes sure the
    // result is written before it is read.
    std::thread([&] {
        free = store.ModuleLock.try_lock();
        if (free)
            store.ModuleLock.unlock();
    }).join();
    return free;
}

class L2TestModule {
public:
    // Members are set up before this body runs, so the recorders are already assigned when the
    // securities are added.
    L2TestModule() : store(std::make_shared<TL2TestStore>())
    {
        QuoteStore::QuoteStore5.set(store);
        store->AddSecurity(10, Pufa, QStringLiteral("PFYH"), QStringLiteral("浦发银行"), 10.0F);
        store->AddSecurity(0, PingAn, QStringLiteral("PAYH"), QStringLiteral("平安银行"), 12.0F);
        store->AddSecurity(19, Composite, QStringLiteral("SZZS"), QStringLiteral("上证指数"), 3000.0F);
        store->AddSecurity(10, ZhaoShang, QStringLiteral("ZSYH"), QStringLiteral("招商银行"), 30.0F);
    }
    // Clears the package-wide variable before the members are destroyed, so that it does not keep
    // the store alive into the next test.
    ~L2TestModule() { QuoteStore::QuoteStore5.reset(); }
    // A copy would clear the package-wide variable when destroyed, while the first module was
    // still in use.
    L2TestModule(const L2TestModule&) = delete;
    L2TestModule& operator=(const L2TestModule&) = delete;

    std::shared_ptr<L2QuoteStore::TL2StockData> stock(int codeNum) const
    {
        return L2QuoteStore::FindL2Stock(*store, codeNum);
    }
    TNotices notices() const { return noticeBus->notices(); }
    QStringList debugLines() const { return debug->lines(); }

    std::shared_ptr<TL2TestStore> store;
    // The two recorders must stay declared above the Assigned members, which take them in their
    // initializers. In reverse order of destruction, the assignments then end first.
    std::shared_ptr<QuoteStore::storetest::RecordingNotices> noticeBus =
        std::make_shared<QuoteStore::storetest::RecordingNotices>();
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();

private:
    servicefakes::Assigned<ZorPlugInterface::INoticeItems> assignedNotices_{ZorPlugInterface::DownDataNoticeServices,
                                                                           noticeBus};
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug};
};

// A reply naming a security by its code text and market type.
inline qpl::TDFieldSet ReplyFor(int marketType, const char* code)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    QuoteStore::storetest::AddSecurity(reply, marketType, code);
    return reply;
}

// A cancelled-orders reply of one Shanghai order.
inline qpl::TDFieldSet LeaveOrderReply(std::uint32_t errCode, std::uint32_t direction = 1)
{
    // The security sits inside the order, not in the outer reply, which holds just the error code
    // and the sequence. The order is included even with a failing code.
    qpl::TDFieldSet order = ReplyFor(10, "600000");
    order.AddUInt32(QStringLiteral("Time"), 100005);
    order.AddUInt32(QStringLiteral("OrderTime"), 93000);
    order.AddDecimal(QStringLiteral("Price"), 10.2);
    order.AddDecimal(QStringLiteral("Volume"), 2e6);
    order.AddUInt32(QStringLiteral("Direction"), direction);
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), errCode);
    reply.AddSequence(QStringLiteral("L2LeaveOrder"), qpl::TDSequence({order}));
    return reply;
}

// An index's now data at 10:00:00 with the given number of falling members.
inline qpl::TDFieldSet IndexNowReply(std::uint32_t downNum)
{
    qpl::TDFieldSet reply = ReplyFor(19, "000001");
    reply.AddUInt32(QStringLiteral("Moment"), 100000);
    QuoteStore::storetest::AddDecimals(reply, {{"NowValue", 3100}, {"PrevClose", 3000}, {"TodayOpen", 3010},
                                               {"TodayHigh", 3120}, {"TodayLow", 2990}, {"Amount", 1e9},
                                               {"Volume", 1e8}, {"TotalBuyVol", 5e6}, {"TotalSellVol", 6e6}});
    reply.AddUInt32(QStringLiteral("UpNum"), 700);
    reply.AddUInt32(QStringLiteral("DownNum"), downNum);
    reply.AddUInt32(QStringLiteral("SameNum"), 20);
    reply.AddDecimal(QStringLiteral("NPrice"), 3050);
    return reply;
}

// Minute statistics of the given number of minutes from 09:30 in the named
// sequence; BuyLargeOrder counts the minutes from 1, BuyPriceAll is 11.
inline qpl::TDFieldSet MinuteStatisticsReply(int marketType, const char* code, const char* sequence, int entries)
{
    std::vector<qpl::TDFieldSet> items;
    for (int i = 0; i < entries; ++i) {
        qpl::TDFieldSet item;
        // Minutes are added to 930 as a plain number, so the times are valid for up to 30 entries,
        // 930 to 959. A 31st would give 960, which is no clock time.
        item.AddUInt32(QStringLiteral("Time"), static_cast<std::uint32_t>(930 + i));
        QuoteStore::storetest::AddDecimals(
            item, {{"BuyLargeOrder", i + 1}, {"SelLargeOrder", 2}, {"BuyBigOrder", 3}, {"SelBigOrder", 4},
                   {"BuyMidOrder", 5}, {"SelMidOrder", 6}, {"BuyDiff", 7}, {"SelPriceAve", 8}, {"BuyPriceAve", 9},
                   {"SelPriceAll", 10}, {"BuyPriceAll", 11}});
        items.push_back(item);
    }
    qpl::TDFieldSet reply = ReplyFor(marketType, code);
    reply.AddSequence(QString::fromLatin1(sequence), qpl::TDSequence(items));
    return reply;
}

}  // namespace l2testsupport
