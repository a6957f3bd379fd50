#pragma once

#include "host_export.h"

#include <QLockFile>
#include <QString>

namespace host {

// One terminal per data root: two would share its databases and files, and
// the second would stop the local data server of the first. The lock is a
// file of the data root's ZorSoft folder, held while this object lives; a lock
// left by a terminal that was killed is taken over.
class HOST_EXPORT DataRootLock {
public:
    DataRootLock();

    // False, with the one line that says so in why, when another terminal
    // holds the data root or its lock cannot be made.
    bool tryLock(QString* why);

private:
    QLockFile file_;
};

}  // namespace host
