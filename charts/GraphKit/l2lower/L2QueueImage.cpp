/*
 * Renders an order queue into an off-screen image. Draw walks the levels from the top down, and
 * drawLevel paints a level's label and price, adds its volumes to the shared volumes_ batch and
 * returns the y where the next level starts. The batch is flushed once, after the last level.
 */
#include "GraphKit/l2lower/L2QueueImage.h"

#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/l2lower/L2QueueRules.h"
#include "ZorControl/general/paint/Fonts.h"
#include "classlib/DelphiFormat.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace GraphKit {

QImage TL2QueueImage::Draw(const TL2OrderQueuItemArr& queue, QSize size, const TL2QueueImageStyle& style)
{
    // An empty size gives a null image, and so does a failed allocation below, so no painter is
    // opened on either.
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(ZorControl::colorOf(style.background));
    QPainter painter(&image);
    TSGridExBase::SetCanvasMiniCaptionFont(painter, style.labelColor);
    // The divisor is held at 1 or more, so a style with no volumes per line cannot divide by zero.
    TL2QueueImage levels(painter, size.width() / std::max(style.volumesPerLine, 1), style);
    int y = FirstTop;
    // Levels that would start below the image are left out; the last one drawn may be cut off at
    // the bottom edge.
    for (std::size_t index = 0; index < queue.size() && y < size.height(); ++index)
        y = levels.drawLevel(queue[index], index, y);
    painter.setPen(ZorControl::colorOf(style.labelColor));
    levels.volumes_.Flush();
    return image;
}

// Measures five digits because the volumes are padded to five characters; the gap keeps
// neighbouring cells apart.
int TL2QueueImage::VolumeCellWidth()
{
    constexpr int Gap = 4;
    const QFontMetrics metrics(
        ZorControl::makeFont(QStringLiteral("宋体"), TSGridExBase::MiniCaptionSize, 0).font);
    return metrics.horizontalAdvance(QStringLiteral("99999")) + Gap;
}

TL2QueueImage::TL2QueueImage(QPainter& painter, int cellWidth, const TL2QueueImageStyle& style)
    : painter_(painter), volumes_(painter), cellWidth_(cellWidth), style_(style)
{
}

int TL2QueueImage::drawLevel(const TL2OrderQueuItem& level, std::size_t index, int y)
{
    // Prices line up after the widest label; a level past the labels keeps that column.
    const QString priceColumnLabel = LevelLabel(B_NUMS, std::min(index, B_NUMS.size() - 1));
    painter_.setPen(ZorControl::colorOf(THQDrawColor::ColorByPriceEx(level.Price, style_.preClose)));
    ZorControl::textOut(painter_, TextLeft + ZorControl::textWidth(painter_, priceColumnLabel), y,
                        priceText(level.Price));
    painter_.setPen(ZorControl::colorOf(style_.labelColor));
    ZorControl::textOut(painter_, TextLeft, y, LevelLabel(*style_.labels, index));
    for (std::size_t i = 0; i < level.Volumes.size(); ++i) {
        const L2Queue::TVolumeSlot slot = L2Queue::VolumeSlot(static_cast<int>(i), style_.volumesPerLine);
        // Continuation lines are indented by TextLeft to start under the label, while cells of the
        // first line count from the image's left edge.
        const int x = slot.line == 0 ? slot.cell * cellWidth_ : TextLeft + slot.cell * cellWidth_;
        volumes_.Add(x, y + slot.line * style_.lineHeight, classlib::format(u"%5d", {level.Volumes[i]}));
    }
    const int lines =
        level.Volumes.empty() ? 1 : L2Queue::VolumeSlot(int(level.Volumes.size()) - 1, style_.volumesPerLine).line + 1;
    return y + lines * style_.lineHeight;
}

QString TL2QueueImage::priceText(float price) const
{
    return classlib::format(style_.priceThreeDecimals ? u"%3.3f" : u"%3.2f", {double(price)});
}

}  // namespace GraphKit
