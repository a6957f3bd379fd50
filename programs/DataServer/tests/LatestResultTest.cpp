/*
 * Checks two caches that make a value by key when asked: LatestResult, which holds one result, and
 * KeptResults, which holds as many as its constructor is given. The tests count how often the
 * making function runs.
 */
#include "DataServer/LatestResult.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace dataserver;

namespace {

TEST(LatestResultTest, CallersAtOnceShareOneMaking)
{
    constexpr int callers = 8;
    LatestResult<int, int> latest;
    std::atomic<int> made = 0;
    std::latch started(callers);
    std::vector<int> results(callers);
    std::vector<std::jthread> threads;
    for (int i = 0; i < callers; ++i) {
        threads.emplace_back([&, i] {
            // No thread goes on before all eight have arrived, so the calls come as close together
            // as possible.
            started.arrive_and_wait();
            results[size_t(i)] = latest.get(7, [&] {
                ++made;
                return 49;
            });
        });
    }
    // Destroying a jthread joins it, so the results are final below.
    threads.clear();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(results, std::vector<int>(callers, 49));
}

TEST(LatestResultTest, AnotherKeyIsMadeAnewAndReplacesTheResult)
{
    LatestResult<int, int> latest;
    int made = 0;
    const auto square = [&](int key) {
        return latest.get(key, [&] {
            ++made;
            return key * key;
        });
    };
    EXPECT_EQ(square(3), 9);
    EXPECT_EQ(square(3), 9);
    // Key 4 displaces 3, so the next call makes 3 again: three makings.
    EXPECT_EQ(square(4), 16);
    EXPECT_EQ(square(3), 9);
    EXPECT_EQ(made, 3);
}

TEST(LatestResultTest, AFailedMakingIsTriedAgain)
{
    LatestResult<int, int> latest;
    EXPECT_THROW(latest.get(1, []() -> int { throw std::runtime_error("no figures"); }), std::runtime_error);
    // The exception must leave nothing behind for key 1.
    EXPECT_EQ(latest.get(1, [] { return 5; }), 5);
}

// The keys asked for last are kept, the one asked for least recently goes.
TEST(KeptResultsTest, TheKeysAskedForLastAreKept)
{
    KeptResults<int, int> kept(2);
    std::vector<int> made;
    const auto square = [&](int key) {
        return kept.get(key, [&] {
            made.push_back(key);
            return key * key;
        });
    };
    for (const int key : {1, 2, 1, 3, 1, 2})
        square(key);
    // Asking for 1 again makes 2 the oldest, so 3 displaces 2.
    EXPECT_EQ(made, (std::vector<int>{1, 2, 3, 2}));
}

}  // namespace
