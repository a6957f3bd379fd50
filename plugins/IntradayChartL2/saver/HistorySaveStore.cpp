/*
 * Forwards the history saver's requests to the published data centres. Each call fetches its
 * centre anew and keeps the pointer in a local until it returns, so a centre replaced between two
 * calls is picked up by the next.
 */
#include "IntradayChartL2/saver/HistorySaveStore.h"

#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"

#include "QuoteStore/module/QuoteStore.h"

namespace IntradayChartL2 {

QStringList TDataCentreSaveStore::TakePendingSaveCodes()
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store ? store->TakePendingSaveCodes() : QStringList();
}

void TDataCentreSaveStore::ReturnPendingSaveCodes(const QStringList& lines)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store)
        return;
    for (const QString& line : lines)
        store->AppendPendingSaveCode(line.toInt());
}

// The watch covers every level-1 centre, so that one published after the
// saver started, or in place of another, still wakes it.
void TDataCentreSaveStore::WatchPendingSaves(std::function<void()> appended)
{
    // The old watch is dropped before a new one is made, so the two never overlap, and an empty
    // function leaves none.
    watch_.reset();
    if (appended)
        watch_ = QuoteStore::TQuoteStore::WatchPendingSaves(std::move(appended));
}

bool TDataCentreSaveStore::LookUp(int codeNum)
{
    const auto store = QuoteStore::QuoteStore5.get();
    // With no centre this is false, which ends the saver's current pass.
    return store && store->LookUp(codeNum);
}

void TDataCentreSaveStore::SaveAndEmptyL2ParaHisData(int codeNum)
{
    // Without a level-2 centre this step is skipped, and the day history can still be saved.
    if (const auto store = L2QuoteStore::L2QuoteStoreModule.get())
        store->SaveAndEmptyL2ParaHisData(codeNum);
}

void TDataCentreSaveStore::SaveAndEmptyL2DDEHisData(int codeNum)
{
    if (const auto store = L2QuoteStore::L2QuoteStoreModule.get())
        store->SaveAndEmptyL2DDEHisData(codeNum);
}

void TDataCentreSaveStore::SaveAndEmptyHisData(int codeNum)
{
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->SaveAndEmptyHisData(codeNum);
}

}  // namespace IntradayChartL2
