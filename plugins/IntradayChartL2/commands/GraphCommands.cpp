/*
 * Holds one shared object for each of the chart's commands and connects them to the host's address
 * service. InstallAddresss makes the objects and then adds them in the order of one table;
 * UnInstallAddresss takes them out again in the order of a second table. Both tables hold the
 * addresses of the global pointers, so the loops read whatever object a global holds at that
 * moment. The globals keep the objects alive after removal. CommandStr, GOutEnter and IsEnter are
 * state that the commands share with other parts of the chart.
 */
#include "IntradayChartL2/commands/GraphCommands.h"

#include "IntradayChartL2/commands/CommandItems.h"
#include "IntradayChartL2/commands/MinuteCommands.h"
#include "IntradayChartL2/commands/PaneCommands.h"
#include "IntradayChartL2/commands/QuanCommands.h"
#include "IntradayChartL2/commands/ShortcutCommands.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <array>

namespace IntradayChartL2 {

using ZorPlugInterface::IAddressItemPtr;

// These pointers are empty until MakeItems runs, so code that may run before InstallAddresss has
// to test them. A new command needs an extern declaration in the header, a definition here, a line
// in MakeItems and an entry in both order tables, whose size of 48 grows with it.
IAddressItemPtr GraphsAddress;
IAddressItemPtr DDEAddress;
IAddressItemPtr SetKeyPressAddress;
IAddressItemPtr ZLCCAddress;
IAddressItemPtr ParamSetAddressItem;
IAddressItemPtr VParamSetAddressItem;
IAddressItemPtr DrawLinesAddressItem;
IAddressItemPtr KLineTypeAddressItem;
IAddressItemPtr DisplayModeAddressItem;
IAddressItemPtr FQAddressItem;
IAddressItemPtr AutoFQAddressItem;
IAddressItemPtr MAAddressItem;
IAddressItemPtr MASetAddressItem;
IAddressItemPtr CMFBAddressItem;
IAddressItemPtr HistoryPrioidAddressItem;
IAddressItemPtr SaleOfQueueAddressItem;
IAddressItemPtr BigQueueAddressItem;
IAddressItemPtr BigOrderAddressItem;
IAddressItemPtr L2LeaveAddressItem;
IAddressItemPtr L2DealAddressItem;
IAddressItemPtr Level2AddressItem;
IAddressItemPtr QYDDTJQueueAddressItem;
IAddressItemPtr CJFBQueueAddressItem;
IAddressItemPtr Level1AddressItem;
IAddressItemPtr HqInfoAddressItem;
IAddressItemPtr MultDaysAddressItem;
IAddressItemPtr MultStock;
IAddressItemPtr MultStockMultDaysItem;
IAddressItemPtr DelMultStockItem;
IAddressItemPtr MultIndexItem;
IAddressItemPtr MultWarrItem;
IAddressItemPtr SRFQAddressItem;
IAddressItemPtr MultKLineItem;
IAddressItemPtr ICIEnterAddressItem;
IAddressItemPtr RelaAcitveEnterAddressItem;
IAddressItemPtr OrderTotalItem;
IAddressItemPtr MMJJAddress;
IAddressItemPtr MMZLAddress;
IAddressItemPtr IndexMMZLAddress;
IAddressItemPtr BigOrderInAddress;
IAddressItemPtr BigOrderOutAddress;
IAddressItemPtr BigOrderDiffAddress;
IAddressItemPtr BigOrderEnergyAddress;
IAddressItemPtr AccumBigOrderAddress;
IAddressItemPtr AreaFundClearAreaStatAddress;
IAddressItemPtr RedGreenAddress;
IAddressItemPtr ShowL2Address;
IAddressItemPtr OperateLine;

// Empty at start, which stands for no indicator chosen yet.
QString CommandStr;
// One flag for the whole plug-in, not one per command: whoever sets it has to clear it again when
// the entry ends, or the K-line page would go on turning away codes other than "000001".
bool GOutEnter = false;
bool IsEnter = false;

namespace {

// The host lists the items in this order.
const std::array<IAddressItemPtr*, 48> InstallOrder{
        &GraphsAddress,
        &DDEAddress,
        &SetKeyPressAddress,
        &ZLCCAddress,
        &ParamSetAddressItem,
        &VParamSetAddressItem,
        &DrawLinesAddressItem,
        &KLineTypeAddressItem,
        &DisplayModeAddressItem,
        &FQAddressItem,
        &AutoFQAddressItem,
        &MAAddressItem,
        &MASetAddressItem,
        &CMFBAddressItem,
        &HistoryPrioidAddressItem,
        &SaleOfQueueAddressItem,
        &BigQueueAddressItem,
        &BigOrderAddressItem,
        &L2LeaveAddressItem,
        &L2DealAddressItem,
        &Level2AddressItem,
        &QYDDTJQueueAddressItem,
        &CJFBQueueAddressItem,
        &Level1AddressItem,
        &HqInfoAddressItem,
        &MultDaysAddressItem,
        &MultStock,
        &MultStockMultDaysItem,
        &DelMultStockItem,
        &MultIndexItem,
        &MultWarrItem,
        &SRFQAddressItem,
        &MultKLineItem,
        &ICIEnterAddressItem,
        &RelaAcitveEnterAddressItem,
        &OrderTotalItem,
        &MMJJAddress,
        &MMZLAddress,
        &IndexMMZLAddress,
        &BigOrderInAddress,
        &BigOrderOutAddress,
        &BigOrderDiffAddress,
        &BigOrderEnergyAddress,
        &AccumBigOrderAddress,
        &AreaFundClearAreaStatAddress,
        &RedGreenAddress,
        &ShowL2Address,
        &OperateLine};

// Removal has its own order and is not the install order backwards: the quote and level-2 items go
// first, starting with HqInfoAddressItem, and GraphsAddress, first to be installed, comes
// eleventh. Both tables must name the same 48 globals, since an item left out here would stay
// registered. The size has to match the number of entries too: a shorter list still compiles, but
// fills the rest with null pointers, which the loops would dereference.
const std::array<IAddressItemPtr*, 48> UnInstallOrder{
        &HqInfoAddressItem,
        &Level1AddressItem,
        &QYDDTJQueueAddressItem,
        &CJFBQueueAddressItem,
        &Level2AddressItem,
        &L2DealAddressItem,
        &L2LeaveAddressItem,
        &BigOrderAddressItem,
        &BigQueueAddressItem,
        &SaleOfQueueAddressItem,
        &GraphsAddress,
        &ParamSetAddressItem,
        &VParamSetAddressItem,
        &DrawLinesAddressItem,
        &KLineTypeAddressItem,
        &DisplayModeAddressItem,
        &FQAddressItem,
        &AutoFQAddressItem,
        &MAAddressItem,
        &MASetAddressItem,
        &CMFBAddressItem,
        &HistoryPrioidAddressItem,
        &MultDaysAddressItem,
        &MultStock,
        &MultStockMultDaysItem,
        &DelMultStockItem,
        &MultIndexItem,
        &MultWarrItem,
        &SRFQAddressItem,
        &MultKLineItem,
        &ICIEnterAddressItem,
        &RelaAcitveEnterAddressItem,
        &DDEAddress,
        &ZLCCAddress,
        &OrderTotalItem,
        &MMJJAddress,
        &MMZLAddress,
        &IndexMMZLAddress,
        &SetKeyPressAddress,
        &BigOrderInAddress,
        &BigOrderOutAddress,
        &BigOrderDiffAddress,
        &BigOrderEnergyAddress,
        &AccumBigOrderAddress,
        &AreaFundClearAreaStatAddress,
        &RedGreenAddress,
        &ShowL2Address,
        &OperateLine};

// Builds the objects here and not in the definitions of the globals, so no command is constructed
// before InstallAddresss asks for it. Each assignment replaces what the global held and drops that
// reference.
void MakeItems()
{
    GraphsAddress = std::make_shared<TGraphsAddress>();
    DDEAddress = std::make_shared<TDDEAddress>();
    SetKeyPressAddress = std::make_shared<TSetKeyPressAddress>();
    ZLCCAddress = std::make_shared<TZLCCAddress>();
    ParamSetAddressItem = std::make_shared<TParamSetAddressItem>();
    VParamSetAddressItem = std::make_shared<TVParamSetAddressItem>();
    DrawLinesAddressItem = std::make_shared<TDrawLinesAddressItem>();
    KLineTypeAddressItem = std::make_shared<TKLineTypeAddressItem>();
    DisplayModeAddressItem = std::make_shared<TDisplayModeAddressItem>();
    FQAddressItem = std::make_shared<TFQAddressItem>();
    AutoFQAddressItem = std::make_shared<TAutoFQAddressItem>();
    MAAddressItem = std::make_shared<TMAAddressItem>();
    MASetAddressItem = std::make_shared<TMASetAddressItem>();
    CMFBAddressItem = std::make_shared<TCMFBAddressItem>();
    HistoryPrioidAddressItem = std::make_shared<THistoryPrioidAddressItem>();
    SaleOfQueueAddressItem = std::make_shared<TSaleOfQueueAddressItem>();
    BigQueueAddressItem = std::make_shared<TBigQueueAddressItem>();
    BigOrderAddressItem = std::make_shared<TBigOrderAddressItem>();
    L2LeaveAddressItem = std::make_shared<TL2LeaveAddressItem>();
    L2DealAddressItem = std::make_shared<TL2DealAddressItem>();
    Level2AddressItem = std::make_shared<TLevel2AddressItem>();
    QYDDTJQueueAddressItem = std::make_shared<TQYDDTJQueueAddressItem>();
    CJFBQueueAddressItem = std::make_shared<TCJFBQueueAddressItem>();
    Level1AddressItem = std::make_shared<TLevel1AddressItem>();
    HqInfoAddressItem = std::make_shared<THqInfoAddressItem>();
    MultDaysAddressItem = std::make_shared<TMultDaysAddressItem>();
    // This global lacks the Item ending of its class TMultStockItem; the order tables refer to it
    // by the short name.
    MultStock = std::make_shared<TMultStockItem>();
    MultStockMultDaysItem = std::make_shared<TMultStockMultDaysItem>();
    DelMultStockItem = std::make_shared<TDelMultStockItem>();
    // This command and the warrant one below share TOverlayAddressItem and differ only in name,
    // menu item and the window method they call.
    MultIndexItem = std::make_shared<TMultIndexItem>();
    MultWarrItem = std::make_shared<TMultWarrItem>();
    SRFQAddressItem = std::make_shared<TSRFQAddressItem>();
    MultKLineItem = std::make_shared<TMultKLineItem>();
    // This item and the next share TOuterPanelAddressItem and differ only in what their
    // constructors pass to it.
    ICIEnterAddressItem = std::make_shared<TICIEnterAddressItem>();
    RelaAcitveEnterAddressItem = std::make_shared<TRelaAcitveEnterAddressItem>();
    OrderTotalItem = std::make_shared<TOrderTotalItem>();
    // The three lower-tab commands starting here share TMinuteTabAddress, which gets the tab, the
    // code test and the sample code from each constructor.
    MMJJAddress = std::make_shared<TMMJJAddress>();
    MMZLAddress = std::make_shared<TMMZLAddress>();
    IndexMMZLAddress = std::make_shared<TIndexMMZLAddress>();
    BigOrderInAddress = std::make_shared<TBigOrderInAddress>();
    BigOrderOutAddress = std::make_shared<TBigOrderOutAddress>();
    BigOrderDiffAddress = std::make_shared<TBigOrderDiffAddress>();
    BigOrderEnergyAddress = std::make_shared<TBigOrderEnergyAddress>();
    AccumBigOrderAddress = std::make_shared<TAccumBigOrderAddress>();
    AreaFundClearAreaStatAddress = std::make_shared<TAreaFundClearAreaStatAddress>();
    RedGreenAddress = std::make_shared<TRedGreenAddress>();
    ShowL2Address = std::make_shared<TShowL2Address>();
    OperateLine = std::make_shared<TOperateLineAddress>();
}

}  // namespace

// Call UnInstallAddresss before installing a second time. MakeItems puts new objects into the
// globals, and removal passes on only what the globals hold then, so the earlier objects could no
// longer be handed to UnRegisterAddress. The host's address service must be available by now.
void InstallAddresss()
{
    // Has to come before the loop, which would otherwise hand empty pointers to the host.
    MakeItems();
    const auto addresses = ZorPlugInterface::AddressServices.get();
    // The table entry is a pointer to the global, so one dereference gives the shared pointer to
    // the item, here the one MakeItems has just stored. GraphsAddress goes in first and
    // OperateLine last.
    for (const IAddressItemPtr* item : InstallOrder)
        addresses->AddAddressItem(*item);
}

// Only ends the registration: the globals are not reset, so code that still holds or reads them
// finds live objects. Before any install all the globals are empty and the call changes nothing.
void UnInstallAddresss()
{
    // The service is fetched anew and not kept from the install, so its absence at this point is
    // noticed.
    const auto addresses = ZorPlugInterface::AddressServices.get();
    if (!addresses)
        return;
    // The test looks at the global's shared pointer, not at the table entry, and skips items that
    // were never made.
    for (const IAddressItemPtr* item : UnInstallOrder)
        if (*item)
            addresses->UnRegisterAddress(*item);
}

}  // namespace IntradayChartL2
