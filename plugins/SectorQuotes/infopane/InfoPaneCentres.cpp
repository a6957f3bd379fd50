/*
 * Passes the pane's industry and quote requests on to the shared quote store, the industry board
 * reader and the code service. Every quote store call goes through one helper that fetches the
 * store anew, so nothing here holds on to it between calls. Sending a request and reading its rows
 * are separate steps: the row getters return what the store holds at that moment and wait for
 * nothing.
 */
#include "SectorQuotes/infopane/InfoPaneCentres.h"

#include "GraphKit/listgrids/IndustryBoards.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <type_traits>

namespace SectorQuotes {

namespace {

// Runs body on the quote store when it is there; a look-up without it gives an empty result.
template <typename TBody>
auto InfoPaneOnQuoteStore(TBody body)
{
    const auto store = QuoteStore::QuoteStore5.get();
    using TResult = decltype(body(*store));
    if (store)
        return body(*store);
    // A void body has nothing to return. For the others TResult{} is value-initialised, so without
    // a store a double comes back as 0.0 and a QString as a null string.
    if constexpr (!std::is_void_v<TResult>)
        return TResult{};
}

}  // namespace

QString TStoreInfoPaneCentres::IndustryBoardName(int codeNum)
{
    return InfoPaneOnQuoteStore([&](QuoteStore::TQuoteStore& store) { return store.GetNBoardFromCodeNum(codeNum); });
}

void TStoreInfoPaneCentres::SendIndustrySort(const QString& params)
{
    InfoPaneOnQuoteStore([&](QuoteStore::TQuoteStore& store) { store.SendIndustrySort(params); });
}

void TStoreInfoPaneCentres::UnsubIndustrySort()
{
    InfoPaneOnQuoteStore([](QuoteStore::TQuoteStore& store) { store.UnsubHQ_INDUSTRYSORT(); });
}

QuoteStore::TIndustryIndexes TStoreInfoPaneCentres::IndustrySortItems()
{
    // The lambda's deduced return type is a value, not a reference, so the caller gets its own
    // object instead of a pointer into the store.
    return InfoPaneOnQuoteStore([](QuoteStore::TQuoteStore& store) { return *store.IndustrySortItems(); });
}

void TStoreInfoPaneCentres::SendDataList(const QString& codes)
{
    InfoPaneOnQuoteStore([&](QuoteStore::TQuoteStore& store) { store.SendDataList(codes); });
}

void TStoreInfoPaneCentres::UnsubBlockType()
{
    InfoPaneOnQuoteStore([](QuoteStore::TQuoteStore& store) { store.UnsubHQ_BlockType(); });
}

TStockGridData TStoreInfoPaneCentres::BlockTypeGridData()
{
    return InfoPaneOnQuoteStore([](QuoteStore::TQuoteStore& store) { return *store.BlockTypeGridData(); });
}

double TStoreInfoPaneCentres::TurnoverRate(int codeNum)
{
    // Without a store the result is 0.0, which the caller cannot tell from a real rate of zero.
    return InfoPaneOnQuoteStore(
        [&](QuoteStore::TQuoteStore& store) { return double(store.GetStockData(codeNum)->GetNowData().ChangeRate); });
}

QHash<QString, QString> TStoreInfoPaneCentres::IndustryBlockCodes()
{
    return GraphKit::ReadIndustryBlockCodes();
}

QByteArray TStoreInfoPaneCentres::IndustryBoardMembers(const QString& blockCode)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetBoardData(QStringLiteral("905"), blockCode, QStringLiteral("IndustryList.Dat"))
                 : QByteArray();
}

}  // namespace SectorQuotes
