// The code services' answers by code: each looks the code up in the list the
// question is about and reads the flag the quote object got from its market type.
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/module/detail/CodeNumText.h"
#include "QuoteStore/quotes/BaseData.h"

namespace QuoteStore {

namespace {

using TFlag = bool TBaseData::*;

// A null object means the lookup found nothing, and the answer is then false. Callers therefore
// cannot tell an unknown code from a known one whose flag is unset.
bool FlagOf(const TBaseDataPtr& object, TFlag flag)
{
    return object && (*object).*flag;
}

}  // namespace

// Fills info from the single-question methods below, each of which does its own lookup. A code
// without a quote object gets a default info in which only IsAH is answered.
void TQuoteStore::MarketTypeInfo(const QString& codeNum, TMarketTypeInfo& info)
{
    info.IsAH = IsAH(codeNum);
    if (!LookUp(codeNum)) {
        // The reset replaces the whole structure, so that nothing from an earlier use of info
        // survives. IsAH has to be set aside first because its answer also counts for a code that
        // LookUp does not find.
        const bool isAH = info.IsAH;
        info = TMarketTypeInfo{};
        info.IsAH = isAH;
        return;
    }
    // InIndexList tells that the index lookup finds the code, IsIndex that the object found also
    // carries the flag. The first can be true while the second is false.
    info.InIndexList = IsIndexCode(codeNum);
    info.IsIndex = IsIndex(codeNum);
    info.IsAStock = IsAStock(codeNum);
    info.IsBStock = IsBStock(codeNum);
    info.IsSh = IsSh(codeNum);
    info.IsShNoIdx = IsShNoIdx(codeNum);
    info.IsSz = IsSz(codeNum);
    info.IsSzNoIdx = IsSzNoIdx(codeNum);
    info.IsFund = IsFund(codeNum);
    info.IsBond = IsBond(codeNum);
    info.IsShBond = IsShBond(codeNum);
    info.IsWarrant = IsWarrant(codeNum);
    info.IsAHCode = IsAHCode(codeNum);
    info.IsMulMarket = IsMulMarket(codeNum);
    info.IsHCode = IsHCode(codeNum);
    info.IsHIndexCode = IsHIndexCode(codeNum);
    info.IsForiegnExchange = IsForiegnExchange(codeNum);
    info.IsFuture = IsFuture(codeNum);
    info.IsInternationalIndex = IsInternationalIndex(codeNum);
    info.IsLevel2 = IsLevel2(codeNum);
    info.IsLevel2Index = IsLevel2Index(codeNum);
    info.IsTopView = IsTopView(codeNum);
    info.IsSubContract = IsSubContract(codeNum);
}

// Goes through the text form, so both forms share one lookup path and one rule for unknown codes.
void TQuoteStore::MarketTypeInfo(int codeNum, TMarketTypeInfo& info)
{
    MarketTypeInfo(CodeNumText(codeNum), info);
}

// Works from the market type and the current level-2 rights alone, so no quote object is needed.
// The namespace function fills info first; IsSh and IsShNoIdx are then set from this class's own
// methods and must stay after that call to have the last word.
void TQuoteStore::MarketTypeInfoByType(int marketType, TMarketTypeInfo& info)
{
    QuoteStore::MarketTypeInfoByType(marketType, Level2Rights(), info);
    info.IsSh = IsShByType(marketType);
    info.IsShNoIdx = IsShNoIdxByType(marketType);
}

// Membership alone decides here and no flag is read, unlike in IsIndex.
bool TQuoteStore::IsIndexCode(const QString& codeNum)
{
    return LookUpIndex(codeNum) != nullptr;
}

bool TQuoteStore::IsIndex(const QString& codeNum)
{
    return FlagOf(LookUpIndex(codeNum), &TBaseData::IsIndex);
}

// Asks the stock lookup only, so a code that just the index lookup finds is no A stock, whatever
// flags its object carries. The same holds for the other questions below that use LookUpStock.
bool TQuoteStore::IsAStock(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsAStock);
}

bool TQuoteStore::IsBStock(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsBStock);
}

// Uses the general LookUp, whereas IsShNoIdx asks LookUpStock. A code found only as an index can
// thus be true here but is false there. IsSz and IsSzNoIdx differ in the same way.
bool TQuoteStore::IsSh(const QString& codeNum)
{
    return FlagOf(LookUp(codeNum), &TBaseData::IsSh);
}

bool TQuoteStore::IsShNoIdx(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsShNoIdx);
}

bool TQuoteStore::IsSz(const QString& codeNum)
{
    return FlagOf(LookUp(codeNum), &TBaseData::IsSz);
}

