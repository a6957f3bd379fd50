#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <cstring>
#include <vector>

namespace L2QuoteStore {

// The whole records of the bytes; a trailing part of a record is left out.
template <typename Item>
std::vector<Item> L2RecordsOf(QByteArrayView bytes)
{
    std::vector<Item> items(static_cast<std::size_t>(bytes.size()) / sizeof(Item));
    if (!items.empty())
        std::memcpy(items.data(), bytes.data(), items.size() * sizeof(Item));
    return items;
}

template <typename Item>
QByteArrayView L2BytesOf(const std::vector<Item>& items)
{
    return {reinterpret_cast<const char*>(items.data()), static_cast<qsizetype>(items.size() * sizeof(Item))};
}

// The day (yyyymmdd) of a minute record's stamp, whose value modulo
// 100000000 is mmddhhnn: the stamp carries no year, so it takes the year
// that puts the day not after today (yyyymmdd), the year before across New Year.
constexpr std::int32_t L2MinuteStampDay(std::int32_t stamp, std::int32_t today)
{
    const std::int32_t day = today / 10000 * 10000 + stamp % 100000000 / 10000;
    return day <= today ? day : day - 10000;
}

}  // namespace L2QuoteStore
