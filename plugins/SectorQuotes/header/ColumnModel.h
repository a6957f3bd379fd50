#pragma once

#include "SectorQuotes/data/PublicVar.h"
#include "SectorQuotes/data/TableKinds.h"
#include "SectorQuotes/header/QuoteColumn.h"
#include "SectorQuotes/header/TitleTable.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace SectorQuotes {

// One sortable column: its caption, and the sort request a click on it sends.
struct TSortInfo {
    QString SortColName;  // empty for a column that does not sort ("序号")
    TSortedInfo SortInfo;
    std::int32_t Sorted = 0;

    friend bool operator==(const TSortInfo&, const TSortInfo&) = default;
};

using TColSortInfo = std::vector<TSortInfo>;

// The quote form's column model: which header a page shows for each table
// kind, and per kind the list that maps a column caption to the column id
// sorting sends. Headers and lists are rebuilt on every page change, the
// list always after the header it reads.
class TQuoteColumnModel {
public:
    static constexpr int KindCount = 7;

    // The header of the page tag in the kind: a fixed header, or for the
    // finance, statistics, main-trace and forecast kinds the title file
    // under workDataFolder ("SecuCode\Fina.CDS" and the like).
    TQuoteHeaderLayout CreateGridHeader(TSecQuotesDataType kind, int tag, const QString& workDataFolder);
    // A header from the title file at aPath: the fixed columns, then one
    // column per record after the first aIndex.
    TQuoteHeaderLayout FillGridHeader(const QString& aPath, int aIndex);

    // Rebuilds the kind's list from the header's columns (or, for the kinds
    // with a title file, from its records), and stores PId and CId as the
    // board of kindState's sort.
    void InitSortInfo(const QString& PId, const QString& CId, TSecQuotesDataType kind,
                      const std::vector<TQuoteColumn>& columns, TPublicVar& kindState);

    TColSortInfo& SortInfo(TSecQuotesDataType kind) { return sortInfo_[index(kind)]; }
    const TColSortInfo& SortInfo(TSecQuotesDataType kind) const { return sortInfo_[index(kind)]; }
    // The list of a data tab: tabs 1 to 6 are their kinds, any other the quotes.
    TColSortInfo& SortInfoOfTab(int tab);
    // The first entry named caption; null when none is, and for an empty caption.
    static TSortInfo* FindSortInfo(TColSortInfo& list, const QString& caption);

    const TTitleTable& TitleTable() const { return FTitleCDS; }

private:
    static std::size_t index(TSecQuotesDataType kind);

    TTitleTable FTitleCDS;
    std::array<TColSortInfo, KindCount> sortInfo_;
};

}  // namespace SectorQuotes
