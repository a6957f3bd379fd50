/*
 * Defines the IForms destructor and the TForms methods, which ignore their parameter.
 */
#include "QMXSYShare/windows/ZorIntf.h"

namespace QMXSYShare {

IForms::~IForms() = default;

void TForms::Run(int) {}

int TForms::RunModal(int)
{
    return 0;
}

}  // namespace QMXSYShare
