/*
 * Builds sort keys, compares them and turns a keyed list into a sorted buffer. A key holds either
 * a scaled number with its code or a text, and the presence of scaled_ tells which.
 * SortedBufferByStr orders the rows with Compare and only then writes each key's text through
 * StrValue, so cutting or padding that text cannot change the order.
 */
#include "SectorQuotes/rows/SortKeys.h"

#include <QCollator>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace SectorQuotes {

namespace {

double ScaledKeyValue(double value) { return std::nearbyint(value * 10000.0); }

// The digits of a scaled value, at least width of them, after a minus sign
// when negative.
QByteArray KeyDigitsOf(double scaled, int width)
{
    const double magnitude = std::fabs(scaled);
    QByteArray text;
    // Below this bound the whole number fits a long long, so the cast is exact and the 24
    // characters suffice.
    if (magnitude < 1e18) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(magnitude)).ptr;
        const auto length = static_cast<int>(end - digits);
        // The extra 32 bytes leave room for the sign and the code text that StrValue appends.
        text.reserve(std::max(width, length) + 32);
        // Clamped because a number may be longer than its width: code 600000 scales to ten digits
        // at width 8.
        text.fill('0', std::max(width - length, 0));
        text.append(digits, length);
    } else {
        text = QByteArray::number(magnitude, 'f', 0).rightJustified(width, '0');
    }
    return scaled < 0 ? text.prepend('-') : text;
}

// The user's collation, made once per thread: making one costs more than
// sorting a list.
const QCollator& TextCollator()
{
    thread_local const QCollator collator = [] {
        QCollator made;
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

template <class T>
int CompareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

QString GetSortStr(const QString& vCodeStr, int vSingLength, double vSingleValue)
{
    return QString::fromLatin1(KeyDigitsOf(ScaledKeyValue(vSingleValue), vSingLength)) + vCodeStr;
}

TSortKey TSortKey::Number(QByteArrayView codeText, int width, double value)
{
    TSortKey key;
    // NaN compares false both ways, so it would look equal to every number and break the
    // consistent ordering that stable_sort needs.
    if (std::isnan(value))  // no value: it has no place among the numbers
        return key;
    key.scaled_ = ScaledKeyValue(value);
    key.width_ = width;
    key.code_.AssignGbk(codeText);
    return key;
}

TSortKey TSortKey::Text(const QString& text)
{
    TSortKey key;
    key.text_ = text;
    return key;
}

TGbkText<32> TSortKey::StrValue() const
{
    TGbkText<32> value;
    if (scaled_)
        value.AssignGbk(KeyDigitsOf(*scaled_, width_).append(code_.Bytes()));
    else
        value.Assign(text_);
    return value;
}

int TSortKey::Compare(const TSortKey& other, const QCollator& collator) const
{
    if (scaled_ && other.scaled_) {
        if (const int byValue = CompareValues(*scaled_, *other.scaled_))
            return byValue;
        return QByteArrayView(code_.Bytes()).compare(other.code_.Bytes(), Qt::CaseInsensitive);
    }
    // Rows without a value therefore come first in ascending order.
    if (scaled_ != other.scaled_)  // a number against an empty key
        return scaled_ ? 1 : -1;
    return collator.compare(text_, other.text_);
}

std::vector<TCodeDataItem> SortedBufferByStr(const std::vector<int>& codeNums, const std::vector<TSortKey>& keys)
{
    const QCollator& collator = TextCollator();
    // Positions are sorted instead of the keys, and they index both vectors, so codeNums needs an
    // entry for each key. Values 3, 1, 2 give the order 1, 2, 0.
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].Compare(keys[b], collator) < 0; });
    std::vector<TCodeDataItem> buffer(order.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        buffer[at].CodeNum = codeNums[order[at]];
        buffer[at].StrValue = keys[order[at]].StrValue();
    }
    return buffer;
}

}  // namespace SectorQuotes
