/*
 * Ties a chart widget to the list it shows, unbinding from the old list before binding to a new
 * one and again on destruction, and passes paint events to Paint.
 */
#include "ZorControl/general/piechart/detail/QMXGraph.h"

#include "ZorControl/general/piechart/detail/ZorChartDatas.h"

#include <QPainter>

namespace ZorControl {

TQMXGraph::TQMXGraph(QWidget* parent)
    : QWidget(parent)
{
}

TQMXGraph::~TQMXGraph()
{
    if (datas_)
        datas_->unbind(this);
}

void TQMXGraph::SetChartDatas(TZorChartDatas* value)
{
    if (datas_)
        datas_->unbind(this);
    datas_ = value;
    if (datas_)
        datas_->bind(this);
    update();
}

TZorChartDatas* TQMXGraph::filledDatas() const
{
    // An empty list counts as none.
    return datas_ && datas_->GetCount() > 0 ? datas_ : nullptr;
}

void TQMXGraph::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

}  // namespace ZorControl
