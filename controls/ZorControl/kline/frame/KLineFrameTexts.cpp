#include "ZorControl/kline/frame/KLineFrameTexts.h"

#include "ZorControl/kline/chartstate/KLineChartState.h"

namespace ZorControl::KLineFrame {

QString QuanCaption(int /*method*/)
{
    return {};
}

TKLineTitle KLineTitleLayout(const TKLineChartState& /*chart*/, const TTextWidth& /*width*/, int /*textHeight*/)
{
    return {};
}

QString PriceMAText(int /*length*/, double /*value*/, bool /*threeDecimals*/)
{
    return {};
}

QString VolumeMAText(int /*length*/, double /*value*/, bool /*isIndex*/)
{
    return {};
}

int ReadOutBar(const TKLineData& /*data*/, int pos)
{
    return pos;
}

TKLineReadOuts ValueReadOuts(const TKLineChartState& /*chart*/, int /*pos*/, int /*titleEnd*/,
                             const TTextWidth& /*width*/)
{
    return {};
}

QString DateSpanText(const TKLineData& /*data*/)
{
    return {};
}

}  // namespace ZorControl::KLineFrame
