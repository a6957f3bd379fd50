#include "firebird/Error.h"

#include "firebird/detail/Status.h"

namespace firebird {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()) {}

QString statusText(const ISC_STATUS* status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.isEmpty())
            text += u' ';
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

}  // namespace firebird
