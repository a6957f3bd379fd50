/*
 * Works out once, in make, which securities each index is computed from, and answers lookups by
 * code number afterwards. Exchange indexes find their Selection in a rule table, or a default for
 * their exchange, and select applies it to the universe. The whole A-share market goes through
 * select too, while board indexes take their members from Boards. The member lists hold pointers
 * into the universe, not copies.
 */
#include "DataServer/market/IndexMembers.h"

#include "DataServer/market/Boards.h"
#include "DataServer/market/MarketType.h"

#include <algorithm>
#include <initializer_list>

namespace dataserver {
namespace {

// The members an index draws from its exchanges: securities of some market
// types whose code starts with one of the prefixes (any code without), ranked
// by size when only some of them count.
struct Selection {
    // An initializer_list does not own its elements, so a copied Selection must not outlive the
    // one it was copied from. That is why selectionOf returns a reference to a static one.
    std::initializer_list<int> marketTypes;
    std::initializer_list<const char*> prefixes = {};
    // Takes effect only together with a count, since select returns before ranking when count is
    // 0.
    qsizetype skipLargest = 0;
    qsizetype count = 0;  // 0: all of them, in the universe's order
};

struct IndexRule {
    int marketType;
    const char* code;
    Selection selection;
};

// The last two numbers are skipLargest and count: 180 and 380 take ranks 181 to 560 by size. Rules
// without them keep every candidate.
const IndexRule rules[] = {
    {market_type::shanghaiIndex, "000001", {{market_type::shanghaiA, market_type::shanghaiB}}},
    {market_type::shanghaiIndex, "000002", {{market_type::shanghaiA}}},
    {market_type::shanghaiIndex, "000003", {{market_type::shanghaiB}}},
    {market_type::shanghaiIndex, "000016", {{market_type::shanghaiA}, {}, 0, 50}},
    {market_type::shanghaiIndex, "000010", {{market_type::shanghaiA}, {}, 0, 180}},
    {market_type::shanghaiIndex, "000009", {{market_type::shanghaiA}, {}, 180, 380}},
    {market_type::shanghaiIndex, "000688", {{market_type::shanghaiA}, {"688"}, 0, 50}},
    {market_type::shanghaiIndex, "000300", {{market_type::shenzhenA, market_type::shanghaiA}, {}, 0, 300}},
    {market_type::shanghaiIndex, "000905", {{market_type::shenzhenA, market_type::shanghaiA}, {}, 300, 500}},
    {market_type::shanghaiIndex, "000852", {{market_type::shenzhenA, market_type::shanghaiA}, {}, 800, 1000}},
    {market_type::shenzhenIndex, "399001", {{market_type::shenzhenA}, {}, 0, 500}},
    {market_type::shenzhenIndex, "399005", {{market_type::shenzhenA}, {"002"}, 0, 100}},
    {market_type::shenzhenIndex, "399006", {{market_type::shenzhenA}, {"300", "301"}, 0, 100}},
    {market_type::shenzhenIndex, "399106", {{market_type::shenzhenA, market_type::shenzhenB}}},
    {market_type::shenzhenIndex, "399107", {{market_type::shenzhenA}}},
    {market_type::shenzhenIndex, "399108", {{market_type::shenzhenB}}},
    {market_type::shenzhenIndex, "399300", {{market_type::shenzhenA, market_type::shanghaiA}, {}, 0, 300}},
    {market_type::shenzhenIndex, "399305", {{market_type::shenzhenFund}}},
    {market_type::shenzhenIndex, "399330", {{market_type::shenzhenA}, {}, 0, 100}},
    {market_type::shenzhenIndex, "399673", {{market_type::shenzhenA}, {"300", "301"}, 0, 50}},
    {market_type::shenzhenIndex, "399905", {{market_type::shenzhenA, market_type::shanghaiA}, {}, 300, 500}},
};

const Selection shanghaiShares{{market_type::shanghaiA, market_type::shanghaiB}};
const Selection shenzhenShares{{market_type::shenzhenA, market_type::shenzhenB}};

// Market type and code must both match. An index without a rule falls back to the shares of its
// exchange, and any type other than the Shanghai index type gets the Shenzhen ones.
const Selection& selectionOf(const Security& index)
{
    for (const IndexRule& rule : rules)
        if (rule.marketType == index.marketType && index.code == QLatin1String(rule.code))
            return rule.selection;
    return index.marketType == market_type::shanghaiIndex ? shanghaiShares : shenzhenShares;
}

bool isCandidate(const Security& security, const Selection& selection)
{
    if (std::find(selection.marketTypes.begin(), selection.marketTypes.end(), security.marketType) ==
        selection.marketTypes.end())
        return false;
    // Needed because any_of over an empty list is false, which would shut out every security
    // instead of admitting all of them.
    if (selection.prefixes.size() == 0)
        return true;
    return std::any_of(selection.prefixes.begin(), selection.prefixes.end(),
                       [&](const char* prefix) { return security.code.startsWith(QLatin1String(prefix)); });
}

// Ties in size go to the smaller code number, so the ranking is total.
bool isLarger(const Security* a, const Security* b)
{
    // Circulating value at the base price, not at the day's price, so membership does not change
    // from day to day.
    const double sizeA = a->basePrice * double(a->circulatingShares);
    const double sizeB = b->basePrice * double(b->circulatingShares);
    if (sizeA != sizeB)
        return sizeA > sizeB;
    return a->codeNumber() < b->codeNumber();
}

// Collects the candidates in the universe's order and, if the selection has a count, cuts a range
// out of their ranking by size.
std::vector<const Security*> select(const Universe& universe, const Selection& selection)
{
    std::vector<const Security*> members;
    for (const Security& security : universe.securities())
        if (isCandidate(security, selection))
            members.push_back(&security);
    if (selection.count == 0)
        return members;
    std::stable_sort(members.begin(), members.end(), isLarger);
    // Both ends are clamped to the candidates there are. Skipping 300 and taking 500 out of 600
    // leaves the last 300; out of 200, first and last are both 200 and the result is empty.
    const qsizetype first = std::min(selection.skipLargest, qsizetype(members.size()));
    const qsizetype last = std::min(first + selection.count, qsizetype(members.size()));
    std::vector<const Security*> ranked(members.begin() + first, members.begin() + last);
    // The size ranking only decides who is in; the members are returned by code number.
    std::sort(ranked.begin(), ranked.end(),
              [](const Security* a, const Security* b) { return a->codeNumber() < b->codeNumber(); });
    return ranked;
}

}  // namespace

IndexMembers IndexMembers::make(const Universe& universe, const Boards& boards)
{
    IndexMembers made;
    // Only indexes listed in the universe are covered here. The A-share market and the board
    // indexes are built by hand below and added to the same hash.
    for (const Security& security : universe.securities())
        if (market_type::isIndex(security.marketType))
            made.members_.insert(security.codeNumber(), select(universe, selectionOf(security)));

    made.aShareMarket_ = {QStringLiteral("899002"), market_type::shenzhenIndex, QStringLiteral("沪深A股"), 0, 0, false};
    made.members_.insert(made.aShareMarket_.codeNumber(),
                         select(universe, Selection{{market_type::shenzhenA, market_type::shanghaiA}}));

    std::vector<const Board*> indexed;
    for (const Board& board : boards.boards())
        if (!board.indexCode.isEmpty())
            indexed.push_back(&board);
    // findBoardIndex does a binary search by code number, so the text order of the codes used here
    // must agree with the order of their code numbers.
    std::sort(indexed.begin(), indexed.end(), [](const Board* a, const Board* b) { return a->indexCode < b->indexCode; });
    made.boardIndexes_.reserve(indexed.size());
    for (const Board* board : indexed) {
        made.boardIndexes_.push_back({board->indexCode, market_type::shanghaiIndex, board->name, boardIndexBase, 0, true});
        // The lookup creates an empty list, so a board without known members still counts as an
        // index. The reference is used only within this pass, because a later insertion into the
        // hash may move the lists.
        std::vector<const Security*>& members = made.members_[made.boardIndexes_.back().codeNumber()];
        for (qint32 codeNumber : boards.members(board->subTypeId).value_or(std::vector<qint32>()))
            if (const Security* member = universe.findByCodeNumber(codeNumber))
                members.push_back(member);
    }
    return made;
}

const std::vector<const Security*>* IndexMembers::membersOf(qint32 indexCodeNumber) const
{
    // An index that has no members yields a pointer to an empty list, unlike the null for an
    // unknown number. The pointer leads into this object's hash and must not be kept beyond it.
    const auto found = members_.constFind(indexCodeNumber);
    return found == members_.constEnd() ? nullptr : &*found;
}

const Security* IndexMembers::findBoardIndex(qint32 codeNumber) const
{
    const auto found = std::lower_bound(boardIndexes_.begin(), boardIndexes_.end(), codeNumber,
                                        [](const Security& index, qint32 wanted) { return index.codeNumber() < wanted; });
    // lower_bound stops at the first index not below the wanted number, so a number between two
    // indexes lands on the higher one and has to be rejected. Exchange indexes and the A-share
    // market are not in this list and give null.
    return found != boardIndexes_.end() && found->codeNumber() == codeNumber ? &*found : nullptr;
}

}  // namespace dataserver
