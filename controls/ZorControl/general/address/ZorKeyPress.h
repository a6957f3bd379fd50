#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"

#include "ZorPlugInterface/contract/AddressItem.h"
#include "ZorPlugInterface/contract/ZorKeyInterfaceUnit.h"

#include <QChar>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

namespace ZorControl {

using ZorPlugInterface::TShiftState;

// key is a virtual-key code; a handler may change it or clear it to 0 for the caller.

// Turns the terminal's key calls into events: while Active it is one of the
// hot-key manager's key receivers, which hands it each key before looking the
// key up. Deactivation and destruction unregister it; a manager that still
// holds it afterwards reaches nothing. The keyboard wizard's calls fire the
// wizard events. Main thread only.
class ZORCONTROL_EXPORT TZorKeyPress : public QObject,
                                       public ZorPlugInterface::IKeyWizardPress,
                                       public ZorPlugInterface::IKeyPilotAct {
public:
    explicit TZorKeyPress(QObject* owner = nullptr);
    ~TZorKeyPress() override;

    bool GetActive() const { return active_; }
    void SetActive(bool value);
    TKeyEvent GetOnKeyup() const { return onKeyup_; }
    void SetOnKeyup(TKeyEvent handler) { onKeyup_ = std::move(handler); }
    TKeyEvent GetOnKeyDown() const { return onKeyDown_; }
    void SetOnKeyDown(TKeyEvent handler) { onKeyDown_ = std::move(handler); }
    TKeyPressEvent GetOnKeyPress() const { return onKeyPress_; }
    void SetOnKeyPress(TKeyPressEvent handler) { onKeyPress_ = std::move(handler); }
    TKeyEvent GetOnKeyWizardup() const { return onKeyWizardup_; }
    void SetOnKeyWizardup(TKeyEvent handler) { onKeyWizardup_ = std::move(handler); }
    TKeyEvent GetOnKeyWizardDown() const { return onKeyWizardDown_; }
    void SetOnKeyWizardDown(TKeyEvent handler) { onKeyWizardDown_ = std::move(handler); }
    TKeyPressEvent GetOnKeyWizardPress() const { return onKeyWizardPress_; }
    void SetOnKeyWizardPress(TKeyPressEvent handler) { onKeyWizardPress_ = std::move(handler); }

    void ExecuteKeyWizardKeyUp(std::uint16_t& key, TShiftState shift) override;
    void ExecuteKeyWizardKeyDown(std::uint16_t& key, TShiftState shift) override;
    void ExecuteKeyWizardKeyPress(QChar& key) override;
    void ExecuteKeyUp(std::uint16_t& key, TShiftState shift) override;
    void ExecuteKeyDown(std::uint16_t& key, TShiftState shift) override;
    void ExecuteKeyPress(QChar& key) override;

    // Does nothing.
    void CloseKeyPress() {}

private:
    class Link;

    bool active_ = false;
    TKeyEvent onKeyup_;
    TKeyEvent onKeyDown_;
    TKeyPressEvent onKeyPress_;
    TKeyEvent onKeyWizardup_;
    TKeyEvent onKeyWizardDown_;
    TKeyPressEvent onKeyWizardPress_;
    const std::shared_ptr<Link> link_;
};

}  // namespace ZorControl
