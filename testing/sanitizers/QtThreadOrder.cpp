// Linked into the test programs of ThreadSanitizer builds only.
//
// The distribution's Qt is not built with ThreadSanitizer, so the locks inside Qt
// that order work handed from one thread to another are invisible to it: a functor
// given to QMetaObject::invokeMethod or to a thread pool, an event given to postEvent, and what a thread
// did before QThread::wait returned all look unordered, and every such hand-over is
// reported as a race. This file tells ThreadSanitizer the order Qt guarantees, at the
// Qt functions our libraries call: it defines them here, marks the order, and calls
// Qt's own definition.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <QThreadPool>

#include <sanitizer/tsan_interface.h>

#include <dlfcn.h>

#include <cstdlib>
#include <functional>

namespace {

// Qt's own definition of a function defined again below.
template <typename Function>
Function qtDefinition(const char* mangledName)
{
    void* found = dlsym(RTLD_NEXT, mangledName);
    if (!found)
        std::abort();
    return reinterpret_cast<Function>(found);
}

// A functor handed to the receiver's thread: calling it follows what the sender did
// before handing it over, and what it did precedes its deletion and the sender's
// return from a blocking call.
class OrderedSlot : public QtPrivate::QSlotObjectBase {
public:
    explicit OrderedSlot(QtPrivate::QSlotObjectBase* inner) : QSlotObjectBase(&impl), inner_(inner) {}

private:
    static void impl(int which, QSlotObjectBase* self, QObject* receiver, void** args, bool* result)
    {
        auto* slot = static_cast<OrderedSlot*>(self);
        __tsan_acquire(slot);
        switch (which) {
        case Call:
            slot->inner_->call(receiver, args);
            __tsan_release(receiver);
            __tsan_release(slot);
            break;
        case Compare:
            *result = slot->inner_->compare(args);
            break;
        case Destroy:
            slot->inner_->destroyIfLastRef();
            delete slot;
            break;
        }
    }

    QtPrivate::QSlotObjectBase* inner_;
};

// A task handed to a pool's thread. Its call follows what was done before it was
// handed over, the making of the task itself included. The order is kept at the
// task's own address, which its call knows without reading what was handed over.
struct OrderedTask {
    std::function<void()> task;

    void operator()()
    {
        __tsan_acquire(this);
        task();
    }
};
// Stored outside the std::function, so moving that into the pool keeps its address.
static_assert(sizeof(OrderedTask) > 2 * sizeof(void*));

// Every event delivery, on any thread, follows what was done before it was posted.
bool acquireBeforeDelivery(void** data)
{
    __tsan_acquire(data[0]);
    return false;
}

const bool deliveryHook = QInternal::registerCallback(QInternal::EventNotifyCallback, acquireBeforeDelivery);

}  // namespace

bool QMetaObject::invokeMethodImpl(QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type,
                                   void* ret)
{
    using Definition = bool (*)(QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*);
    static const auto qt = qtDefinition<Definition>(
        "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    auto* ordered = new OrderedSlot(slot);
    __tsan_release(ordered);
    __tsan_release(object);
    const bool invoked = qt(object, ordered, type, ret);
    __tsan_acquire(object);
    return invoked;
}

void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority)
{
    using Definition = void (*)(QObject*, QEvent*, int);
    static const auto qt = qtDefinition<Definition>("_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    __tsan_release(receiver);
    qt(receiver, event, priority);
}

void QThread::start(Priority priority)
{
    using Definition = void (*)(QThread*, Priority);
    static const auto qt = qtDefinition<Definition>("_ZN7QThread5startENS_8PriorityE");
    // What the thread did precedes the return of wait().
    connect(this, &QThread::finished, this, [this] { __tsan_release(this); }, Qt::DirectConnection);
    qt(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    using Definition = bool (*)(QThread*, QDeadlineTimer);
    static const auto qt = qtDefinition<Definition>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool finished = qt(this, deadline);
    __tsan_acquire(this);
    return finished;
}

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    using Definition = void (*)(QThreadPool*, std::function<void()>, int);
    static const auto qt = qtDefinition<Definition>("_ZN11QThreadPool5startESt8functionIFvvEEi");
    std::function<void()> wrapped = OrderedTask{std::move(functionToRun)};
    __tsan_release(wrapped.target<OrderedTask>());
    qt(this, std::move(wrapped), priority);
}
