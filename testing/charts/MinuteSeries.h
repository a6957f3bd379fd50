#pragma once

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <vector>

// Today's quote and minutes of a security in the data centre, and pixel counts of a drawn graph.
namespace graphkittest {

// A snapshot's previous close, high, low and price; it opened at the previous close.
struct TQuote {
    float prevClose;
    float high;
    float low;
    float now;
};

template <typename TNowRecord>
TNowRecord NowRecordOf(const TQuote& quote)
{
    TNowRecord now{};
    now.PrevClose = quote.prevClose;
    now.TodayHigh = quote.high;
    now.TodayLow = quote.low;
    now.NowPrice = quote.now;
    now.TodayOpen = quote.prevClose;
    return now;
}

inline void SetStockQuote(const QuoteStore::TQuoteStore& store, int code, const TQuote& quote)
{
    store.GetStockData(code)->SetNowData(NowRecordOf<TLocadStockNowData>(quote));
}

inline void SetIndexQuote(const QuoteStore::TQuoteStore& store, int code, const TQuote& quote)
{
    store.GetIndexData(code)->SetNowData(NowRecordOf<TLocadIndexNowData>(quote));
}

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
    const QRgb wanted = ZorControl::colorOf(color).rgb();
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            found += image.pixel(x, y) == wanted ? 1 : 0;
    return found;
}

}  // namespace graphkittest
