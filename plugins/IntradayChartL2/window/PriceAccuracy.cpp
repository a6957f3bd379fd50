/*
 * Works out how many decimals a code's prices show, from per-kind settings read once into a list
 * of market types. GetPcAccuracy has to run before getValue: until then the list is empty and
 * every nonzero market type outside foreign exchange gets two decimals.
 */
#include "IntradayChartL2/window/PriceAccuracy.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace IntradayChartL2 {

using namespace ZorShare100;

namespace {

constexpr int ThreeDecimals = 3;
constexpr int TwoDecimals = 2;

int marketTypeOf(int codeNum)
{
    // Without the code service the type is -1, which is not zero, so getValue looks it up in the
    // list.
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetMarketType(codeNum) : -1;
}

}  // namespace

void TPriceAccuracy::GetPcAccuracy()
{
    // A missing file is no error; its settings are the ones shipped with it.
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    const auto read =
        paths ? ReadPcAccuracyFile(paths->GetSysWorkDataPath() + QString::fromUtf16(PcAccuracyFile)) : std::nullopt;
    settings_ = read.value_or(DefaultPcAccuracy());
    // Cleared first so that a second read does not add to the old list.
    FThreeDecimalMarkets.clear();
    const auto& entries = PcAccuracyEntries();
    for (int kind = 0; kind < PcAccuracyKindCount; ++kind) {
        if (settings_[kind] != ThreeDecimals)
            continue;
        for (const int marketType : entries[kind].MarketTypes)
            FThreeDecimalMarkets << QString::number(marketType);
    }
}

int TPriceAccuracy::getValue(int codeNum) const
{
    const int marketType = marketTypeOf(codeNum);
    const auto kind = PcAccuracyKindOf(marketType, codeNum);
    if (kind == pakForiegnExchange)
        return settings_[pakForiegnExchange];
    if (marketType != 0)
        return FThreeDecimalMarkets.contains(QString::number(marketType)) ? ThreeDecimals : TwoDecimals;
    // Market type 0 is decided by the code's own kind, which must therefore hold a value here.
    return settings_[*kind] == ThreeDecimals ? ThreeDecimals : TwoDecimals;
}

}  // namespace IntradayChartL2
