#pragma once

#include "ZorPlugInterface_export.h"

#include "classlib/IniFile.h"

#include <QString>

#include <optional>

namespace ZorPlugInterface {

// An ini file of the work configuration folder (SysWorkDataPath); nothing
// when the service is unassigned or the file does not exist.
ZORPLUGINTERFACE_EXPORT std::optional<classlib::IniFile> OpenConfigIni(const QString& fileName);

}  // namespace ZorPlugInterface
