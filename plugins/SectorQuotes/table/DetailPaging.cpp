#include "SectorQuotes/table/DetailPaging.h"

#include <algorithm>

namespace SectorQuotes {

namespace {

void DetailPagingArm(TPagingView& view)
{
    if (view.focusedRow != view.max - 1)
        view.peaked = true;
}

// A page back; wrap: from the first page to the last.
TPageStep DetailPagingBack(TPagingView& view, int rows, bool hasView, bool wrap)
{
    if (hasView) {
        const int pos = wrap && view.pos == 0 ? view.max - rows + 1 : view.pos - rows;
        view.pos = std::max(pos, 0);
        if (view.pos == 0)
            view.focusedRow = 0;
    }
    return TPageStep::Previous;
}

}  // namespace

TPageStep TDetailPaging::PageUp(TPagingView& view, int rows, bool hasView)
{
    return DetailPagingBack(view, rows, hasView, true);
}

TPageStep TDetailPaging::PageDown(TPagingView& view, int rows, bool hasView)
{
    if (!hasView)
        return TPageStep::Ignored;
    int pos = view.pos + rows;
    if (pos >= view.max) {
        if (!view.peaked) {
            DetailPagingArm(view);
            return TPageStep::Ignored;
        }
        pos = 0;
        view.focusedRow = 0;
        view.peaked = false;
    }
    view.pos = pos;
    return TPageStep::Next;
}

TPageStep TDetailPaging::WheelUp(TPagingView& view, int rows, bool hasView)
{
    return DetailPagingBack(view, rows, hasView, false);
}

TPageStep TDetailPaging::WheelDown(TPagingView& view, int rows, bool hasView)
{
    if (!hasView)
        return TPageStep::Next;
    const int pos = view.pos + rows;
    if (pos < view.max) {
        view.pos = pos;
        return TPageStep::Next;
    }
    if (view.peaked) {
        view.focusedRow = view.max - 1;
        view.peaked = false;
    } else {
        DetailPagingArm(view);
    }
    return TPageStep::Stay;
}

}  // namespace SectorQuotes
