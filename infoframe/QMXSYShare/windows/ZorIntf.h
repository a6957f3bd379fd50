#pragma once

#include "QMXSYShare_export.h"

// A window that runs, modally or not, with one parameter. Nothing in the
// terminal uses it; it is offered to the packages that would.
namespace QMXSYShare {

class QMXSYSHARE_EXPORT IForms {
public:
    virtual ~IForms();
    virtual void Run(int param) = 0;
    virtual int RunModal(int param) = 0;
};

// The empty implementation: Run does nothing and RunModal answers 0.
class QMXSYSHARE_EXPORT TForms : public IForms {
public:
    void Run(int param) override;
    int RunModal(int param) override;
};

}  // namespace QMXSYShare
