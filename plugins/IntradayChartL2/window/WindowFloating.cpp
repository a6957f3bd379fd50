// The floating data windows, the translucent panel, the range-statistics
// window and the drawing-tool bar: the window does not carry them yet, so
// there is nothing to hide, free or repaint.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

namespace IntradayChartL2 {

void TIntradayChartL2WL::HideDrawLineTool() {}
void TIntradayChartL2WL::FreeAreaStat() {}
void TIntradayChartL2WL::HideAreaStat() {}
void TIntradayChartL2WL::HideKLineFlyWindows() {}
void TIntradayChartL2WL::HideMinuteFlyWindow() {}
void TIntradayChartL2WL::HideFlyWin() {}
void TIntradayChartL2WL::HideTransPanel() {}
void TIntradayChartL2WL::FreeFlyWindowTwo() {}
void TIntradayChartL2WL::RepaintFlyWindow() {}
void TIntradayChartL2WL::RepaintFlyWindowTwo() {}
void TIntradayChartL2WL::RepaintAreaStat() {}
void TIntradayChartL2WL::SetDrawLineToolTheme(const QList<QPixmap>&, const QImage&, ZorControl::TColor) {}

}  // namespace IntradayChartL2
