/*
 * Checks that changing the proxy settings moves the framework's connection: through an HTTP or
 * SOCKS5 proxy, or back to a direct one. FakeProxy records the opening bytes, which are enough to
 * tell the two protocols apart, and stays silent, so no session comes about through it.
 */
#include "QplFixture.h"

#include "qpl/Proxy.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace qpl;
using namespace qpltest;

namespace {

// Keeps the first bytes a client sends it; never answers.
class FakeProxy {
public:
    FakeProxy()
    {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { greeting_ += socket->readAll(); });
        });
        // Port 0 lets the system choose a free port, which port() then reports.
        server_.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return server_.serverPort(); }
    const QByteArray& greeting() const { return greeting_; }

private:
    QTcpServer server_;
    QByteArray greeting_;
};

class ProxyTest : public QplFixture {
protected:
    // The setting outlasts the TQPLProxy object that made it, so it is reset here through a new
    // one, before the base class tears down.
    void TearDown() override
    {
        TQPLProxy none;
        none.SetQplProXy(ptNone);
        none.SetProxyServer("", 0, "", "");
        QplFixture::TearDown();
    }
};

}  // namespace

TEST_F(ProxyTest, ConnectionGoesThroughTheProxyKindSet)
{
    struct Case {
        const char* name;
        TQPLProxyType kind;
        QByteArray greetingStart;
    };
    const Case cases[] = {
        {"http", ptHttp, QStringLiteral("CONNECT 127.0.0.1:%1 HTTP/1.1").arg(server_.port()).toLatin1()},
        {"socks5", ptSocks5, QByteArray("\x05")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeProxy fakeProxy;
        TQPLProxy proxy;
        proxy.SetQplProXy(c.kind);
        EXPECT_TRUE(proxy.SetProxyServer("127.0.0.1", fakeProxy.port(), "user", "secret"));
        ASSERT_TRUE(waitUntil([&] { return fakeProxy.greeting().startsWith(c.greetingStart); }))
            << fakeProxy.greeting().toStdString();
    }

    // Taken before the switch, so that only a connection made afterwards counts.
    const int sessions = server_.sessionCount();
    TQPLProxy direct;
    direct.SetQplProXy(ptNone);
    EXPECT_TRUE(direct.SetProxyServer("", 0, "", ""));
    EXPECT_TRUE(waitUntil([&] { return server_.sessionCount() > sessions; })) << "no proxy connects directly again";
}

TEST_F(ProxyTest, Socks4IsRefusedAndLogged)
{
    TQPLProxy proxy;
    proxy.SetQplProXy(ptSocks4);
    EXPECT_FALSE(proxy.SetProxyServer("10.1.1.1", 1080, "", ""));
    EXPECT_TRUE(logShows(QStringLiteral("proxy 10.1.1.1:1080 refused: SOCKS4 proxies are not supported")));
}
