#include "GraphKit/klinegraph/GraphHistory.h"

namespace GraphKit {

// The cross cursor is being moved over from the interaction work.
void TGraphHistory::DrawCursor() {}

}  // namespace GraphKit
