#pragma once

// The user's stock groups and the server's copy of "OptionalStock".

#include "QuoteStore/groups/GroupLines.h"
#include "QuoteStore/groups/detail/MyStockFeed.h"
#include "QuoteStore/groups/StockGroup.h"
