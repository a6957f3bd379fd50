/*
 * Builds the category tree of the overlay chooser from the user database and translates a chosen
 * node back into the source of its stocks. BuildCategoryTree reads the top level, then the
 * children of each class, and hangs the user modules and concept boards below their nodes. The
 * state index ties both halves together: the number given to a node while building is what
 * StocksOfNode later decodes, so the number ranges must be changed in both places.
 */
#include "IntradayChartL2/overlay/CategoryTree.h"

#include "IntradayChartL2/parts/RelatedTypeLists.h"

#include "classlib/ClientDataSet.h"

namespace IntradayChartL2 {

namespace {

const QString TopLevelSql = QStringLiteral("Select * from MainCodeType where MainTypeid = ? order by XH");
// In the order the table keeps them, as the top level and the concepts are read.
const QString ChildrenSql = QStringLiteral("Select * from MainCodeTypeList where MainTypeid = ? order by XH");
const QString ConceptBoardsSql = QStringLiteral("select * from MainCodeTypeList where Maintypeid = ? order by XH");
const QString TopLevelMainType = QStringLiteral("0");
constexpr int ConceptBoardsId = 905;
constexpr int ConceptBoardBase = 200000;

bool isSkippedTopLevel(int id)
{
    // A class skipped here is left out with its whole subtree, because its children are then not
    // read either.
    return id == 1300 || id == 1400 || id == 1500;
}

bool isSkippedChild(int id)
{
    return id == 110 || id == 1200 || (id >= 1301 && id <= 1306) || (id >= 1401 && id <= 1405);
}

TCategoryNode categoryNode(const QString& caption, int stateIndex, const QString& data = {})
{
    return {caption, stateIndex, data, {}};
}

// Splits at the first "=" only: "a=b=c" gives the caption "a" and the value "b=c", and a line
// without "=" becomes a caption with no value. The modules share the custom node's state index,
// which is how StocksOfNode recognises them.
void addModules(TCategoryNode& custom, const QStringList& modules)
{
    for (const QString& line : modules) {
        const qsizetype equals = line.indexOf(u'=');
        custom.children.push_back(
            categoryNode(equals < 0 ? line : line.left(equals), custom.stateIndex, equals < 0 ? QString() : line.mid(equals + 1)));
    }
}

void addConceptBoards(TCategoryNode& parent, const TCategoryQuery& query)
{
    // Drops the first character of the sub type and adds the base, so "N07" becomes 200007;
    // StocksOfNode reverses this.
    for (const TCategoryRow& row : query(ConceptBoardsSql, QString::number(ConceptBoardsId)))
        parent.children.push_back(categoryNode(row.typeName, ConceptBoardBase + row.subTypeId.mid(1).toInt()));
}

void addChildren(std::vector<TCategoryNode>& tree, const QString& mainTypeId, const TCategoryQuery& query)
{
    for (const TCategoryRow& row : query(ChildrenSql, mainTypeId)) {
        const int id = row.oldSubId.toInt();
        if (isSkippedChild(id))
            continue;
        // Looked up anew for each row, as pushing nodes can move their siblings and leave older
        // pointers dangling. A row whose parent is not in the tree is dropped.
        TCategoryNode* parent = SearchParentNode(tree, row.mainTypeId.toInt());
        if (!parent)
            continue;
        parent->children.push_back(categoryNode(row.typeName, id));
        if (id == ConceptBoardsId)
            addConceptBoards(parent->children.back(), query);
    }
}

// Depth first, a node before its children. The custom node is therefore found before the modules
// that share its index. The pointer holds only until the vector around the node changes.
TCategoryNode* searchIn(std::vector<TCategoryNode>& nodes, int stateIndex)
{
    for (TCategoryNode& node : nodes) {
        if (node.stateIndex == stateIndex)
            return &node;
        if (TCategoryNode* found = searchIn(node.children, stateIndex))
            return found;
    }
    return nullptr;
}

// The fixed boards of some top-level classes.
std::optional<std::pair<int, int>> fixedBoard(int stateIndex)
{
    // Gives the main and sub ids to request in place of the node's own: 600, for example, asks for
    // board 603 of main type 600.
    switch (stateIndex) {
    case 100: return std::pair{100, 101};
    case 200: return std::pair{200, 201};
    case 300: return std::pair{300, 301};
    case 500: return std::pair{500, 501};
    case 600: return std::pair{600, 603};
    case 800: return std::pair{800, 801};
    case 900: return std::pair{800, 901};
    case 1300: return std::pair{1300, 1301};
    default: return std::nullopt;
    }
}

QString parentText(const TCategoryNodeRef& node)
{
    return node.parentStateIndex ? QString::number(*node.parentStateIndex) : QString();
}

TNodeStocks board(const QString& mainId, const QString& subId)
{
    return {TNodeStocks::Kind::Board, {}, mainId, subId};
}

}  // namespace

std::vector<TCategoryRow> ReadCategoryRows(const QString& sql, const QString& value)
{
    std::vector<TCategoryRow> rows;
    std::optional<classlib::ClientDataSet> table = QueryUserData(sql, {value});
    if (!table)
        return rows;
    const auto text = [&](const char* field) { return table->fieldByName(QString::fromLatin1(field)).asString(); };
    // A table without an OLDSUBID column gives an empty text there, which does not stop the read.
    for (table->first(); !table->eof(); table->next())
        rows.push_back({text("MAINTYPEID"), text("SUBTYPEID"), text("TYPENAME"),
                        table->fieldIndex(QStringLiteral("OLDSUBID")) >= 0 ? text("OLDSUBID") : QString()});
    return rows;
}

std::vector<TCategoryNode> BuildCategoryTree(const TCategoryQuery& query, const QStringList& modules)
{
    std::vector<TCategoryNode> tree;
    for (const TCategoryRow& row : query(TopLevelSql, TopLevelMainType)) {
        const int id = row.subTypeId.toInt();
        if (isSkippedTopLevel(id))
            continue;
        tree.push_back(categoryNode(row.typeName, id));
        if (id == CustomCategoryId)
            addModules(tree.back(), modules);
        // Must follow the push above, since the children look for their parent in the tree.
        addChildren(tree, row.subTypeId, query);
    }
    return tree;
}

TCategoryNode* SearchParentNode(std::vector<TCategoryNode>& tree, int stateIndex)
{
    return searchIn(tree, stateIndex);
}

TNodeStocks StocksOfNode(const TCategoryNodeRef& node)
{
    const int id = node.stateIndex;
    if (id == CustomCategoryId) {
        // The custom node has no value itself, so it falls back on the node after it, its first
        // module. With no module there either, the result is of kind None.
        const QString module = node.data.isEmpty() ? node.nextData : node.data;
        return module.isEmpty() ? TNodeStocks{} : TNodeStocks{TNodeStocks::Kind::Module, module, {}, {}};
    }
    // The ranges are tested before the fixed boards and the general case. Under parent 500, 100007
    // would give main "500" and sub "7".
    if (id >= 100000 && id <= 100100)
        return board(parentText(node), QString::number(id - 100000));
    // Padded to at least two digits: 200007 gives "N07" and 200123 gives "N123".
    if (id >= ConceptBoardBase && id <= 300000)
        return board(parentText(node), QStringLiteral("N%1").arg(id - ConceptBoardBase, 2, 10, QLatin1Char('0')));
    if (const auto fixed = fixedBoard(id))
        return board(QString::number(fixed->first), QString::number(fixed->second));
    // A missing parent and a parent numbered 0 both give an empty main id.
    const int mainId = node.parentStateIndex.value_or(0);
    return board(mainId == 0 ? QString() : QString::number(mainId), QString::number(id));
}

}  // namespace IntradayChartL2
