#pragma once

#include "GraphKit/drawobjects/DrawObjects.h"
#include "GraphKit_export.h"

#include <QString>

#include <array>

class QImage;
class QWidget;

namespace GraphKit {

class TDrawTextObj;

// The K-line graph's drawings: ZorControl's drawing centre (tool modes, the
// mouse flow that creates, selects, moves and resizes items) over the graph's
// tools, with its own hit test and deleting.
class GRAPHKIT_EXPORT TDrawCenter : private ZorControl::TDrawCenter {
public:
    // canvas is the graph's back buffer; info belongs to the graph, which
    // wires its code change to CodeNumChanged.
    TDrawCenter(QImage* canvas, TKLineDrawInfoObj* info);

    using ZorControl::TDrawCenter::CodeNumChanged;
    using ZorControl::TDrawCenter::CurPoint;
    using ZorControl::TDrawCenter::Draw;
    using ZorControl::TDrawCenter::GetDrawingMode;
    using ZorControl::TDrawCenter::GetDrawObj;
    using ZorControl::TDrawCenter::LastPoint;
    using ZorControl::TDrawCenter::MouseDown;
    using ZorControl::TDrawCenter::MouseMove;
    using ZorControl::TDrawCenter::MouseUp;
    using ZorControl::TDrawCenter::SetCanvas;
    using ZorControl::TDrawCenter::SetDrawingMode;
    using ZorControl::TDrawCenter::SetEvent;
    using ZorControl::TDrawCenter::SetGetCursorPrice;
    using ZorControl::TDrawCenter::SetOnEditHide;
    using ZorControl::TDrawCenter::SetOnEditShow;

    // The form that holds the text edit and the back buffer it shows.
    void SetDrawingForm(QWidget* form, QImage* formCanvas);
    TDrawTextObj* TextObj() const;

    // The first tool's hit in the order line, golden section, parallel
    // channel, fan, text: "rmMove", "rmStart", "rmEnd", "rmResize" or empty.
    // Unlike ZorControl's centre, the tools after it keep their last hit, so
    // a press may select an item in each of several tools.
    QString HasSelectedObject(int x, int y);
    // Deletes the selected item of the first tool that has one; ZorControl's
    // centre deletes every tool's and leaves drawing when none is left.
    void Delete();
    // Empties every tool; the drawing mode stays (the graph switches it).
    void DeleteAll();
    // Drawings live as long as the graph: these do nothing.
    void LoadData();
    void SaveData();

private:
    static TDrawObjects MakeTools(QImage* canvas);
    std::array<TBaseDrawObject*, 5> Tools() const;
};

}  // namespace GraphKit
