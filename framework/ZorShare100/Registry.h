#pragma once

#include "ZorShare100_export.h"

#include <QString>

// Reading the settings that the suite's design keeps in the Windows registry.
// They live in the ini file "Registry.ini" of the system data folder: one
// section per root and key, named like
//   [HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion]
// (either slash separates the keys, letter case does not matter), holding the
// values as "Name=text".
namespace ZorShare100 {

enum class TRegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

// The value up to its first NUL character; defaultValue when the key or the
// value is missing. A leading '\' of key is ignored.
ZORSHARE100_EXPORT QString RegReadStringDef(TRegistryRoot root, const QString& key, const QString& name,
                                            const QString& defaultValue);

}  // namespace ZorShare100
