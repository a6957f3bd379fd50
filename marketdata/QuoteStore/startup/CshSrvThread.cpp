#include "QuoteStore/startup/detail/CshSrvThread.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QCoreApplication>

namespace QuoteStore {

TZorCshSrvThread::TZorCshSrvThread(TInitRequests& requests, THandler handler)
    : requests_(requests), handler_(std::move(handler))
{
    if (const QCoreApplication* app = QCoreApplication::instance())
        mainThreadContext_.moveToThread(app->thread());
    thread_ = std::thread([this] { Execute(); });
}

TZorCshSrvThread::~TZorCshSrvThread()
{
    {
        std::lock_guard lock(mutex_);
        terminated_ = true;
    }
    wakeUp_.notify_all();
    thread_.join();
}

void TZorCshSrvThread::Wake()
{
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wakeUp_.notify_all();
}

void TZorCshSrvThread::Execute()
{
    ZorPlugInterface::WriteDebug(QStringLiteral("执行初始化线程Execute11"));
    while (!Stopping()) {
        const std::optional<int> kind = requests_.Pump();
        if (!kind) {
            std::unique_lock lock(mutex_);
            wakeUp_.wait(lock, [this] { return woken_ || Stopping(); });
            woken_ = false;
            continue;
        }
        ZorPlugInterface::WriteDebug(QStringLiteral("执行初始化线程Execute22"));
        if (RunOnMainThread(*kind) && *kind == BaseInitRequest)
            baseDone_ = true;
    }
}

bool TZorCshSrvThread::RunOnMainThread(int kind)
{
    {
        std::lock_guard lock(mutex_);
        requestDone_ = false;
    }
    QMetaObject::invokeMethod(
        &mainThreadContext_,
        [this, kind] {
            // No exception may reach the event loop.
            ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), QStringLiteral("DataInitRolesDMForm"),
                                         QStringLiteral("TZorCshSrvThread.Execute"), [&] { handler_(kind); });
            {
                std::lock_guard lock(mutex_);
                requestDone_ = true;
            }
            wakeUp_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    wakeUp_.wait(lock, [this] { return requestDone_ || Stopping(); });
    return requestDone_;
}

}  // namespace QuoteStore
