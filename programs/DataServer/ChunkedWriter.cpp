/*
 * Queues blocks and hands them to the socket piece by piece: append and the socket's bytesWritten
 * signal both run feed, which tops it up to the window and calls drained_ when the queue empties.
 */
#include "DataServer/ChunkedWriter.h"

#include <QAbstractSocket>

#include <algorithm>

namespace dataserver {

ChunkedWriter::ChunkedWriter(QAbstractSocket* socket, std::function<void()> drained)
    : QObject(socket), socket_(socket), drained_(std::move(drained))
{
    connect(socket_, &QAbstractSocket::bytesWritten, this, &ChunkedWriter::feed);
}

void ChunkedWriter::append(QByteArray bytes)
{
    if (bytes.isEmpty())
        return;
    pending_ += bytes.size();
    blocks_.push_back(std::move(bytes));
    feed();
}

void ChunkedWriter::pushToSystem()
{
    // flush tells whether it wrote anything, so the loop ends once the system takes no more.
    while (socket_->flush())
        feed();
}

qint64 ChunkedWriter::unsentBytes() const
{
    return pending_ + socket_->bytesToWrite();
}

void ChunkedWriter::feed()
{
    while (!blocks_.empty() && socket_->bytesToWrite() < Window) {
        const QByteArray& block = blocks_.front();
        // With 200 KiB held by the socket and 100 KiB left of the block, the piece is 56 KiB.
        const qint64 piece = std::min<qint64>(Window - socket_->bytesToWrite(), block.size() - offset_);
        if (socket_->write(block.constData() + offset_, piece) != piece) {
            blocks_.clear();
            pending_ = 0;
            return;
        }
        pending_ -= piece;
        offset_ += piece;
        if (offset_ == block.size()) {
            blocks_.pop_front();
            offset_ = 0;
            if (blocks_.empty() && drained_)
                drained_();
        }
    }
}

}  // namespace dataserver
