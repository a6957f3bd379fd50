#pragma once

#include "sharedtypes/Structure.h"

namespace ZorControl {
class TL1Vcl;
}

namespace IntradayChartL2 {

class IShortLineCodes;
class TShortLineList;

// Appends a batch of short-line signals to the level-2 panel's list; the
// panel is given the list and repainted only when one was added. A panel
// list changed elsewhere (cleared, filtered) is taken over first.
void ShowShortLineSignals(const TL2ShortTrvListEx& batch, TShortLineList& list,
                                                 ZorControl::TL1Vcl& panel, IShortLineCodes& codes);

}  // namespace IntradayChartL2
