#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/handshake/detail/RegistrationRecords.h"

#include "qpl/FieldSet.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Reading the replies and publications of the start-up handshake. Every
// reader checks the whole message before it answers and throws
// std::runtime_error (qpl::FieldError among them) for a missing field, a
// wrong type or an impossible value, so that a bad message changes nothing.
namespace QuoteStore {

// The data centre's market type of a server market type; nothing for a
// server type it does not know.
using TMarketTypeOf = std::function<std::optional<int>(std::uint32_t serverType)>;
// A server type is known when it converts back to itself.
QUOTESTORE_EXPORT std::optional<int> RoundTripMarketType(std::uint32_t serverType,
                                                         const std::function<int(int)>& toLocal,
                                                         const std::function<int(int)>& toServer);
// By the library's conversions.
QUOTESTORE_EXPORT std::optional<int> KnownMarketType(std::uint32_t serverType);

// "ErrCode" of a reply.
QUOTESTORE_EXPORT std::uint32_t ReplyErrCode(const qpl::TDFieldSet& reply);

enum class TInitNotice { Start, Finish, Other };
struct TInitPublication {
    TInitNotice Kind = TInitNotice::Other;
    QString MessageType;
    // "TradeDate" of the last "MarketList" entry; nothing without entries.
    std::optional<int> TradeDate;
};
QUOTESTORE_EXPORT TInitPublication ReadInitPublication(const qpl::TDFieldSet& publication);

// The server's clock, yyyymmddhhnnss, checked to be a date-time.
QUOTESTORE_EXPORT std::uint64_t ReadServerDateTime(const qpl::TDFieldSet& reply);

QUOTESTORE_EXPORT TCodeListReply ReadCodeListReply(const qpl::TDFieldSet& reply, const TMarketTypeOf& marketTypeOf);
// The rows of a previous-close reply; nothing when it has no "UpCodeList".
QUOTESTORE_EXPORT std::optional<std::vector<TPrevCloseRow>> ReadPrevCloseReply(const qpl::TDFieldSet& reply,
                                                                               const TMarketTypeOf& marketTypeOf);
QUOTESTORE_EXPORT TBoardListReply ReadBoardListReply(const qpl::TDFieldSet& reply);
QUOTESTORE_EXPORT TMembershipReply ReadMembershipReply(const qpl::TDFieldSet& reply, const TMarketTypeOf& marketTypeOf);
// The tree of board kinds; nothing when the reply has no "BaseBlockInfoList".
QUOTESTORE_EXPORT std::optional<std::vector<TBoardKind>> ReadBoardKindReply(const qpl::TDFieldSet& reply);

}  // namespace QuoteStore
