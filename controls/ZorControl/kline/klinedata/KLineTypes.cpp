/*
 * Answers questions about a period from one constant table, read through Row so that a period
 * outside it yields an empty text or 0.
 */
#include "ZorControl/kline/klinedata/KLineTypes.h"

namespace ZorControl {

namespace {

struct TPeriodText {
    const char16_t* name;
    const char16_t* unit;
    int foldFactor;
};

// The row number is the period number, so rows must keep the order of the hp constants; fifteen
// minutes hold 15 / 5 = 3 five-minute bars.
constexpr std::array<TPeriodText, 9> PeriodTexts{{
    {u"", u"", 0},
    {u"日K线", u"日", 0},
    {u"周K线", u"周", 0},
    {u"月K线", u"月", 0},
    {u"5分钟K线", u"分钟", 0},
    {u"15分钟K线", u"分钟", 3},
    {u"30分钟K线", u"分钟", 6},
    {u"60分钟K线", u"分钟", 12},
    {u"自定义", u"", 0},
}};

const TPeriodText* Row(THistoryPeriod period)
{
    return period >= 0 && period < int(PeriodTexts.size()) ? &PeriodTexts[period] : nullptr;
}

}  // namespace

QString KLinePeriodName(THistoryPeriod period)
{
    const TPeriodText* row = Row(period);
    return row ? QString::fromUtf16(row->name) : QString();
}

QString KLinePeriodUnit(THistoryPeriod period)
{
    const TPeriodText* row = Row(period);
    return row ? QString::fromUtf16(row->unit) : QString();
}

int KLineFoldFactor(THistoryPeriod period)
{
    const TPeriodText* row = Row(period);
    return row ? row->foldFactor : 0;
}

}  // namespace ZorControl
