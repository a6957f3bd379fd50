/*
 * Sets up what a paint test needs and measures the result by counting the pixels of one colour
 * inside an area. The constructor installs the theme, fills the store and only then lets the graph
 * read its colours. A test adjusts the graph, calls draw() and asks the area helpers, which work
 * from the graph's own margins and section height. The theme sits in a global service that the
 * destructor empties, so two pages alive at once would disturb each other.
 */
#pragma once

// An intraday graph drawing on an offscreen image, over a data centre whose
// Pufa traded a whole day, with a theme of distinct colours.

#include "GraphKit/intraday/GraphMinuteBase.h"

#include "MinuteSeries.h"
#include "intraday/PlainMinuteGraph.h"
#include "DataCentreFixture.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ThemeFakes.h"
#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace graphkittest {

using namespace GraphKit;

// The values all differ from one another, so the colour of a pixel tells which part of the graph
// painted it.
constexpr TColor Background = 0x000000;
constexpr TColor Grid = 0x808080;
constexpr TColor Border = 0x0000C0;
constexpr TColor PriceLine = 0xFFFFFF;
constexpr TColor VolumeLine = 0x00FFFF;
constexpr TColor AvePrice = 0x00C000;
// This colour is not in the theme: a pixel that still has it after a draw was not painted.
constexpr TColor Untouched = 0x123456;
constexpr TColor PriceUp = 0x2020F0;
constexpr TColor PriceDown = 0x20D020;
constexpr TColor PriceSame = 0xC0C0C0;
constexpr TColor AxisText = 0x40A0F0;
constexpr TColor Normal = 0xE0E0E0;
constexpr TColor TitleText = 0x10A0A0;
constexpr TColor SelBuyAvg = 0xF000F0;

constexpr int Width = 600;
constexpr int Height = 442;

// Pufa traded a whole day around its previous close of 10.
struct PaintPage {
    explicit PaintPage(bool withLevel2 = false) : centre(withLevel2)
    {
        palettehub::ColorThemeServices.set(theme);
        theme->colors->colors = {{QStringLiteral("Backgd"), Background},    {QStringLiteral("Grid"), Grid},
                                 {QStringLiteral("Border"), Border},        {QStringLiteral("PriceLine"), PriceLine},
                                 {QStringLiteral("VolumeLine"), VolumeLine}, {QStringLiteral("AvePrice"), AvePrice},
                                 {QStringLiteral("PriceUp"), PriceUp},      {QStringLiteral("PriceDown"), PriceDown},
                                 {QStringLiteral("PriceSame"), PriceSame},  {QStringLiteral("Dates"), AxisText},
                                 {QStringLiteral("Normal"), Normal},        {QStringLiteral("TitleText"), TitleText},
                                 {QStringLiteral("SelBuyAvg"), SelBuyAvg}};
        centre.store->SetCurCodeNum(QString::number(Pufa));
        centre.store->SetRecDate(20261215);
        trade(Pufa, 10.0F);
        graph.SetCodeNum(Pufa);
        graph.SetBoundsRect({0, 0, Width, Height});
        // The theme's colours are read here, after the map is filled; a test that adds colours
        // later has to call this again.
        graph.ReadMinuteColor();
    }
    // Takes the theme out of the global service, so that it does not stay in force for the tests
    // that follow.
    ~PaintPage() { palettehub::ColorThemeServices.reset(); }

    // A whole day of the stock around its previous close, in waves of period minutes.
    void trade(int code, float prevClose, int period = 20) const
    {
        const auto stock = centre.store->GetStockData(code);
        TLocadStockNowData now{};
        now.PrevClose = prevClose;
        now.TodayOpen = prevClose;
        now.TodayHigh = prevClose * 1.04F;
        now.TodayLow = prevClose * 0.97F;
        now.NowPrice = prevClose * 1.02F;
        stock->SetNowData(now);
        stock->SetMoment(150000);
        std::vector<TStockMinuteDataItem> items(MinuteGraphDaySlots);
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The wave starts 1 percent below the close and climbs towards 2 percent above it.
            // With a close of 10 and a period of 20 it runs from 9.90 to 10.185, which stays
            // inside the day's low of 9.7 and high of 10.4.
            items[i].Price = prevClose * (1.0F + 0.03F * float(i % period) / float(period) - 0.01F);
            items[i].AvePrice = prevClose * 1.005F;
            // The volume is a running total that grows by 1000 a minute, so each minute's own
            // volume is the same.
            items[i].Volume = float(1000 * (i + 1));
        }
        SetStockMinutes(*centre.store, code, std::move(items));
    }

    // The composite index traded a morning up to moment, with its advances and
    // declines, shown by the graph.
    void showIndex(int moment)
    {
        const auto index = centre.store->GetIndexData(Composite);
        TLocadIndexNowData now{};
        now.PrevClose = 3000.0F;
        now.TodayOpen = 3000.0F;
        now.TodayHigh = 3020.0F;
        now.TodayLow = 2990.0F;
        now.NowPrice = 3010.0F;
        index->SetNowData(now);
        index->SetMoment(moment);
        // All slots are filled whatever the moment is; the moment alone says how far the day has
        // come. The up counts run from 400 to 449 and the down counts from 471 to 500, so the two
        // never meet.
        std::vector<TIndexMinuteDataItem> items(MinuteGraphDaySlots);
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].Price = 3000.0F + float(i % 10);
            items[i].Volume = 100.0F * float(i + 1);
            items[i].UpCount = 400.0F + float(i % 50);
            items[i].DownCount = 500.0F - float(i % 30);
        }
        SetIndexMinutes(*centre.store, Composite, std::move(items));
        centre.store->SetCurCodeNum(QString::number(Composite));
        graph.SetIsIndex(true);
        graph.SetCodeNum(Composite);
    }

    void draw()
    {
        image.fill(ZorControl::colorOf(Untouched));
        graph.Draw();
    }
    int count(const QRect& area, TColor color) const { return CountColor(image, area, color); }
    int plotLeft() const { return graph.Margin[0]; }
    int plotRight() const { return Width - graph.Margin[2]; }
    int plotTop() const { return graph.Margin[1]; }
    int priceBottom() const { return plotTop() + 2 * graph.GetSectHeight(0); }
    int plotBottom() const { return Height - graph.Margin[3]; }
    // Two pixels are left off on each side, so that the border does not count as part of a line.
    QRect priceArea() const { return {plotLeft() + 2, plotTop() + 2, plotRight() - plotLeft() - 4, priceBottom() - plotTop() - 4}; }
    QRect bottomArea() const { return {plotLeft() + 2, priceBottom() + 1, plotRight() - plotLeft() - 4, plotBottom() - priceBottom() - 2}; }
    double rowHeight() const { return double(graph.DrawAreaHeight()) / (2 * graph.PriceRows + graph.BottomRows); }
    // A good part of the row at y is grid (volume bars cross the bottom rows).
    bool gridRowAt(int y) const
    {
        return count(QRect(plotLeft() + 2, y, plotRight() - plotLeft() - 4, 1), Grid) > (plotRight() - plotLeft()) / 4;
    }

    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    DataCentre centre;
    // The image, the painter and the graph stand in this order because each takes the address of
    // the one before. They are destroyed in reverse, so the painter ends before its image goes.
    QImage image{Width, Height, QImage::Format_RGB32};
    QPainter painter{&image};
    TPlainMinuteGraph graph{&painter, Pufa};
};

}  // namespace graphkittest
