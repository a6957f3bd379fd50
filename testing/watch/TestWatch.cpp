#include "TestWatch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace testwatch {
namespace {

// What a signal handler may read: a fixed buffer, written only between tests'
// bodies, holding the running test's "Suite.Name" and a line end.
std::array<char, 512> runningTest{};

void writeRaw(const char* text)
{
    const auto ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(ignored);
}

constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::array<struct sigaction, fatalSignals.size()> previousActions{};

// Names the running test, then hands the signal to whoever handled it before (a
// sanitizer's report, or the default death). A fault the kernel raised comes back when
// its instruction runs again, with its own address; a sent signal is sent again.
void reportFatalSignal(int signal, siginfo_t* info, void*)
{
    writeRaw("\n[  CRASHED ] ");
    writeRaw(runningTest[0] != '\0' ? runningTest.data() : "(between tests)\n");
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        if (fatalSignals[i] == signal)
            ::sigaction(signal, &previousActions[i], nullptr);
    }
    if (info->si_code <= 0)
        std::raise(signal);
}

// ThreadSanitizer's own report of a crash names the test's body already; a handler of
// ours in front of it leaves that report without a stack.
#if defined(__SANITIZE_THREAD__)
constexpr bool sanitizerNamesCrashes = true;
#else
constexpr bool sanitizerNamesCrashes = false;
#endif

void installCrashReport()
{
    if (sanitizerNamesCrashes)
        return;
    struct sigaction action{};
    action.sa_sigaction = reportFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        ::sigaction(fatalSignals[i], &action, &previousActions[i]);
}

// Starts a clock at each test's start; a test still running at its limit is
// named and the program ends, leaving the rest of its tests unrun.
class Watchdog : public ::testing::EmptyTestEventListener {
public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}

    ~Watchdog() override
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        std::lock_guard lock(mutex_);
        std::snprintf(runningTest.data(), runningTest.size(), "%s.%s\n", test.test_suite_name(), test.name());
        deadline_ = std::chrono::steady_clock::now() + limit_;
        running_ = true;
        changed_.notify_all();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard lock(mutex_);
        running_ = false;
        runningTest[0] = '\0';
    }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (!running_ || limit_.count() == 0) {
                changed_.wait(lock);
                continue;
            }
            if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && running_
                && std::chrono::steady_clock::now() >= deadline_)
                stopOverrunningTest();
        }
    }

    void stopOverrunningTest()
    {
        std::fprintf(stderr, "\n[  TIMEOUT ] still running after %lld s: %s", static_cast<long long>(limit_.count()),
            runningTest.data());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::chrono::steady_clock::time_point deadline_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

void watchTests(std::chrono::seconds limit)
{
    installCrashReport();
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog(limit));
}

}  // namespace testwatch
