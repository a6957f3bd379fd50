#pragma once

// Data-centre stand-ins for the history saver, usable from any thread.
#include "IntradayChartL2/saver/HistorySaveStore.h"

#include "QuoteStore/module/QuoteStore.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

namespace IntradayChartL2::savertest {

constexpr int Shanghai = 600000;
constexpr int Shenzhen = 1000001;

// A pending-save list, the codes that have a quote object, and every save in
// the order it came.
class RecordingSaveStore : public IHistorySaveStore {
public:
    RecordingSaveStore(QStringList pending, std::set<int> known) : pending_(std::move(pending)), known_(std::move(known))
    {
    }

    QStringList TakePendingSaveCodes() override
    {
        std::lock_guard lock(mutex_);
        ++takes_;
        if (pending_.isEmpty())
            ++emptyTakes_;
        return std::exchange(pending_, {});
    }
    void ReturnPendingSaveCodes(const QStringList& lines) override { Append(lines); }
    void WatchPendingSaves(std::function<void()> appended) override
    {
        std::lock_guard lock(mutex_);
        appended_ = std::move(appended);
    }
    bool LookUp(int codeNum) override
    {
        std::lock_guard lock(mutex_);
        return known_.count(codeNum) > 0;
    }
    void SaveAndEmptyL2ParaHisData(int codeNum) override { record(QStringLiteral("Para "), codeNum); }
    void SaveAndEmptyL2DDEHisData(int codeNum) override { record(QStringLiteral("DDE "), codeNum); }
    void SaveAndEmptyHisData(int codeNum) override { record(QStringLiteral("Day "), codeNum); }

    void Append(const QStringList& lines)
    {
        std::lock_guard lock(mutex_);
        pending_.append(lines);
        if (appended_)
            appended_();
    }
    QStringList Pending() const
    {
        std::lock_guard lock(mutex_);
        return pending_;
    }
    // The saves since the last call.
    QStringList TakeSaves()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(saves_, {});
    }
    int Takes() const
    {
        std::lock_guard lock(mutex_);
        return takes_;
    }
    // Takes that found nothing pending.
    int EmptyTakes() const
    {
        std::lock_guard lock(mutex_);
        return emptyTakes_;
    }
    // Waits for a save at most timeout; false when none came.
    bool WaitForSave(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex_);
        return saved_.wait_for(lock, timeout, [this] { return !saves_.isEmpty(); });
    }
    // Waits for count saves at most timeout; false when fewer came.
    bool WaitForSaves(qsizetype count, std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex_);
        return saved_.wait_for(lock, timeout, [&] { return saves_.size() >= count; });
    }

private:
    void record(const QString& kind, int codeNum)
    {
        {
            std::lock_guard lock(mutex_);
            saves_.append(kind + QString::number(codeNum));
        }
        saved_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable saved_;
    QStringList pending_;
    std::set<int> known_;
    QStringList saves_;
    std::function<void()> appended_;
    int takes_ = 0;
    int emptyTakes_ = 0;
};

// The pending-save list of the level-1 centre published at each call, read
// as the data centres read it, with the saves recorded.
class PublishedListStore final : public RecordingSaveStore {
public:
    explicit PublishedListStore(std::set<int> known) : RecordingSaveStore({}, std::move(known)) {}

    QStringList TakePendingSaveCodes() override { return centres_.TakePendingSaveCodes(); }
    void ReturnPendingSaveCodes(const QStringList& lines) override { centres_.ReturnPendingSaveCodes(lines); }
    void WatchPendingSaves(std::function<void()> appended) override { centres_.WatchPendingSaves(std::move(appended)); }

private:
    TDataCentreSaveStore centres_;
};

// A store whose order-statistics save of one code throws, once.
class ThrowingSaveStore : public RecordingSaveStore {
public:
    ThrowingSaveStore(QStringList pending, std::set<int> known, int throwing)
        : RecordingSaveStore(std::move(pending), std::move(known)), throwing_(throwing)
    {
    }

    void SaveAndEmptyL2ParaHisData(int codeNum) override
    {
        if (int expected = codeNum; throwing_.compare_exchange_strong(expected, 0))
            throw std::runtime_error("disk full");
        RecordingSaveStore::SaveAndEmptyL2ParaHisData(codeNum);
    }

private:
    std::atomic<int> throwing_;
};

// The three saves of one code, in the order a pass makes them.
inline QStringList SavesOf(int codeNum)
{
    const QString code = QString::number(codeNum);
    return {QStringLiteral("Para ") + code, QStringLiteral("DDE ") + code, QStringLiteral("Day ") + code};
}

// The level-1 data centre's list, as the data centres give it, with the saves
// counted instead of written.
class CountingStore : public IHistorySaveStore {
public:
    explicit CountingStore(QuoteStore::TQuoteStore& centre) : centre_(centre) {}

    QStringList TakePendingSaveCodes() override
    {
        QStringList lines = centre_.TakePendingSaveCodes();
        if (!lines.isEmpty())
            ++fullTakes_;
        return lines;
    }
    void ReturnPendingSaveCodes(const QStringList& lines) override
    {
        for (const QString& line : lines)
            centre_.AppendPendingSaveCode(line.toInt());
    }
    void WatchPendingSaves(std::function<void()> appended) override
    {
        watch_.reset();
        if (appended)
            watch_ = QuoteStore::TQuoteStore::WatchPendingSaves(std::move(appended));
    }
    bool LookUp(int) override { return true; }
    void SaveAndEmptyL2ParaHisData(int) override {}
    void SaveAndEmptyL2DDEHisData(int) override {}
    void SaveAndEmptyHisData(int codeNum) override
    {
        std::lock_guard lock(mutex_);
        ++saves_[codeNum];
        // A failed save queues its code again while the pass goes on.
        if (codeNum == requeueOnce_) {
            requeueOnce_ = 0;
            centre_.AppendPendingSaveCode(codeNum);
        }
    }
    void RequeueOnce(int codeNum)
    {
        std::lock_guard lock(mutex_);
        requeueOnce_ = codeNum;
    }
    // How many takes found lines.
    int FullTakes() const { return fullTakes_; }
    std::map<int, int> Saves() const
    {
        std::lock_guard lock(mutex_);
        return saves_;
    }

private:
    QuoteStore::TQuoteStore& centre_;
    QuoteStore::TQuoteStore::PendingSaveWatch watch_;
    mutable std::mutex mutex_;
    std::map<int, int> saves_;
    int requeueOnce_ = 0;
    std::atomic<int> fullTakes_ = 0;
};

}  // namespace IntradayChartL2::savertest
