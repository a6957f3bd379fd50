#pragma once

#include "host_export.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <mutex>

namespace host {

// The packages' debug lines go to the package log; with the environment
// variable ZOR_DEBUG_STDERR set they also go to standard error, one per line.
// Any thread may write; writing never throws.
class HOST_EXPORT DebugServer : public ZorPlugInterface::IDebugServers {
public:
    DebugServer();

    void WriteDebug(const QString& text) override;
    void WriteErrorInfo(const QString& context, const QString& text) override;

private:
    void write(const QString& text, const QString& detail);
    static void writeToLog(const QString& text, const QString& detail);
    void writeToStderr(const QString& text, const QString& detail);

    const bool toStderr_;
    std::mutex stderrMutex_;
};

}  // namespace host
