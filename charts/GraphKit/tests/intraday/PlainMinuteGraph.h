#pragma once

#include "GraphKit/intraday/GraphMinuteBase.h"

namespace graphkittest {

// The intraday graph without the interactive graph's keys.
class TPlainMinuteGraph : public GraphKit::TGraphMinuteBase {
public:
    using TGraphMinuteBase::TGraphMinuteBase;
    void ReturnDownKey() override {}
};

}  // namespace graphkittest
