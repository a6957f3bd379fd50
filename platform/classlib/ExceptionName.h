#pragma once

#include "classlib_export.h"

#include <QString>

#include <exception>

namespace classlib {

// The readable class name of an exception ("std::runtime_error"), for the
// error texts that name it.
CLASSLIB_EXPORT QString exceptionClassName(const std::exception& error);

}  // namespace classlib
