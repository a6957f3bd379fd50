/*
 * Keeps one shared pool service whose workers run each request by calling the callback it carries.
 * ThreadPoolSrvInit creates the service, AddRequest hands items to the pool, and the pool's
 * handler comes back here on a worker thread.
 */
#include "ZorControl/general/threadpool/ZorThreadPoolSrv.h"

#include "ZorControl/general/threadpool/detail/ZorThreadPoolWork.h"

#include <typeinfo>

namespace ZorControl {

ZorPlugInterface::ServiceVariable<TThreadPoolSrv> PoolSrv;

TThreadPoolSrv::TThreadPoolSrv(QObject* owner) : QObject(owner), pool_(std::make_unique<TThreadsPool>())
{
    // No worker runs yet: the limits and handler are in place before the first request starts
    // threads.
    pool_->SetThreadsMin(ThreadsMin);
    pool_->SetThreadsMax(ThreadsMax);
    pool_->SetOnProcessRequest([this](TThreadsPool* sender, TWorkItem* item, TProcessorThread* thread) {
        PoolOfThreadsProcessRequest(sender, item, thread);
    });
}

// The pool goes first: its workers call back into this object until they end.
TThreadPoolSrv::~TThreadPoolSrv() = default;

bool TThreadPoolSrv::AddRequest(std::unique_ptr<TWorkItem>& item, bool checkDuplicates)
{
    return pool_->AddRequest(item, checkDuplicates);
}

void TThreadPoolSrv::PoolOfThreadsProcessRequest(TThreadsPool*, TWorkItem* WorkItem, TProcessorThread*)
{
    // A throw here or in the callback is dropped by the worker, so the requester never hears of
    // it.
    const auto& request = dynamic_cast<const TDataWorkItem&>(*WorkItem);
    if (request.Callback())
        request.Callback()(request.Sender(), request.RemoteFile(), request.LocalFile());
}

void ThreadPoolSrvInit()
{
    if (!PoolSrv.assigned())
        PoolSrv.set(std::make_shared<TThreadPoolSrv>());
}

void ThreadPoolSrvFinal()
{
    PoolSrv.reset();
}

}  // namespace ZorControl
