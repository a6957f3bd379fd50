#include "ZorPlugInterface/packages/NoticeBus.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace ZorPlugInterface {

using ZorCommandKey::CKNone;
using ZorCommandKey::ChangeKeyCount;

ServiceVariable<INoticeItems> DownDataNoticeServices;

namespace {

using namespace std::chrono_literals;

// How long the woken publisher lets a burst of notices gather.
constexpr auto kGatherInterval = 1ms;

bool isListKey(TChangeKey key)
{
    return key < ChangeKeyCount;
}

// The receivers the bus may post to, by id, and the key lists that name them.
// One lock guards both: a receiver being destroyed waits for a post in
// progress, and once it has left nothing is posted to it any more.
class ReceiverTable {
public:
    // Never destroyed: receivers may die during static destruction.
    static ReceiverTable& instance()
    {
        static ReceiverTable& table = *new ReceiverTable;
        return table;
    }

    quint32 add(QObject* receiver)
    {
        quint32 id;
        {
            const std::lock_guard lock(mutex_);
            if (lastId_ == std::numeric_limits<quint32>::max())
                throw std::overflow_error("no receiver id left");
            id = ++lastId_;
            receivers_.emplace(id, receiver);
        }
        QObject::connect(receiver, &QObject::destroyed, receiver, [this, id] { remove(id); },
                         Qt::DirectConnection);
        return id;
    }

    void attach(THandleLists* lists)
    {
        const std::lock_guard lock(mutex_);
        keyLists_.push_back(lists);
    }

    void detach(THandleLists* lists)
    {
        const std::lock_guard lock(mutex_);
        std::erase(keyLists_, lists);
    }

    // The rest is for callers that hold mutex().
    std::mutex& mutex() { return mutex_; }

    bool isLiving(quint32 id) const { return receivers_.contains(id); }

    void post(quint32 id, qint32 value) const
    {
        const auto found = receivers_.find(id);
        if (found != receivers_.end())
            QCoreApplication::postEvent(found->second, new TNoticeEvent(value));
    }

private:
    ReceiverTable() = default;

    void remove(quint32 id)
    {
        const std::lock_guard lock(mutex_);
        receivers_.erase(id);
        for (THandleLists* lists : keyLists_)
            for (std::vector<quint32>& list : *lists)
                std::erase(list, id);
    }

    std::mutex mutex_;
    quint32 lastId_ = 0;
    std::unordered_map<quint32, QObject*> receivers_;
    std::vector<THandleLists*> keyLists_;
};

// The package's bus; touched on the main thread only.
struct NoticeBusModule {
    std::shared_ptr<TNoticeItemsSrv> noticeItems;
    std::shared_ptr<TCtrlItemsSrv> bus;
    std::unique_ptr<TNoticPublicThread> publisher;
};

NoticeBusModule& module()
{
    static NoticeBusModule state;
    return state;
}

bool hostIsExiting()
{
    const auto systemInfo = PlugSystemInfo.get();
    return systemInfo && systemInfo->GetIsExit();
}

}  // namespace

TNoticeEvent::~TNoticeEvent() = default;

quint32 RegisterReceiver(QObject* receiver)
{
    return ReceiverTable::instance().add(receiver);
}

// ---------------------------------------------------------------- TNoticeItemsSrv

quint64 TNoticeItemsSrv::pairKey(TChangeKey key, qint32 value)
{
    return quint64(key) << 32 | quint32(value);
}

bool TNoticeItemsSrv::canTake() const
{
    return !paused_ && !items_.empty();
}

void TNoticeItemsSrv::AddNoticeItem(TChangeKey key, qint32 value)
{
    {
        const std::lock_guard lock(mutex_);
        if (!waiting_.insert(pairKey(key, value)).second)
            return;
        items_.push_back({value, key});
        // The publisher waits only for an empty queue: a burst wakes it once.
        if (items_.size() > 1)
            return;
    }
    takeable_.notify_one();
}

bool TNoticeItemsSrv::PopNoticeItem(TNoticeBufferItem& item)
{
    const std::lock_guard lock(mutex_);
    if (!canTake())
        return false;
    item = items_.front();
    items_.pop_front();
    waiting_.erase(pairKey(item.Key, item.Value));
    return true;
}

int TNoticeItemsSrv::Count() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(items_.size());
}

bool TNoticeItemsSrv::Paused() const
{
    const std::lock_guard lock(mutex_);
    return paused_;
}

void TNoticeItemsSrv::SetPaused(bool paused)
{
    {
        const std::lock_guard lock(mutex_);
        paused_ = paused;
    }
    takeable_.notify_all();
}

void TNoticeItemsSrv::WaitForNotice(const std::atomic<bool>& stop)
{
    std::unique_lock lock(mutex_);
    takeable_.wait(lock, [&] { return stop || canTake(); });
}

void TNoticeItemsSrv::Wake()
{
    // Taking the lock orders the caller's store to stop before a waiter's check.
    { const std::lock_guard lock(mutex_); }
    takeable_.notify_all();
}

// ---------------------------------------------------------------- TCtrlItemsSrv

TCtrlItemsSrv::TCtrlItemsSrv(std::shared_ptr<TNoticeItemsSrv> noticeItems) : noticeItems_(std::move(noticeItems))
{
    ReceiverTable::instance().attach(&handles_);
}

TCtrlItemsSrv::~TCtrlItemsSrv()
{
    ReceiverTable::instance().detach(&handles_);
}

void TCtrlItemsSrv::Add(quint32 handle, TChangeKey key)
{
    if (!isListKey(key))
        return;
    ReceiverTable& receivers = ReceiverTable::instance();
    const std::lock_guard lock(receivers.mutex());
    std::vector<quint32>& list = handles_[key];
    if (receivers.isLiving(handle) && std::ranges::find(list, handle) == list.end())
        list.push_back(handle);
}

