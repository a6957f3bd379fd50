/*
 * Runs the terminal and the data server in one process for a test. The server is a member built
 * with the fixture, so its port is known when startTerminal writes the client's settings.
 * startTerminal prepares a fresh data root, adopts the linked package and starts the host;
 * awaitReplayedDay then polls the global services until the replayed day is current. TearDown
 * shuts the host down before it restores the environment.
 */
#include "LiveTerminal.h"

#include "TestFiles.h"

#include "DataServer/ServerConfig.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"
#include "modulekeeper/ModuleKeeper.h"

#include <QDir>

namespace hosttest {

namespace {

// Market minutes per real second: from the call auction the open comes after
// a few seconds and the lunch break after more than two minutes, well after
// a test is done.
constexpr int ReplaySpeed = 60;

// The shipped demo account, which the fixture login package logs in with,
// and the replayed day.
void demoAccountAndReplayedDay(dataserver::ServerConfig& config)
{
    QString error;
    const std::optional<dataserver::ServerConfig> shipped =
        dataserver::loadServerConfig(QStringLiteral(SHIPPED_SERVER_CONFIG), &error);
    ASSERT_TRUE(shipped) << error.toStdString();
    const dataserver::Account* demo = shipped->account(QStringLiteral("demo"));
    ASSERT_NE(demo, nullptr);
    // Copied into the configuration, because shipped is a local and ends with this function.
    config.accounts.push_back(*demo);
    auto replay = dataserver::MarketClock::replay(dataserver::TradingCalendar::shipped(), QStringLiteral("2024-06-14"),
                                                  ReplaySpeed, &error);
    ASSERT_TRUE(replay) << error.toStdString();
    config.marketClock = *replay;
    config.pushInterval = PushInterval;
}

}  // namespace

LiveTerminalTest::LiveTerminalTest(QStringList systemPackages, QString linkedPackage)
    : server(demoAccountAndReplayedDay),
      systemPackages_(std::move(systemPackages)),
      linkedPackage_(std::move(linkedPackage))
{
}

void LiveTerminalTest::SetUp()
{
    // An ASSERT in a helper returns from that helper only; the wrapper stops SetUp as well, so no
    // wait begins on a terminal that failed to start.
    ASSERT_NO_FATAL_FAILURE(startTerminal());
    ASSERT_NO_FATAL_FAILURE(awaitReplayedDay());
}

void LiveTerminalTest::TearDown()
{
    if (host)
        host->shutdown();
    host.reset();
    qputenv("ZOR_DATA_ROOT", previousDataRoot_);
}

void LiveTerminalTest::startTerminal()
{
    ASSERT_TRUE(dataRoot.isValid());
    // Saved before the next line replaces it, so that TearDown can put it back.
    previousDataRoot_ = qgetenv("ZOR_DATA_ROOT");
    qputenv("ZOR_DATA_ROOT", dataRoot.path().toUtf8());
    testsupport::writeFile(dataRoot.filePath(QStringLiteral("ZorSoft/SysPlugIn.ini")),
                           (systemPackages_.join(u'\n') + u'\n').toUtf8());
    const QString configFolder = ZorPlugInterface::TZorAppSrv().ConfigPath();
    testsupport::writeFile(QDir(configFolder).filePath(QStringLiteral("qpl.ini")),
                           QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server.port()).toUtf8());
    // Adoption comes before the host starts, since start loads the packages named in the list
    // written above.
    ASSERT_TRUE(modulekeeper::moduleKeeper().AdoptLinkedPackage(linkedPackage_));
    host.emplace();
    host->start();
    ASSERT_FALSE(host->stopRequested()) << "the fixture login failed";
}

void LiveTerminalTest::awaitReplayedDay()
{
    using ZorPlugInterface::CodeNumServices;
    using ZorPlugInterface::LoginUserInfo;
    // Both must hold: the date alone could match while GetCsh still reports true.
    ASSERT_TRUE(waitUntil([] { return CodeNumServices->GetRecDate() == ReplayedDay && !LoginUserInfo->GetCsh(); }))
        << "the data centres are at " << CodeNumServices->GetRecDate();
}

}  // namespace hosttest
