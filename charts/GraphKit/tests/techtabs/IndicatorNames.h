#pragma once

#include <QStringList>

namespace graphkittest {

// Tab captions "MACD0", "MACD1", ... for the tab strip tests.
inline QStringList IndicatorNames(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("MACD%1").arg(i);
    return texts;
}

}  // namespace graphkittest
