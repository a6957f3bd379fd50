#include "ZorControl/quote/intraday/scale/PriceRange.h"

#include "ZorControl/quote/intraday/model/MinuteData.h"

namespace ZorControl {

void SetData(TMinuteData&) {}

}  // namespace ZorControl
