/*
 * Turns a range ID into lines of code text and name. The ID leads to a market-type list or to the
 * boards of a tree node; each board becomes a request, the code service's packet is split into
 * codes, and the codes become lines_. Every fill starts from an empty lines_, and typed digits are
 * applied to a fresh fill, so the lines never depend on what was typed before. ShowPickLines
 * copies finished lines into a widget and needs no TPickList.
 */
#include "SectorQuotes/boardlist/PickList.h"

#include "GraphKit/listgrids/IndustryBoards.h"
#include "SectorQuotes/boardlist/CodeTexts.h"
#include "SectorQuotes/boardlist/RangeTree.h"
#include "SectorQuotes/mystocks/MyStockServices.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "classlib/gui/BusyCursor.h"

#include <QListWidget>

#include <algorithm>

namespace SectorQuotes {

namespace {

// Shanghai A, Shanghai B, Shenzhen A and Shenzhen B shares.
const std::vector<int> PickListAllStockTypes{10, 11, 0, 1};
constexpr int PickListGroupedRange = 900;

// -1 stands for a range that is no market type, so callers test for >= 0.
int PickListMarketTypeOf(int rangeId)
{
    if (rangeId == 1200)
        return 30;
    if (rangeId == 1201)
        return 33;
    return -1;
}

// A node with ID 1301 and Pid 1300 lists nothing, while 1200 under the same parent passes because
// it has a market type.
bool PickListNodeListsNothing(const TNodeDataKind& node)
{
    return node.ID == 110 || (node.Pid == 1300 && PickListMarketTypeOf(node.ID) < 0);
}

QStringList PickListCodeTexts(const QByteArray& packet)
{
    // Skipping empty parts matters because an empty code would become number 0 in toInt.
    return GraphKit::BoardCodeList(packet).split(u',', Qt::SkipEmptyParts);
}

}  // namespace

TRangeRequest RangeRequestOf(const TNodeDataKind& node)
{
    if (const int marketType = PickListMarketTypeOf(node.ID); marketType >= 0)
        return TMarketTypeRequest{marketType};
    const QString type = QString::number(node.Pid);
    // Tested before the 100000 case, which these IDs would also satisfy. ID 200005 gives board
    // "N05", the id from which RangeTreeBoardId made that number.
    if (node.ID >= 200000)
        return TBoardDataRequest{type, QStringLiteral("N%1").arg(node.ID - 200000, 2, 10, QLatin1Char('0')), QString()};
    if (node.ID >= 100000)
        return TBoardDataRequest{type, QString::number(node.ID - 100000), node.FileName};
    return TBoardDataRequest{type, QString::number(node.ID), QString()};
}

bool IsKeyCodeKey(QChar key) { return key == u'\b' || (key >= u'0' && key <= u'9'); }

TPickList::TPickList(const TRangeTree& ranges, ZorPlugInterface::ICodeNumServices& codes, TMyStockServices& groups)
    : ranges_(ranges), codes_(codes), groups_(groups)
{
}

void TPickList::FillStock(int rangeId, const QString& keyCode)
{
    // Cleared before any lookup, so an unknown range leaves an empty list and not the lines of the
    // previous one.
    lines_.clear();
    // keyCode narrows only this branch; the other ranges are filled whole and narrowed by
    // KeyCodeChanged.
    if (rangeId == TRangeTree::AllStocks) {
        FillAllStocks(keyCode);
        return;
    }
    // Decided before the tree is searched, so 1200 and 1201 fill even when the tree was built
    // without them.
    if (const int marketType = PickListMarketTypeOf(rangeId); marketType >= 0) {
        FillMarketType(marketType);
        return;
    }
    const TRangeNode* node = ranges_.FindNode(rangeId);
    if (!node)
        return;
    // A range without children is its own board; the loop below then has nothing to do.
    if (node->Children.empty())
        FillListBoxOfFileNode(*node);
    for (const TRangeNode& child : node->Children) {
        // The boards of range 900 sit one level deeper, under its groups.
        if (rangeId != PickListGroupedRange || child.Children.empty()) {
            FillListBoxOfFileNode(child);
            continue;
        }
        for (const TRangeNode& grandchild : child.Children)
            FillListBoxOfFileNode(grandchild);
    }
}

void TPickList::KeyCodeChanged(int rangeId, const QString& keyCode)
{
    // Refilled first because narrowing erases lines: going from "600" back to "60" has to bring
    // back those dropped before.
    FillStock(rangeId, keyCode);
    const QString typed = keyCode.trimmed();
    if (typed.isEmpty())
        return;
    // The digits may stand anywhere in the six characters, so "00" keeps both 000001 and 600012.
    // The cut at six keeps digits further along the line from matching.
    std::erase_if(lines_, [&typed](const TPickLine& line) { return !QStringView(line.Text).left(6).contains(typed); });
}

std::vector<int> TPickList::GetHQStockCodeNumList(const TNodeDataKind& node) const
{
    return GetStockCodeNumListFormDataSet(RequestData(RangeRequestOf(node)));
}

std::vector<int> TPickList::GetStockCodeNumListFormDataSet(const QByteArray& packet) const
{
    std::vector<int> codes;
    for (const QString& code : PickListCodeTexts(packet))
        if (!codes_.GetCodeName(code).isEmpty())
            codes.push_back(code.toInt());
    return codes;
}

void TPickList::AddLine(int codeNum) { AddLine(codeNum, PickCodeText(codeNum)); }

void TPickList::AddLine(int codeNum, const QString& codeText)
{
    lines_.push_back({OneStockItemList(codeText, codes_.GetCodeName(codeNum)), codeNum});
}

void TPickList::FillAllStocks(const QString& keyCode)
{
    for (int codeNum : codes_.GetCodeListByMarketTypes(PickListAllStockTypes)) {
        const QString codeText = PickCodeText(codeNum);
        if (keyCode.isEmpty() || codeText.contains(keyCode))
            AddLine(codeNum, codeText);
    }
}

void TPickList::FillMarketType(int marketType)
{
    // Names are not checked here, so a code unknown to the service still gets a line, unlike the
    // codes of a board.
    for (const QString& code : PickListCodeTexts(codes_.GetCodeListDataFromMarketType(marketType)))
        AddLine(code.toInt());
}

void TPickList::FillListBoxOfFileNode(const TRangeNode& node)
{
    if (PickListNodeListsNothing(node.Data))
        return;
    // Range 1000 is the user's own group and comes from the group service; no board request is
    // made for it.
    const std::vector<int> codes = node.Data.ID == 1000 ? groups_.GroupCodes(QStringLiteral("OptionalStock"))
                                                        : GetHQStockCodeNumList(node.Data);
    for (int codeNum : codes)
        AddLine(codeNum);
}

QByteArray TPickList::RequestData(const TRangeRequest& request) const
{
    if (const auto* market = std::get_if<TMarketTypeRequest>(&request))
        return codes_.GetCodeListDataFromMarketType(market->MarketType);
    // The variant has just two alternatives, so std::get cannot throw once the market type is
    // ruled out.
    const auto& board = std::get<TBoardDataRequest>(request);
    return codes_.GetBoardData(board.Type, board.Board, board.FileName);
}

void ShowPickLines(QListWidget& box, const std::vector<TPickLine>& lines)
{
    const classlib::TBusyCursor hourglass;
    box.setUpdatesEnabled(false);
    box.clear();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const TPickLine& line : lines)
        texts << line.Text;
    // Added before the model's signals are blocked, since the view has to learn of the new rows.
    box.addItems(texts);
    {
        // The view shows no code number: telling it of each would cost more
        // than adding the lines.
        const QSignalBlocker quiet(box.model());
        // Row and line index agree because the box was emptied and filled in order; a box that
        // sorts its items would pair texts with the wrong numbers.
        for (int row = 0; row < box.count(); ++row)
            box.item(row)->setData(Qt::UserRole, lines[row].CodeNum);
    }
    box.setUpdatesEnabled(true);
}

}  // namespace SectorQuotes
