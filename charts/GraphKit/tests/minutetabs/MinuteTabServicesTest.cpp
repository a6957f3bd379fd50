/*
 * Checks the registry of minute tab items, first as a local object and then through its global,
 * which exists only between InitMinuteTabServices and FreeMinuteTabServices.
 */
#include "GraphKit/minutetabs/MinuteTabServices.h"

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

// From first, second, first the earliest entry goes, leaving second, first. Items are matched by
// identity, so a newly made one is unknown.
TEST(MinuteTabServices, RegistersInOrderAndUnregistersTheFirstOccurrence)
{
    TMinuteTabServices registry;
    const auto first = std::make_shared<IMinuteTabItem>();
    const auto second = std::make_shared<IMinuteTabItem>();
    registry.RegisterItem(first);
    registry.RegisterItem(second);
    registry.RegisterItem(first);
    registry.UnRegister(first);
    EXPECT_EQ(registry.Items(), (std::vector<std::shared_ptr<IMinuteTabItem>>{second, first}));
    registry.UnRegister(std::make_shared<IMinuteTabItem>());
    EXPECT_EQ(registry.Items().size(), 2u) << "an unknown item changes nothing";
}

TEST(MinuteTabServices, TheGlobalLivesFromEnterToExit)
{
    InitMinuteTabServices();
    ASSERT_TRUE(MinuteTabServices.assigned());
    MinuteTabServices->RegisterItem(std::make_shared<IMinuteTabItem>());
    EXPECT_EQ(MinuteTabServices->GetClientWidth(), 0);
    FreeMinuteTabServices();
    EXPECT_FALSE(MinuteTabServices.assigned());
}

}  // namespace
}  // namespace GraphKit
