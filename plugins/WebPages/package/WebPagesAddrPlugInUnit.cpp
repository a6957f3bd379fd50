/*
 * Defines the address items through which the host enters and leaves the web pages. The items hold
 * no page themselves: they forward to the docked, pop-up and contest functions, and report their
 * work state from the global window pointers those functions share. The advertising items only
 * route, handing their parameter on to the docked or the pop-up address by name.
 */
#include "WebPages/package/WebPagesAddrPlugInUnit.h"

#include "WebPages/advertising/AdvertisingForm.h"
#include "WebPages/advertising/AdvertisingFram.h"
#include "WebPages/advertising/AdvertisingParam.h"
#include "WebPages/contest/TradingWCGCFram.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace WebPages {
namespace {

using ZorPlugInterface::AT_MainFormPanel;
using ZorPlugInterface::AT_NoVisible;
using ZorPlugInterface::AT_Windows;

constexpr std::uint16_t NoHotKey = 0xFFFF;

// The configured short company name; the fallback also serves when there is no parameter service.
QString companyCaption()
{
    const QString fallback = QStringLiteral("深圳柯森岭");
    const auto params = ZorPlugInterface::ParamServices.get();
    return params ? params->GetParamValueDef(QStringLiteral("主系统"), QStringLiteral("公司简称2"), fallback) : fallback;
}

}  // namespace

// The items share these settings, none with a hot key, and differ here only in caption and address
// type.
TWebPagesAddrItem::TWebPagesAddrItem(const QString& caption, ZorPlugInterface::TAddressType type)
    : TAddressItem(caption, NoHotKey, QString(), false, true)
{
    FAddressType = type;
}

TMarketAdvertisingTCAddrItem::TMarketAdvertisingTCAddrItem()
    : TWebPagesAddrItem(DockedAdvertisingName, AT_MainFormPanel)
{
}

void TMarketAdvertisingTCAddrItem::EnterAddress(const QString& param)
{
    EnterDockedAdvertising(param);
}

bool TMarketAdvertisingTCAddrItem::GetIsWorkState()
{
    // The pointer empties on leaving, before the frame is really deleted, so the state turns false
    // at once.
    return !FrmAdvertisingTC.isNull();
}

void TMarketAdvertisingTCAddrItem::LeaveAddress()
{
    TWebPagesAddrItem::LeaveAddress();
    LeaveDockedAdvertising();
}

TMarketAdvertisingDCAddrItem::TMarketAdvertisingDCAddrItem() : TWebPagesAddrItem(AdvertisingWindowName, AT_Windows) {}

TMarketAdvertisingDCAddrItem::~TMarketAdvertisingDCAddrItem()
{
    // The windows are global, not owned by this item, so its destruction ends both of them, the
    // corner window included.
    FreeAdvertisingWindows();
}

void TMarketAdvertisingDCAddrItem::EnterAddress(const QString& param)
{
    EnterAdvertisingWindow(param);
}

bool TMarketAdvertisingDCAddrItem::GetIsWorkState()
{
    // Only the window made anew at each entering counts; an open corner window alone leaves this
    // false.
    return !FmAdvertisingDC.isNull();
}

TGGAddrItem::TGGAddrItem(const QString& caption) : TWebPagesAddrItem(caption, AT_NoVisible) {}

void TGGAddrItem::EnterAddress(const QString& param)
{
    const std::optional<QString> target = AdvertisingRoute(param);
    const auto addresses = ZorPlugInterface::AddressServices.get();
    // The parameter goes on whole, since the target splits it again. One starting "0;" with six
    // fields goes to the docked page, one starting "6;" to the pop-up; with any other field count
    // nothing is entered.
    if (target && addresses)
        addresses->EnterAddressByName(*target, param);
}

TTradingWCGCAddrItem::TTradingWCGCAddrItem() : TWebPagesAddrItem(QStringLiteral("炒股大赛"), AT_MainFormPanel) {}

void TTradingWCGCAddrItem::EnterAddress(const QString& param)
{
    EnterTradingContest(param);
}

bool TTradingWCGCAddrItem::GetIsWorkState()
{
    return !FrmTradingWCGC.isNull();
}

void TTradingWCGCAddrItem::LeaveAddress()
{
    // The base class's leaving runs first, while the frame still exists.
    TWebPagesAddrItem::LeaveAddress();
    LeaveTradingContest();
}

TNameOnlyAddrItem::TNameOnlyAddrItem(const QString& caption) : TWebPagesAddrItem(caption, AT_NoVisible) {}

// The caption is read once, at construction, so a later change of the parameter doesn't rename the
// item.
TKeslingAddrItem::TKeslingAddrItem() : TNameOnlyAddrItem(companyCaption()) {}

// Each call builds a fresh set of items, yet all sets work on the same global windows.
std::vector<ZorPlugInterface::IAddressItemPtr> MakeWebPagesAddrItems()
{
    using std::make_shared;
    return {make_shared<TMarketAdvertisingTCAddrItem>(),
            make_shared<TMarketAdvertisingDCAddrItem>(),
            make_shared<TKTLVGGAddrItem>(),
            make_shared<TFreeGGAddrItem>(),
            make_shared<TZORGGAddrItem>(),
            make_shared<TMirelttGGAddrItem>(),
            make_shared<TQMXGGAddrItem>(),
            make_shared<TYZDSGGAddrItem>(),
            make_shared<TMLXGGAddrItem>(),
            make_shared<TTradingWCGCAddrItem>(),
            make_shared<TTVideoTeachingAddrItem>(),
            make_shared<TTMyServiceAddrItem>(),
            make_shared<TTMyHomesteadAddrItem>(),
            make_shared<TTMyTGPrecinctAddrItem>(),
            make_shared<TNoviceWizardAddrItem>(),
            make_shared<TKeslingAddrItem>(),
            make_shared<TAppointment_investment_adviser_AddrItem>(),
            make_shared<TAccount_Management_AddrItem>(),
            make_shared<TSystemMessageAddrItem>(),
            make_shared<TVidio_AddrItem>(),
            make_shared<TActualCombat_InternalReferenceAddrItem>()};
}

}  // namespace WebPages
