#pragma once

#include "classlib_export.h"

#include <QString>

namespace classlib {

// The class library's LowerCase: only A to Z change, every other character
// stays as it is (keys that compare "without ASCII case").
CLASSLIB_EXPORT QString asciiLower(QString text);

}  // namespace classlib
