/*
 * Turns the status vector of a failed Firebird call into text and carries it in an exception as
 * UTF-8.
 */
#include "ZorPlugInterface/FirebirdError.h"

namespace ZorPlugInterface {

EFirebirdError::EFirebirdError(const QString& message) : std::runtime_error(message.toStdString()) {}

EFirebirdError::EFirebirdError(const ISC_STATUS* status) : EFirebirdError(firebirdStatusText(status)) {}

QString firebirdStatusText(const ISC_STATUS* status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS* cursor = status;
    // Each call yields one message and advances the cursor; 0 means none is left.
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.isEmpty())
            text += u' ';
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

}  // namespace ZorPlugInterface
