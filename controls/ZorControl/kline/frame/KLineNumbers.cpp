#include "ZorControl/kline/frame/KLineNumbers.h"

#include <QPainter>

namespace ZorControl::KLineFrame {

TTwoPartsRuns TwoPartsRuns(double /*value*/, const TTwoPartsRule& /*rule*/)
{
    return {};
}

TTwoPartsRule Float0Rule(int /*type*/, bool /*percent*/)
{
    return {};
}

TTwoPartsRule Float0PointRule(bool /*percent*/, bool /*threeDecimals*/)
{
    return {};
}

TTwoPartsRule Float1PointRule(int /*type*/, bool /*percent*/)
{
    return {};
}

TTwoPartsRule NotBoldRule(int /*type*/, bool /*percent*/, bool /*dropFraction*/)
{
    return {};
}

void DrawTwoPartsFloat0_LeftPoint(QPainter&, double, int, int, TColor, int, bool, bool) {}
void DrawTwoPartsFloat0Point(QPainter&, double, int, int, TColor, bool, bool) {}
void DrawTwoPartsFloat1Point(QPainter&, double, int, int, TColor, int, bool) {}
void DrawTwoPartsFloatPointNotBold(QPainter&, double, int, int, TColor, int, bool, bool) {}

}  // namespace ZorControl::KLineFrame
