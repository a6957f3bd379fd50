/*
 * Chooses the trading session a security follows and fits the chart to it. A code number becomes a
 * market kind, the kind becomes a session category and district, and these configure one of two
 * factories. The factory must be configured before the chart is refreshed, because the refresh
 * reads the volume size, the time grid and the cursor offset from its active session.
 */
#include "ZorControl/quote/intraday/sessions/detail/MarketSessions.h"

#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <algorithm>
#include <utility>

namespace ZorControl {

namespace {

using namespace ZorShare100;

// Fixed market kinds of the world-index and foreign-market code numbers.
constexpr std::pair<int, int> namedCodes[] = {
    {3004645, 4},  {6001001, 0},  {6001002, 2}, {6001006, 2}, {6001003, 19},
    {6001004, 21}, {6001005, 22}, {6002002, 8}, {6002003, 6},
};

// Writes only the district field of the chosen category; the other fields keep what an earlier
// call left there.
void configure(TTradeTimeFactory& factory, TTradeTimeParam param)
{
    factory.TradeTimeCate = param.Category;
    switch (param.Category) {
    case ttcOrigin: factory.TradeDistType = TTradeDistType(param.District); break;
    case ttcCHN: factory.CHNTradeDistX = TCHNTradeDistX(param.District); break;
    case ttcUSA: factory.USATradeDistX = TUSATradeDistX(param.District); break;
    case ttcGBR: factory.GBRTradeDistX = TGBRTradeDistX(param.District); break;
    }
}

// A factory's session; the A-share day when it names none.
const TAnceTradeTime& sessionOf(TTradeTimeFactory& factory)
{
    if (const auto* session = factory.GetActiveTradeTime())
        return *session;
    // Static, so the returned reference stays valid after the call.
    static const TCHNTradeTime aShareDay;
    return aShareDay;
}

}  // namespace

// The code table wins over the flags, and the flags are tested in order: a chart with both
// IsFuture and IsHCode set gets 32.
int MarketKind(const TMinuteData& chart, int codeNum)
{
    const auto named = std::find_if(std::begin(namedCodes), std::end(namedCodes),
                                    [codeNum](const auto& entry) { return entry.first == codeNum; });
    if (named != std::end(namedCodes))
        return named->second;
    if (chart.IsFuture)
        return 32;
    if (chart.IsForiegnExchange)
        return 34;
    if (chart.IsHIndexCode || chart.IsAHCode || chart.IsHCode)
        return 4;
    return 14;
}

TTradeTimeParam TradeTimeParam(int kind)
{
    const auto origin = [](int district) { return TTradeTimeParam{ttcOrigin, std::uint8_t(district)}; };
    switch (kind) {
    case 0: return origin(tdUSA);
    case 1: return {ttcUSA, tdUSA_Poor};
    case 2: return {ttcUSA, tdUSA_Nasdaq};
    // Kind 4 gives district 1 and kind 14 gives 14 / 2 - 1 = 6. Odd kinds such as 5 fall through
    // to the default.
    case 4: case 6: case 8: case 10: case 12: case 14: return origin(kind / 2 - 1);
    case 15: case 16: case 17: return {ttcCHN, std::uint8_t(kind - 15)};
    case 19: return origin(tdGBR);
    case 20: case 21: case 22: return {ttcGBR, std::uint8_t(kind - 20)};
    // Kind 24 gives district 8 and kind 32 gives (32 - 20) / 2 + 6 = 12.
    case 24: case 26: case 28: case 30: case 32: return origin((kind - 20) / 2 + 6);
    case 34: return origin(tdForeignExchage);
    default: return {};
    }
}

void SetCodeNumTradeTime(TMinuteData& chart, int codeNum, bool primary)
{
    TTradeTimeFactory& factory = primary ? GTradeTimeFactory() : GTradeTimeFactory2();
    configure(factory, TradeTimeParam(MarketKind(chart, codeNum)));
    RefreshTradeTime(chart, factory);
}

void RefreshTradeTime(TMinuteData& chart, TTradeTimeFactory& factory)
{
    const TAnceTradeTime& session = sessionOf(factory);
    // Assigning drops the earlier session's volumes, so they read 0 until they are filled again.
    chart.FVolumes.assign(std::max(session.GetTimeCount() + chart.OffSet, 0), 0.0F);
    chart.XGridNum = session.GetTimeCoorCount();

    const TMinuteGeometry g = MinuteGeometry(chart);
    const int span = g.W - 1;
    // Multiplies before dividing to keep integer precision. With 241 slots, one day, a width of
    // 481 and a cursor 240 pixels in, the offset is 240 * 240 / 480 = 120.
    chart.CursorOffset =
        span <= 0 ? 0 : (chart.FCursorX - g.L - 1) * (chart.SessionCount() - 1) * chart.GetMinuteGraphDays() / span;
}

TTimeCoorType NowTimeCoorType(const TMinuteData& chart)
{
    return chart.IsAHCode ? tctHK : tctMainland;
}

}  // namespace ZorControl
