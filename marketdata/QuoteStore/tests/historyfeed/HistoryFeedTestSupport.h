#pragma once

#include "QuoteStore/history/HisData2.h"

#include "ZorShare100/TimeUtil.h"

#include "qpl/FieldSet.h"

#include <cstdint>

namespace quotestoretest {

inline constexpr int Friday = 20240614;
inline constexpr int Monday = 20240617;

// A day bar of a history reply whose prices, amount and volume are all close.
inline qpl::TDFieldSet Bar(std::uint32_t date, double close, std::uint32_t stopBit = 0)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("Date"), date);
    for (const char* name : {"Open", "High", "Low", "Close", "Amount", "Volume"})
        entry.AddDecimal(QString::fromLatin1(name), close);
    entry.AddUInt32(QStringLiteral("StopBit"), stopBit);
    return entry;
}

// count weekday bars, oldest first, the last on newest.
inline THisData DaysEndingOn(int newest, int count)
{
    THisData items(static_cast<std::size_t>(count));
    int date = newest;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        *item = THisDataItem{static_cast<std::uint32_t>(date), 10, 11, 9, 10.5F, 1e6F, 1e5F};
        do
            date = ZorShare100::TTimeUtil::PrevLongwordDate(date);
        while (ZorShare100::TTimeUtil::TDateDate(date).dayOfWeek() > 5);
    }
    return items;
}

}  // namespace quotestoretest
