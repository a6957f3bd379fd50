#pragma once

#include "L2QuoteStore_export.h"

#include "L2QuoteStore/lists/L2SortData.h"

#include "sharedtypes/Structure.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace QuoteStore {
class TQuoteStore;
}

namespace L2QuoteStore {

struct TL2SortReply;

// What the lists write into the quote objects, supplied by the module. Both
// skip a security without such an object and write without the module lock:
// the object's own lock guards what they write.
struct TL2QuoteObjectWriters {
    // The DDE row of the security's level-2 stock object.
    std::function<void(const TStockDDEItem& row)> setDDERow;
    // The previous-name text of the security's stock object.
    std::function<void(int codeNum, const QString& preName)> setPreName;
};

// The level-2 lists that are not per security: the rankings of both
// exchanges, the big-order analysis rows and the DDE rows of the sector
// tables, the chart window's short-line rows; and the previous names of
// Shenzhen securities, which go into the quote objects.
//
// The reply handlers run on the framework's threads and write the lists
// under the module lock, what goes into the quote objects under the objects'
// own locks; the lists are replaced whole, so a reader keeps what it took.
// A reply that does not read whole is logged and changes nothing; the table
// replies still post their notice, which ends a sector table's wait.
class L2QUOTESTORE_EXPORT TL2ListFeed {
public:
    // The module must outlive the feed.
    TL2ListFeed(QuoteStore::TQuoteStore& store, TL2QuoteObjectWriters writers);
    TL2ListFeed(const TL2ListFeed&) = delete;
    TL2ListFeed& operator=(const TL2ListFeed&) = delete;

    // Roles QPL_HQ_SORTL2 and QPL_SZHQ_SORTL2: one ranking block; CKL2SortData 1.
    void OnSortReply(const qpl::TDFieldSet& reply);
    // Role QPL_HQ_BigSort: the big-order rows of a sorted page; CKBigOrderAnalysisSort 0.
    void OnBigSortReply(const qpl::TDFieldSet& reply);
    // Role QPL_HQ_BigNow: the big-order rows of a code list, into the same
    // rows as the sorted page's; CKBigOrderAnalysis 0.
    void OnBigNowReply(const qpl::TDFieldSet& reply);
    // Role QPL_HQ_L2DDEDATA: the DDE rows of a sorted page, kept and copied
    // into the quote objects; CKL2DDEDATA 1.
    void OnDDESortReply(const qpl::TDFieldSet& reply);
    // Its two steps after the "ErrCode" test: the page read and written into
    // the quote objects without the module lock, then swapped in under it.
    std::shared_ptr<const TStockDDEItems> ReadDDESortPage(const qpl::TDFieldSet& reply) const;
    void StoreDDESortPage(std::shared_ptr<const TStockDDEItems> page);
    // Role QPL_HQ_L2DDEDATATYPE: the DDE rows of a code list, into the quote
    // objects only; CKL2DDEDATAType 1.
    void OnDDETypeReply(const qpl::TDFieldSet& reply);
    // Role QPL_SZ_HQ_STOCKPRENAME: the previous name of one security;
    // CKPRENAME with its code number.
    void OnPreNameReply(const qpl::TDFieldSet& reply);
    // Role QPL_SZHQ_STOCKPRENAMELIST: the previous names of a code list;
    // CKSTOCKPRENAMELIST with the last entry's code number (0 for none).
    void OnPreNameListReply(const qpl::TDFieldSet& reply);

    TL2AllSortData& GetL2SortData() { return sortData_; }
    // The code numbers of the big-order rows, in row order.
    std::vector<std::int32_t> GetL2BigGridTypeSortCodeNumList() const;
    // The first big-order row of the code number; nothing when no row has it.
    std::optional<TL2BigOrderAnalysisItem> GetL2BigDataItem(std::int32_t codeNum) const;
    // The code numbers of the last sorted DDE page, in row order.
    std::vector<std::int32_t> GetL2DDEGridTypeSortCodeNumList() const;
    // The chart window's short-line rows.
    void SetL2ShortTrvItem(TL2ShortTrvListEx rows);
    TL2ShortTrvListEx GetL2ShortTrvItem() const;

private:
    int ToLocal(int serverType) const;
    // The block of a ranking reply; the caller holds the module lock.
    TL2SortBlock RankedBlock(const TL2SortReply& reply) const;
    void StoreBigOrderRows(const qpl::TDFieldSet& reply, const QString& routine, bool sortedPage);
    // The rows of a DDE reply; none for a non-zero "ErrCode" or a reply that
    // does not read whole (logged).
    TStockDDEItems ConvertDDERows(const qpl::TDFieldSet& reply) const;
    void WriteDDERows(const TStockDDEItems& rows) const;
    void ReceivePreNames(const qpl::TDFieldSet& reply, const QString& role, bool list);
    bool IsCurrentName(int codeNum, const QString& name) const;

    QuoteStore::TQuoteStore& store_;
    const TL2QuoteObjectWriters writers_;
    TL2AllSortData sortData_;
    // Guarded by the module lock, each replaced whole.
    std::shared_ptr<const TL2BigOrderAnalysisItems> bigOrderRows_ = std::make_shared<const TL2BigOrderAnalysisItems>();
    std::shared_ptr<const TStockDDEItems> ddeRows_ = std::make_shared<const TStockDDEItems>();
    std::shared_ptr<const TL2ShortTrvListEx> shortTrvRows_ = std::make_shared<const TL2ShortTrvListEx>();
};

}  // namespace L2QuoteStore
