#pragma once

#include "ZorShare100_export.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <span>

class QPainter;

// The one rounding rule and the common texts of prices, volumes, codes and
// HHMMSS times shown by panels, grids and charts.
namespace ZorShare100 {

class ZORSHARE100_EXPORT TDigitUtils {
public:
    // Nearest integer, halves to even; 0 for NaN, infinities and overflow.
    static std::int64_t RoundReal(float value);
    static std::int64_t AvgIntDynArray(std::span<const std::int32_t> values);

    static QString FmtPrice(float value);
    // Whole numbers; above 1e9 in 亿 (1e8), above 1e5 in 万 (1e4), either sign.
    static QString FmtVolume(double value);
    static QString Fmt6CodeNum(int code);
    // 93000 -> "09:30:00", or "09:30" when dropping seconds.
    static QString FmtDateTime(int value, bool dropSeconds, QChar separator);
    static qint64 SecondsBetween(int moment1, int moment2);

    // The extreme of init and values[startIndex..endIndex], the range clipped
    // to the array.
    static float GetMaxValue(std::span<const float> values, int startIndex, int endIndex, float init);
    static float GetMinValue(std::span<const float> values, int startIndex, int endIndex, float init);

    static void SetNormalFont(QPainter& canvas, const QColor& color);
};

}  // namespace ZorShare100
