#include "DataServer/services/BoardServices.h"

#include "DataServer/ResultCode.h"
#include "DataServer/boardfiles/OtherBoards.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/TradingCalendar.h"

#include <algorithm>

namespace dataserver {
namespace {

constexpr auto AddEntry = std::uint32_t(startup::EntryUpdate::Add);

// The table request of a board message.
startup::TableRequest tableRequest(const Market& market, const Request& request)
{
    return startup::readTableRequest(request.fields(), market.clock().now(), market.calendar());
}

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
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("MainTypeID"), quint32(board.kind));
    entry.AddUInt64(QStringLiteral("SubTypeId"), board.subTypeId);
    entry.AddAscii(QStringLiteral("OldSubId"), board.oldSubId);
    entry.AddAscii(QStringLiteral("BlockCode"), board.blockCode);
    entry.AddUtf8(QStringLiteral("TypeName"), board.name);
    entry.AddUInt32(QStringLiteral("UpType"), AddEntry);
    return entry;
}

qpl::TDSequence allBoards(const Boards& boards)
{
    qpl::TDSequence list;
    for (const Board& board : boards.boards())
        list.AddEntry(boardEntry(board));
    return list;
}

// The other markets' boards: their ids are their sub type ids.
void appendOtherMemberships(qpl::TDSequence& list)
{
    for (const OtherMembership& membership : otherBoardMemberships(OtherMarkets::shipped())) {
        qpl::TDSequence boardList;
        for (const int boardId : membership.boardIds) {
            qpl::TDFieldSet member;
            member.AddUInt64(QStringLiteral("SubTypeId"), quint64(boardId));
            boardList.AddEntry(member);
        }
        qpl::TDFieldSet entry = startup::securityEntry(membership.security->code, membership.security->marketType);
        entry.AddUInt32(QStringLiteral("UpType"), AddEntry);
        entry.AddSequence(QStringLiteral("UpBlockList"), boardList);
        list.AddEntry(entry);
    }
}

qpl::TDSequence allMemberships(const Market& market)
{
    qpl::TDSequence list;
    for (const Security& security : market.universe().securities()) {
        const std::optional<std::vector<const Board*>> boards = market.boards().boardsOf(security.codeNumber());
        if (!boards || boards->empty())
            continue;
        qpl::TDSequence boardList;
        for (const Board* board : *boards) {
            qpl::TDFieldSet member;
            member.AddUInt64(QStringLiteral("SubTypeId"), board->subTypeId);
            boardList.AddEntry(member);
        }
        qpl::TDFieldSet entry = startup::securityEntry(security.code, security.marketType);
        entry.AddUInt32(QStringLiteral("UpType"), AddEntry);
        entry.AddSequence(QStringLiteral("UpBlockList"), boardList);
        list.AddEntry(entry);
    }
    appendOtherMemberships(list);
    return list;
}

struct TreeNode {
    quint32 parent;
    BoardKind kind;
    const char16_t* name;
};

constexpr quint32 Root = 0;
constexpr TreeNode BoardKinds[] = {
    {Root, BoardKind::Industry, u"行业"},
    {Root, BoardKind::Concept, u"概念"},
    {Root, BoardKind::Region, u"地区"},
    {Root, BoardKind::NewIndustry, u"新行业"},
};

bool isTreeNode(quint32 id)
{
    return id == Root || std::ranges::any_of(BoardKinds, [id](const TreeNode& node) { return quint32(node.kind) == id; });
}

// The nodes below id, each after its parent.
qpl::TDSequence subtree(quint32 id)
{
    qpl::TDSequence list;
    for (const TreeNode& node : BoardKinds) {
        if (node.parent != id)
            continue;
        qpl::TDFieldSet entry;
        entry.AddUInt64(QStringLiteral("PID"), node.parent);
        entry.AddUInt32(QStringLiteral("ID"), quint32(node.kind));
        entry.AddUtf8(QStringLiteral("TypeName"), QString::fromUtf16(node.name));
        list.AddEntry(entry);
        const qpl::TDSequence below = subtree(quint32(node.kind));
        for (const qpl::TDFieldSet& descendant : below.entries())
            list.AddEntry(descendant);
    }
    return list;
}

}  // namespace

qpl::TDFieldSet BoardListService::handle(Session&, Request& request) const
{
    const startup::TableRequest table = tableRequest(market_, request);
    const bool whole = table.update == startup::TableUpdate::Full;
    return tableReply(table.update, QStringLiteral("UpBlockInfoList"),
                      whole ? allBoards(market_.boards()) : qpl::TDSequence());
}

qpl::TDFieldSet BoardMembershipService::handle(Session&, Request& request) const
{
    const startup::TableRequest table = tableRequest(market_, request);
    const bool whole = table.update == startup::TableUpdate::Full;
    return tableReply(table.update, QStringLiteral("UpCodeList"), whole ? allMemberships(market_) : qpl::TDSequence());
}

qpl::TDFieldSet BoardTreeService::handle(Session&, Request& request) const
{
    const std::uint32_t since = request.fields().GetUInt32(QStringLiteral("LastUpdateTime"));
    const std::uint32_t parent = request.fields().GetUInt32(QStringLiteral("ProID"));
    QString error;
    // The tree is the same on every day: only whether the date is one matters.
    const TradingCalendar& calendar = market_.calendar();
    if (!startup::tableUpdateSince(since, calendar, calendar.lastCovered(), &error))
        refuse(ResultCode::BadRequest, error);
    if (!isTreeNode(parent))
        refuse(ResultCode::BadRequest, QStringLiteral("no board kind %1").arg(parent));
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(QStringLiteral("BaseBlockInfoList"), subtree(parent));
    return reply;
}

}  // namespace dataserver
