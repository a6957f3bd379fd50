#pragma once

#include <QtGlobal>

#include <limits>

namespace dataserver::test {

// A size cap that no content file reaches: the tests read files whole.
inline constexpr qint64 AnySize = std::numeric_limits<qint64>::max();

}  // namespace dataserver::test
