#pragma once

#include "host_export.h"

#include <QString>

namespace host {

// Remembers in a file of the data root which process is the local data server
// that the terminal started, so that the next start can stop one left running
// by a terminal that was killed. A process is taken for that server only when
// it runs the server's program and started at the recorded moment; a process
// that merely reuses the number is left alone.
class HOST_EXPORT LocalServerRecord {
public:
    enum class Found {
        Nothing,    // no record, or its process has ended
        Stopped,    // the recorded server ran and was stopped
        NotStopped, // the recorded server runs on: it could not be stopped
        LeftAlone,  // the number now belongs to another process
    };
    struct Outcome {
        Found found = Found::Nothing;
        qint64 pid = 0;
    };

    LocalServerRecord(QString fileName, QString serverProgram);

    // Records the server started as process pid; false when it cannot.
    bool write(qint64 pid) const;
    void remove() const;
    // Stops the recorded server when it still runs (SIGTERM, then SIGKILL
    // after a short grace) and removes the record.
    Outcome stopStaleServer() const;

    QString fileName() const { return fileName_; }

private:
    bool runsTheServer(qint64 pid, quint64 startTime) const;

    QString fileName_;
    QString serverProgram_;
};

}  // namespace host
