// The data module's ex-rights operations.
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/quotes/BaseData.h"

#include <gtest/gtest.h>

namespace QuoteStore {
namespace {

// The event date, 20240106, lies between the two bars. Forward adjustment therefore changes the
// bar before it, whose close goes from 20 to 10.
TEST(ModuleQuanData, EventsReachTheStockAndAdjustItsHistory)
{
    TQuoteStore store;
    ASSERT_TRUE(store.AddSecurity(1, 600000, QStringLiteral("600000"), QStringLiteral("浦发银行")));
    ASSERT_TRUE(store.SetOneStockQuanData(QStringLiteral("600000"), {QStringLiteral("20240106,10,0,0,0,0,0")}));
    EXPECT_EQ(store.GetNStockData(600000)->GetQuan().size(), 1u);

    const THisData bars = {{20240102, 20, 22, 18, 20, 1000, 100}, {20240108, 10, 11, 9, 10, 1000, 100}};
    const THisData forward = store.GetRehabilitationHisData(600000, bars, 20240109, TUseQuanMethod::Forward);
    ASSERT_EQ(forward.size(), 2u);
    EXPECT_FLOAT_EQ(forward[0].Close, 10);
    // A code the module does not know gives an empty result, not the bars unadjusted.
    EXPECT_TRUE(store.GetRehabilitationHisData(600001, bars, 20240109, TUseQuanMethod::Forward).empty());
}

}  // namespace
}  // namespace QuoteStore
