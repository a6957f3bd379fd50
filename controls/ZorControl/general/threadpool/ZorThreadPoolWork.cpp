/*
 * Stores a request's sender, callback and two file names, which the pool's worker later reads back
 * to make the call.
 */
#include "ZorControl/general/threadpool/detail/ZorThreadPoolWork.h"

namespace ZorControl {

TDataWorkItem::TDataWorkItem(QObject* sender, TReciveAFileEvent callback, const QString& remoteFile,
                             const QString& localFile)
    : sender_(sender), callback_(std::move(callback)), remoteFile_(remoteFile), localFile_(localFile)
{
}

QString TDataWorkItem::TextForLog() const
{
    return QString();
}

}  // namespace ZorControl
