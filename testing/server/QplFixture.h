#pragma once

// What the framework's tests share: waiting with the event loop running, a
// collector for events raised on framework threads, a time-out clock the test
// moves on, and a fixture with a fake server, the framework's folders and an
// active control object.
#include "FakeServer.h"
#include "TestFiles.h"

#include "qpl/Control.h"
#include "qpl/FieldSet.h"
#include "qpl/TimeoutClock.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace qpltest {

// The "CodeNum" of each entry of the sequence "L1_SECUCODESEQ", in order.
inline QStringList codesOf(const qpl::TDFieldSet& fields)
{
    QStringList codes;
    const qpl::TDSequence sequence = fields.GetSequence(QStringLiteral("L1_SECUCODESEQ"));
    for (const qpl::TDFieldSet& entry : sequence.entries())
        codes << entry.GetAscii(QStringLiteral("CodeNum"));
    return codes;
}

// Processes events until the condition holds; false after a generous limit.
inline bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(15))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Gathers values from any thread.
template <typename T>
class Collector {
public:
    void add(T value)
    {
        std::lock_guard lock(mutex_);
        values_.push_back(std::move(value));
    }
    std::vector<T> values() const
    {
        std::lock_guard lock(mutex_);
        return values_;
    }
    size_t size() const
    {
        std::lock_guard lock(mutex_);
        return values_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<T> values_;
};

// While it exists, request time-outs run on the monotonic clock plus the time
// the test has skipped: a time-out passes without the test waiting for it.
class SkippingClock {
public:
    SkippingClock()
    {
        qpl::setTimeoutClock([this] { return std::chrono::steady_clock::now() + std::chrono::milliseconds(skippedMs_); });
    }
    ~SkippingClock() { qpl::setTimeoutClock({}); }
    SkippingClock(const SkippingClock&) = delete;
    SkippingClock& operator=(const SkippingClock&) = delete;

    void skip(std::chrono::milliseconds span) { skippedMs_ += span.count(); }

private:
    std::atomic<std::int64_t> skippedMs_{0};
};

class QplFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_.port() != 0);
        testsupport::writeFile(folder("cfg") + QStringLiteral("/qpl.ini"),
                               QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server_.port()).toUtf8());
        control_.SetAppFootPath(folder("app"));
        control_.SetLogFullPath(folder("log"));
        control_.SetCfgFullPath(folder("cfg"));
        control_.SetActive(true);
        ASSERT_TRUE(waitUntil([&] { return server_.sessionCount() == 1; }));
    }

    void TearDown() override { control_.SetActive(false); }

    QString folder(const char* name) const { return temp_.path() + u'/' + QLatin1StringView(name); }
    QString logText() const
    {
        return QString::fromUtf8(testsupport::readFile(folder("log") + QStringLiteral("/qpl.log")));
    }
    bool logShows(const QString& text) const
    {
        return waitUntil([&] { return logText().contains(text); });
    }

    QTemporaryDir temp_;
    FakeServer server_;
    qpl::TQPLOSGIControl control_;
};

}  // namespace qpltest
