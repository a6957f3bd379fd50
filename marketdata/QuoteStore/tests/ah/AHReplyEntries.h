#pragma once

#include "qpl/FieldSet.h"

#include <cstdint>

namespace quotestoretest {

// A minute of an A+H reply at a price, with a volume of 1000.
inline qpl::TDFieldSet Minute(std::uint32_t time, double price)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("Time"), time);
    entry.AddDecimal(QStringLiteral("Price"), price);
    entry.AddDecimal(QStringLiteral("AvePrice"), price);
    entry.AddDecimal(QStringLiteral("Volume"), 1000);
    return entry;
}

}  // namespace quotestoretest
