/*
 * Provides the canvas, palette and pixel probes shared by the pane tests. The pane holds pointers
 * to the fixture's values and bars, so a test changes those members and draws again without wiring
 * anything anew. Painting opens and closes its own painter, after which the exact colour of a
 * pixel can be read or counted.
 */
#pragma once

// An offscreen page for the K-line graph's indicator area: a 320 x 160 image,
// the area 60..300 x 20..120 (H = 100), ten bars six pixels apart (the centre
// of bar i at 63 + 6i), range 10 to 0 unless a test sets its own.
#include "GraphKit/techpane/TechPaneContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace graphkittest {

using ZorControl::TColor;

// These colours differ from one another and from the key colours below, so the colour of a pixel
// tells which mark drew it.
inline constexpr TColor Page = 0x000000;
inline constexpr TColor CandleUp = 0x0000F0;
inline constexpr TColor CandleDown = 0x00F000;
inline constexpr TColor PriceUp = 0x2020E0;
inline constexpr TColor PriceDown = 0x20E020;
inline constexpr TColor Grid = 0x808000;
inline constexpr TColor Backgd = 0x101010;

// Keys are case-sensitive: "tech[0]" and "Tech[0]" have different colours. An unknown key gives
// 0x010101, which matches neither the page nor a listed colour, so a wrong key fails the probe.
inline TColor KeyColour(const QString& key)
{
    static const std::map<QString, TColor> colours{
        {QStringLiteral("tech[0]"), 0xF0F000}, {QStringLiteral("tech[1]"), 0xF000F0},
        {QStringLiteral("tech[2]"), 0x00F0F0}, {QStringLiteral("tech[3]"), 0x8080F0},
        {QStringLiteral("tech[4]"), 0x80F080}, {QStringLiteral("Tech[0]"), 0xF08080},
        {QStringLiteral("MA[0]"), 0x4080C0},   {QStringLiteral("MA[1]"), 0xC08040},
        {QStringLiteral("Dates"), 0xC0C0C0},   {QStringLiteral("TechLabel"), 0xA0A0A0},
        {QStringLiteral("TechPercentGrid"), 0x606060}};
    const auto found = colours.find(key);
    return found == colours.end() ? 0x010101 : found->second;
}

inline int BarX(int bar)
{
    return 63 + 6 * bar;
}

class TechPaneTest : public ::testing::Test {
protected:
    TechPaneTest() : image(320, 160, QImage::Format_RGB32)
    {
        image.fill(ZorControl::colorOf(Page));
        pane.Geometry.TechRect = {60, 20, 300, 120};
        pane.Geometry.ViewStartPos = 0;
        pane.Geometry.ViewEndPos = 9;
        pane.Geometry.KLineStep = 48;
        pane.Geometry.KLinePara = 2;
        pane.Geometry.CandleWidth = 5;
        pane.Values = &values;
        pane.Bars = &bars;
        pane.MaxTechValue = 10;
        pane.MinTechValue = 0;
        pane.Colors = {CandleUp, CandleDown, Grid, 0xE0E0E0, Backgd, PriceUp, PriceDown, KeyColour};
        bars.resize(10);
    }

    // Lines of ten bars, each one value throughout.
    void flatLines(std::initializer_list<float> levels)
    {
        values.clear();
        for (const float level : levels)
            values.emplace_back(10, level);
    }
    // The painter is destroyed on return, which ends painting before the image is read.
    void paint(const std::function<void(QPainter&)>& body)
    {
        QPainter canvas(&image);
        body(canvas);
    }
    // The match is exact, so a pixel blended with its neighbour's colour does not count.
    bool is(int x, int y, TColor colour) const { return image.pixelColor(x, y) == ZorControl::colorOf(colour); }
    // The loops include bottom() and right() because QRect defines them as the last row and column
    // inside the rectangle.
    int count(const QRect& area, TColor colour) const
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += is(x, y, colour) ? 1 : 0;
        return n;
    }

    QImage image;
    ZorControl::TTechValue values;
    THisData bars;
    GraphKit::TTechPaneContext pane;
};

}  // namespace graphkittest
