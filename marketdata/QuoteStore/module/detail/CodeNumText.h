#pragma once

#include <QString>

namespace QuoteStore {

// A code number as the text key that the store's lookups take.
inline QString CodeNumText(int codeNum)
{
    return QString::number(codeNum);
}

}  // namespace QuoteStore
