#pragma once

#include "ZorShare100/ChartDay.h"

#include <QSize>
#include <QString>

#include <cstdint>

struct THisDataItem;

// The texts and figures the floating data windows show, apart from painting.
namespace IntradayChartL2::FlyTexts {

// "HH:MM" of a minute bar's stamp (its last eight digits are mmddhhmm).
QString MinuteDayLineTitleString(std::int64_t date);
// Month and day of a minute bar's stamp, two digits each.
QString StampMonthText(std::int64_t date);
QString StampDayText(std::int64_t date);
// "yy-mm-dd" of a yyyymmdd date.
QString DayDateText(std::int64_t yyyymmdd);

// The clock text of a minute offset of the trading day, held to 0..241:
// "HH:MM", or "HH点MM分" with units.
QString OffStr(int offset, ZorShare100::TTimeCoorType kind, bool units);

// The K-line data window's size: compact, or as wide as the prices' decimals
// need; minute periods take one row more.
QSize FlyWindowSize(bool compact, bool minutePeriod, int accuracy, int rowDist);

// What a bar shows against the close before it (its own close at the first bar).
struct TFlyBarFigures {
    float PrevClose = 0;
    double ChangePercent = 0;
    double AmplitudePercent = 0;
    double TurnoverPercent = 0;
    int Decimals = 2;
};

// circulation is the security's circulating stock in QuoteStore's unit
// (hundreds of shares); bar volumes are shares. No turnover for an index;
// a warrant's (market type 18) is a hundred times larger.
TFlyBarFigures FlyBarFigures(const THisDataItem& bar, const THisDataItem* previous,
                                                    bool isIndex, int accuracy, double circulation,
                                                    int marketType);

// The intraday data window's volume: shares for the markets that count in
// shares (types 3 to 5 and 13 to 15), hands of 100 shares otherwise.
QString MinuteVolumeText(double volume, int marketType);
// An index's amount in ten thousands.
QString MinuteAmountText(double amount);

}  // namespace IntradayChartL2::FlyTexts
