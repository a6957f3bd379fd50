/*
 * Each setter turns its folder into a local path and hands it to the process-wide Framework; the
 * object itself keeps nothing but its active flag.
 */
#include "qpl/Control.h"

#include "qpl/Framework.h"

#include "classlib/Paths.h"

namespace qpl {

TQPLOSGIControl::~TQPLOSGIControl()
{
    SetActive(false);
}

void TQPLOSGIControl::SetAppFootPath(const QString& folder)
{
    Framework::instance().setApplicationFolder(classlib::localPath(folder));
}

void TQPLOSGIControl::SetLogFullPath(const QString& folder)
{
    Framework::instance().log().setFolder(classlib::localPath(folder));
}

void TQPLOSGIControl::SetCfgFullPath(const QString& folder)
{
    Framework::instance().setConfigFolder(classlib::localPath(folder));
}

void TQPLOSGIControl::SetActive(bool active)
{
    // Repeated values stop here, so one object's activate and deactivate calls alternate, and
    // destroying an inactive object calls neither.
    if (active == active_)
        return;
    active_ = active;
    if (active)
        Framework::instance().activate();
    else
        Framework::instance().deactivate();
}

}  // namespace qpl
