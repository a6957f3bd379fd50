/*
 * Defines the contract through which the host drives an address, and a base class that answers
 * nearly all of it. The defaults of TAddressItem are permissive: enabled, visible, in work state
 * and with power enabled, with empty hooks for updating and leaving. EnterAddress is the one call
 * left pure, so a subclass must supply it before it can be instantiated. The getters read
 * protected fields that subclasses may set directly, and no lock protects them.
 */
#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ZorKeyInterfaceUnit.h"

#include <QString>

#include <memory>

namespace ZorPlugInterface {

// The key is passed by reference, so an implementation can change it for its caller.
class IKeyWizardPress {
public:
    virtual ~IKeyWizardPress() = default;
    virtual void ExecuteKeyWizardKeyUp(std::uint16_t& key, TShiftState shift) = 0;
    virtual void ExecuteKeyWizardKeyDown(std::uint16_t& key, TShiftState shift) = 0;
    virtual void ExecuteKeyWizardKeyPress(QChar& key) = 0;
};

// A numbered page, window or command of the terminal, as the host sees it.
class IAddressItem {
public:
    virtual ~IAddressItem() = default;
    // The navigation stack uses -1 for an entry without an item, so an address numbered -1 could
    // not be told apart from a missing one.
    virtual int GetAddressNo() = 0;
    virtual TAddressType GetAddressType() = 0;
    virtual void SetAddrItemType(TAddressItemType value) = 0;
    virtual TAddressItemType GetAddrItemType() = 0;
    virtual QString GetPlugInHost() = 0;
    // Compared case-sensitively when TAddressStack searches by a list of names.
    virtual QString GetAddressName() = 0;
    virtual bool GetIsEnabled(const QString& param) = 0;
    virtual bool GetIsVisible(const QString& param) = 0;
    virtual QString GetKeyCommand() = 0;
    virtual void EnterAddress(const QString& param) = 0;
    virtual void UpdateAddress(const QString& param) = 0;
    virtual bool BeginEnterAddress(const QString& param) = 0;
    virtual void EndEnterAddress(const QString& param) = 0;
    virtual void ChangeColorTheme() = 0;
    virtual void ChangeTheme(TChangeTypes types) = 0;
    virtual void LeaveAddress() = 0;
    virtual void ExitAddress() = 0;
    virtual bool GetReciveCodeListNotice() = 0;
    virtual std::uint16_t GetHotKey() = 0;
    virtual TShiftState GetShift() = 0;
    virtual std::shared_ptr<IKeyPilotAct> GetKeyPilotAct() = 0;
    // TAddressStack::FindEnabledAddressItem() passes over an entry while this is false.
    virtual bool GetIsWorkState() = 0;
    virtual QString GetIsWorkAddressPos() = 0;
    virtual void SetIsWorkAddressPos(const QString& value) = 0;
    virtual bool GetIsDB() = 0;
    virtual bool GetPowerEnabled() = 0;
    virtual bool GetEnableNotice() = 0;
    virtual void UserBehaviorBegin() = 0;
    virtual void UserBehaviorEnd() = 0;
};

using IAddressItemPtr = std::shared_ptr<IAddressItem>;

// The base of every page class of every feature package. Subclasses implement
// EnterAddress and override whatever else they need.
class ZORPLUGINTERFACE_EXPORT TAddressItem : public IAddressItem {
public:
    // hotKey is stored as given and FShift stays 0; a key with modifiers has to be set through
    // SetShortCut or SetHotKeyStr.
    TAddressItem(int addressNo, const QString& addressName, std::uint16_t hotKey, const QString& keyCommand,
                 bool reciveCodeListNotice, bool enableNotice);
    // The number comes from AddressServices, which must be assigned.
    TAddressItem(const QString& addressName, std::uint16_t hotKey, const QString& keyCommand,
                 bool reciveCodeListNotice, bool enableNotice);
    ~TAddressItem() override;

    int GetAddressNo() override { return FAddressNo; }
    TAddressType GetAddressType() override { return FAddressType; }
    void SetAddrItemType(TAddressItemType value) override { FAddrItemType = value; }
    TAddressItemType GetAddrItemType() override { return FAddrItemType; }
    QString GetPlugInHost() override { return FPlugInHost; }
    QString GetAddressName() override { return FAddressName; }
    bool GetIsEnabled(const QString&) override { return true; }
    bool GetIsVisible(const QString&) override { return true; }
    QString GetKeyCommand() override { return FKeyCommand; }
    void UpdateAddress(const QString&) override {}
    bool BeginEnterAddress(const QString&) override { return true; }
    void EndEnterAddress(const QString&) override {}
    // Reached through ChangeTheme when ctColor is among the types, so a page that only needs new
    // colours overrides this one.
    void ChangeColorTheme() override {}
    void ChangeTheme(TChangeTypes types) override;
    void LeaveAddress() override {}
    void ExitAddress() override {}
    bool GetReciveCodeListNotice() override { return FReciveCodeListNotice; }
    std::uint16_t GetHotKey() override { return FHotKey; }
    TShiftState GetShift() override { return FShift; }
    // Null by default, so a caller has to check the result before using it.
    std::shared_ptr<IKeyPilotAct> GetKeyPilotAct() override { return nullptr; }
    bool GetIsWorkState() override { return true; }
    QString GetIsWorkAddressPos() override { return FIsWorkAddressPos; }
    void SetIsWorkAddressPos(const QString& value) override { FIsWorkAddressPos = value; }
    bool GetIsDB() override { return false; }
    bool GetPowerEnabled() override { return true; }
    bool GetEnableNotice() override { return FEnableNotice; }
    void UserBehaviorBegin() override;
    void UserBehaviorEnd() override;

    // Changes the name only: FAddressNo keeps the number it was constructed with.
    void SetAddressName(const QString& value) { FAddressName = value; }
    void SetKeyCommand(const QString& value) { FKeyCommand = value; }
    void SetReciveCodeListNotice(bool value) { FReciveCodeListNotice = value; }
    void SetShortCut(TShortCut shortCut);
    TShortCut GetShortCut() const;
    // Goes through SetShortCut, so it replaces both the key and the shift state.
    void SetHotKeyStr(const QString& text);

protected:
    bool FEnableNotice;
    int FAddressNo;
    std::uint16_t FHotKey;
    TShiftState FShift = 0;
    bool FReciveCodeListNotice;
    // Has no setter here, so a subclass assigns it. While it keeps this value, UserBehaviorBegin
    // and UserBehaviorEnd report nothing.
    TAddressType FAddressType = AT_MainFormPanel;
    QString FKeyCommand;
    QString FAddressName;
    QString FIsWorkAddressPos;
    // Filled by the constructor, so it does not follow later changes of the current plug-in.
    QString FPlugInHost;
    TAddressItemType FAddrItemType = AT_AddrYes;
};

}  // namespace ZorPlugInterface
