#pragma once

#include "dataserver_export.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/FairWork.h"
#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <unordered_map>

namespace dataserver {

class Session;

// Service "FILE", message 1: one of the content files. The reply's
// "ErrCode" is the download outcome (GETFILEERROR): GFE_NoError with the bytes
// in "Data" (in the length-prefixed compressed form when "Compress" asked for
// it, "Compressed" telling which), GFE_LocalNewest when the client's
// "LocalHash" is the file's MD5, GFE_NoFile, or GFE_Other when the file cannot
// be read or is too large for one frame.
//
// Files are found, read, hashed and compressed on workers of the service's
// own, so that a large file holds up no other client; the reply follows when
// the work is done. The sessions take turns on the workers, and a file is
// hashed and compressed a slice at a time, so that a small file waits for a
// slice of each other session's, never for whole large files. A job holds its
// file from its first step to its last, so only OpenFiles jobs are started at
// once; the others wait unread in line, the sessions taking turns there too.
// Why a request was refused goes to its session's log.
class DATASERVER_EXPORT FileService {
public:
    static MessageKey key() { return {QStringLiteral("FILE"), 1}; }
    // Writes a line to the log of a session, from any thread.
    using Warn = std::function<void(std::uint64_t session, const QString& text)>;

    // The files must outlive the service.
    FileService(const ContentFiles& files, Warn warn);

    // Defers the reply; what it returns is never sent.
    qpl::TDFieldSet handle(Session& session, Request& request);
    // Requests taken and not yet answered.
    int requestsInWork() const;
    // For tests: every worker is held, and counted in work, until opened is ready.
    void holdWorkers(const std::shared_future<void>& opened);

    // Files worked on at once; more wait their turn.
    static constexpr int Workers = 2;
    // Files held at once, read and in work; more wait unread.
    static constexpr int OpenFiles = 8;
    // The most one turn hashes or compresses of a file.
    static constexpr qsizetype Slice = 1024 * 1024;

private:
    // Starts the job, or puts it in line while OpenFiles are held.
    void admit(std::uint64_t session, FairWork::Step job);
    // A job is done with its file: the next in line takes its place.
    void release();
    // On the workers; its last step releases its place.
    void start(std::uint64_t session, FairWork::Step job);

    const ContentFiles& files_;
    Warn warn_;
    mutable std::mutex mutex_;  // taken before the workers' own
    int open_ = 0;
    int waiting_ = 0;
    std::deque<std::uint64_t> sessionsInLine_;  // in turn
    std::unordered_map<std::uint64_t, std::deque<FairWork::Step>> line_;
    FairWork workers_;  // goes first, waiting for the files in work
};

}  // namespace dataserver
