#pragma once

#include "GraphKit_export.h"

#include <QRect>

// The tab slots of a price panel's tab strip: where each tab's caption sits and which tab a click hits.
namespace GraphKit {

struct TPanelForm;

// Tabs laid side by side in equal slots from the strip's left edge. Drawing and hit testing read the
// same slot width, so a click always selects the tab drawn under it, up to the last tab.
class GRAPHKIT_EXPORT TTabSlots {
public:
    // slotWidth below 1 counts as 1; count below 1 as 1.
    TTabSlots(const QRect& strip, int count, int slotWidth, int captionInset);

    int SlotWidth() const { return slotWidth_; }
    int Count() const { return count_; }
    // The caption rectangle of tab i: inset from the slot's left, 10 pixels narrower than the slot,
    // 2 pixels inside the strip's top and bottom.
    QRect CaptionRect(int tab) const;
    // The tab under x; left of the first slot gives tab 0, past the last slot the last tab.
    int TabAt(int x) const;

private:
    QRect strip_;
    int count_;
    int slotWidth_;
    int captionInset_;
};

// The level-1 strip: count tabs sharing the strip's width (width div count + 1), captions centred in
// slots inset by 10.
GRAPHKIT_EXPORT TTabSlots L1TabSlots(const QRect& strip, int count);
// The level-2 strip of eight one-letter tabs, captions inset by 4; the slot width is the form's.
GRAPHKIT_EXPORT TTabSlots L2TabSlots(const QRect& strip, const TPanelForm& form);

inline constexpr int L2TabCount = 8;

}  // namespace GraphKit
