#pragma once

#include "SectorQuotes/data/SectorQuotesConst.h"

#include <QString>

#include <vector>

namespace SectorQuotes {

class TCPDataPackage;
class TFillRequests;
class TRowRefresh;

// The client sort of the lists the data package holds whole: every row's key
// in the sort column of the package's sort info, the rows rebuilt in key
// order, ascending or (for UpDown "2") descending. Each sort works only in its
// table kind and runs under the package lock; the sort list that the chart
// window's previous and next security follow is written as the rows go.
class TClientSort {
public:
    TClientSort(TCPDataPackage& package, TFillRequests& requests, TRowRefresh& refresh);

    // The given global-index rows: numbered 1..n from the top in either direction.
    void SortedHQQQIndexItems(std::vector<THQQQIndexGridDataItem>& vItems);
    // The Hong Kong, futures and foreign-exchange lists: descending rows carry
    // the numbers n..1 from the top.
    void SortedHQHKStockItems();
    void SortedHQFutuItems();
    void SortedHQForeItems();
    // The given my-stocks rows, whole records, numbered 1..n from the top.
    void SortedHQOptionalStockItems(std::vector<THQStockGridData2Item>& vItems);
    // The big-order and DDE my-stocks lists; their screens renumber the rows.
    void SortedBigOptionalStockItems();
    void SortedDDEOptionalStockItems();

    // Sort mode of the kinds sorted by their processors or their data set.
    void SetIsSort(bool Value);
    // The form's sort list, without the entries that name no known security.
    void SetStockSortList(const std::vector<QString>& Value);

private:
    void SortForecast(bool Value);

    TCPDataPackage& package_;
    TFillRequests& requests_;
    TRowRefresh& refresh_;
};

}  // namespace SectorQuotes
