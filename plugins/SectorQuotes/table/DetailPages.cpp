#include "SectorQuotes/table/detail/DetailPages.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/rows/DisplayRows.h"

namespace SectorQuotes::detail {

// Rows are turned into texts one by one, so a row that equals the one the
// page was made from keeps its texts; a page of another length, or one made
// before the servers answered, is made afresh.
template <class Item>
const QuoteStore::TRawGridData& TDisplayPage<Item>::Page(TCPDataPackage& package, bool answered)
{
    std::vector<Item> items;
    if (!(package.*accessor_)(items)) {
        items_.clear();
        page_ = {};
        return page_;
    }
    if (answered != answered_ || items.size() != items_.size() || page_.Line.size() != items.size()) {
        page_ = {};
        display_(package, items, page_);
        items_ = std::move(items);
        answered_ = answered;
        return page_;
    }
    std::vector<std::size_t> changed;
    std::vector<Item> changedItems;
    for (std::size_t row = 0; row < items.size(); ++row) {
        if (items[row] == items_[row])
            continue;
        changed.push_back(row);
        changedItems.push_back(items[row]);
    }
    if (!changed.empty()) {
        QuoteStore::TRawGridData rows;
        display_(package, changedItems, rows);
        for (std::size_t at = 0; at < changed.size() && at < rows.Line.size(); ++at)
            page_.Line[changed[at]] = std::move(rows.Line[at]);
        items_ = std::move(items);
    }
    return page_;
}

TDetailPages::TDetailPages()
    : stock_(&TCPDataPackage::GetAllStockData, FillStockDataToRawGridData),
      index_(&TCPDataPackage::GetAllIndexData, FillIndexDataToRawGridData),
      qqIndex_(&TCPDataPackage::GetAllHQQQIndexData, FillHQQQIndexDataToRawGridData),
      hkStock_(&TCPDataPackage::GetAllHQHkStockData, FillHQHkStockDataToRawGridData),
      futu_(&TCPDataPackage::GetAllHQFutuData, FillHQFutuDataToRawGridData),
      fore_(&TCPDataPackage::GetAllHQForeData, FillHQForeDataToRawGridData),
      bigStock_(&TCPDataPackage::GetAllBigStockData, FillBigStockDataToRawGridData),
      ddeStock_(&TCPDataPackage::GetAllDDEStockData, FillDDEStockDataToRawGridData),
      predict_(&TCPDataPackage::GetPredictData, FillPredictDataToRawGridData)
{
}

namespace {

bool DetailPagesAnswered(TCPDataPackage& package) { return package.GetDataReturn() || package.GetSortDataReturn(); }

}  // namespace

const QuoteStore::TRawGridData& TDetailPages::Stock(TCPDataPackage& package)
{
    return stock_.Page(package, DetailPagesAnswered(package));
}

const QuoteStore::TRawGridData& TDetailPages::Index(TCPDataPackage& package)
{
    return index_.Page(package, DetailPagesAnswered(package));
}

const QuoteStore::TRawGridData& TDetailPages::HQQQIndex(TCPDataPackage& package)
{
    return qqIndex_.Page(package, DetailPagesAnswered(package));
}

const QuoteStore::TRawGridData& TDetailPages::HkStock(TCPDataPackage& package)
{
    return hkStock_.Page(package, DetailPagesAnswered(package));
}

const QuoteStore::TRawGridData& TDetailPages::Futu(TCPDataPackage& package)
{
    return futu_.Page(package, DetailPagesAnswered(package));
}

const QuoteStore::TRawGridData& TDetailPages::Fore(TCPDataPackage& package)
{
    return fore_.Page(package, DetailPagesAnswered(package));
}

const QuoteStore::TRawGridData& TDetailPages::BigStock(TCPDataPackage& package)
{
    return bigStock_.Page(package, DetailPagesAnswered(package));
}

const QuoteStore::TRawGridData& TDetailPages::DDEStock(TCPDataPackage& package)
{
    return ddeStock_.Page(package, DetailPagesAnswered(package));
}

const QuoteStore::TRawGridData& TDetailPages::Predict(TCPDataPackage& package)
{
    return predict_.Page(package, DetailPagesAnswered(package));
}

}  // namespace SectorQuotes::detail
