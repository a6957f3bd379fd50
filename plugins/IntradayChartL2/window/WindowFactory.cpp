// The package entry makes its window through the maker registered here when
// the library is loaded.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

namespace IntradayChartL2 {

void RegisterIntradayChartL2WL()
{
    SetChartWindowFactory([] { return std::make_unique<TIntradayChartL2WL>(); });
}

namespace {

const bool registered = (RegisterIntradayChartL2WL(), true);

}  // namespace

}  // namespace IntradayChartL2
