#pragma once

#include "ZorControl_export.h"

#include <QString>

// What the grids and the mark-up label share.
namespace ZorControl {

// Writes one error line to the debug log and raises nothing; the caller
// formats the message (QString::arg).
ZORCONTROL_EXPORT void WriteError(const QString& message);

}  // namespace ZorControl
