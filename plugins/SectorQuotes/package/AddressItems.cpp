/*
 * Connects the host's page entries to the quote window and to two dialogs. The main quote page
 * does the full entry: it gets or makes the window, puts its panel into the host, activates the
 * data module and passes the parameter to the form. The A+H, own-stock and DDE pages only redirect
 * to it through the address services, while the industry page drives the window directly. Window,
 * data module and host services are looked up at each use, and null checks let a step drop out
 * where one is absent.
 */
#include "SectorQuotes/package/AddressItems.h"

#include "SectorQuotes/boardlist/DefineBKDialog.h"
#include "SectorQuotes/datamodule/SectorQuotesDM.h"
#include "SectorQuotes/form/FrmSecQuotes.h"
#include "SectorQuotes/form/SectorQuotesWL.h"
#include "SectorQuotes/package/DataModuleOwner.h"
#include "SectorQuotes/package/HostFacts.h"
#include "SectorQuotes/mystocks/MyStockServices.h"
#include "SectorQuotes/mystockeditor/SectorGatherExDialog.h"
#include "SectorQuotes/tabs/DataTabs.h"
#include "SectorQuotes/tabs/KindMenus.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace SectorQuotes {

using ZorPlugInterface::AddressServices;
using ZorPlugInterface::IAddressItemPtr;
using ZorPlugInterface::NoHotKey;

IAddressItemPtr SectorQuotesAddressItem;
IAddressItemPtr AHPriceAddressItem;
IAddressItemPtr CWAddressItem;
IAddressItemPtr TJAddressItem;
IAddressItemPtr SelectedSectorQuotesAddressItem;
IAddressItemPtr SectorQuotesBKAddressItem;
IAddressItemPtr BKHYAddressItem;
IAddressItemPtr ZXGSortAddressItem;
IAddressItemPtr DDEPageAddressItem;

namespace {

void AddressItemsEnter(const QString& name, const QString& param)
{
    // Without address services the request is dropped silently, so a caller can't assume that the
    // page was entered.
    if (const auto addresses = AddressServices.get())
        addresses->EnterAddressByName(name, param);
}

// The host themes the form before it shows.
void AddressItemsPrepareForm()
{
    const auto system = ZorPlugInterface::PlugSystemInfo.get();
    if (TSectorQuotesWL* window = SectorQuotesWL(); window && system)
        system->PrepareWindow(&window->Form());
}

void AddressItemsShowPanel(TSectorQuotesWL& window)
{
    if (const auto system = ZorPlugInterface::PlugSystemInfo.get())
        system->ShowPanelPage(&window.BasePN());
}

// The quote window, when there is one, shows the user's boards as they are now.
void RebuildQuoteWindowBoards()
{
    if (TSectorQuotesWL* window = SectorQuotesWL())
        window->Form().KindMenus().CreateCustomPMEx();
}

}  // namespace

TBaseSectorQuotesAddressItem::TBaseSectorQuotesAddressItem(const QString& name, const QString& keyCommand,
                                                           bool reciveCodeListNotice)
    : TAddressItem(name, NoHotKey, keyCommand, reciveCodeListNotice, true)
{
}

bool TBaseSectorQuotesAddressItem::GetIsWorkState()
{
    // An existing window isn't enough: after LeaveAddress has taken the panel back, the window may
    // still exist while the page no longer works.
    const TSectorQuotesWL* window = SectorQuotesWL();
    return window && window->PanelInHostPage();
}

void TBaseSectorQuotesAddressItem::LeaveAddress()
{
    // Module and window are checked separately, so one is still wound down when the other is
    // absent. Subscriptions go first, before the form leaves and the panel is taken back from the
    // host.
    if (TSectorQuotesDM* dm = SectorQuotesDM()) {
        dm->UnsubCommand();
        dm->SetActiveed(false);
    }
    if (TSectorQuotesWL* window = SectorQuotesWL()) {
        window->Form().Leave();
        window->TakeBackPanel();
    }
}

void TBaseSectorQuotesAddressItem::ChangeColorTheme()
{
    TAddressItem::ChangeColorTheme();
    if (TSectorQuotesWL* window = SectorQuotesWL())
        window->RefreshRzColor();
}

