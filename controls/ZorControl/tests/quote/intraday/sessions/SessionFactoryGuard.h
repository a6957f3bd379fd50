/*
 * Copies five fields of each global trade-time factory into plain values when a guard is built and
 * writes them back in its destructor, so a market chosen in one test does not carry over to the
 * next. A guard therefore has to exist before the first change, such as a UseMarket call, or it
 * saves the changed state.
 */
#pragma once

#include "ZorShare100/TradeTime.h"

// Keeps the configuration of both global session factories over a test: saved
// on construction, put back on destruction.
namespace ZorControl::testing {

struct TFactoryFields {
    ZorShare100::TTradeTimeCate cate;
    ZorShare100::TTradeDistType dist;
    ZorShare100::TCHNTradeDistX chn;
    ZorShare100::TUSATradeDistX usa;
    ZorShare100::TGBRTradeDistX gbr;

    static TFactoryFields of(const ZorShare100::TTradeTimeFactory& f)
    {
        // Braces fill the fields by position, so this list must follow the declaration order
        // above.
        return {f.TradeTimeCate, f.TradeDistType, f.CHNTradeDistX, f.USATradeDistX, f.GBRTradeDistX};
    }
    void applyTo(ZorShare100::TTradeTimeFactory& f) const
    {
        f.TradeTimeCate = cate;
        f.TradeDistType = dist;
        f.CHNTradeDistX = chn;
        f.USATradeDistX = usa;
        f.GBRTradeDistX = gbr;
    }
    friend bool operator==(const TFactoryFields&, const TFactoryFields&) = default;
};

class TSessionFactoryGuard {
public:
    TSessionFactoryGuard()
        : primary_(TFactoryFields::of(ZorShare100::GTradeTimeFactory())),
          secondary_(TFactoryFields::of(ZorShare100::GTradeTimeFactory2()))
    {
    }
    ~TSessionFactoryGuard()
    {
        primary_.applyTo(ZorShare100::GTradeTimeFactory());
        secondary_.applyTo(ZorShare100::GTradeTimeFactory2());
    }
    // A copy would run the same write-back a second time, at the end of its own life.
    TSessionFactoryGuard(const TSessionFactoryGuard&) = delete;
    TSessionFactoryGuard& operator=(const TSessionFactoryGuard&) = delete;

    // The primary factory set to one market of the origin category.
    static void UseMarket(ZorShare100::TTradeDistType market)
    {
        ZorShare100::GTradeTimeFactory().TradeTimeCate = ZorShare100::ttcOrigin;
        ZorShare100::GTradeTimeFactory().TradeDistType = market;
    }

private:
    TFactoryFields primary_;
    TFactoryFields secondary_;
};

}  // namespace ZorControl::testing
