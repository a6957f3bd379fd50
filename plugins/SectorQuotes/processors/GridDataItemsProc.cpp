/*
 * Reads a whole table file into items, one per security, and serves the items of the current board
 * as formatted display lines. A load parses every record before it merges them into a map keyed by
 * code number; the visible list is then copied out of that map in the order of the stored board
 * codes. Sorting rearranges only the visible list, so board order can be rebuilt from the map and
 * the codes at any time. What to read, show and sort by comes from the kind's data, which lets one
 * template serve the three item types.
 */
#include "SectorQuotes/processors/GridDataItemsProc.h"

#include "SectorQuotes/processors/FileCodeNum.h"
#include "SectorQuotes/processors/detail/GridDataKind.h"
#include "SectorQuotes/processors/detail/QuickSortOrder.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/ClientDataSet.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"
#include "classlib/Gbk.h"
#include "classlib/Paths.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace SectorQuotes {

namespace {

// The package name given with each guarded call and each error report below.
const QString ProcPackage = QStringLiteral("SectorQuotes");

// Merges several lambdas into one visitor for std::visit, which picks the handler by the type of
// the variant's current alternative. An alternative that no handler accepts fails to compile, so a
// new member type can't be forgotten.
template <typename... Ts>
struct ProcOverloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
ProcOverloaded(Ts...) -> ProcOverloaded<Ts...>;

// The month is worked out from the stored days since 1899-12-30 (China
// time): a date-time object per record costs more than the rest of the record.
QString ProcReportMark(const classlib::Field& reportDate)
{
    if (reportDate.isNull())
        return {};
    // The fraction of the stored number is the time of day and is dropped: 45382.75 becomes 45382,
    // which is 2024-03-31 and so gives the March mark.
    const double days = std::floor(reportDate.asFloat());
    constexpr double DaysOfTenThousandYears = 3652500;
    // Written as a negated "less than" so that NaN, for which every comparison is false, is turned
    // away too. The bound also keeps the cast to qint64 and the date arithmetic in range.
    if (!(std::abs(days) < DaysOfTenThousandYears))
        return {};
    switch (QDate(1899, 12, 30).addDays(qint64(days)).month()) {
    case 3: return QStringLiteral("①");
    case 6: return QStringLiteral("②");
    case 9: return QStringLiteral("③");
    case 12: return QStringLiteral("④");
    default: return {};
    }
}

// Reads one field of the current record into the item.
template <typename Item>
void ProcReadField(Item& item, const classlib::Field& field, const TFileField<Item>& fileField)
{
    // The type of the item member decides how the field is read. The scale applies to double and
    // float members only; a float is scaled in double precision and narrowed last. Integers, texts
    // and report marks ignore it.
    std::visit(ProcOverloaded{
                   [&](double Item::*member) { item.*member = field.asFloat() * fileField.scale; },
                   [&](float Item::*member) { item.*member = float(field.asFloat() * fileField.scale); },
                   [&](int Item::*member) { item.*member = field.asInteger(); },
                   [&](QString Item::*member) { item.*member = field.asString(); },
                   [&](TReportMark<Item> mark) { item.*mark.member = ProcReportMark(field); },
               },
               fileField.member);
}

// The field indexes of the code, the market and the kind's fields, in that
// order; throws the dataset's field error for a missing one.
template <typename Item>
std::vector<int> ProcFieldIndexes(const classlib::ClientDataSet& dataSet, const TGridDataKind<Item>& kind)
{
    // The names are looked up once per load, so the record loop works with plain indexes. A
    // missing field throws here, before a single record is read.
    std::vector<int> indexes{dataSet.fieldByName(kind.codeField).index(),
                             dataSet.fieldByName(kind.marketField).index()};
    for (const TFileField<Item>& fileField : kind.fileFields)
        indexes.push_back(dataSet.fieldByName(fileField.name).index());
    return indexes;
}

// Reads all records into a fresh list and touches no processor state, so an exception halfway
// through loses only this list.
template <typename Item>
std::vector<Item> ProcReadItems(classlib::ClientDataSet& dataSet, const TGridDataKind<Item>& kind)
{
    const std::vector<int> indexes = ProcFieldIndexes(dataSet, kind);
    // Without the code service the items are still built; their names just stay empty.
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    std::vector<Item> items;
    items.reserve(std::size_t(dataSet.recordCount()));
    int recordNumber = 0;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        Item item;
        // Counts the records of the file from 1. This is not the number on screen, which
        // DisplayLine takes from the item's place in the visible list.
        item.*kind.rowNumber = ++recordNumber;
        item.*kind.code = dataSet.field(indexes[0]).asString();
        item.SecuMarket = dataSet.field(indexes[1]).asInteger();
        // Needs the market and the code read just above. The result becomes the item's key in the
        // map.
        item.CodeNum = FileCodeNum(item.SecuMarket, item.*kind.code);
        if (codes)
            item.*kind.name = codes->GetCodeName(item.CodeNum);
        // Places 0 and 1 of the indexes belong to the code and the market, so file field i is
        // found at i + 2.
        for (std::size_t i = 0; i < kind.fileFields.size(); ++i)
            ProcReadField(item, dataSet.field(indexes[i + 2]), kind.fileFields[i]);
        items.push_back(std::move(item));
    }
    return items;
}

