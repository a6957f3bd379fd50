#pragma once

#include "GraphKit/intraday/GraphMinuteBase.h"

namespace GraphKit {

// The intraday graph as the price panels show it in their tab area: drawn on
// the panel's canvas, without keys of its own.
class TPanelMiniGraph : public TGraphMinuteBase {
public:
    explicit TPanelMiniGraph(QPainter* canvas = nullptr, std::int32_t codeNum = 1) : TGraphMinuteBase(canvas, codeNum) {}
    void ReturnDownKey() override {}
};

}  // namespace GraphKit
