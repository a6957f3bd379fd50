#pragma once

#include "ZorPlugInterface/ui/ZorMenuInterface.h"

#include <QString>

namespace L2MainMenu {

// The entry of a menu item the menu package adds: it enters an address by
// name. Its address number is -1, so the entry list never makes it a radio item.
class TKvtMenuTaskItem : public ZorPlugInterface::TMenuTaskItem {
public:
    TKvtMenuTaskItem(ZorPlugInterface::TMenuTaskItems* items, const QString& menuName, QAction* item,
                     const QString& addressName, const QString& paramValue, bool isRadioMenu);

    const QString& AddressName() const { return addressName_; }
    void SetAddressName(const QString& value) { addressName_ = value; }

    // Enters the address with the entry's parameter; without an address name
    // a click does nothing. An error of the address is reported, not passed on.
    void MenuClick(QObject* sender) override;

private:
    QString addressName_;
};

}  // namespace L2MainMenu
