#pragma once

// The stock ranges of the my-stock editor: all A and B shares, or a range of
// the local security classification (MainCodeType and MainCodeTypeList of the
// user database) with its sub-ranges and boards.

#include "SectorQuotes/tabs/Classification.h"

#include <QString>

#include <vector>

namespace SectorQuotes {

// The classification queries the ranges are built from.
class TRangeTables {
public:
    virtual ~TRangeTables() = default;
    // MainCodeType rows with MainTypeid '0', ordered by XH.
    virtual TClassificationRows TopRanges() = 0;
    // MainCodeType rows under a range, in the order the database returns them.
    virtual TClassificationRows SubRanges(const QString& rangeId) = 0;
    // MainCodeTypeList rows (the boards) of a range, ordered by XH.
    virtual TClassificationRows RangeBoards(const QString& rangeId) = 0;
};

// The tables of the user database, through bound queries.
class TLocalRangeTables final : public TRangeTables {
public:
    // The table the ranges and sub-ranges are read from: MainCodeType, or
    // MainCodeTypeList for the older group editor, which reads every level there.
    enum class TRangeTable { MainCodeType, MainCodeTypeList };

    explicit TLocalRangeTables(TRangeTable ranges = TRangeTable::MainCodeType) : ranges_(ranges) {}

    TClassificationRows TopRanges() override;
    TClassificationRows SubRanges(const QString& rangeId) override;
    TClassificationRows RangeBoards(const QString& rangeId) override;

private:
    QString RangeTableName() const;

    TRangeTable ranges_;
};

// What a range node carries.
struct TNodeDataKind {
    int ID = 0;
    int Pid = 0;  // the parent range's ID, 0 at the top
    // 0 at the top; below it 1 for a range without boards, -1 for one with.
    int MT = 0;
    QString FileName;  // the board list file, empty for the classification's ranges

    friend bool operator==(const TNodeDataKind&, const TNodeDataKind&) = default;
};

struct TRangeNode {
    TNodeDataKind Data;
    QString Caption;
    std::vector<TRangeNode> Children;
};

// An entry of the range box: the caption and the range's ID.
struct TRangeEntry {
    QString Caption;
    int ID = 0;

    friend bool operator==(const TRangeEntry&, const TRangeEntry&) = default;
};

class TRangeTree {
public:
    // The range box's first entry, all A and B shares.
    static constexpr int AllStocks = -1;

    // The top-level ranges the my-stock editor leaves out.
    static std::vector<int> EditorHiddenTops() { return {1400, 1500, 1100, 100, 1300, 700, 900}; }

    // hiddenTops: the top-level ranges left out of the tree and the range box.
    explicit TRangeTree(std::vector<int> hiddenTops = EditorHiddenTops());

    // Builds the ranges; withAPlusH offers the A+H ranges 1200 and 1201. A
    // failed query gives no rows.
    void LoadSectorSelect(TRangeTables& tables, bool withAPlusH);

    const std::vector<TRangeNode>& Roots() const { return roots_; }
    // "所有股票" with AllStocks, then one entry per top-level range offered.
    const std::vector<TRangeEntry>& Entries() const { return entries_; }
    // The range of a range-box entry; AllStocks for entry 0 or an index out of range.
    int RangeOfEntry(int index) const;
    // The first node with that ID in tree order; nullptr when there is none.
    const TRangeNode* FindNode(int id) const;

private:
    struct TSectorSelectRow {
        TNodeDataKind Data;
        QString Caption;
    };

    static std::vector<TSectorSelectRow> ReadRows(TRangeTables& tables);
    static int GetChildNode(TRangeTables& tables, const QString& pid);
    void CreateNode(TRangeNode& node, const std::vector<TSectorSelectRow>& rows, std::vector<int>& path) const;
    static void AddBoards(TRangeNode& node, TRangeTables& tables);

    bool TopOffered(int id, bool withAPlusH) const;

    std::vector<int> hiddenTops_;
    std::vector<TRangeNode> roots_;
    std::vector<TRangeEntry> entries_;
};

}  // namespace SectorQuotes
