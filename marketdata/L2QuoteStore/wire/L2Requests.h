#pragma once

// The level-2 module's requests: the parameter text each operation hands to
// which role, and the subscriptions it ends first.

#include "L2QuoteStore_export.h"

#include <QString>

#include <atomic>
#include <functional>

namespace QuoteStore {
class TQuoteStore;
}

namespace L2QuoteStore {

// The level-1 funds-flow detail role, which DeleteL2ReCommandList also ends.
inline constexpr char FundsFlowDetailRole[] = "QPL_HQ_ZF_NowReal";

// Where the requests go: the level-2 roles by name, FundsFlowDetailRole, and
// the level-1 requests that the level-2 chart window's ask includes.
class IL2RequestSink {
public:
    virtual ~IL2RequestSink() = default;
    virtual void Unsubscribe(const QString& role) = 0;
    // flag is the framework's; only the Shenzhen previous-name subscription sets it.
    virtual void Send(const QString& role, const QString& params, bool flag) = 0;
    virtual void SendStockDealEx(int codeNum, int count, int marketType) = 0;
    virtual void SendMinutes(int codeNum, int marketType) = 0;
    virtual void SendAHMinutes(int codeNum, int marketType) = 0;
    virtual void SendMultStockMinutes(int codeNum, int marketType) = 0;
};

// A security is written as its market type followed by its six-digit code
// ("10600000"), code lists join such texts with ",". A negative market type
// argument means the security's own, taken from its code number: pass -1,
// never 0, which is a Shenzhen type and would send a Shanghai code to the
// Shenzhen service. Code-number texts that are no number stand for 0.
// "Shanghai" and "Shenzhen" are the market types 10..19 and 0..9; other
// markets are named where they count.
class L2QUOTESTORE_EXPORT TL2Requests {
public:
    // Whether the quote object of a code number is a level-2 stock object.
    using TIsL2Stock = std::function<bool(int codeNum)>;

    // The module and the sink must outlive the requests.
    TL2Requests(QuoteStore::TQuoteStore& store, IL2RequestSink& sink, TIsL2Stock isL2Stock);

    // Set by the level-2 chart window when it asks again for the security it
    // asked for last; it then keeps the Shanghai tick and queue subscriptions.
    std::atomic<bool> RepeatRequest{false};

    // Level-2 now data on the market's role, both now roles ended first;
    // nothing for other markets.
    void SendL2NowData(const QString& codeNum, int marketType);
    // The level-2 chart window's ask for one security: ticks, then by page
    // (1 level-1 deals, 2 minutes, 3 big deals, 5 the main index's multi-day
    // minutes) and by queue kind (0 order queues, 1 cancelled orders, 2 big
    // order queues). Nothing at all for a Shanghai or Shenzhen security whose
    // quote object is not a level-2 one.
    void SendL2NowDataEx(const QString& codeNum, int marketType, int queueKind, int page, int count);
    // Order statistics, only for a level-2 market type.
    void SendParaOneL2Data(int codeNum, int marketType);
    void SendHQ_DDerStatL2Data(int codeNum, int marketType);
    void SendHQ_L2MainHoldStatData(int codeNum, int marketType);
    void SendHQ_L2DisperseHoldStatData(int codeNum, int marketType);
    // Shenzhen order-by-order lists, whatever the market.
    void SendSZ_OrderDATABUY(const QString& codeNum, int marketType);
    void SendSZ_OrderDATASELL(const QString& codeNum, int marketType);
    void SendSZ_OrderDATACANCEL(const QString& codeNum, int marketType);
    // Previous names of a code list; nothing for a blank list.
    void SendSZPreName(const QString& codes);
    void SendSZ_STOCKPRENAMELIST(const QString& codes);
    // The level-2 deal list, whatever the market.
    void SendHQ_DealL2EXData(int codeNum, int marketType);
    // Level-2 minute statistics from 09:30 to the Shanghai composite's moment;
    // nothing before its first moment, for a code without a quote object or
    // outside Shanghai and Shenzhen. The index form takes index codes only.
    void SendHQ_L2RealMinData(int codeNum, int marketType);
    void SendHQ_L2IndexRealMinData(int codeNum, int marketType);
    // Rankings: marker 0 Shenzhen, 10 Shanghai; both ranking roles ended first.
    void SendL2StockChartData(int marker);
    // Sorted pages: "ColID|PID|CID|FromPos|CurStockCount|UpDown".
    void SendHQ_L2DDEData(const QString& params);
    void SendHQ_BigTYPESORT(const QString& params);
    void SendHQ_L2DDEDataTypeData(const QString& codes);
    void SendBigGridDataList(const QString& codes);

    void UnsubHQ_BigNow();
    void UnsubHQ_BigSort();
    void UnsubHQ_DEALL2();
    void UnsubSZHQ_DEALL2();
    void UnsubHQ_L2DDEDATATYPE();
    void UnsubHQ_LEAVEORDERL2();
    void UnsubHQ_ORDERQUEUELB2();
    void UnsubHQ_ORDERQUEUELS2();
    void UnsubHQ_ORDERQUEUELBIGB2();
    void UnsubHQ_ORDERQUEUELBIGS2();
    void UnsubSZHQ_ORDERQUEUELB2();
    void UnsubSZHQ_ORDERQUEUELS2();
    // Both now roles, Shenzhen first.
    void UnsubSZHQ_L2Now();
    // Both ranking roles, Shanghai first.
    void UnsubL2StockChartData();
    void UnsubSZ_STOCKPRENAMELIST();
    // What the level-2 chart window subscribed for a security of the market
    // (now data, ticks, cancelled orders, both order queues) and the funds-flow
    // detail; nothing when keep is set.
    void DeleteL2ReCommandList(int marketType, bool keep);

private:
    struct TSecurity;
    struct TMarketRoles;

    TSecurity Security(int codeNum, int marketType) const;
    static const TMarketRoles* RolesOf(int marketType);
    void Resubscribe(const char* role, const QString& params, bool flag = false);
    void SubscribeOne(const char* shanghaiRole, const char* shenzhenRole, int codeNum, int marketType);
    void SendMinuteStatistics(const char* role, const TSecurity& security);

    QuoteStore::TQuoteStore& store_;
    IL2RequestSink& sink_;
    TIsL2Stock isL2Stock_;
};

}  // namespace L2QuoteStore
