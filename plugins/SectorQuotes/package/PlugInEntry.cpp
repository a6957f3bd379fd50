// The entry routines through which the host loads the categorised quote
// package by name. Nothing escapes them: an error is reported to
// DebugServers and what was done before it stays done.
#include "SectorQuotes/form/SectorQuotesWL.h"
#include "SectorQuotes/package/AddressItems.h"
#include "SectorQuotes/package/DataModuleOwner.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

namespace {

using namespace SectorQuotes;
using ZorPlugInterface::AddressServices;
using ZorPlugInterface::IAddressItemPtr;

const QString SectorQuotesPackageName = QStringLiteral("SectorQuotes");
const QString SectorQuotesUnitName = QStringLiteral("SectorQuotesUnit");
const QString SectorQuotesMyStocks = QStringLiteral("我的自选");
const QString SectorQuotesMyStocksCommand = QStringLiteral("(06)");
constexpr std::uint16_t SectorQuotesVkF6 = 117;

IAddressItemPtr* const SectorQuotesPages[] = {
    &SectorQuotesAddressItem, &AHPriceAddressItem,        &CWAddressItem,      &TJAddressItem,      &SelectedSectorQuotesAddressItem,
    &SectorQuotesBKAddressItem, &BKHYAddressItem, &ZXGSortAddressItem, &DDEPageAddressItem};

// Pages that take the host's update calls.
bool SectorQuotesTakesUpdates(const IAddressItemPtr& page)
{
    return page == SectorQuotesAddressItem || page == AHPriceAddressItem || page == BKHYAddressItem
           || page == ZXGSortAddressItem;
}

void MakePages()
{
    SectorQuotesAddressItem = std::make_shared<TSectorQuotesAddressItem>();
    AHPriceAddressItem = std::make_shared<TAHPriceAddressItem>();
    CWAddressItem = std::make_shared<TCWAddressItem>();
    TJAddressItem = std::make_shared<TTJAddressItem>();
    SelectedSectorQuotesAddressItem = std::make_shared<TInputSelectedSectorQuotesAddress>();
    SectorQuotesBKAddressItem = std::make_shared<TSectorQuotesBKAddressItem>();
    BKHYAddressItem = std::make_shared<TBKHYAddressItem>();
    ZXGSortAddressItem = std::make_shared<TZXGSortAddressItem>();
    DDEPageAddressItem = std::make_shared<TDDEPageAddressItem>();
    for (IAddressItemPtr* page : SectorQuotesPages) {
        if (SectorQuotesTakesUpdates(*page))
            AddressServices->RegisterUpdateAddress(*page);
        else
            AddressServices->RegisterAddress(*page);
    }
}

// F6 and the typing code 06 enter the quote page on the user's stocks.
void RegisterMyStockKeys()
{
    const int addressNo = SectorQuotesAddressItem->GetAddressNo();
    if (ZorPlugInterface::THotKeyItems* hotKeys = ZorPlugInterface::GetHotKeyManage())
        hotKeys->RegisterHotKey(SectorQuotesVkF6, 0, addressNo, SectorQuotesMyStocks);
    if (const auto keys = ZorPlugInterface::KeyCodeServices.get())
        keys->RegisterKeyCommand(SectorQuotesMyStocksCommand, SectorQuotesMyStocks, addressNo, SectorQuotesMyStocks);
}

void Enter()
{
    // A second entry keeps the pages it registered before.
    if (AddressServices && !SectorQuotesAddressItem) {
        MakePages();
        RegisterMyStockKeys();
    }
    CreateSectorQuotesDM();
}

// The hot keys are the host's table: F6 stays there and reaches nothing
// while the page is not registered.
void UnregisterMyStockKeys()
{
    const auto keys = ZorPlugInterface::KeyCodeServices.get();
    if (!keys)
        return;
    for (int command = 61; command <= 69; ++command)
        keys->UnRegisterKeyCommand(u'(' + QString::number(command) + u')');
    keys->UnRegisterKeyCommand(SectorQuotesMyStocksCommand);
}

void TakeBackPages()
{
    UnregisterMyStockKeys();
    for (IAddressItemPtr* page : SectorQuotesPages) {
        if (*page && AddressServices)
            AddressServices->UnRegisterAddress(*page);
        page->reset();
    }
}

void Exit()
{
    FreeSectorQuotesWL();
    FreeSectorQuotesDM();
}

}  // namespace

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "分类报价插件";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInVersion()
{
    return "3.0.0.0";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInEnter()
{
    ZorPlugInterface::RunGuarded(SectorQuotesPackageName, SectorQuotesUnitName, QStringLiteral("GetPlugInEnter"), Enter);
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    // The window and the module go even when taking a page back fails: the
    // package is unloaded right after.
    ZorPlugInterface::RunGuarded(SectorQuotesPackageName, SectorQuotesUnitName, QStringLiteral("GetPlugInExit"),
                                 TakeBackPages);
    ZorPlugInterface::RunGuarded(SectorQuotesPackageName, SectorQuotesUnitName, QStringLiteral("GetPlugInExit"), Exit);
    return "";
}
