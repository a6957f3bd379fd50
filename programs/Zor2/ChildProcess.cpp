#include "host/ChildProcess.h"

#include "classlib/Descriptors.h"

#include <QProcess>

#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>
#include <unistd.h>

namespace host {

void tieChildToThisProcess(QProcess& process)
{
    const pid_t parent = ::getpid();
    // Runs between fork and exec: async-signal-safe calls only.
    process.setChildProcessModifier([parent] {
        classlib::markDescriptorsCloseOnExec();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died before the line above took effect.
        if (::getppid() != parent)
            ::_exit(EXIT_FAILURE);
    });
}

}  // namespace host
