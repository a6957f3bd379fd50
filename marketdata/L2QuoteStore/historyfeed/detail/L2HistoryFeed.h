#pragma once

// The level-2 statistics histories of the K-line panes: the requests that
// fetch what is missing, the replies merged into the securities' containers,
// the running day's statistics and the saving of the day files.

#include "L2QuoteStore_export.h"
#include "L2QuoteStore/files/detail/L2HisFileNames.h"
#include "L2QuoteStore/history/L2HisData2.h"
#include "L2QuoteStore/wire/L2CodeNumbers.h"

#include "QuoteStore/history/HisData2.h"

#include "sharedtypes/Structure.h"

#include "qpl/FieldSet.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace QuoteStore {
class TQuoteStore;
class TBaseData;
}  // namespace QuoteStore

namespace L2QuoteStore {

class TL2StockData;

// Sends a parameter text on the role of the given name.
using TL2RoleSend = std::function<void(const QString& role, const QString& params)>;

// Dates are compared without their flag digit, whatever the kind: the
// container holds day dates plain. A history request goes only for a
// level-2 stock and the day, week or month period. A market type below 0 is the code number's. The
// replies of order statistics and holdings work under the security's lock,
// DDE and the current statistics under the module lock; a reply is read whole
// before it takes the lock, and one that does not read whole is logged and
// changes nothing, its stop bits included.
class L2QUOTESTORE_EXPORT TL2HistoryFeed {
public:
    // The module must outlive the feed.
    TL2HistoryFeed(QuoteStore::TQuoteStore& store, TL2RoleSend send);

    // History requests. With loadLocal the next page of a local day file is
    // read first, and the server is asked only once the file is read whole;
    // without it a held history is completed up to the trading date. quiet
    // holds back the notice of a held holdings history.
    void SendParaL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal);
    void SendHQ_DDEL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal);
    void SendHQ_L2MainHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet);
    void SendHQ_L2DisperseHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet);

    // The history roles' whole replies ("ErrCode" tested, the day period).
    void OnParaHisReply(const qpl::TDFieldSet& reply);
    void OnDDEHisReply(const qpl::TDFieldSet& reply);
    void OnMainHoldHisReply(const qpl::TDFieldSet& reply);
    void OnDispHoldHisReply(const qpl::TDFieldSet& reply);

    // A history reply of one security for a period: day periods merge, minute
    // periods replace; isCurDay also keeps the order statistics as the day's.
    void ReceiveQPL_HQ_L2ParaHisData(THistoryPeriod period, int codeNum, bool isCurDay, const qpl::TDFieldSet& msg);
    void ReceiveQPLHQ_L2MainHoldData(THistoryPeriod period, int codeNum, const qpl::TDFieldSet& msg);
    void ReceiveQPLHQ_L2DispHoldData(THistoryPeriod period, int codeNum, const qpl::TDFieldSet& msg);
    void ReceiveQPL_HQ_L2DDEData(THistoryPeriod period, int codeNum, const qpl::TDFieldSet& msg);
    // The same records from a stream of whole records (a trailing part is left out).
    void ReceiveHQ_L2ParaHisData(THistoryPeriod period, int codeNum, bool isCurDay, QByteArrayView stream);
    void ReceiveHQ_L2DDEData(THistoryPeriod period, int codeNum, QByteArrayView stream);
    void ReceiveHQ_L2DayIncData(THistoryPeriod period, int codeNum, QByteArrayView stream);

    // The running day's statistics: order statistics of one security, DDE and
    // holdings of a list; a list entry that is no level-2 stock is skipped.
    void OnOrderStatReply(const qpl::TDFieldSet& reply);
    void ReceiveQPL_HQ_L2OrederStat(int codeNum, const qpl::TDFieldSet& msg);
    void ReceiveQPL_HQ_L2DDEStat(const qpl::TDFieldSet& msg);
    // Its two steps: the list read, its stocks looked up and their running
    // days written into copies of their histories, all without the module
    // lock; then the figures stored and the copies swapped in under it.
    struct TL2DDEStatistic {
        int codeNum = 0;
        std::shared_ptr<TL2StockData> object;
        std::shared_ptr<TL2HisData2> history;
        TL2DDEOneItem item;
        std::optional<TL2RunningDDE> runningDay;
    };
    std::vector<TL2DDEStatistic> ReadDDEStatistics(const qpl::TDFieldSet& msg) const;
    void StoreDDEStatistics(std::vector<TL2DDEStatistic>& statistics);
    void ReceiveQPL_HQ_L2MainHoldStat(const qpl::TDFieldSet& msg);
    void ReceiveQPL_HQ_L2DispHoldStat(const qpl::TDFieldSet& msg);

    // Writes the security's day file of the kind when it is due and the
    // security is in the data centre's history list: anew once the file was
    // read whole, else its new records at the end. The data stays in memory.
    void SaveAndEmptyL2ParaHisData(int codeNum);
    void SaveAndEmptyL2DDEHisData(int codeNum);

    // A stop bit of a history entry: 1 no older history, 2 the oldest year is
    // the one before the entry's, 4 the history reaches the latest trading day.
    static QuoteStore::THisDataInfo WithStopBit(QuoteStore::THisDataInfo info, std::uint32_t stopBit,
                                               std::int32_t date);

private:
    struct TL2Stock {
        std::shared_ptr<TL2StockData> object;
        std::shared_ptr<TL2HisData2> history;
    };
    std::optional<TL2Stock> L2Stock(int codeNum) const;
    // The lock under which the security's history of the kind and its info
    // are written: the module's for DDE, the security's for the others.
    std::unique_lock<std::recursive_mutex> HistoryLock(TL2HisKind kind, const TL2Stock& stock) const;

    // How a history is asked for: after the next page of a local day file, and
    // without the notice of a held history.
    struct TL2HistoryAsk {
        bool loadLocal = false;
        bool quiet = true;
    };
    template <TL2HisKind Kind>
    void RequestHistory(int codeNum, THistoryPeriod period, int marketType, TL2HistoryAsk ask);
    template <TL2HisKind Kind>
    void AskForHistory(int codeNum, THistoryPeriod period, int marketType, TL2HistoryAsk ask);
    template <TL2HisKind Kind>
    bool ReadNextPage(const TL2Stock& stock);
    template <TL2HisKind Kind>
    void OnHistoryReply(const qpl::TDFieldSet& reply);
    template <TL2HisKind Kind>
    void ReceiveHistory(THistoryPeriod period, int codeNum, bool isCurDay, const qpl::TDFieldSet& msg);
    template <TL2HisKind Kind, typename Item>
    void StoreHistory(const TL2Stock& stock, THistoryPeriod period, bool isCurDay, std::vector<Item> items);
    // Each entry of a statistics list to the level-2 stock it names by rule.
    template <typename Apply>
    void ReceiveStatisticsList(const qpl::TDFieldSet& msg, const QString& routine, TReplyCodeRule rule, Apply apply);
    template <TL2HisKind Kind>
    void SaveDayFile(int codeNum);

    QuoteStore::TQuoteStore& store_;
    TL2RoleSend send_;
};

}  // namespace L2QuoteStore
