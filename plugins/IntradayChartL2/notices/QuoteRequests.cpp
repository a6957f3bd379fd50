/*
 * Chart requests are forwarded to the level-1 or level-2 quote store, each to the store's method
 * of the same name with its arguments unchanged. Three helpers look up the target and run the
 * given lambda on it, so the test for a missing store is written once per store and not in each
 * request. Part of the level-2 requests go to the store itself, the others to the request object
 * it holds. Nothing is queued or remembered here: a request made without its store has no effect
 * and is not sent later.
 */
#include "IntradayChartL2/notices/QuoteRequests.h"

#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"
#include "L2QuoteStore/wire/L2Requests.h"
#include "QuoteStore/module/QuoteStore.h"

namespace IntradayChartL2 {

namespace {

// The store is looked up anew on each call, so one that is loaded later serves the next request.
// The lambda runs before this helper returns, which is why callers may capture their parameters by
// reference.
template <typename Call>
void OnLevel1(Call call)
{
    if (const auto store = QuoteStore::QuoteStore5.get())
        call(*store);
}

// Works like OnLevel1 on the other store; the two are tested separately, so a missing level-2
// store does not stop level-1 requests.
template <typename Call>
void OnLevel2(Call call)
{
    if (const auto store = L2QuoteStore::L2QuoteStoreModule.get())
        call(*store);
}

// L2Requests() is called inside OnLevel2's lambda and so only on a store that exists.
template <typename Call>
void OnLevel2Requests(Call call)
{
    OnLevel2([&](L2QuoteStore::TL2QuoteStore& store) { call(store.L2Requests()); });
}

}  // namespace

// The parameter text is passed on as it is; its format is a matter between the caller and the
// store.
void TStoreQuoteRequests::SendIndustrySort(const QString& params)
{
    OnLevel1([&](QuoteStore::TQuoteStore& store) { store.SendIndustrySort(params); });
}

void TStoreQuoteRequests::SendHQ_RelaData(const QString& codes)
{
    OnLevel1([&](QuoteStore::TQuoteStore& store) { store.SendHQ_RelaData(codes); });
}

// Differs from SendHQ_RelaData just in the store method it reaches; the code list is not checked
// or split here.
void TStoreQuoteRequests::SendHQ_RelaInduData(const QString& codes)
{
    OnLevel1([&](QuoteStore::TQuoteStore& store) { store.SendHQ_RelaInduData(codes); });
}

void TStoreQuoteRequests::SendHQ_UpSpeedData(const QString& codes)
{
    OnLevel1([&](QuoteStore::TQuoteStore& store) { store.SendHQ_UpSpeedData(codes); });
}

void TStoreQuoteRequests::SendHQ_UpSpeedInduData(const QString& codes)
{
    OnLevel1([&](QuoteStore::TQuoteStore& store) { store.SendHQ_UpSpeedInduData(codes); });
}

// Index and stock codes have separate calls and the kind of code is not checked here, so the
// caller must choose the right one.
void TStoreQuoteRequests::AddMultIndexMinuteDate(int codeNum)
{
    OnLevel1([&](QuoteStore::TQuoteStore& store) { store.AddMultIndexMinuteDate(codeNum); });
}

void TStoreQuoteRequests::AddMultStockMinuteDate(int codeNum)
{
    OnLevel1([&](QuoteStore::TQuoteStore& store) { store.AddMultStockMinuteDate(codeNum); });
}

// The two spare arguments and the market type go through untouched; a market type of -1 is not
// resolved here but left to the store.
void TStoreQuoteRequests::SendHQ_HisReal(int codeNum, int spare, bool spareFlag, const QString& dates,
                                         int marketType)
{
    OnLevel1(
        [&](QuoteStore::TQuoteStore& store) { store.SendHQ_HisReal(codeNum, spare, spareFlag, dates, marketType); });
}

void TStoreQuoteRequests::SendHQ_AhHisReal(int codeNum, int spare, bool spareFlag, const QString& dates,
                                           int marketType)
{
    OnLevel1(
        [&](QuoteStore::TQuoteStore& store) { store.SendHQ_AhHisReal(codeNum, spare, spareFlag, dates, marketType); });
}

void TStoreQuoteRequests::UnsubHQ_INDUSTRYSORT()
{
    OnLevel1([](QuoteStore::TQuoteStore& store) { store.UnsubHQ_INDUSTRYSORT(); });
}

// The one unsubscription that takes an argument: the address number tells the store which one is
// meant.
void TStoreQuoteRequests::UnsubZjFlowsNowRealData(int addressNo)
{
    OnLevel1([&](QuoteStore::TQuoteStore& store) { store.UnsubZjFlowsNowRealData(addressNo); });
}

void TStoreQuoteRequests::UnsubNowData()
{
    OnLevel1([](QuoteStore::TQuoteStore& store) { store.UnsubNowData(); });
}

void TStoreQuoteRequests::UnsubRedGreen()
{
    OnLevel1([](QuoteStore::TQuoteStore& store) { store.UnsubRedGreen(); });
}

void TStoreQuoteRequests::UnsubHQ_UpSpeedInduData()
{
    OnLevel1([](QuoteStore::TQuoteStore& store) { store.UnsubHQ_UpSpeedInduData(); });
}

void TStoreQuoteRequests::UnsubHQ_UpSpeedData()
{
    OnLevel1([](QuoteStore::TQuoteStore& store) { store.UnsubHQ_UpSpeedData(); });
}

// Goes to the request object, while SendParaOneL2Data below goes to the store itself; a new
// request must use the helper for the object that declares it.
void TStoreQuoteRequests::SendHQ_L2RealMinData(int codeNum, int marketType)
{
    OnLevel2Requests([&](L2QuoteStore::TL2Requests& requests) { requests.SendHQ_L2RealMinData(codeNum, marketType); });
}

void TStoreQuoteRequests::SendHQ_L2IndexRealMinData(int codeNum, int marketType)
{
    OnLevel2Requests(
        [&](L2QuoteStore::TL2Requests& requests) { requests.SendHQ_L2IndexRealMinData(codeNum, marketType); });
}

void TStoreQuoteRequests::SendParaOneL2Data(int codeNum, int marketType)
{
    OnLevel2([&](L2QuoteStore::TL2QuoteStore& store) { store.SendParaOneL2Data(codeNum, marketType); });
}

void TStoreQuoteRequests::SendHQ_DDerStatL2Data(int codeNum, int marketType)
{
    OnLevel2([&](L2QuoteStore::TL2QuoteStore& store) { store.SendHQ_DDerStatL2Data(codeNum, marketType); });
}

// The statistics requests use the request object; the hold data requests of similar name, further
// down, use the store.
void TStoreQuoteRequests::SendHQ_L2MainHoldStatData(int codeNum, int marketType)
{
    OnLevel2Requests(
        [&](L2QuoteStore::TL2Requests& requests) { requests.SendHQ_L2MainHoldStatData(codeNum, marketType); });
}

void TStoreQuoteRequests::SendHQ_L2DisperseHoldStatData(int codeNum, int marketType)
{
    OnLevel2Requests(
        [&](L2QuoteStore::TL2Requests& requests) { requests.SendHQ_L2DisperseHoldStatData(codeNum, marketType); });
}

// The period stands before the market type and the flag last. An int and a bool convert to each
// other silently, so swapping the last two would still compile.
void TStoreQuoteRequests::SendHQ_L2MainHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet)
{
    OnLevel2(
        [&](L2QuoteStore::TL2QuoteStore& store) { store.SendHQ_L2MainHoldData(codeNum, period, marketType, quiet); });
}

