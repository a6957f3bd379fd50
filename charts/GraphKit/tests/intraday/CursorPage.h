/*
 * Sets up a complete page for pixel tests: a theme, a data centre and a graph of the wanted type
 * that paints into an image in memory. A test fills in a day with tradeStock or tradeIndex, calls
 * draw, and counts pixels of one colour inside an area taken from the plot edges. The theme is
 * installed as a global service for the life of the page, so two pages should not overlap.
 */
#pragma once

#include "GraphKit/intraday/GraphMinuteBase.h"

#include "MinuteSeries.h"
#include "DataCentreFixture.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ThemeFakes.h"
#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace graphkittest {

// The three colours differ from each other and from the black and white of the remaining theme
// entries, so a count of one does not pick up the others.
inline constexpr GraphKit::TColor CursorColor = 0x00FFFF;
inline constexpr GraphKit::TColor RisingColor = 0x0000FF;
inline constexpr GraphKit::TColor FallingColor = 0x00FF00;
inline constexpr int PageWidth = 600;
inline constexpr int PageHeight = 442;

// A graph of type TGraph on an offscreen image over a small data centre,
// with the cursor and price colours of a theme.
template <typename TGraph>
struct CursorPage {
    explicit CursorPage(int code = Pufa)
    {
        // The theme has to be in place before ReadMinuteColor at the end, which takes the graph's
        // colours from it. A test that adds a colour later must call ReadMinuteColor again.
        palettehub::ColorThemeServices.set(theme);
        theme->colors->colors = {{QStringLiteral("Backgd"), 0x000000},
                                 {QStringLiteral("Cursor"), CursorColor},
                                 {QStringLiteral("PriceLine"), 0xFFFFFF},
                                 {QStringLiteral("PriceUp"), RisingColor},
                                 {QStringLiteral("PriceDown"), FallingColor},
                                 {QStringLiteral("Highlight"), 0xFFFFFF}};
        centre.store->SetCurCodeNum(QString::number(code));
        centre.store->SetRecDate(20261215);
        graph.SetCodeNum(code);
        // A graph that has a layout rectangle derives its bounds from it; other graph types get
        // the bounds directly.
        if constexpr (requires { graph.SetLayoutRect(QRect()); })
            graph.SetLayoutRect({0, 0, PageWidth, PageHeight});
        else
            graph.SetBoundsRect({0, 0, PageWidth, PageHeight});
        graph.ReadMinuteColor();
    }
    ~CursorPage() { palettehub::ColorThemeServices.reset(); }

    void setStockMinutes(int code, std::vector<TStockMinuteDataItem> items) const
    {
        SetStockMinutes(*centre.store, code, std::move(items));
    }
    // A whole day of the stock at its previous close of 10, with a running volume total.
    void tradeStock(int code) const
    {
        const auto stock = centre.store->GetStockData(code);
        TLocadStockNowData now{};
        now.PrevClose = 10;
        now.TodayOpen = 10;
        now.TodayHigh = 10.4F;
        now.TodayLow = 9.7F;
        now.NowPrice = 10.2F;
        stock->SetNowData(now);
        stock->SetMoment(150000);
        // Prices cycle from 10.00 to 10.19 every 20 minutes. Volume is cumulative, so slot 0 holds
        // 1000 and slot 1 holds 2000.
        std::vector<TStockMinuteDataItem> items(GraphKit::MinuteGraphDaySlots);
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].Price = 10.0F + 0.01F * float(i % 20);
            items[i].AvePrice = 10.05F;
            items[i].Volume = float(1000 * (i + 1));
        }
        setStockMinutes(code, std::move(items));
    }
    // A whole day of the index at `prices`, opening at its previous close of 3000.
    void tradeIndex(int code, const std::vector<float>& prices) const
    {
        // `prices` must hold at least one value. A short list is continued with its last price:
        // {3000, 3010} gives 3000 in slot 0 and 3010 from then on. The day's high and low stay at
        // 3060 and 2970 whatever is passed.
        const auto index = centre.store->GetIndexData(code);
        TLocadIndexNowData now{};
        now.PrevClose = 3000;
        now.TodayOpen = 3000;
        now.TodayHigh = 3060;
        now.TodayLow = 2970;
        now.NowPrice = prices.back();
        index->SetNowData(now);
        index->SetMoment(150000);
        std::vector<TIndexMinuteDataItem> items(GraphKit::MinuteGraphDaySlots);
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].Price = prices[std::min(i, prices.size() - 1)];
            items[i].Volume = float(100 * (i + 1));
            items[i].Amount = float(10000 * (i + 1));
        }
        SetIndexMinutes(*centre.store, code, std::move(items));
    }

    void draw()
    {
        // Wipes the previous paint, so that a later count sees this one alone.
        image.fill(Qt::black);
        graph.Draw();
    }
    int count(const QRect& area, GraphKit::TColor color) const { return CountColor(image, area, color); }
    int plotLeft() const { return graph.Margin[0]; }
    int plotRight() const { return PageWidth - graph.Margin[2]; }
    int plotTop() const { return graph.Margin[1]; }
    int plotBottom() const { return PageHeight - graph.Margin[3]; }

    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    DataCentre centre{false};
    // The order of these three matters: the painter is built on the image and the graph on the
    // painter, and destruction runs the other way, ending the painter while its image still
    // exists.
    QImage image{PageWidth, PageHeight, QImage::Format_RGB32};
    QPainter painter{&image};
    TGraph graph{&painter, Pufa};
};

}  // namespace graphkittest
