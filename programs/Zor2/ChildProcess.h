#pragma once

#include "host_export.h"

class QProcess;

namespace host {

// Makes the program that process starts next inherit no descriptor beyond its
// standard input, output and error (libraries such as the database engine
// open files without close-on-exec), and end with SIGTERM when this process
// ends, however it ends.
HOST_EXPORT void tieChildToThisProcess(QProcess& process);

}  // namespace host
