#pragma once

#include "qpl/Endpoint.h"
#include "qpl/Wire.h"

#include <QDeadlineTimer>
#include <QString>

#include <memory>

namespace qpl {

// A frame on its way to the server, with what the connection needs to keep
// track of it.
struct Outgoing {
    Frame frame;
    int timeoutMs = 0;  // 0: the request waits for its reply without limit
    QDeadlineTimer deadline{QDeadlineTimer::Forever};
    QString owner;                       // component name, for log lines
    std::shared_ptr<Endpoint> endpoint;  // receives the reply, or hears of the drop

    void startClock() { deadline = timeoutMs > 0 ? QDeadlineTimer(timeoutMs) : QDeadlineTimer(QDeadlineTimer::Forever); }
    bool expired() const { return deadline.hasExpired(); }
};

}  // namespace qpl
