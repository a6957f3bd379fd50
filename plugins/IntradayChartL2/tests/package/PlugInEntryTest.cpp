// The chart window package loaded by name, as the host loads it.
#include "ZorPlugInterface/contract/PlugInContract.h"

#include "modulekeeper/ModuleKeeper.h"

#include <gtest/gtest.h>

namespace {

using ZorPlugInterface::TPlugInRoutine;

class ChartPackageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(keeper.LoadModule(QStringLiteral("IntradayChartL2"))); }
    void TearDown() override { keeper.FreeAllModules(); }
    TPlugInRoutine Routine(const char* routine)
    {
        return reinterpret_cast<TPlugInRoutine>(keeper.FindRoutine(QStringLiteral("IntradayChartL2"), routine));
    }

    modulekeeper::ModuleKeeper keeper{{QStringLiteral(INTRADAYCHARTL2_PACKAGE_FOLDER)}};
};

TEST_F(ChartPackageTest, NamesItself)
{
    EXPECT_STREQ(Routine(ZorPlugInterface::GetPlugInNameRoutine)(), "Level2分时线图插件");
    EXPECT_STREQ(Routine(ZorPlugInterface::GetPlugInVersionRoutine)(), "1.0.0.0");
}

}  // namespace
