#pragma once

#include "ZorControl/kline/drawobjs/detail/DrawObjectOf.h"
#include "ZorControl/kline/drawobjs/detail/DrawRecords.h"
#include "ZorControl_export.h"

#include <QPoint>

#include <array>

namespace ZorControl {

// The parallel channel: a main line from point 1 to point 2 and four copies
// of it, shifted by quarters of the way from point 1 to point 3.
class ZORCONTROL_EXPORT TDrawPLineObj : public TDrawObjectOf<TDrawPLineData> {
public:
    explicit TDrawPLineObj(QImage* canvas);

    void Add(int x1, int y1, int x2, int y2, int x3, int y3);
    void GetSelectedObject(int x, int y, QString& mode) override;
    void MoveByOffset(int index, int dx, int dy) override;
    void Resize(int index, int x, int y, TDrawResizeMode mode) override;
    void DrawObject(int index) override;
    void NPtoXY() override;
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) override;
    void MouseMove(Qt::MouseButtons buttons, int x, int y) override;
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) override;
    void DrawSelectedFlag(const TDrawPLineData& data);

private:
    std::array<QPoint, 3> Points(const TDrawPLineData& data) const;
};

}  // namespace ZorControl
