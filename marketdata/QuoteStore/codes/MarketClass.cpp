/*
 * Sorts market types into classes such as index, fund, bond or future, by fixed values and ranges.
 * Shanghai types are the Shenzhen ones plus 10, so many tests name a pair such as 2 and 12. The
 * small predicates build on one another, and MarketTypeInfoByType gathers their answers into one
 * record. Level-2 answers also depend on the user's rights. Everything is computed from the
 * arguments, without shared state.
 */
#include "QuoteStore/codes/MarketClass.h"

namespace QuoteStore {

namespace {

// The market type read as unsigned, as the ranges below are meant.
constexpr bool InRange(int marketType, unsigned first, unsigned last)
{
    // A negative type turns into a huge unsigned value: -1 becomes 4294967295, above every range
    // used here, so it belongs to none, not even to one starting at 0.
    const auto type = static_cast<unsigned>(marketType);
    return type >= first && type <= last;
}

constexpr bool IsOneOf(int marketType, std::initializer_list<int> types)
{
    for (const int type : types)
        if (marketType == type)
            return true;
    return false;
}

}  // namespace

bool IsIndexCodeByType(int marketType)
{
    // Wider than IsIndexByType: it adds the Hong Kong index type 32 and the international indexes
    // 60 to 62 to the two mainland types.
    return IsOneOf(marketType, {9, 19, 32}) || InRange(marketType, 60, 62);
}

bool IsIndexByType(int marketType)
{
    return IsOneOf(marketType, {9, 19});
}

bool IsAStockByType(int marketType)
{
    return IsOneOf(marketType, {0, 10});
}

bool IsBStockByType(int marketType)
{
    return IsOneOf(marketType, {1, 11});
}

bool IsShByType(int marketType)
{
    return InRange(marketType, 10, 19);
}

bool IsShNoIdxByType(int marketType)
{
    // Stops at 18 because 19 is the Shanghai index type.
    return InRange(marketType, 10, 18);
}

bool IsSzByType(int marketType)
{
    return InRange(marketType, 0, 9);
}

bool IsSzNoIdxByType(int marketType)
{
    return InRange(marketType, 0, 8);
}

bool IsFundByType(int marketType)
{
    return IsOneOf(marketType, {2, 12});
}

bool IsBondByType(int marketType)
{
    // Covers both mainland markets: 3 to 6 for Shenzhen, and 13 to 16 through the Shanghai test.
    return InRange(marketType, 3, 6) || IsShBondByType(marketType);
}

bool IsShBondByType(int marketType)
{
    return InRange(marketType, 13, 16);
}

bool IsWarrantByType(int marketType)
{
    return IsOneOf(marketType, {8, 18});
}

bool IsAHCodeByType(int marketType)
{
    // Only 30 and 33 count; 31 and 32 lie between them but are Hong Kong's own stocks and indexes,
    // so a range test would be wrong here.
    return IsSHAHCodeByType(marketType) || IsSZAHCodeByType(marketType);
}

bool IsSHAHCodeByType(int marketType)
{
    return marketType == 30;
}

bool IsSZAHCodeByType(int marketType)
{
    return marketType == 33;
}

bool IsMulMarketByType(int marketType)
{
    // Leaves out the A+H types 30 and 33, although they share the code number prefix of 31 and 32.
    return IsOneOf(marketType, {31, 32, 40}) || IsFutureByType(marketType) || IsInternationalIndexByType(marketType);
}

bool IsHCodeByType(int marketType)
{
    return marketType == 31;
}

bool IsHIndexCodeByType(int marketType)
{
    return marketType == 32;
}

bool IsForiegnExchangeByType(int marketType)
{
    return marketType == 40;
}

bool IsFutureByType(int marketType)
{
    return InRange(marketType, 50, 54);
}

bool IsInternationalIndexByType(int marketType)
{
    return InRange(marketType, 60, 62);
}

bool IsLevel2ByType(int marketType, const TLevel2Rights& rights)
{
    // Without this right no market qualifies, whatever the edition.
    if (!rights.power)
        return false;
    // The edition selects the markets: 0 Shenzhen, 10 Shanghai, 20 both. Indexes are left out in
    // each case, so type 19 fails even under edition 20.
    switch (rights.sysMaker) {
    case 0:
        return IsSzNoIdxByType(marketType);
    case 10:
        return IsShNoIdxByType(marketType);
    case 20:
        return IsSzNoIdxByType(marketType) || IsShNoIdxByType(marketType);
    default:
        return false;
    }
}

bool IsLevel2IndexByCodeNum(int codeNum, const TLevel2Rights& rights)
{
    const bool indexEdition = rights.sysMaker == 10 || rights.sysMaker == 20;
    // Takes code numbers, not market types. These four have no prefix digit and so are Shanghai's;
    // Shenzhen's 000001 is 1000001 and does not match.
    return indexEdition && rights.power && IsOneOf(codeNum, {1, 2, 3, 11});
}

void MarketTypeInfoByType(int marketType, const TLevel2Rights& rights, TMarketTypeInfo& info)
{
    // InIndexList takes the wide index test and IsIndex the narrow one, so type 32 sets the first
    // but not the second.
    info.InIndexList = IsIndexCodeByType(marketType);
    info.IsIndex = IsIndexByType(marketType);
    info.IsAStock = IsAStockByType(marketType);
    info.IsBStock = IsBStockByType(marketType);
    info.IsSh = IsShByType(marketType);
    info.IsShNoIdx = IsShNoIdxByType(marketType);
    info.IsSz = IsSzByType(marketType);
    info.IsSzNoIdx = IsSzNoIdxByType(marketType);
    info.IsFund = IsFundByType(marketType);
    info.IsBond = IsBondByType(marketType);
    info.IsShBond = IsShBondByType(marketType);
    info.IsWarrant = IsWarrantByType(marketType);
    info.IsAHCode = IsAHCodeByType(marketType);
    info.IsMulMarket = IsMulMarketByType(marketType);
    info.IsHCode = IsHCodeByType(marketType);
    info.IsHIndexCode = IsHIndexCodeByType(marketType);
    info.IsForiegnExchange = IsForiegnExchangeByType(marketType);
    info.IsFuture = IsFutureByType(marketType);
    info.IsInternationalIndex = IsInternationalIndexByType(marketType);
    info.IsLevel2 = IsLevel2ByType(marketType, rights);
    info.IsLevel2Index = marketType == 33;
    info.IsTopView = marketType == 30;
}

std::optional<int> CodeNumTypeOf(int marketType)
{
    // The groups below do not overlap, so their order does not affect the result. Type 32 is not
    // listed here and gets 4 with the other Hong Kong types, not the 0 of the indexes.
    if (IsOneOf(marketType, {9, 19}) || InRange(marketType, 60, 62))
        return 0;
    if (IsOneOf(marketType, {0, 1, 7, 8, 10, 11, 17, 18}))
        return 1;
    if (IsFundByType(marketType))
        return 2;
    if (IsBondByType(marketType))
        return 3;
    if (InRange(marketType, 30, 33))
        return 4;
    if (IsForiegnExchangeByType(marketType))
        return 5;
    if (IsFutureByType(marketType))
        return 6;
    // Reached by negative types and by the gaps, such as 20 to 29 or 41 to 49. TCurrentSecurity
    // then keeps its former class, so a new market type needs an entry above.
    return std::nullopt;
}

}  // namespace QuoteStore
