#include "host/DebugServer.h"

#include "ZorPlugInterface/product/ZorAppSrv.h"

#include <cstdio>

namespace host {

using ZorPlugInterface::FZorAppSrv;

DebugServer::DebugServer() : toStderr_(qEnvironmentVariableIsSet("ZOR_DEBUG_STDERR"))
{
}

void DebugServer::WriteDebug(const QString& text)
{
    write(text, {});
}

void DebugServer::WriteErrorInfo(const QString& context, const QString& text)
{
    write(context, text);
}

void DebugServer::write(const QString& text, const QString& detail)
{
    try {
        writeToLog(text, detail);
    } catch (...) {
        // A log that cannot be written loses the line; the caller goes on.
    }
    if (toStderr_)
        writeToStderr(text, detail);
}

// Lines written before the product folders exist have no log to go to.
void DebugServer::writeToLog(const QString& text, const QString& detail)
{
    if (const auto& appSrv = FZorAppSrv())
        appSrv->WriteLog(text, detail);
}

void DebugServer::writeToStderr(const QString& text, const QString& detail)
{
    const QByteArray line = (detail.isEmpty() ? text : text + QStringLiteral("  ") + detail).toUtf8() + '\n';
    std::lock_guard lock(stderrMutex_);
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

}  // namespace host
