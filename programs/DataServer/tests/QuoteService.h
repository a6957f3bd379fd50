#pragma once

#include <QString>

#include <cstdint>

namespace dataserver::test {

// The quote-like service and its level-1 message that the server tests
// register their own subscription handlers under.
inline const QString Quotes = QStringLiteral("QUOTE");
inline constexpr std::uint32_t Level1 = 7;

}  // namespace dataserver::test
