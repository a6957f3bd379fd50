#pragma once

#include "SectorQuotes/data/PublicVar.h"
#include "SectorQuotes/data/SectorQuotesConst.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace QuoteStore {
struct TRawGridData;
}
namespace ZorControl {
class TThreadClientDataSet;
}

namespace SectorQuotes {

struct TAccountGridData2Item;
struct TStatGridData2Item;
struct TMHTGridDataItem;
template <typename Item>
class TGridDataItemsProc;

// The local files of the three processors under the work data folder (which
// ends with a separator).
struct TGridDataFiles {
    QString Account;
    QString Stat;
    QString MHT;
};
TGridDataFiles GridDataFilesIn(const QString& workDataFolder);

// The typed rows of the table. Screen buffers hold one row per screen row;
// list buffers hold a whole list, one row per code in list order until a client
// sort reorders it. Read and written only under the package lock.
struct TPackageRows {
    std::vector<int> FBoardCodeList;  // the current board's code numbers, in board order

    std::vector<THQQQIndexGridDataItem> FQQIndexItems;  // global-index list
    std::vector<THQIndexGridData2Item> FHQIndexItems;   // index screen
    std::vector<THQStockGridData2Item> FHQStockItems;   // stock screen
    std::vector<THQStockGridData2Item> FHQZXStockItems;  // my-stocks style list
    std::vector<THQHkStockGridDataItem> FHQHKStockItems;  // Hong Kong list
    std::vector<THQFutuGridDataItem> FHQFutuItems;        // futures list
    std::vector<THQForeGridDataItem> FHQForeItems;        // foreign-exchange list
    std::vector<TBigStockGridDataItem> FBigStockItems;    // big-order screen
    std::vector<TBigStockGridDataItem> FBigZXStockItems;  // big-order my-stocks list
    std::vector<TDDEStockGridDataItem> FDDEStockItems;    // DDE screen
    std::vector<TDDEStockGridDataItem> FDDEZXStockItems;  // DDE my-stocks list
    std::vector<TForecastOfEarning> FForecastOfEarnings;  // forecast list

    std::vector<TCodeDataItem> FPriIndexes;  // sort buffer of the last client sort of a list
    std::vector<QString> FStockSortList;     // code numbers of the sorted view, in display order
    std::vector<int> FStockScreenList;       // code numbers of the screen rows, in row order
};

// The quote table's memory: the rows of the current screen and, for the kinds
// sorted on the client, the whole list, with the board, the paging position,
// the sort and whether the servers have answered. The data module owns it,
// fills and refreshes it; the form and the table read it through the getters,
// which copy under the package lock.
//
// The lock is re-entrant. Whoever reads or writes Rows() holds it (the package
// is a lockable: std::lock_guard guard(package)); a routine that also needs a
// data set's own lock takes the package lock first.
class TCPDataPackage {
public:
    // Makes the finance, statistics and main-trace processors and loads them
    // from their files in the system work data folder (when the service is
    // there); sizes the screens to DataRowCount rows.
    explicit TCPDataPackage(int DataRowCount);
    ~TCPDataPackage();
    TCPDataPackage(const TCPDataPackage&) = delete;
    TCPDataPackage& operator=(const TCPDataPackage&) = delete;

    void lock() { FLocked.lock(); }
    void unlock() { FLocked.unlock(); }
    bool try_lock() { return FLocked.try_lock(); }

    TPackageRows& Rows() { return rows_; }
    const TPackageRows& Rows() const { return rows_; }

    TGridDataItemsProc<TAccountGridData2Item>& AccountGridData2ItemsProc() { return *FAccountGridData2ItemsProc; }
    TGridDataItemsProc<TStatGridData2Item>& StatGridData2ItemsProc() { return *FStatGridData2ItemsProc; }
    TGridDataItemsProc<TMHTGridDataItem>& MHTGridData2ItemsProc() { return *FMHTGridData2ItemsProc; }
    ZorControl::TThreadClientDataSet& PredictCDS() { return *FPredictCDS; }
    ZorControl::TThreadClientDataSet& PredictCustomCDS() { return *FPredictCustomCDS; }
    ZorControl::TThreadClientDataSet& InvestRate() { return *FInvestRate; }

    // Screens of aRowCount rows, all zero; nothing when the count is the current one.
    void SetRecordLength(int aRowCount);
    // At the start of a page: the stock and index screens and the global-index
    // list become empty; the other lists and screens keep their length and are
    // zeroed; the my-stocks quote list and the forecast list stay as they are.
    void ClearData();

    int DrawMaxRow() const { return FDrawMaxRow; }
    bool IsIndex() const { return FIsIndex; }
    void SetIsIndex(bool value) { FIsIndex = value; }
    TPublicVar& PublicVar() { return FPublicVar; }
    const TPublicVar& PublicVar() const { return FPublicVar; }
    void SetPublicVar(const TPublicVar& value) { FPublicVar = value; }

