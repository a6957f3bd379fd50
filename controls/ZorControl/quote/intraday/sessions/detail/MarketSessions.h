#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/intraday/model/MinuteTypes.h"
#include "ZorShare100/TradeTime.h"

#include <cstdint>

// Which market's trading day a security follows, and how the chart takes up a
// newly configured session factory.
namespace ZorControl {

class TMinuteData;

// The market kind (0 .. 34) of a code number, by the code and the chart's market flags.
ZORCONTROL_EXPORT int MarketKind(const TMinuteData& chart, int codeNum);

// The session category of a market kind and its district inside that category
// (a TTradeDistType for ttcOrigin, else the category's own sub-market).
struct TTradeTimeParam {
    ZorShare100::TTradeTimeCate Category = ZorShare100::ttcOrigin;
    std::uint8_t District = 0;

    friend bool operator==(const TTradeTimeParam&, const TTradeTimeParam&) = default;
};
// Kinds outside the market table give (ttcOrigin, 0).
ZORCONTROL_EXPORT TTradeTimeParam TradeTimeParam(int kind);

// Configures the chart's factory (primary) or the second global factory for the
// code's market, then refreshes the chart with that factory.
ZORCONTROL_EXPORT void SetCodeNumTradeTime(TMinuteData& chart, int codeNum, bool primary);
// Sizes the per-minute volumes and the time grid to the factory's day and puts
// the cursor's minute offset back under the cursor's x.
ZORCONTROL_EXPORT void RefreshTradeTime(TMinuteData& chart, ZorShare100::TTradeTimeFactory& factory);

// Hong Kong clock texts for A+H pairs, mainland ones for every other code.
ZORCONTROL_EXPORT TTimeCoorType NowTimeCoorType(const TMinuteData& chart);

}  // namespace ZorControl
