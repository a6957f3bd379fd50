// Tests that misbehave on request, for the checks of what a test program
// reports when one of its tests hangs or crashes (TestWatchTest.cpp).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QThread>

#include <csignal>

namespace {

QByteArray request()
{
    return qgetenv("ZOR_PROBE");
}

TEST(Probe, Passes) {}

TEST(Probe, Hangs)
{
    if (request() != "hang")
        GTEST_SKIP();
    QThread::sleep(60);
}

TEST(Probe, Crashes)
{
    if (request() != "crash")
        GTEST_SKIP();
    std::raise(SIGSEGV);
}

}  // namespace
