/*
 * Puts the rows of the client's tables into the chosen sort order. For quote lists it takes the
 * package's lock, pairs each row's code with a sort key, has the pairs sorted and then rebuilds
 * the list from that buffer, reading it backwards for descending. Switching the sort on or off
 * passes the finance, statistics and main-trace tables to their own processors, while the forecast
 * table has its rows set up anew. The package holds the shared state: the data type, the sort
 * column and direction, and the rows.
 */
#include "SectorQuotes/rows/ClientSort.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/processors/GridDataItemsProc.h"
#include "SectorQuotes/rows/FillLinks.h"
#include "SectorQuotes/rows/SortColumns.h"
#include "SectorQuotes/rows/TableNotice.h"
#include "SectorQuotes/rows/detail/CodeFacts.h"
#include "SectorQuotes/rows/detail/ListRows.h"

#include "ZorControl/general/dataset/ThreadClientDatasetUnit.h"

namespace SectorQuotes {

namespace {

using detail::CodeNumOf;
using detail::CopyLookedUp;
using detail::ForecastRowsFor;
using detail::TCodeFacts;
using detail::TFirstRowIndex;
using detail::TListRow;

// How a rebuild numbers and copies its rows.
struct TRebuildRules {
    bool numberFromTop;     // rows 1..n from the top; else each row keeps its sorted position's number
    bool wholeRecords;      // marks included; else they are 0
    bool writesSortList;
};

// Rows keep the number of their sorted position, so a descending list of 5 rows counts from 5 at
// the top down to 1.
constexpr TRebuildRules ListRules{.numberFromTop = false, .wholeRecords = false, .writesSortList = true};
// Numbers rows like ListRules but leaves the package's stock sort list untouched.
constexpr TRebuildRules ScreenListRules{.numberFromTop = false, .wholeRecords = false, .writesSortList = false};
constexpr TRebuildRules GlobalIndexRules{.numberFromTop = true, .wholeRecords = false, .writesSortList = true};
// The only rules that copy the old record whole, marks included.
constexpr TRebuildRules MyStockRules{.numberFromTop = true, .wholeRecords = true, .writesSortList = true};

// A column id that isn't a number turns into 0, which then goes to the column lookup like any
// other id.
int SortColumnId(const TSortedInfo& info) { return info.ColID.Text().toInt(); }

// Codes and keys are parallel lists: the same index means the same row in both, so each row must
// add to both.
template <class Row, class Column>
std::vector<TCodeDataItem> SortBufferOf(const std::vector<Row>& list, Column column)
{
    std::vector<int> codes;
    std::vector<TSortKey> keys;
    codes.reserve(list.size());
    keys.reserve(list.size());
    for (const Row& row : list) {
        codes.push_back(CodeNumOf(row));
        keys.push_back(SortKeyOf(row, column));
    }
    return SortedBufferByStr(codes, keys);
}

// The list in the buffer's order: the top row holds the buffer's first entry
// when ascending, its last when descending. A direction other than "2" is
// ascending. Stops when the table turns to another kind.
template <class Row>
void RebuildFromBuffer(TCPDataPackage& package, TSecQuotesDataType kind, std::vector<Row>& list,
                       const std::vector<TCodeDataItem>& buffer, TRebuildRules rules)
{
    // The old rows move to scratch and the list gets as many blank ones. Rows can then be filled
    // from top to bottom without overwriting a record that a later row still needs.
    const std::vector<Row> scratch = std::exchange(list, std::vector<Row>(list.size()));
    // Indexes scratch, because the list itself holds only blank rows by now.
    const TFirstRowIndex<Row> index(scratch);
    // Guards both sides, should the buffer and the list differ in length.
    const std::size_t count = std::min(list.size(), buffer.size());
    const bool descending = SortsDescending(package.SortedInfo());
    std::vector<QString> sortList(rules.writesSortList ? list.size() : 0);
    for (std::size_t row = 0; row < count; ++row) {
        if (package.GetDataType() != kind)
            break;
        // With 5 entries and descending order, row 0 takes entry 4 and row 4 takes entry 0.
        const std::size_t sorted = descending ? count - 1 - row : row;
        const int code = buffer[sorted].CodeNum;
        Row& target = list[row];
        // A code without an old row leaves the target blank except for the code and the number set
        // below.
        if (const Row* found = index.Find(code)) {
            if (rules.wholeRecords)
                target = *found;
            else
                CopyLookedUp(*found, target);
        }
        // Code and number are set after the copy, so that they replace whatever the old record
        // carried.
        target.*TListRow<Row>::CodeNum = code;
        // For the top row of 5 in descending order this gives 1 when numbering from the top and 5
        // otherwise.
        target.*TListRow<Row>::RowNo = static_cast<int>(rules.numberFromTop ? row : sorted) + 1;
        if (rules.writesSortList)
            sortList[row] = QString::number(code);
    }
    // Handed over in one move once the loop has ended, so the package never holds a half-filled
    // sort list.
    if (rules.writesSortList)
        package.Rows().FStockSortList = std::move(sortList);
}

template <class Row, class ColumnMap>
void SortWholeList(TCPDataPackage& package, TSecQuotesDataType kind, std::vector<Row>& list, ColumnMap columnOf,
                   TRebuildRules rules, std::vector<TCodeDataItem>* keptBuffer)
{
    // Taken before the data type is read, so that the check, the sorting and the rebuild all run
    // under one lock.
    std::lock_guard guard(package);
    // For another kind of table or an empty list nothing changes, the kept buffer included.
    if (package.GetDataType() != kind || list.empty())
        return;
    std::vector<TCodeDataItem> buffer = SortBufferOf(list, columnOf(SortColumnId(package.SortedInfo())));
    RebuildFromBuffer(package, kind, list, buffer, rules);
    // Given away last, because the rebuild above still reads the buffer.
    if (keptBuffer)
        *keptBuffer = std::move(buffer);
}

// Works with any processor that offers Sort and UnSort, which is how three different item types
// share it.
template <class Proc>
void SortProcessor(Proc& processor, bool isSort, const TSortedInfo& info)
{
    if (isSort)
        processor.Sort(SortColumnId(info), SortsDescending(info));
    else
        processor.UnSort();
}


}  // namespace

TClientSort::TClientSort(TCPDataPackage& package, TFillRequests& requests, TRowRefresh& refresh)
    : package_(package), requests_(requests), refresh_(refresh)
{
}

void TClientSort::SortedHQQQIndexItems(std::vector<THQQQIndexGridDataItem>& vItems)
{
    // Sorts the caller's list, and with no buffer to keep it leaves FPriIndexes alone.
    SortWholeList(package_, cdtHQ, vItems, GetHQQQIndexColIndex, GlobalIndexRules, nullptr);
}

void TClientSort::SortedHQHKStockItems()
{
    TPackageRows& rows = package_.Rows();
    // Keeps the sorted buffer in FPriIndexes next to the rebuilt rows. The futures and foreign
    // exchange lists below do the same with their own column maps.
    SortWholeList(package_, cdtHQ, rows.FHQHKStockItems, GetHQHKStockColIndex, ListRules, &rows.FPriIndexes);
}

void TClientSort::SortedHQFutuItems()
{
    TPackageRows& rows = package_.Rows();
    SortWholeList(package_, cdtHQ, rows.FHQFutuItems, GetHQFutuColIndex, ListRules, &rows.FPriIndexes);
}

void TClientSort::SortedHQForeItems()
{
    TPackageRows& rows = package_.Rows();
    SortWholeList(package_, cdtHQ, rows.FHQForeItems, GetHQForeColIndex, ListRules, &rows.FPriIndexes);
}

void TClientSort::SortedHQOptionalStockItems(std::vector<THQStockGridData2Item>& vItems)
{
    // Sorts the caller's list with whole records and keeps no buffer.
    SortWholeList(package_, cdtHQ, vItems, GetHQStockIndex, MyStockRules, nullptr);
}

void TClientSort::SortedBigOptionalStockItems()
{
    TPackageRows& rows = package_.Rows();
    // Runs only while the package shows cdtBig, and refreshes FPriIndexes but not the stock sort
    // list.
    SortWholeList(package_, cdtBig, rows.FBigZXStockItems, GetBigStockIndex, ScreenListRules, &rows.FPriIndexes);
}

void TClientSort::SortedDDEOptionalStockItems()
{
    TPackageRows& rows = package_.Rows();
    SortWholeList(package_, cdtDDE, rows.FDDEZXStockItems, GetDDEStockIndex, ScreenListRules, &rows.FPriIndexes);
}

void TClientSort::SetIsSort(bool Value)
{
    std::lock_guard guard(package_);
    // Stored before the column is checked, so the switch is remembered even when no column has
    // been chosen yet.
    package_.PublicVar().IsSort = Value;
    const TSortedInfo info = package_.PublicVar().SortInfo;
    if (info.ColID.IsEmpty())
        return;
    switch (package_.GetDataType()) {
    case cdtFina:
        SortProcessor(package_.AccountGridData2ItemsProc(), Value, info);
        break;
    case cdtStat:
        SortProcessor(package_.StatGridData2ItemsProc(), Value, info);
        break;
    case cdtMHT:
        SortProcessor(package_.MHTGridData2ItemsProc(), Value, info);
        break;
    case cdtPredict:
        // Returns directly because SortForecast makes its own announcement, and does so before its
        // refresh. Falling out of the switch would announce the table a second time.
        SortForecast(Value);
        return;
    default:
        return;
    }
    AnnounceTableOk();
}

// Called with the package's lock held by SetIsSort. Switching on and off both rebuild the rows
// from the board's codes; they differ only in the filter.
void TClientSort::SortForecast(bool Value)
{
    if (!IsHeldListBoard(package_.BoardID()))
        return;
    TPackageRows& rows = package_.Rows();
    // The codes must be fetched first, since the forecast rows are built from them.
    rows.FBoardCodeList = requests_.GetPredictCustomCodeNumsList(package_.BoardID());
    rows.FForecastOfEarnings = ForecastRowsFor(rows.FBoardCodeList, TCodeFacts());
    AnnounceTableOk();
    ZorControl::TThreadClientDataSet& forecasts = package_.PredictCDS();
    // Only switching off clears the filter; when the sort is switched on, the dataset goes to the
    // refresh with the filter it has.
    if (!Value) {
        forecasts.setFilter(QString());
        forecasts.setFiltered(false);
    }
    refresh_.RefreshPredictDataToItems(forecasts);
}

void TClientSort::SetStockSortList(const std::vector<QString>& Value)
{
    // The names are looked up before the lock is taken, so the package is locked only for the
    // final move.
    const TCodeFacts facts;
    std::vector<QString> known;
    // Codes without a known name are dropped and the others keep their order. A text that isn't a
    // number is looked up as code 0.
    for (const QString& code : Value)
        if (!facts.Name(code.toInt()).isEmpty())
            known.push_back(code);
    std::lock_guard guard(package_);
    package_.Rows().FStockSortList = std::move(known);
}

}  // namespace SectorQuotes
