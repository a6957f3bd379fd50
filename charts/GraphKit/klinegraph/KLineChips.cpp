#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/bars/PixelSink.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <algorithm>
#include <cstdint>
#include <optional>

// The chip distribution of the K-line graph, drawn at the right of the bars
// it covers through ZorControl's pixel writer. ZorControl's K-line control
// draws its own (overlays/ChipDraw.cpp) from another chip record and splits
// its runs at the cursor price; here a run ends only where the volume
// changes and takes the colour current when it ends.
namespace GraphKit {

using ZorControl::ClampToInt;

namespace {

struct TChipSpan {
    int Lower = 0;
    int Higher = 0;
    int X1 = 0;
    int X2 = 0;
};

// y of a bin's price (in hundredths) between the ys of the lowest and the
// highest price, inside the price area.
class TChipYs {
public:
    TChipYs(const TKLineGeometry& geometry, float maxPrice, float minPrice, const TVolumeChip& chip)
        : yLow_(PriceY(geometry, maxPrice, minPrice, chip.LowPrice)),
          span_(yLow_ - PriceY(geometry, maxPrice, minPrice, chip.HighPrice)),
          base_(chip.BasePrice),
          count_(chip.Count),
          top_(std::int64_t(geometry.KLineRect.Top) + 1),
          bottom_(std::max(top_, std::int64_t(geometry.KLineRect.Bottom) - 1))
    {
    }

    int operator()(std::int64_t cents) const
    {
        const std::int64_t y = yLow_ - 1 - (cents - base_) * span_ / count_;
        return int(std::clamp(y, top_, bottom_));
    }

private:
    // Rounded as a whole, unlike the price axis which rounds the offset.
    static std::int64_t PriceY(const TKLineGeometry& geometry, float maxPrice, float minPrice, std::int32_t cents)
    {
        const TPixelRect& area = geometry.KLineRect;
        const double y = area.Bottom - (cents / 100.0 - minPrice) / (double(maxPrice) - minPrice) *
                                           (double(area.Bottom) - area.Top);
        return ZorControl::RoundReal(std::clamp(y, -1e9, 1e9));
    }

    std::int64_t yLow_;
    std::int64_t span_;
    std::int64_t base_;
    std::int64_t count_;
    std::int64_t top_;
    std::int64_t bottom_;
};

float BinVolume(const TVolumeChip& chip, std::int64_t cents)
{
    const std::int64_t k = cents - chip.LowPrice;
    return k >= 0 && k < std::int64_t(chip.Volumes.size()) ? chip.Volumes[std::size_t(k)] : 0;
}

ZorControl::TColor ChipColor(const QString& key)
{
    const auto chart = CurrentColorSet2();
    return chart ? ZorControl::TColor(chart->GetColor(key)) : 0;
}

}  // namespace

void TGraphHistory::DrawChip()
{
    const TKLineGeometry geometry = Geometry();
    if (!geometry.HasPriceScale() || View.ViewStartPos > View.ViewEndPos)
        return;
    TChipSpan span{View.ViewStartPos, View.ViewEndPos, ClampToInt(std::int64_t(geometry.KLineRect.Left) - 1),
                   ClampToInt(std::int64_t(geometry.KLineRect.Right) - 1)};
    if (CursorShown || TGraphBase::ShowCursor) {
        CheckAreaStatRange(CursorPos);
        int nearEnd = View.ViewStartPos;
        if (GetScopeStatType() == sstStockInfo) {
            nearEnd = AreaStat.GetIndex(false);
            CheckAreaStatRange(nearEnd);
        }
        span.Lower = std::min(nearEnd, CursorPos);
        span.Higher = std::max(nearEnd, CursorPos);
        if (std::int64_t(span.Higher) - span.Lower < 2)
            return;
        span.X1 = geometry.CentreX(span.Lower);
        span.X2 = geometry.CentreX(span.Higher);
    }
    std::optional<TVolumeChip> computed;
    RunGuardedStep(QStringLiteral("unTGraphHistory"), QStringLiteral("DrawChip"),
                                 [&] { computed = KLine->GetChip(span.Lower, span.Higher); });
    if (!computed)
        return;
    const TVolumeChip& chip = *computed;
    if (chip.Count <= 0 || !(chip.MaxVolume > 0) || chip.HighPrice / 100 < chip.LowPrice / 100)
        return;

    const TChipYs chipY(geometry, MaxPrice, MinPrice, chip);
    const std::int64_t width = std::int64_t(span.X2) - span.X1;
    ZorControl::KLineBars::TCanvasSink sink(*Canvas);
    QRgb color = ZorControl::colorOf(ChipColor(CursorShown ? QStringLiteral("ChipsDown") : QStringLiteral("Chips"))).rgb();
    // A run of equal bins from runStart up to end: a bar from the right edge leftwards.
    const auto drawRun = [&](std::int64_t runStart, std::int64_t end, float volume) {
        const double length = double(width) * volume / chip.MaxVolume / 2;
        const int left = ClampToInt(span.X2 - std::int64_t(ZorControl::RoundReal(std::clamp(length, -1e9, 1e9))));
        const int yStart = chipY(runStart);
        const int yEnd = chipY(end);
        if (yStart == yEnd)
            (*sink).HorzLine(left, span.X2, yStart, color);
        else
            (*sink).FillRect(left, std::min(yStart, yEnd), span.X2, std::max(yStart, yEnd), color);
    };

    MaxChipValue = 0;
    MinChipValue = 0;
    if (CursorShown)
        for (std::int64_t cents = chip.LowPrice; cents < std::int64_t(chip.LowPrice) + chip.Count; ++cents)
            (cents / 100.0 >= CursorPrice ? MaxChipValue : MinChipValue) += BinVolume(chip, cents);

    bool switched = false;
    std::int64_t runStart = chip.LowPrice;
    float runVolume = BinVolume(chip, runStart);
    for (std::int64_t cents = std::int64_t(chip.LowPrice) + 1; cents <= chip.HighPrice; ++cents) {
        if (CursorShown && !switched && cents / 100.0 >= CursorPrice) {
            switched = true;
            color = ZorControl::colorOf(ChipColor(QStringLiteral("ChipsUp"))).rgb();
        }
        const float volume = BinVolume(chip, cents);
        if (volume == runVolume)
            continue;
        drawRun(runStart, cents, runVolume);
        runStart = cents;
        runVolume = volume;
    }
    drawRun(runStart, chip.HighPrice, runVolume);
}

}  // namespace GraphKit
