/*
 * Drives the quote table from page request to repaint. SendGridCommand clears the package, selects
 * the board, takes its code list and fills the rows of the current table kind, from held lists,
 * from local files or by asking the data centres. Answers arrive as notices, and DataChange passes
 * those that suit the kind on show to the refresh and fill helpers, which write into the package.
 * Paging and the wheel move the package's first row and then refill, refresh or request again.
 * FSorted decides between board-order screens and server-sorted pages. The package is the shared
 * state, and its lock guards the rows.
 */
#include "SectorQuotes/datamodule/SectorQuotesDM.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/datamodule/BoardRequests.h"
#include "SectorQuotes/datamodule/TableDataCentres.h"
#include "SectorQuotes/files/SectorDataFiles.h"
#include "SectorQuotes/files/SectorFileRole.h"
#include "SectorQuotes/mystocks/MyStockCommands.h"
#include "SectorQuotes/processors/GridDataItemsProc.h"
#include "SectorQuotes/rows/ClientSort.h"
#include "SectorQuotes/rows/RowRefresh.h"
#include "SectorQuotes/rows/ScreenFills.h"
#include "SectorQuotes/rows/detail/CodeFacts.h"

#include "ZorControl/general/dataset/ThreadClientDatasetUnit.h"
#include "ZorControl/general/notice/AsynDownDataNoticeRole.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

namespace SectorQuotes {

namespace {

using PackageGuard = std::lock_guard<TCPDataPackage>;
using ZorCommandKey::TChangeKey;

// The row count the package is built with; paging reads DrawMaxRow from the package instead of
// this constant.
constexpr int ScreenRows = 24;

// Both ends belong to the range.
bool Within(int value, int low, int high) { return value >= low && value <= high; }

// Boards whose rows come from downloaded files: paging only repaints them.
bool IsFileBoard(int CID) { return CID == 110 || Within(CID, 1301, 1306) || Within(CID, 1401, 1405) || CID == 1500; }

// Quote boards whose whole list the package holds.
bool IsLocalHQBoard(int CID)
{
    // For these boards paging refreshes rows from the held list and sends no server-sorted
    // request, even with FSorted set.
    return Within(CID, 514, 519) || CID == MyStocksBoard || CID == 1200 || CID == 1201 || IsUserSectorBoard(CID);
}

// The codes of a data-centre board that the code services know, in board order.
std::vector<int> KnownCodes(std::vector<int> codes)
{
    const detail::TCodeFacts facts;
    // A code without a name is one the services do not know. Removing it here keeps the remaining
    // codes in their board order.
    std::erase_if(codes, [&facts](int code) { return facts.Name(code).isEmpty(); });
    return codes;
}

// Reports an exception caught while a code list was being fetched. The callers then return false,
// so no rows are prepared for that page.
void Unguarded(const char* routine, const std::exception& error)
{
    ZorPlugInterface::ReportGuardedError(QStringLiteral("SectorQuotes"), QStringLiteral("SectorQuotesDMForm"),
                                         QString::fromLatin1(routine), QString::fromUtf8(error.what()));
}

}  // namespace

// What a refresh ends with: the module's screen fills and client sorts.
class TSectorQuotesDM::TFollowUps final : public IRefreshFollowUps {
public:
    // Keeps just the module reference. The sorts and fills are looked up at each call, because
    // this object is made before they are; no follow-up may run until the module's constructor has
    // made them.
    explicit TFollowUps(TSectorQuotesDM& dm) : dm_(dm) {}

