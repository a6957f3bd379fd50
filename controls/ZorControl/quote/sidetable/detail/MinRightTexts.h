#pragma once

#include "ZorControl_export.h"

#include "sharedtypes/Structure.h"

#include <QString>

#include <optional>
#include <vector>

// What the intraday side table writes, apart from how it is drawn: the minute
// rows, the numbers of the values page and the split of a number into the
// parts the table draws in different fonts.
namespace ZorControl {

// The day's figures the caller hands to the side table.
struct TMinRightData {
    bool IsIndex = false;
    float CirculateShares = 0;  // circulating shares
    float TotalShares = 0;
    int MarketType = 0;
    // Volume is cumulative over the day.
    TStockMinuteDataItems StockMinuteItems;
    TIndexMinuteDataItems IndexMinuteItems;
    TLocadIndexNowData IndexNowData{};
    TLocadStockNowData StockNowData{};
};

// A number split as the table draws it: the integer part (its sign, and the
// point when a fraction follows), the fraction, "%" and the unit ("万" or "亿").
struct ZORCONTROL_EXPORT TTwoPartsText {
    QString integer;
    QString fraction;
    bool percent = false;
    QString unit;

    QString Text() const;
    friend bool operator==(const TTwoPartsText&, const TTwoPartsText&) = default;
};

// Above 10,000,000 (not 100 million) a value is written in 亿, above 100,000
// in 万; below -100,000,000 in 亿, below -100,000 in 万. Percent or accuracy 2
// give two decimals; accuracy 3 and 4 three (none in 万, two digits in 亿);
// any other accuracy no number. NaN and infinities count as 0.
ZORCONTROL_EXPORT TTwoPartsText TwoPartsText(double value, int accuracy, bool percent);

// The colour property a value is drawn in.
enum class TValueColour { PriceUp, PriceSame, PriceDown, Volume2 };

// PriceUp above the base, PriceSame equal to it, PriceDown otherwise.
ZORCONTROL_EXPORT TValueColour NumberColour(double value, double base);

// Slot 0..241 of the A-share day as "HH:MM" (09:30..11:30, 13:00..15:00);
// slots outside are clamped.
ZORCONTROL_EXPORT QString MinuteClockText(int row);

// The minute's own volume out of the cumulative ones: row 0 its own, any
// other the rise since the row before, 0 when it did not rise.
ZORCONTROL_EXPORT float MinuteVolume(const TMinRightData& data, int row);
// In hands ("######0"), except for the market types that count in shares (3 to 5, 13 to 15).
ZORCONTROL_EXPORT QString MinuteVolumeText(float volume, int marketType);

// The minute items of the code's kind.
ZORCONTROL_EXPORT int MinuteItemCount(const TMinRightData& data);

// One row of the minute grid.
struct TMinuteRow {
    QString clock;
    TTwoPartsText price;
    TValueColour priceColour = TValueColour::PriceSame;
    QString volume;
};

// Nothing for a row outside the items.
ZORCONTROL_EXPORT std::optional<TMinuteRow> MinuteRow(const TMinRightData& data, int accuracy, int row);

// Decimals of the code's prices: two for an index, else the given accuracy.
ZORCONTROL_EXPORT int PriceAccuracy(const TMinRightData& data, int accuracy);

// The day's volume: above 1e11 in 亿 hands, above 1e7 in 万 hands, else in hands ("手").
ZORCONTROL_EXPORT QString DayVolumeText(float volume);
// The day's amount: above 1e9 in 亿, above 1e5 in 万, else plain.
ZORCONTROL_EXPORT QString DayAmountText(float amount);

// (now - previous close) x 100 / previous close; 0 for a previous close below 1e-7.
ZORCONTROL_EXPORT double ChangePercent(double now, double prevClose);
// (high - low) x 100 / previous close; 0 for a previous close below 1e-7.
ZORCONTROL_EXPORT double Amplitude(double high, double low, double prevClose);
// Volume x 100 / circulating shares; 0 for 1e-6 circulating shares or less, or NaN.
ZORCONTROL_EXPORT float TurnoverRate(float volume, float circulatingShares);

// One line of the values page: a caption and its value, written as a split
// number, as a text in the unit font, or as an integer.
struct TValueRow {
    enum TKind { Number, UnitText, Integer };

    QString caption;
    TKind kind = Number;
    TTwoPartsText number;
    QString text;
    int integer = 0;
    TValueColour colour = TValueColour::PriceSame;
};

// Open, high, low, close, volume and amount.
ZORCONTROL_EXPORT std::vector<TValueRow> OpenPriceRows(const TMinRightData& data, int accuracy);
// Change, change percentage and amplitude.
ZORCONTROL_EXPORT std::vector<TValueRow> UpDownRows(const TMinRightData& data, int accuracy);
// An index: advancing and declining counts; a stock: turnover rate, total and circulating shares.
ZORCONTROL_EXPORT std::vector<TValueRow> OtherRows(const TMinRightData& data, float turnoverRate);

}  // namespace ZorControl