void TCtrlItemsSrv::Delete(quint32 handle, TChangeKey key)
{
    if (!isListKey(key))
        return;
    const std::lock_guard lock(ReceiverTable::instance().mutex());
    std::erase(handles_[key], handle);
}

void TCtrlItemsSrv::AddNotice(TChangeKey key, qint32 value)
{
    if (key < CKNone)
        noticeItems_->AddNoticeItem(key, value);
}

bool TCtrlItemsSrv::GetActive()
{
    return !noticeItems_->Paused();
}

void TCtrlItemsSrv::SetActive(bool value)
{
    noticeItems_->SetPaused(!value);
}

void TCtrlItemsSrv::ExeNoticePublic(const TNoticeBufferItem& item) const
{
    if (!isListKey(item.Key))
        return;
    ReceiverTable& receivers = ReceiverTable::instance();
    const std::lock_guard lock(receivers.mutex());
    for (quint32 handle : handles_[item.Key])
        receivers.post(handle, item.Value);
}

std::vector<quint32> TCtrlItemsSrv::Handles(TChangeKey key) const
{
    if (!isListKey(key))
        return {};
    const std::lock_guard lock(ReceiverTable::instance().mutex());
    return handles_[key];
}

// ---------------------------------------------------------------- TNoticPublicThread

TNoticPublicThread::TNoticPublicThread(std::shared_ptr<TNoticeItemsSrv> noticeItems,
                                       std::shared_ptr<TCtrlItemsSrv> bus)
    : noticeItems_(std::move(noticeItems)), bus_(std::move(bus)), thread_([this] { Execute(); })
{
}

TNoticPublicThread::~TNoticPublicThread()
{
    terminated_ = true;
    noticeItems_->Wake();
    thread_.join();
}

bool TNoticPublicThread::Finished() const
{
    return finished_;
}

void TNoticPublicThread::Execute()
{
    // One pass: false once the thread is to end.
    const auto pass = [this] {
        if (terminated_ || hostIsExiting())
            return false;
        TNoticeBufferItem item;
        if (noticeItems_->PopNoticeItem(item)) {
            bus_->ExeNoticePublic(item);
            return true;
        }
        // Idle, the publisher sleeps until a notice comes or it is ended: the
        // host's exit flag is looked at with the next notice.
        noticeItems_->WaitForNotice(terminated_);
        // Notices come in bursts (a market's snapshots); those that follow the
        // first within a moment are published with it, without a wake-up each.
        if (!terminated_ && noticeItems_->Count() > 0)
            std::this_thread::sleep_for(kGatherInterval);
        return true;
    };
    while (Guarded(QStringLiteral("ZorPlugInterface"), QStringLiteral("QuoteStoreNoticeUnit"),
                   QStringLiteral("TNoticPublicThread.Execute"), pass, true)) {
    }
    finished_ = true;
}

// ---------------------------------------------------------------- package routines

void InitNoticeBus()
{
    NoticeBusModule& state = module();
    state.noticeItems = std::make_shared<TNoticeItemsSrv>();
    state.bus = std::make_shared<TCtrlItemsSrv>(state.noticeItems);
    DownDataNoticeServices.set(state.bus);
}

void FinalNoticeBus()
{
    FreeNoticPublicThread();
    DownDataNoticeServices.reset();
    NoticeBusModule& state = module();
    state.bus.reset();
    state.noticeItems.reset();
}

void MakeNoticPublicThread()
{
    NoticeBusModule& state = module();
    if (state.bus && !state.publisher)
        state.publisher = std::make_unique<TNoticPublicThread>(state.noticeItems, state.bus);
}

void FreeNoticPublicThread()
{
    module().publisher.reset();
}

// ---------------------------------------------------------------- TQuoteStoreNotice

// The receiver's stand-in for a hidden window: it lives on the creating thread
// and hands the notices to its owner.
class TQuoteStoreNotice::Window : public QObject {
public:
    explicit Window(TQuoteStoreNotice& owner) : owner_(owner) {}

    bool event(QEvent* event) override
    {
        if (event->type() != NoticeEventType)
            return QObject::event(event);
        owner_.WndProc(static_cast<const TNoticeEvent&>(*event));
        return true;
    }

private:
    TQuoteStoreNotice& owner_;
};

TQuoteStoreNotice::TQuoteStoreNotice()
    : window_(std::make_unique<Window>(*this)), handle_(RegisterReceiver(window_.get()))
{
}

// Destroying the window takes the receiver off the bus.
TQuoteStoreNotice::~TQuoteStoreNotice() = default;

QString TQuoteStoreNotice::GetDataNoticeName()
{
    return {};
}

TChangeKey TQuoteStoreNotice::GetChangeKey()
{
    const std::lock_guard lock(mutex_);
    return changeKey_;
}

bool TQuoteStoreNotice::GetActive()
{
    return active_;
}

TThreadMode TQuoteStoreNotice::GetDataChangeThreadMode()
{
    return NoMainThread;
}

void TQuoteStoreNotice::SetActive(bool value)
{
    active_ = value;
}

void TQuoteStoreNotice::SetChangekey(TChangeKey key)
{
    const std::lock_guard lock(mutex_);
    if (key == changeKey_)
        return;
    const auto bus = DownDataNoticeServices.get();
    if (bus && changeKey_ != CKNone)
        bus->Delete(handle_, changeKey_);
    changeKey_ = key;
    if (bus && changeKey_ != CKNone)
        bus->Add(handle_, changeKey_);
}

void TQuoteStoreNotice::WndProc(const TNoticeEvent& message)
{
    if (active_)
        SetDataChange(message.wParam());
}

}  // namespace ZorPlugInterface
