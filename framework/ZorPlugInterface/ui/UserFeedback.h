#pragma once

#include "ZorPlugInterface_export.h"

#include <QString>

namespace ZorPlugInterface {

// After a failed initialisation: offers the user-feedback program with the message.
ZORPLUGINTERFACE_EXPORT void RunZorUserFeedback(const QString& msg);

}  // namespace ZorPlugInterface
