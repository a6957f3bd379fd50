#pragma once

// The real chart window, made offscreen over a copy of the template user
// database (the indicator parameters), with the data centres absent.
#include "IntradayChartL2/window/IntradayChartL2WL.h"
#include "UserDataCopy.h"

#include "GraphKit/types/ChartGlobals.h"

#include <gtest/gtest.h>

#include <memory>

namespace realwindow {

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(userData.Open()); }
    void TearDown() override
    {
        window.reset();
        GraphKit::GHideTradeAnaly = hideTradeAnaly;
    }
    // Made on first use, once the database is there.
    IntradayChartL2::TIntradayChartL2WL& Window()
    {
        if (!window)
            window = std::make_unique<IntradayChartL2::TIntradayChartL2WL>();
        return *window;
    }

    testsupport::UserDataCopy userData;
    std::uint8_t hideTradeAnaly = GraphKit::GHideTradeAnaly;
    std::unique_ptr<IntradayChartL2::TIntradayChartL2WL> window;
};

}  // namespace realwindow
