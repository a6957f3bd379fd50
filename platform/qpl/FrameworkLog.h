#pragma once

#include "qpl_export.h"

#include <QString>

#include <functional>
#include <mutex>

namespace qpl {

// The framework's own log: one text file in the log folder, a line per event
// (dropped requests, refused proxies, connection changes, failing handlers),
// each stamped with China time. Nothing is written until a folder is set.
class QPL_EXPORT FrameworkLog {
public:
    static constexpr const char* FileName = "qpl.log";

    void setFolder(const QString& folder);
    void write(const QString& text);

private:
    std::mutex mutex_;
    QString filePath_;
};

// Runs a handler of the system's code; an exception it throws is logged as
// "<what> failed: <message>" and goes no further. False when it threw.
bool runLogged(FrameworkLog& log, const QString& what, const std::function<void()>& handler);

}  // namespace qpl
