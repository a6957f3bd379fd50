#pragma once

#include "QuoteStore/history/HisData2.h"
#include "klinegraph/ChartTheme.h"

#include <QDate>

#include <cstdint>
#include <memory>

// The bars the K-line graph's painting tests give it.
namespace graphkittest {

// Day bars from `first`, one a calendar day, with the closes closeOf(i) and
// the open, high and low around them.
template <typename CloseOf>
THisData DayBars(int count, QDate first, CloseOf closeOf)
{
    THisData bars;
    for (int i = 0; i < count; ++i) {
        const QDate day = first.addDays(i);
        const float close = closeOf(i);
        const auto date = std::uint32_t(day.year() * 10000 + day.month() * 100 + day.day());
        bars.push_back({date, close - 0.05F, close + 0.1F, close - 0.1F, close, 100000, 2000000.0F});
    }
    return bars;
}

// bars as the security's loaded day series.
inline void PublishDayBars(QuoteStore::TBaseData& security, const THisData& bars)
{
    auto series = std::make_shared<QuoteStore::THisData2>();
    series->SetPeriod(THistoryPeriod::Day);
    series->SetDayHisData(bars);
    series->SetDayLoaded(true);
    security.SetHisData2(series);
}

}  // namespace graphkittest
