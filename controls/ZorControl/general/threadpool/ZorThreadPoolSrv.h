#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/threadpool/detail/ZorThreadPool.h"

#include "ZorPlugInterface/contract/ServiceVariable.h"

#include <QObject>

#include <memory>

namespace ZorControl {

// A pool of 3 to 50 workers that runs TDataWorkItem requests by calling the
// callback each carries, on the worker thread.
class ZORCONTROL_EXPORT TThreadPoolSrv : public QObject {
public:
    static constexpr int ThreadsMin = 3;
    static constexpr int ThreadsMax = 50;

    explicit TThreadPoolSrv(QObject* owner = nullptr);
    ~TThreadPoolSrv() override;

    // As TThreadsPool::AddRequest.
    bool AddRequest(std::unique_ptr<TWorkItem>& item, bool checkDuplicates = true);

    TThreadsPool& Pool() const { return *pool_; }

    // Takes item as a TDataWorkItem (another class throws std::bad_cast) and
    // calls its callback when one is set.
    void PoolOfThreadsProcessRequest(TThreadsPool* Sender, TWorkItem* WorkItem, TProcessorThread* aThread);

private:
    const std::unique_ptr<TThreadsPool> pool_;
};

// The package's pool service, for the feature packages.
extern ZORCONTROL_EXPORT ZorPlugInterface::ServiceVariable<TThreadPoolSrv> PoolSrv;

// Creates PoolSrv when it is not assigned yet; the package's initialisation
// calls it on the main thread.
ZORCONTROL_EXPORT void ThreadPoolSrvInit();
// Frees PoolSrv, waiting for its workers to end; the package's finalisation
// calls it on the main thread. A callback holding the service at that moment
// (PoolSrv->AddRequest) would be left to free it on its own worker, which
// cannot wait for itself: callbacks should not use PoolSrv while it may go.
ZORCONTROL_EXPORT void ThreadPoolSrvFinal();

}  // namespace ZorControl