// The divisor changes only the text, never the item: 123456 with divisor 10000 and format "0.00"
// is formatted from 12.3456.
QString ProcCellText(double value, const QString& format, double divisor)
{
    return classlib::formatFloat(format, value / divisor);
}

// The order of the items sorted by the column, descendingInt -1 for
// descending and 1 for ascending.
template <typename Item>
std::vector<int> ProcSortedOrder(const std::vector<Item>& items, const TSortColumn<Item>& column, int descendingInt)
{
    // Starts from the items' present order. Entry k of the result is the index of the item that
    // belongs at place k, and since the quicksort isn't stable, the starting order also affects
    // where equal items end.
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    const auto sortBy = [&](const auto& compare) {
        // Descending flips the sign of each comparison instead of reversing a finished ascending
        // order. Equal items still compare as 0, so their final places may differ from a plain
        // reversal.
        QuickSortOrder(order, [&](int a, int b) { return descendingInt * compare(items[std::size_t(a)], items[std::size_t(b)]); });
    };
    std::visit(ProcOverloaded{
                   [&](double Item::*member) {
                       sortBy([member](const Item& a, const Item& b) {
                           return classlib::compareValue(a.*member, b.*member, classlib::DoubleResolution);
                       });
                   },
                   [&](float Item::*member) {
                       sortBy([member](const Item& a, const Item& b) {
                           return classlib::compareValue(a.*member, b.*member, classlib::SingleResolution);
                       });
                   },
                   [&](int Item::*member) {
                       // The difference of the two tests is -1, 0 or 1. Subtracting the values
                       // themselves could overflow for large integers of opposite sign.
                       sortBy([member](const Item& a, const Item& b) { return (a.*member > b.*member) - (a.*member < b.*member); });
                   },
                   [&](QString Item::*member) {
                       // The texts compare as the 8-bit strings of the code page.
                       std::vector<QByteArray> keys;
                       // Each text is converted once here, because the quicksort compares the same
                       // item many times. The keys are indexed by item, not by place in the order,
                       // so they stay put while the order changes.
                       keys.reserve(items.size());
                       for (const Item& item : items)
                           keys.push_back(classlib::toGbk(item.*member));
                       QuickSortOrder(order, [&](int a, int b) {
                           return descendingInt * keys[std::size_t(a)].compare(keys[std::size_t(b)]);
                       });
                   },
               },
               column.member);
    return order;
}

}  // namespace

template <typename Item>
TGridDataItemsProc<Item>::TGridDataItemsProc() : kind_(GridDataKindOf<Item>())
{
    // The header is set once; GetDisplayCells replaces only the lines.
    rawGridData_.Header = kind_.header;
}

template <typename Item>
bool TGridDataItemsProc<Item>::LoadFromDataSet(const QString& fileName)
{
    // An empty name has to stop here, because LoadGuarded takes an empty name to mean that the
    // packet is to be read.
    if (fileName.isEmpty() || !QFileInfo::exists(classlib::localPath(fileName)))
        return false;
    return LoadGuarded(QStringLiteral("LoadFromDataSet"), fileName, {});
}

template <typename Item>
bool TGridDataItemsProc<Item>::LoadFromStream(QByteArrayView stream)
{
    // Only a null view counts as no file. An empty view that isn't null goes on to the parser.
    if (stream.isNull())
        return false;
    return LoadGuarded(QStringLiteral("LoadFromStream"), {}, stream);
}

template <typename Item>
bool TGridDataItemsProc<Item>::LoadGuarded(const QString& routine, const QString& fileName, QByteArrayView packet)
{
    // Filled only when InLoadDataset catches a dataset error itself. That error never leaves the
    // guarded body as an exception, so it is reported separately after the call.
    QString error;
    const bool taken = ZorPlugInterface::Guarded(
        ProcPackage, kind_.unitName, routine,
        [&] {
            classlib::ClientDataSet dataSet;
            if (fileName.isEmpty())
                dataSet.loadFromPacket(packet);
            else
                dataSet.loadFromFile(fileName);
            return InLoadDataset(dataSet, &error);
        },
        false);
    if (!error.isEmpty())
        ZorPlugInterface::ReportGuardedError(ProcPackage, kind_.unitName, routine, error);
    return taken;
}

