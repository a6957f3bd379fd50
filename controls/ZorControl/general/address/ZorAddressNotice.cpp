/*
 * Passes address-change notices from the host's address service on to two assignable handlers. The
 * service holds a link rather than the component, and each notice travels from service to link to
 * component to handler, with both address numbers unchanged. Activation state decides whether the
 * link is registered.
 */
#include "ZorControl/general/address/ZorAddressNotice.h"

#include "ZorControl/general/address/detail/ComponentLink.h"
#include "ZorControl/general/events/Events.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace ZorControl {

using ZorPlugInterface::IAddressChangeNotice;

class TZorAddressNotice::Link final : public TComponentLink<IAddressChangeNotice> {
public:
    using TComponentLink::TComponentLink;

    void DoOnChanged(int fromAddressNo, int toAddressNo) override
    {
        forward(&IAddressChangeNotice::DoOnChanged, fromAddressNo, toAddressNo);
    }
    void DoOnMainFromPanelChanged(int fromAddressNo, int toAddressNo) override
    {
        forward(&IAddressChangeNotice::DoOnMainFromPanelChanged, fromAddressNo, toAddressNo);
    }
};

TZorAddressNotice::TZorAddressNotice(QObject* owner)
    : QObject(owner), link_(std::make_shared<Link>(static_cast<IAddressChangeNotice&>(*this)))
{
}

TZorAddressNotice::~TZorAddressNotice()
{
    // Unregister first, then detach: a service that keeps its shared pointer to the link can still
    // call it, and the call then ends there.
    SetActive(false);
    link_->Detach();
}

void TZorAddressNotice::SetActive(bool value)
{
    if (value == active_)
        return;
    // Set even without a service, so activating then registers nothing, and a repeated
    // SetActive(true) returns early without trying again.
    active_ = value;
    const auto services = ZorPlugInterface::AddressServices.get();
    if (!services)
        return;
    if (value)
        services->RegisterAddressNotice(link_);
    else
        services->UnRegisterAddressNotice(link_);
}

void TZorAddressNotice::DoOnChanged(int fromAddressNo, int toAddressNo)
{
    fireEvent(onChanged_, fromAddressNo, toAddressNo);
}

void TZorAddressNotice::DoOnMainFromPanelChanged(int fromAddressNo, int toAddressNo)
{
    fireEvent(onMainFromPanelCanged_, fromAddressNo, toAddressNo);
}

}  // namespace ZorControl