void TBaseSectorQuotesAddressItem::ChangeTheme(ZorPlugInterface::TChangeTypes types)
{
    TAddressItem::ChangeTheme(types);
    // Theme changes without ctFont end here, after the base class has handled them.
    if (!types.contains(ZorPlugInterface::ctFont))
        return;
    // GetIsWorkState is virtual, so for TSectorQuotesAddressItem the value passed is true only if
    // the data module exists too.
    if (TSectorQuotesWL* window = SectorQuotesWL())
        window->RefreshRzFont(GetIsWorkState());
}

TSectorQuotesAddressItem::TSectorQuotesAddressItem()
    : TBaseSectorQuotesAddressItem(SectorQuotesPageName, QString(), false)
{
    // This page takes the main form's panel; the other pages defined here are AT_NoVisible and act
    // through this page, the window or a dialog.
    FAddressType = ZorPlugInterface::AT_MainFormPanel;
}

void TSectorQuotesAddressItem::EnterAddress(const QString& param)
{
    // Init runs only on a window left from an earlier entry. The pointer is read before
    // CreateSectorQuotesWL, since afterwards a new window couldn't be told from an old one.
    TSectorQuotesWL* existing = SectorQuotesWL();
    if (existing)
        existing->Form().Init();
    TSectorQuotesWL& window = existing ? *existing : CreateSectorQuotesWL();
    TFrmSecQuotes& form = window.Form();
    // The form has the host's current code before InEnterAddress handles the parameter; the code
    // is empty when the code services are missing.
    form.SetCurCodeStr(HostCurrentCode());
    AddressItemsShowPanel(window);
    // Activation comes before InEnterAddress, and LeaveAddress reverses it. With no module the
    // panel still shows, but GetIsWorkState stays false.
    if (TSectorQuotesDM* dm = SectorQuotesDM()) {
        dm->SetActiveed(true);
        dm->SetAddressNo(GetAddressNo());
    }
    window.SetFChklastItem();
    form.InEnterAddress(param);
    AddressItemsPrepareForm();
    form.FocusEdit();
    window.RefreshRzColor();
}

void TSectorQuotesAddressItem::UpdateAddress(const QString& param)
{
    TBaseSectorQuotesAddressItem::UpdateAddress(param);
    AddressItemsPrepareForm();
}

bool TSectorQuotesAddressItem::GetIsWorkState()
{
    return SectorQuotesDM() && TBaseSectorQuotesAddressItem::GetIsWorkState();
}

TAHPriceAddressItem::TAHPriceAddressItem()
    : TAddressItem(QStringLiteral("分类报价A+H"), NoHotKey, QString(), false, true)
{
    FAddressType = ZorPlugInterface::AT_NoVisible;
}

void TAHPriceAddressItem::EnterAddress(const QString&)
{
    // The page's own parameter is ignored; the board caption is fixed.
    AddressItemsEnter(SectorQuotesPageName, QStringLiteral("沪A+H股"));
}

void TAHPriceAddressItem::UpdateAddress(const QString& param)
{
    TAddressItem::UpdateAddress(param);
    AddressItemsPrepareForm();
}

TBehaviorAddressItem::TBehaviorAddressItem(const QString& name)
    : TAddressItem(name, NoHotKey, QString(), false, true)
{
    FAddressType = ZorPlugInterface::AT_NoVisible;
}

void TBehaviorAddressItem::EnterAddress(const QString&)
{
    // Pairs with UserBehaviorEnd in LeaveAddress; neither call touches the window or the data
    // module.
    UserBehaviorBegin();
}

void TBehaviorAddressItem::LeaveAddress()
{
    UserBehaviorEnd();
}

TInputSelectedSectorQuotesAddress::TInputSelectedSectorQuotesAddress()
    : TAddressItem(QStringLiteral("添加自选股"), NoHotKey, QString(), false, true)
{
    FAddressType = ZorPlugInterface::AT_NoVisible;
}

