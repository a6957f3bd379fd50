/*
 * Takes file requests and answers them from workers. Each request becomes a FileJob, which starts
 * if a place is free and otherwise waits in its session's queue. Each step does one phase or one
 * slice of the work; the last one sends the reply and then hands the job's place to the next in
 * line. mutex_ guards the places and the line, while a job's own state needs no lock because its
 * steps never overlap.
 */
#include "DataServer/FileService.h"

#include "DataServer/Session.h"

#include "ZorCommandKey/HqCommandType.h"
#include "ZorCompresse100/StrmZipper.h"

#include <QCryptographicHash>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace dataserver {
namespace {

using namespace ZorCommandKey;

// Room for the frame around the data.
constexpr qint64 LargestFile = qpl::MaxFrameBody - 64 * 1024;

struct FileRequest {
    QString path;
    QString localHash;
    bool compress = false;
};

FileRequest fileRequest(const qpl::TDFieldSet& fields)
{
    // LocalHash may be absent; it is then empty, which later skips the comparison.
    return {fields.GetUtf8(QStringLiteral("Path")),
            fields.IsHasField(QStringLiteral("LocalHash")) ? fields.GetAscii(QStringLiteral("LocalHash")) : QString(),
            qpl::GetUInt32Optional(fields, QStringLiteral("Compress")) != 0};
}

qpl::TDFieldSet outcome(GETFILEERROR result)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), result);
    if (result != GFE_NoError) {
        const std::string_view text = GETFILEERRORName[result];
        reply.AddUtf8(QStringLiteral("ErrMsg"), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return reply;
}

// One request, answered in steps on the service's workers: the file found and
// read, then hashed a slice at a time, then compressed a slice at a time.
class FileJob {
public:
    FileJob(const ContentFiles& files, FileRequest request, DeferredReply reply, std::function<void(QString)> warn)
        : files_(files), request_(std::move(request)), reply_(std::move(reply)), warn_(std::move(warn))
    {
    }

    // True while steps remain.
    bool step()
    {
        // A std::exception ends the job with a GFE_Other reply instead of escaping into the
        // worker's loop, and returning false lets the job's place be released.
        try {
            return advance();
        } catch (const std::exception& e) {
            warn_(QStringLiteral("cannot be sent %1: %2").arg(request_.path.left(160), QString::fromLocal8Bit(e.what())));
            reply_(outcome(GFE_Other));
            return false;
        }
    }

private:
    bool advance()
    {
        // The fields tell which phase is next, so each call resumes where the last one stopped.
        // With 1 MiB slices, a 2.5 MiB file takes one step to read, three to hash and one to
        // compare, which also replies when no compression was asked for: five in all. Compression
        // adds three steps and a finishing one, making nine. An empty file goes from reading
        // straight to the comparison.
        if (!read_)
            return read();
        if (hashed_ < bytes().size())
            return hash();
        if (!zipper_)
            return compareHash();
        if (zipped_ < bytes().size())
            return compress();
        return finish(zipper_->finish());
    }

    const QByteArray& bytes() const { return file_.bytes; }

    QByteArrayView slice(qsizetype from) const
    {
        return QByteArrayView(bytes()).sliced(from, std::min(Slice, bytes().size() - from));
    }

    bool read()
    {
        read_ = true;
        file_ = files_.read(request_.path, LargestFile);
        if (!file_.problem.isEmpty())
            warn_(file_.problem);
        if (file_.outcome == ContentFiles::Outcome::NoFile)
            return answer(outcome(GFE_NoFile));
        if (file_.outcome == ContentFiles::Outcome::Unreadable)
            return answer(outcome(GFE_Other));
        return true;
    }

    bool hash()
    {
        const QByteArrayView piece = slice(hashed_);
        hash_.addData(piece);
        hashed_ += piece.size();
        return true;
    }

    bool compareHash()
    {
        const QByteArray hash = hash_.result().toHex();
        // A match means the client already has this content, so no data is sent. toHex gives lower
        // case, while the client's text may use either.
        if (!request_.localHash.isEmpty() && request_.localHash.compare(QLatin1StringView(hash), Qt::CaseInsensitive) == 0)
            return answer(outcome(GFE_LocalNewest));
        if (!request_.compress)
            return finish(bytes());
        // From here on, the set zipper_ marks the comparison as done.
        zipper_.emplace(bytes().size());
        return true;
    }

    bool compress()
    {
        const QByteArrayView piece = slice(zipped_);
        zipper_->add(piece);
        zipped_ += piece.size();
        return true;
    }

    bool finish(const QByteArray& data)
    {
        // Plain and compressed data both end here; a zipper exists only when compression was asked
        // for, so the flag matches the form of the data.
        qpl::TDFieldSet reply = outcome(GFE_NoError);
        reply.AddUInt32(QStringLiteral("Compressed"), request_.compress ? 1 : 0);
        reply.AddBytes(QStringLiteral("Data"), data);
        return answer(std::move(reply));
    }

    bool answer(qpl::TDFieldSet reply)
    {
        reply_(std::move(reply));
        return false;
    }

    static constexpr qsizetype Slice = FileService::Slice;

    const ContentFiles& files_;
    FileRequest request_;
    DeferredReply reply_;
    std::function<void(QString)> warn_;
    ContentFiles::File file_;
    bool read_ = false;
    QCryptographicHash hash_{QCryptographicHash::Md5};
    qsizetype hashed_ = 0;
    std::optional<ZorCompresse100::StrmZipper> zipper_;
    qsizetype zipped_ = 0;
};

}  // namespace

