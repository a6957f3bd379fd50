/*
 * Turns a parent id and a board id into the list of securities on that page. A market board is
 * tried first, then the page of board indexes, then a table of rules that filter the universe by
 * market type, code prefix and risk warning. An empty list means a known page without securities,
 * while nullopt means an unknown page. The lists hold plain pointers and own nothing, so they are
 * good only as long as the securities they point to.
 */
#include "DataServer/market/QuotePages.h"

#include "DataServer/market/Boards.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"

#include "ZorCommandKey/QuoteClassification.h"

#include <algorithm>
#include <initializer_list>

namespace dataserver {
namespace {

// A page drawn from the universe: securities of some market types whose codes
// start with one of the prefixes (any code without), or only those under risk
// warning. A parent id of 0 matches any parent.
struct PageRule {
    quint32 parentId;
    int boardId;
    // An initializer_list only refers to its values. They last here because the lists are written
    // in place in pageRules, which lives as long as the program.
    std::initializer_list<int> marketTypes;
    std::initializer_list<const char*> prefixes = {};
    bool riskWarned = false;
};

// Fields left out of a row take any code and no risk filter. Rows 801 and 802 spell out an empty
// prefix list so that true lands in riskWarned.
const PageRule pageRules[] = {
    {100, 101, {19}},
    {100, 102, {9}},
    {100, 103, {9, 19}},
    {100, 104, {9, 19}, {"0003", "0008", "0009", "399300", "3999"}},
    {200, 201, {10}},
    {200, 202, {0}},
    {200, 203, {0, 10}},
    {300, 301, {11}},
    {300, 302, {1}},
    {300, 303, {1, 11}},
    {0, 400, {0}, {"002"}},
    {0, 2000, {0}, {"300", "301", "302", "303", "304", "305", "306", "307", "308", "309"}},
    {500, 501, {2, 12}},
    {500, 502, {12}},
    {500, 503, {2}},
    {500, 514, {12}, {"510", "512", "513", "514", "515", "516", "517", "518", "588"}},
    {500, 515, {2}, {"159"}},
    {500, 516, {12}, {"511"}},
    {500, 517, {12}, {"519"}},
    {500, 518, {2}, {"16"}},
    {500, 519, {2, 12}, {"18", "50"}},
    {600, 601, {3, 4, 5}},
    {600, 602, {13, 14, 15}},
    {600, 603, {3, 4, 5, 13, 14, 15}},
    {600, 604, {4, 14}},
    {600, 605, {5, 15}},
    {600, 606, {13}},
    {600, 607, {3}},
    {0, 700, {8, 18}},
    {800, 801, {10}, {}, true},
    {800, 802, {0}, {}, true},
    {0, 803, {7, 17}},
};
constexpr quint32 indexParent = 100;
constexpr int bothExchangesIndexPage = 103;
// This page has no row in pageRules, since its securities come from the index members and not from
// the universe.
constexpr int boardIndexPage = 105;

bool matches(const Security& security, const PageRule& rule)
{
    if (std::find(rule.marketTypes.begin(), rule.marketTypes.end(), security.marketType) == rule.marketTypes.end())
        return false;
    if (rule.riskWarned && !security.riskWarned())
        return false;
    // Under page 104 the code 000300 passes by its prefix 0003, while 000001 matches no prefix and
    // is left out.
    return rule.prefixes.size() == 0 ||
           std::any_of(rule.prefixes.begin(), rule.prefixes.end(),
                       [&](const char* prefix) { return security.code.startsWith(QLatin1String(prefix)); });
}

std::vector<const Security*> drawn(const Universe& universe, const PageRule& rule)
{
    std::vector<const Security*> members;
    // Must loop by reference: the address of a copy would dangle after its turn. The page keeps
    // the universe's order.
    for (const Security& security : universe.securities())
        if (matches(security, rule))
            members.push_back(&security);
    return members;
}

void appendBoardIndexes(const MarketQuotes& quotes, std::vector<const Security*>& page)
{
    for (const Security& index : quotes.indexMembers().boardIndexes())
        page.push_back(&index);
}

std::vector<const Security*> boardMembers(const MarketQuotes& quotes, const Board& board)
{
    std::vector<const Security*> members;
    // A board with no member list gives an empty page, and codes that the quotes do not know are
    // dropped.
    for (qint32 codeNumber : quotes.market().boards().members(board.subTypeId).value_or(std::vector<qint32>()))
        if (const Security* member = quotes.findByCodeNumber(codeNumber))
            members.push_back(member);
    return members;
}

}  // namespace

std::optional<std::vector<const Security*>> quotePageMembers(const MarketQuotes& quotes, quint32 parentId,
                                                             QStringView boardId, QString* error)
{
    // A board id that no board bears falls through to the numbered pages, so 400 under such a
    // parent can still give page 400.
    if (ZorCommandKey::classification::holdsMarketBoards(parentId)) {
        if (const Board* board = quotes.market().boards().find(BoardKind(parentId), boardId))
            return boardMembers(quotes, *board);
    }
    bool isNumber = false;
    // Text that is no number converts to 0, so isNumber has to be checked along with the value.
    const int number = boardId.toInt(&isNumber);
    if (isNumber && parentId == indexParent && number == boardIndexPage) {
        std::vector<const Security*> indexes;
        appendBoardIndexes(quotes, indexes);
        return indexes;
    }
    for (const PageRule& rule : pageRules) {
        // A row with parent 0 skips the parent check: board 700 is found under whichever parent
        // was asked for.
        if (!isNumber || rule.boardId != number || (rule.parentId != 0 && rule.parentId != parentId))
            continue;
        std::vector<const Security*> page = drawn(quotes.market().universe(), rule);
        // The terminal's own list of both exchanges' indexes is every index of its code table.
        if (rule.parentId == indexParent && rule.boardId == bothExchangesIndexPage)
            appendBoardIndexes(quotes, page);
        return page;
    }
    // The caller may pass null for the error; it is written only when no page was found.
    if (error)
        *error = QStringLiteral("no quote page %1 under %2").arg(boardId.toString()).arg(parentId);
    return std::nullopt;
}

}  // namespace dataserver
