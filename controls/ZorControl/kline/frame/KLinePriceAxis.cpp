#include "ZorControl/kline/frame/KLinePriceAxis.h"

namespace ZorControl::KLineFrame {

int AxisPriceY(const TPriceAxisInput& input, double /*price*/)
{
    return input.Bottom;
}

int FirstPriceStep(const TPriceAxisInput& /*input*/, TAxisPass /*pass*/)
{
    return -1;
}

std::vector<TPriceTick> PriceTicks(const TPriceAxisInput& /*input*/, int /*stepIndex*/)
{
    return {};
}

TPriceAxis PriceAxis(const TPriceAxisInput& /*input*/, TAxisPass /*pass*/)
{
    return {};
}

QString VolumeAxisText(double /*maxVolume*/, int /*k*/)
{
    return {};
}

}  // namespace ZorControl::KLineFrame
