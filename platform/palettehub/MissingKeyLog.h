#pragma once

#include <QSet>
#include <QString>

#include <mutex>

namespace palettehub {

// Reports each key a set lacks to the theme log, the first time it is asked for.
class MissingKeyLog {
public:
    void report(const QString& key, const QString& message);

private:
    std::mutex mutex_;
    QSet<QString> reported_;
};

}  // namespace palettehub
