// The host's exit from the floating windows' addresses frees the chart
// window's data windows of that kind.
#include "package/PageFixture.h"

#include "IntradayChartL2/package/FlyWindowAddress.h"

namespace {

class FlyAddressTest : public chartfakes::PageFixture {};

TEST_F(FlyAddressTest, ExitFreesTheWindowsOfItsKind)
{
    IntradayChartL2::TFlyWindowAddress kline;
    IntradayChartL2::TMinFlyWindowAddress minute;
    kline.ExitAddress();  // no chart window yet: nothing to free
    IntradayChartL2::CreateChartWindow();
    TakeCalls();
    kline.ExitAddress();
    minute.ExitAddress();
    EXPECT_EQ(TakeCalls(), QStringList({"FreeKLineFlyWindows", "FreeMinuteFlyWindow"}));
    EXPECT_TRUE(kline.GetIsWorkState());
}

}  // namespace
