/*
 * Switches the colour and font sets through one code path, with a ThemeList supplying the texts
 * and the service's member functions for each kind. An entered parameter is resolved to an index
 * by ThemeIndexOf; a new index goes to switchTo, which selects it, stores it and spreads the
 * change. The services are fetched on each use, and a missing one just drops the step that needs
 * it.
 */
#include "host/ThemeAddresses.h"

#include "host/AddressServicesImpl.h"
#include "host/detail/HostGuard.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include "palettehub/ColorThemeInterface.h"

#include <algorithm>

namespace host {
namespace {

using palettehub::IColorThemeServices;
using namespace ZorPlugInterface;

const QString themeUnit = QStringLiteral("ThemeAddresses");

// Accepts ASCII digits alone, so "-1" or "+1" is not taken for an index but compared as a file
// name.
bool isDecimal(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

// Static because the settings addresses keep a reference to it. The members are filled by
// position, and the count and current pointers have the same type, so swapping them would still
// compile.
const ThemeList& ColorThemeList()
{
    static const ThemeList list{QStringLiteral("皮肤设置"),
                                QStringLiteral("ColorTheme"),
                                ctColor,
                                QStringLiteral("colour set"),
                                &IColorThemeServices::GetColorSetCount,
                                &IColorThemeServices::GetCurColorIndex,
                                &IColorThemeServices::SetCurColorIndex,
                                &IColorThemeServices::GetColorSetFileName};
    return list;
}

// The font counterpart, filled in the same order as the colour list.
const ThemeList& FontThemeList()
{
    static const ThemeList list{QStringLiteral("字体设置"),
                                QStringLiteral("FontTheme"),
                                ctFont,
                                QStringLiteral("font set"),
                                &IColorThemeServices::GetFontSetCount,
                                &IColorThemeServices::GetCurFontIndex,
                                &IColorThemeServices::SetCurFontIndex,
                                &IColorThemeServices::GetFontSetFileName};
    return list;
}

std::optional<int> ThemeIndexOf(const QString& param, IColorThemeServices& themes, const ThemeList& list)
{
    const int count = (themes.*list.count)();
    if (isDecimal(param)) {
        bool ok = false;
        const int index = param.toInt(&ok);
        // Digits alone can't give a negative number, so the upper bound is enough. With 3 sets "2"
        // gives 2 and "3" gives none; "99999999999" overflows int, which clears ok.
        return ok && index < count ? std::optional(index) : std::nullopt;
    }
    // An empty parameter is kept from matching a set with an empty file name. If two sets share a
    // name, the lower index wins.
    for (int index = 0; index < count && !param.isEmpty(); ++index) {
        if ((themes.*list.fileName)(index).compare(param, Qt::CaseInsensitive) == 0)
            return index;
    }
    return std::nullopt;
}

// Both the list and the address services are kept by reference and must outlive this item.
ThemeSettingAddress::ThemeSettingAddress(const ThemeList& list, AddressServicesImpl& addresses)
    : TAddressItem(list.addressName, NoHotKey, QString(), false, false), list_(list), addresses_(addresses)
{
    FAddressType = AT_NoVisible;
}

void ThemeSettingAddress::EnterAddress(const QString& param)
{
    const auto themes = palettehub::ColorThemeServices.get();
    if (!themes)
        return;
    const std::optional<int> index = ThemeIndexOf(param, *themes, list_);
    // Naming no set or the current one just writes a log line, so entering the same set again
    // doesn't store it or reload the menu.
    if (!index)
        log(param, QStringLiteral("names no %1").arg(list_.setName));
    else if (*index == ((*themes).*list_.current)())
        log(param, QStringLiteral("is the current %1").arg(list_.setName));
    else
        switchTo(*themes, *index, param);
}

// The theme asks whoever watches it first, and may keep its current set.
void ThemeSettingAddress::switchTo(IColorThemeServices& themes, int index, const QString& param)
{
    (themes.*list_.select)(index);
    // The select call returns nothing, so a refusal shows only in the current index. Testing it
    // here keeps a refused set from being stored or announced.
    if ((themes.*list_.current)() != index) {
        log(param, QStringLiteral("the theme kept its %1").arg(list_.setName));
        return;
    }
    if (const auto params = UserParamServices.get())
        params->SetParamValue(list_.storeSection, QStringLiteral("ItemIndex"), QString::number(index), true);
    // By now the theme has switched, so items that read it while handling the change find the new
    // set. The menu reloads after them.
    addresses_.ChangeTheme({list_.change});
    if (const auto menu = MenuServices.get())
        runHostGuarded(themeUnit, QStringLiteral("ReloadColorTheme"), [&] { menu->ReloadColorTheme(); });
    log(param, QStringLiteral("%1 %2 (%3) is current")
                   .arg(list_.setName, QString::number(index), (themes.*list_.fileName)(index)));
}

// Empty when there is no theme service.
QString ThemeSettingAddress::GetIsWorkAddressPos()
{
    const auto themes = palettehub::ColorThemeServices.get();
    return themes ? ((*themes).*list_.fileName)(((*themes).*list_.current)()) : QString();
}

void ThemeSettingAddress::log(const QString& param, const QString& text) const
{
    // The parameter comes from the caller and is cut to 100 characters to keep the log line short.
    // Passing all three texts in one arg call keeps a "%3" inside the parameter from being
    // replaced.
    WriteDebug(QStringLiteral("%1 \"%2\": %3").arg(list_.addressName, param.left(100), text));
}

void RegisterThemeAddresses(AddressServicesImpl& addresses)
{
    // Each item also holds a reference back to the table it is registered in.
    for (const ThemeList* list : {&ColorThemeList(), &FontThemeList()})
        addresses.RegisterAddress(std::make_shared<ThemeSettingAddress>(*list, addresses));
}

}  // namespace host
