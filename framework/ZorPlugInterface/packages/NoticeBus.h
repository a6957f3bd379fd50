#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/ServiceVariable.h"

#include "ZorCommandKey/NoticeKeyType.h"
#include "ZorShare100/EventTypes.h"

#include <QEvent>
#include <QString>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

class QObject;

// The change-notice bus: data producers on any thread announce (change key,
// value) pairs; one publishing thread posts each pair, as a TNoticeEvent, to
// every receiver registered for its key, on the receiver's own thread.
namespace ZorPlugInterface {

using ZorCommandKey::TChangeKey;

// The event a receiver gets for a notice; its key is the one the receiver
// registered for.
inline constexpr QEvent::Type NoticeEventType = ZorShare100::eventType(ZorShare100::ZorEvent::Notice);

class ZORPLUGINTERFACE_EXPORT TNoticeEvent : public QEvent {
public:
    explicit TNoticeEvent(qint32 wParam) : QEvent(NoticeEventType), wParam_(wParam) {}
    ~TNoticeEvent() override;

    // The notice value, as a rule the security's code number.
    qint32 wParam() const { return wParam_; }

private:
    qint32 wParam_;
};

// Hands out the id under which the bus posts to receiver: a new id on every
// call, never one given before. When receiver is destroyed it leaves every key
// list, and nothing is posted to it from then on.
ZORPLUGINTERFACE_EXPORT quint32 RegisterReceiver(QObject* receiver);

class INoticeItems {
public:
    virtual ~INoticeItems() = default;
    // Registers a receiver id for a key; each id at most once per key.
    virtual void Add(quint32 handle, TChangeKey key) = 0;
    virtual void Delete(quint32 handle, TChangeKey key) = 0;
    // Queues a notice; a CKNone notice and a pair that is already waiting are dropped.
    virtual void AddNotice(TChangeKey key, qint32 value) = 0;
    virtual bool GetActive() = 0;
    // False pauses publishing (notices keep queuing); True resumes it.
    virtual void SetActive(bool value) = 0;
};

extern ZORPLUGINTERFACE_EXPORT ServiceVariable<INoticeItems> DownDataNoticeServices;

struct TNoticeBufferItem {
    qint32 Value = 0;
    TChangeKey Key = ZorCommandKey::CKNone;
};

// The queue of waiting notices, in order of first arrival; a pair is never
// waiting twice. While paused nothing can be taken out.
class ZORPLUGINTERFACE_EXPORT TNoticeItemsSrv {
public:
    TNoticeItemsSrv() = default;
    TNoticeItemsSrv(const TNoticeItemsSrv&) = delete;
    TNoticeItemsSrv& operator=(const TNoticeItemsSrv&) = delete;

    void AddNoticeItem(TChangeKey key, qint32 value);
    // Takes the first notice; false when none is waiting or the queue is paused.
    bool PopNoticeItem(TNoticeBufferItem& item);
    int Count() const;

    bool Paused() const;
    void SetPaused(bool paused);

    // Returns once a notice can be taken or stop is set (Wake must follow the
    // store); it has no time-out, so an idle bus costs no processor time.
    void WaitForNotice(const std::atomic<bool>& stop);
    // Ends a WaitForNotice so that it looks at stop again.
    void Wake();

private:
    static quint64 pairKey(TChangeKey key, qint32 value);
    bool canTake() const;

    mutable std::mutex mutex_;
    std::condition_variable takeable_;
    std::deque<TNoticeBufferItem> items_;
    std::unordered_set<quint64> waiting_;
    bool paused_ = false;
};

// Registered receiver ids, one list per change key.
using THandleLists = std::array<std::vector<quint32>, ZorCommandKey::ChangeKeyCount>;

// The bus as producers and receivers see it: the key lists and the queue.
class ZORPLUGINTERFACE_EXPORT TCtrlItemsSrv : public INoticeItems {
public:
    explicit TCtrlItemsSrv(std::shared_ptr<TNoticeItemsSrv> noticeItems);
    ~TCtrlItemsSrv() override;
    TCtrlItemsSrv(const TCtrlItemsSrv&) = delete;
    TCtrlItemsSrv& operator=(const TCtrlItemsSrv&) = delete;

