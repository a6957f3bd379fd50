/*
 * Forwards board selection, group look-ups, data requests and unsubscriptions to two quote store
 * modules, either of which may be absent when a call comes. A method wraps its work in a lambda
 * and gives it to Level1, to Level2Requests, or to Level2 where a level-2 result is wanted. These
 * fetch the module pointer and pass it to OnModule, which runs the lambda or falls back to an
 * empty result. The class keeps no state of its own, so what a look-up returns depends on the
 * selection and replies that the modules hold.
 */
#include "SectorQuotes/datamodule/StoreDataCentres.h"

#include "L2QuoteStore/lists/L2ListFeed.h"
#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"
#include "L2QuoteStore/wire/L2Requests.h"
#include "QuoteStore/groups/StockGroup.h"
#include "QuoteStore/module/QuoteStore.h"

#include <memory>
#include <type_traits>

namespace SectorQuotes {

namespace {

// Runs body on the module when it is there, holding it meanwhile; a look-up
// without it gives an empty result.
template <typename TModule, typename TBody>
auto OnModule(const std::shared_ptr<TModule>& module, TBody body)
{
    using TResult = decltype(body(*module));
    // Many of the lambdas passed in capture their caller's arguments by reference. That holds
    // because body runs here, before OnModule returns, and is not stored for later.
    if (module)
        return body(*module);
    // For a void body this branch is dropped at compile time, so sends and look-ups can share one
    // helper. Otherwise TResult{} gives an empty vector or list. The lambdas declare no return
    // type and so return by value, which keeps TResult from being a reference.
    if constexpr (!std::is_void_v<TResult>)
        return TResult{};
}

// The pointer is fetched at each call and not cached, so a module that comes or goes between two
// calls is noticed by the next one.
template <typename TBody>
auto Level1(TBody body)
{
    return OnModule(QuoteStore::QuoteStore5.get(), body);
}

template <typename TBody>
auto Level2(TBody body)
{
    return OnModule(L2QuoteStore::L2QuoteStoreModule.get(), body);
}

// The inner lambda returns nothing, so a result of body would be lost here; a look-up has to use
// Level2.
template <typename TBody>
void Level2Requests(TBody body)
{
    Level2([&](L2QuoteStore::TL2QuoteStore& store) { body(store.L2Requests()); });
}

}  // namespace

void TStoreDataCentres::SetCurBoardID(const QString& pidText, const QString& boardIdText, const QString& customName)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SetCurBoardID(pidText, boardIdText, customName); });
}

// Takes no board argument: the answer is for the board that the module holds as current, so
// SetCurBoardID has to come first.
std::vector<int> TStoreDataCentres::BoardCodeNums()
{
    return Level1([](QuoteStore::TQuoteStore& store) { return store.GetCurBoardCodeNums(); });
}

// An empty vector can also mean that the level-1 module is absent, so it does not prove that the
// group has no codes.
std::vector<int> TStoreDataCentres::GroupCodeNums(const QString& group)
{
    return Level1([&](QuoteStore::TQuoteStore& store) { return store.StockGroup().GetGroupCodeNumList(group); });
}

QStringList TStoreDataCentres::GroupLines(const QString& group)
{
    return Level1([&](QuoteStore::TQuoteStore& store) { return store.StockGroup().GetGroupCodeNumListEx(group); });
}

void TStoreDataCentres::SendGridDataList(int addressNo, const QString& codes)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendGridDataList(addressNo, codes); });
}

void TStoreDataCentres::SendHQ_TypeSort(int addressNo, const QString& page)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendHQ_TypeSort(addressNo, page); });
}

void TStoreDataCentres::SendHQ_AhType(int addressNo, const QString& codes, bool shenzhen)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.SendHQ_AhType(addressNo, codes, shenzhen); });
}

void TStoreDataCentres::CloseAHData(int addressNo)
{
    Level1([&](QuoteStore::TQuoteStore& store) { store.CloseAHData(addressNo); });
}

void TStoreDataCentres::UnsubGridDatalist()
{
    Level1([](QuoteStore::TQuoteStore& store) { store.UnsubGridDatalist(); });
}

void TStoreDataCentres::UnsubHQ_TYPESORT()
{
    Level1([](QuoteStore::TQuoteStore& store) { store.UnsubHQ_TYPESORT(); });
}

void TStoreDataCentres::UnsubHQ_AHType()
{
    Level1([](QuoteStore::TQuoteStore& store) { store.UnsubHQ_AHType(); });
}

std::vector<int> TStoreDataCentres::GetGridTypeSortCodeNumList()
{
    return Level1([](QuoteStore::TQuoteStore& store) { return store.GetGridTypeSortCodeNumList(); });
}

// The level-2 request takes the text alone, so the page's address number ends here; the other four
// level-2 sends drop it in the same way.
void TStoreDataCentres::SendBigGridDataList(int /*addressNo*/, const QString& codes)
{
    Level2Requests([&](L2QuoteStore::TL2Requests& requests) { requests.SendBigGridDataList(codes); });
}

void TStoreDataCentres::SendHQ_BigTYPESORT(int /*addressNo*/, const QString& page)
{
    Level2Requests([&](L2QuoteStore::TL2Requests& requests) { requests.SendHQ_BigTYPESORT(page); });
}

void TStoreDataCentres::SendHQ_L2DDEDataTypeData(int /*addressNo*/, const QString& codes)
{
    Level2Requests([&](L2QuoteStore::TL2Requests& requests) { requests.SendHQ_L2DDEDataTypeData(codes); });
}

void TStoreDataCentres::SendHQ_L2DDEData(int /*addressNo*/, const QString& page)
{
    Level2Requests([&](L2QuoteStore::TL2Requests& requests) { requests.SendHQ_L2DDEData(page); });
}

void TStoreDataCentres::SendSZ_STOCKPRENAMELIST(int /*addressNo*/, const QString& codes)
{
    Level2Requests([&](L2QuoteStore::TL2Requests& requests) { requests.SendSZ_STOCKPRENAMELIST(codes); });
}

void TStoreDataCentres::UnsubSZ_STOCKPRENAMELIST()
{
    Level2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubSZ_STOCKPRENAMELIST(); });
}

void TStoreDataCentres::UnsubHQ_L2DDEDATATYPE()
{
    Level2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubHQ_L2DDEDATATYPE(); });
}

void TStoreDataCentres::UnsubHQ_BigSort()
{
    Level2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubHQ_BigSort(); });
}

void TStoreDataCentres::UnsubHQ_BigNow()
{
    Level2Requests([](L2QuoteStore::TL2Requests& requests) { requests.UnsubHQ_BigNow(); });
}

// Reads from Lists(), not from L2Requests(): requests go out through one object and the codes are
// read from another.
std::vector<int> TStoreDataCentres::GetL2BigGridTypeSortCodeNumList()
{
    return Level2([](L2QuoteStore::TL2QuoteStore& store) {
        return store.Lists().GetL2BigGridTypeSortCodeNumList();
    });
}

std::vector<int> TStoreDataCentres::GetL2DDEGridTypeSortCodeNumList()
{
    return Level2([](L2QuoteStore::TL2QuoteStore& store) {
        return store.Lists().GetL2DDEGridTypeSortCodeNumList();
    });
}

}  // namespace SectorQuotes
