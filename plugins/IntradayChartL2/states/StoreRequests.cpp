/*
 * Passes the chart states' requests on to the quote store that serves them. A request enters
 * through a TStoreRequests method, which wraps the store call in a lambda and gives it to Level1
 * or Level2; that helper fetches the store and runs the lambda at once, or does nothing when there
 * is no store. No result comes back, so a caller cannot tell a dropped request from a sent one.
 * Nothing is queued here either: a request made before its store exists has to be made again.
 */
#include "IntradayChartL2/states/StoreRequests.h"

#include "IntradayChartL2/package/PageSwitch.h"

#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"
#include "L2QuoteStore/wire/L2Requests.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/wire/DataRoles.h"

namespace IntradayChartL2 {

// Asks IsSameCodeSwitch on each call and keeps no copy here that could go out of date.
bool TStoreRequests::SameCodePageSwitch() const
{
    return IsSameCodeSwitch();
}

namespace {

// The store is looked up anew for each request, so one that appears or goes away between two
// requests is noticed. The body has finished when this returns, which is what lets the callers
// capture their arguments by reference.
template <typename TBody>
void Level1(TBody body)
{
    if (const auto store = QuoteStore::QuoteStore5.get())
        body(*store);
}

// Tests its own store, independently of Level1: with only one of the two stores present, just the
// other level's requests are dropped.
template <typename TBody>
void Level2(TBody body)
{
    if (const auto store = L2QuoteStore::L2QuoteStoreModule.get())
        body(*store);
}

}  // namespace

void TStoreRequests::SendNowData(int addressNo, const QString& codes, int marketType, bool keep)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendNowData(addressNo, codes, marketType, keep); });
}

void TStoreRequests::SendAHNowData(int addressNo, const QString& codes, int marketType, bool keep)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendAHNowData(addressNo, codes, marketType, keep); });
}

void TStoreRequests::SendSZAHNowData(int addressNo, const QString& codes, int marketType, bool keep)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendSZAHNowData(addressNo, codes, marketType, keep); });
}

void TStoreRequests::SendMinuteData(int codeNum, int marketType)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendMinuteData(codeNum, marketType); });
}

void TStoreRequests::SendAHMinuteData(int codeNum, int marketType)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendAHMinuteData(codeNum, marketType); });
}

void TStoreRequests::SendStockDealExData(int codeNum, int count, int marketType)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendStockDealExData(codeNum, count, marketType); });
}

void TStoreRequests::SendAHStockDealExData(int codeNum, int marketType)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendAHStockDealExData(codeNum, marketType); });
}

void TStoreRequests::SendJHJJData(int codeNum, int marketType)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendJHJJData(codeNum, marketType); });
}

void TStoreRequests::SendRedGreen(const QString& code, int marketType)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendRedGreen(code, marketType); });
}

void TStoreRequests::SendHistoryData(int codeNum, THistoryPeriod period, int marketType, bool spare, bool olderPages)
{
    Level1([&](QuoteStore::TQuoteStore& store) {
        store.SendHistoryData(codeNum, period, marketType, spare, olderPages);
    });
}

void TStoreRequests::SendL2NowData(int /*addressNo*/, const QString& code, int marketType)
{
    // This request sits on the store's L2Requests object, not on the store itself, and has no
    // place for the address number.
    Level2([&](L2QuoteStore::TL2QuoteStore& store) { store.L2Requests().SendL2NowData(code, marketType); });
}

void TStoreRequests::SendL2NowDataEx(int /*addressNo*/, const QString& code, int marketType, int queueKind, int page,
                                     int count)
{
    Level2([&](L2QuoteStore::TL2QuoteStore& store) {
        store.SendL2NowDataEx(code, marketType, queueKind, page, count);
    });
}

void TStoreRequests::SendSZPreName(int /*addressNo*/, const QString& codes)
{
    Level2([&](L2QuoteStore::TL2QuoteStore& store) { store.SendSZPreName(codes); });
}

// Unlike the level-2 requests above, this one and the closing one below hand the address number
// on, so its value matters here.
void TStoreRequests::SendZjFlowsNowRealData(int addressNo, int codeNum, int marketType)
{
    Level2([&](L2QuoteStore::TL2QuoteStore& store) { store.SendZjFlowsNowRealData(addressNo, codeNum, marketType); });
}

void TStoreRequests::SendCloseZjFlowsData(int addressNo, unsigned mask)
{
    Level2([&](L2QuoteStore::TL2QuoteStore& store) { store.SendCloseZjFlowsData(addressNo, mask); });
}

void TStoreRequests::SendParaL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal)
{
    Level2([&](L2QuoteStore::TL2QuoteStore& store) { store.SendParaL2Data(codeNum, period, marketType, loadLocal); });
}

void TStoreRequests::DeleteL2ReCommandList(int /*addressNo*/, int marketType, bool keep)
{
    // Goes through L2Requests, the same object SendL2NowData uses.
    Level2([&](L2QuoteStore::TL2QuoteStore& store) { store.L2Requests().DeleteL2ReCommandList(marketType, keep); });
}

void TStoreRequests::DeleteCommand(int /*addressNo*/, const QString& name)
{
    Level2([&](L2QuoteStore::TL2QuoteStore& store) {
        // The role is fetched only for a name the role list contains, so an unknown name ends here
        // without effect.
        if (store.L2Roles().Contains(name))
            store.L2Roles().Role(name).Unsubscribe(0);
    });
}

}  // namespace IntradayChartL2
