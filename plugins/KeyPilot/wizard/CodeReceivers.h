#pragma once

#include <QStringList>

#include <functional>

namespace ZorPlugInterface {
class IAddressServices;
}

namespace KeyPilot {

// Shows the code just made current in the pages registered for its list, in
// registration order: every working main-window panel or window that takes
// code-list notices is shown; then the first working key-managed page, or,
// when no panel took the code, the first main-window panel's own address.
// Unknown numbers are skipped. closeWizard runs before any page is shown.
void ShowCodeInReceivers(const QStringList& receivers, ZorPlugInterface::IAddressServices& addresses,
                         const std::function<void()>& closeWizard);

}  // namespace KeyPilot
