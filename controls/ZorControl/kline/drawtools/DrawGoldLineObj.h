#pragma once

#include "ZorControl/kline/drawobjs/detail/DrawObjectOf.h"
#include "ZorControl/kline/drawobjs/detail/DrawRecords.h"
#include "ZorControl_export.h"

#include <array>

namespace ZorControl {

// Golden-section levels: horizontal lines across the chart at the start and
// end prices and at seven ratios of the distance between them.
class ZORCONTROL_EXPORT TDrawGoldLineObj : public TDrawObjectOf<TDrawGoldLineData> {
public:
    explicit TDrawGoldLineObj(QImage* canvas);

    // Appends a record from nine pixel rows.
    void Add(const std::array<int, 9>& rows);
    void GetSelectedObject(int x, int y, QString& mode) override;
    // Shifts every level by dy; dx is ignored.
    void MoveByOffset(int index, int dx, int dy) override;
    void Resize(int index, int x, int y, TDrawResizeMode mode) override;
    void DrawObject(int index) override;
    void NPtoXY() override;
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) override;
    void MouseMove(Qt::MouseButtons buttons, int x, int y) override;
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) override;
    void DrawSelectedFlag(const TDrawGoldLineData& data);

private:
    int Row(const TDrawGoldLineData& data, int level) const;
    int HandleX() const;
    // The seven levels from the start row and endRow, the end price from endRow.
    void SetLevels(TDrawGoldLineData& data, int endRow) const;
    void DrawLevel(const TDrawGoldLineData& data, int level, bool dashed, bool labelled);
};

}  // namespace ZorControl
