#pragma once

#include "SectorQuotes/data/TableKinds.h"

#include <vector>

namespace ZorControl {
class TThreadClientDataSet;
}

namespace SectorQuotes {

class TCPDataPackage;
class TFillRequests;
class TRowRefresh;

// Builds the rows of the quote table from code lists: the screen fills cut
// the current screen out of the board's code list or a my-stocks list and
// set the paging flags; the item fills make fresh rows with row number, code
// text, name and the values the quote object knows at once, hand the request
// text of the list to the data module, and let the row refresh put in the
// live values. Each fill works only in its table kind (the routines said to
// work in any kind excepted) and holds the package lock for its whole run,
// refresh included.
//
// Request texts list each code as its market type and six-digit code
// followed by ","; rows without a code (past the end of a board) are left
// out of them.
class TScreenFills {
public:
    using TDataSet = ZorControl::TThreadClientDataSet;

    TScreenFills(TCPDataPackage& package, TFillRequests& requests, TRowRefresh& refresh);

    // The screen of the board from the package's FromPos; the quotes kind in
    // sort mode takes the server-sorted page instead (nothing for a board
    // sorted on the client). Nothing when the board list ends before FromPos.
    void FillHQOneScreenToStockItems();
    void FillBigOneScreenToStockItems();
    void FillDDEOneScreenToStockItems();
    // The screen cut out of the my-stocks lists, then announced.
    void FillHQZXOneScreenToStockItems();
    void FillBigZXOneScreenToStockItems();
    void FillDDEZXOneScreenToStockItems();

    void FillHQStockItems(const std::vector<int>& vCodeList);
    void FillBigStockItems(const std::vector<int>& vCodeList);
    void FillDDEStockItems(const std::vector<int>& vCodeList);
    // Server-sorted screens: the first DrawMaxRow codes in server order.
    void RealTimeFillBigStockItems(const std::vector<int>& vCodeList);
    void RealTimeFillDDEStockItems(const std::vector<int>& vCodeList);

    void FillHQOptionalStockItems(const std::vector<int>& vCodeList, int APID);
    void FillHQAHStockItems(const std::vector<int>& vCodeList, int APID);
    void FillBigOptionalStockItems(const std::vector<int>& vCodeList);
    void FillDDEOptionalStockItems(const std::vector<int>& vCodeList);

    void FillHQQQIndexItems(TDataSet& CDS, const std::vector<int>& vCodeList);
    void FillHQQQIndexItems(TDataSet& CDS);
    void FillHQHkStockItems(TDataSet& CDS, const std::vector<int>& vCodeList, int APID);
    void FillHQFutuItems(TDataSet& CDS, const std::vector<int>& vCodeList);
    void FillHQForeItems(TDataSet& CDS, const std::vector<int>& vCodeList);
    void FillPredictStockItems(TDataSet& CDS, const std::vector<int>& vCodeList);

private:
    // The screen of the board for the item fill of its kind; the servers'
    // page in sort mode of the quotes kind.
    void FillBoardScreen(TSecQuotesDataType kind, void (TScreenFills::*fillItems)(const std::vector<int>&));
    // The board's screen into FStockScreenList; the screen's code list.
    std::vector<int> CutBoardScreen();
    void SetScreenFlags(std::size_t listLength);
    template <class Row>
    void CutListScreen(const std::vector<Row>& list, std::vector<Row>& screen);

    TCPDataPackage& package_;
    TFillRequests& requests_;
    TRowRefresh& refresh_;
};

}  // namespace SectorQuotes
