#pragma once

#include "ZorControl_export.h"

#include <cstdint>
#include <vector>

// The captions of the K-line shapes drawn last, for the click on a caption.
// GraphKit's K-line graph records and hit-tests its captions with these too.
namespace ZorControl {

// One caption's hit rectangle, in Windows edges, with its shape's side and id.
struct TKShapeInfoPosItem {
    std::int32_t IsRight = 0;
    std::int32_t ShapeId = 0;
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    std::int32_t Top = 0;
};
static_assert(sizeof(TKShapeInfoPosItem) == 24);
using TKShapeInfoPos = std::vector<TKShapeInfoPosItem>;

// The first caption holding the point strictly inside its edges; nullptr when none.
ZORCONTROL_EXPORT const TKShapeInfoPosItem* KShapeCaptionAt(const TKShapeInfoPos& captions, int x, int y);

}  // namespace ZorControl
