#include "GraphKit/pricepanel/PanelFeed.h"

namespace GraphKit {

float TPanelFeed::ValueAt(const TPanelValues& values, std::size_t i)
{
    return values && i < values->size() ? (*values)[i] : 0.0F;
}

}  // namespace GraphKit
