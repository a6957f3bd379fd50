/*
 * Implements an address item whose answers and reactions come from event handlers assigned by its
 * owner. The address service is given only a link object, which forwards each interface call to
 * the item, and the item turns most of those calls into events. Activation settles the address
 * number and then registers the link, and deactivation unregisters it. The active flag also guards
 * the setters: some refuse a write while it is set, others deactivate the item first. Destruction
 * runs leave, unregister and destroy event in that order, then cuts the link.
 */
#include "ZorControl/general/address/ZorAddressItem.h"

#include "ZorControl/general/address/detail/ComponentLink.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

namespace ZorControl {

using ZorPlugInterface::AddressServices;
using ZorPlugInterface::IAddressItem;
using ZorPlugInterface::IKeyPilotAct;

// The item inherits the address interface privately, so this separate object is what outside code
// holds. Each override names the interface method, and the virtual call then lands in the item's
// own override or in the base's.
class TZorAddressItem::Link final : public TComponentLink<IAddressItem> {
public:
    using TComponentLink::TComponentLink;

    // A value-initialised int would be 0, so a detached link answers -1 explicitly, the same
    // number a newly built item starts with.
    int GetAddressNo() override { return forwardOr(-1, &IAddressItem::GetAddressNo); }
    TAddressType GetAddressType() override { return forward(&IAddressItem::GetAddressType); }
    void SetAddrItemType(TAddressItemType value) override { forward(&IAddressItem::SetAddrItemType, value); }
    TAddressItemType GetAddrItemType() override { return forward(&IAddressItem::GetAddrItemType); }
    QString GetPlugInHost() override { return forward(&IAddressItem::GetPlugInHost); }
    QString GetAddressName() override { return forward(&IAddressItem::GetAddressName); }
    // Once detached this reads false, as does visibility, although a living item without handlers
    // answers true to both.
    bool GetIsEnabled(const QString& param) override { return forward(&IAddressItem::GetIsEnabled, param); }
    bool GetIsVisible(const QString& param) override { return forward(&IAddressItem::GetIsVisible, param); }
    QString GetKeyCommand() override { return forward(&IAddressItem::GetKeyCommand); }
    void EnterAddress(const QString& param) override { forward(&IAddressItem::EnterAddress, param); }
    void UpdateAddress(const QString& param) override { forward(&IAddressItem::UpdateAddress, param); }
    bool BeginEnterAddress(const QString& param) override { return forward(&IAddressItem::BeginEnterAddress, param); }
    void EndEnterAddress(const QString& param) override { forward(&IAddressItem::EndEnterAddress, param); }
    void ChangeColorTheme() override { forward(&IAddressItem::ChangeColorTheme); }
    void ChangeTheme(TChangeTypes types) override { forward(&IAddressItem::ChangeTheme, types); }
    void LeaveAddress() override { forward(&IAddressItem::LeaveAddress); }
    void ExitAddress() override { forward(&IAddressItem::ExitAddress); }
    bool GetReciveCodeListNotice() override { return forward(&IAddressItem::GetReciveCodeListNotice); }
    std::uint16_t GetHotKey() override { return forwardOr(ZorPlugInterface::NoHotKey, &IAddressItem::GetHotKey); }
    TShiftState GetShift() override { return forward(&IAddressItem::GetShift); }
    std::shared_ptr<IKeyPilotAct> GetKeyPilotAct() override { return forward(&IAddressItem::GetKeyPilotAct); }
    bool GetIsWorkState() override { return forward(&IAddressItem::GetIsWorkState); }
    QString GetIsWorkAddressPos() override { return forward(&IAddressItem::GetIsWorkAddressPos); }
    void SetIsWorkAddressPos(const QString& value) override { forward(&IAddressItem::SetIsWorkAddressPos, value); }
    bool GetIsDB() override { return forward(&IAddressItem::GetIsDB); }
    bool GetPowerEnabled() override { return forward(&IAddressItem::GetPowerEnabled); }
    bool GetEnableNotice() override { return forward(&IAddressItem::GetEnableNotice); }
    void UserBehaviorBegin() override { forward(&IAddressItem::UserBehaviorBegin); }
    void UserBehaviorEnd() override { forward(&IAddressItem::UserBehaviorEnd); }
};

namespace {

// The kinds of address that are left when their item goes while working.
bool leftOnDestruction(TAddressType type)
{
    using namespace ZorPlugInterface;
    return type == AT_MainFormPanel || type == AT_Windows || type == AT_NWindows;
}

}  // namespace

// The item starts with number -1, an empty name and no hot key. The cast to the interface has to
// be written here, because the private base is not convertible outside the class, for instance
// inside make_shared. The link only stores the address, so nothing is called on the half-built
// item.
TZorAddressItem::TZorAddressItem(QObject* owner)
    : QObject(owner),
      TAddressItem(-1, QString(), ZorPlugInterface::NoHotKey, QString(), false, true),
      link_(std::make_shared<Link>(static_cast<IAddressItem&>(*this)))
{
}

// No exception may leave the destructor: what a handler throws there is
// reported, and the steps after it still run, so that the item is unregistered.
TZorAddressItem::~TZorAddressItem()
{
    // Each step gets its own guard, so a throwing handler ends just that step.
    const auto step = [](const QString& routine, auto&& body) {
        ZorPlugInterface::RunGuarded(QStringLiteral("ZorControl"), QStringLiteral("ZorAddressItemUnit"), routine, body);
    };
    // This must run before deactivation, which clears active_ and would make the condition false.
    // Without a work-state handler GetIsWorkState gives false, so no leave event fires here.
    step(QStringLiteral("LeaveAddress"), [this] {
        if (active_ && GetIsWorkState() && leftOnDestruction(FAddressType))
            LeaveAddress();
    });
    // In a destructor the virtual call resolves to this class's version; an override in a derived
    // class no longer runs.
    step(QStringLiteral("SetActive"), [this] { SetActive(false); });
    step(QStringLiteral("OnDestroy"), [this] { fireEvent(onDestroy_, this); });
    // Detaching comes last, so that calls the service makes back through the link during
    // unregistration still reach the item. Afterwards a link that is still held elsewhere gives
    // neutral answers instead of using a dead pointer.
    link_->Detach();
}

ZorPlugInterface::IAddressItemPtr TZorAddressItem::GetAddressItem() const
{
    // Hands out the same link each time, the very object that is registered and unregistered.
    return link_;
}

void TZorAddressItem::SetActive(bool value)
{
    if (value == active_)
        return;
    // The flag changes before the service is called, so a nested call with the same value returns
    // at once. It also changes when there is no service, in which case nothing is registered.
    active_ = value;
    const auto services = AddressServices.get();
    if (!services)
        return;
    if (!value) {
        services->UnRegisterAddress(link_);
        return;
    }
    // The number must be known before registration. With automatic numbering the lookup by name
    // replaces any number set by hand: after SetAddressNo(7), activation overwrites the 7.
    if (autoAddressNo_)
        FAddressNo = services->GetAddressNoByName(FAddressName);
    // The presence of an update handler picks the kind of registration; later changes go through
    // SetOnUpdateAddress.
    if (onUpdateAddress_)
        services->RegisterUpdateAddress(link_);
    else
        services->RegisterAddress(link_);
}

bool TZorAddressItem::refusedWhileActive() const
{
    if (!active_)
        return false;
    using namespace ZorPlugInterface::ZorMessageBox;
    Zor_MessageBox(QStringLiteral("地址激活后不能修改参数！"), QStringLiteral("提示"), mbOk, mbIconInfo);
    return true;
}

void TZorAddressItem::SetShortCut(TShortCut value)
{
    // The check does not compare values, so even writing the current shortcut is refused while
    // active.
    if (refusedWhileActive())
        return;
    // The combined value is kept for GetShortCut, while the base receives it as well for its own
    // hot key and shift state.
    shortCut_ = value;
    TAddressItem::SetShortCut(value);
}

void TZorAddressItem::SetAddressName(const QString& value)
{
    if (!refusedWhileActive())
        FAddressName = value;
}

void TZorAddressItem::SetKeyCommand(const QString& value)
{
    if (!refusedWhileActive())
        FKeyCommand = value.toUpper();
}

void TZorAddressItem::SetReciveCodeListNotice(bool value)
{
    if (!refusedWhileActive())
        FReciveCodeListNotice = value;
}

void TZorAddressItem::SetOnUpdateAddress(TOnEnterAddressEven handler)
{
    // Stored even when inactive, since the next activation reads it. For an active item numbered
    // 12, clearing the handler sends SetUpdateAddress(12, false).
    onUpdateAddress_ = std::move(handler);
    if (!active_)
        return;
    if (const auto services = AddressServices.get())
        services->SetUpdateAddress(FAddressNo, bool(onUpdateAddress_));
}

void TZorAddressItem::SetAutoAddressNo(bool value)
{
    if (value == autoAddressNo_)
        return;
    // Deactivates under the old setting; the item stays inactive until the caller activates it
    // again.
    SetActive(false);
    autoAddressNo_ = value;
}

void TZorAddressItem::SetAddressNo(int value)
{
    if (value == FAddressNo)
        return;
    // Unregistration must happen while the link still reports the old number, so the new one is
    // stored afterwards.
    SetActive(false);
    FAddressNo = value;
}

bool TZorAddressItem::GetIsEnabled(const QString& param)
{
    // The handler receives ret by reference and may overwrite it; true stands if it leaves it
    // alone.
    bool ret = true;
    fireEvent(onGetIsEnabled_, this, param, ret);
    return ret;
}

bool TZorAddressItem::GetIsVisible(const QString& param)
{
    bool ret = true;
    fireEvent(onGetIsVisible_, this, param, ret);
    return ret;
}

void TZorAddressItem::EnterAddress(const QString& param)
{
    fireEvent(onEnterAddress_, this, param);
}

void TZorAddressItem::UpdateAddress(const QString& param)
{
    fireEvent(onUpdateAddress_, this, param);
}

void TZorAddressItem::ChangeColorTheme()
{
    fireEvent(onChangeColorTheme_, this);
}

void TZorAddressItem::ChangeTheme(TChangeTypes types)
{
    // Unlike the other events, this one passes only the change set and no sender.
    fireEvent(onChangeTheme_, types);
}

void TZorAddressItem::LeaveAddress()
{
    fireEvent(onLeaveAddress_, this);
}

void TZorAddressItem::ExitAddress()
{
    fireEvent(onExitAddress_, this);
}

bool TZorAddressItem::GetIsWorkState()
{
    bool workState = false;
    fireEvent(onGetIsWorkState_, this, workState);
    return workState;
}

}  // namespace ZorControl
