#pragma once

#include "firebird_export.h"

#include <QString>

namespace firebird {

// The engine keeps its lock tables and shared memory in files of one folder,
// by default one folder for the whole machine: a program killed while it held
// a lock there, or the tests of another build, would stall every other program
// using the engine. Each data root gets its lock folder instead, so that only
// programs sharing the data root, and so its databases, share lock state.
// The engine reads the folder once, on its first use; the binding places it
// before every call that may be that use. A program calls it itself at start,
// on its main thread before other threads run, since it sets the environment.
// False, with the reason, when the folder cannot be made: the engine then
// keeps the machine's folder.
FIREBIRD_EXPORT bool placeLockFolder(QString* error = nullptr);

}  // namespace firebird
