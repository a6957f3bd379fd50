/*
 * Prepares Qt and the environment for Qt WebEngine, which must happen before the application
 * object exists, and registers the factory that creates ZorControl's web views.
 */
#include "ZorWebEngine/WebEngine.h"

#include "ZorWebEngine/WebEngineView.h"

#include <QCoreApplication>

#include <unistd.h>

namespace ZorWebEngine {

namespace {

void setUnlessSet(const char* name, const QByteArray& value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

}  // namespace

void PrepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Chromium refuses to start as root with its sandbox on.
    if (geteuid() == 0)
        setUnlessSet("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void InstallWebEngineViews()
{
    ZorControl::SetWebViewFactory([] { return std::make_unique<TWebEngineView>(); });
}

}  // namespace ZorWebEngine
