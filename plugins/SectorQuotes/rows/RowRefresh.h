#pragma once

#include "SectorQuotes/data/SectorQuotesConst.h"
#include "SectorQuotes/rows/FillLinks.h"

#include <functional>
#include <optional>
#include <vector>

struct TL2BigOrderAnalysisItem;

namespace classlib {
class ClientDataSet;
}

namespace SectorQuotes {

class TCPDataPackage;

// The package's lists that a refresh sorts on the client in sort mode.
enum class TClientSortedList { HKStock, Futu, Fore, BigZX, DDEZX };
// The my-stocks lists whose screen a refresh cuts out when it is done.
enum class TZXList { HQ, Big, DDE };

// The steps of the fills and the client sort that a refresh ends with. The
// refresh asks for a sort only in sort mode; a screen fill announces itself.
class IRefreshFollowUps {
public:
    virtual ~IRefreshFollowUps() = default;
    // CKTypeOk with 0: the table repaints.
    virtual void Announce() = 0;
    virtual void SortList(TClientSortedList list) = 0;
    virtual void SortQQIndexRows(std::vector<THQQQIndexGridDataItem>& vItems) = 0;
    virtual void SortOptionalRows(std::vector<THQStockGridData2Item>& vItems) = 0;
    virtual void FillZXScreen(TZXList list) = 0;
};

// The big-order row of a code number, as the level-2 centre last received it.
using TBigOrderItemOf = std::function<std::optional<TL2BigOrderAnalysisItem>(int codeNum)>;
// From the published level-2 centre; nothing while there is none.
TBigOrderItemOf PublishedBigOrderItems();

// Puts the market's moving values into the rows of the package: the quote
// objects of the published data centre for the stock, index, A+H, big-order
// and DDE rows, the downloaded data sets for the Hong Kong, futures, foreign
// exchange, global-index and forecast rows. Every refresh holds the package
// lock for its whole run and takes a data set's own lock inside it.
//
// Units are those of the row records: volumes in hands of 100 shares (boards
// 600 and 603..607 keep shares), amounts in 10 000. The big-order and DDE
// shares are percentages (the centre's fractions x 100) on every list, and a
// B share's circulating value is in yuan on every list.
class TQuoteRowRefresh : public TRowRefresh {
public:
    TQuoteRowRefresh(TCPDataPackage& package, IRefreshFollowUps& followUps,
                     TBigOrderItemOf bigOrderItemOf = PublishedBigOrderItems());

    // The given stock or index rows of the current board; then announces.
    void ReflushHQStockDataToItems(std::vector<THQStockGridData2Item>& vItems) override;
    void ReflushHQStockDataToItems(std::vector<THQIndexGridData2Item>& vItems) override;
    // The index screen on an index board, else the stock screen.
    void ReflushHQStockDataToItems();
    // The my-stocks quote list with its ratings, sorted in sort mode; then its screen.
    void RefreshHQOptionalDataToItems() override;
    // The A+H rows from their quote objects, the others from CDS unless
    // OnlyRTime; rows CDS lacks keep their values.
    void RefreshHQHkStockDataToItems(classlib::ClientDataSet& CDS, bool OnlyRTime) override;
    // Rows CDS lacks are zeroed.
    void RefreshHQFutuDataToItems(classlib::ClientDataSet& CDS) override;
    void RefreshHQForeDataToItems(classlib::ClientDataSet& CDS) override;
    // Rows CDS lacks keep their values; the caller announces.
    void RefreshHQQQIndexDataToItems(std::vector<THQQQIndexGridDataItem>& vItems, classlib::ClientDataSet& CDS) override;
    void ReflushBigStockDataToItems() override;
    void RefreshBigOptionalDataToItems() override;
    void ReflushDDEStockDataToItems() override;
    void RefreshDDEOptionalDataToItems() override;
    void RefreshPredictDataToItems(classlib::ClientDataSet& CDS) override;

private:
    void RefreshBigRows(std::vector<TBigStockGridDataItem>& items);
    void RefreshDDERows(std::vector<TDDEStockGridDataItem>& items);

    TCPDataPackage& package_;
    IRefreshFollowUps& followUps_;
    TBigOrderItemOf bigOrderItemOf_;
};

}  // namespace SectorQuotes
