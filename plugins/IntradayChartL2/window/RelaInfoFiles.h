#pragma once

#include "GraphKit/newsgrids/RelaInfoFiles.h"

#include <QString>

namespace IntradayChartL2 {

struct TInfoCodeFacts;

// The news lists are the chart base's information files.
using TRelaInfoItem = GraphKit::TRelaInfoRecord;
using GraphKit::IsRelaInfoId;
using GraphKit::ReadRelaInfoItems;
using GraphKit::RelaInfoRow;

// Whether a news file (its path or name) is the current security's: its name
// without the extension is "NewsList" for an index, the code for a Shanghai
// code, the code without its leading "1" for a Shenzhen one; any name for
// other securities.
bool RelaInfoFileMatches(const QString& file, const TInfoCodeFacts& code);

}  // namespace IntradayChartL2
