#pragma once

#include "qpl_export.h"

#include <QString>
#include <QThread>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace qpl {

// A framework thread that runs the tasks posted to it one after the other, in
// the order they were posted.
class Dispatcher {
public:
    explicit Dispatcher(const QString& name);
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    void post(std::function<void()> task);
    // Ends the thread; tasks still waiting are not run.
    void stop();

private:
    QThread thread_;
    std::unique_ptr<QObject> context_;
};

// The dispatchers of the process: one per thread group of the data roles (the
// roles with the same thread name share one; the unnamed group is the default)
// and one for the events of the file roles.
class Dispatchers {
public:
    Dispatchers();
    ~Dispatchers();

    Dispatcher& group(const QString& threadName);
    Dispatcher& files() { return files_; }
    void stop();

private:
    std::mutex mutex_;
    std::map<QString, std::unique_ptr<Dispatcher>> groups_;
    Dispatcher files_;
};

}  // namespace qpl
