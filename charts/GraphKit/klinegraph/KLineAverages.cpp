#include "GraphKit/klinegraph/GraphHistory.h"
#include "GraphKit/klinegraph/KLinePassDraw.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"

#include <algorithm>
#include <limits>
#include <vector>

// The moving-average lines of the K-line graph's price and volume areas. As
// ZorControl's K-line control draws its own (bars/MALines.cpp), except that
// the colours are the theme's "MA[i]" and the lines are anti-aliased on the
// main chart form.
namespace GraphKit {

namespace {

struct TAverageLine {
    const TBaseMA* Average;
    float Low;    // values outside Low..High do not start the line and are clamped
    float High;
    ZorControl::TColor Color;
};

ZorControl::TColor AverageColor(int slot)
{
    const auto chart = CurrentColorSet2();
    return chart ? ZorControl::TColor(chart->GetColor(QStringLiteral("MA[%1]").arg(slot))) : 0;
}

}  // namespace

void TGraphHistory::DrawMA()
{
    const TKLineGeometry geometry = Geometry();
    const bool antialiased = IsMajorDrawingForm();
    std::vector<QPoint> points;
    // From the first value within the scale at or after bar N, through every later bar in view.
    const auto draw = [&](const TAverageLine& line, auto yOf) {
        const TBaseMA* ma = line.Average;
        if (!ma || ma->N <= 1 || ma->N > geometry.ViewEndPos || ma->GetLength() == 0)
            return;
        const int last = std::min(geometry.ViewEndPos, ma->GetLength() - 1);
        int first = std::max(ma->N, geometry.ViewStartPos);
        while (first < last && !(ma->GetData(first) >= line.Low && ma->GetData(first) <= line.High))
            ++first;
        if (first >= last)
            return;
        points.clear();
        for (int i = first; i <= last; ++i)
            points.emplace_back(geometry.CentreX(i), yOf(std::clamp(ma->GetData(i), line.Low, line.High)));
        DrawPassLine(*Canvas, points, line.Color, antialiased);
    };

    if (MaxPrice - MinPrice > 0) {
        const auto priceY = [&geometry](float price) { return geometry.PriceY(price); };
        for (int slot = 0; slot < TBaseKLine::PriceAverageCount; ++slot)
            draw({KLine->GetMA(slot), MinPrice, MaxPrice, AverageColor(slot)}, priceY);
    }
    const bool volumeShown = KLineDisplayMode == kdmKVT || KLineDisplayMode == kdmKV;
    if (!volumeShown || !(MaxVolume > 0))
        return;
    const auto volumeY = [this](float volume) { return VolumeY(Areas.VolumeRect, MaxVolume, volume); };
    for (int slot = 0; slot < TBaseKLine::VolumeAverageCount; ++slot)
        draw({KLine->GetVMA(slot), 0, MaxVolume, AverageColor(slot)}, volumeY);
}

}  // namespace GraphKit