bool TQuoteStore::IsSzNoIdx(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsSzNoIdx);
}

bool TQuoteStore::IsFund(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsFund);
}

bool TQuoteStore::IsBond(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsBond);
}

bool TQuoteStore::IsShBond(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsShBond);
}

bool TQuoteStore::IsWarrant(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsWarrant);
}

bool TQuoteStore::IsAHCode(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsAHCode);
}

// Reads a flag of its own, as IsSHAH and IsAHCode do. None of the three is derived from another
// here, so they agree only as far as the flags on the quote object do.
bool TQuoteStore::IsSZAH(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsSZAHCode);
}

bool TQuoteStore::IsSHAH(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsSHAHCode);
}

// Asks LookUp, while the narrower questions that follow each settle on one list: IsHCode,
// IsForiegnExchange and IsFuture on the stocks, IsHIndexCode and IsInternationalIndex on the
// indexes.
bool TQuoteStore::IsMulMarket(const QString& codeNum)
{
    return FlagOf(LookUp(codeNum), &TBaseData::IsMulMarket);
}

bool TQuoteStore::IsHCode(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsHCode);
}

bool TQuoteStore::IsHIndexCode(const QString& codeNum)
{
    return FlagOf(LookUpIndex(codeNum), &TBaseData::IsHIndexCode);
}

bool TQuoteStore::IsForiegnExchange(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsForiegnExchange);
}

bool TQuoteStore::IsFuture(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsFuture);
}

bool TQuoteStore::IsInternationalIndex(const QString& codeNum)
{
    return FlagOf(LookUpIndex(codeNum), &TBaseData::IsInternationalIndex);
}

// Answers from the flag held by the quote object and does not consult Level2Rights() itself.
// IsLevel2ByType asks for the rights at each call.
bool TQuoteStore::IsLevel2(const QString& codeNum)
{
    return FlagOf(LookUpStock(codeNum), &TBaseData::IsLevel2);
}

bool TQuoteStore::IsLevel2Index(const QString& codeNum)
{
    return FlagOf(LookUpIndex(codeNum), &TBaseData::IsLevel2Index);
}

bool TQuoteStore::IsTopView(const QString& codeNum)
{
    // Code number 1 is true before any lookup, so it needs no quote object; other codes must have
    // the IsSh flag. MarketTypeInfo returns early for a code without an object and never gets
    // here, so its IsTopView can differ from this answer.
    return ParseCodeNum(codeNum) == 1 || IsSh(codeNum);
}

// Has no flag of its own: a change to IsSz changes this answer as well.
bool TQuoteStore::IsSubContract(const QString& codeNum)
{
    return IsSz(codeNum);
}

// The integer forms answer as the text forms do.
bool TQuoteStore::IsIndexCode(int codeNum) { return IsIndexCode(CodeNumText(codeNum)); }
// The conversion to text also selects the QString overload. Passing the integer on unchanged would
// make each of these methods call itself without end.
bool TQuoteStore::IsIndex(int codeNum) { return IsIndex(CodeNumText(codeNum)); }
bool TQuoteStore::IsAStock(int codeNum) { return IsAStock(CodeNumText(codeNum)); }
bool TQuoteStore::IsBStock(int codeNum) { return IsBStock(CodeNumText(codeNum)); }
bool TQuoteStore::IsSh(int codeNum) { return IsSh(CodeNumText(codeNum)); }
bool TQuoteStore::IsShNoIdx(int codeNum) { return IsShNoIdx(CodeNumText(codeNum)); }
bool TQuoteStore::IsSz(int codeNum) { return IsSz(CodeNumText(codeNum)); }
bool TQuoteStore::IsSzNoIdx(int codeNum) { return IsSzNoIdx(CodeNumText(codeNum)); }
bool TQuoteStore::IsFund(int codeNum) { return IsFund(CodeNumText(codeNum)); }
bool TQuoteStore::IsBond(int codeNum) { return IsBond(CodeNumText(codeNum)); }
bool TQuoteStore::IsShBond(int codeNum) { return IsShBond(CodeNumText(codeNum)); }
bool TQuoteStore::IsWarrant(int codeNum) { return IsWarrant(CodeNumText(codeNum)); }
bool TQuoteStore::IsAHCode(int codeNum) { return IsAHCode(CodeNumText(codeNum)); }
bool TQuoteStore::IsSZAH(int codeNum) { return IsSZAH(CodeNumText(codeNum)); }
bool TQuoteStore::IsSHAH(int codeNum) { return IsSHAH(CodeNumText(codeNum)); }
bool TQuoteStore::IsMulMarket(int codeNum) { return IsMulMarket(CodeNumText(codeNum)); }
bool TQuoteStore::IsHCode(int codeNum) { return IsHCode(CodeNumText(codeNum)); }
bool TQuoteStore::IsHIndexCode(int codeNum) { return IsHIndexCode(CodeNumText(codeNum)); }
bool TQuoteStore::IsForiegnExchange(int codeNum) { return IsForiegnExchange(CodeNumText(codeNum)); }
bool TQuoteStore::IsFuture(int codeNum) { return IsFuture(CodeNumText(codeNum)); }
bool TQuoteStore::IsInternationalIndex(int codeNum) { return IsInternationalIndex(CodeNumText(codeNum)); }
bool TQuoteStore::IsLevel2(int codeNum) { return IsLevel2(CodeNumText(codeNum)); }
bool TQuoteStore::IsLevel2Index(int codeNum) { return IsLevel2Index(CodeNumText(codeNum)); }
bool TQuoteStore::IsTopView(int codeNum) { return IsTopView(CodeNumText(codeNum)); }
bool TQuoteStore::IsSubContract(int codeNum) { return IsSubContract(CodeNumText(codeNum)); }

