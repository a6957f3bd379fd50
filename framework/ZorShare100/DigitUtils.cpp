/*
 * Turns prices, volumes, codes and HHMMSS moments into display text and does small calculations
 * over number arrays. The methods are static and share no state. Time differences build on the
 * text form: a moment is formatted, parsed back as a clock time, and replaced by the present China
 * time when it is not a valid one.
 */
#include "ZorShare100/DigitUtils.h"

#include "ZorShare100/UnitTables.h"

#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <QPainter>
#include <QTime>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace ZorShare100 {
namespace {

template <typename Pick>
float foldRange(std::span<const float> values, int startIndex, int endIndex, float init, Pick pick)
{
    // An empty array makes last -1, so one of the checks below returns init. The end index is
    // inclusive, hence the + 1 in the fold: with five values, the range -2..9 covers elements 0 to
    // 4.
    const int last = static_cast<int>(values.size()) - 1;
    if (startIndex > last)
        return init;
    startIndex = std::max(startIndex, 0);
    endIndex = std::min(endIndex, last);
    if (endIndex < startIndex)
        return init;
    return std::accumulate(values.begin() + startIndex, values.begin() + endIndex + 1, init, pick);
}

QTime momentTimeOrNow(int moment)
{
    const QTime time =
        QTime::fromString(TDigitUtils::FmtDateTime(moment, false, u':'), QStringLiteral("HH:mm:ss"));
    return time.isValid() ? time : classlib::chinaNow().time();
}

}  // namespace

std::int64_t TDigitUtils::RoundReal(float value)
{
    return classlib::roundToInt<std::int64_t>(value);
}

std::int64_t TDigitUtils::AvgIntDynArray(std::span<const std::int32_t> values)
{
    if (values.empty())
        return 0;
    // The 64-bit sum keeps large elements from overflowing 32 bits. For {2, 3} the average 2.5
    // rounds to the even 2.
    const std::int64_t sum = std::accumulate(values.begin(), values.end(), std::int64_t{0});
    return RoundReal(static_cast<float>(static_cast<double>(sum) / static_cast<double>(values.size())));
}

QString TDigitUtils::FmtPrice(float value)
{
    return classlib::formatFloat(u"###0.00", value);
}

QString TDigitUtils::FmtVolume(double value)
{
    return formatInUnit(u"########0", value, UnitTables::WholeAmounts);
}

QString TDigitUtils::Fmt6CodeNum(int code)
{
    return classlib::formatFloat(u"000000", code % 1000000);
}

QString TDigitUtils::FmtDateTime(int value, bool dropSeconds, QChar separator)
{
    QString text = classlib::format(u"%.6D", {value});
    // The right-hand separator goes in first so that position 2 is still correct afterwards: 93000
    // becomes 093000, then 0930:00, then 09:30:00.
    text.insert(4, separator);
    text.insert(2, separator);
    if (dropSeconds)
        text.remove(5, 3);
    return text;
}

qint64 TDigitUtils::SecondsBetween(int moment1, int moment2)
{
    // Both moments count as times of the same day, so nothing wraps at midnight: 235959 and 1 are
    // 86398 seconds apart.
    return std::llabs(momentTimeOrNow(moment1).msecsTo(momentTimeOrNow(moment2))) / 1000;
}

float TDigitUtils::GetMaxValue(std::span<const float> values, int startIndex, int endIndex, float init)
{
    return foldRange(values, startIndex, endIndex, init, [](float a, float b) { return std::max(a, b); });
}

float TDigitUtils::GetMinValue(std::span<const float> values, int startIndex, int endIndex, float init)
{
    return foldRange(values, startIndex, endIndex, init, [](float a, float b) { return std::min(a, b); });
}

void TDigitUtils::SetNormalFont(QPainter& canvas, const QColor& color)
{
    QFont font(QStringLiteral("System"), 10, QFont::Bold);
    canvas.setFont(font);
    canvas.setPen(color);
}

}  // namespace ZorShare100
