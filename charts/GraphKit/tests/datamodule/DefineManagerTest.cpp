/*
 * Checks the shared table of minute chart entries and the notices sent to a chart window. Entries
 * are switched through static calls that change one global table, so its content has to be put
 * back between cases and tests. Notices go through a manager's Handle as posted events and arrive
 * only once the event queue is run.
 */
#include "GraphKit/datamodule/DefineManager.h"

#include "datamodule/KindRecorder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GraphKit;

// Copies the global table when the fixture is built and writes it back on destruction, so a test
// that switches entries leaves nothing behind for the next one.
class ActiveStateTest : public ::testing::Test {
protected:
    ~ActiveStateTest() override { DefineMinutePublicItem = saved_; }

    static std::vector<bool> active()
    {
        std::vector<bool> flags;
        for (const TDefineItem& item : DefineMinutePublicItem)
            flags.push_back(item.Active);
        return flags;
    }

private:
    const std::array<TDefineItem, 6> saved_ = DefineMinutePublicItem;
};

TEST_F(ActiveStateTest, AnEntryTurnsTheOthersOfItsGroup)
{
    // The last row names no entry and so shows the starting flags: 0 and 2 on. Turning on 1
    // switches off 0, and turning on 3 switches off 2, while the other group keeps its state.
    const struct {
        int key;
        bool activate;
        std::vector<bool> expected;
    } cases[] = {
        {1, true, {false, true, true, false, false, false}},
        {3, true, {true, false, false, true, false, false}},
        {5, true, {true, false, true, false, false, true}},  // alone in its group
        {9, true, {true, false, true, false, false, false}},  // no such entry
    };
    const std::array<TDefineItem, 6> start = DefineMinutePublicItem;
    for (const auto& c : cases) {
        // Each row is judged from the starting table, not from what the row before it left.
        DefineMinutePublicItem = start;
        TDefineMangerClass::SetActiveState(c.key, c.activate, QStringLiteral("any"), 7);
        EXPECT_EQ(active(), c.expected) << "key " << c.key;
        // Every row activates its key, so an existing entry must now read as active, and an
        // unknown key reads as inactive.
        EXPECT_EQ(TDefineMangerClass::GetActiveState(c.key), c.key <= 5) << "key " << c.key;
        if (c.key <= 5) {
            EXPECT_EQ(DefineMinutePublicItem[c.key].Value, 7);
        }
    }
}

TEST(DefineMangerTest, PostsTheKindToTheWindowWhileThereIsOne)
{
    TDefineMangerClass manager;
    manager.SendNoticeMessage(TModeleTypeTag::tmtDeal);  // no window yet
    auto window = std::make_unique<graphkittest::KindRecorder>();
    manager.Handle = window.get();
    manager.SendNoticeMessage(TModeleTypeTag::tmtCSH);
    EXPECT_TRUE(window->kinds.empty()) << "posted, not sent";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window->kinds, std::vector<int>{27});
    // Handle isn't cleared here. The manager has to notice by itself that the window is gone, and
    // the test passes if the send and the delivery get by without touching it.
    window.reset();
    manager.SendNoticeMessage(TModeleTypeTag::tmtCSH);
    QCoreApplication::sendPostedEvents();
}

}  // namespace
