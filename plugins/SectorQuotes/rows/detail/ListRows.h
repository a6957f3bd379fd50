/*
 * Lets one template handle seven row kinds whose fields have different names. TListRow maps each
 * kind to member pointers and a KeepMarks function; CodeNumOf, CopyLookedUp and the searches reach
 * the fields through it. A look-up finds a row by its code number, either by a scan or through a
 * TFirstRowIndex, and CopyLookedUp can then carry its values into a record. Both searches return a
 * pointer into the searched list, which stays valid only while that list is neither changed nor
 * destroyed.
 */
#pragma once

// The fields every list row has under its kind's own names: its row number,
// code text, name and code number, and the marks (rating, change flag) a
// look-up keeps.

#include "SectorQuotes/data/SectorQuotesConst.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace SectorQuotes::detail {

// Declared without a body, so using a row type that has no specialization fails to compile.
template <class Row>
struct TListRow;

template <>
struct TListRow<THQQQIndexGridDataItem> {
    using Row = THQQQIndexGridDataItem;
    // Pointers to members, applied to a row as row.*Code, so they cost no storage in the row.
    static constexpr auto Code = &Row::Q代码;
    static constexpr auto Name = &Row::Q名称;
    static constexpr auto RowNo = &Row::Q行号;
    static constexpr auto CodeNum = &Row::QCodeNum;
    static void KeepMarks(Row& to, const Row& from) { to.Q岳通评级 = from.Q岳通评级, to.Q变更 = from.Q变更; }
};

template <>
struct TListRow<THQHkStockGridDataItem> {
    using Row = THQHkStockGridDataItem;
    static constexpr auto Code = &Row::H代码;
    static constexpr auto Name = &Row::H名称;
    static constexpr auto RowNo = &Row::H行号;
    static constexpr auto CodeNum = &Row::HCodeNum;
    static void KeepMarks(Row& to, const Row& from) { to.H岳通评级 = from.H岳通评级, to.H变更 = from.H变更; }
};

template <>
struct TListRow<THQFutuGridDataItem> {
    using Row = THQFutuGridDataItem;
    static constexpr auto Code = &Row::F代码;
    static constexpr auto Name = &Row::F名称;
    static constexpr auto RowNo = &Row::F行号;
    static constexpr auto CodeNum = &Row::FCodeNum;
    static void KeepMarks(Row& to, const Row& from) { to.F岳通评级 = from.F岳通评级, to.F变更 = from.F变更; }
};

template <>
struct TListRow<THQForeGridDataItem> {
    using Row = THQForeGridDataItem;
    static constexpr auto Code = &Row::W代码;
    static constexpr auto Name = &Row::W名称;
    static constexpr auto RowNo = &Row::W行号;
    static constexpr auto CodeNum = &Row::WCodeNum;
    static void KeepMarks(Row& to, const Row& from) { to.w岳通评级 = from.w岳通评级, to.W变更 = from.W变更; }
};

template <>
struct TListRow<THQStockGridData2Item> {
    using Row = THQStockGridData2Item;
    static constexpr auto Code = &Row::代码;
    static constexpr auto Name = &Row::名称;
    static constexpr auto RowNo = &Row::行号;
    static constexpr auto CodeNum = &Row::CodeNum;
    static void KeepMarks(Row& to, const Row& from) { to.岳通评级 = from.岳通评级, to.变更 = from.变更; }
};

template <>
struct TListRow<TBigStockGridDataItem> {
    using Row = TBigStockGridDataItem;
    static constexpr auto Code = &Row::B代码;
    static constexpr auto Name = &Row::B名称;
    static constexpr auto RowNo = &Row::B行号;
    static constexpr auto CodeNum = &Row::BCodeNum;
    // Only the change flag is kept for this kind.
    static void KeepMarks(Row& to, const Row& from) { to.B变更 = from.B变更; }
};

template <>
struct TListRow<TDDEStockGridDataItem> {
    using Row = TDDEStockGridDataItem;
    static constexpr auto Code = &Row::DDE代码;
    static constexpr auto Name = &Row::DDE名称;
    static constexpr auto RowNo = &Row::DDE行号;
    static constexpr auto CodeNum = &Row::DDECodeNum;
    // Nothing is kept, so after CopyLookedUp only the code number remains of the old record.
    static void KeepMarks(Row&, const Row&) {}
};

template <class Row>
int CodeNumOf(const Row& row)
{
    return row.*TListRow<Row>::CodeNum;
}

// The found row's number, texts and values into record; record keeps its
// marks and code number.
template <class Row>
void CopyLookedUp(const Row& found, Row& record)
{
    // The copy must be taken before the assignment, which overwrites the marks and the code number
    // that are put back afterwards.
    const Row kept = record;
    record = found;
    record.*TListRow<Row>::CodeNum = kept.*TListRow<Row>::CodeNum;
    TListRow<Row>::KeepMarks(record, kept);
}

// Scans from the front and returns null when no row matches. For many look-ups in one list,
// TFirstRowIndex avoids repeating the scan.
template <class Row>
const Row* FirstRowWithCode(const std::vector<Row>& list, int codeNum)
{
    for (const Row& row : list)
        if (CodeNumOf(row) == codeNum)
            return &row;
    return nullptr;
}

// The first row of each code number of a list, found by binary search.
template <class Row>
class TFirstRowIndex {
public:
    // Pairs each code number with its position and sorts the pairs. The positions describe the
    // list as it is now, so rows added, removed or reordered later need a new index.
    explicit TFirstRowIndex(const std::vector<Row>& list) : list_(list)
    {
        byCode_.reserve(list.size());
        for (std::size_t at = 0; at < list.size(); ++at)
            byCode_.emplace_back(CodeNumOf(list[at]), at);
        std::sort(byCode_.begin(), byCode_.end());  // equal codes in list order
    }

    const Row* Find(int codeNum) const
    {
        // Position 0 makes this the smallest pair for the code, so the search lands on its
        // earliest row. Codes 7, 3, 7 are held as (3,1), (7,0), (7,2): looking for 7 finds
        // position 0, while looking for 5 also stops at (7,0), and the code test then returns
        // null.
        const auto found = std::lower_bound(byCode_.begin(), byCode_.end(), std::pair(codeNum, std::size_t{0}));
        return found == byCode_.end() || found->first != codeNum ? nullptr : &list_[found->second];
    }

private:
    // A reference, so the list must outlive the index and a temporary must not be passed.
    const std::vector<Row>& list_;
    std::vector<std::pair<int, std::size_t>> byCode_;
};

}  // namespace SectorQuotes::detail