    // An id that names no living receiver is not added.
    void Add(quint32 handle, TChangeKey key) override;
    void Delete(quint32 handle, TChangeKey key) override;
    void AddNotice(TChangeKey key, qint32 value) override;
    bool GetActive() override;
    void SetActive(bool value) override;

    // Posts the notice to every receiver registered for its key, in list order.
    void ExeNoticePublic(const TNoticeBufferItem& item) const;
    // The ids registered for a key, in registration order.
    std::vector<quint32> Handles(TChangeKey key) const;

private:
    const std::shared_ptr<TNoticeItemsSrv> noticeItems_;
    THandleLists handles_;
};

// The publisher: takes the notices out of the queue in order and posts them
// until it is destroyed or the host's exit flag (PlugSystemInfo) is set.
class ZORPLUGINTERFACE_EXPORT TNoticPublicThread {
public:
    // Starts publishing at once.
    TNoticPublicThread(std::shared_ptr<TNoticeItemsSrv> noticeItems, std::shared_ptr<TCtrlItemsSrv> bus);
    // Stops the thread, also when notices are pending, and waits for it.
    ~TNoticPublicThread();
    TNoticPublicThread(const TNoticPublicThread&) = delete;
    TNoticPublicThread& operator=(const TNoticPublicThread&) = delete;

    // True once the thread has left its loop.
    bool Finished() const;

private:
    void Execute();

    const std::shared_ptr<TNoticeItemsSrv> noticeItems_;
    const std::shared_ptr<TCtrlItemsSrv> bus_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

// The package's bus: InitNoticeBus creates the queue and the key lists and
// assigns DownDataNoticeServices; FinalNoticeBus stops a publisher still
// running and releases them. The host starts the publisher after InitNoticeBus
// (MakeNoticPublicThread) and frees it before FinalNoticeBus. All four run on
// the main thread.
ZORPLUGINTERFACE_EXPORT void InitNoticeBus();
ZORPLUGINTERFACE_EXPORT void FinalNoticeBus();
// Does nothing when the bus does not exist or the publisher runs already.
ZORPLUGINTERFACE_EXPORT void MakeNoticPublicThread();
ZORPLUGINTERFACE_EXPORT void FreeNoticPublicThread();

enum TThreadMode : std::uint8_t { MainThread, NoMainThread };

class IQuoteStoreNotice {
public:
    virtual ~IQuoteStoreNotice() = default;
    virtual QString GetDataNoticeName() = 0;
    virtual TChangeKey GetChangeKey() = 0;
    virtual void SetDataChange(qint32 value) = 0;
    virtual void SetLocalDataChange(qint32 value) = 0;
    virtual TThreadMode GetDataChangeThreadMode() = 0;
    virtual bool GetActive() = 0;
};

// A receiver of one change key. It gets its notices on the thread that
// created it and must be destroyed on that thread.
class ZORPLUGINTERFACE_EXPORT TQuoteStoreNotice : public IQuoteStoreNotice {
public:
    TQuoteStoreNotice();
    ~TQuoteStoreNotice() override;
    TQuoteStoreNotice(const TQuoteStoreNotice&) = delete;
    TQuoteStoreNotice& operator=(const TQuoteStoreNotice&) = delete;

    QString GetDataNoticeName() override;
    TChangeKey GetChangeKey() override;
    bool GetActive() override;
    TThreadMode GetDataChangeThreadMode() override;

    // Only stores the flag: notices keep arriving and are dropped while inactive.
    void SetActive(bool value);
    // Moves the registration with DownDataNoticeServices to the new key.
    void SetChangekey(TChangeKey key);
    // Calls SetDataChange with the notice's value while active.
    void WndProc(const TNoticeEvent& message);

    // The receiver id the notices are registered under.
    quint32 Handle() const { return handle_; }

private:
    class Window;

    std::recursive_mutex mutex_;
    std::atomic<bool> active_{false};
    TChangeKey changeKey_ = ZorCommandKey::CKNone;
    std::unique_ptr<Window> window_;
    quint32 handle_;
};

}  // namespace ZorPlugInterface
