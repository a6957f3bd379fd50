/*
 * Turns stamps, dates and raw bar values into the strings, sizes and percentages that the data
 * windows paint. The functions keep no state, so each result depends on the arguments and the
 * helpers called. Minute stamps and day dates are different numbers and go through different
 * functions: the stamp functions leave the splitting to TechDates, while DayDateText splits
 * yyyymmdd itself.
 */
#include "IntradayChartL2/fly/FlyTexts.h"

#include "sharedtypes/Structure.h"
#include "classlib/DelphiFormat.h"
#include "ZorControl/kline/tech/readouts/TechDates.h"

namespace IntradayChartL2::FlyTexts {

namespace {

constexpr int FlyNormalHeight = 343;
constexpr int FlyCompactWidth = 128;
constexpr int FlyCompactMinuteHeight = 275;
constexpr int FlyCompactDayHeight = 255;
constexpr int FlyWideWidth = 76;
constexpr int FlyNarrowWidth = 66;
constexpr int FlyWideAccuracy = 4;
constexpr int FlyWarrantMarketType = 18;

QString FlyTwoDigits(std::int64_t value)
{
    return classlib::formatFloat(u"00", double(value));
}

bool CountsInShares(int marketType)
{
    return (marketType >= 3 && marketType <= 5) || (marketType >= 13 && marketType <= 15);
}

}  // namespace

QString MinuteDayLineTitleString(std::int64_t date) { return ZorControl::TechReadouts::MinuteDayLineTitleString(date); }

QString StampMonthText(std::int64_t date) { return FlyTwoDigits(ZorControl::TechReadouts::StampMonth(date)); }

QString StampDayText(std::int64_t date) { return FlyTwoDigits(ZorControl::TechReadouts::StampDay(date)); }

QString DayDateText(std::int64_t yyyymmdd)
{
    // 20240315 splits into 2024, 03 and 15, giving "2024-03-15"; mid(2) then drops the century and
    // leaves "24-03-15".
    const QString text = classlib::formatFloat(u"0000", double(yyyymmdd / 10000)) + u'-' +
                         FlyTwoDigits(yyyymmdd % 10000 / 100) + u'-' + FlyTwoDigits(yyyymmdd % 100);
    return text.mid(2);
}

QString OffStr(int offset, ZorShare100::TTimeCoorType kind, bool units)
{
    return ZorShare100::ChartDay::SlotText(offset, kind, units);
}

QSize FlyWindowSize(bool compact, bool minutePeriod, int accuracy, int rowDist)
{
    if (compact)
        return {FlyCompactWidth, minutePeriod ? FlyCompactMinuteHeight : FlyCompactDayHeight};
    // With accuracy 2, a minute period and a row distance of 30 the size is 66 by 373. The compact
    // heights already differ by period, so rowDist plays no part there.
    return {accuracy == FlyWideAccuracy ? FlyWideWidth : FlyNarrowWidth,
            FlyNormalHeight + (minutePeriod ? rowDist : 0)};
}

TFlyBarFigures FlyBarFigures(const THisDataItem& bar, const THisDataItem* previous, bool isIndex, int accuracy,
                             double circulation, int marketType)
{
    TFlyBarFigures figures;
    figures.PrevClose = previous ? previous->Close : bar.Close;
    // Without a positive close to divide by, both percentages stay 0. With a close before of 10, a
    // close of 10.5, a high of 10.8 and a low of 9.9, the change is 5 and the amplitude 9.
    if (figures.PrevClose > 0) {
        figures.ChangePercent = (double(bar.Close) - figures.PrevClose) / figures.PrevClose * 100;
        figures.AmplitudePercent = (double(bar.High) - bar.Low) / figures.PrevClose * 100;
    }
    // An index leaves with the defaults: two decimals and a turnover of 0.
    if (isIndex)
        return figures;
    figures.Decimals = accuracy;
    // Shares over hundreds of shares is already the percentage.
    if (circulation > 1)
        figures.TurnoverPercent = bar.Volume / circulation * (marketType == FlyWarrantMarketType ? 100 : 1);
    return figures;
}

QString MinuteVolumeText(double volume, int marketType)
{
    return classlib::formatFloat(u"######0", CountsInShares(marketType) ? volume : volume / 100);
}

QString MinuteAmountText(double amount) { return classlib::formatFloat(u"######0", amount / 10000); }

}  // namespace IntradayChartL2::FlyTexts
