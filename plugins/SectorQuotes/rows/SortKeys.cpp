#include "SectorQuotes/rows/SortKeys.h"

#include <QCollator>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace SectorQuotes {

namespace {

double Scaled(double value) { return std::nearbyint(value * 10000.0); }

QString DigitsOf(double scaled, int width)
{
    const QString digits = QString::number(std::fabs(scaled), 'f', 0).rightJustified(width, u'0');
    return scaled < 0 ? u'-' + digits : digits;
}

template <class T>
int ThreeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

QString GetSortStr(const QString& vCodeStr, int vSingLength, double vSingleValue)
{
    return DigitsOf(Scaled(vSingleValue), vSingLength) + vCodeStr;
}

TSortKey TSortKey::Number(const QString& codeText, int width, double value)
{
    TSortKey key;
    key.scaled_ = Scaled(value);
    key.width_ = width;
    key.text_ = codeText;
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
    return scaled_ ? DigitsOf(*scaled_, width_) + text_ : text_;
}

int TSortKey::Compare(const TSortKey& other, const QCollator& collator) const
{
    if (scaled_ && other.scaled_) {
        if (const int byValue = ThreeWay(*scaled_, *other.scaled_))
            return byValue;
        return QString::compare(text_, other.text_, Qt::CaseInsensitive);
    }
    if (scaled_ != other.scaled_)  // a number against an empty key
        return scaled_ ? 1 : -1;
    return collator.compare(text_, other.text_);
}

std::vector<TCodeDataItem> SortedBufferByStr(const std::vector<int>& codeNums, const std::vector<TSortKey>& keys)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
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
