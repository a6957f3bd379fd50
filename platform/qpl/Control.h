#pragma once

#include "qpl_export.h"

#include <QString>

namespace qpl {

// The framework's control object. The folders it is given serve the whole
// process: files without a local name land in the application folder, the
// framework log ("qpl.log") goes to the log folder, and the connection
// settings come from "qpl.ini" in the configuration folder:
//   [Server]
//   Host=127.0.0.1
//   Port=9100
// The process has one connection; it is open while any control object is active.
class QPL_EXPORT TQPLOSGIControl {
public:
    TQPLOSGIControl() = default;
    ~TQPLOSGIControl();
    TQPLOSGIControl(const TQPLOSGIControl&) = delete;
    TQPLOSGIControl& operator=(const TQPLOSGIControl&) = delete;

    // Folders may be Windows-style (backslashes, any letter case).
    void SetAppFootPath(const QString& folder);
    void SetLogFullPath(const QString& folder);
    void SetCfgFullPath(const QString& folder);

    // True connects to the configured server.
    void SetActive(bool active);
    bool GetActive() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace qpl
