/*
 * Runs the stored callback when dispatch id 0 is invoked.
 */
#include "ZorControl/general/web/EventObject.h"

namespace ZorControl {

HRESULT TEventObject::Invoke(int dispId) const
{
    if (dispId != 0)
        return E_NOTIMPL;
    // Calling an empty std::function would throw; id 0 answers S_OK either way.
    if (method_)
        method_();
    return S_OK;
}

}  // namespace ZorControl
