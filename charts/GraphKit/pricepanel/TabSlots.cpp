/*
 * Divides a strip into equal slots and answers from that one width both where a tab's caption lies
 * and which tab an x falls in.
 */
#include "GraphKit/pricepanel/TabSlots.h"

#include "GraphKit/pricepanel/PanelForm.h"

#include <algorithm>

namespace GraphKit {

namespace {

constexpr int CaptionNarrowing = 10;
constexpr int CaptionMargin = 2;
constexpr int L1CaptionInset = 10;
constexpr int L2CaptionInset = 4;

// Rounds down and adds 1 so that the slots cover the strip: 200 pixels for 8 tabs give 26, and the
// last slot runs 8 past the end.
int SharedSlotWidth(int stripWidth, int count) { return stripWidth / std::max(1, count) + 1; }

}  // namespace

TTabSlots::TTabSlots(const QRect& strip, int count, int slotWidth, int captionInset)
    : strip_(strip), count_(std::max(1, count)), slotWidth_(std::max(1, slotWidth)), captionInset_(captionInset)
{
}

QRect TTabSlots::CaptionRect(int tab) const
{
    const int left = strip_.left() + captionInset_ + tab * slotWidth_;
    const int top = strip_.top() + CaptionMargin;
    const int bottomEdge = strip_.bottom() + 1 - CaptionMargin;
    // QRect takes inclusive corners, hence the -1 on both; a slot of 10 or less leaves the caption
    // no width.
    return {QPoint(left, top), QPoint(left + slotWidth_ - CaptionNarrowing - 1, bottomEdge - 1)};
}

int TTabSlots::TabAt(int x) const { return std::clamp((x - strip_.left()) / slotWidth_, 0, count_ - 1); }

TTabSlots L1TabSlots(const QRect& strip, int count)
{
    return {strip, count, SharedSlotWidth(strip.width(), count), L1CaptionInset};
}

TTabSlots L2TabSlots(const QRect& strip, const TPanelForm& form)
{
    const int width = form.l2TabSlotWidth > 0 ? form.l2TabSlotWidth : SharedSlotWidth(strip.width(), L2TabCount);
    return {strip, L2TabCount, width, L2CaptionInset};
}

}  // namespace GraphKit
