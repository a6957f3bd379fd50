/*
 * Keeps the rows of the quote grids and hands out copies by data kind. A getter first asks IsKind
 * and gives up with false on a mismatch, then takes FLocked and copies, so callers can work on
 * their copy without the lock. Some buffers are screens copied as they stand; others are whole
 * lists, from which a window of FDrawMaxRow rows is cut at FPublicVar.RightBarPos. Account,
 * statistics and MHT data live in processors that load their files at construction and produce
 * display cells themselves. FLocked is recursive, so a thread holding it may call in again.
 */
#include "SectorQuotes/data/CPDataPackage.h"

#include "SectorQuotes/processors/GridDataItemsProc.h"

#include "QuoteStore/snapshots/GridRows.h"
#include "ZorControl/general/dataset/ThreadClientDatasetUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/Paths.h"

#include <algorithm>

namespace SectorQuotes {

namespace {

using MutexGuard = std::lock_guard<std::recursive_mutex>;

template <class Item>
void ZeroRows(std::vector<Item>& rows, std::size_t count)
{
    // assign overwrites every row, where resize would keep the old values in the rows that remain.
    rows.assign(count, Item{});
}

// Blanks the rows but keeps their number.
template <class Item>
void ZeroRows(std::vector<Item>& rows)
{
    ZeroRows(rows, rows.size());
}

// rows zero rows, the list's entries from first on copied in.
template <class Item>
std::vector<Item> WindowOf(const std::vector<Item>& list, int first, int rows)
{
    // A negative count is raised to 0 first, as the cast would turn it into a huge size. With 10
    // entries, first 8 and 5 rows, rows 0 and 1 get entries 8 and 9 and the other three stay zero.
    std::vector<Item> window(static_cast<std::size_t>(std::max(rows, 0)));
    for (int row = 0; row < rows; ++row) {
        // Added as long long so that a large first cannot overflow int.
        const long long index = static_cast<long long>(first) + row;
        if (index >= static_cast<long long>(list.size()))
            break;
        // A negative first leaves leading rows zero: with -2, row 2 gets entry 0.
        if (index >= 0)
            window[static_cast<std::size_t>(row)] = list[static_cast<std::size_t>(index)];
    }
    return window;
}

}  // namespace

TGridDataFiles GridDataFilesIn(const QString& workDataFolder)
{
    // The parts are joined as plain text, so workDataFolder has to end with its separator.
    const QString sectorQuotes = workDataFolder + QStringLiteral("QMX\\SectorQuotes\\");
    return {classlib::localPath(sectorQuotes + QStringLiteral("AccountData.Dat")),
            classlib::localPath(sectorQuotes + QStringLiteral("StatisticsData.Dat")),
            classlib::localPath(workDataFolder + QStringLiteral("KTLV\\MyStock\\MainTrace\\MainTrace.dat"))};
}

TCPDataPackage::TCPDataPackage(int DataRowCount)
    : FAccountGridData2ItemsProc(std::make_unique<TAccountGridData2ItemsProc>()),
      FStatGridData2ItemsProc(std::make_unique<TStatGridData2ItemsProc>()),
      FMHTGridData2ItemsProc(std::make_unique<TMHTGridData2ItemsProc>()),
      FPredictCDS(std::make_unique<ZorControl::TThreadClientDataSet>()),
      FPredictCustomCDS(std::make_unique<ZorControl::TThreadClientDataSet>()),
      FInvestRate(std::make_unique<ZorControl::TThreadClientDataSet>())
{
    // Without the path service no file is loaded and the processors stay as constructed.
    if (const auto paths = ZorPlugInterface::SysWorkDataPath.get()) {
        const TGridDataFiles files = GridDataFilesIn(paths->GetSysWorkDataPath());
        FAccountGridData2ItemsProc->LoadFromDataSet(files.Account);
        FStatGridData2ItemsProc->LoadFromDataSet(files.Stat);
        FMHTGridData2ItemsProc->LoadFromDataSet(files.MHT);
    }
    SetRecordLength(DataRowCount);
}

// Defined here because unique_ptr needs the complete types of its objects to delete them, and this
// file includes them.
TCPDataPackage::~TCPDataPackage() = default;

void TCPDataPackage::SetRecordLength(int aRowCount)
{
    aRowCount = std::max(aRowCount, 0);
    MutexGuard guard(FLocked);
    // An unchanged height keeps the rows already received. A new one blanks all four screen
    // buffers, so their data has to arrive again; the whole lists need no resizing because their
    // window is cut at each copy.
    if (aRowCount == FDrawMaxRow)
        return;
    FDrawMaxRow = aRowCount;
    const auto rows = static_cast<std::size_t>(aRowCount);
    ZeroRows(rows_.FHQStockItems, rows);
    ZeroRows(rows_.FHQIndexItems, rows);
    ZeroRows(rows_.FBigStockItems, rows);
    ZeroRows(rows_.FDDEStockItems, rows);
}

// The first three buffers drop to no rows, while the rest keep their length with blank rows. The
// forecasts, the code list, the sort list and the row count are left alone.
void TCPDataPackage::ClearData()
{
    MutexGuard guard(FLocked);
    rows_.FHQStockItems.clear();
    rows_.FHQIndexItems.clear();
    rows_.FQQIndexItems.clear();
    ZeroRows(rows_.FHQHKStockItems);
    ZeroRows(rows_.FHQFutuItems);
    ZeroRows(rows_.FHQForeItems);
    ZeroRows(rows_.FBigStockItems);
    ZeroRows(rows_.FBigZXStockItems);
    ZeroRows(rows_.FDDEStockItems);
    ZeroRows(rows_.FDDEZXStockItems);
}

TSecQuotesDataType TCPDataPackage::GetDataType() const
{
    return static_cast<TSecQuotesDataType>(FPublicVar.DataType);
}

void TCPDataPackage::SetDataType(int Value) { FPublicVar.DataType = Value; }

int TCPDataPackage::GetRightBarMax()
{
    MutexGuard guard(FLocked);
    // Computed afresh from the board's code list at each call; the stored value is only as recent
    // as the last call.
    FPublicVar.RightBarMax = static_cast<int>(rows_.FBoardCodeList.size());
    return FPublicVar.RightBarMax;
}

void TCPDataPackage::SetBofEof(bool isBof, bool isEof)
{
    MutexGuard guard(FLocked);
    // Both flags change under one lock, so a reader that holds it sees a matching pair.
    FisBof = isBof;
    FisEof = isEof;
}

bool TCPDataPackage::GetDataReturn()
{
    MutexGuard guard(FLocked);
    return FDataReturn;
}

void TCPDataPackage::SetDataReturn(bool Value)
{
    MutexGuard guard(FLocked);
    FDataReturn = Value;
}

bool TCPDataPackage::GetSortDataReturn()
{
    MutexGuard guard(FLocked);
    return FSortDataReturn;
}

void TCPDataPackage::SetSortDataReturn(bool Value)
{
    MutexGuard guard(FLocked);
    FSortDataReturn = Value;
}

std::vector<QString> TCPDataPackage::GetStockSortList()
{
    MutexGuard guard(FLocked);
    // The copy is made before the guard is released, so the caller's list is unaffected by later
    // updates.
    return rows_.FStockSortList;
}

template <class Item>
bool TCPDataPackage::CopyScreen(TSecQuotesDataType kind, const std::vector<Item>& screen, std::vector<Item>& vData)
{
    // On a mismatch vData keeps its old content, so callers must look at the result before using
    // it.
    if (!IsKind(kind))
        return false;
    MutexGuard guard(FLocked);
    // The copy is as long as the buffer, which after ClearData may differ from FDrawMaxRow.
    vData = screen;
    return true;
}

bool TCPDataPackage::GetAllStockData(std::vector<THQStockGridData2Item>& vData)
{
    // Passed by reference without the lock; the rows are first read inside CopyScreen, under it.
    return CopyScreen(cdtHQ, rows_.FHQStockItems, vData);
}

bool TCPDataPackage::GetAllIndexData(std::vector<THQIndexGridData2Item>& vData)
{
    return CopyScreen(cdtHQ, rows_.FHQIndexItems, vData);
}

bool TCPDataPackage::GetAllBigStockData(std::vector<TBigStockGridDataItem>& vData)
{
    return CopyScreen(cdtBig, rows_.FBigStockItems, vData);
}

bool TCPDataPackage::GetAllDDEStockData(std::vector<TDDEStockGridDataItem>& vData)
{
    return CopyScreen(cdtDDE, rows_.FDDEStockItems, vData);
}

template <class Item>
bool TCPDataPackage::CopyWindow(TSecQuotesDataType kind, const std::vector<Item>& list, std::vector<Item>& vData)
{
    if (!IsKind(kind))
        return false;
    MutexGuard guard(FLocked);
    // vData gets exactly FDrawMaxRow rows. With 100 entries, position 95 and 20 rows, five are
    // filled and fifteen are zero.
    vData = WindowOf(list, FPublicVar.RightBarPos, FDrawMaxRow);
    return true;
}

bool TCPDataPackage::GetAllHQQQIndexData(std::vector<THQQQIndexGridDataItem>& vData)
{
    return CopyWindow(cdtHQ, rows_.FQQIndexItems, vData);
}

bool TCPDataPackage::GetAllHQHkStockData(std::vector<THQHkStockGridDataItem>& vData)
{
    return CopyWindow(cdtHQ, rows_.FHQHKStockItems, vData);
}

bool TCPDataPackage::GetAllHQFutuData(std::vector<THQFutuGridDataItem>& vData)
{
    return CopyWindow(cdtHQ, rows_.FHQFutuItems, vData);
}

bool TCPDataPackage::GetAllHQForeData(std::vector<THQForeGridDataItem>& vData)
{
    return CopyWindow(cdtHQ, rows_.FHQForeItems, vData);
}

bool TCPDataPackage::GetPredictData(std::vector<TForecastOfEarning>& vData)
{
    return CopyWindow(cdtPredict, rows_.FForecastOfEarnings, vData);
}

// Hands out only the rows changed since the last call, so each change is delivered once. Taking
// the row and resetting its flag under one lock keeps an update made under that lock from slipping
// in between. The result is packed, so an index in vData is not a screen row, and true with an
// empty vData means nothing changed. GetAllStockData leaves the flags alone.
bool TCPDataPackage::GetStockData(std::vector<THQStockGridData2Item>& vData)
{
    if (!IsKind(cdtHQ))
        return false;
    MutexGuard guard(FLocked);
    vData.clear();
    for (THQStockGridData2Item& row : rows_.FHQStockItems) {
        if (!row.变更)
            continue;
        // Copied before the reset, so the caller's row still has its flag set.
        vData.push_back(row);
        row.变更 = false;
    }
    return true;
}

template <class Proc>
bool TCPDataPackage::DisplayCells(TSecQuotesDataType kind, Proc& proc, QuoteStore::TRawGridData& vData)
{
    if (!IsKind(kind))
        return false;
    MutexGuard guard(FLocked);
    // The position, the row count and the processor's data are read under the same lock. The
    // processor's own result is passed on, so false need not mean a wrong kind.
    return proc.GetDisplayCells(FPublicVar.RightBarPos, FDrawMaxRow, vData);
}

bool TCPDataPackage::GetAllAccountData(QuoteStore::TRawGridData& vData)
{
    return DisplayCells(cdtFina, *FAccountGridData2ItemsProc, vData);
}

bool TCPDataPackage::GetAllTotalData(QuoteStore::TRawGridData& vData)
{
    return DisplayCells(cdtStat, *FStatGridData2ItemsProc, vData);
}

bool TCPDataPackage::GetMHTData(QuoteStore::TRawGridData& vData)
{
    return DisplayCells(cdtMHT, *FMHTGridData2ItemsProc, vData);
}

}  // namespace SectorQuotes