FileService::FileService(const ContentFiles& files, Warn warn)
    : files_(files), warn_(std::move(warn)), workers_(Workers)
{
}

void FileService::holdWorkers(const std::shared_future<void>& opened)
{
    // Under client ids no session has, one for each worker.
    for (int worker = 0; worker < Workers; ++worker)
        workers_.start(std::numeric_limits<std::uint64_t>::max() - std::uint64_t(worker), [opened] {
            opened.wait();
            return false;
        });
}

qpl::TDFieldSet FileService::handle(Session& session, Request& request)
{
    // Read here, so that a request lacking a field is answered 400 at once.
    FileRequest file = fileRequest(request.fields());
    // The job is shared because std::function needs a copyable target and the hash object cannot
    // be copied. The session is kept by id, as it may end before the job does.
    auto job = std::make_shared<FileJob>(files_, std::move(file), request.defer(),
                                         [warn = warn_, id = session.id()](const QString& text) {
                                             warn(id, QStringLiteral("asked for a file: ") + text);
                                         });
    admit(session.id(), [job] { return job->step(); });
    return {};
}

int FileService::requestsInWork() const
{
    const std::lock_guard lock(mutex_);
    // release moves a job from the line to the workers under this same lock, so none is missed or
    // counted twice here.
    return workers_.jobs() + waiting_;
}

void FileService::admit(std::uint64_t session, FairWork::Step job)
{
    const std::lock_guard lock(mutex_);
    if (open_ < OpenFiles) {
        ++open_;
        start(session, std::move(job));
        return;
    }
    // A session joins the turn order with its first waiting job only, so it stands there once
    // however many files it asks for.
    std::deque<FairWork::Step>& jobs = line_[session];
    if (jobs.empty())
        sessionsInLine_.push_back(session);
    jobs.push_back(std::move(job));
    ++waiting_;
}

void FileService::release()
{
    const std::lock_guard lock(mutex_);
    // With nobody in line the place becomes free; otherwise open_ stays unchanged, because the
    // place passes directly to the next job.
    if (sessionsInLine_.empty()) {
        --open_;
        return;
    }
    const std::uint64_t session = sessionsInLine_.front();
    sessionsInLine_.pop_front();
    const auto jobs = line_.find(session);
    FairWork::Step job = std::move(jobs->second.front());
    jobs->second.pop_front();
    if (jobs->second.empty())
        line_.erase(jobs);
    else
        sessionsInLine_.push_back(session);
    --waiting_;
    start(session, std::move(job));
}

void FileService::start(std::uint64_t session, FairWork::Step job)
{
    // release runs inside the last step, when FairWork does not hold its mutex, so taking mutex_
    // first and FairWork's after it keeps the one lock order.
    workers_.start(session, [this, job = std::move(job)] {
        if (job())
            return true;
        release();
        return false;
    });
}

}  // namespace dataserver
