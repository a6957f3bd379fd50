#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/L1Layout.h"
#include "GraphKit/pricepanel/L1Tables.h"
#include "GraphKit/pricepanel/PanelFeed.h"
#include "GraphKit/pricepanel/PanelHeader.h"
#include "GraphKit/pricepanel/TabStrip.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPoint>
#include <QRect>

#include <utility>

class QObject;
class QPainter;

// What both level-1 price panels draw and do alike, whatever their form: the drawing of each part,
// the header's icons under the mouse and the clicks on the header and the tab strip.
namespace GraphKit {

// An index's own figures, shared with the owner like the feed's arrays: [0] value, [3] amount,
// [4] volume; previous close, open, high, low; rising, unchanged and falling members.
class GRAPHKIT_EXPORT TL1IndexArrays {
public:
    TL1IndexArrays();

    void SetNowPriceArea(TPanelValues values) { nowPriceArea_ = std::move(values); }
    void SetPreCloseArea(TPanelValues values) { preCloseArea_ = std::move(values); }
    void SetUpNumArea(TPanelValues values) { upNumArea_ = std::move(values); }

    // Every entry 0, the lengths kept; the owner's arrays are left as they are.
    void ClearIndexArrays();
    TL1IndexValues IndexValuesOf(const TPanelFeed& feed) const;

private:
    TPanelValues nowPriceArea_;
    TPanelValues preCloseArea_;
    TPanelValues upNumArea_;
};

// The icon the mouse at point is over: the hide icon, or outside the multi-K-line state in level-2
// header mode the level switch of a code not of Shenzhen.
GRAPHKIT_EXPORT THeaderHot L1HotIconAt(const TPanelFeed& feed, QPoint point, bool multiK);

// What one paint of a part needs besides the feed.
struct TL1PartScene {
    int part = L1HeaderPart;
    QRect rect;
    bool multiK = false;
    ZorControl::TColor panelColor = 0;
    TTabStripState strip;
    THeaderHot hotIcon = THeaderHot::None;
};

// Draws a part after the tab area's view: every part but the tab area (painted or cleared by
// TPanelTabArea::DrawCell) cleared, the border lines, then the part's content.
GRAPHKIT_EXPORT void DrawL1Part(QPainter& canvas, const TPanelFeed& feed, const TL1IndexArrays& index,
                                const TL1PartScene& scene);

// A click on the header at point: the hide icon raises OnHideClick; outside the multi-K-line state
// the level switch of level-2 header mode raises OnChangeL1L2Click. False when the handler freed
// panel.
[[nodiscard]] GRAPHKIT_EXPORT bool L1HeaderClick(QObject& panel, const TPanelFeed& feed, QPoint point, bool multiK);

// A click on tab clicked of the strip (L1TabChoice); the owner may refuse. False when its handler
// freed panel.
[[nodiscard]] GRAPHKIT_EXPORT bool L1StripClick(QObject& panel, TPanelFeed& feed, int clicked, bool multiK);

}  // namespace GraphKit
