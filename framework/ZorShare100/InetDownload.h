#pragma once

#include "ZorShare100_export.h"

#include <QString>

class QIODevice;

// Single files over HTTP and HTTPS. Both calls block until the transfer has
// ended and may run on any thread: each has its own network manager and event
// loop. They name the program file as user agent, go through the system's
// proxy, always fetch a fresh copy and never cache it. A transfer that stalls
// for 30 seconds fails, and so does an answer with an HTTP error status.
namespace ZorShare100 {

// Appends the body to stream (open for writing); true when all of it arrived.
ZORSHARE100_EXPORT bool InetFileToStream(const QString& url, QIODevice& stream);

// Downloads into fileName with its extension changed to ".~tmp~", then
// replaces fileName with it in one rename. A body holding "<HTML>" or
// "</BODY>" (exactly so) is a server's error page and is refused. fileName is
// left alone unless the result is true; the ".~tmp~" file never remains.
ZORSHARE100_EXPORT bool GetInetFile(const QString& url, const QString& fileName);

}  // namespace ZorShare100
