/*
 * Splits the area with plain integer arithmetic in RelatedAreaLayout; InitBottonAir then applies
 * the numbers to whichever widgets are set.
 */
#include "SectorQuotes/theme/RelatedArea.h"

#include <QFontMetrics>
#include <QWidget>

namespace SectorQuotes {

QString RelatedAreaTitleSample() { return QStringLiteral("行业新闻"); }

TRelatedAreaLayout RelatedAreaLayout(int areaWidth, int titleWidth)
{
    const int half = areaWidth / 2;
    const int titleHalf = titleWidth / 2;
    TRelatedAreaLayout layout;
    layout.RelaLeftWidth = half;
    layout.RelaRightWidth = half - 2;
    layout.IndustIdxWidth = half;
    layout.BlockCodeWidth = half - 2;
    layout.BlockStockWidth = half;
    // Half the panel less half the caption. With an area of 801 and a caption of 52, the left
    // title goes to 200 - 26 = 174 and the right one to 199 - 26 + 400 = 573.
    layout.LeftTitleLeft = layout.RelaLeftWidth / 2 - titleHalf;
    layout.RightTitleLeft = layout.RelaRightWidth / 2 - titleHalf + layout.RelaLeftWidth;
    return layout;
}

void InitBottonAir(const TRelatedAreaParts& parts, int areaWidth, const QFont& font)
{
    const TRelatedAreaLayout layout =
        RelatedAreaLayout(areaWidth, QFontMetrics(font).horizontalAdvance(RelatedAreaTitleSample()));
    const std::pair<QWidget*, int> widths[] = {
        {parts.RelaLeft, layout.RelaLeftWidth},   {parts.RelaRight, layout.RelaRightWidth},
        {parts.IndustIdx, layout.IndustIdxWidth}, {parts.BlockCode, layout.BlockCodeWidth},
        {parts.BlockStock, layout.BlockStockWidth},
    };
    // An area under 4 wide makes half - 2 negative, and a widget cannot have a negative width, so
    // 0 is the floor.
    for (const auto& [widget, width] : widths)
        if (widget)
            widget->setFixedWidth(std::max(width, 0));
    if (parts.LeftTitle)
        parts.LeftTitle->move(layout.LeftTitleLeft, parts.LeftTitle->y());
    if (parts.RightTitle)
        parts.RightTitle->move(layout.RightTitleLeft, parts.RightTitle->y());
}

}  // namespace SectorQuotes
