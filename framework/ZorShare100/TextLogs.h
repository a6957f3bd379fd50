#pragma once

#include "ZorShare100_export.h"

#include <QString>

#include <atomic>
#include <exception>

// The plain-text logs of the suite: "ErrorLog.txt", "TestLog.txt" and
// "ProcLog.txt", newest record first. They live in the common data folder
// (classlib::zorSoftFolder()), since the program folder is read-only once
// installed. Each record is stamped with China time "yyyy-mm-dd hh:nn:ss".
//
// Writing a record keeps the newest lines of the file (8000 for the error log,
// 5000 for the others), puts the record on top and replaces the file as a
// whole. Records of different threads never overwrite each other. A file that
// cannot be saved throws std::runtime_error.
namespace ZorShare100 {

// Set while the text form of ModuleErrorLog writes a record; a call made
// meanwhile (from any thread, or from code it runs) writes nothing.
extern ZORSHARE100_EXPORT std::atomic<bool> ModuleErrorLogLock;

ZORSHARE100_EXPORT void ErrorLog(const QString& text);
// Logs the exception's class name and message.
ZORSHARE100_EXPORT void ErrorLog(const std::exception& error);
ZORSHARE100_EXPORT void ModuleErrorLog(const QString& text, const QString& moduleName);
ZORSHARE100_EXPORT void ModuleErrorLog(const std::exception& error, const QString& moduleName);
ZORSHARE100_EXPORT void TestLog(const QString& text);
ZORSHARE100_EXPORT void ProcLog(const QString& text);

}  // namespace ZorShare100
