#pragma once

#include "ZorControl_export.h"

#include "ZorCommandKey/NoticeKeyType.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include <QObject>

#include <functional>
#include <mutex>

namespace ZorControl {

using ZorCommandKey::TChangeKey;

// Sender is the receiver, codeNum the notice value (as a rule a code number).
using TChangeDataEvent = std::function<void(QObject* sender, qint32 codeNum)>;

// Follows one change key of the notice bus: while registered, the bus posts each
// notice of the key to this object's thread, and while Active the notice fires
// OnDataChange there. Pages place one receiver per key they follow.
//
// The receiver is on the bus for its key from the moment the key is set (whether
// active or not) or Active becomes true, until Active becomes false, the key
// changes or the receiver is destroyed. Notices already posted when it leaves
// still arrive and are dropped unless it is active again by then. A destroyed
// receiver gets nothing more. It must be destroyed on the thread that created it.
class ZORCONTROL_EXPORT TAsynDownDataNoticeRole : public QObject, public ZorPlugInterface::IQuoteStoreNotice {
public:
    explicit TAsynDownDataNoticeRole(QObject* owner = nullptr);
    ~TAsynDownDataNoticeRole() override;

    bool GetActive() override;
    void SetActive(bool value);

    TChangeKey GetChangeKey() override;
    TChangeKey GetChangeKeyEx();
    void SetChangeKey(TChangeKey value);

    TChangeDataEvent GetOnDataChange();
    void SetOnDataChange(TChangeDataEvent handler);

    // The object name.
    QString GetDataNoticeName() override;
    // Both fire OnDataChange with the value when a handler is set.
    void SetDataChange(qint32 value) override;
    void SetLocalDataChange(qint32 value) override;
    ZorPlugInterface::TThreadMode GetDataChangeThreadMode() override;

    // The id under which the bus posts to this receiver.
    quint32 Handle() const { return handle_; }

protected:
    bool event(QEvent* event) override;

private:
    void addToBus(TChangeKey key) const;
    void deleteFromBus(TChangeKey key) const;

    std::recursive_mutex mutex_;
    std::atomic<bool> active_{false};
    TChangeKey changeKey_ = ZorCommandKey::CKNone;
    TChangeDataEvent onDataChange_;
    const quint32 handle_;
};

}  // namespace ZorControl
