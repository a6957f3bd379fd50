#pragma once

// The chart window's notice handling over fakes, with the parts a test adds.

#include "IntradayChartL2/notices/ChartNotices.h"
#include "IntradayChartL2/parts/ChartParts.h"

#include "notices/NoticeFakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace noticetest {

class NoticeFixture : public ::testing::Test {
protected:
    // Made on first use, so that a test first adds the parts it needs; the
    // redraw that runs from the start is done and not logged.
    TChartNotices& Notices()
    {
        if (!notices_) {
            notices_ = std::make_unique<TChartNotices>(parts, window, centre, security, requests, clock);
            clock.Advance(std::chrono::seconds(1));
            log.clear();
        }
        return *notices_;
    }

    TLog log;
    FakeSecurity security;
    FakeRequests requests{log};
    FakeWindow window{log};
    FakeCentre centre{log};
    ManualClock clock;
    TChartParts parts;

private:
    std::unique_ptr<TChartNotices> notices_;
};

}  // namespace noticetest
