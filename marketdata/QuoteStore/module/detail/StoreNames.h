#pragma once

#include <QString>

namespace QuoteStore {

// The package and unit that the store's guarded routines name in their error
// reports ("QuoteStore.bpl->QuoteStoreUnit-><routine> 发生错误!...").
inline QString storePackage()
{
    return QStringLiteral("QuoteStore");
}

inline QString storeUnit()
{
    return QStringLiteral("QuoteStoreUnit");
}

// The sequence in which the level-1 roles name their securities.
inline QString level1CodeSequence()
{
    return QStringLiteral("L1_SECUCODESEQ");
}

// The code number of the composite index, whose moment is the market's.
inline constexpr int CompositeIndex = 1;

}  // namespace QuoteStore
