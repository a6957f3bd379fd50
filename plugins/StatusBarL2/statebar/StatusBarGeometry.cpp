/*
 * Computes the strip's positions and hit areas and the marquee's steps, items and rotation without
 * keeping state. LayoutOf's result feeds the slot offsets and the hit test, while the marquee
 * functions measure from the marquee's left edge, so a text partly gone on the left has a negative
 * position.
 */
#include "StatusBarL2/statebar/StatusBarGeometry.h"

namespace StatusBarL2 {
namespace {

const QString MarqueeSeparator = QStringLiteral("@#$");

// Left alignment: fixed parts and the marquee takes the rest.
constexpr int LeftPartWidth = 230;
// Must stay 3 x LeftPartWidth, where the marquee starts.
constexpr int LeftIndexWidth = 690;
// Right alignment: a fixed marquee and the parts share the rest.
constexpr int RightMarqueeWidth = 150;

// The rectangles of the hit test leave this much of the strip's top and bottom.
constexpr int HitMargin = 4;
// A click this close to the marquee text's start is dropped, and item widths
// are counted from here.
constexpr int ClickLead = 20;

constexpr int SlotPictureLefts[] = {28, 32, 32};
constexpr int SlotLabelLefts[] = {1, 4, 2};

bool InRange(int value, int from, int to)
{
    return value >= from && value < to;
}

}  // namespace

// Left alignment at width 600 gives a marquee of -90, which HasMarquee reports as none. Right
// alignment at 1000 gives parts of 283 and a marquee of 150, together 999: the division can leave
// pixels over at the right.
TStatusBarLayout LayoutOf(TAlignment alignment, int clientWidth)
{
    switch (alignment) {
    case ZorControl::taRightJustify:
        return {(clientWidth - RightMarqueeWidth) / 3, RightMarqueeWidth};
    case ZorControl::taCenter:
        return {clientWidth / 4, clientWidth / 4};
    case ZorControl::taLeftJustify:
        break;
    }
    return {LeftPartWidth, clientWidth - LeftIndexWidth};
}

int SlotPictureLeft(const TStatusBarLayout& layout, int slot)
{
    return slot * layout.PartWidth + SlotPictureLefts[slot];
}

int SlotLabelLeft(const TStatusBarLayout& layout, int slot)
{
    return slot * layout.PartWidth + SlotLabelLefts[slot];
}

TStatBarArea MouseRectType(const TStatusBarLayout& layout, const THitState& state, QPoint point)
{
    const int x = point.x();
    const int y = point.y() + HitMargin < state.ClientHeight ? point.y() + HitMargin : point.y();
    if (!InRange(y, HitMargin, state.ClientHeight - HitMargin))
        return TStatBarArea::sbaNull;
    const int p = layout.PartWidth;
    if (InRange(x, HitMargin, p - HitMargin))
        return TStatBarArea::sbaSH;
    if (InRange(x, p + HitMargin, 2 * p - HitMargin))
        return TStatBarArea::sbaSZ;
    if (InRange(x, 2 * p + HitMargin, 3 * p - HitMargin))
        return TStatBarArea::sba300;
    // Tested before the text, since the icon lies over the marquee's right end.
    if (InRange(x, state.ClientWidth - state.IconWidth, state.ClientWidth))
        return TStatBarArea::sbaIcon;
    const int x0 = layout.MarqueeLeft();
    const int s = state.MarqueePosition;
    const int w = state.MarqueeTextWidth;
    // With x0 = 690 and w = 200, s = 50 hits from 740 to 919 and s = -30 from 690 to 899.
    const bool overText = s < 1 ? InRange(x, x0, x0 + w + s + 40) : InRange(x, x0 + s, x0 + w + s - 20);
    return overText ? TStatBarArea::sbaScroll : TStatBarArea::sbaNull;
}

QString MarqueeDisplayText(const QString& text)
{
    return text.trimmed().replace(MarqueeSeparator, MarqueeItemGap);
}

std::optional<QStringList> MarqueeItems(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Empty pieces in the middle stay and keep their number.
    QStringList items;
    for (const QString& piece : trimmed.split(MarqueeSeparator))
        items << piece.trimmed();
    // The text after the last separator is an item only when there is some.
    if (items.size() > 1 && items.last().isEmpty())
        items.removeLast();
    return items;
}

int NextMarqueePosition(int position, int textWidth, int marqueeWidth, int iconWidth)
{
    const int moved = position - 1;
    // A text of 100 pixels still stands at -100; the next tick puts it at 293 in a marquee of 310
    // with an icon of 16.
    return moved < -textWidth ? marqueeWidth - iconWidth - 1 : moved;
}

// Widths 50 and 30: e = 70 gives 1, e = 71 gives 2 and e = 101 gives 3, which is past the last
// item.
std::optional<int> ClickedItem(const std::vector<int>& itemWidths, int e)
{
    if (e < ClickLead)
        return std::nullopt;
    int sum = 0;
    for (std::size_t i = 0; i < itemWidths.size(); ++i) {
        sum += itemWidths[i];
        if (sum >= e - ClickLead)
            return int(i) + 1;
    }
    return int(itemWidths.size()) + 1;
}

int NextCodeNum(const QStringList& rotation, int code)
{
    const auto numberOf = [](const QString& entry) {
        bool isNumber = false;
        const int number = entry.toInt(&isNumber);
        return isNumber ? number : 1;
    };
    // The first match wins: in 5, 7, 5, 9 the code after 5 is always 7. An empty list never
    // reaches the remainder.
    for (qsizetype i = 0; i < rotation.size(); ++i)
        if (numberOf(rotation[i]) == code)
            return numberOf(rotation[(i + 1) % rotation.size()]);
    return 0;
}

TSlotGeometry SlotGeometryOf(int width, int priceWidth, int changeWidth, int amountWidth)
{
    TSlotGeometry geometry;
    geometry.AmountLeft = width - 14 - amountWidth;
    geometry.YiLeft = width - 15;
    const int amountEdge = width - 18 - amountWidth;
    const int w1 = priceWidth + 12;
    const int w2 = changeWidth + 12;
    // Half the space left between the three texts. Widths 198, 50, 40 and 40 give (140 - 62 - 52 -
    // 4) / 2 = 11, so the change starts at 79 and the arrow at 119. Texts too wide make it
    // negative and pull the change left.
    const int gap = (amountEdge - w1 - w2 - 4) / 2;
    geometry.ChangeLeft = w1 + gap + 6;
    geometry.ArrowLeft = geometry.ChangeLeft + changeWidth;
    return geometry;
}

}  // namespace StatusBarL2
