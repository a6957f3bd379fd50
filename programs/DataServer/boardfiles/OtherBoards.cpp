/*
 * Decides which securities of the other markets each board file holds, and under which market type
 * the code list names them. One table gives every board its id, path, layout and membership test.
 * It is read in both directions: OtherBoard::members goes from a board to its securities, and
 * otherBoardMemberships from a security to its boards. The results hold pointers to the securities
 * inside the given OtherMarkets, so they are valid only as long as those stay in place.
 */
#include "DataServer/boardfiles/OtherBoards.h"

#include "DataServer/market/AhPairs.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/OtherMarkets.h"

namespace dataserver {
namespace {

bool isHongKongStock(const OtherSecurity& security)
{
    return security.marketType == market_type::hongKongStock;
}

// Hong Kong's growth enterprise market lists its stocks under codes 08000 to 08999.
bool isGrowthEnterpriseStock(const OtherSecurity& security)
{
    return isHongKongStock(security) && security.shortCode.startsWith(u"HK08");
}

bool isGrowthEnterpriseIndex(const OtherSecurity& security)
{
    return security.shortCode == u"HKGEM";
}

// A fixed list compared by full short code; the market type is not checked.
bool isRedChip(const OtherSecurity& security)
{
    static const QStringList redChips{QStringLiteral("HK00941"), QStringLiteral("HK00883"), QStringLiteral("HK00688"),
                                      QStringLiteral("HK00291")};
    return redChips.contains(security.shortCode);
}

bool isOfMarket(const OtherSecurity& security, int marketType)
{
    return security.marketType == marketType;
}

// The tests capture nothing, which lets the lambdas convert to the plain function pointer in
// OtherBoard. Boards may overlap, and the order here is the order in which ids appear in a
// membership.
const OtherBoard otherBoardTable[] = {
    {110, QStringLiteral("KTLV/ZS/FLBJ/QQZS.Dat"), BoardFileLayout::GlobalIndexes,
     [](const OtherSecurity& s) {
         // The first condition shuts out the indexes of the Hong Kong index type; the second
         // admits HSI whatever its type.
         return (s.isIndex() && s.marketType != market_type::hongKongIndex) || s.shortCode == u"HSI";
     }},
    {1301, QStringLiteral("KTLV/GG/FLBJ/SYGG.Dat"), BoardFileLayout::HongKong, isHongKongStock},
    {1302, QStringLiteral("KTLV/GG/FLBJ/GGZS.Dat"), BoardFileLayout::HongKong,
     [](const OtherSecurity& s) { return isOfMarket(s, market_type::hongKongIndex); }},
    {1303, QStringLiteral("KTLV/GG/FLBJ/GGZB.Dat"), BoardFileLayout::HongKong,
     [](const OtherSecurity& s) { return isHongKongStock(s) && !isGrowthEnterpriseStock(s); }},
    {1304, QStringLiteral("KTLV/GG/FLBJ/GGCY.Dat"), BoardFileLayout::HongKong,
     [](const OtherSecurity& s) { return isGrowthEnterpriseStock(s) || isGrowthEnterpriseIndex(s); }},
    {1306, QStringLiteral("KTLV/GG/FLBJ/HCG.Dat"), BoardFileLayout::HongKong, isRedChip},
    {1401, QStringLiteral("KTLV/QH/FLBJ/SC.Dat"), BoardFileLayout::Futures,
     [](const OtherSecurity& s) { return isOfMarket(s, market_type::shanghaiFutures); }},
    {1402, QStringLiteral("KTLV/QH/FLBJ/ZC.Dat"), BoardFileLayout::Futures,
     [](const OtherSecurity& s) { return isOfMarket(s, market_type::zhengzhouFutures); }},
    {1403, QStringLiteral("KTLV/QH/FLBJ/DC.Dat"), BoardFileLayout::Futures,
     [](const OtherSecurity& s) { return isOfMarket(s, market_type::dalianFutures); }},
    {1404, QStringLiteral("KTLV/QH/FLBJ/HC.Dat"), BoardFileLayout::Futures,
     [](const OtherSecurity& s) {
         // Narrows the test of board 1401, so a gold contract is held by both boards. The prefix
         // is case-sensitive.
         return isOfMarket(s, market_type::shanghaiFutures) && s.shortCode.startsWith(u"au");
     }},
    {1405, QStringLiteral("KTLV/QH/FLBJ/GC.Dat"), BoardFileLayout::Futures,
     [](const OtherSecurity& s) { return isOfMarket(s, market_type::financialFutures); }},
    {1500, QStringLiteral("KTLV/WH/FLBJ/FLBJ.Dat"), BoardFileLayout::ForeignExchange,
     [](const OtherSecurity& s) { return isOfMarket(s, market_type::foreignExchange); }},
};

}  // namespace

std::vector<const OtherSecurity*> OtherBoard::members(const OtherMarkets& markets) const
{
    std::vector<const OtherSecurity*> held;
    for (const OtherSecurity& security : markets.securities())
        if (holds(security))
            held.push_back(&security);
    return held;
}

std::span<const OtherBoard> otherBoards()
{
    return otherBoardTable;
}

// Gates both the code list and the memberships, so futures and foreign exchange reach neither,
// although they have boards.
bool hasServerMarketType(const OtherSecurity& security)
{
    return security.marketType == market_type::hongKongStock || security.marketType == market_type::hongKongIndex;
}

// Leaves out a paired Hong Kong stock, which otherBoardMemberships still reports under its pair's
// market type.
std::vector<const OtherSecurity*> codeListedOtherSecurities(const OtherMarkets& markets, const AhPairs& pairs)
{
    std::vector<const OtherSecurity*> listed;
    for (const OtherSecurity& security : markets.securities())
        if (hasServerMarketType(security) && !pairs.byHCodeNumber(security.codeNumber()))
            listed.push_back(&security);
    return listed;
}

// The lookup goes by H code number alone and gives null for a security without a pair, which then
// keeps its own type.
int codeListMarketType(const OtherSecurity& security, const AhPairs& pairs)
{
    const AhPair* pair = pairs.byHCodeNumber(security.codeNumber());
    return pair ? pair->marketType() : security.marketType;
}

std::vector<OtherMembership> otherBoardMemberships(const OtherMarkets& markets, const AhPairs& pairs)
{
    std::vector<OtherMembership> memberships;
    for (const OtherSecurity& security : markets.securities()) {
        if (!hasServerMarketType(security))
            continue;
        OtherMembership membership{&security, codeListMarketType(security, pairs), {}};
        // Collects the ids in table order. Among the Hong Kong boards, a stock with code HK00941
        // gets 1301, 1303 and 1306, and one under HK08 gets 1301 and 1304.
        for (const OtherBoard& board : otherBoardTable)
            if (board.holds(security))
                membership.boardIds.push_back(board.id);
        if (!membership.boardIds.empty())
            memberships.push_back(std::move(membership));
    }
    return memberships;
}

}  // namespace dataserver
