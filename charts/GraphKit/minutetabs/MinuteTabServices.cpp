/*
 * Keeps tab items in the order they were registered and publishes the registry through
 * MinuteTabServices from the Init call to the Free call.
 */
#include "GraphKit/minutetabs/MinuteTabServices.h"

#include <algorithm>

namespace GraphKit {

ZorPlugInterface::ServiceVariable<IMinuteTabServices> MinuteTabServices;

void TMinuteTabServices::RegisterItem(std::shared_ptr<IMinuteTabItem> item)
{
    items_.push_back(std::move(item));
}

void TMinuteTabServices::UnRegister(const std::shared_ptr<IMinuteTabItem>& item)
{
    // Compares pointers, so an item registered twice stays listed once.
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found != items_.end())
        items_.erase(found);
}

void InitMinuteTabServices()
{
    MinuteTabServices.set(std::make_shared<TMinuteTabServices>());
}

void FreeMinuteTabServices()
{
    MinuteTabServices.reset();
}

}  // namespace GraphKit