void TStoreQuoteRequests::SendHQ_L2DisperseHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet)
{
    OnLevel2([&](L2QuoteStore::TL2QuoteStore& store) {
        store.SendHQ_L2DisperseHoldData(codeNum, period, marketType, quiet);
    });
}

// The last flag is loadLocal here but quiet in the two hold requests above; both are bool, so the
// compiler does not tell them apart.
void TStoreQuoteRequests::SendHQ_DDEL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal)
{
    OnLevel2(
        [&](L2QuoteStore::TL2QuoteStore& store) { store.SendHQ_DDEL2Data(codeNum, period, marketType, loadLocal); });
}

void TStoreQuoteRequests::SendParaL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal)
{
    OnLevel2(
        [&](L2QuoteStore::TL2QuoteStore& store) { store.SendParaL2Data(codeNum, period, marketType, loadLocal); });
}

// From here on the unsubscriptions take no code: the caller cannot end the subscription of a
// single code through them.
void TStoreQuoteRequests::UnsubHQ_LEAVEORDERL2()
{
    OnLevel2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubHQ_LEAVEORDERL2(); });
}

void TStoreQuoteRequests::UnsubSZHQ_L2Now()
{
    OnLevel2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubSZHQ_L2Now(); });
}

void TStoreQuoteRequests::UnsubHQ_DEALL2()
{
    OnLevel2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubHQ_DEALL2(); });
}

// Separate from UnsubHQ_DEALL2, and neither calls the other; a caller that wants both ended must
// call both.
void TStoreQuoteRequests::UnsubSZHQ_DEALL2()
{
    OnLevel2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubSZHQ_DEALL2(); });
}

void TStoreQuoteRequests::UnsubHQ_ORDERQUEUELS2()
{
    OnLevel2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubHQ_ORDERQUEUELS2(); });
}

void TStoreQuoteRequests::UnsubSZHQ_ORDERQUEUELS2()
{
    OnLevel2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubSZHQ_ORDERQUEUELS2(); });
}

// The buy and sell queues are ended separately, as are their SZHQ forms, which makes four calls
// for the plain queues.
void TStoreQuoteRequests::UnsubHQ_ORDERQUEUELB2()
{
    OnLevel2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubHQ_ORDERQUEUELB2(); });
}

void TStoreQuoteRequests::UnsubSZHQ_ORDERQUEUELB2()
{
    OnLevel2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubSZHQ_ORDERQUEUELB2(); });
}

// The big-order queues have one call per side and no SZHQ form in this interface.
void TStoreQuoteRequests::UnsubHQ_ORDERQUEUELBIGB2()
{
    OnLevel2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubHQ_ORDERQUEUELBIGB2(); });
}

void TStoreQuoteRequests::UnsubHQ_ORDERQUEUELBIGS2()
{
    OnLevel2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubHQ_ORDERQUEUELBIGS2(); });
}

}  // namespace IntradayChartL2
