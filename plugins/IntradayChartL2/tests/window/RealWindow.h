#pragma once

// The real chart window, made offscreen over a copy of the template user
// database (the indicator parameters), with the data centres absent.
#include "IntradayChartL2/window/IntradayChartL2WL.h"
#include "TemplateDatabases.h"

#include "GraphKit/types/ChartGlobals.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace realwindow {

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        database = testsupport::openTemplateCopy(pools, testsupport::TemplateDatabase::UserData,
                                                 folder.filePath(QStringLiteral("UserData.Suc2")), 2);
        ASSERT_TRUE(database);
        ZorPlugInterface::UserDataServices.set(database);
    }
    void TearDown() override
    {
        GraphKit::GHideTradeAnaly = hideTradeAnaly;
        ZorPlugInterface::UserDataServices.reset();
    }
    // Made on first use, once the database is there.
    IntradayChartL2::TIntradayChartL2WL& Window()
    {
        if (!window)
            window = std::make_unique<IntradayChartL2::TIntradayChartL2WL>();
        return *window;
    }

    QTemporaryDir folder;
    ZorPlugInterface::TZorDatabaseProcPools pools;
    std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> database;
    std::uint8_t hideTradeAnaly = GraphKit::GHideTradeAnaly;
    std::unique_ptr<IntradayChartL2::TIntradayChartL2WL> window;
};

}  // namespace realwindow
