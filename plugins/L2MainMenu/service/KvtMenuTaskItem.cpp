/*
 * Forwards a click on a package-made menu entry to the address service: the stored address name
 * goes out with the inherited ParamValue, and an exception from the service ends in the debug
 * output, not in the caller.
 */
#include "L2MainMenu/service/KvtMenuTaskItem.h"

#include "L2MainMenu/tree/MenuTree.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <exception>

namespace L2MainMenu {

TKvtMenuTaskItem::TKvtMenuTaskItem(ZorPlugInterface::TMenuTaskItems* items, const QString& menuName, QAction* item,
                                   const QString& addressName, const QString& paramValue, bool isRadioMenu)
    : TMenuTaskItem(items, menuName, item, -1, paramValue, isRadioMenu), addressName_(addressName)
{
}

void TKvtMenuTaskItem::MenuClick(QObject*)
{
    if (addressName_.isEmpty())
        return;
    // The path is built only on an error, so it shows the captions of that moment; without an item
    // MenuName stands in.
    const auto report = [this](const QString& message) {
        const QString path = MenuItem() ? CaptionPath(*MenuItem(), QStringLiteral("->")) : MenuName;
        ZorPlugInterface::WriteDebug(path + QStringLiteral("菜单项点击错误:") + message);
    };
    try {
        if (const auto addresses = ZorPlugInterface::AddressServices.get())
            addresses->EnterAddressByName(addressName_, ParamValue);
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
    } catch (...) {
        report(QStringLiteral("发生未知错误!"));
    }
}

}  // namespace L2MainMenu
