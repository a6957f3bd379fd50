#include "ZorControl/quote/sidetable/detail/MinRightTexts.h"

#include "ZorControl/general/paint/TwoParts.h"
#include "ZorControl/quote/l1cells/L1Texts.h"
#include "ZorShare100/ChartDay.h"
#include "ZorShare100/UnitTables.h"
#include "classlib/DelphiFormat.h"

#include <algorithm>
#include <cmath>

namespace ZorControl {

namespace {

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

QString wholeNumber(QStringView pattern, double value)
{
    return classlib::formatFloat(pattern, finiteOrZero(value));
}

// The day's figures of the code's kind.
struct TDayFigures {
    float now, prevClose, open, high, low, volume, amount;
};

TDayFigures dayFigures(const TMinRightData& data)
{
    if (data.IsIndex) {
        const TLocadIndexNowData& d = data.IndexNowData;
        return {d.NowPrice, d.PrevClose, d.TodayOpen, d.TodayHigh, d.TodayLow, d.Volume, d.Amount};
    }
    const TLocadStockNowData& d = data.StockNowData;
    return {d.NowPrice, d.PrevClose, d.TodayOpen, d.TodayHigh, d.TodayLow, d.Volume, d.Amount};
}

template <typename Items>
float cumulativeVolume(const Items& items, int row)
{
    return items[static_cast<std::size_t>(row)].Volume;
}

float cumulativeVolume(const TMinRightData& data, int row)
{
    return data.IsIndex ? cumulativeVolume(data.IndexMinuteItems, row) : cumulativeVolume(data.StockMinuteItems, row);
}

float minutePrice(const TMinRightData& data, int row)
{
    const auto index = static_cast<std::size_t>(row);
    return data.IsIndex ? data.IndexMinuteItems[index].Price : data.StockMinuteItems[index].Price;
}

bool countsInShares(int marketType)
{
    return (marketType >= 3 && marketType <= 5) || (marketType >= 13 && marketType <= 15);
}

TValueRow numberRow(const QString& caption, const TTwoPartsText& number, TValueColour colour)
{
    return {caption, TValueRow::Number, number, {}, 0, colour};
}

TValueRow unitTextRow(const QString& caption, const QString& text)
{
    return {caption, TValueRow::UnitText, {}, text, 0, TValueColour::Volume2};
}

TValueRow integerRow(const QString& caption, int value, TValueColour colour)
{
    return {caption, TValueRow::Integer, {}, {}, value, colour};
}

}  // namespace

QString TTwoPartsText::Text() const
{
    return integer + fraction + (percent ? QStringLiteral("%") : QString()) + unit;
}

TTwoPartsText TwoPartsText(double value, int accuracy, bool percent)
{
    // Four decimals show three here, as in the chart base's FloatPointText; the quote panel's formatter shows four.
    const TTwoPartsRuns runs = TwoPartsRuns(value, QuoteRule(accuracy == 4 ? 3 : accuracy, percent));
    return {runs.Integer, runs.Fraction, runs.Percent, runs.Unit};
}

TValueColour NumberColour(double value, double base)
{
    if (value > base)
        return TValueColour::PriceUp;
    if (value == base)
        return TValueColour::PriceSame;
    return TValueColour::PriceDown;
}

QString MinuteClockText(int row)
{
    return ZorShare100::ChartDay::SlotText(row, ZorShare100::tctMainland, false);
}

int MinuteItemCount(const TMinRightData& data)
{
    return static_cast<int>(data.IsIndex ? data.IndexMinuteItems.size() : data.StockMinuteItems.size());
}

float MinuteVolume(const TMinRightData& data, int row)
{
    if (row < 0 || row >= MinuteItemCount(data))
        return 0;
    const float own = cumulativeVolume(data, row);
    if (row == 0)
        return own;
    const float rise = own - cumulativeVolume(data, row - 1);
    return rise > 0 ? rise : 0;
}

QString MinuteVolumeText(float volume, int marketType)
{
    return wholeNumber(u"######0", countsInShares(marketType) ? volume : volume / 100.0);
}

int PriceAccuracy(const TMinRightData& data, int accuracy)
{
    return data.IsIndex ? 2 : accuracy;
}

std::optional<TMinuteRow> MinuteRow(const TMinRightData& data, int accuracy, int row)
{
    if (row < 0 || row >= MinuteItemCount(data))
        return std::nullopt;
    const float price = minutePrice(data, row);
    return TMinuteRow{MinuteClockText(row), TwoPartsText(price, PriceAccuracy(data, accuracy), false),
                      NumberColour(price, dayFigures(data).prevClose),
                      MinuteVolumeText(MinuteVolume(data, row), data.MarketType)};
}

QString DayVolumeText(float volume)
{
    return ZorShare100::wholeInUnit(volume, ZorShare100::UnitTables::DayVolumeLots,
                                    ZorShare100::THalves::AwayFromZero);
}

QString DayAmountText(float amount)
{
    return ZorShare100::wholeInUnit(amount, ZorShare100::UnitTables::DayAmounts,
                                    ZorShare100::THalves::AwayFromZero);
}

double ChangePercent(double now, double prevClose)
{
    return prevClose < 1e-7 ? 0.0 : (now - prevClose) * 100 / prevClose;
}

double Amplitude(double high, double low, double prevClose)
{
    return prevClose < 1e-7 ? 0.0 : (high - low) * 100 / prevClose;
}

float TurnoverRate(float volume, float circulatingShares)
{
    // Not above covers NaN too.
    return circulatingShares > 1e-6f ? volume / circulatingShares * 100 : 0.0f;
}

std::vector<TValueRow> OpenPriceRows(const TMinRightData& data, int accuracy)
{
    const TDayFigures day = dayFigures(data);
    const int decimals = PriceAccuracy(data, accuracy);
    auto price = [&](const QString& caption, float value) {
        return numberRow(caption, TwoPartsText(value, decimals, false), NumberColour(value, day.prevClose));
    };
    auto dayPrice = [&](const QString& caption, float value) {
        return dayPriceMade(value) ? price(caption, value) : unitTextRow(caption, QString());
    };
    return {dayPrice(QStringLiteral("开盘价"), day.open),
            dayPrice(QStringLiteral("最高价"), day.high),
            dayPrice(QStringLiteral("最低价"), day.low),
            price(QStringLiteral("收盘价"), day.now),
            unitTextRow(QStringLiteral("成交量"), DayVolumeText(day.volume)),
            unitTextRow(QStringLiteral("成交额"), DayAmountText(day.amount))};
}

std::vector<TValueRow> UpDownRows(const TMinRightData& data, int accuracy)
{
    const TDayFigures day = dayFigures(data);
    const TValueColour trend = NumberColour(day.now, day.prevClose);
    return {numberRow(QStringLiteral("涨跌"),
                      TwoPartsText(double(day.now) - day.prevClose, PriceAccuracy(data, accuracy), false), trend),
            numberRow(QStringLiteral("涨幅"), TwoPartsText(ChangePercent(day.now, day.prevClose), 2, true), trend),
            numberRow(QStringLiteral("振幅"), TwoPartsText(Amplitude(day.high, day.low, day.prevClose), 2, true),
                      TValueColour::Volume2)};
}

std::vector<TValueRow> OtherRows(const TMinRightData& data, float turnoverRate)
{
    if (data.IsIndex)
        return {integerRow(QStringLiteral("涨家数"), data.IndexNowData.UpNum, TValueColour::PriceUp),
                integerRow(QStringLiteral("跌家数"), data.IndexNowData.DownNum, TValueColour::PriceDown)};
    return {numberRow(QStringLiteral("换手率"), TwoPartsText(turnoverRate, 2, true), TValueColour::Volume2),
            numberRow(QStringLiteral("总股本"), TwoPartsText(data.TotalShares, 2, false), TValueColour::Volume2),
            numberRow(QStringLiteral("流通股"), TwoPartsText(data.CirculateShares, 2, false), TValueColour::Volume2)};
}

}  // namespace ZorControl
