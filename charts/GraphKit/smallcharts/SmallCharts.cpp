/*
 * Hands the small charts' empty range, and for the pie its way of closing, to the ZorControl base
 * constructors, which do the rest.
 */
#include "GraphKit/smallcharts/SmallCharts.h"

namespace GraphKit {

TZorChartSimpleBase::TZorChartSimpleBase(QPainter* canvas) : TPricePanChartBase(canvas, SmallChartEmptyRange) {}

TZorBarChartSimple::TZorBarChartSimple(QPainter* canvas) : TBarChartSimple(canvas, SmallChartEmptyRange) {}

TZorPieChartSimple::TZorPieChartSimple(QPainter* canvas)
    : TPricePanChart(canvas, SmallChartEmptyRange, ZorControl::TPieClosing::EachSliceRounded)
{
}

}  // namespace GraphKit
