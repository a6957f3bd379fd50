/*
 * Keeps one address for the whole process behind a mutex; readers get their own copy, made while
 * the lock is held.
 */
#include "ZorShare100/LocalServer.h"

#include <mutex>

namespace ZorShare100 {
namespace {

std::mutex localServerLock;
QString localServerBase;

}  // namespace

void SetLocalServerHttpBase(const QString& base)
{
    const std::lock_guard lock(localServerLock);
    localServerBase = base;
}

QString LocalServerHttpBase()
{
    const std::lock_guard lock(localServerLock);
    return localServerBase;
}

}  // namespace ZorShare100
