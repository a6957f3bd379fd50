#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/threadpool/detail/ZorThreadPool.h"

#include <QObject>
#include <QString>

#include <functional>

namespace ZorControl {

using TReciveAFileEvent = std::function<void(QObject* Sender, const QString& vRemoteFile, const QString& vLocalFile)>;

// A request of the pool service: calls its callback with its sender and files.
// Two data items are never the same.
class ZORCONTROL_EXPORT TDataWorkItem : public TWorkItem {
public:
    TDataWorkItem(QObject* sender, TReciveAFileEvent callback, const QString& remoteFile, const QString& localFile);

    QString TextForLog() const override;

    QObject* Sender() const { return sender_; }
    const TReciveAFileEvent& Callback() const { return callback_; }
    const QString& RemoteFile() const { return remoteFile_; }
    const QString& LocalFile() const { return localFile_; }

private:
    QObject* const sender_;
    const TReciveAFileEvent callback_;
    const QString remoteFile_;
    const QString localFile_;
};

}  // namespace ZorControl
