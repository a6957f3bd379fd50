#pragma once

#include "ZorPlugInterface_export.h"

#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// The vocabulary every feature package and the host share: the kinds of
// address, the one-byte Boolean of some interface methods, key shift states,
// theme change sets and the four entry routines each package exports.
namespace ZorPlugInterface {

enum TAddressType : std::uint8_t { AT_MainFormPanel, AT_Windows, AT_NWindows, AT_NoVisible, AT_KeyManage };
enum TAddressItemType : std::uint8_t { AT_AddrYes, AT_AddrNo };
enum TChangeType : std::uint8_t { ctColor, ctFont };
enum TAddressExecMode : std::uint8_t { AEMV1, AEMV2 };
enum CodeNumType : std::uint8_t { CNT_Index, CNT_Stock, CNT_Fund, CNT_Bond, CNT_HKStock, CNT_Foriegn, CNT_Future };

extern ZORPLUGINTERFACE_EXPORT const std::array<std::string_view, 5> AddressTypeNames;
extern ZORPLUGINTERFACE_EXPORT const std::array<std::string_view, 2> AddressExecModeNames;

// A set of TChangeType.
class TChangeTypes {
public:
    constexpr TChangeTypes() = default;
    constexpr TChangeTypes(std::initializer_list<TChangeType> types)
    {
        for (TChangeType type : types)
            bits_ |= static_cast<std::uint8_t>(1u << type);
    }
    constexpr bool contains(TChangeType type) const { return bits_ & (1u << type); }

private:
    std::uint8_t bits_ = 0;
};

// The shift state of a key or mouse event: a set of the members below, bit n
// being the member of ordinal n.
using TShiftState = std::uint8_t;
inline constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                             ssDouble = 64;

// A hot key as one 16-bit word: the virtual key with scShift, scCtrl, scAlt.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
inline constexpr std::uint16_t NoHotKey = 0xFFFF;

// "F1", "Ctrl+Alt+A", "Shift+Del" ...; 0 for a text that names no key.
ZORPLUGINTERFACE_EXPORT TShortCut TextToShortCut(const QString& text);

// A shortcut's virtual key and its Shift, Ctrl and Alt as a shift state.
struct TKeyWithShift {
    std::uint16_t Key = 0;
    TShiftState Shift = 0;
};
ZORPLUGINTERFACE_EXPORT TKeyWithShift SplitShortCut(TShortCut shortCut);

// One byte where 1 means true and every other value false.
using ZorBoolean = std::uint8_t;
constexpr ZorBoolean BooleanToZorBoolean(bool value) { return value ? 1 : 0; }
constexpr bool ZorBooleanToBoolean(ZorBoolean value) { return value == 1; }

// The entry routines of a feature package: plain C functions without
// arguments that hand back a UTF-8 text owned by the package.
using TPlugInRoutine = const char* (*)();
inline constexpr const char* GetPlugInNameRoutine = "GetPlugInName";
inline constexpr const char* GetPlugInVersionRoutine = "GetPlugInVersion";
inline constexpr const char* GetPlugInEnterRoutine = "GetPlugInEnter";
inline constexpr const char* GetPlugInExitRoutine = "GetPlugInExit";

}  // namespace ZorPlugInterface

// Marks a package's exported entry routine.
#define ZOR_PLUGIN_ROUTINE extern "C" __attribute__((visibility("default")))
