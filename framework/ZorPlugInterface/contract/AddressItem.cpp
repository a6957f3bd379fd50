/*
 * Shared behaviour of addresses: records the current plug-in at construction, passes colour
 * changes on, reports page visits and converts between a combined shortcut and the separate key
 * and shift fields.
 */
#include "ZorPlugInterface/contract/AddressItem.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"

namespace ZorPlugInterface {
namespace {

// Called while an item is constructed, so the name is that of the plug-in current at that moment;
// it is empty without a PlugSystemInfo.
QString currentPackageName()
{
    const auto systemInfo = PlugSystemInfo.get();
    return systemInfo ? systemInfo->GetCurPlugInName() : QString();
}

}  // namespace

TAddressItem::TAddressItem(int addressNo, const QString& addressName, std::uint16_t hotKey,
                           const QString& keyCommand, bool reciveCodeListNotice, bool enableNotice)
    : FEnableNotice(enableNotice),
      FAddressNo(addressNo),
      FHotKey(hotKey),
      FReciveCodeListNotice(reciveCodeListNotice),
      FKeyCommand(keyCommand),
      FAddressName(addressName),
      FPlugInHost(currentPackageName())
{
}

TAddressItem::TAddressItem(const QString& addressName, std::uint16_t hotKey, const QString& keyCommand,
                           bool reciveCodeListNotice, bool enableNotice)
    : TAddressItem(AddressServices->GetAddressNoByName(addressName), addressName, hotKey, keyCommand,
                   reciveCodeListNotice, enableNotice)
{
}

TAddressItem::~TAddressItem() = default;

void TAddressItem::ChangeTheme(TChangeTypes types)
{
    if (types.contains(ctColor))
        ChangeColorTheme();
}

// FAddressType starts as AT_MainFormPanel, so nothing is reported until a subclass sets another
// type or overrides GetAddressType.
void TAddressItem::UserBehaviorBegin()
{
    if (GetAddressType() == AT_MainFormPanel)
        return;
    if (const auto behavior = UserBehaviorProc.get())
        behavior->PageEnter(FAddressNo);
}

void TAddressItem::UserBehaviorEnd()
{
    if (GetAddressType() == AT_MainFormPanel)
        return;
    if (const auto behavior = UserBehaviorProc.get())
        behavior->PageLeave(FAddressNo);
}

// Key and shift are replaced together, so no modifier of an earlier shortcut lingers. Ctrl+F is
// kept as key F plus ssCtrl, and GetShortCut ORs scCtrl back in.
void TAddressItem::SetShortCut(TShortCut shortCut)
{
    const TKeyWithShift split = SplitShortCut(shortCut);
    FHotKey = split.Key;
    FShift = split.Shift;
}

TShortCut TAddressItem::GetShortCut() const
{
    TShortCut shortCut = FHotKey;
    if (FShift & ssShift)
        shortCut |= scShift;
    if (FShift & ssCtrl)
        shortCut |= scCtrl;
    if (FShift & ssAlt)
        shortCut |= scAlt;
    return shortCut;
}

void TAddressItem::SetHotKeyStr(const QString& text)
{
    SetShortCut(TextToShortCut(text));
}

}  // namespace ZorPlugInterface
