#include "GraphKit/klinegraph/GraphHistory.h"
#include "GraphKit/klinegraph/KLinePassDraw.h"


#include "ZorControl/kline/bars/AverageLine.h"

#include <algorithm>
#include <vector>

// The moving-average lines of the K-line graph's price and volume areas,
// along ZorControl's K-line control's lines (bars/MALines.cpp), except that
// the colours are the theme's "MA[i]" and the lines are anti-aliased on the
// main chart form.
namespace GraphKit {

void TGraphHistory::DrawMA()
{
    const TKLineGeometry geometry = Geometry();
    const bool antialiased = IsMajorDrawingForm();
    const int barCount = KLine->GetLength();
    // Values outside low..high do not start the line and are clamped into it.
    const auto draw = [&](const TBaseMA* ma, int slot, float low, float high, auto yOf) {
        if (!ma)
            return;
        const ZorControl::KLineBars::TAverageWindow window{geometry.ViewStartPos, geometry.ViewEndPos, barCount, low,
                                                           high};
        const std::vector<QPoint> points = ZorControl::KLineBars::AverageLinePoints(
            *ma, window,
            [&](int bar, float value) { return QPoint(geometry.CentreX(bar), yOf(std::clamp(value, low, high))); });
        DrawPassLine(*Canvas, points, ChartColor(QStringLiteral("MA[%1]").arg(slot)), antialiased);
    };

    if (MaxPrice - MinPrice > 0) {
        const auto priceY = [&geometry](float price) { return geometry.PriceY(price); };
        for (int slot = 0; slot < TBaseKLine::PriceAverageCount; ++slot)
            draw(KLine->GetMA(slot), slot, MinPrice, MaxPrice, priceY);
    }
    const bool volumeShown = KLineDisplayMode == kdmKVT || KLineDisplayMode == kdmKV;
    if (!volumeShown || !(MaxVolume > 0))
        return;
    const auto volumeY = [this](float volume) { return VolumeY(Areas.VolumeRect, MaxVolume, volume); };
    for (int slot = 0; slot < TBaseKLine::VolumeAverageCount; ++slot)
        draw(KLine->GetVMA(slot), slot, 0, MaxVolume, volumeY);
}

}  // namespace GraphKit
