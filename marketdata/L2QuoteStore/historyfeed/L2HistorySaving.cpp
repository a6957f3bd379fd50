#include "L2QuoteStore/historyfeed/detail/L2HistoryKinds.h"

#include "L2QuoteStore/files/L2LocatDBOper.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include <mutex>

namespace L2QuoteStore {

// The day history is what the day file holds, whatever period the chart
// shows: the current period's array may be of minutes, and the DDE records
// aligned to the bars hold undated ones.
template <TL2HisKind Kind>
void TL2HistoryFeed::SaveDayFile(int codeNum)
{
    using Traits = TL2HistoryTraits<Kind>;
    const auto locatDB = FL2LocatDB.get();
    int cached = -1;
    QuoteStore::TBaseDataPtr object;
    {
        std::lock_guard lock(store_.ModuleLock);
        object = store_.StockList.LookUp(codeNum);
        if (!object || !locatDB || !store_.Getindex(codeNum, cached))
            return;
    }
    const auto stock = L2Stock(codeNum);
    if (!stock)
        return;
    // The state is read before the history, so that a merge landing in
    // between keeps the save due.
    const QuoteStore::THisDataInfoEntry state = object->GetHisDataInfo()[*Traits::DayFile];
    if (!state.NeedSaveToFile)
        return;
    const auto items = Traits::Items(*stock->history, THistoryPeriod::Day);
    const bool rewrite = state.HaveLoadAllData;
    TL2HisFileStore& files = locatDB->L2Files();
    if constexpr (Kind == TL2HisKind::Para)
        files.SaveL2HisDataFile(codeNum, *items, !rewrite, state.Changes);
    else
        files.SaveL2DDEDataFile(codeNum, *items, !rewrite, state.Changes);
}

void TL2HistoryFeed::SaveAndEmptyL2ParaHisData(int codeNum) { SaveDayFile<TL2HisKind::Para>(codeNum); }
void TL2HistoryFeed::SaveAndEmptyL2DDEHisData(int codeNum) { SaveDayFile<TL2HisKind::DDE>(codeNum); }

}  // namespace L2QuoteStore
