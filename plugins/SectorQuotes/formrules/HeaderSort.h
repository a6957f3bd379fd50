#pragma once

// Sorting the quote table by a click on a header column: which direction the
// click chooses, which column shows the mark, and whether the servers or the
// data package sort.

#include "SectorQuotes/data/PublicVar.h"
#include "SectorQuotes/tabs/DataTabs.h"

#include <array>

namespace SectorQuotes {

class TCPDataPackage;
class TQuoteColumnModel;
class TQuoteHeader;

// What a header sort asks of the form and the data module.
class THeaderSortHost {
public:
    virtual ~THeaderSortHost() = default;
    virtual bool Online() = 0;  // the data centre's GetIsOnline
    // The message box "离线状态不能排序" (empty caption, OK, icon 128).
    virtual void RefuseOffline() = 0;
    // The quote store's current sort list and the package's stock sort list become empty.
    virtual void ClearSortLists() = 0;
    virtual void SetDataModuleSorted(bool value) = 0;  // the data module's SetFSorted
    // The package's local sort on or off (the client sort's SetIsSort).
    virtual void SetLocalSort(bool value) = 0;
    // The row scroll bar's position, set without its change event.
    virtual void SetRowBarSilently(int position) = 0;
};

class THeaderSort {
public:
    static constexpr int RankingColumn = 4;

    // All must outlive the sort.
    THeaderSort(TQuoteHeader& header, TQuoteColumnModel& model, std::array<TPublicVar, DataKindCount>& publicVars,
                TCPDataPackage& package, THeaderSortHost& host);

    // A click on a header column with data tab `tab` selected.
    void ColumnClick(int column, int tab);
    // A ranking page: the sorted column loses its mark, RankingColumn is
    // sorted as if clicked, then left marked descending whatever direction
    // the click chose.
    void SortRanking(int tab);

private:
    void clearSort(TPublicVar& tabState);
    void sortBy(int column, int tab, TSortedInfo& entry);
    void showTabState(TPublicVar& tabState);
    void placeRowBar();

    TQuoteHeader& header_;
    TQuoteColumnModel& model_;
    std::array<TPublicVar, DataKindCount>& publicVars_;
    TCPDataPackage& package_;
    THeaderSortHost& host_;
};

}  // namespace SectorQuotes
