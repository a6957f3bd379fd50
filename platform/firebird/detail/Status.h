#pragma once

#include "firebird/Error.h"

#include <ibase.h>

namespace firebird {

// The readable text of a status vector, its messages joined by blanks.
QString statusText(const ISC_STATUS* status);

// The error a failed call's status vector describes, with its cause.
Error statusError(const ISC_STATUS* status);

}  // namespace firebird