// The by-type forms are arithmetic on the market type.
bool TQuoteStore::IsIndexCodeByType(int marketType) { return QuoteStore::IsIndexCodeByType(marketType); }
// The QuoteStore:: qualifier is required in this group. Inside a member the bare name finds the
// member itself, which hides the namespace function, and the call would recurse.
bool TQuoteStore::IsIndexByType(int marketType) { return QuoteStore::IsIndexByType(marketType); }
bool TQuoteStore::IsAStockByType(int marketType) { return QuoteStore::IsAStockByType(marketType); }
bool TQuoteStore::IsBStockByType(int marketType) { return QuoteStore::IsBStockByType(marketType); }
bool TQuoteStore::IsShByType(int marketType) { return QuoteStore::IsShByType(marketType); }
bool TQuoteStore::IsShNoIdxByType(int marketType) { return QuoteStore::IsShNoIdxByType(marketType); }
bool TQuoteStore::IsSzByType(int marketType) { return QuoteStore::IsSzByType(marketType); }
bool TQuoteStore::IsSzNoIdxByType(int marketType) { return QuoteStore::IsSzNoIdxByType(marketType); }
bool TQuoteStore::IsFundByType(int marketType) { return QuoteStore::IsFundByType(marketType); }
bool TQuoteStore::IsBondByType(int marketType) { return QuoteStore::IsBondByType(marketType); }
bool TQuoteStore::IsShBondByType(int marketType) { return QuoteStore::IsShBondByType(marketType); }
bool TQuoteStore::IsWarrantByType(int marketType) { return QuoteStore::IsWarrantByType(marketType); }
bool TQuoteStore::IsAHCodeByType(int marketType) { return QuoteStore::IsAHCodeByType(marketType); }
bool TQuoteStore::IsSZAHCodeByType(int marketType) { return QuoteStore::IsSZAHCodeByType(marketType); }
bool TQuoteStore::IsSHAHCodeByType(int marketType) { return QuoteStore::IsSHAHCodeByType(marketType); }
bool TQuoteStore::IsMulMarketByType(int marketType) { return QuoteStore::IsMulMarketByType(marketType); }
bool TQuoteStore::IsHCodeByType(int marketType) { return QuoteStore::IsHCodeByType(marketType); }
bool TQuoteStore::IsHIndexCodeByType(int marketType) { return QuoteStore::IsHIndexCodeByType(marketType); }
bool TQuoteStore::IsForiegnExchangeByType(int marketType) { return QuoteStore::IsForiegnExchangeByType(marketType); }
bool TQuoteStore::IsFutureByType(int marketType) { return QuoteStore::IsFutureByType(marketType); }
bool TQuoteStore::IsInternationalIndexByType(int marketType)
{
    return QuoteStore::IsInternationalIndexByType(marketType);
}
// The market type alone does not settle this one: the rights are read anew at each call and handed
// on, so the answer follows their present state.
bool TQuoteStore::IsLevel2ByType(int marketType) { return QuoteStore::IsLevel2ByType(marketType, Level2Rights()); }
// Takes a code number, not a market type, and passes it on without a lookup. Unlike IsLevel2Index
// it therefore does not depend on the code having an index object.
bool TQuoteStore::IsLevel2IndexByCodeNum(int codeNum)
{
    return QuoteStore::IsLevel2IndexByCodeNum(codeNum, Level2Rights());
}

}  // namespace QuoteStore
