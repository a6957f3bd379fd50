/*
 * Masks secret parameter values in an address with one regular expression.
 */
#include "ZorShare100/LogRedaction.h"

#include <QRegularExpression>

namespace ZorShare100 {

QString RedactUrlSecrets(const QString& url)
{
    static const QRegularExpression secret(
        QStringLiteral("(^|[?&;#])(access_token|ticket|key|password|disk_sn)=[^&;#]+"),
        QRegularExpression::CaseInsensitiveOption);
    QString redacted = url;
    // Puts back delimiter and name as written: "?Key=ab&x=1" becomes "?Key=***&x=1".
    return redacted.replace(secret, QStringLiteral("\\1\\2=***"));
}

}  // namespace ZorShare100
