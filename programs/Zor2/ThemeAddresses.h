#pragma once

#include "host_export.h"

#include "ZorPlugInterface/contract/AddressItem.h"

#include <QString>

#include <optional>

namespace palettehub {
class IColorThemeServices;
}

namespace host {

class AddressServicesImpl;

// One of the theme's two lists, as a settings address of the host switches
// it: the colour sets ("皮肤设置", stored as "ColorTheme"/"ItemIndex") or the
// font sets ("字体设置", "FontTheme"/"ItemIndex").
struct ThemeList {
    using Services = palettehub::IColorThemeServices;

    QString addressName;
    QString storeSection;
    ZorPlugInterface::TChangeType change;
    QString setName;  // for the log
    int (Services::*count)();
    int (Services::*current)();
    void (Services::*select)(int);
    QString (Services::*fileName)(int);
};

HOST_EXPORT const ThemeList& ColorThemeList();
HOST_EXPORT const ThemeList& FontThemeList();

// The set a parameter names: its index in decimal digits, or the file name
// (without folder, in any letter case) it was loaded from. None for anything
// else, and for an index outside the list.
HOST_EXPORT std::optional<int> ThemeIndexOf(const QString& param, palettehub::IColorThemeServices& themes,
                                            const ThemeList& list);

// The host's address that switches the theme's current set, entered by name
// from the menu's theme entries and by the menu when it has loaded. Entered
// with a parameter naming a set other than the current one, it makes that set
// current (the theme may refuse), stores its index in the user's parameters,
// tells every registered address item (ChangeTheme) and has the menu apply
// the theme (ReloadColorTheme). A parameter naming no set changes nothing.
class HOST_EXPORT ThemeSettingAddress : public ZorPlugInterface::TAddressItem {
public:
    // Needs AddressServices assigned: the number comes from the name.
    ThemeSettingAddress(const ThemeList& list, AddressServicesImpl& addresses);

    void EnterAddress(const QString& param) override;
    // The current set's file name, so that the menu checks its entry.
    QString GetIsWorkAddressPos() override;

private:
    void switchTo(palettehub::IColorThemeServices& themes, int index, const QString& param);
    void log(const QString& param, const QString& text) const;

    const ThemeList& list_;
    AddressServicesImpl& addresses_;
};

// Registers both settings addresses with the host's address table.
HOST_EXPORT void RegisterThemeAddresses(AddressServicesImpl& addresses);

}  // namespace host
