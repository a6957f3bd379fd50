#pragma once

#include "ZorControl_export.h"

#include <QAbstractItemModel>

#include <functional>
#include <vector>

namespace ZorControl {

// The nodes of a data-model tree list: top-level nodes, each with child
// nodes, and nothing else. Nodes carry no data: a cell's text is asked of
// TextOf when the view wants it, and a node stands for the record at its
// position. Rebuilding adds or removes nodes at the ends only, so the nodes
// that stay keep their state in the view.
class ZORCONTROL_EXPORT TDMTreeModel : public QAbstractItemModel {
public:
    using TTextOf = std::function<QString(const QModelIndex& node)>;

    explicit TDMTreeModel(TTextOf textOf, QObject* parent = nullptr);

    // One entry per top-level node: its number of children.
    void Rebuild(const std::vector<int>& childCounts);
    void Clear() { Rebuild({}); }
    void SetColumnCount(int count);
    // The nodes at both levels.
    int AbsoluteCount() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // Grows or shrinks the rows under parent, at their end, from count to wanted.
    template <typename Resize>
    void resizeRows(const QModelIndex& parent, int count, int wanted, Resize resize);

    // The parent of a top-level node's children, whether or not there are
    // columns: the children change under it even while there are none.
    QModelIndex topLevelNode(int row) const;

    TTextOf textOf_;
    // Children per top-level node; a child's internal id is its parent's row + 1.
    std::vector<int> childCounts_;
    int columnCount_ = 0;
};

}  // namespace ZorControl
