#pragma once

#include "qpl_export.h"

#include <QString>

#include <cstdint>

namespace qpl {

// Result codes of the login answer ("ErrorCode").
namespace LoginResult {
inline constexpr std::uint32_t Success = 0;
inline constexpr std::uint32_t NoRights = 1006;
inline constexpr std::uint32_t BadSystemParameters = 1007;
inline constexpr std::uint32_t TimedOut = 1008;
inline constexpr std::uint32_t AlreadyOnline = 1009;
inline constexpr std::uint32_t NoAccount = 0x80001;
inline constexpr std::uint32_t Disabled = 0x80002;
inline constexpr std::uint32_t NotActivated = 0x80003;
inline constexpr std::uint32_t Frozen = 0x80004;
inline constexpr std::uint32_t WrongPassword = 0x80005;
inline constexpr std::uint32_t BadTicket = 0x80006;
inline constexpr std::uint32_t ExpiredTicket = 0x80007;
inline constexpr std::uint32_t AuthenticationServerError = 0x80008;
inline constexpr std::uint32_t BadProtocol = 0x80009;
inline constexpr std::uint32_t DataPlatformError = 0x8000B;
}  // namespace LoginResult

// The text the terminal shows for a failed login's result code, and the server
// sends as the answer's description; codes without a text of their own read
// as a time-out.
QPL_EXPORT QString LoginResultText(std::uint32_t code);

}  // namespace qpl
