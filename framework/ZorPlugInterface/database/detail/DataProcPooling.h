#pragma once

#include "ZorPlugInterface/database/detail/DataProcSubDM.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace ZorPlugInterface {

// The connections of one database file. The lock guards the choice of a
// connection; a caller that finds none free polls every millisecond.
class TDataProcPooling {
public:
    // The file that connections opened from now on connect to.
    void SetCurDBPath(const QString& path);
    QString GetCurDBPath() const;
    // Grows the pool to `count` open connections, numbered from 0; never
    // shrinks it. A connection that cannot open throws and is not added.
    void SetPoolSize(int count);
    int GetPoolSize() const;
    // The first free connection, marked busy; waits for one. Throws
    // EDatabaseProcError when the pool has no connection at all.
    std::shared_ptr<IBaseDatabaseProc> GetFreeDataProc();
    // The connection at `index` once it is free, marked busy. Throws
    // EDatabaseProcError for a position the pool does not have.
    std::shared_ptr<IBaseDatabaseProc> GetItem(int index);

private:
    template <typename Take>
    std::shared_ptr<IBaseDatabaseProc> waitFor(Take&& take);

    mutable std::mutex FLock;
    std::vector<std::shared_ptr<TDataProcSubDM>> FConnections;
    QString FPath;
};

}  // namespace ZorPlugInterface
