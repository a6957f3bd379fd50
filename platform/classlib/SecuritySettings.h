#pragma once

#include "classlib_export.h"

#include <QString>

namespace classlib {

// The keys and pass phrases the terminal ships with can be replaced by the
// administrator in <ZorSoft folder>/Security.ini, section [Keys]. Answers the
// configured value of `name`, or the shipped default when none is set.
CLASSLIB_EXPORT QString securitySetting(const QString& name, const QString& shippedDefault);

CLASSLIB_EXPORT QString securitySettingsPath();

}  // namespace classlib
