/*
 * Turns address entries into actions on the package's windows. The status-bar and right-strip
 * items make their window on the first entry, keep it in StateBarWL() or frmRightInfo(), and dock
 * its panel through the host. The video item and the theme change only act on a status bar that
 * already exists. The customer-service item forwards to another address by number, and the
 * settings item opens its window directly.
 */
#include "StatusBarL2/package/StateBarAddressItems.h"

#include "StatusBarL2/package/RightInfo.h"
#include "StatusBarL2/statebar/StateBarFiles.h"
#include "StatusBarL2/statebar/StateBarForm.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace StatusBarL2 {
namespace {

using ZorPlugInterface::AT_NoVisible;
using ZorPlugInterface::AT_Windows;
using ZorPlugInterface::TDockSide;

constexpr std::uint16_t NoHotKey = 0xFFFF;

void Dock(QWidget* panel, TDockSide side)
{
    // Without a host the panel is simply not docked; the window stays made, and later entries do
    // not try to dock it again.
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        host->DockPanel(panel, side);
}

}  // namespace

// Empty until the package is entered. This first pointer also marks the package as entered: the
// entry routine returns early when it is set, and the exit routine when it is not.
std::shared_ptr<TStateBarAddressItem> StateBarAddressItem;
std::shared_ptr<TTVAddressItem> TVAddressItem;
std::shared_ptr<TRightInfoAddressItem> RightInfoAddressItem;
std::shared_ptr<TTelKeFuAddressItem> TelKefuAddressItem;
std::shared_ptr<TInfoSetOptItem> InfoSetOptItem;

TStatusBarAddressItem::TStatusBarAddressItem(const QString& name, ZorPlugInterface::TAddressType type)
    : TAddressItem(name, NoHotKey, QString(), true, false)
{
    FAddressType = type;
}

TStateBarAddressItem::TStateBarAddressItem() : TStatusBarAddressItem(QStringLiteral("状态栏"), AT_Windows) {}

void TStateBarAddressItem::EnterAddress(const QString&)
{
    // A second entry must not replace the window, which would destroy the one already docked.
    if (StateBarWL())
        return;
    StateBarWL() = std::make_unique<TStateBarWL>(GetAddressNo(), DefaultStateBarParts());
    Dock(StateBarWL()->Panel1(), TDockSide::dsBottom);
}

void TStateBarAddressItem::ChangeColorTheme()
{
    TStatusBarAddressItem::ChangeColorTheme();
    if (StateBarWL())
        StateBarWL()->ReadColor();
}

TTVAddressItem::TTVAddressItem() : TStatusBarAddressItem(QStringLiteral("岳通宽频"), AT_Windows) {}

void TTVAddressItem::EnterAddress(const QString&)
{
    if (StateBarWL())
        StateBarWL()->ShowX();
}

TRightInfoAddressItem::TRightInfoAddressItem() : TStatusBarAddressItem(QStringLiteral("右信息栏"), AT_Windows) {}

void TRightInfoAddressItem::EnterAddress(const QString& param)
{
    // Noted before the strip is made, because afterwards the pointer no longer tells a first entry
    // from a later one. Each entry applies its parameter, so "name|30" on a later one resets the
    // timer without docking the panel again.
    const bool made = !frmRightInfo();
    if (made)
        frmRightInfo() = std::make_unique<TfrmRightInfo>();
    frmRightInfo()->ApplyParam(param);
    if (made)
        Dock(frmRightInfo()->Panel1(), TDockSide::dsRight);
}

TTelKeFuAddressItem::TTelKeFuAddressItem() : TStatusBarAddressItem(QStringLiteral("电子客服"), AT_Windows) {}

void TTelKeFuAddressItem::EnterAddress(const QString&)
{
    // Asked for on each entry and not kept, so a changed address counts from the next entry. A
    // click on the right strip's picture also arrives here, by this item's name.
    const QString webAddress = ReadWebInfo(SystemConfigFolder()).KefuAddress;
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByNo(CustomerServicePageNo, CustomerServiceParam(webAddress));
}

QString CustomerServiceParam(const QString& webAddress)
{
    // The web address has to stay last: the fixed fields come first, separated by ";".
    return QStringLiteral("6;0;一对一客服;175;200;") + webAddress;
}

TInfoSetOptItem::TInfoSetOptItem() : TStatusBarAddressItem(QStringLiteral("资讯设置"), AT_NoVisible) {}

void TInfoSetOptItem::EnterAddress(const QString&)
{
    OpenInfoSettings();
}

}  // namespace StatusBarL2