    // The same notice the module sends itself when the table has to repaint without new data being
    // requested.
    void Announce() override { dm_.AddNotice(ZorCommandKey::CKTypeOk, 0); }
    // Maps the list a refresh has just rebuilt to the client sort that orders it.
    void SortList(TClientSortedList list) override
    {
        TClientSort& sort = *dm_.sort_;
        switch (list) {
        case TClientSortedList::HKStock:
            return sort.SortedHQHKStockItems();
        case TClientSortedList::Futu:
            return sort.SortedHQFutuItems();
        case TClientSortedList::Fore:
            return sort.SortedHQForeItems();
        case TClientSortedList::BigZX:
            return sort.SortedBigOptionalStockItems();
        case TClientSortedList::DDEZX:
            return sort.SortedDDEOptionalStockItems();
        }
    }
    void SortQQIndexRows(std::vector<THQQQIndexGridDataItem>& vItems) override
    {
        // The rows are handed on by reference, so the sort works on the caller's own vector and
        // not on a copy.
        dm_.sort_->SortedHQQQIndexItems(vItems);
    }
    void SortOptionalRows(std::vector<THQStockGridData2Item>& vItems) override
    {
        dm_.sort_->SortedHQOptionalStockItems(vItems);
    }
    // Refills the visible rows of a my-stocks style list, choosing the fill by the quote,
    // big-order or DDE list.
    void FillZXScreen(TZXList list) override
    {
        TScreenFills& fills = *dm_.fills_;
        switch (list) {
        case TZXList::HQ:
            return fills.FillHQZXOneScreenToStockItems();
        case TZXList::Big:
            return fills.FillBigZXOneScreenToStockItems();
        case TZXList::DDE:
            return fills.FillDDEZXOneScreenToStockItems();
        }
    }

private:
    TSectorQuotesDM& dm_;
};

// A ready-made refresh maker: it takes the same two arguments the constructor passes to
// makeRefresh.
std::unique_ptr<TRowRefresh> TSectorQuotesDM::QuoteRowRefresh(TCPDataPackage& package, IRefreshFollowUps& followUps)
{
    return std::make_unique<TQuoteRowRefresh>(package, followUps);
}

// The helpers receive references to the package and to this module, so both must outlive them. The
// follow-ups have to exist before makeRefresh is called, since the refresh is given a reference to
// them, and the fills and sorts in turn need the refresh.
TSectorQuotesDM::TSectorQuotesDM(TTableDataCentres& centres, const QString& rootPath, const TRefreshMaker& makeRefresh)
    : centres_(centres),
      FRootPath(rootPath),
      FCPDataPackage(std::make_unique<TCPDataPackage>(ScreenRows)),
      followUps_(std::make_unique<TFollowUps>(*this)),
      refresh_(makeRefresh(*FCPDataPackage, *followUps_)),
      fills_(std::make_unique<TScreenFills>(*FCPDataPackage, *this, *refresh_)),
      sort_(std::make_unique<TClientSort>(*FCPDataPackage, *this, *refresh_)),
      files_(std::make_unique<TSectorDataFiles>(*FCPDataPackage, *this, rootPath))
{
    const TChangeKey keys[] = {ZorCommandKey::CKGridData,         ZorCommandKey::CKTypeSort,
                               ZorCommandKey::CKBigOrderAnalysis, ZorCommandKey::CKBigOrderAnalysisSort,
                               ZorCommandKey::CKL2DDEDATAType,    ZorCommandKey::CKL2DDEDATA,
                               ZorCommandKey::CKSTOCKPRENAMELIST, ZorCommandKey::CKDataInit};
    for (const TChangeKey key : keys) {
        // One role per key. The callback captures the key by value, so DataChange learns which
        // notice came even though all the roles share it. It also captures this, which is why the
        // roles must go before the rest of the module.
        auto role = std::make_unique<ZorControl::TAsynDownDataNoticeRole>();
        role->SetChangeKey(key);
        role->SetOnDataChange([this, key](QObject*, qint32 value) { DataChange(key, value); });
        noticeRoles_.push_back(std::move(role));
    }
    // Switched on last, when the helpers that DataChange uses have been made.
    SetActiveed(true);
}

TSectorQuotesDM::~TSectorQuotesDM()
{
    noticeRoles_.clear();  // no notice reaches a half-destroyed module
    files_.reset();        // its events stop before the package goes
}

bool TSectorQuotesDM::GetActiveed() const
{
    // One active role is enough for true, while SetActiveed switches them all together.
    for (const auto& role : noticeRoles_)
        if (role->GetActive())
            return true;
    return false;
}

void TSectorQuotesDM::SetActiveed(bool Value)
{
    for (const auto& role : noticeRoles_)
        role->SetActive(Value);
}

// --- starting a page -------------------------------------------------------

void TSectorQuotesDM::SendGridCommand(int PID, int CID, int, int)
{
    // Asking for a page also resumes listening, as the answers to its requests come in as notices.
    if (!GetActiveed())
        SetActiveed(true);
    TCPDataPackage& package = *FCPDataPackage;
    package.ClearData();
    // Ends what the previous page may still have running, before the new board is selected, so
    // that its late data is not mixed into the new page.
    centres_.CloseAHData(FAddressNo);
    centres_.UnsubHQ_TYPESORT();
    // A new board starts at its first row with the scroll bar at the top. Asking again for the
    // same board keeps the position, which is what switching the server sort off relies on.
    if (CID != package.BoardID() || package.FromPos() < 1) {
        package.SetFFromPos(1);
        package.PublicVar().RightBarPos = 0;
        package.SetBoardID(CID);
    }
    // No id text means the finance kind with a board outside 100001..199999; the data centre then
    // keeps the board it had selected.
    if (const std::optional<QString> boardId = BoardIdText(CID, package.GetDataType()))
        centres_.SetCurBoardID(QString::number(PID), *boardId, package.BoardFileName());

    // The code list has three sources: the my-stocks group, the group named by the board file
    // name, or the data centre's board. Each routine stores the list in the package and returns
    // whether there is anything to show.
    const bool listed = CID == MyStocksBoard ? PrepareZXDataForShow()
                        : IsMyStockBoard(CID) ? PrepareCustomDataForShow()
                                             : PrepareDataForShow();
    // On false there is nothing left to do: an empty list has already been announced by
    // TakeCodeList, and a failure has been reported.
    if (listed)
        PrepareRows(CID);
}

// Makes codes the package's board list and returns whether it has entries. An empty list is stored
// as well and announced at once, since no fill will follow to repaint the table.
bool TSectorQuotesDM::TakeCodeList(std::vector<int> codes)
{
    // Read before the list is moved into the package; afterwards codes no longer tells.
    const bool empty = codes.empty();
    {
        PackageGuard guard(*FCPDataPackage);
        FCPDataPackage->PublicVar().RightBarMax = static_cast<int>(codes.size()) - 1;
        FCPDataPackage->Rows().FBoardCodeList = std::move(codes);
    }
    // Sent after the guard's block has ended, so this routine does not hold the package lock while
    // the notice goes out.
    if (empty)
        AddNotice(ZorCommandKey::CKTypeOk, 0);
    return !empty;
}

// The old list is cleared first, so if the data centre throws, the previous board's codes do not
// remain under the new board.
bool TSectorQuotesDM::PrepareDataForShow()
{
    ReSetBoardCodeList();
    try {
        return TakeCodeList(KnownCodes(centres_.BoardCodeNums()));
    } catch (const std::exception& error) {
        Unguarded("PrepareDataForShow", error);
        return false;
    }
}

// Like PrepareDataForShow, but the codes come from the my-stocks group and are taken as they are,
// without dropping those that have no name.
bool TSectorQuotesDM::PrepareZXDataForShow()
{
    ReSetBoardCodeList();
    try {
        std::vector<int> codes = centres_.GroupCodeNums(MyStocksGroup);
        files_->GetBoardCodeInfo(MyStocksGroup);
        return TakeCodeList(std::move(codes));
    } catch (const std::exception& error) {
        Unguarded("PrepareZXDataForShow", error);
        return false;
    }
}

bool TSectorQuotesDM::PrepareCustomDataForShow()
{
    const QString group = FCPDataPackage->BoardFileName();
    files_->GetBoardCodeInfo(group);
    try {
        // FCodeListIsNill records that the group was empty. An exception from the group read
        // leaves it at its earlier value.
        FCodeListIsNill = !TakeCodeList(centres_.GroupCodeNums(group));
        return !FCodeListIsNill;
    } catch (const std::exception& error) {
        Unguarded("PrepareCustomDataForShow", error);
        return false;
    }
}

void TSectorQuotesDM::ReSetBoardCodeList()
{
    PackageGuard guard(*FCPDataPackage);
    FCPDataPackage->Rows().FBoardCodeList.clear();
}

// Runs after the board list is in the package, as the routines below read it from there. Finance,
// statistics and main trace share one routine because their rows live in processors.
void TSectorQuotesDM::PrepareRows(int CID)
{
    switch (FCPDataPackage->GetDataType()) {
    case cdtHQ:
        PrepareHQDataForShow(CID);
        break;
    case cdtFina:
    case cdtStat:
    case cdtMHT:
        PrepareProcessorRows();
        break;
    case cdtBig:
        PrepareBigDataForShow(CID);
        break;
    case cdtDDE:
        PrepareDDEDataForShow(CID);
        break;
    case cdtPredict:
        PreparePredictDataForShow(CID);
        break;
    }
}

void TSectorQuotesDM::PrepareHQDataForShow(int CID)
{
    TCPDataPackage& package = *FCPDataPackage;
    // Works on a copy so that the lock is held for the copying alone and not during the fills and
    // requests below.
    const std::vector<int> board = [&] {
        PackageGuard guard(package);
        return package.Rows().FBoardCodeList;
    }();
    package.SetIsIndex(IsIndexBoard(CID));
    // Index boards and ordinary boards are filled only when they have a board file name. The
    // boards between them in the chain are picked by number and do not need one.
    const bool named = !package.BoardFileName().isEmpty();
    if (IsIndexBoard(CID)) {
        if (named)
            fills_->FillHQOneScreenToStockItems();
    } else if (CID == 110) {
        {
            // The rows already in the local data set are shown first; the request for fresh data
            // follows once the locks are released.
            ZorControl::TThreadClientDataSet& cds = files_->HQQQIndexCDS();
            std::scoped_lock locks(FDMLocked, package, cds);  // the files' lock order
            fills_->FillHQQQIndexItems(cds, board);
        }
        files_->RequestHQQQIndexData();
    } else if (Within(CID, 514, 519)) {
        fills_->FillHQOptionalStockItems(board, CID);
        if (FSorted)
            SendHQTypeSortedCommand();
    } else if (IsHeldListBoard(CID)) {
        // Two steps: the first builds the whole list from the codes, the second cuts the visible
        // screen out of it, so the order matters.
        fills_->FillHQOptionalStockItems(board, CID);
        fills_->FillHQZXOneScreenToStockItems();
    } else if (CID == 1200 || CID == 1201) {
        fills_->FillHQAHStockItems(board, CID);
        // The lookup is itself the test. A null result lets the chain go on, so a board without a
        // Hong Kong file, such as 1305, ends at the last branch and is filled there if it has a
        // name.
        fills_->FillHQZXOneScreenToStockItems();
    } else if (ZorControl::TThreadClientDataSet* cds = files_->HQHkStockCDS(CID)) {  // 1305 has no file
        fills_->FillHQHkStockItems(*cds, board, CID);
        files_->RequestHQHkStockData(CID);
    } else if (Within(CID, 1401, 1405)) {
        // Without a data set the fill is skipped, but the data is still requested.
        if (ZorControl::TThreadClientDataSet* cds = files_->HQFutuCDS(CID))
            fills_->FillHQFutuItems(*cds, board);
        files_->RequestHQFutuData(CID);
    } else if (CID == 1500) {
        fills_->FillHQForeItems(files_->HQForeCDS(), board);
        files_->RequestHQForeData();
    } else if (named) {
        fills_->FillHQOneScreenToStockItems();
        // The screen is filled in board order first; the sorted page is requested after that and
        // replaces the rows when its notice reaches HQSortChange.
        if (FSorted)
            SendHQTypeSortedCommand();
    }
}

void TSectorQuotesDM::PrepareProcessorRows()
{
    TCPDataPackage& package = *FCPDataPackage;
    // With the client sort on, setting it again hands the work to the sort, and neither the code
    // list nor a file request is handled here.
    if (package.GetIsSort()) {
        sort_->SetIsSort(true);
        return;
    }
    const TSecQuotesDataType kind = package.GetDataType();
    const TSectorFileRoleId role = kind == cdtFina   ? TSectorFileRoleId::InfoFinaStockDown
                                   : kind == cdtStat ? TSectorFileRoleId::InfoStatStockDown
                                                     : TSectorFileRoleId::InfoMHTDown;
    // Loaded() is read and the code list set in one locked block, so both concern the same state
    // of the processor. The request at the end is made after the lock is released.
    bool loaded = false;
    {
        // The download events load the processors on their own thread, under the package lock.
        PackageGuard guard(package);
        const std::vector<int>& board = package.Rows().FBoardCodeList;
        switch (kind) {
        case cdtFina:
            loaded = package.AccountGridData2ItemsProc().Loaded();
            package.AccountGridData2ItemsProc().SetCodeList(board);
            break;
        case cdtStat:
            loaded = package.StatGridData2ItemsProc().Loaded();
            package.StatGridData2ItemsProc().SetCodeList(board);
            break;
        default:
            loaded = package.MHTGridData2ItemsProc().Loaded();
            package.MHTGridData2ItemsProc().SetCodeList(board);
            break;
        }
    }
    // The download is skipped only when both hold: the processor has data, and the role's file is
    // marked as arrived. Data loaded from an older local file alone still leads to a request.
    if (loaded && files_->Role(role).Tag() == TSectorFileRole::FileArrived)
        return;
    switch (kind) {
    case cdtFina:
        return files_->RequestFinaStockData();
    case cdtStat:
        return files_->RequestStatStockData();
    default:
        return files_->RequestMainTraceData();
    }
}

void TSectorQuotesDM::PrepareBigDataForShow(int CID)
{
    // Held lists are built whole from the codes and then cut to a screen. Other boards fill one
    // screen, followed by a sorted request when the server sort is on.
    if (IsHeldListBoard(CID)) {
        std::vector<int> board;
        {
            PackageGuard guard(*FCPDataPackage);
            board = FCPDataPackage->Rows().FBoardCodeList;
        }
        fills_->FillBigOptionalStockItems(board);
        fills_->FillBigZXOneScreenToStockItems();
        return;
    }
    fills_->FillBigOneScreenToStockItems();
    if (FSorted)
        SendBigTypeSortedCommand();
}

void TSectorQuotesDM::PrepareDDEDataForShow(int CID)
{
    // Ordinary boards have their list in the package already. Held lists go on below and read
    // their group again.
    if (!IsHeldListBoard(CID)) {
        fills_->FillDDEOneScreenToStockItems();
        if (FSorted)
            SendDDESortCommand();
        return;
    }
    const QString group = CID == MyStocksBoard ? MyStocksGroup : FCPDataPackage->BoardFileName();
    std::vector<int> codes = centres_.GroupCodeNums(group);
    // The clearing at the start of a page only zeroes this list and keeps its length. For an empty
    // group TakeCodeList returns false before any fill, so the rows must be removed here.
    if (codes.empty()) {
        PackageGuard guard(*FCPDataPackage);
        FCPDataPackage->Rows().FDDEZXStockItems.clear();
    }
    // Passed as a copy, because the fill below still needs codes.
    if (!TakeCodeList(codes))
        return;
    fills_->FillDDEOptionalStockItems(codes);
    fills_->FillDDEZXOneScreenToStockItems();
}

void TSectorQuotesDM::PreparePredictDataForShow(int CID)
{
    // The request comes first, but the table does not wait for it: the next call shows the
    // forecasts held now.
    files_->RequestPredictData();
    PreparePredictCustomDataForShow(CID);
}

void TSectorQuotesDM::PreparePredictCustomDataForShow(int)
{
    TCPDataPackage& package = *FCPDataPackage;
    // Has to precede the fill, which reads the custom data set rebuilt here.
    ExtractBoardForecasts();
    std::vector<int> board;
    {
        PackageGuard guard(package);
        board = package.Rows().FBoardCodeList;
    }
    fills_->FillPredictStockItems(package.PredictCustomCDS(), board);
}

// Returns a copy of the whole board list, including codes that have no forecast. For held lists
// the package's list is first replaced by the group's current codes, so the extraction works on
// the same codes that are returned.
std::vector<int> TSectorQuotesDM::GetPredictCustomCodeNumsList(int boardId)
{
    if (IsHeldListBoard(boardId)) {
        const QString group = boardId == MyStocksBoard ? MyStocksGroup : FCPDataPackage->BoardFileName();
        std::vector<int> codes = centres_.GroupCodeNums(group);
        PackageGuard guard(*FCPDataPackage);
        FCPDataPackage->Rows().FBoardCodeList = std::move(codes);
    }
    ExtractBoardForecasts();
    PackageGuard guard(*FCPDataPackage);
    return FCPDataPackage->Rows().FBoardCodeList;
}

// Rebuilds the custom data set as the board's part of the full forecast set, in board order. The
// package lock and both data sets' locks are held throughout, since the loop moves the full set's
// cursor and reads the board list.
void TSectorQuotesDM::ExtractBoardForecasts()
{
    TCPDataPackage& package = *FCPDataPackage;
    ZorControl::TThreadClientDataSet& all = package.PredictCDS();
    ZorControl::TThreadClientDataSet& board = package.PredictCustomCDS();
    std::scoped_lock locks(package, all, board);
    // A full set without fields has not been loaded, so there is no structure to copy. The custom
    // set is then left as it was.
    if (package.GetDataType() != cdtPredict || all.fieldCount() == 0)
        return;
    // The search must see all records, not those a filter has left.
    all.setFiltered(false);
    // The structure is copied the first time; later calls only empty the records.
    if (board.fieldCount() == 0)
        board.setFieldDefs(all.fieldDefs());
    else
        board.emptyDataSet();  // rebuilt, never appended to
    const detail::TCodeFacts facts;
    const QString codeField = QStringLiteral("CodeNum");
    for (const int code : package.Rows().FBoardCodeList) {
        const int marketType = facts.MarketType(code);
        const bool forecastMarket = marketType == 0 || marketType == 1 || marketType == 10 || marketType == 11;
        // Codes of other markets, or without a forecast record, are passed over, so the result can
        // be shorter than the board. A successful locate leaves the cursor on the record read
        // next.
        if (!forecastMarket || !all.locate(codeField, {facts.SixDigitCode(code)}))
            continue;
        QVariantList values;
        // Values are gathered by field name in the custom set's field order, the order in which
        // appendRecord receives them.
        for (const classlib::FieldDef& field : board.fieldDefs())
            values << all.fieldByName(field.name).value();
        board.appendRecord(values);
    }
}

// --- requests --------------------------------------------------------------

void TSectorQuotesDM::ResetReturns()
{
    // Both marks go down and the old subscriptions end before a new request is sent. Done after
    // sending, this would cancel the new request and could wipe out the mark of an answer that had
    // already come.
    FCPDataPackage->SetDataReturn(false);
    FCPDataPackage->SetSortDataReturn(false);
    UnsubCommand();
}

QString TSectorQuotesDM::SortedPage()
{
    const TCPDataPackage& package = *FCPDataPackage;
    return SortedPageString(package.SortedInfo(), package.FromPos(), package.GetCount());
}

void TSectorQuotesDM::SendHQTypeRequestCommand(const QString& text)
{
    ResetReturns();
    centres_.SendGridDataList(FAddressNo, text);
    SendSZ_STOCKPRENAMELIST();
}

void TSectorQuotesDM::SendHQTypeSortedCommand()
{
    // No previous-name request here: HQSortChange sends it once the sorted codes are known.
    ResetReturns();
    centres_.SendHQ_TypeSort(FAddressNo, SortedPage());
}

void TSectorQuotesDM::SendAHHQTypeRequestCommand(const QString& text, int APID)
{
    // Only the subscriptions are dropped; unlike the other requests, this one leaves the two
    // return marks alone. The last argument below is true for board 1201.
    UnsubCommand();
    centres_.SendHQ_AhType(FAddressNo, text, APID == 1201);
}

void TSectorQuotesDM::SendBigTypeRequestCommand(const QString& text)
{
    ResetReturns();
    centres_.SendBigGridDataList(FAddressNo, text);
    SendSZ_STOCKPRENAMELIST();
}

void TSectorQuotesDM::SendBigTypeSortedCommand()
{
    ResetReturns();
    centres_.SendHQ_BigTYPESORT(FAddressNo, SortedPage());
    SendSZ_STOCKPRENAMELIST();
}

void TSectorQuotesDM::SendDDECommand(const QString& codes)
{
    ResetReturns();
    // With no codes the earlier subscriptions are still dropped, but no DDE request goes out.
    if (!codes.trimmed().isEmpty())
        centres_.SendHQ_L2DDEDataTypeData(FAddressNo, codes);
    SendSZ_STOCKPRENAMELIST();
}

void TSectorQuotesDM::SendDDESortCommand()
{
    ResetReturns();
    centres_.SendHQ_L2DDEData(FAddressNo, SortedPage());
    SendSZ_STOCKPRENAMELIST();
}

void TSectorQuotesDM::SendSZ_STOCKPRENAMELIST()
{
    std::vector<int> codes;
    if (FSorted) {
        codes = centres_.GetGridTypeSortCodeNumList();
    } else {
        PackageGuard guard(*FCPDataPackage);
        codes = FCPDataPackage->Rows().FStockScreenList;
    }
    // The text is empty when the list holds no Shenzhen code or the code services are absent, and
    // then nothing is sent.
    const QString text = PreNameListText(codes);
    if (!text.trimmed().isEmpty())
        centres_.SendSZ_STOCKPRENAMELIST(FAddressNo, text);
}

QString TSectorQuotesDM::GetCodeNumMarket(const std::vector<int>& codeList)
{
    // DDEItems leaves blanks for code 0 and for other markets, and joining removes them. Codes 0,
    // a and b, with a of market type 1 and b of type 5, give a's item alone.
    return JoinRequestItems(DDEItems(codeList));
}

std::vector<int> TSectorQuotesDM::GetL2BigGridTypeSortCodeNumList()
{
    return centres_.GetL2BigGridTypeSortCodeNumList();
}

std::vector<int> TSectorQuotesDM::GetL2DDEGridTypeSortCodeNumList()
{
    return centres_.GetL2DDEGridTypeSortCodeNumList();
}

// Drops the subscriptions of all the kinds, not just the current one, so a request made after a
// change of kind leaves nothing of the previous kind running.
void TSectorQuotesDM::UnsubCommand()
{
    centres_.UnsubGridDatalist();
    centres_.UnsubHQ_TYPESORT();
    centres_.UnsubHQ_AHType();
    centres_.UnsubSZ_STOCKPRENAMELIST();
    centres_.UnsubHQ_L2DDEDATATYPE();
    centres_.UnsubHQ_BigSort();
    centres_.UnsubHQ_BigNow();
}

// --- paging ----------------------------------------------------------------

bool TSectorQuotesDM::BoardListEmpty()
{
    PackageGuard guard(*FCPDataPackage);
    return FCPDataPackage->Rows().FBoardCodeList.empty();
}

void TSectorQuotesDM::StepBack()
{
    // May go below the first row; the setter lifts it back to 1. With 24 rows, position 10 becomes
    // -14 and then 1.
    FCPDataPackage->SetFFromPos(FCPDataPackage->FromPos() - FCPDataPackage->DrawMaxRow());
}

void TSectorQuotesDM::StepOn()
{
    // Has no upper limit of its own. With 24 rows, position 1 becomes 25; callers test isEof first
    // where the end is known.
    FCPDataPackage->SetFFromPos(FCPDataPackage->FromPos() + FCPDataPackage->DrawMaxRow());
}

// Returns true when the kind on show was handled here, so paging and the wheel stop after the
// repaint.
bool TSectorQuotesDM::RepaintProcessorRows()
{
    switch (FCPDataPackage->GetDataType()) {
    case cdtFina:
    case cdtStat:
    case cdtMHT:
        // The package cuts the processors' display cells from the scroll bar when read.
        AddNotice(ZorCommandKey::CKTypeOk, 0);
        return true;
    default:
        return false;
    }
}

void TSectorQuotesDM::PageUp(int)
{
    // The empty test comes first, so an empty board is not even repainted.
    if (BoardListEmpty() || RepaintProcessorRows())
        return;
    TCPDataPackage& package = *FCPDataPackage;
    const int CID = package.BoardID();
    const TSecQuotesDataType kind = package.GetDataType();
    if (kind == cdtHQ) {
        if (IsFileBoard(CID)) {
            AddNotice(ZorCommandKey::CKTypeOk, 0);
        } else if (IsLocalHQBoard(CID)) {
            // isBof was set by the last screen fill; at the top nothing is moved or refreshed.
            if (!package.isBof()) {
                StepBack();
                refresh_->RefreshHQOptionalDataToItems();
            }
        } else if (FSorted) {
            package.SetFFromPos(package.PublicVar().RightBarPos + 1);
            // Sorted quotes do not step by a screen: the position was just taken from the scroll
            // bar. RightBarPos 48 asks for the page from row 49.
            SendHQTypeSortedCommand();
        } else if (!package.isBof()) {
            StepBack();
            fills_->FillHQOneScreenToStockItems();
        }
        return;
    }
    // The forecast kind ends here; paging does nothing for it.
    if (kind != cdtBig && kind != cdtDDE)
        return;
    const bool big = kind == cdtBig;
    if (IsMyStockListBoard(CID)) {
        if (!package.isBof()) {
            StepBack();
            big ? refresh_->RefreshBigOptionalDataToItems() : refresh_->RefreshDDEOptionalDataToItems();
        }
    } else if (FSorted) {
        // On the first page no request is sent.
        if (package.FromPos() != 1) {
            // With 24 rows, position 30 goes back to 6, while position 10 goes to 1.
            const int rows = package.DrawMaxRow();
            package.SetFFromPos(rows < package.FromPos() ? package.FromPos() - rows : 1);
            big ? SendBigTypeSortedCommand() : SendDDESortCommand();
        }
    } else if (!package.isBof()) {
        StepBack();
        big ? fills_->FillBigOneScreenToStockItems() : fills_->FillDDEOneScreenToStockItems();
    }
}

void TSectorQuotesDM::PageDown(int)
{
    if (BoardListEmpty() || RepaintProcessorRows())
        return;
    TCPDataPackage& package = *FCPDataPackage;
    const int CID = package.BoardID();
    const TSecQuotesDataType kind = package.GetDataType();
    if (kind == cdtHQ) {
        if (IsFileBoard(CID)) {
            AddNotice(ZorCommandKey::CKTypeOk, 0);
        } else if (IsLocalHQBoard(CID)) {
            // The mirror of PageUp: the end mark of the last fill decides whether there is a
            // further screen.
            if (!package.isEof()) {
                StepOn();
                refresh_->RefreshHQOptionalDataToItems();
            }
        } else if (FSorted) {
            package.SetFFromPos(package.PublicVar().RightBarPos + 1);
            SendHQTypeSortedCommand();
        } else if (!package.isEof()) {
            StepOn();
            fills_->FillHQOneScreenToStockItems();
        }
        return;
    }
    if (kind != cdtBig && kind != cdtDDE)
        return;
    const bool big = kind == cdtBig;
    if (IsMyStockListBoard(CID)) {
        if (!package.isEof()) {
            StepOn();
            big ? refresh_->RefreshBigOptionalDataToItems() : refresh_->RefreshDDEOptionalDataToItems();
        }
    } else if (FSorted) {
        StepOn();  // the servers' page has no end to test
        big ? SendBigTypeSortedCommand() : SendDDESortCommand();
    } else if (!package.isEof()) {
        StepOn();
        big ? fills_->FillBigOneScreenToStockItems() : fills_->FillDDEOneScreenToStockItems();
    }
}

void TSectorQuotesDM::Wheel(int)
{
    if (RepaintProcessorRows())
        return;
    TCPDataPackage& package = *FCPDataPackage;
    const int CID = package.BoardID();
    const TSecQuotesDataType kind = package.GetDataType();
    // The scroll bar counts list entries from 0 and the package counts positions from 1. The wheel
    // goes straight to this position instead of stepping by a screen.
    const int P = package.PublicVar().RightBarPos + 1;
    if (kind == cdtHQ) {
        if (IsFileBoard(CID)) {
            AddNotice(ZorCommandKey::CKTypeOk, 0);
        } else if (IsLocalHQBoard(CID)) {
            package.SetFFromPos(P);
            refresh_->RefreshHQOptionalDataToItems();
        } else if (!FSorted) {
            package.SetFFromPos(P);
            fills_->FillHQOneScreenToStockItems();
        } else if (package.FromPos() != P) {
            package.SetFFromPos(P);
            // Reached only when the first row has really moved, so a wheel turn that leaves it in
            // place does not repeat the server request.
            SendHQTypeSortedCommand();
        }
        return;
    }
    if (kind != cdtBig && kind != cdtDDE)
        return;
    const bool big = kind == cdtBig;
    if (IsMyStockListBoard(CID)) {
        package.SetFFromPos(P);
        big ? refresh_->RefreshBigOptionalDataToItems() : refresh_->RefreshDDEOptionalDataToItems();
    } else if (!FSorted) {
        package.SetFFromPos(P);
        big ? fills_->FillBigOneScreenToStockItems() : fills_->FillDDEOneScreenToStockItems();
    } else if (package.FromPos() != P) {
        package.SetFFromPos(P);
        // As for quotes, an unchanged position sends nothing.
        big ? SendBigTypeSortedCommand() : SendDDESortCommand();
    }
}

// --- server sort -----------------------------------------------------------

void TSectorQuotesDM::SetFSorted(bool Value)
{
    TCPDataPackage& package = *FCPDataPackage;
    if (!Value) {
        // Switching off twice does nothing, whereas switching on while already on runs through
        // again, so a changed column or direction is requested.
        if (!FSorted)
            return;
        // Must be cleared before the page is started again, because the routines that prepare rows
        // test it and would ask for a sorted page.
        FSorted = false;
        package.SetSorted(false);
        SendGridCommand(package.ParentBoardID(), package.BoardID(), 25, 1);
        return;
    }
    FSorted = true;
    package.SetSorted(true);
    package.SetFFromPos(1);
    const int CID = package.BoardID();
    switch (package.GetDataType()) {
    case cdtHQ:
        ShowSortedQuotes(CID);
        break;
    case cdtBig:
        // My-stocks lists are held whole, so they are refreshed locally; other boards need a
        // sorted page from the servers.
        IsMyStockListBoard(CID) ? refresh_->RefreshBigOptionalDataToItems() : SendBigTypeSortedCommand();
        break;
    case cdtDDE:
        IsMyStockListBoard(CID) ? refresh_->RefreshDDEOptionalDataToItems() : SendDDESortCommand();
        break;
    default:
        break;  // the other kinds sort on the client
    }
}

// Shows the quote board after the server sort is switched on. Boards whose rows come from files or
// held lists are refilled or refreshed from local data; the rest request a sorted page.
void TSectorQuotesDM::ShowSortedQuotes(int CID)
{
    if (CID == 110) {
        ZorControl::TThreadClientDataSet& cds = files_->HQQQIndexCDS();
        std::scoped_lock locks(FDMLocked, *FCPDataPackage, cds);
        fills_->FillHQQQIndexItems(cds);
    } else if (IsLocalHQBoard(CID)) {
        refresh_->RefreshHQOptionalDataToItems();
    } else if (Within(CID, 1301, 1306)) {  // 1305 has no file: nothing
        if (ZorControl::TThreadClientDataSet* cds = files_->HQHkStockCDS(CID))
            refresh_->RefreshHQHkStockDataToItems(*cds, true);
    } else if (Within(CID, 1401, 1405)) {
        if (ZorControl::TThreadClientDataSet* cds = files_->HQFutuCDS(CID))
            refresh_->RefreshHQFutuDataToItems(*cds);
    } else if (CID == 1500) {
        refresh_->RefreshHQForeDataToItems(files_->HQForeCDS());
    } else {
        SendHQTypeSortedCommand();
    }
}

// --- notices ---------------------------------------------------------------

void TSectorQuotesDM::DataChange(ZorCommandKey::TChangeKey key, int value)
{
    // The kind on show filters the notices: data for another kind is ignored, so it cannot
    // overwrite the current rows.
    const TSecQuotesDataType kind = FCPDataPackage->GetDataType();
    switch (key) {
    case ZorCommandKey::CKGridData:
        if (kind == cdtHQ)
            GridDataChange();
        break;
    case ZorCommandKey::CKTypeSort:
        if (kind == cdtHQ && FSorted)
            HQSortChange();
        break;
    case ZorCommandKey::CKBigOrderAnalysis:
        if (kind == cdtBig)
            HeldListChange(&TRowRefresh::RefreshBigOptionalDataToItems, &TRowRefresh::ReflushBigStockDataToItems);
        break;
    case ZorCommandKey::CKBigOrderAnalysisSort:
        // A sorted answer that arrives after the sort was switched off, or while a held list is
        // shown, is dropped.
        if (kind == cdtBig && FSorted && !IsHeldListBoard(FCPDataPackage->BoardID())) {
            FCPDataPackage->SetSortDataReturn(true);
            fills_->RealTimeFillBigStockItems(centres_.GetL2BigGridTypeSortCodeNumList());
        }
        break;
    case ZorCommandKey::CKL2DDEDATAType:
        if (kind == cdtDDE)
            HeldListChange(&TRowRefresh::RefreshDDEOptionalDataToItems, &TRowRefresh::ReflushDDEStockDataToItems);
        break;
    case ZorCommandKey::CKL2DDEDATA:
        if (kind == cdtDDE && FSorted && !IsHeldListBoard(FCPDataPackage->BoardID())) {
            FCPDataPackage->SetSortDataReturn(true);
            fills_->RealTimeFillDDEStockItems(centres_.GetL2DDEGridTypeSortCodeNumList());
        }
        break;
    case ZorCommandKey::CKSTOCKPRENAMELIST:
        AddNotice(ZorCommandKey::CKTypeOk, 0);
        break;
    case ZorCommandKey::CKDataInit:
        // Only value 4 of this notice leads to a reload, and only while main trace is shown.
        if (value == 4 && kind == cdtMHT)
            files_->ReloadMainTraceData();
        break;
    default:
        break;
    }
}

void TSectorQuotesDM::GridDataChange()
{
    TCPDataPackage& package = *FCPDataPackage;
    const int CID = package.BoardID();
    // The rows of these boards come from their data files, so this notice neither refreshes them
    // nor sets the return mark.
    if (CID == 110 || Within(CID, 1401, 1405) || CID == 1500)
        return;
    package.SetDataReturn(true);
    if (Within(CID, 1301, 1306)) {
        if (ZorControl::TThreadClientDataSet* cds = files_->HQHkStockCDS(CID))
            refresh_->RefreshHQHkStockDataToItems(*cds, true);
    } else if (IsHeldListBoard(CID) || CID == 1200 || CID == 1201) {
        refresh_->RefreshHQOptionalDataToItems();
    } else {
        // The rows are passed by reference, so the lock has to cover the whole refresh and not
        // just the choice between the index and stock screens.
        PackageGuard guard(package);
        if (package.IsIndex())
            refresh_->ReflushHQStockDataToItems(package.Rows().FHQIndexItems);
        else
            refresh_->ReflushHQStockDataToItems(package.Rows().FHQStockItems);
    }
}

void TSectorQuotesDM::HQSortChange()
{
    const int CID = FCPDataPackage->BoardID();
    // These boards do not show the servers' sorted page, so its codes must not fill their screen.
    if (IsHeldListBoard(CID) || Within(CID, 1301, 1306) || Within(CID, 1401, 1405) || CID == 1500)
        return;
    FCPDataPackage->SetSortDataReturn(true);
    // The sorted codes become the screen rows first; the previous names are then requested for
    // that same page.
    fills_->FillHQStockItems(centres_.GetGridTypeSortCodeNumList());
    SendSZ_STOCKPRENAMELIST();
}

// Shared by the big-order and DDE notices. The caller passes two refresh methods, and the board
// decides whether the held list or the plain screen is the one refreshed.
void TSectorQuotesDM::HeldListChange(void (TRowRefresh::*heldList)(), void (TRowRefresh::*screen)())
{
    FCPDataPackage->SetDataReturn(true);
    ((*refresh_).*(IsHeldListBoard(FCPDataPackage->BoardID()) ? heldList : screen))();
}

// --- the data files' host --------------------------------------------------

void TSectorQuotesDM::AddNotice(ZorCommandKey::TChangeKey key, int value)
{
    // Without the notice service the notice is dropped silently, and the table is not told to
    // repaint.
    if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
        notices->AddNotice(key, value);
}

QStringList TSectorQuotesDM::GetGroupCodeNumListEx(const QString& name) { return centres_.GroupLines(name); }

// Passes no board codes, unlike the call made when the page is prepared.
void TSectorQuotesDM::FillHQQQIndexItems(ZorControl::TThreadClientDataSet& cds) { fills_->FillHQQQIndexItems(cds); }

void TSectorQuotesDM::RefreshHQHkStockDataToItems(ZorControl::TThreadClientDataSet& cds, bool onlyRTime)
{
    // The caller chooses onlyRTime here; the module's own calls for the sort and for new quotes
    // pass true.
    refresh_->RefreshHQHkStockDataToItems(cds, onlyRTime);
}

void TSectorQuotesDM::RefreshHQFutuDataToItems(ZorControl::TThreadClientDataSet& cds)
{
    refresh_->RefreshHQFutuDataToItems(cds);
}

void TSectorQuotesDM::RefreshHQForeDataToItems(ZorControl::TThreadClientDataSet& cds)
{
    refresh_->RefreshHQForeDataToItems(cds);
}

void TSectorQuotesDM::FillPredictStockItems(ZorControl::TThreadClientDataSet& cds, const std::vector<int>& codeList)
{
    // Takes the data set and codes from the caller, while the module's own forecast page passes
    // the custom set and the board list.
    fills_->FillPredictStockItems(cds, codeList);
}

}  // namespace SectorQuotes
