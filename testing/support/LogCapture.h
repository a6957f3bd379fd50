/*
 * Routes Qt's process-wide message handler through a static function that finds the live capture
 * by a static pointer. Messages of its category end in its list, where a test reads or polls them
 * by substring; while it lives, the others go to the handler installed before. One static mutex
 * guards the pointer, the list and the change of handler.
 */
#pragma once

// Keeps the messages of one logging category, written on any thread, while a
// LogCapture lives; messages of other categories go on as before. One capture
// at a time.
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>

namespace testsupport {

class LogCapture {
public:
    explicit LogCapture(const char* category) : category_(category)
    {
        std::lock_guard lock(mutex());
        // Done under the mutex that handle() takes, so a message from another thread waits until
        // previous_ is set too.
        current() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        std::lock_guard lock(mutex());
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(mutex());
        return lines_;
    }
    // The lines that contain text.
    qsizetype count(const QString& text) const { return lines().filter(text).size(); }
    // Waits until a line contains text.
    bool waitFor(const QString& text, std::chrono::milliseconds patience = std::chrono::seconds(10)) const
    {
        return waitFor(QStringList{text}, patience);
    }
    // Waits until one line contains every part.
    bool waitFor(const QStringList& parts, std::chrono::milliseconds patience = std::chrono::seconds(10)) const
    {
        const QDeadlineTimer deadline(patience);
        // Checked before the deadline, so a line already there counts even with zero patience.
        while (!hasLineWith(parts)) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(5);
        }
        return true;
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static LogCapture*& current()
    {
        static LogCapture* instance = nullptr;
        return instance;
    }

    bool hasLineWith(const QStringList& parts) const
    {
        const QStringList all = lines();
        return std::ranges::any_of(all, [&](const QString& line) {
            return std::ranges::all_of(parts, [&](const QString& part) { return line.contains(part); });
        });
    }

    // Static because qInstallMessageHandler takes a plain function pointer; hence current().
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        std::unique_lock lock(mutex());
        LogCapture* capture = current();
        // The category may be null, and comparing a std::string with a null pointer is undefined.
        if (capture && context.category && capture->category_ == context.category) {
            capture->lines_ << message;
            return;
        }
        const QtMessageHandler previous = capture ? capture->previous_ : nullptr;
        // previous is a copy, so a slow handler need not hold up lines() or other threads.
        lock.unlock();
        if (previous)
            previous(type, context, message);
    }

    std::string category_;
    QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};

}  // namespace testsupport
