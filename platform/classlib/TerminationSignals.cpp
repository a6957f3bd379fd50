/*
 * Carries a signal out of its handler through a socket pair: the handler writes a byte to one end,
 * and the event loop reads it at the other and runs the callback.
 */
#include "classlib/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace classlib {
namespace {

// Global because a signal handler receives no context; the handler writes to the first, the
// notifier watches the second.
int sockets[2] = {-1, -1};

void handle(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(sockets[0], &byte, 1);
}

void install(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(sockets[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [onSignal = std::move(onSignal)] {
        char byte = 0;
        if (::read(sockets[1], &byte, 1) == 1)
            onSignal();
    });
    // Comes last, so that the handler finds the sockets open.
    install(&handle);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    // Comes before the closing, so that a late signal cannot write to a closed descriptor.
    install(SIG_DFL);
    notifier_.reset();
    ::close(sockets[0]);
    ::close(sockets[1]);
    sockets[0] = sockets[1] = -1;
}

}  // namespace classlib
