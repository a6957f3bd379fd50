/*
 * Checks the guard that switches the notice bus off while it lives and on again when it goes, also
 * when an exception unwinds the scope. The recording bus keeps the present state in active and
 * every switch in changes.
 */
#include "IntradayChartL2/window/NoticeBusPause.h"

#include "ServiceFakes.h"
#include "window/RecordingNoticeBus.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace IntradayChartL2 {
namespace {

using IntradayChartL2Test::RecordingNoticeBus;

class NoticeBusPauseTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingNoticeBus> bus = std::make_shared<RecordingNoticeBus>();
    servicefakes::Assigned<ZorPlugInterface::INoticeItems> assigned{ZorPlugInterface::DownDataNoticeServices, bus};
};

TEST_F(NoticeBusPauseTest, PausesForItsScope)
{
    {
        TNoticeBusPause pause;
        EXPECT_FALSE(bus->active);
    }
    EXPECT_EQ(bus->changes, (std::vector<bool>{false, true}));
}

TEST_F(NoticeBusPauseTest, ResumesWhenTheChangeThrows)
{
    EXPECT_THROW(
        {
            TNoticeBusPause pause;
            throw std::runtime_error("代码表未就绪");
        },
        std::runtime_error);
    EXPECT_TRUE(bus->active);
}

TEST_F(NoticeBusPauseTest, AKeptPauseLastsUntilAnAdoptingGuardGoes)
{
    {
        TNoticeBusPause pause;
        // Hands the duty to resume over to a later guard, so leaving this scope switches nothing.
        pause.Keep();
    }
    EXPECT_FALSE(bus->active);
    {
        // Adopting adds no second false to the record; only its end switches the bus.
        TNoticeBusPause adopted{TNoticeBusPause::TAdopt()};
    }
    EXPECT_EQ(bus->changes, (std::vector<bool>{false, true}));
}

TEST_F(NoticeBusPauseTest, DoesNothingWithoutABus)
{
    ZorPlugInterface::DownDataNoticeServices.reset();
    TNoticeBusPause pause;
    EXPECT_TRUE(bus->changes.empty());
}

}  // namespace
}  // namespace IntradayChartL2
