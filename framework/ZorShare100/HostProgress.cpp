/*
 * Reports progress to the main window as HostProgressEvent objects, in two ways. MsgProgress hands
 * its event over and waits until it has been handled, while ProgressInfor queues one and returns.
 * Both look up the main window on each call and do nothing without one.
 */
#include "ZorShare100/HostProgress.h"

#include "classlib/gui/ApplicationGui.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include <cmath>
#include <cstdint>

namespace ZorShare100 {
namespace {

constexpr qsizetype kTextLimit = 254;
constexpr quint32 kWhole = 10000;

QString limited(const QString& text)
{
    return text.left(kTextLimit);
}

// Computed in extended precision and wrapped to 32 bits, as the host expects.
quint32 positionWord(int position, int max)
{
    // Position 1 of 4 gives 2500, and the returned word is 2500 * 65536 + 10000 = 163850000. The
    // step through int64 makes negative or large shares wrap, where a direct conversion to quint32
    // would be undefined.
    const auto permyriad =
        max == 0 ? kWhole
                 : static_cast<quint32>(static_cast<std::int64_t>(
                     std::trunc(static_cast<long double>(position) / max * kWhole)));
    return (permyriad << 16) | kWhole;
}

}  // namespace

HostProgressEvent::HostProgressEvent(Parameter first, Parameter second)
    : QEvent(EventType), first_(std::move(first)), second_(std::move(second))
{
}

void MsgProgress(const QString& text)
{
    QWidget* host = classlib::Application::mainForm();
    if (!host)
        return;
    const auto deliver = [host, text = limited(text)] {
        HostProgressEvent message(text, 0u);
        QCoreApplication::sendEvent(host, &message);
    };
    // A blocking queued call to the thread's own object would deadlock, hence the direct call
    // there.
    const bool onHostThread = QThread::currentThread() == host->thread();
    QMetaObject::invokeMethod(host, deliver, onHostThread ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
}

void ProgressInfor(int position, int max, const QString& text)
{
    QWidget* host = classlib::Application::mainForm();
    if (!host)
        return;
    const HostProgressEvent::Parameter second =
        text == u"#@" ? HostProgressEvent::Parameter(0u) : HostProgressEvent::Parameter(limited(text));
    // The event queue takes ownership and deletes the event, so it must come from the heap.
    QCoreApplication::postEvent(host, new HostProgressEvent(positionWord(position, max), second));
}

}  // namespace ZorShare100
