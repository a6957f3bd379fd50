#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/web/DocHostUIHandler.h"

#include <functional>

namespace ZorControl {

// A parameterless method of a window.
using TObjectProcedure = std::function<void()>;

// The sink a page's document event calls: dispatch id 0 runs the method (when
// one is assigned), any other id does nothing.
class ZORCONTROL_EXPORT TEventObject {
public:
    explicit TEventObject(TObjectProcedure method) : method_(std::move(method)) {}

    HRESULT GetTypeInfoCount() const { return E_NOTIMPL; }
    HRESULT GetTypeInfo() const { return E_NOTIMPL; }
    HRESULT GetIDsOfNames() const { return E_NOTIMPL; }
    HRESULT Invoke(int dispId) const;

private:
    TObjectProcedure method_;
};

}  // namespace ZorControl
