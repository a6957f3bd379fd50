#include "SectorQuotes/formrules/HeaderSort.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/header/ColumnModel.h"
#include "SectorQuotes/header/QuoteHeader.h"

namespace SectorQuotes {

namespace {

using THeaderSortState = TQuoteHeader::TSortState;

const QString HeaderSortNumberCaption = QStringLiteral("序号");

// The quote, big-order and DDE kinds page and sort on the servers.
bool HeaderSortOnServer(int kind) { return kind == cdtHQ || kind == cdtBig || kind == cdtDDE; }

// A tab without a kind of its own shows the quotes.
int HeaderSortKindOfTab(int tab) { return tab >= cdtHQ && tab <= cdtPredict ? tab : int(cdtHQ); }

// A first click sorts descending, on the finance and recent-performance tabs
// ascending; a further click turns the direction round.
THeaderSortState HeaderSortNextState(THeaderSortState current, int kind)
{
    switch (current) {
    case THeaderSortState::Descending:
        return THeaderSortState::Ascending;
    case THeaderSortState::Ascending:
        return THeaderSortState::Descending;
    case THeaderSortState::None:
        break;
    }
    return kind == cdtFina || kind == cdtStat ? THeaderSortState::Ascending : THeaderSortState::Descending;
}

}  // namespace

THeaderSort::THeaderSort(TQuoteHeader& header, TQuoteColumnModel& model, std::array<TPublicVar, DataKindCount>& publicVars,
                         TCPDataPackage& package, THeaderSortHost& host)
    : header_(header), model_(model), publicVars_(publicVars), package_(package), host_(host)
{
}

void THeaderSort::ColumnClick(int column, int tab)
{
    if (column < 0 || column >= header_.ColumnCount())
        return;
    host_.ClearSortLists();
    const int kind = HeaderSortKindOfTab(tab);
    if (!host_.Online()) {
        header_.SetSortState(column, THeaderSortState::None);
        host_.SetDataModuleSorted(false);
        host_.RefuseOffline();
        return;
    }
    TColSortInfo& list = model_.SortInfoOfTab(kind);
    if (list.empty())
        return;
    const QString& caption = header_.Columns()[std::size_t(column)].Caption;
    if (caption == HeaderSortNumberCaption) {
        clearSort(publicVars_[std::size_t(kind)]);
        return;
    }
    if (TSortInfo* entry = TQuoteColumnModel::FindSortInfo(list, caption))
        sortBy(column, kind, entry->SortInfo);
}

void THeaderSort::SortRanking(int tab)
{
    header_.ClearSortState();
    ColumnClick(RankingColumn, tab);
    header_.SetSortState(RankingColumn, THeaderSortState::Descending);
}

void THeaderSort::clearSort(TPublicVar& tabState)
{
    header_.ClearSortState();
    tabState.IsSort = false;
    showTabState(tabState);
    host_.SetLocalSort(false);
    host_.SetDataModuleSorted(false);
}

void THeaderSort::sortBy(int column, int kind, TSortedInfo& entry)
{
    const THeaderSortState state = HeaderSortNextState(header_.SortState(column), kind);
    entry.UpDown = state == THeaderSortState::Ascending ? QStringLiteral("1") : QStringLiteral("2");
    header_.SetSortState(column, state);

    TPublicVar& tabState = publicVars_[std::size_t(kind)];
    tabState.SortInfo = entry;
    tabState.IsSort = true;
    showTabState(tabState);
    if (HeaderSortOnServer(kind))
        package_.SetFSortedInfo(entry);
    else
        host_.SetLocalSort(true);
    host_.SetDataModuleSorted(true);
    placeRowBar();
}

// The page size belongs to the table's present layout, which the package
// follows; the kind's saved state may hold the size of an earlier layout (the
// start page opens before the window has its final size).
void THeaderSort::showTabState(TPublicVar& tabState)
{
    tabState.DefRowCount = package_.GetCount();
    package_.SetPublicVar(tabState);
}

void THeaderSort::placeRowBar()
{
    TPublicVar& shown = package_.PublicVar();
    if (HeaderSortOnServer(package_.GetDataType()))
        shown.RightBarPos = package_.FromPos() - 1;
    host_.SetRowBarSilently(shown.RightBarPos);
}

}  // namespace SectorQuotes
