/*
 * Answers from a board's tag alone, or with its parent's tag, which sort key, parent tag, tool bar
 * parameter and name column width the board gets, and splits a page entry's parameter into its
 * parts. The functions keep no state between calls. They test explicit tags and tag ranges in
 * order, so an earlier test wins over a later, more general one.
 */
#include "SectorQuotes/formrules/BoardTags.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/datamodule/BoardRequests.h"
#include "SectorQuotes/tabs/BoardItems.h"

#include <QStringList>

#include <array>

namespace SectorQuotes {

namespace {

constexpr bool BoardTagsWithin(int value, int first, int last) { return value >= first && value <= last; }

// Boards whose file is the checked item's own hint: world indices, the user
// modules, A+H, Hong Kong, futures, foreign exchange and the user sectors.
bool BoardTagsFileIsItemHint(int tag)
{
    return tag == 110 || tag == UserModuleKindTag || tag == 1200 || tag == 1201 || BoardTagsWithin(tag, 1301, 1306)
        || BoardTagsWithin(tag, 1401, 1405) || tag == 1500
        || BoardTagsWithin(tag, FirstUserModuleTag, LastUserModuleTag);
}

// The sector boards' ids without their tag base; the industry boards' "N" ids.
QString BoardTagsSectorCId(int tag)
{
    // Tested before the general sector case, because the subtraction below would give these boards
    // a plain number; a tag without an id text yields an empty CId.
    if (tag > IndustryBoardTagBase)
        return BoardIdText(tag, cdtHQ).value_or(QString());
    return QString::number(tag - BoardTagBase);
}

}  // namespace

TBoardSortKey BoardSortKey(int tag, int groupTag)
{
    if (BoardTagsFileIsItemHint(tag))
        return {u"0"_qs, QString::number(tag), true, IsMyStockBoard(tag)};
    // Shares the parent "0" with the boards above, but both flags stay false, so the file comes
    // from the board file name.
    if (tag == MyStockKindTag)
        return {u"0"_qs, QString::number(tag)};
    const QString CId = tag >= BoardTagBase ? BoardTagsSectorCId(tag) : QString::number(tag);
    return {QString::number(groupTag), CId};
}

int BoardParentTag(int tag, int groupTag, bool hasParent)
{
    // && binds tighter than ||: a tag above BoardTagBase gets groupTag even without a parent,
    // while one from FirstUserModuleTag up to BoardTagBase always gets 0.
    return (hasParent && tag < FirstUserModuleTag) || tag > BoardTagBase ? groupTag : 0;
}

std::optional<QString> ToolBarParam(int pid, int tag)
{
    switch (pid) {
    case 0:
        return tag == 1500 ? u"外汇"_qs : u"股票"_qs;
    case 200:
    case 300:
    case 800:
    case UserModuleKindTag:
        return u"股票"_qs;
    case 100:
        return u"指数"_qs;
    case 500:
        return u"基金"_qs;
    case 600:
        return u"债券"_qs;
    case 1300:
        return u"港股"_qs;
    case 1400:
        return u"期货"_qs;
    default:
        if (BoardTagsWithin(pid, 900, IndustryListGroupTag))
            return u"股票"_qs;
        return std::nullopt;
    }
}

bool IsIndexBoardTag(int tag) { return tag == 101 || tag == 102 || tag == 104 || tag == 105 || tag == 110; }

int NameColumnChars(int tag, int parentTag)
{
    // The same 4 as the final default, but returned here so that the parentTag rule further down
    // cannot widen these boards to 7. With characters 12 pixels wide, 4 gives a column of 5 * 12 +
    // 18 = 78 pixels.
    if (tag == 101 || tag == 102 || tag == 104 || tag == 105 || tag == 201 || tag == 301
        || BoardTagsWithin(tag, 603, 607) || tag == 700 || BoardTagsWithin(tag, 801, 803)
        || BoardTagsWithin(tag, 1401, 1405))
        return 4;
    if (tag == 110 || tag == 1200 || tag == 1201 || tag == 1301 || tag == 1303 || tag == 1304 || tag == 1306)
        return 8;
    if (tag == 202 || tag == 203 || tag == 302 || tag == 303 || tag == 400 || tag == 501
        || BoardTagsWithin(tag, 514, 519) || tag == MyStockKindTag || tag == 2000)
        return 7;
    if (tag == 1302)
        return 10;
    if (tag == 1500)
        return 6;
    if (BoardTagsWithin(parentTag, 901, IndustryListGroupTag) || parentTag == UserModuleKindTag)
        return 7;
    return 4;
}

TPageEntry ParsePageEntry(const QString& param)
{
    // The order is the page number's: 800 is the first caption and 811 the last, so moving an
    // entry changes which board a page opens.
    static const std::array<QString, LastRankingPage - FirstRankingPage + 1> rankingCaptions{
        u"沪深Ａ股"_qs, u"上证Ａ股"_qs, u"上证Ｂ股"_qs, u"上证基金"_qs, u"深证Ａ股"_qs, u"深证Ｂ股"_qs,
        u"深证基金"_qs, u"创业板"_qs,   u"沪深债券"_qs, u"上证指数"_qs, u"深证指数"_qs, u"我的自选"_qs};

    const QStringList elements = param.split(u',');
    TPageEntry entry;
    // The whole parameter must be a number to count as a ranking: "803" gives index 3, 上证基金, while
    // "803,1" converts to 0 and is read as the caption "803" with information tab 1.
    entry.Ranking = param.toInt();
    // elements[0] exists even for an empty parameter, since split then returns one empty string.
    entry.Caption = entry.IsRanking() ? rankingCaptions[std::size_t(entry.Ranking - FirstRankingPage)] : elements[0];
    if (elements.size() > 1)
        entry.InfoTab = elements[1].toInt();
    return entry;
}

}  // namespace SectorQuotes
