/*
 * Carries the my-stock operations to the terminal's global services. Methods that need a service
 * fetch it again on each call and test it, so nothing is cached and the object may exist before
 * the services do. Without a service, reads return an empty or neutral value and writes return
 * false. The deletion helper on top works through the interface alone, so it runs with any
 * implementation.
 */
#include "SectorQuotes/mystocks/MyStockServices.h"

#include "QuoteStore/groups/GroupLines.h"
#include "QuoteStore/groups/StockGroup.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"

namespace SectorQuotes {

namespace {

constexpr int MyStockServicesServerGroup = 1;

}  // namespace

void DeleteSavedMyStocksFromServer(TMyStockServices& services, const QStringList& codeNums)
{
    // A login name that is empty or not numeric becomes user number 0.
    const int userNum = services.LoginUserName().trimmed().toInt();
    for (const QString& codeNum : codeNums)
        services.DeleteFromServer(userNum, services.ServerCode(codeNum), services.MarketType(codeNum),
                                  MyStockServicesServerGroup);
}

QStringList TStoreMyStockServices::GroupLines(const QString& group)
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store ? store->StockGroup().GetGroupCodeNumListEx(group) : QStringList();
}

bool TStoreMyStockServices::SaveGroupLines(const QString& group, const QStringList& lines)
{
    const auto store = QuoteStore::QuoteStore5.get();
    // False covers both a missing store and a refused save; callers cannot tell them apart.
    return store && store->StockGroup().SaveOneGroupEx(group, lines);
}

std::vector<int> TStoreMyStockServices::GroupCodes(const QString& group)
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store ? store->StockGroup().GetGroupCodeNumList(group) : std::vector<int>();
}

bool TStoreMyStockServices::SaveGroupCodes(const QString& group, const std::vector<int>& codes, bool send)
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store && store->StockGroup().SaveOneGroup(group, codes, send);
}

bool TStoreMyStockServices::DeleteGroup(const QString& group)
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store && store->StockGroup().DeleteGroupFile(group);
}

bool TStoreMyStockServices::EnsureGroup(const QString& group)
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store && store->StockGroup().EnsureGroupFile(group);
}

void TStoreMyStockServices::DeleteFromServer(int userNum, const QString& code, int marketType, int groupId)
{
    // There is no result, so without a store the deletion is dropped silently.
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->StockGroup().DeleteMySrockFromServer(userNum, code, marketType, groupId);
}

QString TStoreMyStockServices::ServerCode(const QString& codeNum)
{
    // Needs no store, only the number; surrounding blanks are ignored and unreadable text counts
    // as 0.
    return QuoteStore::ServerListCode(codeNum.trimmed().toInt());
}

void TStoreMyStockServices::SendMystockList(const QString& params)
{
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->SendMystockList(params);
}

void TStoreMyStockServices::TreatmentOldGroupData(const QString& group)
{
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->StockGroup().TreatmentOldGroupData(group);
}

QString TStoreMyStockServices::CodeNumOfText(const QString& codeText)
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store ? store->StockGroup().GetCodeNum(codeText) : QString();
}

double TStoreMyStockServices::PrevClose(const QString& codeNum)
{
    const auto store = QuoteStore::QuoteStore5.get();
    // Either the store or the security's data may be missing. Both cases end in 0.0, which a newly
    // added line then records as "0.00".
    const auto stock = store ? store->GetStockData(codeNum.toInt()) : nullptr;
    return stock ? stock->GetNowData().PrevClose : 0.0;
}

int TStoreMyStockServices::MarketType(const QString& codeNum)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // The fallback -1 differs from the index markets 9 and 19, so AddToMyStock does not refuse a
    // code merely because this service is absent.
    return codes ? codes->GetMarketType(codeNum) : -1;
}

QString TStoreMyStockServices::LoginUserName()
{
    const auto behaviour = ZorPlugInterface::UserBehaviorProc.get();
    return behaviour ? behaviour->GetLoginUserName() : QString();
}

}  // namespace SectorQuotes
