#pragma once

#include "QMXSYShare_export.h"

#include "QMXSYShare/windows/ZorIntf.h"

// An extension of IForms, and a plain object beside it. Nothing in the
// terminal uses either.
namespace QMXSYShare {

class QMXSYSHARE_EXPORT ICostIntf : public IForms {};

class QMXSYSHARE_EXPORT TCostObject {};

}  // namespace QMXSYShare
