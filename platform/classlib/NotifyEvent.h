#pragma once

#include <functional>

class QObject;

namespace classlib {

// The class library's plain event: a handler told that something happened to its sender.
using TNotifyEvent = std::function<void(QObject* sender)>;

}  // namespace classlib
