#pragma once

#include "ZorControl_export.h"

#include "ZorCommandKey/HqCommandType.h"
#include "qpl/FileRole.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace ZorControl {

// Runs work on the thread of a context object; Post may be called from any
// thread. Work posted once the context is gone, or still waiting when it goes,
// is dropped: it never runs on a destroyed context. Copies share one context.
class ZORCONTROL_EXPORT TContextThread {
public:
    explicit TContextThread(QObject& context);

    void Post(std::function<void()> work) const;

private:
    struct Gate;
    std::shared_ptr<Gate> gate_;
};

// A file role's events as a handler on the context's thread takes them: the
// server file, the local file named in the event and the outcome (with the
// content, for a stream).
using TFileArrival =
    std::function<void(const QString& serverFile, const QString& localFile, ZorCommandKey::GETFILEERROR error)>;
using TStreamArrival = std::function<void(const QString& serverFile, const QString& localFile,
                                          ZorCommandKey::GETFILEERROR error, const QByteArray& stream)>;

// Handlers for a file role's events (raised on the framework's file thread)
// that hand each event over to arrival on the thread's context. The role
// given as sender is not passed on: it may be gone by then.
ZORCONTROL_EXPORT qpl::TQPLAsynDownFileRole::TReciveAFileEvent FileEventOn(const TContextThread& thread,
                                                                           TFileArrival arrival);
ZORCONTROL_EXPORT qpl::TQPLAsynDownFileRole::TReciveStearmEvent StreamEventOn(const TContextThread& thread,
                                                                              TStreamArrival arrival);

}  // namespace ZorControl
