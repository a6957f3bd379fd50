#include "KeyPilot/wizard/CodeReceivers.h"

#include "ZorPlugInterface/contract/AddressItem.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <optional>

namespace KeyPilot {

using ZorPlugInterface::TAddressType;

namespace {

// The flag by which the address service looks an item up by number.
constexpr int kLookUpByNumber = 1;
// A page shown for a typed code gets no parameter of its own: the address
// service hands a page that takes code-list notices the code made current.
const QString kCodeNoticeParam;

}  // namespace

void ShowCodeInReceivers(const QStringList& receivers, ZorPlugInterface::IAddressServices& addresses,
                         const std::function<void()>& closeWizard)
{
    const auto show = [&](int addressNo) {
        closeWizard();
        addresses.EnterAddress(addressNo, kCodeNoticeParam);
    };
    std::optional<int> directPage;
    std::optional<int> keyManagedPage;
    bool panelTookCode = false;
    for (const QString& receiver : receivers) {
        const int addressNo = receiver.toInt();
        const ZorPlugInterface::IAddressItemPtr item = addresses.GetAddressItem(addressNo, kLookUpByNumber);
        if (!item)
            continue;
        const TAddressType type = item->GetAddressType();
        const bool takesCodes = item->GetReciveCodeListNotice();
        const bool working = item->GetIsWorkState();
        if ((type == TAddressType::AT_MainFormPanel || type == TAddressType::AT_Windows) && working && takesCodes) {
            show(addressNo);
            panelTookCode = panelTookCode || type == TAddressType::AT_MainFormPanel;
        }
        if (type == TAddressType::AT_KeyManage && working && takesCodes && !keyManagedPage)
            keyManagedPage = addressNo;
        if (type == TAddressType::AT_MainFormPanel && takesCodes && !directPage)
            directPage = item->GetAddressNo();
    }
    if (keyManagedPage)
        show(*keyManagedPage);
    else if (!panelTookCode && directPage)
        show(*directPage);
}

}  // namespace KeyPilot
