#pragma once

#include "GraphKit/intraday/GraphMinuteBase.h"

#include "ZorControl/general/paint/Canvas.h"

namespace GraphKit {

// The edges and margins of the graph, named as the passes use them.
struct TFrame {
    explicit TFrame(const TGraphMinuteBase& graph)
        : L(graph.BoundsRect.x())
        , T(graph.BoundsRect.y())
        , R(ZorControl::RightEdge(graph.BoundsRect))
        , B(ZorControl::BottomEdge(graph.BoundsRect))
        , plotLeft(L + graph.Margin[0])
        , plotTop(T + graph.Margin[1])
        , plotRight(R - graph.Margin[2])
        , plotBottom(B - graph.Margin[3])
        , W(plotRight - plotLeft)
        , x0(plotLeft + 1)
        , zeroY(plotTop + graph.GetSectHeight(0))
        , priceBottom(zeroY + graph.GetSectHeight(1))
    {
    }
    int L, T, R, B;
    int plotLeft, plotTop, plotRight, plotBottom;
    int W;            // the plotting width
    int x0;           // the first minute's x
    int zeroY;        // the previous-close line
    int priceBottom;  // the bottom of the price area
};

}  // namespace GraphKit
