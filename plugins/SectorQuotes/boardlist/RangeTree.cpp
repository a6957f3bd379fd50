/*
 * Builds a tree of stock ranges from flat classification tables, and the entries of the range box
 * along with it. LoadSectorSelect reads the ranges and their sub-ranges into rows, hangs the rows
 * under their parents by ID, and last adds boards to the nodes marked as having some. Board IDs
 * are moved up by 100000 or 200000 to tell them from range IDs, and RangeRequestOf relies on those
 * offsets to get the board back. Each load replaces the whole tree, so node pointers from FindNode
 * must not be kept across one.
 */
#include "SectorQuotes/boardlist/RangeTree.h"

#include "classlib/Gbk.h"

#include <algorithm>

namespace SectorQuotes {

namespace {

constexpr qsizetype RangeTreeCaptionBytes = 20;
constexpr int RangeTreeIndustryGroup = 905;
constexpr int RangeTreeHiddenGroup = 1300;
constexpr int RangeTreeMyStocks = 1000;

bool RangeTreeIsAPlusH(int id) { return id == 1200 || id == 1201; }

// The limit counts GBK bytes, not characters of the QString: 20 bytes hold ten Chinese characters
// or twenty ASCII ones. Hence the way to GBK, the cut and the way back.
QString RangeTreeCaption(const QString& name)
{
    return classlib::fromGbk(classlib::truncateGbk(classlib::toGbk(name), RangeTreeCaptionBytes));
}

// A failed query and an empty table look the same from here on. Returning by value lets a
// range-for over the call keep the rows alive for the whole loop.
std::vector<TClassificationRow> RangeTreeRows(TClassificationRows rows)
{
    return rows ? std::move(*rows) : std::vector<TClassificationRow>{};
}

// Applies the same rule as PickListNodeListsNothing, so a sub-range that could list nothing never
// enters the tree. The two have to change together.
bool RangeTreeChildShown(const TNodeDataKind& data)
{
    if (data.ID == 110)
        return false;
    return data.Pid != RangeTreeHiddenGroup || RangeTreeIsAPlusH(data.ID);
}

// A board of a range: the industry group's boards are numbered by what
// follows the first character of their id ("N12" is 200012), the others by
// their id (100000 and up).
int RangeTreeBoardId(int rangeId, const QString& subTypeId)
{
    if (rangeId == RangeTreeIndustryGroup)
        return 200000 + subTypeId.mid(1).toInt();
    return 100000 + subTypeId.toInt();
}

}  // namespace

QString TLocalRangeTables::RangeTableName() const
{
    return ranges_ == TRangeTable::MainCodeType ? QStringLiteral("MainCodeType") : QStringLiteral("MainCodeTypeList");
}

TClassificationRows TLocalRangeTables::TopRanges()
{
    // A placeholder can bind a value but not a table name, so the name, one of two literals, is
    // written into the text while the ID is bound.
    return QueryClassificationRows(
        QStringLiteral("Select * from %1 where MainTypeid = ? order by XH").arg(RangeTableName()), {QStringLiteral("0")});
}

TClassificationRows TLocalRangeTables::SubRanges(const QString& rangeId)
{
    return QueryClassificationRows(QStringLiteral("Select * from %1 where MainTypeid = ?").arg(RangeTableName()),
                                   {rangeId});
}

// Reads MainCodeTypeList whichever table was chosen for the ranges.
TClassificationRows TLocalRangeTables::RangeBoards(const QString& rangeId)
{
    return QueryClassificationRows(QStringLiteral("select * from MainCodeTypeList where Maintypeid = ? order by XH"),
                                   {rangeId});
}

TRangeTree::TRangeTree(std::vector<int> hiddenTops) : hiddenTops_(std::move(hiddenTops)) {}

bool TRangeTree::TopOffered(int id, bool withAPlusH) const
{
    if (std::ranges::find(hiddenTops_, id) != hiddenTops_.end())
        return false;
    return withAPlusH || !RangeTreeIsAPlusH(id);
}

void TRangeTree::LoadSectorSelect(TRangeTables& tables, bool withAPlusH)
{
    // The rows come as each top range followed by its sub-ranges, so the roots and the box entries
    // keep the order of TopRanges.
    const std::vector<TSectorSelectRow> rows = ReadRows(tables);
    roots_.clear();
    entries_ = {{QStringLiteral("所有股票"), AllStocks}};
    for (const TSectorSelectRow& row : rows) {
        if (row.Data.Pid != 0 || !TopOffered(row.Data.ID, withAPlusH))
            continue;
        // The reference holds only for this pass, as the next emplace_back may move the roots.
        TRangeNode& root = roots_.emplace_back(TRangeNode{row.Data, row.Caption, {}});
        std::vector<int> path{root.Data.ID};
        CreateNode(root, rows, path);
        // Range 1000 stays in the tree, where FindNode reaches it, but gets no entry in the range
        // box.
        if (row.Data.ID != RangeTreeMyStocks)
            entries_.push_back({row.Caption, row.Data.ID});
    }
    for (TRangeNode& root : roots_)
        AddBoards(root, tables);
}

int TRangeTree::RangeOfEntry(int index) const
{
    // Entry 0 holds AllStocks itself, so one test covers it together with the -1 a combo box
    // reports when nothing is selected.
    return index > 0 && index < static_cast<int>(entries_.size()) ? entries_[index].ID : AllStocks;
}

// Walks depth first with its own stack. Children are pushed last to first so that the first is
// popped next: a root A with children B and C, followed by a root D, is visited as A, B, C, D.
// With a duplicate ID the earliest in that order wins.
const TRangeNode* TRangeTree::FindNode(int id) const
{
    std::vector<const TRangeNode*> pending;
    for (auto root = roots_.rbegin(); root != roots_.rend(); ++root)
        pending.push_back(&*root);
    while (!pending.empty()) {
        const TRangeNode* node = pending.back();
        pending.pop_back();
        if (node->Data.ID == id)
            return node;
        for (auto child = node->Children.rbegin(); child != node->Children.rend(); ++child)
            pending.push_back(&*child);
    }
    return nullptr;
}

// Reads two levels only. A Pid of 0 marks the top rows, and each sub-range costs one more query to
// learn whether it has boards.
std::vector<TRangeTree::TSectorSelectRow> TRangeTree::ReadRows(TRangeTables& tables)
{
    std::vector<TSectorSelectRow> rows;
    for (const TClassificationRow& top : RangeTreeRows(tables.TopRanges())) {
        const int topId = top.SubTypeId.toInt();
        rows.push_back({{topId, 0, 0, QString()}, RangeTreeCaption(top.TypeName)});
        for (const TClassificationRow& child : RangeTreeRows(tables.SubRanges(top.SubTypeId)))
            rows.push_back({{child.SubTypeId.toInt(), topId, GetChildNode(tables, child.SubTypeId), QString()},
                            RangeTreeCaption(child.TypeName)});
    }
    return rows;
}

int TRangeTree::GetChildNode(TRangeTables& tables, const QString& pid)
{
    // Only the presence of boards is noted; AddBoards reads them again. A failed query counts as
    // no boards.
    return RangeTreeRows(tables.RangeBoards(pid)).empty() ? 1 : -1;
}

// path holds the IDs from the root down to node: a row naming one of them as
// its own would make the classification a cycle, and is left out.
void TRangeTree::CreateNode(TRangeNode& node, const std::vector<TSectorSelectRow>& rows,
                            std::vector<int>& path) const
{
    for (const TSectorSelectRow& row : rows) {
        if (row.Data.Pid != node.Data.ID || !RangeTreeChildShown(row.Data)
            || std::ranges::find(path, row.Data.ID) != path.end())
            continue;
        TRangeNode& child = node.Children.emplace_back(TRangeNode{row.Data, row.Caption, {}});
        if (child.Data.FileName.isEmpty())
            child.Data.FileName = node.Data.FileName;
        // Pushed and popped around the recursion, so path holds ancestors only: a range may appear
        // under two parents, but not below itself.
        path.push_back(child.Data.ID);
        CreateNode(child, rows, path);
        path.pop_back();
    }
}

void TRangeTree::AddBoards(TRangeNode& node, TRangeTables& tables)
{
    // The children go first, so the boards appended below are not walked in turn.
    for (TRangeNode& child : node.Children)
        AddBoards(child, tables);
    // Top ranges carry 0 and ranges without boards 1; neither is queried.
    if (node.Data.MT != -1)
        return;
    for (const TClassificationRow& board : RangeTreeRows(tables.RangeBoards(QString::number(node.Data.ID)))) {
        // Board "N12" of range 905 becomes ID 200012 with Pid 905, from which RangeRequestOf makes
        // type "905" and board "N12".
        const TNodeDataKind data{RangeTreeBoardId(node.Data.ID, board.SubTypeId), node.Data.ID, 0, node.Data.FileName};
        node.Children.push_back({data, board.TypeName, {}});
    }
}

}  // namespace SectorQuotes
