#pragma once

#include "ZorControl_export.h"

#include <QWidget>

class QPainter;

namespace ZorControl {

class TZorChartDatas;

// The base of the controls that show a chart-data list: it paints through Paint
// and keeps the binding to its list.
class ZORCONTROL_EXPORT TQMXGraph : public QWidget {
public:
    explicit TQMXGraph(QWidget* parent = nullptr);
    ~TQMXGraph() override;

    TZorChartDatas* GetDatas() const { return datas_; }
    // Leaves the old list's bound controls, joins the new one's (nullptr: none) and repaints.
    void SetChartDatas(TZorChartDatas* value);

protected:
    // The bound list when it holds items, else nullptr.
    TZorChartDatas* filledDatas() const;

    virtual void Paint(QPainter& canvas) = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TZorChartDatas;
    void datasDestroyed() { datas_ = nullptr; }

    TZorChartDatas* datas_ = nullptr;
};

}  // namespace ZorControl
