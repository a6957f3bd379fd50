/*
 * Remembers the key under the lock and writes the message after releasing it, so a slow log holds
 * up no other report.
 */
#include "palettehub/MissingKeyLog.h"

#include "palettehub/ColorThemeInterface.h"

namespace palettehub {

void MissingKeyLog::report(const QString& key, const QString& message)
{
    {
        const std::lock_guard lock(mutex_);
        if (reported_.contains(key))
            return;
        reported_.insert(key);
    }
    WriteThemeLog(message);
}

}  // namespace palettehub
