#pragma once

namespace firebird::detail {

// The engine keeps its lock tables and shared memory in files of one folder,
// by default one folder for the whole machine: a program killed while it held
// a lock there, or the tests of another build, would stall every other program
// using the engine. Each data root gets its lock folder instead, so that only
// programs sharing the data root, and so its databases, share lock state.
// Called before every call that may be the engine's first use: the engine
// reads the folder once, on that use.
void placeLockFolder();

}  // namespace firebird::detail
