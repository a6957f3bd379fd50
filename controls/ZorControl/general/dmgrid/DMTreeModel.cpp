/*
 * A two-level item model that stores just the column count and the number of children of each
 * top-level row; texts come from the function it is given. Rebuild turns new counts into
 * insertions and removals at the end of each level, so that the view can keep its current row and
 * open nodes among the rows that remain.
 */
#include "ZorControl/general/dmgrid/detail/DMTreeModel.h"

#include <numeric>

namespace ZorControl {

namespace {
// The internal id of a top-level index; a child carries its parent's row plus 1 instead, so a
// child of row 2 has id 3 and parent() leads back to row 2.
constexpr quintptr TopLevel = 0;
}

TDMTreeModel::TDMTreeModel(TTextOf textOf, QObject* parent) : QAbstractItemModel(parent), textOf_(std::move(textOf))
{
}

template <typename Resize>
void TDMTreeModel::resizeRows(const QModelIndex& parent, int count, int wanted, Resize resize)
{
    // Qt requires the change to happen between the begin and end calls. Going from 5 rows to 3
    // removes rows 3 to 4; equal counts send nothing.
    if (wanted < count) {
        beginRemoveRows(parent, wanted, count - 1);
        resize();
        endRemoveRows();
    } else if (wanted > count) {
        beginInsertRows(parent, count, wanted - 1);
        resize();
        endInsertRows();
    }
}

void TDMTreeModel::Rebuild(const std::vector<int>& childCounts)
{
    const int wanted = int(childCounts.size());
    resizeRows({}, int(childCounts_.size()), wanted, [&] { childCounts_.resize(std::size_t(wanted), 0); });
    for (int row = 0; row < wanted; ++row) {
        int& children = childCounts_[std::size_t(row)];
        const int wantedChildren = std::max(childCounts[std::size_t(row)], 0);
        // New top-level rows start with 0 children and get theirs here, once the view knows the
        // parent. topLevelNode skips the range check of index(), which would give an invalid
        // index, meaning the root, while there are no columns.
        resizeRows(topLevelNode(row), children, wantedChildren, [&] { children = wantedChildren; });
    }
}

void TDMTreeModel::SetColumnCount(int count)
{
    count = std::max(count, 0);
    if (count == columnCount_)
        return;
    if (count < columnCount_) {
        beginRemoveColumns({}, count, columnCount_ - 1);
        columnCount_ = count;
        endRemoveColumns();
    } else {
        beginInsertColumns({}, columnCount_, count - 1);
        columnCount_ = count;
        endInsertColumns();
    }
}

int TDMTreeModel::AbsoluteCount() const
{
    // The sum starts from the number of top-level rows: child counts of 2, 0 and 4 give 3 + 6 = 9.
    return std::accumulate(childCounts_.begin(), childCounts_.end(), int(childCounts_.size()));
}

QModelIndex TDMTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : TopLevel);
}

QModelIndex TDMTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == TopLevel)
        return {};
    return topLevelNode(int(child.internalId() - 1));
}

QModelIndex TDMTreeModel::topLevelNode(int row) const
{
    return createIndex(row, 0, TopLevel);
}

int TDMTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(childCounts_.size());
    // A child has no rows of its own, which ends the tree at two levels. By Qt's convention the
    // children hang under column 0.
    if (parent.internalId() != TopLevel || parent.column() != 0 || parent.row() >= int(childCounts_.size()))
        return 0;
    return childCounts_[std::size_t(parent.row())];
}

int TDMTreeModel::columnCount(const QModelIndex&) const
{
    return columnCount_;
}

QVariant TDMTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return textOf_(index);
}

}  // namespace ZorControl