template <typename Item>
bool TGridDataItemsProc<Item>::InLoadDataset(classlib::ClientDataSet& dataSet, QString* error)
{
    // All records are read into this local list first. If one of them throws, the map, the visible
    // items and the loaded flag are still as they were.
    std::vector<Item> items;
    try {
        items = ProcReadItems(dataSet, kind_);
    } catch (const classlib::DataSetError& failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
    dict_.reserve(dict_.size() + items.size());
    for (Item& item : items) {
        // The key is copied out before the item is moved, since the move would take the item's own
        // CodeNum with it.
        QString key = item.CodeNum;
        // A newer item replaces the older one of the same code, and within one file the last
        // record of a repeated code wins.
        dict_.insert_or_assign(std::move(key), std::move(item));
    }
    loaded_ = true;
    // Copies the new data into the visible list for a board that was set earlier, possibly before
    // the first file. The codes are passed as a copy because SetCodeList assigns to the very
    // member they come from.
    if (boardCodeList_)
        SetCodeList(std::vector<int>(*boardCodeList_));
    return true;
}

template <typename Item>
void TGridDataItemsProc<Item>::SetCodeList(const std::vector<int>& codeList)
{
    // Stored even when nothing is loaded yet, so that the first load can apply it.
    boardCodeList_ = codeList;
    if (!loaded_)
        return;
    items_.clear();
    items_.reserve(codeList.size());
    for (const int codeNum : codeList) {
        // The map is keyed by the decimal text of the code number. A code without an item is
        // skipped, so the visible list can be shorter than the board's.
        const auto found = dict_.find(QString::number(codeNum));
        // Copied, not moved: the map must keep its item for the next rebuild, and Sort is then
        // free to move the visible ones.
        if (found != dict_.end())
            items_.push_back(found->second);
    }
}

template <typename Item>
void TGridDataItemsProc<Item>::Sort(int colId, bool isDescending)
{
    if (isSort_ && colId == colId_ && isDescending == isDescending_)
        return;
    const auto& columns = kind_.sortColumns;
    const auto column = std::find_if(columns.begin(), columns.end(), [colId](const auto& c) { return c.colId == colId; });
    if (column != columns.end()) {
        // The steps run over the items' order, not over copies of the items:
        // the same order comes out, and each item moves once.
        const std::vector<int> order = ProcSortedOrder(items_, *column, isDescending ? -1 : 1);
        std::vector<Item> sorted;
        sorted.reserve(items_.size());
        // The order holds each index exactly once, so no item is moved from twice.
        for (const int index : order)
            sorted.push_back(std::move(items_[std::size_t(index)]));
        items_ = std::move(sorted);
    }
    // Remembered for an id without a column as well, so repeating that request returns at the top.
    colId_ = colId;
    isDescending_ = isDescending;
    isSort_ = true;
}

template <typename Item>
void TGridDataItemsProc<Item>::UnSort()
{
    if (!isSort_)
        return;
    isSort_ = false;
    // Sorting has overwritten the board order in the visible list, so it is rebuilt from the map.
    if (boardCodeList_)
        SetCodeList(std::vector<int>(*boardCodeList_));
}

template <typename Item>
bool TGridDataItemsProc<Item>::GetDisplayCells(int fromPos, int count, QuoteStore::TRawGridData& result)
{
    const int first = std::max(fromPos, 0);
    if (first >= Count() || count == 0)
        return false;
    // Worked out in 64 bits, since first + count could overflow an int, and cut at the last item:
    // with 50 items, first 40 and count 20, the smaller of 59 and 49 gives rows 40 to 49.
    const int last = count == -1 ? Count() - 1 : int(std::min<qint64>(qint64(first) + count - 1, Count() - 1));
    QuoteStore::TGridLines lines;
    for (int position = first; position <= last; ++position) {
        const Item& item = items_[std::size_t(position)];
        // An item without a code number gets no line, but the lines after it keep the numbers of
        // their own places, so the numbering may show a gap.
        if (!item.CodeNum.isEmpty())
            lines.push_back(DisplayLine(item, position));
    }
    rawGridData_.Line = std::move(lines);
    result = rawGridData_;
    return true;
}

// Builds the cells strictly in the order of the kind's cell list, which therefore fixes the
// columns of the line.
template <typename Item>
QuoteStore::TGridLine TGridDataItemsProc<Item>::DisplayLine(const Item& item, int position) const
{
    QuoteStore::TGridLine line;
    line.reserve(kind_.cells.size());
    for (const TCell<Item>& cell : kind_.cells) {
        line.push_back(std::visit(
            ProcOverloaded{
                [&](TPositionCell) { return QString::number(position + 1); },
                [](TEmptyCell) { return QString(); },
                [&](const TTextCell<Item>& text) {
                    return text.indented ? QLatin1Char(' ') + (item.*text.member).trimmed() : item.*text.member;
                },
                [&](const TNumberCell<Item>& number) {
                    // Widens a double, float or int member to double, so that one formatting
                    // function serves all three.
                    return std::visit([&](auto member) { return ProcCellText(double(item.*member), number.format, number.divisor); },
                                      number.member);
                },
            },
            cell));
    }
    return line;
}

// The member functions are defined in this source file only, and the header declares these
// instantiations as extern. A new item type needs a line in both places, or its users won't link.
template class TGridDataItemsProc<TAccountGridData2Item>;
template class TGridDataItemsProc<TStatGridData2Item>;
template class TGridDataItemsProc<TMHTGridDataItem>;

}  // namespace SectorQuotes
