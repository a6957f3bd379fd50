#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace qpl {

// Raises a component's events on the thread that created the component, which
// must process events. An event still waiting when the component goes is
// never raised.
class CreatorThread {
public:
    CreatorThread();
    ~CreatorThread();
    CreatorThread(const CreatorThread&) = delete;
    CreatorThread& operator=(const CreatorThread&) = delete;

    // From any thread; an exception event throws is logged as "<what> failed".
    void raise(const QString& what, std::function<void()> event) const;

private:
    std::unique_ptr<QObject> context_;
};

}  // namespace qpl
