/*
 * Builds the graph's five drawing tools, hands them to the base centre, and walks them in one
 * fixed order for hit tests, deleting, loading and saving. HasSelectedObject and Delete stop at
 * the first tool that answers, so this order decides which drawing wins when several overlap or
 * are selected.
 */
#include "GraphKit/drawobjects/DrawCenter.h"

#include "GraphKit/drawobjects/DrawTextObj.h"

#include <memory>

namespace GraphKit {

TDrawCenter::TDrawCenter(QImage* canvas, TKLineDrawInfoObj* info)
    : ZorControl::TDrawCenter(canvas, info, MakeTools(canvas))
{
}

TDrawCenter::TDrawObjects TDrawCenter::MakeTools(QImage* canvas)
{
    return {std::make_unique<TDrawLineObj>(canvas), std::make_unique<TDrawGoldLineObj>(canvas),
            std::make_unique<TDrawPLineObj>(canvas), std::make_unique<TDrawGanLineObj>(canvas),
            std::make_unique<TDrawTextObj>()};
}

std::array<TBaseDrawObject*, 5> TDrawCenter::Tools() const
{
    return {GetDrawObj(TDrawingMode::dmLine), GetDrawObj(TDrawingMode::dmGoldLine), GetDrawObj(TDrawingMode::dmPLine),
            GetDrawObj(TDrawingMode::dmGanLine), GetDrawObj(TDrawingMode::dmText)};
}

void TDrawCenter::SetDrawingForm(QWidget* form, QImage* formCanvas)
{
    TextObj()->SetForm(form, formCanvas);
}

TDrawTextObj* TDrawCenter::TextObj() const
{
    // The cast holds because MakeTools puts this namespace's TDrawTextObj in the text slot.
    return static_cast<TDrawTextObj*>(ZorControl::TDrawCenter::TextObj());
}

QString TDrawCenter::HasSelectedObject(int x, int y)
{
    QString mode;
    for (TBaseDrawObject* tool : Tools()) {
        // mode is shared by the whole walk: a tool reports a hit by leaving it non-empty, which
        // ends the loop.
        tool->GetSelectedObject(x, y, mode);
        if (!mode.isEmpty())
            break;
    }
    return mode;
}

void TDrawCenter::Delete()
{
    // Index 0 is a valid selection; only a negative index means that the tool has none.
    for (TBaseDrawObject* tool : Tools())
        if (tool->SelIndex() > -1)
            return tool->Delete(tool->SelIndex());
}

void TDrawCenter::DeleteAll()
{
    for (TBaseDrawObject* tool : Tools())
        tool->DeleteAll();
}

void TDrawCenter::LoadData()
{
    for (TBaseDrawObject* tool : Tools())
        tool->LoadData();
}

void TDrawCenter::SaveData()
{
    for (TBaseDrawObject* tool : Tools())
        tool->SaveData();
}

}  // namespace GraphKit
