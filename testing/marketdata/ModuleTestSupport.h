/*
 * Supplies a recorder of change notices and a data module that is published without a server.
 * PublishedModule creates the module and the recorder, puts both into the global service slots and
 * fills in the given securities; its destructor clears the module's slot again. Posting and
 * reading notices share one mutex, so they may happen on different threads.
 */
#pragma once

#include "QuoteStore/module/QuoteStore.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/packages/NoticeBus.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace QuoteStore::storetest {

// Keeps every change notice posted.
class RecordingNotices : public ZorPlugInterface::INoticeItems {
public:
    void Add(quint32, ZorCommandKey::TChangeKey) override {}
    void Delete(quint32, ZorCommandKey::TChangeKey) override {}
    void AddNotice(ZorCommandKey::TChangeKey key, qint32 value) override
    {
        std::lock_guard lock(mutex_);
        notices_.emplace_back(key, value);
    }
    bool GetActive() override { return true; }
    void SetActive(bool) override {}

    // Returns a copy, so a caller can go through it while further notices arrive.
    std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>> notices() const
    {
        std::lock_guard lock(mutex_);
        return notices_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>> notices_;
};

struct TSecurityRow {
    int marketType;
    int codeNum;
    const char* codeCNum;
};

// A data module with the given securities, published as the package's
// module for as long as it lives, with notices recorded.
class PublishedModule {
public:
    explicit PublishedModule(const std::vector<TSecurityRow>& rows = {})
        : store(std::make_shared<TQuoteStore>()),
          notices(std::make_shared<RecordingNotices>()),
          noticeBus_(ZorPlugInterface::DownDataNoticeServices, notices)
    {
        // Published before the rows are added, so the slot is filled while AddSecurity runs.
        QuoteStore5.set(store);
        Add(rows);
    }
    ~PublishedModule()
    {
        QuoteStore5.reset();
        IsLevel2Power = false;
    }
    PublishedModule(const PublishedModule&) = delete;
    PublishedModule& operator=(const PublishedModule&) = delete;

    void Add(const std::vector<TSecurityRow>& rows)
    {
        // Names are made from the number: 600000 becomes "名称600000".
        for (const auto& row : rows)
            store->AddSecurity(row.marketType, row.codeNum, QString::fromUtf8(row.codeCNum),
                               QStringLiteral("名称%1").arg(row.codeNum));
    }

    std::shared_ptr<TQuoteStore> store;
    std::shared_ptr<RecordingNotices> notices;

private:
    // Declared after notices, which its initializer uses; members are initialized in order of
    // declaration.
    servicefakes::Assigned<ZorPlugInterface::INoticeItems> noticeBus_;
};

}  // namespace QuoteStore::storetest
