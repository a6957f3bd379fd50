#pragma once

#include "ZorControl/kline/drawobjs/BaseDrawObject.h"
#include "ZorControl/kline/drawobjs/DrawCenter.h"
#include "ZorControl/kline/drawobjs/KLineDrawInfo.h"
#include "ZorControl/kline/drawtools/DrawGoldLineObj.h"
#include "ZorControl/kline/drawtools/DrawLineObj.h"
#include "ZorControl/kline/drawtools/DrawPLineObj.h"

// The K-line graph's line studies. They are ZorControl's K-line drawings: the
// same records and per-code lists, the same pixel <-> (bar, price) geometry,
// exclusive-or painting, hit tests and editing. What differs for the graph
// lives in this area: drawings kept in memory only, the text tool's form and
// re-edit (DrawTextObj.h), and the centre's hit test and deleting (DrawCenter.h).
namespace GraphKit {

using ZorControl::ResizeModeName;
using ZorControl::TBaseDrawObject;
using ZorControl::TDrawingMode;
using ZorControl::TDrawResizeMode;
using ZorControl::TGetCursorPrice;
using ZorControl::TKLineDrawInfoObj;

// A tool whose drawings live as long as the graph: loading and saving do
// nothing. ZorControl's tools keep one file per security and tool instead.
template <typename Tool>
class TInMemory : public Tool {
public:
    using Tool::Tool;

    bool LoadData() override { return true; }
    bool SaveData() override { return true; }
};

using TDrawLineObj = TInMemory<ZorControl::TDrawLineObj>;
using TDrawGoldLineObj = TInMemory<ZorControl::TDrawGoldLineObj>;
using TDrawPLineObj = TInMemory<ZorControl::TDrawPLineObj>;
using TDrawGanLineObj = TInMemory<ZorControl::TDrawGanLineObj>;

}  // namespace GraphKit
