#pragma once

// What the fills and client sorts of the quote table call back into: the
// data module's requests and code lists, the level-2 store's server-sorted
// pages, and the row refresh that puts the live values into fresh rows.

#include "SectorQuotes/data/SectorQuotesConst.h"

#include <QString>

#include <vector>

namespace classlib {
class ClientDataSet;
}

namespace SectorQuotes {

// The data module's side: it sends the request texts the fills build.
class TFillRequests {
public:
    virtual ~TFillRequests() = default;
    virtual void SendHQTypeRequestCommand(const QString& text) = 0;
    virtual void SendAHHQTypeRequestCommand(const QString& text, int APID) = 0;
    virtual void SendBigTypeRequestCommand(const QString& text) = 0;
    // The code texts of the DDE request for these code numbers.
    virtual QString GetCodeNumMarket(const std::vector<int>& codeList) = 0;
    virtual void SendDDECommand(const QString& codes) = 0;
    // The forecast code list of a board (my stocks, funds, user sectors).
    virtual std::vector<int> GetPredictCustomCodeNumsList(int boardId) = 0;
    // The level-2 store's codes of the server-sorted big-order and DDE pages, in server order.
    virtual std::vector<int> GetL2BigGridTypeSortCodeNumList() = 0;
    virtual std::vector<int> GetL2DDEGridTypeSortCodeNumList() = 0;
};

// The row refresh, run under the package lock at the end of each fill.
class TRowRefresh {
public:
    using TDataSet = classlib::ClientDataSet;

    virtual ~TRowRefresh() = default;
    virtual void ReflushHQStockDataToItems(std::vector<THQStockGridData2Item>& rows) = 0;
    virtual void ReflushHQStockDataToItems(std::vector<THQIndexGridData2Item>& rows) = 0;
    // Each of the three my-stocks refreshes ends with the screen fill of its list.
    virtual void RefreshHQOptionalDataToItems() = 0;
    virtual void RefreshBigOptionalDataToItems() = 0;
    virtual void RefreshDDEOptionalDataToItems() = 0;
    virtual void ReflushBigStockDataToItems() = 0;
    virtual void ReflushDDEStockDataToItems() = 0;
    virtual void RefreshHQHkStockDataToItems(TDataSet& CDS, bool OnlyRTime) = 0;
    virtual void RefreshHQFutuDataToItems(TDataSet& CDS) = 0;
    virtual void RefreshHQForeDataToItems(TDataSet& CDS) = 0;
    virtual void RefreshHQQQIndexDataToItems(std::vector<THQQQIndexGridDataItem>& vItems, TDataSet& CDS) = 0;
    virtual void RefreshPredictDataToItems(TDataSet& CDS) = 0;
};

}  // namespace SectorQuotes
