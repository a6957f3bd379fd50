#include "DataServer/ChunkedWriter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace dataserver;

namespace {

// A connected pair of sockets on this thread.
class SocketPair : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
        reader.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        ASSERT_TRUE(listener.waitForNewConnection(10000));
        sender = listener.nextPendingConnection();
        ASSERT_TRUE(reader.waitForConnected(10000));
    }

    // Runs the event loop until done holds, or long after it should have.
    template <typename Done>
    bool runUntil(Done done)
    {
        const QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    QTcpServer listener;
    QTcpSocket reader;
    QTcpSocket* sender = nullptr;
};

}  // namespace

TEST_F(SocketPair, ASocketWhoseReaderDoesNotReadIsGivenOnlyAWindow)
{
    // Without reading, the reader takes no more than this into its own buffer,
    // and the kernel no more than its small buffers on both sides.
    reader.setReadBufferSize(1024);
    reader.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
    sender->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 64 * 1024);
    auto* writer = new ChunkedWriter(sender);
    const QByteArray large(8 * 1024 * 1024, 'L');
    writer->append(large);
    writer->append("after");

    // The kernel takes what its buffers hold; the socket then keeps at most a window.
    qint64 unsent = 0;
    runUntil([&] {
        const qint64 now = writer->unsentBytes();
        const bool settled = now == unsent;
        unsent = now;
        return settled && sender->bytesToWrite() > 0;
    });
    EXPECT_LE(sender->bytesToWrite(), ChunkedWriter::Window);
    EXPECT_GT(writer->pendingBytes(), 0);

    reader.setReadBufferSize(0);
    QByteArray received;
    EXPECT_TRUE(runUntil([&] {
        received += reader.readAll();
        return received.size() >= large.size() + 5;
    }));
    EXPECT_TRUE(received.startsWith(large.left(100)));
    EXPECT_TRUE(received.endsWith("LLafter"));
    EXPECT_EQ(received.size(), large.size() + 5);
    EXPECT_EQ(writer->unsentBytes(), 0);
}

TEST_F(SocketPair, DrainedRunsOnceEverythingIsHandedOver)
{
    int drained = 0;
    auto* writer = new ChunkedWriter(sender, [&] { ++drained; });
    writer->append(QByteArray(3 * ChunkedWriter::Window, 'x'));
    EXPECT_EQ(drained, 0);
    QByteArray received;
    EXPECT_TRUE(runUntil([&] {
        received += reader.readAll();
        return received.size() == 3 * ChunkedWriter::Window;
    }));
    EXPECT_EQ(drained, 1);
}
