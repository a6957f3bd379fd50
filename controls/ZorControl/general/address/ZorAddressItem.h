#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"

#include "ZorPlugInterface/contract/AddressItem.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace ZorControl {

using ZorPlugInterface::TAddressItemType;
using ZorPlugInterface::TAddressType;
using ZorPlugInterface::TChangeTypes;
using ZorPlugInterface::TShiftState;
using ZorPlugInterface::TShortCut;

// ret is handed in as true.
using TOnGetIsParamBooleanEven = std::function<void(QObject* sender, const QString& paramValue, bool& ret)>;
// workState is handed in as false.
using TOnGetIsWorkStateEven = std::function<void(QObject* sender, bool& workState)>;
using TOnEnterAddressEven = std::function<void(QObject* sender, const QString& paramValue)>;
using TOnChangeTheme = std::function<void(TChangeTypes changeType)>;

// The parameters of an address item that a form sets up before activation.
class IZorAddressItemParams {
public:
    virtual ~IZorAddressItemParams() = default;
    virtual void SetAddressName(const QString& value) = 0;
    virtual void SetShortCut(TShortCut value) = 0;
    virtual TShortCut GetShortCut() = 0;
    virtual QString GetAddressName() = 0;
    virtual void SetKeyCommand(const QString& value) = 0;
    virtual void SetReciveCodeListNotice(bool value) = 0;
};

