#pragma once

#include "ZorControl/kline/drawobjs/detail/DrawObjectOf.h"
#include "ZorControl/kline/drawobjs/detail/DrawRecords.h"
#include "ZorControl_export.h"

#include <QPoint>

namespace ZorControl {

// The straight line: two points dragged out with the mouse.
class ZORCONTROL_EXPORT TDrawLineObj : public TDrawObjectOf<TDrawLineData> {
public:
    explicit TDrawLineObj(QImage* canvas);

    // Appends a line between two pixel points; the last two arguments are unused.
    void Add(int x1, int y1, int x2, int y2, int, float);
    void GetSelectedObject(int x, int y, QString& mode) override;
    void MoveByOffset(int index, int dx, int dy) override;
    void Resize(int index, int x, int y, TDrawResizeMode mode) override;
    void DrawObject(int index) override;
    void NPtoXY() override;
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) override;
    void MouseMove(Qt::MouseButtons buttons, int x, int y) override;
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) override;
    void DrawSelectedFlag(const TDrawLineData& data);

protected:
    TDrawLineObj(QImage* canvas, QString fileFolder);

    QPoint Point1(const TDrawLineData& data) const;
    QPoint Point2(const TDrawLineData& data) const;
    // The item's lines, without handles.
    virtual void DrawShape(const TDrawLineData& data);
    // On the item away from its end points.
    virtual bool HitsBody(const TDrawLineData& data, int x, int y) const;
};

// The Gann fan: the main line and six rays from its start, carried to the
// chart's edge at 4, 2 and 4/3 times and 3/4, 1/2 and 1/4 times its slope.
class ZORCONTROL_EXPORT TDrawGanLineObj : public TDrawLineObj {
public:
    explicit TDrawGanLineObj(QImage* canvas);

    // Also forgets the last hit test.
    void Add(int x1, int y1, int x2, int y2);
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) override;

protected:
    void DrawShape(const TDrawGanLineData& data) override;
    bool HitsBody(const TDrawGanLineData& data, int x, int y) const override;
};

}  // namespace ZorControl
