#pragma once

#include "ZorCommandKey/NoticeKeyType.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include <functional>
#include <utility>

namespace QuoteStore {

// A receiver of one change key that hands each value to its handler, active
// from the start. Made on the thread that is to run the handler.
class TNoticeRole : public ZorPlugInterface::TQuoteStoreNotice {
public:
    TNoticeRole(ZorCommandKey::TChangeKey key, std::function<void(qint32)> onChange) : onChange_(std::move(onChange))
    {
        SetChangekey(key);
        SetActive(true);
    }
    void SetDataChange(qint32 value) override { onChange_(value); }
    void SetLocalDataChange(qint32 value) override { onChange_(value); }

private:
    std::function<void(qint32)> onChange_;
};

}  // namespace QuoteStore
