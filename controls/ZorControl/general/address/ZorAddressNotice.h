#pragma once

#include "ZorControl_export.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QObject>

#include <functional>
#include <memory>

namespace ZorControl {

using TAddressOnChangedEvent = std::function<void(int fromAddressNo, int toAddressNo)>;

// Turns the host's address-change notices into events: while Active it is
// registered with AddressServices, which tells it each move from one address
// to another. Deactivation and destruction unregister it; a service that still
// holds it afterwards reaches nothing. Main thread only.
class ZORCONTROL_EXPORT TZorAddressNotice : public QObject, public ZorPlugInterface::IAddressChangeNotice {
public:
    explicit TZorAddressNotice(QObject* owner = nullptr);
    ~TZorAddressNotice() override;

    TAddressOnChangedEvent GetOnChanged() const { return onChanged_; }
    void SetOnChanged(TAddressOnChangedEvent handler) { onChanged_ = std::move(handler); }
    TAddressOnChangedEvent GetOnMainFromPanelCanged() const { return onMainFromPanelCanged_; }
    void SetOnMainFromPanelCanged(TAddressOnChangedEvent handler) { onMainFromPanelCanged_ = std::move(handler); }
    bool GetActive() const { return active_; }
    void SetActive(bool value);

    // Fire OnChanged and OnMainFromPanelCanged.
    void DoOnChanged(int fromAddressNo, int toAddressNo) override;
    void DoOnMainFromPanelChanged(int fromAddressNo, int toAddressNo) override;

private:
    class Link;

    bool active_ = false;
    TAddressOnChangedEvent onChanged_;
    TAddressOnChangedEvent onMainFromPanelCanged_;
    const std::shared_ptr<Link> link_;
};

}  // namespace ZorControl
