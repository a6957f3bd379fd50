/*
 * Asks for addresses, keeps the last list that arrived without an error, and passes password
 * requests on to passwordRequest_. SetUrlTypeAsyn only sends; the reply comes later through
 * receive, which replaces urls_ as a whole. GetUrls and GetUrl return what is stored at that
 * moment, under the mutex that receive also takes.
 */
#include "qpl/Directory.h"

#include "qpl/Framework.h"

#include <algorithm>

namespace qpl {
namespace {

const QString DirectoryService = QStringLiteral("DIRSVC");
constexpr std::uint32_t DirectoryMessageId = 1;

QList<TQPLUrl> urlsOf(const TDMessage& reply)
{
    QList<TQPLUrl> urls;
    // Held in a local so that the sequence outlives the loop over its entries.
    const TDSequence sequence = reply.GetSequence(QStringLiteral("Urls"));
    for (const TDFieldSet& entry : sequence.entries())
        urls.append({entry.GetUtf8(QStringLiteral("Name")), entry.GetUtf8(QStringLiteral("Url"))});
    return urls;
}

}  // namespace

TQPLOthers::TQPLOthers() : passwordRequest_(*this), link_(0, [this](const Frame& frame) { receive(frame); }, nullptr) {}

TQPLOthers::~TQPLOthers()
{
    // No receive may run once the members start to go, since it uses mutex_ and urls_.
    link_.detach();
}

void TQPLOthers::SetUrlTypeAsyn(const QString& dirServerName, const QString& urlType)
{
    TDMessage request;
    request.AddUtf8(QStringLiteral("DirServerName"), dirServerName);
    request.AddUtf8(QStringLiteral("UrlType"), urlType);
    // The time-out is kept in seconds and sent in milliseconds: the default 10 becomes 10000.
    link_.send(Frame{FrameKind::Request, 0, 0, DirectoryService, DirectoryMessageId, QStringLiteral("SetUrlType"),
                     std::move(request)},
               logonTimeout_ * 1000, GetComponentName());
}

void TQPLOthers::GetPassword(const QString& phone, int /*mode*/)
{
    TDMessage fields;
    fields.AddUtf8(QStringLiteral("Mobile"), phone);
    passwordRequest_.send(QStringLiteral("GetPassword"), std::move(fields), logonTimeout_ * 1000);
}

QList<TQPLUrl> TQPLOthers::GetUrls() const
{
    std::lock_guard lock(mutex_);
    return urls_;
}

QString TQPLOthers::GetUrl(const QString& name) const
{
    std::lock_guard lock(mutex_);
    // The match is exact, including letter case; of entries with the same name the first wins.
    const auto found = std::ranges::find(urls_, name, &TQPLUrl::Name);
    return found == urls_.end() ? QString() : found->Url;
}

// On the network thread: the answer is only stored.
void TQPLOthers::receive(const Frame& frame)
{
    if (frame.kind != FrameKind::Reply)
        return;
    runLogged(Framework::instance().log(), GetComponentName() + QStringLiteral(" directory answer"), [&] {
        if (const std::uint32_t error = frame.fields.GetUInt32(QStringLiteral("ErrCode")); error != 0) {
            Framework::instance().log().write(QStringLiteral("%1: directory service error %2: %3")
                                                  .arg(GetComponentName())
                                                  .arg(error)
                                                  .arg(GetStringOptional(frame.fields, QStringLiteral("ErrMsg"))));
            return;
        }
        // Read before the lock is taken, so readers wait only for the move, and an exception here
        // leaves the old list in place.
        QList<TQPLUrl> urls = urlsOf(frame.fields);
        std::lock_guard lock(mutex_);
        urls_ = std::move(urls);
    });
}

}  // namespace qpl
