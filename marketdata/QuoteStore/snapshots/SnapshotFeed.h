#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/snapshots/GridRows.h"
#include "QuoteStore/snapshots/detail/SnapshotReply.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace QuoteStore {

class TQuoteStore;

// The level-1 snapshots, grid rows and sorted pages into the quote objects,
// the market clock of the main indexes, and the code lists the quote tables
// page through. Each receiver reads its reply whole before it writes anything,
// so a reply it cannot read is logged and leaves every object as it was; a
// reply for a code without a quote object is dropped. An applied snapshot
// posts one notice with its code number, a grid reply one with value 1.
class QUOTESTORE_EXPORT TSnapshotFeed {
public:
    // The Shanghai composite, the Shenzhen component and the CSI 300.
    static constexpr int MainIndexes[] = {1, 1399001, 1399300};

    // The data module must outlive the feed.
    explicit TSnapshotFeed(TQuoteStore& store) : store_(store) {}

    // The replies and publications of the stock and the index snapshot roles.
    void OnStockNowReply(const qpl::TDFieldSet& reply);
    void OnIndexNowReply(const qpl::TDFieldSet& reply);
    // A grid list reply: stock rows or index rows.
    void OnTypeGridReply(const qpl::TDFieldSet& reply);
    // A clock reply: the moment in momentField becomes the main indexes'.
    void OnMomentReply(const qpl::TDFieldSet& reply, const QString& momentField);

    // marketType is the security's; a negative one stands for the code's own.
    void ReceiveQPLStockNowData(int codeNum, const qpl::TDFieldSet& reply, int marketType);
    void ReceiveQPLIndexNowData(int codeNum, const qpl::TDFieldSet& reply, int marketType);
    void ReceiveQPLStockGridData(const qpl::TDFieldSet& reply);
    void ReceiveQPLStockGridDataForHQType(const qpl::TDFieldSet& reply);
    void ReceiveQPLIndexGridData(const qpl::TDFieldSet& reply);
    void ReceiveQPLStockSortGridData(const qpl::TDFieldSet& reply);
    void ReceiveQPLIndexSortGridData(const qpl::TDFieldSet& reply);

    void SetGridCodeNumList(std::vector<int> codeNums);
    // The securities of a market type (3 and 13 stand for the types 3..6 and
    // 13..16, 80 for every index).
    void SetGridMarketType(int marketType);
    std::vector<int> GridCodeNumList() const;
    // Also the module's current sort list.
    void SetGridTypeSortStockList(const QStringList& codes);
    // Empties the list and leaves the current sort list as it is.
    void EmptyGridTypeSortStockList();
    std::vector<int> GetGridTypeSortCodeNumList() const;
    QStringList GetGridTypeSortStockList() const;

    // The text lines of the grid code list: index lines when its first code is
    // an index, stock lines otherwise; a code without an object gets an empty line.
    TRawGridData MakeGridData(const TCurrencyRates& rates) const;
    // The same of any code list; an error filling a line is logged as routine's.
    TRawGridData MakeGridData(const std::vector<int>& codeNums, const TCurrencyRates& rates,
                              const QString& routine) const;

private:
    using TCodeNumsPtr = std::shared_ptr<const std::vector<int>>;

    // A snapshot into the object of codeNum, if there is one, and its notice.
    void ReceiveStockNow(int codeNum, const TStockNowReply& reply);
    void ReceiveIndexNow(int codeNum, const TIndexNowReply& reply);
    void ReceiveStockGridRows(const qpl::TDFieldSet& reply, bool forHQType);
    void PostMainIndexes(const std::vector<int>& codeNums) const;

    TQuoteStore& store_;
    // Guarded by the module lock, each replaced whole.
    TCodeNumsPtr gridCodeNums_ = std::make_shared<const std::vector<int>>();
    TCodeNumsPtr typeSortCodeNums_ = std::make_shared<const std::vector<int>>();
    QStringList typeSortStocks_;
};

}  // namespace QuoteStore
