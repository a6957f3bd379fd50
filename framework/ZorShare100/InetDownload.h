#pragma once

#include "ZorShare100_export.h"

#include <QString>

#include <functional>

class QIODevice;

// Single files over HTTP and HTTPS. Both calls block until the transfer has
// ended and may run on any thread: each has its own network manager and event
// loop. They name the program file as user agent, go through the system's
// proxy, always fetch a fresh copy and never cache it. A transfer that stalls
// for 30 seconds fails, and so does an answer with an HTTP error status.
namespace ZorShare100 {

// Appends the body to stream (open for writing); true when all of it arrived.
ZORSHARE100_EXPORT bool InetFileToStream(const QString& url, QIODevice& stream);

// Called as the body arrives with the share of it received so far, in percent
// (0 while the server has not told the size); answering true stops the transfer.
using InetProgress = std::function<bool(int percent)>;

// As above, but the transfer fails as soon as the body, or the size the server
// announces for it, exceeds maxBytes, and when progress asks it to stop.
ZORSHARE100_EXPORT bool InetFileToStream(const QString& url, QIODevice& stream, qint64 maxBytes,
                                         const InetProgress& progress);

// Downloads into fileName with its extension changed to ".~tmp~", then
// replaces fileName with it in one rename. A body holding "<HTML>" or
// "</BODY>" (exactly so) is a server's error page and is refused. fileName is
// left alone unless the result is true; the ".~tmp~" file never remains.
ZORSHARE100_EXPORT bool GetInetFile(const QString& url, const QString& fileName);

}  // namespace ZorShare100