void TInputSelectedSectorQuotesAddress::EnterAddress(const QString& param)
{
    // While fmSectorGatherEx is set, a later entry skips the setup and only calls Open with the
    // new parameter.
    if (!fmSectorGatherEx) {
        TSectorGatherExSetup setup = TfmSectorGatherEx::TerminalSetup();
        // The callback must be in place before the setup is moved into the dialog, as setup isn't
        // usable afterwards.
        setup.BoardsChanged = RebuildQuoteWindowBoards;
        const auto system = ZorPlugInterface::PlugSystemInfo.get();
        fmSectorGatherEx = new TfmSectorGatherEx(std::move(setup), system ? system->GetMainForm() : nullptr);
    }
    TfmSectorGatherEx::Open(param);
}

bool TInputSelectedSectorQuotesAddress::GetIsWorkState() { return fmSectorGatherEx != nullptr; }

void TInputSelectedSectorQuotesAddress::ChangeColorTheme()
{
    TAddressItem::ChangeColorTheme();
    if (fmSectorGatherEx)
        fmSectorGatherEx->LoadImageDatas();
}

TSectorQuotesBKAddressItem::TSectorQuotesBKAddressItem()
    : TAddressItem(QStringLiteral("自定义板块"), NoHotKey, QString(), false, true)
{
    FAddressType = ZorPlugInterface::AT_NoVisible;
}

// A board created or renamed there shows in the quote window's menus at once.
void TSectorQuotesBKAddressItem::EnterAddress(const QString&)
{
    // Declared before the dialog and so destroyed after it: the groups stay valid for as long as
    // the dialog built on them exists.
    TStoreMyStockServices groups;
    const auto system = ZorPlugInterface::PlugSystemInfo.get();
    TFrmDefineBK dialog(TFrmDefineBK::TerminalSetup(groups, RebuildQuoteWindowBoards),
                        system ? system->GetMainForm() : nullptr);
    // exec blocks in its own event loop, during which the host can still ask GetIsWorkState; the
    // flag makes it answer true just for that time.
    open_ = true;
    dialog.exec();
    open_ = false;
}

TBKHYAddressItem::TBKHYAddressItem()
    : TAddressItem(QStringLiteral("行业板块"), NoHotKey, QString(), false, true)
{
    FAddressType = ZorPlugInterface::AT_NoVisible;
}

void TBKHYAddressItem::EnterAddress(const QString& param)
{
    TSectorQuotesWL& window = CreateSectorQuotesWL();
    AddressItemsShowPanel(window);
    // The flag is set before SetTabCaption, so it already holds while the caption is being
    // handled.
    window.Form().SetIsAddrEnter(true);
    window.Form().SetTabCaption(param);
    FIn = true;
}

void TBKHYAddressItem::UpdateAddress(const QString& param)
{
    TAddressItem::UpdateAddress(param);
    AddressItemsPrepareForm();
}

TZXGSortAddressItem::TZXGSortAddressItem()
    : TAddressItem(QStringLiteral("我的自选"), NoHotKey, QStringLiteral("(69)"), true, true)
{
    FAddressType = ZorPlugInterface::AT_NoVisible;
}

void TZXGSortAddressItem::EnterAddress(const QString&)
{
    // Goes to the main page by the number that page holds, not by its caption. Nothing happens
    // before the main page is made or after the exit has reset it.
    const auto addresses = AddressServices.get();
    if (addresses && SectorQuotesAddressItem)
        addresses->EnterAddressByNo(SectorQuotesAddressItem->GetAddressNo(), QStringLiteral("811"));
}

void TZXGSortAddressItem::UpdateAddress(const QString& param)
{
    TAddressItem::UpdateAddress(param);
    AddressItemsPrepareForm();
}

TDDEPageAddressItem::TDDEPageAddressItem()
    : TAddressItem(QStringLiteral("DDE决策"), NoHotKey, QString(), false, true)
{
    FAddressType = ZorPlugInterface::AT_NoVisible;
}

void TDDEPageAddressItem::EnterAddress(const QString&)
{
    // With the function switched off the entry ends before any page change, so the user stays on
    // the current page.
    if (!FunctionSwitchOn(QStringLiteral("支持dde决策")))
        return;
    // The page must be entered first, because that entry can create the window on which SetDDEPage
    // then works. If there is still no window, the tab step is skipped.
    AddressItemsEnter(SectorQuotesPageName, QStringLiteral("沪深Ａ股"));
    if (TSectorQuotesWL* window = SectorQuotesWL())
        window->Form().SetDDEPage();
}

}  // namespace SectorQuotes
