/*
 * Answers three start-up messages: the list of boards, the boards each security is in, and the
 * tree of board kinds. The two list handlers read a table request and build their list from the
 * market only when the whole table is due; a change request gets the same reply fields around an
 * empty list. The tree handler checks the request's date but sends the full subtree either way.
 * The lists are rebuilt for each request, while the fixed memberships are worked out once, when
 * the membership service is made.
 */
#include "DataServer/services/BoardServices.h"

#include "DataServer/ResultCode.h"
#include "DataServer/boardfiles/OtherBoards.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/Classification.h"

namespace dataserver {
namespace {

constexpr auto AddEntry = std::uint32_t(startup::EntryUpdate::Add);

// The table request of a board message.
startup::TableRequest tableRequest(const Market& market, const Request& request)
{
    return startup::readTableRequest(request.fields(), market.clock().now(), market.calendar());
}

// "updateFlag" goes out beside the list, so an empty list of changes can be told from a whole list
// that happens to be empty.
qpl::TDFieldSet tableReply(startup::TableUpdate update, const QString& listName, const qpl::TDSequence& list)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddUInt32(QStringLiteral("updateFlag"), std::uint32_t(update));
    reply.AddSequence(listName, list);
    return reply;
}

qpl::TDFieldSet boardEntry(const Board& board)
{
    return classification::boardEntry(quint32(board.kind), board.subTypeId, board.oldSubId, board.blockCode(), board.name);
}

// The fixed rows of the classification, then the market's boards.
qpl::TDSequence allBoards(const Boards& boards)
{
    qpl::TDSequence list;
    for (const qpl::TDFieldSet& entry : classification::fixedBoardEntries())
        list.AddEntry(entry);
    for (const Board& board : boards.boards())
        list.AddEntry(boardEntry(board));
    return list;
}

qpl::TDFieldSet membershipEntry(const QString& code, int marketType, const std::vector<quint64>& subTypeIds)
{
    qpl::TDSequence boardList;
    for (const quint64 subTypeId : subTypeIds) {
        qpl::TDFieldSet member;
        member.AddUInt64(QStringLiteral("SubTypeId"), subTypeId);
        boardList.AddEntry(member);
    }
    qpl::TDFieldSet entry = startup::securityEntry(code, marketType);
    entry.AddUInt32(QStringLiteral("UpType"), AddEntry);
    entry.AddSequence(QStringLiteral("UpBlockList"), boardList);
    return entry;
}

// Per security, its fixed rows, then its market boards; then the board
// indexes' fixed rows; then the Hong Kong securities of the other markets'
// boards, whose ids are their sub type ids.
qpl::TDSequence allMemberships(const MarketQuotes& quotes, const classification::FixedMemberships& fixed)
{
    const Market& market = quotes.market();
    qpl::TDSequence list;
    for (const Security& security : market.universe().securities()) {
        // A copy of the stored row ids, so appending the market's boards below leaves the shared
        // fixed memberships as they were for the next request.
        std::vector<quint64> subTypeIds = fixed.of(security.codeNumber());
        // A security the boards know nothing of yields no value, which counts as an empty list.
        for (const Board* board : market.boards().boardsOf(security.codeNumber()).value_or(std::vector<const Board*>()))
            subTypeIds.push_back(board->subTypeId);
        // A security in neither a fixed row nor a market board is left out, rather than sent with
        // an empty board list.
        if (!subTypeIds.empty())
            list.AddEntry(membershipEntry(security.code, security.marketType, subTypeIds));
    }
    // Board indexes come from the index members and not from the universe's securities, hence a
    // pass of their own. They take only fixed rows.
    for (const Security& index : quotes.indexMembers().boardIndexes())
        list.AddEntry(membershipEntry(index.code, index.marketType, fixed.of(index.codeNumber())));
    for (const OtherMembership& membership : otherBoardMemberships(OtherMarkets::shipped(), market.ahPairs())) {
        const std::vector<quint64> subTypeIds(membership.boardIds.begin(), membership.boardIds.end());
        list.AddEntry(membershipEntry(membership.security->code, membership.marketType, subTypeIds));
    }
    return list;
}

}  // namespace

qpl::TDFieldSet BoardListService::handle(Session&, Request& request) const
{
    const startup::TableRequest table = tableRequest(market_, request);
    // Anything but a full update skips building the list, as the conditional below evaluates just
    // the branch it takes.
    const bool whole = table.update == startup::TableUpdate::Full;
    return tableReply(table.update, QStringLiteral("UpBlockInfoList"),
                      whole ? allBoards(market_.boards()) : qpl::TDSequence());
}

// Works out the fixed memberships once, from the quotes as they stand now; handle() reuses them,
// but reads the market's own boards afresh for every whole list.
BoardMembershipService::BoardMembershipService(const MarketQuotes& quotes)
    : quotes_(quotes), fixedMemberships_(classification::FixedMemberships::make(quotes))
{
}

qpl::TDFieldSet BoardMembershipService::handle(Session&, Request& request) const
{
    const startup::TableRequest table = tableRequest(quotes_.market(), request);
    const bool whole = table.update == startup::TableUpdate::Full;
    return tableReply(table.update, QStringLiteral("UpCodeList"),
                      whole ? allMemberships(quotes_, fixedMemberships_) : qpl::TDSequence());
}

qpl::TDFieldSet BoardTreeService::handle(Session&, Request& request) const
{
    // The date is checked but has no effect on what is sent: a recent one does not shorten the
    // reply.
    const std::uint32_t since = request.fields().GetUInt32(QStringLiteral("LastUpdateTime"));
    const std::uint32_t parent = request.fields().GetUInt32(QStringLiteral("ProID"));
    QString error;
    // The tree is the same on every day: only whether the date is one matters.
    const TradingCalendar& calendar = market_.calendar();
    if (!startup::tableUpdateSince(since, calendar, calendar.lastCovered(), &error))
        refuse(ResultCode::BadRequest, error);
    // An empty tree and no tree differ: a group such as 901 is a known node with nothing below it
    // and gets an empty list, while an id that is neither root, kind nor group is refused. The
    // dereference further down relies on refuse() not returning.
    const std::optional<qpl::TDSequence> below = classification::treeBelow(parent);
    if (!below)
        refuse(ResultCode::BadRequest, QStringLiteral("no board kind %1").arg(parent));
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(QStringLiteral("BaseBlockInfoList"), *below);
    return reply;
}

}  // namespace dataserver
