/*
 * Ties the base text tool to the graph's form and keeps a global flag in step with its edit: a
 * press raises the flag, and a key that leaves the edit hidden or gone lowers it.
 */
#include "GraphKit/drawobjects/DrawTextObj.h"

#include <QLineEdit>

namespace GraphKit {

bool GHistGraphDrawText = false;

namespace {

constexpr int ReEditWidth = 155;
constexpr int ReEditMaxLength = 20;

}  // namespace

TDrawTextObj::TDrawTextObj()
    : TInMemory(nullptr, {ReEditWidth, ReEditMaxLength})
{
}

void TDrawTextObj::SetForm(QWidget* form, QImage* formCanvas)
{
    SetDrawingForm(form);
    SetParent(form);
    FCanvas = formCanvas;
}

void TDrawTextObj::MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y)
{
    GHistGraphDrawText = true;
    TInMemory::MouseDown(button, buttons, x, y);
}

void TDrawTextObj::EditInputKeyDown(int& key)
{
    // Enter on an empty edit goes on to the edit; ZorControl's chart keeps it.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Returning before the base call leaves key unchanged and the flag raised.
    if (enter && Edit() && Edit()->text().isEmpty())
        return;
    TInMemory::EditInputKeyDown(key);
    // Tested after the base call, since that call is what may hide the edit.
    if (!Edit() || Edit()->isHidden())
        GHistGraphDrawText = false;
}

}  // namespace GraphKit
