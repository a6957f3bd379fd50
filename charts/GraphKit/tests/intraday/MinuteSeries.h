/*
 * Gives a quote store the minute items of a stock or an index, wrapped in a freshly made shared
 * constant vector, and counts the pixels of one exact colour in a drawn image.
 */
#pragma once

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorControl/general/paint/detail/Colors.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <vector>

// Today's minutes of a security in the data centre, and pixel counts of a drawn graph.
namespace graphkittest {

inline void SetStockMinutes(const QuoteStore::TQuoteStore& store, int code, std::vector<TStockMinuteDataItem> items)
{
    auto series = std::make_shared<QuoteStore::TStockMinuteData2>();
    series->SetDataItem(std::make_shared<const std::vector<TStockMinuteDataItem>>(std::move(items)));
    store.GetStockData(code)->SetMinuteData(series);
}

inline void SetIndexMinutes(const QuoteStore::TQuoteStore& store, int code, std::vector<TIndexMinuteDataItem> items)
{
    auto series = std::make_shared<QuoteStore::TIndexMinuteData2>();
    series->SetDataItem(std::make_shared<const std::vector<TIndexMinuteDataItem>>(std::move(items)));
    store.GetIndexData(code)->SetMinuteData(series);
}

// The pixels of the colour inside area.
inline int CountColor(const QImage& image, const QRect& area, ZorControl::TColor color)
{
    // rgb() yields an opaque value and the comparison is exact, so a pixel blended at an
    // antialiased edge does not count.
    const QRgb wanted = ZorControl::colorOf(color).rgb();
    // QRect's bottom() and right() are the last row and column inside it, hence the <= below; an
    // empty area gives 0.
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            found += image.pixel(x, y) == wanted ? 1 : 0;
    return found;
}

}  // namespace graphkittest
