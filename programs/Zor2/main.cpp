#include "host/DataRootLock.h"
#include "host/HostApplication.h"

#include "firebird/LockFolder.h"

#include "ZorWebEngine/WebEngine.h"

#include <QApplication>

#include <cstdio>

namespace {

// Without a platform chosen and no X11 or Wayland display, Qt would abort
// with a message about plugins; say what is missing instead.
bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Pages show in the browser engine unless ZOR_WEBENGINE is "0", which leaves
// the plain view that runs no scripts.
bool webEngineWanted()
{
    return qgetenv("ZOR_WEBENGINE") != "0";
}

}  // namespace

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        std::fputs("Zor2: no display found (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n", stderr);
        return 1;
    }
    const bool webEngine = webEngineWanted();
    if (webEngine)
        ZorWebEngine::PrepareWebEngine();
    QApplication application(argc, argv);
    if (webEngine)
        ZorWebEngine::InstallWebEngineViews();
    host::DataRootLock dataRootLock;
    if (QString why; !dataRootLock.tryLock(&why)) {
        std::fprintf(stderr, "Zor2: %s\n", qPrintable(why));
        return 1;
    }
    // Before the host's threads run: it sets the environment.
    if (QString why; !firebird::placeLockFolder(&why))
        std::fprintf(stderr, "Zor2: %s\n", qPrintable(why));
    host::HostApplication host;
    host.start();
    const int exitCode = host.stopRequested() ? 0 : QApplication::exec();
    host.shutdown();
    return exitCode;
}
