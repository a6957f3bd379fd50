#pragma once

#include "DataServer/market/DayDeals.h"

#include "qpl/FieldSet.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <span>
#include <vector>

namespace dataserver {

// The trade pages of a day's deals (in time order): page 0 is the newest
// pageSize deals, page p >= 1 the p-th pageSize deals counted from the oldest;
// each page in time order, a page past the end empty. Works on any deal type.
namespace deal_pages {

inline constexpr qsizetype pageSize = 100;

template <typename DealT>
std::span<const DealT> page(std::span<const DealT> deals, quint32 pageNumber)
{
    const qsizetype total = qsizetype(deals.size());
    if (pageNumber == 0)
        return deals.last(size_t(std::min(total, pageSize)));
    const qint64 first = (qint64(pageNumber) - 1) * pageSize;
    if (first >= total)
        return {};
    return deals.subspan(size_t(first), size_t(std::min<qint64>(pageSize, total - first)));
}

// One price of the price table: the shares dealt at it by who made the deal.
struct PriceVolumes {
    double price = 0;
    qint64 buyVolume = 0;
    qint64 sellVolume = 0;
};

// The day's volume by price and side, ascending price. Prices are told apart
// to the tenth of a fen, finer than any tick.
template <typename DealT, typename PriceOf, typename VolumeOf, typename SideOf>
std::vector<PriceVolumes> priceTable(std::span<const DealT> deals, PriceOf priceOf, VolumeOf volumeOf, SideOf sideOf)
{
    std::map<qint64, PriceVolumes> byPrice;
    for (const DealT& deal : deals) {
        PriceVolumes& at = byPrice[std::llround(priceOf(deal) * 1000)];
        at.price = priceOf(deal);
        (sideOf(deal) == DealSide::Sell ? at.sellVolume : at.buyVolume) += volumeOf(deal);
    }
    std::vector<PriceVolumes> table;
    table.reserve(byPrice.size());
    for (const auto& [key, volumes] : byPrice)
        table.push_back(volumes);
    return table;
}

// A volume as the price table's signed 32-bit fields carry it.
inline qint32 int32Volume(qint64 volume)
{
    return qint32(std::clamp<qint64>(volume, 0, std::numeric_limits<qint32>::max()));
}

// The table as "PriceDealList" carries it: "Price", "BuyVolume", "SelVolume".
inline qpl::TDSequence priceDealList(const std::vector<PriceVolumes>& table)
{
    qpl::TDSequence list;
    for (const PriceVolumes& row : table) {
        qpl::TDFieldSet entry;
        entry.AddDecimal(QStringLiteral("Price"), row.price);
        entry.AddInt32(QStringLiteral("BuyVolume"), int32Volume(row.buyVolume));
        entry.AddInt32(QStringLiteral("SelVolume"), int32Volume(row.sellVolume));
        list.AddEntry(entry);
    }
    return list;
}

}  // namespace deal_pages
}  // namespace dataserver
