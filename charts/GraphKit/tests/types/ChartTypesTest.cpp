// The ordinals of the chart-page module kinds travel in the chart window's
// change message, so each kind keeps its number.
#include "GraphKit/types/ChartTypes.h"

#include <gtest/gtest.h>

namespace {

using GraphKit::TModeleTypeTag;

TEST(ChartTypesTest, ModuleKindsKeepTheirOrdinals)
{
    const std::pair<TModeleTypeTag, int> kinds[] = {
        {TModeleTypeTag::tmtMinute, 0},        {TModeleTypeTag::tmtCodeRight5, 3},
        {TModeleTypeTag::tmtHistory, 10},      {TModeleTypeTag::tmtCkDDEL2, 16},
        {TModeleTypeTag::tmtCKHisReal, 22},    {TModeleTypeTag::tmtJHJJ, 25},
        {TModeleTypeTag::tmtCSH, 27},          {TModeleTypeTag::tmtNowdata, 28},
    };
    for (const auto& [kind, ordinal] : kinds)
        EXPECT_EQ(static_cast<int>(kind), ordinal);
}

}  // namespace
