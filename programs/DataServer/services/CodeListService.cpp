/*
 * Answers the code list request with every code the terminal is to know, each with its market type
 * and name. The handler reads the clock once, lets the table request decide between the whole list
 * and no changes, and adds the dates of the trading days. The codes are gathered by listedCodes()
 * in a fixed order: securities, board indexes, A+H pairs, then other markets' securities.
 */
#include "DataServer/services/CodeListService.h"

#include "DataServer/boardfiles/OtherBoards.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/TradingCalendar.h"

namespace dataserver {
namespace {

qpl::TDFieldSet codeEntry(const QString& code, int marketType, const QString& name)
{
    qpl::TDFieldSet entry = startup::securityEntry(code, marketType);
    // Names travel as text, which the wire writes in UTF-8.
    entry.AddUtf8(QStringLiteral("CodeName"), name);
    entry.AddUInt32(QStringLiteral("UpType"), std::uint32_t(startup::EntryUpdate::Add));
    return entry;
}

}  // namespace

qpl::TDFieldSet CodeListService::handle(Session&, Request& request) const
{
    // One reading of the clock serves both the table request and "recdTime", so the two cannot
    // fall on different sides of a change of day.
    const MarketMoment now = market_.clock().now();
    const startup::TableRequest table = startup::readTableRequest(request.fields(), now, market_.calendar());

    const bool whole = table.update == startup::TableUpdate::Full;
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddUInt32(QStringLiteral("recdate"), startup::dateNumber(table.today));
    reply.AddUInt32(QStringLiteral("recdTime"), momentNumber(now.time.time()));
    // The first day the calendar knows has no day before it; "lastdate" is then 0.
    const std::optional<QDate> previousDay = market_.calendar().previousTradingDay(table.today);
    reply.AddUInt32(QStringLiteral("lastdate"), previousDay ? startup::dateNumber(*previousDay) : 0);
    reply.AddUInt32(QStringLiteral("updateFlag"), std::uint32_t(table.update));
    reply.AddSequence(QStringLiteral("UpCodeList"), whole ? wholeList() : qpl::TDSequence());
    return reply;
}

qint32 ListedCode::codeNumber() const
{
    return market_type::codeNumber(marketType, code);
}

std::vector<ListedCode> listedCodes(const Market& market)
{
    std::vector<ListedCode> codes;
    const Universe& universe = market.universe();
    for (const Security& security : universe.securities())
        codes.push_back({security.code, security.marketType, security.name});
    // Only boards with an index have a code to list. It goes out as a Shanghai index under the
    // board's name.
    for (const Board& board : market.boards().boards())
        if (!board.indexCode.isEmpty())
            codes.push_back({board.indexCode, market_type::shanghaiIndex, board.name});
    for (const AhPair& pair : market.ahPairs().pairs()) {
        const Security* aShare = universe.findByCodeNumber(pair.aCodeNumber);
        // The pair takes its name from the A share, so a pair whose A share is not in the universe
        // is left out.
        if (!aShare)
            continue;
        // The Hong Kong code is padded on the left to six digits: "01398" becomes "001398".
        codes.push_back({pair.hCode.rightJustified(6, u'0'), pair.marketType(), aShare->name});
    }
    for (const OtherSecurity* other : codeListedOtherSecurities(OtherMarkets::shipped(), market.ahPairs()))
        codes.push_back({other->code, other->marketType, other->name});
    return codes;
}

qpl::TDSequence CodeListService::wholeList() const
{
    qpl::TDSequence list;
    for (const ListedCode& listed : listedCodes(market_))
        list.AddEntry(codeEntry(listed.code, listed.marketType, listed.name));
    return list;
}

}  // namespace dataserver
