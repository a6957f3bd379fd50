#include "QuoteStore/wire/QplProxy.h"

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

    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned_{ZorPlugInterface::DebugServers, debug_};
};

TEST_F(QplProxyTest, TheKindFollowsTheUsersSettings)
{
    struct TCase {
        bool useProxy;
        int protocol;
        qpl::TQPLProxyType kind;
    };
    const TCase cases[] = {
        {true, 0, qpl::ptHttp},  {true, 1, qpl::ptSocks4}, {true, 2, qpl::ptSocks5},
        {true, 7, qpl::ptNone},  {true, -1, qpl::ptNone},  {false, 2, qpl::ptNone},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useProxy << " " << c.protocol);
        ZorPlugInterface::TProxyInfo info;
        info.UseProxy = c.useProxy;
        info.Protocol = c.protocol;
        info.Address = QStringLiteral("127.0.0.1");
        info.Port = 1;
        qpl::TQPLProxy proxy;
        proxy.SetQplProXy(qpl::ptHttp);

        EXPECT_TRUE(SetQPLProxy(proxy, &info));
        EXPECT_EQ(proxy.GetQplProXy(), c.kind);
    }
    EXPECT_TRUE(debug_->lines().isEmpty()) << debug_->lines().join(u'\n').toStdString();
}

TEST_F(QplProxyTest, WithoutSettingsTheLoginIsRefused)
{
    qpl::TQPLProxy proxy;
    proxy.SetQplProXy(qpl::ptHttp);

    EXPECT_FALSE(SetQPLProxy(proxy, nullptr));
    EXPECT_EQ(proxy.GetQplProXy(), qpl::ptNone);
    ASSERT_EQ(debug_->lines().size(), 1);
    EXPECT_TRUE(debug_->lines().front().startsWith(QStringLiteral("QuoteStore.bpl->SetQPLProxy:")));
}

}  // namespace
