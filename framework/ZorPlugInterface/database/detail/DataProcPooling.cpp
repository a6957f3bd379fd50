/*
 * Opens the connections of a pool and lends them out one holder at a time. Choosing a connection
 * and marking it busy happen under FLock, while the holder frees it without the lock by ending its
 * transaction. That is why waiting callers look again at intervals.
 */
#include "ZorPlugInterface/database/detail/DataProcPooling.h"

#include <chrono>
#include <thread>

namespace ZorPlugInterface {

void TDataProcPooling::SetCurDBPath(const QString& path)
{
    std::lock_guard lock(FLock);
    FPath = path;
}

QString TDataProcPooling::GetCurDBPath() const
{
    std::lock_guard lock(FLock);
    return FPath;
}

void TDataProcPooling::SetPoolSize(int count)
{
    std::lock_guard lock(FLock);
    // With two connections open and a count of 5, this opens numbers 2, 3 and 4.
    while (static_cast<int>(FConnections.size()) < count) {
        auto connection = std::make_shared<TDataProcSubDM>();
        connection->ConnectDataBase(FPath);
        connection->SetDMID(static_cast<int>(FConnections.size()));
        FConnections.push_back(std::move(connection));
    }
}

int TDataProcPooling::GetPoolSize() const
{
    std::lock_guard lock(FLock);
    return static_cast<int>(FConnections.size());
}

template <typename Take>
std::shared_ptr<IBaseDatabaseProc> TDataProcPooling::waitFor(Take&& take)
{
    for (;;) {
        {
            // The lock ends with this block, so other callers can use the pool during the sleep.
            std::lock_guard lock(FLock);
            // Finding and marking are one step under the lock, so two callers cannot take the same
            // connection.
            if (auto connection = take())
                return connection;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::shared_ptr<IBaseDatabaseProc> TDataProcPooling::GetFreeDataProc()
{
    // Without this check an empty pool would keep the caller waiting forever.
    if (GetPoolSize() == 0)
        throw EDatabaseProcError("the pool has no connection");
    return waitFor([this]() -> std::shared_ptr<IBaseDatabaseProc> {
        for (const auto& connection : FConnections) {
            if (!connection->GetBusying())
                return connection->GetInterface();
        }
        return nullptr;
    });
}

std::shared_ptr<IBaseDatabaseProc> TDataProcPooling::GetItem(int index)
{
    if (index < 0 || index >= GetPoolSize())
        throw EDatabaseProcError("the pool has no such connection");
    return waitFor([this, index]() -> std::shared_ptr<IBaseDatabaseProc> {
        const auto& connection = FConnections[static_cast<size_t>(index)];
        return connection->GetBusying() ? nullptr : connection->GetInterface();
    });
}

}  // namespace ZorPlugInterface
