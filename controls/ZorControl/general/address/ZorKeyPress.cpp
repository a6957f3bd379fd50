/*
 * Turns key calls into events along two routes. The hot-key manager reaches the component through
 * a registered link, while the wizard calls are methods of the component itself and do not depend
 * on the active flag. Keys travel by reference the whole way.
 */
#include "ZorControl/general/address/ZorKeyPress.h"

#include "ZorControl/general/address/detail/ComponentLink.h"

#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

namespace ZorControl {

using ZorPlugInterface::IKeyPilotAct;

class TZorKeyPress::Link final : public TComponentLink<IKeyPilotAct> {
public:
    using TComponentLink::TComponentLink;

    // The reference is forwarded, not a copy, so a handler that sets key to 0 changes the
    // manager's own variable. After detaching, key stays as it was.
    void ExecuteKeyUp(std::uint16_t& key, TShiftState shift) override
    {
        forward(&IKeyPilotAct::ExecuteKeyUp, key, shift);
    }
    void ExecuteKeyDown(std::uint16_t& key, TShiftState shift) override
    {
        forward(&IKeyPilotAct::ExecuteKeyDown, key, shift);
    }
    void ExecuteKeyPress(QChar& key) override { forward(&IKeyPilotAct::ExecuteKeyPress, key); }
};

TZorKeyPress::TZorKeyPress(QObject* owner)
    : QObject(owner), link_(std::make_shared<Link>(static_cast<IKeyPilotAct&>(*this)))
{
}

TZorKeyPress::~TZorKeyPress()
{
    SetActive(false);
    link_->Detach();
}

void TZorKeyPress::SetActive(bool value)
{
    if (value == active_)
        return;
    if (ZorPlugInterface::THotKeyItems* manager = ZorPlugInterface::GetHotKeyManage()) {
        if (value)
            manager->RegisterKeyPilotAct(link_);
        else
            manager->UnRegisterKeyPilotAct(link_);
    }
    // The flag follows the manager call, so during registration GetActive still gives the old
    // value. It is updated even when there is no manager.
    active_ = value;
}

void TZorKeyPress::ExecuteKeyWizardKeyUp(std::uint16_t& key, TShiftState shift)
{
    fireEvent(onKeyWizardup_, this, key, shift);
}

void TZorKeyPress::ExecuteKeyWizardKeyDown(std::uint16_t& key, TShiftState shift)
{
    fireEvent(onKeyWizardDown_, this, key, shift);
}

void TZorKeyPress::ExecuteKeyWizardKeyPress(QChar& key)
{
    fireEvent(onKeyWizardPress_, this, key);
}

void TZorKeyPress::ExecuteKeyUp(std::uint16_t& key, TShiftState shift)
{
    fireEvent(onKeyup_, this, key, shift);
}

void TZorKeyPress::ExecuteKeyDown(std::uint16_t& key, TShiftState shift)
{
    fireEvent(onKeyDown_, this, key, shift);
}

void TZorKeyPress::ExecuteKeyPress(QChar& key)
{
    fireEvent(onKeyPress_, this, key);
}

}  // namespace ZorControl