// An address (page) of the terminal whose behaviour comes from its event
// handlers: a form drops one, writes the handlers and sets Active, which
// registers the item with AddressServices; deactivation and destruction
// unregister it. The service holds a link that forwards to the item while it
// lives (GetAddressItem). Main thread only.
//
// While active, the name, key command, shortcut and code-list flag are fixed:
// a write is refused with a message box. Changing AddressNo or AutoAddressNo
// deactivates the item.
//
// Built on the base address item for its state, shortcut splitting and usage
// records; privately, so that the base's unchecked setters stay out of reach.
class ZORCONTROL_EXPORT TZorAddressItem : public QObject,
                                          public IZorAddressItemParams,
                                          private ZorPlugInterface::TAddressItem {
public:
    explicit TZorAddressItem(QObject* owner = nullptr);
    ~TZorAddressItem() override;

    // The item as the address service holds it.
    ZorPlugInterface::IAddressItemPtr GetAddressItem() const;

    bool GetActive() const { return active_; }
    virtual void SetActive(bool value);

    TShortCut GetShortCut() override { return shortCut_; }
    void SetShortCut(TShortCut value) override;
    QString GetAddressName() override { return FAddressName; }
    void SetAddressName(const QString& value) override;
    using TAddressItem::GetKeyCommand;
    // Stored upper-case.
    void SetKeyCommand(const QString& value) override;
    using TAddressItem::GetReciveCodeListNotice;
    void SetReciveCodeListNotice(bool value) override;
    using TAddressItem::GetAddressType;
    void SetAddressType(TAddressType value) { FAddressType = value; }

    TOnGetIsParamBooleanEven GetOnGetIsEnabled() const { return onGetIsEnabled_; }
    void SetOnGetIsEnabled(TOnGetIsParamBooleanEven handler) { onGetIsEnabled_ = std::move(handler); }
    TOnGetIsParamBooleanEven GetOnGetIsVisible() const { return onGetIsVisible_; }
    void SetOnGetIsVisible(TOnGetIsParamBooleanEven handler) { onGetIsVisible_ = std::move(handler); }
    TOnGetIsWorkStateEven GetOnGetIsWorkState() const { return onGetIsWorkState_; }
    void SetOnGetIsWorkState(TOnGetIsWorkStateEven handler) { onGetIsWorkState_ = std::move(handler); }
    TOnEnterAddressEven GetOnEnterAddress() const { return onEnterAddress_; }
    void SetOnEnterAddress(TOnEnterAddressEven handler) { onEnterAddress_ = std::move(handler); }
    TOnEnterAddressEven GetOnUpdateAddress() const { return onUpdateAddress_; }
    // While active, also tells the address service whether the item still takes updates.
    void SetOnUpdateAddress(TOnEnterAddressEven handler);
    TNotifyEvent GetOnLeaveAddress() const { return onLeaveAddress_; }
    void SetOnLeaveAddress(TNotifyEvent handler) { onLeaveAddress_ = std::move(handler); }
    TNotifyEvent GetOnExitAddress() const { return onExitAddress_; }
    void SetOnExitAddress(TNotifyEvent handler) { onExitAddress_ = std::move(handler); }
    TNotifyEvent GetOnChangeColorTheme() const { return onChangeColorTheme_; }
    void SetOnChangeColorTheme(TNotifyEvent handler) { onChangeColorTheme_ = std::move(handler); }
    TOnChangeTheme GetOnChangeTheme() const { return onChangeTheme_; }
    void SetOnChangeTheme(TOnChangeTheme handler) { onChangeTheme_ = std::move(handler); }
    // Never fires: handlers can only be assigned after construction.
    TNotifyEvent GetOnCreate() const { return onCreate_; }
    void SetOnCreate(TNotifyEvent handler) { onCreate_ = std::move(handler); }
    TNotifyEvent GetOnDestroy() const { return onDestroy_; }
    void SetOnDestroy(TNotifyEvent handler) { onDestroy_ = std::move(handler); }

    // Not owned; each reads nullptr once its widget is destroyed.
    QWidget* GetFrame() const { return frame_; }
    void SetFrame(QWidget* frame) { frame_ = frame; }
    QWidget* GetPanel() const { return panel_; }
    void SetPanel(QWidget* panel) { panel_ = panel; }

    QString GetWorkAddressPos() const { return FIsWorkAddressPos; }
    void SetWorkAddressPos(const QString& value) { FIsWorkAddressPos = value; }
    bool GetAutoAddressNo() const { return autoAddressNo_; }
    void SetAutoAddressNo(bool value);
    using TAddressItem::GetAddressNo;
    void SetAddressNo(int value);
    using TAddressItem::GetEnableNotice;
    void SetEnableNotice(bool value) { FEnableNotice = value; }

    // The address item's answers, as the address service sees them.
    using TAddressItem::SetAddrItemType;
    using TAddressItem::GetAddrItemType;
    using TAddressItem::GetPlugInHost;
    // OnGetIsEnabled / OnGetIsVisible decide; true without a handler.
    bool GetIsEnabled(const QString& param) override;
    bool GetIsVisible(const QString& param) override;
    void EnterAddress(const QString& param) override;
    void UpdateAddress(const QString& param) override;
    using TAddressItem::BeginEnterAddress;
    using TAddressItem::EndEnterAddress;
    void ChangeColorTheme() override;
    // Fires OnChangeTheme only, whatever the set holds.
    void ChangeTheme(TChangeTypes types) override;
    void LeaveAddress() override;
    void ExitAddress() override;
    using TAddressItem::GetHotKey;
    using TAddressItem::GetShift;
    using TAddressItem::GetKeyPilotAct;
    // False unless OnGetIsWorkState sets it.
    bool GetIsWorkState() override;
    using TAddressItem::GetIsWorkAddressPos;
    using TAddressItem::SetIsWorkAddressPos;
    using TAddressItem::GetIsDB;
    using TAddressItem::GetPowerEnabled;
    // Record entering and leaving for the usage statistics, except for main-panel pages.
    using TAddressItem::UserBehaviorBegin;
    using TAddressItem::UserBehaviorEnd;

private:
    class Link;

    // True, after telling the user, when the item is active.
    bool refusedWhileActive() const;

    bool active_ = false;
    bool autoAddressNo_ = true;
    TShortCut shortCut_ = 0;
    QPointer<QWidget> frame_;
    QPointer<QWidget> panel_;
    TOnGetIsParamBooleanEven onGetIsEnabled_;
    TOnGetIsParamBooleanEven onGetIsVisible_;
    TOnGetIsWorkStateEven onGetIsWorkState_;
    TOnEnterAddressEven onEnterAddress_;
    TOnEnterAddressEven onUpdateAddress_;
    TNotifyEvent onLeaveAddress_;
    TNotifyEvent onExitAddress_;
    TNotifyEvent onChangeColorTheme_;
    TOnChangeTheme onChangeTheme_;
    TNotifyEvent onCreate_;
    TNotifyEvent onDestroy_;
    const std::shared_ptr<Link> link_;
};

}  // namespace ZorControl
