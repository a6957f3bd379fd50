#include "ZorControl/kline/frame/KLineDateStrip.h"

#include <QPainter>

namespace ZorControl::KLineFrame {

TDateStrip DateStripLabels(const TDateStripInput& /*input*/)
{
    return {};
}

void DrawDateStrip(QPainter& /*canvas*/, const TDateStrip& /*strip*/, int /*top*/, const TDateStripColors& /*colors*/)
{
}

}  // namespace ZorControl::KLineFrame
