/*
 * Writes a number as zero-padded text by scaling it to whole units of its last decimal and
 * emitting the digits from right to left. The constructor measures the pattern once, and the call
 * operator works from those two counts. Values too large or too close to a rounding tie are left
 * to the class library's formatFloat.
 */
#include "QuoteStore/snapshots/PaddedFormat.h"

#include "classlib/DelphiFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace QuoteStore {

namespace {

// Indexed by the number of decimals; its ten entries are why Accepts allows nine at most.
constexpr std::array<double, 10> PowersOfTen{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// Beyond this many units a double no longer holds every integer exactly.
constexpr double MostExactUnits = 4e15;
// FormatFloat rounds the value's first 15 significant digits: this close to a
// half, that rounding may decide otherwise than the binary value does.
constexpr double TieMargin = 1e-13;

qsizetype OptionalDigits(QStringView pattern)
{
    qsizetype count = 0;
    while (count < pattern.size() && pattern[count] == u'#')
        ++count;
    return count;
}

bool ZerosOnly(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0'; });
}

}  // namespace

bool TPaddedFormat::Accepts(QStringView pattern)
{
    const QStringView zeros = pattern.mid(OptionalDigits(pattern));
    const qsizetype point = zeros.indexOf(u'.');
    const QStringView integer = point < 0 ? zeros : zeros.left(point);
    const QStringView fraction = point < 0 ? QStringView() : zeros.mid(point + 1);
    return !integer.isEmpty() && ZerosOnly(integer) && ZerosOnly(fraction) &&
           fraction.size() < static_cast<qsizetype>(PowersOfTen.size());
}

TPaddedFormat::TPaddedFormat(QString pattern) : pattern_(std::move(pattern))
{
    if (!Accepts(pattern_))
        throw std::invalid_argument("not a zero-padded number pattern: " + pattern_.toStdString());
    const qsizetype point = pattern_.indexOf(u'.');
    // For "##0.00" the point is at 3 and two places are optional, which leaves 1 integer digit and
    // 2 decimals.
    integerDigits_ = static_cast<int>((point < 0 ? pattern_.size() : point) - OptionalDigits(pattern_));
    decimals_ = static_cast<int>(point < 0 ? 0 : pattern_.size() - point - 1);
}

QString TPaddedFormat::operator()(double value) const
{
    const double scaled = std::fabs(value) * PowersOfTen[static_cast<std::size_t>(decimals_)];
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // Written as a negation so that a NaN, for which every comparison fails, goes to formatFloat
    // as well.
    if (!(scaled < MostExactUnits) || std::fabs(fraction - 0.5) <= scaled * TieMargin + TieMargin)
        return classlib::formatFloat(pattern_, value);

    // With two decimals 12.346 scales to 1234.6 and rounds to 1235 units, which "000.00" shows as
    // 012.35.
    std::uint64_t units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    // A value that rounds to zero loses its sign: -0.001 becomes 000.00.
    const bool negative = value < 0 && units != 0;
    char16_t digits[32];
    int length = 0;
    for (int k = 0; k < decimals_; ++k, units /= 10)
        digits[length++] = static_cast<char16_t>(u'0' + units % 10);
    if (decimals_ > 0)
        digits[length++] = u'.';
    // Runs on past the pattern's width while digits remain, so 1234.5 in "000.00" gives 1234.50.
    for (int k = 0; k < integerDigits_ || units != 0; ++k, units /= 10)
        digits[length++] = static_cast<char16_t>(u'0' + units % 10);
    if (negative)
        digits[length++] = u'-';

    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (int k = 0; k < length; ++k)
        out[k] = QChar(digits[length - 1 - k]);
    return text;
}

}  // namespace QuoteStore
