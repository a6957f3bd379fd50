#pragma once

#include "ZorPlugInterface_export.h"

#include <QDateTime>
#include <QString>

#include <mutex>

namespace ZorPlugInterface {

// The packages' log: one text file per program, "Log_<program>.txt", in the
// product's log folder.
class ZORPLUGINTERFACE_EXPORT TZorLogSrv {
public:
    // Nothing is written while the folder is empty.
    void SetLogPath(const QString& folder);
    QString LogPath() const;
    // The file of the last line written.
    QString LogFileName() const;

    // Appends "mm-dd hh:nn:ss.zzz--ss.zzz  text  detail": now, then the
    // seconds of time. A file grown beyond 1 MiB is deleted first; when that
    // fails nothing is written. Throws ZorShare100::EFileError when the file
    // cannot be written.
    void WriteLog(const QDateTime& time, const QString& text, const QString& detail);

private:
    mutable std::recursive_mutex mutex_;
    QString logPath_;
    QString logFileName_;
};

// The log service, created on first use.
ZORPLUGINTERFACE_EXPORT TZorLogSrv& ZorLogSrv();

// For the package's init and final routines.
void CreateZorLogSrv();
void FreeZorLogSrv();

}  // namespace ZorPlugInterface
