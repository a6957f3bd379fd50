#pragma once

// An offscreen page for the K-line marks: a 320 x 410 image over a graph whose
// price area spans 10..310 x 20..220 (prices 10 to 20), volume 234..300 and
// indicators 314..400, with ten day bars six pixels apart (centre of bar i at 13 + 6i).
#include "GraphKit/klinemarks/KLineGeometry.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QPainter>

#include <functional>

namespace graphkittest {

inline constexpr ZorControl::TColor PageBackground = 0x000000;
inline constexpr ZorControl::TColor RiseColour = 0x2020F0;
inline constexpr ZorControl::TColor FallColour = 0x20D020;

inline GraphKit::TKLineGeometry MarkGeometry()
{
    GraphKit::TKLineGeometry g;
    g.KLineRect = {10, 20, 310, 220};
    g.VolumeRect = {10, 234, 310, 300};
    g.TechRect = {10, 314, 310, 400};
    g.ViewStartPos = 0;
    g.ViewEndPos = 9;
    g.KLineStep = 48;
    g.KLinePara = 2;
    g.CandleWidth = 5;
    g.MaxPrice = 20;
    g.MinPrice = 10;
    return g;
}

inline int CentreOfBar(int bar)
{
    return 13 + 6 * bar;
}

struct MarkCanvas {
    QImage image{320, 410, QImage::Format_RGB32};

    explicit MarkCanvas(const std::function<void(QPainter&)>& paint)
    {
        image.fill(ZorControl::colorOf(PageBackground));
        QPainter canvas(&image);
        paint(canvas);
    }
    bool is(int x, int y, ZorControl::TColor colour) const
    {
        return image.pixelColor(x, y) == ZorControl::colorOf(colour);
    }
    // Pixels painted over in area; text is told by these, its edges being blended.
    int inked(const QRect& area) const { return area.width() * area.height() - count(area, PageBackground); }
    int count(const QRect& area, ZorControl::TColor colour) const
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += is(x, y, colour) ? 1 : 0;
        return n;
    }
};

}  // namespace graphkittest
