/*
 * Owns one tool for each kind of drawing and passes the chart's mouse, drawing and file calls on
 * to them. With a drawing mode set, mouse events go to that mode's tool; otherwise they select,
 * move or resize existing items. A selection starts with HasSelectedObject, which leaves a hit in
 * at most one tool; MouseDown turns that hit into the selection, and MouseMove then edits it by
 * the mode the hit test found. Changes to a selection or a position go through Redraw, because
 * items are drawn by exclusive-or.
 */
#include "ZorControl/kline/drawobjs/DrawCenter.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/drawobjs/KLineDrawInfo.h"
#include "ZorControl/kline/drawtools/DrawGoldLineObj.h"
#include "ZorControl/kline/drawtools/DrawLineObj.h"
#include "ZorControl/kline/drawtools/DrawPLineObj.h"
#include "ZorControl/kline/drawtools/DrawTextObj.h"

#include <cstdint>

namespace ZorControl {

namespace {

// Indexes into FDrawObjects. The order is also that of the loops, so on overlapping items of
// different tools the lower slot wins the hit test.
enum TToolSlot { LineSlot, GoldSlot, PLineSlot, GanSlot, TextSlot };

}  // namespace

TDrawCenter::TDrawCenter(QImage* canvas, TKLineDrawInfoObj* info)
    : TDrawCenter(canvas, info, MakeDrawObjects(canvas))
{
}

// Takes over ready-made tools. Each slot must be filled, since the methods use the tools without a
// null test; info may be null.
TDrawCenter::TDrawCenter(QImage* canvas, TKLineDrawInfoObj* info, TDrawObjects tools)
    : FCanvas(canvas)
    , FDrawObjects(std::move(tools))
    , FDrawInfo(info)
{
    for (auto& tool : FDrawObjects)
        tool->SetDrawInfo(FDrawInfo);
}

TDrawCenter::~TDrawCenter() = default;

TDrawCenter::TDrawObjects TDrawCenter::MakeDrawObjects(QImage* canvas)
{
    TDrawObjects tools;
    tools[LineSlot] = std::make_unique<TDrawLineObj>(canvas);
    tools[GoldSlot] = std::make_unique<TDrawGoldLineObj>(canvas);
    tools[PLineSlot] = std::make_unique<TDrawPLineObj>(canvas);
    tools[GanSlot] = std::make_unique<TDrawGanLineObj>(canvas);
    tools[TextSlot] = std::make_unique<TDrawTextObj>(canvas);
    return tools;
}

void TDrawCenter::SetCanvas(QImage* canvas)
{
    FCanvas = canvas;
    for (auto& tool : FDrawObjects)
        tool->SetCanvas(canvas);
}

// The cast is unchecked: TextSlot must hold a TDrawTextObj, also when the tools come from outside.
TDrawTextObj* TDrawCenter::TextObj() const
{
    return static_cast<TDrawTextObj*>(FDrawObjects[TextSlot].get());
}

void TDrawCenter::SetDrawingForm(QWidget* form)
{
    TextObj()->SetDrawingForm(form);
}

void TDrawCenter::SetParent(QWidget* chart)
{
    TextObj()->SetParent(chart);
}

void TDrawCenter::SetGetCursorPrice(const TGetCursorPrice& handler)
{
    for (auto& tool : FDrawObjects)
        tool->SetOnGetCursorPrice(handler);
}

// Call it after the handlers are stored. One that is not set is skipped and leaves the text tool's
// present handler in place.
void TDrawCenter::SetEvent()
{
    if (FOnEditShow)
        TextObj()->SetOnShow(FOnEditShow);
    if (FOnEditHide)
        TextObj()->SetOnHide(FOnEditHide);
}

// The null result for dmNone and dmSelect is what sends the mouse methods to the ProcessSelect
// group.
TBaseDrawObject* TDrawCenter::GetDrawObj(TDrawingMode mode) const
{
    switch (mode) {
    case TDrawingMode::dmLine:
        return FDrawObjects[LineSlot].get();
    case TDrawingMode::dmGoldLine:
        return FDrawObjects[GoldSlot].get();
    case TDrawingMode::dmPLine:
        return FDrawObjects[PLineSlot].get();
    case TDrawingMode::dmGanLine:
        return FDrawObjects[GanSlot].get();
    case TDrawingMode::dmText:
        return FDrawObjects[TextSlot].get();
    case TDrawingMode::dmNone:
    case TDrawingMode::dmSelect:
        break;
    }
    return nullptr;
}

int TDrawCenter::GetDataCount() const
{
    int count = 0;
    for (const auto& tool : FDrawObjects)
        count += tool->GetDataCount();
    return count;
}

bool TDrawCenter::HasSelectedObject(int x, int y, QString& mode)
{
    mode.clear();
    bool found = false;
    for (auto& tool : FDrawObjects) {
        if (found) {
            // Tools after the first hit lose their old one; otherwise MouseDown would select a
            // second item from an earlier test.
            tool->ClearHit();
            continue;
        }
        tool->GetSelectedObject(x, y, mode);
        found = !mode.isEmpty();
    }
    return found;
}

// The first draw erases the item as it stands, so change must not run before it, or the old pixels
// would stay on the image. Deselect shows the effect: the item goes with its handles and comes
// back without them.
void TDrawCenter::Redraw(TBaseDrawObject& tool, int index, const std::function<void()>& change)
{
    tool.DrawObject(index);
    change();
    tool.DrawObject(index);
}

void TDrawCenter::Deselect(TBaseDrawObject& tool)
{
    const int selected = tool.SelIndex();
    Redraw(tool, selected, [&tool] { tool.SetSelIndex(-1); });
}

void TDrawCenter::MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y)
{
    // A selection that the last hit test did not find again is dropped, in drawing modes too. This
    // runs before the tool handles the press and may alter its indices.
    for (auto& tool : FDrawObjects)
        if (tool->SelIndex() > -1 && tool->HitIndex() == -1)
            Deselect(*tool);
    FLastPoint = FCurPoint;
    FCurPoint = QPoint(x, y);
    if (TBaseDrawObject* tool = GetDrawObj(FDrawingMode))
        tool->MouseDown(button, buttons, x, y);
    else
        ProcessSelect_MouseDown();
}

