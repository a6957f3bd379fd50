#pragma once

#include "SectorQuotes/files/SectorFilesHost.h"
#include "SectorQuotes/rows/FillLinks.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ZorControl {
class TAsynDownDataNoticeRole;
}

namespace SectorQuotes {

class IRefreshFollowUps;
class TCPDataPackage;
class TClientSort;
class TScreenFills;
class TSectorDataFiles;
class TTableDataCentres;

// The data side of the categorised quote tables: it starts a page for a
// board in the table kind set in the package, finds the board's code list,
// sends and drops the subscriptions that bring its rows, pages and scrolls,
// switches the server sort, and turns the data centres' change notices into
// row rebuilds of the package. The form reads everything it shows from the
// package.
//
// One instance, owned by the package entry; the form holds a plain pointer.
// Everything runs on the main thread but the data files' events, which take
// DMLock() before the package lock.
class TSectorQuotesDM final : public TFillRequests, public TSectorFilesHost {
public:
    // The row refresh of the module's package; it ends its runs with the
    // module's fills and client sorts.
    using TRefreshMaker = std::function<std::unique_ptr<TRowRefresh>(TCPDataPackage&, IRefreshFollowUps&)>;
    static std::unique_ptr<TRowRefresh> QuoteRowRefresh(TCPDataPackage& package, IRefreshFollowUps& followUps);

    // centres must outlive the module; rootPath is the work data folder
    // (ending with a separator).
    TSectorQuotesDM(TTableDataCentres& centres, const QString& rootPath,
                    const TRefreshMaker& makeRefresh = QuoteRowRefresh);
    ~TSectorQuotesDM() override;
    TSectorQuotesDM(const TSectorQuotesDM&) = delete;
    TSectorQuotesDM& operator=(const TSectorQuotesDM&) = delete;

    TCPDataPackage& CPDataPackage() { return *FCPDataPackage; }
    TScreenFills& Fills() { return *fills_; }
    TClientSort& ClientSort() { return *sort_; }
    TSectorDataFiles& DataFiles() { return *files_; }

    int AddressNo() const { return FAddressNo; }
    void SetAddressNo(int Value) { FAddressNo = Value; }
    bool CodeListIsNill() const { return FCodeListIsNill; }
    bool Sorted() const { return FSorted; }
    // Whether the notice receivers listen: true when at least one does.
    bool GetActiveed() const;
    void SetActiveed(bool Value);

    // Starts the page of board CID under PID; RecCount and FromPos are not used.
    void SendGridCommand(int PID, int CID, int RecCount, int FromPos);
    // Paging after the form has moved its scroll bar; the row count is not used.
    void PageUp(int RecordCount);
    void PageDown(int RecordCount);
    void Wheel(int RecordCount);
    // Server-sorted mode; leaving it restarts the page unsorted.
    void SetFSorted(bool Value);
    // Drops every table subscription but the sorted DDE page.
    void UnsubCommand();
    void ReSetBoardCodeList();

    // A change notice of the data centres: rebuilds what the key's data feed.
    void DataChange(ZorCommandKey::TChangeKey key, int value);

    // Requests; each drops the previous subscriptions first.
    void SendHQTypeRequestCommand(const QString& text) override;
    void SendHQTypeSortedCommand();
    void SendAHHQTypeRequestCommand(const QString& text, int APID) override;
    void SendBigTypeRequestCommand(const QString& text) override;
    void SendBigTypeSortedCommand();
    void SendDDECommand(const QString& codes) override;
    void SendDDESortCommand();
    void SendSZ_STOCKPRENAMELIST();

    QString GetCodeNumMarket(const std::vector<int>& codeList) override;
    std::vector<int> GetPredictCustomCodeNumsList(int boardId) override;
    std::vector<int> GetL2BigGridTypeSortCodeNumList() override;
    std::vector<int> GetL2DDEGridTypeSortCodeNumList() override;

    std::recursive_mutex& DMLock() override { return FDMLocked; }
    void AddNotice(ZorCommandKey::TChangeKey key, int value) override;
    void PreparePredictCustomDataForShow(int boardId) override;
    QStringList GetGroupCodeNumListEx(const QString& name) override;
    void FillHQQQIndexItems(ZorControl::TThreadClientDataSet& cds) override;
    void RefreshHQHkStockDataToItems(ZorControl::TThreadClientDataSet& cds, bool onlyRTime) override;
    void RefreshHQFutuDataToItems(ZorControl::TThreadClientDataSet& cds) override;
    void RefreshHQForeDataToItems(ZorControl::TThreadClientDataSet& cds) override;
    void FillPredictStockItems(ZorControl::TThreadClientDataSet& cds, const std::vector<int>& codeList) override;

private:
    bool PrepareDataForShow();
    bool PrepareZXDataForShow();
    bool PrepareCustomDataForShow();
    bool TakeCodeList(std::vector<int> codes);
    void PrepareRows(int CID);
    void PrepareHQDataForShow(int CID);
    // Finance, statistics and main trace: the processor takes the board.
    void PrepareProcessorRows();
    void PrepareBigDataForShow(int CID);
    void PrepareDDEDataForShow(int CID);
    void PreparePredictDataForShow(int CID);
    // The forecast rows of the board's codes, in board order, copied from
    // the whole forecast data set into the board's one.
    void ExtractBoardForecasts();

    void ResetReturns();
    QString SortedPage();
    void StepBack();
    void StepOn();
    bool BoardListEmpty();
    // The finance, statistics and main-trace kinds only repaint on paging.
    bool RepaintProcessorRows();
    void ShowSortedQuotes(int CID);

    void GridDataChange();
    void HQSortChange();
    void HeldListChange(void (TRowRefresh::*heldList)(), void (TRowRefresh::*screen)());

    class TFollowUps;

    TTableDataCentres& centres_;
    std::recursive_mutex FDMLocked;
    const QString FRootPath;
    std::unique_ptr<TCPDataPackage> FCPDataPackage;
    std::unique_ptr<TFollowUps> followUps_;
    std::unique_ptr<TRowRefresh> refresh_;
    std::unique_ptr<TScreenFills> fills_;
    std::unique_ptr<TClientSort> sort_;
    std::unique_ptr<TSectorDataFiles> files_;
    std::vector<std::unique_ptr<ZorControl::TAsynDownDataNoticeRole>> noticeRoles_;
    int FAddressNo = 0;
    bool FCodeListIsNill = false;
    bool FSorted = false;
};

}  // namespace SectorQuotes
