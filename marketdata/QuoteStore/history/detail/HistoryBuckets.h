#pragma once

// Which dates share a week or a month bar.

#include "QuoteStore_export.h"

#include <cstdint>

namespace QuoteStore {

// The date without the no-older-data mark.
constexpr std::uint32_t PlainDate(std::uint32_t date)
{
    return date % 100000000u;
}

// Same ISO 8601 week (Monday to Sunday, numbered within its week-numbering
// year). Dates that are no calendar days share a week only when equal.
QUOTESTORE_EXPORT bool SameIsoWeek(std::uint32_t first, std::uint32_t second);

// Same calendar year and month.
QUOTESTORE_EXPORT bool SameCalendarMonth(std::uint32_t first, std::uint32_t second);

using BucketTest = bool (*)(std::uint32_t, std::uint32_t);

}  // namespace QuoteStore
