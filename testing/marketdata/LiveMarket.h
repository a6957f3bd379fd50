#pragma once

// A data module against the stand-in market, for tests of the feed areas.
//
// Before each test: a DataServer with its simulated market (about 5,000
// securities) on ephemeral loopback ports; the message framework active and
// logged in as "alice"; a fresh TQuoteStore published as QuoteStore5 and
// CodeNumServices over a temporary work folder (SysWorkDataPath) and a fresh
// user database (UserDataServices); change notices and debug lines recorded.
//
//   class SnapshotFeedTest : public QuoteStore::storetest::LiveMarket {};
//
//   TEST_F(SnapshotFeedTest, SubscribedCodesPostTheirNotices)
//   {
//       Store().SendNowData(...);
//       ASSERT_TRUE(WaitForNotice(ZorCommandKey::CKStockData, 600000));
//   }
//
// Include it as "../support/LiveMarket.h" from tests/<area>/ (its source is
// listed with the wire area's tests). The module is made after the login, on
// the test thread. Notices are recorded, not delivered to windows.
// Replies come on framework threads; the Wait... helpers process the test
// thread's events while they wait, as the main thread of the terminal does.
// A test that needs other server settings overrides AdjustServer;
// RestartServer stops the market and starts it again on the same port.
#include "QuoteStore/module/QuoteStore.h"

#include "ModuleTestSupport.h"

#include "TestServer.h"
#include "WaitScale.h"

#include "qpl/Control.h"
#include "qpl/Login.h"

#include "ZorCommandKey/NoticeKeyType.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace QuoteStore::storetest {

// The Friday most live tests replay.
inline const QDate ReplayedFriday(2024, 6, 14);

class LiveMarket : public ::testing::Test {
public:
    // Processes events until the condition holds; false after patience
    // (times the wait scale, see WaitScale.h).
    static bool WaitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds patience = dataserver::test::Patience);

protected:
    LiveMarket();
    ~LiveMarket() override;

    void SetUp() override;
    void TearDown() override;

    // Changes the server's configuration before it starts.
    virtual void AdjustServer(dataserver::ServerConfig&) {}
    // The module under test, made after the login (a level-2 module for its tests).
    virtual std::shared_ptr<TQuoteStore> MakeStore() const { return std::make_shared<TQuoteStore>(); }

    TQuoteStore& Store() const { return *store_; }
    // The work data folder, with a trailing '/'.
    QString WorkFolder() const;
    // Writes the shipped calendar's trading days of the month up to until
    // where the multi-day caches read them, and has the module read them.
    void WriteTradingDays(QDate until);

    // Waits for a notice of key (with value, when given) posted since the
    // start or the last ForgetNotices.
    bool WaitForNotice(ZorCommandKey::TChangeKey key, std::optional<int> value = std::nullopt) const;
    // The notices of key (with value, when given) posted so far, without waiting.
    int NoticeCount(ZorCommandKey::TChangeKey key, std::optional<int> value = std::nullopt) const;
    void ForgetNotices();

    QStringList DebugLines() const { return debug_->lines(); }
    // Waits for a debug line that contains text.
    bool WaitForDebugLine(const QString& text) const;

    // Runs work on the server's thread (publishing, a START/FINISH cycle ...).
    void CallServer(const std::function<void(dataserver::DataServer&)>& work);
    // Stops the server and starts a new one on the same ports, and waits until
    // the framework has reconnected and logged in again (false when it did not).
    bool RestartServer();
    quint16 ServerPort() const { return port_; }

private:
    void StartServer();
    void ActivateFramework();
    void LogIn();
    std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>> NewNotices() const;
    QString FrameworkFolder() const;
    int FrameworkLogins() const;

    // The module's requests wait as much longer as the test does.
    const dataserver::test::ScaledRequestTimeouts scaledRequests_{dataserver::test::WaitScale()};
    QTemporaryDir temp_;
    dataserver::test::TestContent content_;
    std::unique_ptr<dataserver::ServerThread> server_;
    quint16 port_ = 0;
    quint16 httpPort_ = 0;

    std::shared_ptr<servicefakes::RecordingDebug> debug_;
    std::shared_ptr<RecordingNotices> notices_;
    size_t forgottenNotices_ = 0;
    std::shared_ptr<TQuoteStore> store_;

    qpl::TQPLOSGIControl control_;
    std::unique_ptr<qpl::TQPLLogin> login_;
};

}  // namespace QuoteStore::storetest
