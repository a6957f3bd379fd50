#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceVariable.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>

// The key-code service of the keyboard wizard, through which packages register
// their typing commands and code lists. The wizard package implements it and
// assigns KeyCodeServices.
namespace ZorPlugInterface {

// The kind of a wizard row; the field CodeType of the code-list data carries its ordinal.
enum class TCodeListType : std::uint8_t { CommandList, CodeList, DebtList };

// The stages of a code-list registration.
enum class TRegisterCodeListState : std::uint8_t { isStart, IsMid, IsEnd };

class TRegisterCodeListStateSet {
public:
    constexpr TRegisterCodeListStateSet() = default;
    constexpr TRegisterCodeListStateSet(std::initializer_list<TRegisterCodeListState> states)
    {
        for (TRegisterCodeListState state : states)
            bits_ |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(state));
    }
    constexpr bool contains(TRegisterCodeListState state) const
    {
        return bits_ & (1u << static_cast<unsigned>(state));
    }

    constexpr bool operator==(const TRegisterCodeListStateSet&) const = default;

private:
    std::uint8_t bits_ = 0;
};

class IKeyCodeServices {
public:
    virtual ~IKeyCodeServices() = default;
    virtual void RegisterCodeListFile(const QString& fileName) = 0;
    virtual void InputCodeListData() = 0;
    virtual void RegisterStockRelaFile(const QString& fileName) = 0;
    virtual void RegisterCodeListIAddressItem(TCodeListType listType, int addressNo) = 0;
    virtual void UnRegisterCodeListIAddressItem(TCodeListType listType, int addressNo) = 0;
    virtual void RegisterKeyCommand(const QString& command, const QString& name, int addressNo,
                                    const QString& param) = 0;
    virtual void RegisterKeyCommand(const QString& command, const QString& name, std::uint16_t key) = 0;
    virtual void RegisterKeyCommand(const QString& command, const QString& name, std::uint16_t key,
                                    TShiftState shift) = 0;
    virtual void UnRegisterKeyCommand(const QString& command) = 0;
    virtual QVariant GetKeyWizardCDS(const QString& name) = 0;
    virtual bool GetKeyEnabled() = 0;
    virtual void SetKeyEnabled(bool enabled) = 0;
    virtual QString GetKeyWizardCodeNum() = 0;
    virtual bool GetIsKeyComRefresh() = 0;
    virtual void SaveKeyPilotListToFile() = 0;
};

// Unassigned until the wizard package assigns it; released by the package's finalisation.
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IKeyCodeServices> KeyCodeServices;

}  // namespace ZorPlugInterface
