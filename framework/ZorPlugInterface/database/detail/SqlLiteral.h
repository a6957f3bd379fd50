#pragma once

#include <QString>

namespace ZorPlugInterface::detail {

// The text as an SQL string literal, its quotes doubled.
inline QString SqlLiteral(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

}  // namespace ZorPlugInterface::detail