    TSecQuotesDataType GetDataType() const;
    void SetDataType(int Value);
    // The page size of server-sorted requests.
    int GetCount() const { return FPublicVar.DefRowCount; }
    bool GetIsSort() const { return FPublicVar.IsSort; }

    int ParentBoardID() const { return FParentBoardID; }
    void SetParentBoardID(int value) { FParentBoardID = value; }
    int BoardID() const { return FBoardID; }
    void SetBoardID(int value) { FBoardID = value; }
    const QString& BoardFileName() const { return FBoardFileName; }
    void SetBoardFileName(const QString& value) { FBoardFileName = value; }

    const TSortedInfo& SortedInfo() const { return FSortedInfo; }
    void SetFSortedInfo(const TSortedInfo& Info) { FSortedInfo = Info; }

    // 1-based position of the first screen row in the board or my-stocks list; never below 1.
    int FromPos() const { return FFromPos; }
    void SetFFromPos(int Value) { FFromPos = Value <= 0 ? 1 : Value; }

    // The length of the board's code list, also kept as the view's RightBarMax.
    int GetRightBarMax();

    bool isBof() const { return FisBof; }
    bool isEof() const { return FisEof; }
    // Set by every screen fill.
    void SetBofEof(bool isBof, bool isEof);

    bool GetDataReturn();
    void SetDataReturn(bool Value);
    bool GetSortDataReturn();
    void SetSortDataReturn(bool Value);

    // Sort mode: server-sorted pages for the screen kinds, client sort for the list kinds.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value) { FSorted = value; }

    std::vector<QString> GetStockSortList();

    // The typed getters copy the screen or the window of the list of their
    // kind; a getter of another kind than the current one returns false and
    // leaves vData as it was. A window holds DrawMaxRow rows: the list's
    // entries from PublicVar().RightBarPos on, then zero rows.
    bool GetAllStockData(std::vector<THQStockGridData2Item>& vData);
    bool GetAllIndexData(std::vector<THQIndexGridData2Item>& vData);
    bool GetAllHQQQIndexData(std::vector<THQQQIndexGridDataItem>& vData);
    bool GetAllHQHkStockData(std::vector<THQHkStockGridDataItem>& vData);
    bool GetAllHQFutuData(std::vector<THQFutuGridDataItem>& vData);
    bool GetAllHQForeData(std::vector<THQForeGridDataItem>& vData);
    bool GetAllBigStockData(std::vector<TBigStockGridDataItem>& vData);
    bool GetAllDDEStockData(std::vector<TDDEStockGridDataItem>& vData);
    bool GetPredictData(std::vector<TForecastOfEarning>& vData);
    // The stock screen rows that changed at their last refresh, in row order;
    // their change marks are cleared.
    bool GetStockData(std::vector<THQStockGridData2Item>& vData);

    // The processor's display cells of the rows on screen; false also when
    // the processor cuts none (vData then stays as it was).
    bool GetAllAccountData(QuoteStore::TRawGridData& vData);
    bool GetAllTotalData(QuoteStore::TRawGridData& vData);
    bool GetMHTData(QuoteStore::TRawGridData& vData);

private:
    bool IsKind(TSecQuotesDataType kind) const { return GetDataType() == kind; }
    template <class Item>
    bool CopyScreen(TSecQuotesDataType kind, const std::vector<Item>& screen, std::vector<Item>& vData);
    template <class Item>
    bool CopyWindow(TSecQuotesDataType kind, const std::vector<Item>& list, std::vector<Item>& vData);
    template <class Proc>
    bool DisplayCells(TSecQuotesDataType kind, Proc& proc, QuoteStore::TRawGridData& vData);

    std::recursive_mutex FLocked;
    TPackageRows rows_;
    std::unique_ptr<TGridDataItemsProc<TAccountGridData2Item>> FAccountGridData2ItemsProc;
    std::unique_ptr<TGridDataItemsProc<TStatGridData2Item>> FStatGridData2ItemsProc;
    std::unique_ptr<TGridDataItemsProc<TMHTGridDataItem>> FMHTGridData2ItemsProc;
    std::unique_ptr<ZorControl::TThreadClientDataSet> FPredictCDS;
    std::unique_ptr<ZorControl::TThreadClientDataSet> FPredictCustomCDS;
    std::unique_ptr<ZorControl::TThreadClientDataSet> FInvestRate;

    bool FIsIndex = false;
    TPublicVar FPublicVar;
    int FBoardID = 0;
    QString FBoardFileName;
    TSortedInfo FSortedInfo;
    int FFromPos = 1;
    bool FisBof = false;
    bool FisEof = false;
    bool FDataReturn = true;
    bool FSortDataReturn = false;
    int FParentBoardID = 0;
    int FDrawMaxRow = 0;
    bool FSorted = false;
};

}  // namespace SectorQuotes
