#pragma once

#include "GraphKit_export.h"

#include "GraphKit/l2lower/L2LowerTypes.h"
#include "GraphKit/l2lower/L2QueueRules.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/TextBatch.h"

#include <QImage>

namespace GraphKit {

// How one side's order queue is drawn.
struct TL2QueueImageStyle {
    const TLevelLabels* labels = &B_NUMS;  // the side's level labels
    int lineHeight = 18;
    bool priceThreeDecimals = false;
    float preClose = 0;  // prices are coloured against it
    ZorControl::TColor labelColor = 0;
    ZorControl::TColor background = 0;
    int volumesPerLine = L2Queue::VolumesPerLine;  // cells a line is cut into
};

// The picture of a first-level queue, which the lower grid copies into its
// cell and scrolls by whole lines: per level its label, its price and its
// volumes in the style's cells a line, the first line starting after the label
// and price.
class GRAPHKIT_EXPORT TL2QueueImage {
public:
    static QImage Draw(const TL2OrderQueuItemArr& queue, QSize size, const TL2QueueImageStyle& style);
    // The cell a volume needs: the widest volume and a gap before the next.
    static int VolumeCellWidth();

private:
    static constexpr int TextLeft = 4;
    static constexpr int FirstTop = 2;

    TL2QueueImage(QPainter& painter, int cellWidth, const TL2QueueImageStyle& style);
    // Draws one level from line top y; returns the top of the next level.
    int drawLevel(const TL2OrderQueuItem& level, std::size_t index, int y);
    QString priceText(float price) const;

    QPainter& painter_;
    // The volumes, in the label colour, drawn together after the levels.
    ZorControl::TTextBatch volumes_;
    int cellWidth_;
    const TL2QueueImageStyle& style_;
};

}  // namespace GraphKit
