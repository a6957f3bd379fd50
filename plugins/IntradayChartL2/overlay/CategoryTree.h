#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace IntradayChartL2 {

// The category tree of the overlay chooser: the market classes and boards of
// the local category tables and the user's own modules. A node's state index
// is its identifier; a module node also carries the module's value (the name
// of a stock group).
struct TCategoryNode {
    QString caption;
    int stateIndex = 0;
    QString data;
    std::vector<TCategoryNode> children;
};

// One row of a category table, its fields as texts.
struct TCategoryRow {
    QString mainTypeId;
    QString subTypeId;
    QString typeName;
    QString oldSubId;
};

// Runs a category query with its one bound value.
using TCategoryQuery = std::function<std::vector<TCategoryRow>(const QString& sql, const QString& value)>;

// The rows of a query of the user database (UserDataServices); none without it.
std::vector<TCategoryRow> ReadCategoryRows(const QString& sql, const QString& value);

// The tree read through query; modules are the "name=value" lines of the user
// modules, placed under the custom node.
std::vector<TCategoryNode> BuildCategoryTree(const TCategoryQuery& query,
                                                                     const QStringList& modules);

// The first node in tree order with the state index; none when absent.
TCategoryNode* SearchParentNode(std::vector<TCategoryNode>& tree, int stateIndex);

// Where the securities of a node come from: a user module or a board request.
struct TNodeStocks {
    enum class Kind { None, Module, Board };
    Kind kind = Kind::None;
    QString module;
    QString mainId;
    QString subId;
    friend bool operator==(const TNodeStocks&, const TNodeStocks&) = default;
};

// A node of the tree: its state index, its parent's (none at the top), its
// data and the data of the node after it in tree order.
struct TCategoryNodeRef {
    int stateIndex = 0;
    std::optional<int> parentStateIndex;
    QString data;
    QString nextData;
};

TNodeStocks StocksOfNode(const TCategoryNodeRef& node);

// The custom node, whose children are the user modules.
constexpr int CustomCategoryId = 1100;

}  // namespace IntradayChartL2
