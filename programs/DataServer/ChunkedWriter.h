#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QObject>

#include <deque>
#include <functional>

class QAbstractSocket;

namespace dataserver {

// Writes blocks of bytes to a socket in order, a piece at a time: the socket
// is topped up to a window as it sends, so that a large reply is never copied
// whole into the socket's buffer on the serving thread, and nothing appended
// later overtakes it.
class DATASERVER_EXPORT ChunkedWriter : public QObject {
public:
    // drained runs whenever everything appended has been handed to the socket.
    explicit ChunkedWriter(QAbstractSocket* socket, std::function<void()> drained = {});

    void append(QByteArray bytes);
    // Hands the system as much as it takes now, without waiting for the event
    // loop.
    void pushToSystem();
    // Bytes appended but not yet handed to the socket.
    qint64 pendingBytes() const { return pending_; }
    // Pending bytes and those the socket still holds.
    qint64 unsentBytes() const;

    // The most the socket is given to hold.
    static constexpr qint64 Window = 256 * 1024;

private:
    void feed();

    QAbstractSocket* socket_;
    std::function<void()> drained_;
    std::deque<QByteArray> blocks_;
    qsizetype offset_ = 0;  // into the first block
    qint64 pending_ = 0;
};

}  // namespace dataserver
