#pragma once

#include "ZorControl/general/paint/Alignment.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Where the parts of the status-bar strip lie, which part a point is over,
// and the marquee's items: the strip control's arithmetic, apart from its
// painting.
namespace StatusBarL2 {

using ZorControl::TAlignment;

enum class TStatBarArea { sbaNull, sbaSH, sbaSZ, sba300, sbaIcon, sbaScroll };

// The strip cut into three index slots of the part width and the marquee
// after them: the marquee starts at 3 x the part width.
struct TStatusBarLayout {
    int PartWidth = 0;
    int MarqueeWidth = 0;

    int MarqueeLeft() const { return 3 * PartWidth; }
    bool HasMarquee() const { return MarqueeWidth > 0; }
    // Below this part width the slots show only their labels.
    bool HasSlotValues() const { return PartWidth - SlotInset >= 0; }
    int SlotPictureWidth() const { return PartWidth - SlotInset; }

    static constexpr int SlotInset = 32;
};

TStatusBarLayout LayoutOf(TAlignment alignment, int clientWidth);

// Where each slot's value picture and label go, slots numbered 0 (first) to 2.
int SlotPictureLeft(const TStatusBarLayout& layout, int slot);
int SlotLabelLeft(const TStatusBarLayout& layout, int slot);

// What the hit test needs besides the layout.
struct THitState {
    int ClientWidth = 0;
    int ClientHeight = 0;
    int IconWidth = 0;
    int MarqueeTextWidth = 0;
    int MarqueePosition = 0;  // s: where the text starts inside the marquee
};

TStatBarArea MouseRectType(const TStatusBarLayout& layout, const THitState& state, QPoint point);

// The marquee text as shown: trimmed, every separator turned into three blanks.
QString MarqueeDisplayText(const QString& text);
// The marquee's clickable items: the trimmed text cut at each separator, each
// piece trimmed; what follows the last separator is the last item when there
// is any. Nothing for an empty text, which leaves the items as they were.
std::optional<QStringList> MarqueeItems(const QString& text);
// The gap the shown text puts after each item.
inline const QString MarqueeItemGap = QStringLiteral("   ");

// The marquee position after one tick: a pixel further left, back at the
// right edge (short of the icon) once the whole text has left on the left.
int NextMarqueePosition(int position, int textWidth, int marqueeWidth, int iconWidth);

// The item (from 1) under a left click e pixels into the marquee text, from
// the widths of each item with its gap: nothing when e < 20 (the click is
// dropped), one more than the number of items when the widths never reach
// e - 20.
std::optional<int> ClickedItem(const std::vector<int>& itemWidths, int e);

// The entry after code in the rotation list, the first after the last; 0 when
// code is not in the list. Entries that are no number count as 1.
int NextCodeNum(const QStringList& rotation, int code);

// Positions of the texts and the arrow in a slot's value picture of width w,
// from the widths of the price, change and amount texts.
struct TSlotGeometry {
    int PriceLeft = -2;
    int ChangeLeft = 0;
    int AmountLeft = 0;
    int YiLeft = 0;
    int ArrowLeft = 0;  // e: right after the change text
};

TSlotGeometry SlotGeometryOf(int width, int priceWidth, int changeWidth, int amountWidth);

}  // namespace StatusBarL2