void TDrawCenter::MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    if (TBaseDrawObject* tool = GetDrawObj(FDrawingMode))
        tool->MouseMove(buttons, x, y);
    else
        ProcessSelect_MouseMove(x, y);
}

void TDrawCenter::MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y)
{
    if (TBaseDrawObject* tool = GetDrawObj(FDrawingMode)) {
        tool->MouseUp(button, buttons, x, y);
        // One press and release draws with the chosen tool, then the mouse selects again. The mode
        // changes last because it picked the tool.
        FDrawingMode = TDrawingMode::dmSelect;
    } else {
        ProcessSelect_MouseUp();
    }
}

void TDrawCenter::ProcessSelect_MouseDown()
{
    // Also drops a selection that was hit again, since the hit may be another item of the same
    // tool, which has only one SelIndex.
    for (auto& tool : FDrawObjects)
        if (tool->SelIndex() > -1)
            Deselect(*tool);
    for (auto& tool : FDrawObjects) {
        const int hit = tool->HitIndex();
        if (hit < 0)
            continue;
        // The pixel fields are refreshed from the bar indices before the item is drawn and later
        // moved by pixels.
        tool->NPtoXY();
        Redraw(*tool, hit, [&tool, hit] { tool->SetSelIndex(hit); });
    }
}

void TDrawCenter::ProcessSelect_MouseMove(int x, int y)
{
    if (!FDrawInfo || !FDrawInfo->IsInIt(x, y))
        return;
    // One offset for every moved item: items of several tools can be selected
    // together, and each moves as far as the mouse did.
    const int dx = ClampToInt(std::int64_t(x) - FCurPoint.x());
    // From FCurPoint (100, 50) to the mouse at (103, 48) the offset is dx = 3, dy = -2.
    const int dy = ClampToInt(std::int64_t(y) - FCurPoint.y());
    bool moved = false;
    for (auto& tool : FDrawObjects) {
        const int selected = tool->SelIndex();
        if (selected < 0)
            continue;
        Redraw(*tool, selected, [&] {
            if (tool->ResizeMode() == TDrawResizeMode::rmMove) {
                tool->MoveByOffset(selected, dx, dy);
                moved = true;
            } else if (tool->ResizeMode() != TDrawResizeMode::rmNone) {
                // Resize takes the mouse position itself, not an offset, so it doesn't need
                // FCurPoint brought up to date.
                tool->Resize(selected, x, y, tool->ResizeMode());
            }
        });
    }
    // Set only after the loop, so the next offset counts from here; without it the distance
    // already moved would be added again.
    if (moved)
        FCurPoint = QPoint(x, y);
}

void TDrawCenter::ProcessSelect_MouseUp() {}

void TDrawCenter::Draw()
{
    for (auto& tool : FDrawObjects)
        tool->Draw();
}

void TDrawCenter::Delete()
{
    for (auto& tool : FDrawObjects)
        if (tool->SelIndex() > -1)
            tool->Delete(tool->SelIndex());
    // Counts the current security's items only; while some remain, the mode stays as it was.
    if (GetDataCount() == 0)
        FDrawingMode = TDrawingMode::dmNone;
}

void TDrawCenter::DeleteAll()
{
    for (auto& tool : FDrawObjects)
        tool->DeleteAll();
    FDrawingMode = TDrawingMode::dmNone;
}

// Reads FDrawInfo->CodeNum, so that must already hold the new security.
void TDrawCenter::CodeNumChanged()
{
    if (!FDrawInfo)
        return;
    for (auto& tool : FDrawObjects)
        tool->SetCodeIndex(tool->GetCodeNumPos(FDrawInfo->CodeNum));
}

bool TDrawCenter::LoadData()
{
    // With no draw info or with AutoToFile off there is nothing to do, which counts as success.
    if (!FDrawInfo || !FDrawInfo->AutoToFile)
        return true;
    bool allLoaded = true;
    // The tool's call stands left of &&, so one failure doesn't keep the remaining tools from
    // loading.
    for (auto& tool : FDrawObjects)
        allLoaded = tool->LoadData() && allLoaded;
    return allLoaded;
}

bool TDrawCenter::SaveData()
{
    if (!FDrawInfo || !FDrawInfo->AutoToFile)
        return true;
    bool allSaved = true;
    // As in LoadData, each tool is saved even after another has failed.
    for (auto& tool : FDrawObjects)
        allSaved = tool->SaveData() && allSaved;
    return allSaved;
}

}  // namespace ZorControl
