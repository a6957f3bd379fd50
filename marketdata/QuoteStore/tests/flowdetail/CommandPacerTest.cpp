#include "QuoteStore/flowdetail/detail/CommandPacer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace QuoteStore;
using TAction = TRoleCommand::TAction;

class CommandPacerTest : public ::testing::Test {
protected:
    // Handles the test thread's events until every command has run.
    bool RunAll(std::size_t count)
    {
        QElapsedTimer patience;
        patience.start();
        while (ran.size() < count && patience.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return ran.size() == count;
    }

    std::vector<TRoleCommand> ran;
    TCommandPacer pacer{std::chrono::milliseconds(10), [this](const TRoleCommand& command) { ran.push_back(command); }};
};

// What follows a subscription waits for the pause, on the pacer's thread,
// and commands given meanwhile queue behind it.
TEST_F(CommandPacerTest, ASubscriptionPausesWhatFollows)
{
    const TRoleCommands page = {{TAction::Unsubscribe, QStringLiteral("A"), {}},
                                {TAction::Send, QStringLiteral("A"), QStringLiteral("1|10600000")},
                                {TAction::Send, QStringLiteral("A"), QStringLiteral("0|10600000")},
                                {TAction::Send, QStringLiteral("B"), QStringLiteral("0|0000001")}};
    const TRoleCommands later = {{TAction::Unsubscribe, QStringLiteral("B"), {}}};
    pacer.Execute(page);
    EXPECT_EQ(ran, TRoleCommands(page.begin(), page.begin() + 3));
    pacer.Execute(later);
    EXPECT_EQ(ran.size(), 3u);

    ASSERT_TRUE(RunAll(5));
    EXPECT_EQ(ran.back(), later.front());
    EXPECT_EQ(ran[3], page.back());
}

// Commands given from several threads at once run one at a time, each
// thread's in the order it gave them.
TEST(CommandPacer, CommandsFromSeveralThreadsRunOneAtATimeInTheirOrder)
{
    constexpr int Threads = 4;
    constexpr int PerThread = 500;
    std::atomic<bool> running = false;
    std::atomic<int> overlaps = 0;
    std::vector<TRoleCommand> ran;  // written by one runner at a time, or overlaps counts it
    TCommandPacer pacer{std::chrono::milliseconds(10), [&](const TRoleCommand& command) {
                            if (running.exchange(true))
                                ++overlaps;
                            ran.push_back(command);
                            running = false;
                        }};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&pacer, t] {
            for (int i = 0; i < PerThread; ++i)
                pacer.Execute({{TAction::Send, QString::number(t), QStringLiteral("1|%1").arg(i)}});
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(overlaps, 0);
    ASSERT_EQ(ran.size(), std::size_t(Threads * PerThread));
    std::vector<int> next(Threads, 0);
    for (const TRoleCommand& command : ran)
        EXPECT_EQ(command.text, QStringLiteral("1|%1").arg(next[command.role.toInt()]++));
}

}  // namespace
