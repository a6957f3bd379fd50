#pragma once

#include "SectorQuotes/processors/GridDataItems.h"

#include "QuoteStore/snapshots/GridRows.h"

#include <QByteArrayView>
#include <QHashFunctions>
#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace classlib {
class ClientDataSet;
}

namespace SectorQuotes {

template <typename Item>
struct TGridDataKind;

// A table built from a whole downloaded file: keeps one item per security of
// every file taken in (a code missing from a newer file keeps its older item),
// lists the items of the current board in board order, sorts them by a column
// and cuts the display lines of the rows on screen. The finance, statistics
// and main-trace tables differ only in their item and its data (fields,
// cells, columns; see detail/GridDataKind.h).
template <typename Item>
class TGridDataItemsProc {
public:
    TGridDataItemsProc();

    // Take a file in; false when there is none. A file that is no data
    // packet, or whose records lack a field of the table or hold a value that
    // does not read, changes nothing: it is reported to DebugServers and
    // false returned.
    bool LoadFromDataSet(const QString& fileName);
    // The same for a file that arrived as bytes; a null stream is none.
    bool LoadFromStream(QByteArrayView stream);
    bool InLoadDataset(classlib::ClientDataSet& dataSet, QString* error);

    // The board's code numbers: the items become the board's items in this
    // order, now or when the first file is taken in. The sort stays.
    void SetCodeList(const std::vector<int>& codeList);

    // Sorts by the column of colId (an id without a column keeps the order)
    // and remembers the sort; the same sort again does nothing.
    void Sort(int colId, bool isDescending);
    // Back to board order.
    void UnSort();

    // The lines of count items from fromPos (-1 for the first; count -1 for all
    // to the end), with the table's header, into result. False, and result
    // left alone, when fromPos lies beyond the items or count is 0.
    bool GetDisplayCells(int fromPos, int count, QuoteStore::TRawGridData& result);

    int Count() const { return int(items_.size()); }
    bool Loaded() const { return loaded_; }
    const std::vector<Item>& Items() const { return items_; }

private:
    // Reads the file, or the packet when fileName is empty, and takes it in.
    bool LoadGuarded(const QString& routine, const QString& fileName, QByteArrayView packet);
    QuoteStore::TGridLine DisplayLine(const Item& item, int position) const;

    const TGridDataKind<Item>& kind_;
    std::vector<Item> items_;
    std::unordered_map<QString, Item> dict_;  // by CodeNum; nothing walks it in key order
    QuoteStore::TRawGridData rawGridData_;
    bool loaded_ = false;
    std::optional<std::vector<int>> boardCodeList_;
    bool isSort_ = false;
    int colId_ = 0;
    bool isDescending_ = false;
};

using TAccountGridData2ItemsProc = TGridDataItemsProc<TAccountGridData2Item>;
using TStatGridData2ItemsProc = TGridDataItemsProc<TStatGridData2Item>;
using TMHTGridData2ItemsProc = TGridDataItemsProc<TMHTGridDataItem>;

extern template class TGridDataItemsProc<TAccountGridData2Item>;
extern template class TGridDataItemsProc<TStatGridData2Item>;
extern template class TGridDataItemsProc<TMHTGridDataItem>;

}  // namespace SectorQuotes
