#pragma once

#include "QuoteStore_export.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <optional>

// The classification of securities by market type, and the level-2 rules.
// A negative market type is in no range.
namespace QuoteStore {

using ZorPlugInterface::TMarketTypeInfo;

QUOTESTORE_EXPORT bool IsIndexCodeByType(int marketType);     // 9, 19, 32, 60..62
QUOTESTORE_EXPORT bool IsIndexByType(int marketType);         // 9, 19
QUOTESTORE_EXPORT bool IsAStockByType(int marketType);        // 0, 10
QUOTESTORE_EXPORT bool IsBStockByType(int marketType);        // 1, 11
QUOTESTORE_EXPORT bool IsShByType(int marketType);            // 10..19
QUOTESTORE_EXPORT bool IsShNoIdxByType(int marketType);       // 10..18
QUOTESTORE_EXPORT bool IsSzByType(int marketType);            // 0..9
QUOTESTORE_EXPORT bool IsSzNoIdxByType(int marketType);       // 0..8
QUOTESTORE_EXPORT bool IsFundByType(int marketType);          // 2, 12
QUOTESTORE_EXPORT bool IsBondByType(int marketType);          // 3..6, 13..16
QUOTESTORE_EXPORT bool IsShBondByType(int marketType);        // 13..16
QUOTESTORE_EXPORT bool IsWarrantByType(int marketType);       // 8, 18
QUOTESTORE_EXPORT bool IsAHCodeByType(int marketType);        // 30, 33
QUOTESTORE_EXPORT bool IsSHAHCodeByType(int marketType);      // 30
QUOTESTORE_EXPORT bool IsSZAHCodeByType(int marketType);      // 33
QUOTESTORE_EXPORT bool IsMulMarketByType(int marketType);     // 31, 32, 40, 50..54, 60..62: served from files
QUOTESTORE_EXPORT bool IsHCodeByType(int marketType);         // 31
QUOTESTORE_EXPORT bool IsHIndexCodeByType(int marketType);    // 32
QUOTESTORE_EXPORT bool IsForiegnExchangeByType(int marketType);  // 40
QUOTESTORE_EXPORT bool IsFutureByType(int marketType);        // 50..54
QUOTESTORE_EXPORT bool IsInternationalIndexByType(int marketType);  // 60..62

// The signed-in user's level-2 right and the data-source edition (0 Shenzhen,
// 10 Shanghai, 20 both, 30 none).
struct TLevel2Rights {
    bool power = false;
    int sysMaker = 20;
};

// Level-2 data applies to the non-index securities of the edition's exchanges.
QUOTESTORE_EXPORT bool IsLevel2ByType(int marketType, const TLevel2Rights& rights);
// Level-2 index data applies to code numbers 1, 2, 3 and 11 of editions 10 and 20.
QUOTESTORE_EXPORT bool IsLevel2IndexByCodeNum(int codeNum, const TLevel2Rights& rights);

// Fills bytes 0 to 21 of info from the market type.
QUOTESTORE_EXPORT void MarketTypeInfoByType(int marketType, const TLevel2Rights& rights, TMarketTypeInfo& info);

// The class of a market type that GetCurCodeNumType answers: 0 indexes,
// 1 shares and warrants, 2 funds, 3 bonds, 4 Hong Kong and A+H, 5 forex,
// 6 futures; nothing for the other types.
QUOTESTORE_EXPORT std::optional<int> CodeNumTypeOf(int marketType);

}  // namespace QuoteStore
