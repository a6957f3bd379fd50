/*
 * Checks the lock built into TThreadClientDataSet: several threads append under it, one thread
 * nests it, and std::lock_guard takes it. The callers bracket their own access with Lock and
 * UnLock, and each entry, including a successful try_lock, needs its own UnLock.
 */
#include "ZorControl/general/dataset/ThreadClientDatasetUnit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace ZorControl;

namespace {

void defineFields(TThreadClientDataSet& dataSet)
{
    dataSet.setFieldDefs({classlib::FieldDef{QStringLiteral("Code"), classlib::FieldType::Integer}});
}

}  // namespace

TEST(ThreadClientDataSetTest, WritersThatBracketTheirAccessLoseNoRecord)
{
    TThreadClientDataSet dataSet;
    defineFields(dataSet);
    constexpr int Writers = 4;
    constexpr int RecordsEach = 200;
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w) {
        writers.emplace_back([&dataSet, w] {
            for (int i = 0; i < RecordsEach; ++i) {
                dataSet.Lock();
                // Each writer has its own range of codes: writer 2 appends 400 to 599.
                dataSet.appendRecord({w * RecordsEach + i});
                dataSet.UnLock();
            }
        });
    }
    for (auto& writer : writers)
        writer.join();
    EXPECT_EQ(dataSet.recordCount(), Writers * RecordsEach);
}

TEST(ThreadClientDataSetTest, TheLockIsReentrantAndHeldUntilTheLastUnLock)
{
    TThreadClientDataSet dataSet;
    dataSet.Lock();
    dataSet.Lock();  // the same thread enters again
    // The probe needs another thread, since the holder could always enter again. It releases what
    // it gains, so probing leaves the lock as it was.
    const auto otherEnters = [&dataSet] {
        bool entered = false;
        std::thread other([&] {
            entered = dataSet.try_lock();
            if (entered)
                dataSet.UnLock();
        });
        other.join();
        return entered;
    };
    EXPECT_FALSE(otherEnters());
    dataSet.UnLock();
    EXPECT_FALSE(otherEnters());
    dataSet.UnLock();
    EXPECT_TRUE(otherEnters());
}

TEST(ThreadClientDataSetTest, IsAClientDataSetForScopedLocks)
{
    TThreadClientDataSet dataSet;
    defineFields(dataSet);
    {
        // lock_guard requires members named lock and unlock, which the data set offers beside Lock
        // and UnLock.
        const std::lock_guard lock(dataSet);
        dataSet.appendRecord({1});
    }
    EXPECT_EQ(dataSet.recordCount(), 1);
    EXPECT_TRUE(dataSet.try_lock());
    dataSet.UnLock();
}
