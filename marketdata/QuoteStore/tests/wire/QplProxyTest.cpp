/*
 * Applies user proxy settings to the framework's proxy object and checks the kind it ends up with,
 * the returned flag and the debug output. A recording debug service takes the place of the
 * published one for each test, so the lines written can be counted.
 */
#include "QuoteStore/wire/detail/QplProxy.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/product/ProxyInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;

class QplProxyTest : public ::testing::Test {
protected:
    // The framework's proxy is process-wide: every test leaves it direct.
    void TearDown() override
    {
        qpl::TQPLProxy none;
        none.SetQplProXy(qpl::ptNone);
        none.SetProxyServer(QString(), 0, QString(), QString());
    }

    // Declared before the assignment that publishes it, because members are initialised in this
    // order.
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned_{ZorPlugInterface::DebugServers, debug_};
};

TEST_F(QplProxyTest, TheKindFollowsTheUsersSettings)
{
    struct TCase {
        bool useProxy;
        int protocol;
        qpl::TQPLProxyType kind;
        bool applied;
    };
    // Protocols 0, 1 and 2 choose HTTP, SOCKS4 and SOCKS5, and other numbers mean no proxy. SOCKS4
    // is set on the object yet reported as not applied. With the proxy switched off the protocol
    // is ignored, so 2 gives none.
    const TCase cases[] = {
        {true, 0, qpl::ptHttp, true},  {true, 1, qpl::ptSocks4, false}, {true, 2, qpl::ptSocks5, true},
        {true, 7, qpl::ptNone, true},  {true, -1, qpl::ptNone, true},   {false, 2, qpl::ptNone, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useProxy << " " << c.protocol);
        ZorPlugInterface::TProxyInfo info;
        info.UseProxy = c.useProxy;
        info.Protocol = c.protocol;
        info.Address = QStringLiteral("127.0.0.1");
        info.Port = 1;
        qpl::TQPLProxy proxy;
        // Starting from HTTP, a row that expects no proxy passes only if the call changed the
        // kind.
        proxy.SetQplProXy(qpl::ptHttp);

        // The recorder collects lines over all rows, so only those added after this point belong
        // to the current row.
        const qsizetype linesBefore = debug_->lines().size();

        EXPECT_EQ(SetQPLProxy(proxy, &info), c.applied);
        EXPECT_EQ(proxy.GetQplProXy(), c.kind);
        const QStringList lines = debug_->lines().mid(linesBefore);
        if (c.applied) {
            EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.front().startsWith(QStringLiteral("QuoteStore.bpl->SetQPLProxy:")));
        }
    }
}

TEST_F(QplProxyTest, WithoutSettingsTheLoginIsRefused)
{
    qpl::TQPLProxy proxy;
    proxy.SetQplProXy(qpl::ptHttp);

    EXPECT_FALSE(SetQPLProxy(proxy, nullptr));
    // A null pointer still clears the HTTP kind set above, besides returning false and writing one
    // line.
    EXPECT_EQ(proxy.GetQplProXy(), qpl::ptNone);
    ASSERT_EQ(debug_->lines().size(), 1);
    EXPECT_TRUE(debug_->lines().front().startsWith(QStringLiteral("QuoteStore.bpl->SetQPLProxy:")));
}

}  // namespace
