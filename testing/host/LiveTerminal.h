#pragma once

// The terminal in the test's process against an in-process data server: the
// host loads the packages of its system list by name and the fixture login
// package logs in with the shipped demo account, while the server replays a
// trading morning. The host's services are global, so a test program holds
// one such fixture only.
#include "QplFixture.h"
#include "TestServer.h"
#include "WaitScale.h"

#include "host/HostApplication.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace hosttest {

using namespace std::chrono_literals;

// The day the server replays from its call auction, and how often it pushes.
inline constexpr int ReplayedDay = 20240614;
inline constexpr auto PushInterval = 1s;

class LiveTerminalTest : public ::testing::Test {
protected:
    // systemPackages: the host's system list, in loading order. The host
    // takes linkedPackage's entry routines from the test program, which links
    // that package's code, so that the test sees the package the host runs.
    LiveTerminalTest(QStringList systemPackages, QString linkedPackage);

    void SetUp() override;
    void TearDown() override;

    // The host runs and the fixture login succeeded.
    void startTerminal();
    // The data centres build the replayed day's tables after the login and
    // then move the current code, so that every page reloads.
    void awaitReplayedDay();

    static bool waitUntil(const std::function<bool()>& condition)
    {
        return qpltest::waitUntil(condition, dataserver::test::Patience * dataserver::test::WaitScale());
    }

    dataserver::test::ScaledRequestTimeouts scaledTimeouts{dataserver::test::WaitScale()};
    dataserver::test::TestServer server;
    QTemporaryDir dataRoot;
    std::optional<host::HostApplication> host;

private:
    QStringList systemPackages_;
    QString linkedPackage_;
    QByteArray previousDataRoot_;
};

}  // namespace hosttest
