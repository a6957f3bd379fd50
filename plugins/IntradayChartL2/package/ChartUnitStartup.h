#pragma once

#include <memory>

namespace GraphKit {
class TIntList;
}

namespace IntradayChartL2 {

// The short-line moments that the short-line options window reads; it exists
// between the chart unit's start-up and its finalisation.
extern std::unique_ptr<GraphKit::TIntList> GShortLineViewMomentList;

// The chart unit's start-up, run when the package is entered: makes
// GShortLineViewMomentList and registers the chart window's user parameters
// (when the user-parameter service is assigned). A failure is offered to the
// user-feedback program.
void InitIntradayChartL2Form();
// Its finalisation, run when the package is left: frees the window, lets the
// intraday, K-line and F5 pages go and frees the list.
void FinalIntradayChartL2Form();

}  // namespace IntradayChartL2
