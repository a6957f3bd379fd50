#pragma once

// The pages the quote table fills from: each kind's rows as the data package
// hands them out, turned into display texts. A notice changes a few rows of
// a page; only those rows are turned into texts again.

#include "SectorQuotes/data/SectorQuotesConst.h"

#include "QuoteStore/snapshots/GridRows.h"

#include <vector>

namespace SectorQuotes {

class TCPDataPackage;

namespace detail {

// The display page of one row type, kept with the rows it was made from.
template <class Item>
class TDisplayPage {
public:
    using TAccessor = bool (TCPDataPackage::*)(std::vector<Item>&);
    using TDisplay = void (*)(TCPDataPackage&, const std::vector<Item>&, QuoteStore::TRawGridData&);

    TDisplayPage(TAccessor accessor, TDisplay display) : accessor_(accessor), display_(display) {}

    // The package's current page; an empty page when it holds another kind.
    const QuoteStore::TRawGridData& Page(TCPDataPackage& package, bool answered);

private:
    TAccessor accessor_;
    TDisplay display_;
    std::vector<Item> items_;
    QuoteStore::TRawGridData page_;
    bool answered_ = false;
};

class TDetailPages {
public:
    TDetailPages();

    const QuoteStore::TRawGridData& Stock(TCPDataPackage& package);
    const QuoteStore::TRawGridData& Index(TCPDataPackage& package);
    const QuoteStore::TRawGridData& HQQQIndex(TCPDataPackage& package);
    const QuoteStore::TRawGridData& HkStock(TCPDataPackage& package);
    const QuoteStore::TRawGridData& Futu(TCPDataPackage& package);
    const QuoteStore::TRawGridData& Fore(TCPDataPackage& package);
    const QuoteStore::TRawGridData& BigStock(TCPDataPackage& package);
    const QuoteStore::TRawGridData& DDEStock(TCPDataPackage& package);
    const QuoteStore::TRawGridData& Predict(TCPDataPackage& package);

private:
    TDisplayPage<THQStockGridData2Item> stock_;
    TDisplayPage<THQIndexGridData2Item> index_;
    TDisplayPage<THQQQIndexGridDataItem> qqIndex_;
    TDisplayPage<THQHkStockGridDataItem> hkStock_;
    TDisplayPage<THQFutuGridDataItem> futu_;
    TDisplayPage<THQForeGridDataItem> fore_;
    TDisplayPage<TBigStockGridDataItem> bigStock_;
    TDisplayPage<TDDEStockGridDataItem> ddeStock_;
    TDisplayPage<TForecastOfEarning> predict_;
};

}  // namespace detail
}  // namespace SectorQuotes
