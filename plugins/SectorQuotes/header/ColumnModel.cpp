/*
 * Picks the header for a table kind and page tag, and builds for each kind the list that turns a
 * clicked caption into the column id of a sort request. Kinds with a title file load it into
 * FTitleCDS while the header is made, and InitSortInfo later reads the same table again. FTitleCDS
 * holds one file at a time, so a kind's list has to be built after its own header and before
 * another title file is loaded. Quote pages choose their header by tag and their ids by board
 * number, with matching ranges in both places.
 */
#include "SectorQuotes/header/ColumnModel.h"

#include "SectorQuotes/header/QuoteHeaders.h"

#include "classlib/Paths.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace SectorQuotes {

namespace {

using TColumnModelIds = QHash<QString, QString>;

// Both ends count: 1301 to 1306 covers six boards.
constexpr bool ColumnModelWithin(int value, int first, int last) { return value >= first && value <= last; }

// The header's fixed-column records that every finance, statistics and
// main-trace title file starts with; the forecast file has one.
struct TColumnModelTitleFile {
    const char* path;
    // Leading records that give no column of their own, because FixedQuoteColumns already supplies
    // the fixed ones.
    int skip;
};

TColumnModelTitleFile ColumnModelTitleFileOf(TSecQuotesDataType kind)
{
    switch (kind) {
    case cdtFina:
        return {"SecuCode\\Fina.CDS", 2};
    case cdtStat:
        return {"SecuCode\\cdtStat.CDS", 2};
    case cdtMHT:
        return {"SecuCode\\MHT.CDS", 2};
    // Serves cdtPredict; CreateGridHeader asks ColumnModelHasTitleFile first, so kinds without a
    // file do not get here.
    default:
        return {"SecuCode\\Predict.CDS", 1};
    }
}

bool ColumnModelHasTitleFile(TSecQuotesDataType kind)
{
    return kind == cdtFina || kind == cdtStat || kind == cdtMHT || kind == cdtPredict;
}

// Ids are kept as decimal text of base + number: base 1300 with number 3 gives "1303". If a
// caption is listed twice, the later number replaces the earlier one.
TColumnModelIds ColumnModelNumberedIds(std::initializer_list<std::pair<const char*, int>> captions, int base = 0)
{
    TColumnModelIds ids;
    for (const auto& [caption, number] : captions)
        ids.insert(QString::fromUtf8(caption), QString::number(base + number));
    return ids;
}

// Stock and index headers, and every quote page without a header of its own;
// these ids travel to the servers with the sorted-page request.
const TColumnModelIds& ColumnModelStockIds()
{
    static const TColumnModelIds ids = ColumnModelNumberedIds({
        {"代码", 101},   {"名称", 102},   {"涨跌幅", 103},   {"昨收", 104},     {"今开", 105},     {"现价", 106},
        {"成交量", 107}, {"涨跌", 108},   {"换手率%", 109},  {"最高", 110},     {"最低", 111},     {"现手", 112},
        {"成交额", 113}, {"买一价", 114}, {"买一量", 115},   {"卖一价", 116},   {"卖一量", 117},   {"每股收益", 118},
        {"流通股本", 119}, {"市盈率", 120}, {"委买量", 121}, {"委卖量", 122},   {"上涨家数", 123}, {"平盘家数", 124},
        {"下跌家数", 125}, {"流通市值", 126}, {"涨速", 127}, {"量比", 128},     {"总市值", 129},   {"市净率", 130},
        {"岳通评级", 131},
    });
    return ids;
}

// The global-index, Hong Kong and futures lists, sorted by the data package:
// the same captions numbered from each list's base.
TColumnModelIds ColumnModelOverseasIds(int base, const char* column13)
{
    // The first twelve captions are common to these lists; number 13 stands under a different
    // caption depending on the list, so the caller passes it in.
    return ColumnModelNumberedIds({{"代码", 1}, {"名称", 2}, {"涨跌幅", 3}, {"涨跌", 4}, {"现价", 5}, {"昨收", 6}, {"今开", 7},
                        {"最高", 8}, {"最低", 9}, {"成交量", 10}, {"成交额", 11}, {"最新交易日", 12}, {column13, 13}},
                       base);
}

const TColumnModelIds& ColumnModelForeIds()
{
    static const TColumnModelIds ids = ColumnModelNumberedIds({{"代码", 1501}, {"名称", 1502}, {"涨跌幅", 1503}, {"涨跌", 1504},
                                               {"现价", 1505}, {"最高", 1506}, {"最低", 1507}, {"最新交易日", 1508},
                                               {"成交量", 1509}, {"成交额", 1510}, {"换手率%", 1511}, {"现手", 1512},
                                               {"买一价", 1513}});
    return ids;
}

const TColumnModelIds& ColumnModelBigIds()
{
    // Captions are matched character for character: "换手率" here and "换手率%" in the stock list are
    // different keys, so a renamed header column loses its id unless its table follows.
    static const TColumnModelIds ids = ColumnModelNumberedIds({{"涨跌幅", 1}, {"5日涨幅", 2}, {"现价", 3}, {"换手率", 4},
                                               {"5日换手率", 5}, {"大单动能", 6}, {"2日累计", 7}, {"3日累计", 8},
                                               {"5日累计", 9}, {"10日累计", 10}, {"连续买入", 11}, {"尾盘异动", 12},
                                               {"大买单比(%)", 13}, {"大卖单比(%)", 14}, {"代码", 15}, {"名称", 16}});
    return ids;
}

const TColumnModelIds& ColumnModelDDEIds()
{
    // The numbers have gaps (7 is followed by 10, 16 by 18), so an id cannot be worked out from a
    // column's position.
    static const TColumnModelIds ids = ColumnModelNumberedIds({{"代码", 1}, {"名称", 2}, {"现价", 3}, {"涨跌幅", 4}, {"DDX", 5},
                                               {"DDY", 6}, {"DDZ", 7}, {"DDX10日内飘红", 10}, {"DDX连续飘红", 11},
                                               {"特大买(%)", 12}, {"大单买(%)", 13}, {"特大卖(%)", 14},
                                               {"大单卖(%)", 15}, {"5日DDX", 16}, {"10日DDX", 18}, {"20日DDX", 20}});
    return ids;
}

// The ids of the quote kind's header on the board CId.
TColumnModelIds ColumnModelQuoteIds(const QString& CId)
{
    const int board = CId.toInt();  // 0 when it is no number
    // These ranges mirror the tag ranges in CreateGridHeader. A range changed in one place only
    // would pair a header with ids of another list.
    if (board == 110)
        return ColumnModelOverseasIds(1200, "现手");
    if (ColumnModelWithin(board, 1301, 1306))
        return ColumnModelOverseasIds(1300, "现手");
    if (ColumnModelWithin(board, 1401, 1405))
        return ColumnModelOverseasIds(1400, "买一价");
    if (board == 1500)
        return ColumnModelForeIds();
    // Boards 101 to 105 also end here: they have a header of their own but share the stock ids.
    return ColumnModelStockIds();
}

TSortInfo ColumnModelEntry(const QString& caption, const QString& id, const QString& PId, const QString& CId)
{
    TSortInfo entry;
    entry.SortColName = caption;
    entry.SortInfo.ColID = id;
    entry.SortInfo.PID = PId;
    entry.SortInfo.CID = CId;
    return entry;
}

// One entry per captioned column in header order; a caption without an id
// gives an entry without name and id.
TColSortInfo ColumnModelColumnEntries(const std::vector<TQuoteColumn>& columns, const TColumnModelIds& ids,
                                      const QString& PId, const QString& CId)
{
    TColSortInfo list;
    for (const TQuoteColumn& column : columns) {
        // Columns without a caption are skipped, so a position in this list is not a column index;
        // entries are found by caption.
        if (column.Caption.isEmpty())
            continue;
        const auto id = ids.constFind(column.Caption);
        list.push_back(id == ids.cend() ? ColumnModelEntry({}, {}, PId, CId)
                                        : ColumnModelEntry(column.Caption, *id, PId, CId));
    }
    return list;
}

// One entry per record of the title file, the fixed columns' records included.
TColSortInfo ColumnModelTitleEntries(const TTitleTable& titles, const QString& PId, const QString& CId)
{
    TColSortInfo list;
    for (const TTitleRecord& record : titles.Records())
        list.push_back(ColumnModelEntry(record.BTitle, record.Colid, PId, CId));
    return list;
}

}  // namespace

// The kind's value is used directly as the position in sortInfo_, so a kind added to the range
// needs a larger KindCount. Anything outside cdtHQ to cdtPredict throws instead of reaching past
// the array.
std::size_t TQuoteColumnModel::index(TSecQuotesDataType kind)
{
    if (kind < cdtHQ || kind > cdtPredict)
        throw std::out_of_range("no such table kind");
    return static_cast<std::size_t>(kind);
}

TQuoteHeaderLayout TQuoteColumnModel::CreateGridHeader(TSecQuotesDataType kind, int tag, const QString& workDataFolder)
{
    // Kinds with a title file, and the two kinds after them, ignore the tag; it decides only among
    // the quote headers further down.
    if (ColumnModelHasTitleFile(kind)) {
        const TColumnModelTitleFile file = ColumnModelTitleFileOf(kind);
        // Folder and path are joined without a separator, so workDataFolder has to end with one.
        return FillGridHeader(classlib::localPath(workDataFolder + QString::fromLatin1(file.path)), file.skip);
    }
    if (kind == cdtBig)
        return FillBigGridHeader();
    if (kind == cdtDDE)
        return FillDDEGridHeader();
    if (ColumnModelWithin(tag, 101, 105))
        return FillHQIndexGridHeader();
    if (tag == 110)
        return FillHQQQIndexGridHeader();
    if (ColumnModelWithin(tag, 1301, 1306))
        return FillHQHkStockGridHeader();
    if (ColumnModelWithin(tag, 1401, 1405))
        return FillHQFutuGridHeader();
    if (tag == 1500)
        return FillHQForeGridHeader();
    TQuoteHeaderLayout layout = FillHQGridHeader(tag);
    // Works on the columns FillHQGridHeader has just made, so the two calls cannot be swapped.
    RefreshHQGridHeader(layout.Columns, tag);
    return layout;
}

TQuoteHeaderLayout TQuoteColumnModel::FillGridHeader(const QString& aPath, int aIndex)
{
    // Replaces the table that InitSortInfo and TitleTable() read, not just a local copy.
    FTitleCDS.Load(aPath);
    TQuoteHeaderLayout layout{FixedQuoteColumns(), 3};
    const std::vector<TTitleRecord>& records = FTitleCDS.Records();
    // A negative aIndex counts as 0; cast unchecked, it would become a huge index and skip every
    // record. With aIndex 2 and five records, records 2, 3 and 4 become columns; with aIndex past
    // the end only the fixed columns remain.
    for (std::size_t i = std::size_t(std::max(aIndex, 0)); i < records.size(); ++i) {
        TQuoteColumn column;
        column.Name = records[i].FiledName;
        column.Caption = records[i].BTitle;
        column.Width = records[i].ColWidth;
        layout.Columns.push_back(column);
    }
    return layout;
}

void TQuoteColumnModel::InitSortInfo(const QString& PId, const QString& CId, TSecQuotesDataType kind,
                                     const std::vector<TQuoteColumn>& columns, TPublicVar& kindState)
{
    // Fetched first, so an invalid kind throws before the list or kindState is touched.
    TColSortInfo& list = SortInfo(kind);
    switch (kind) {
    case cdtHQ:
        list = ColumnModelColumnEntries(columns, ColumnModelQuoteIds(CId), PId, CId);
        break;
    case cdtBig:
        list = ColumnModelColumnEntries(columns, ColumnModelBigIds(), PId, CId);
        break;
    case cdtDDE:
        list = ColumnModelColumnEntries(columns, ColumnModelDDEIds(), PId, CId);
        break;
    default:
        // The columns argument plays no part here. The ids come from whichever title file was
        // loaded last, which must be the one for this kind.
        list = ColumnModelTitleEntries(FTitleCDS, PId, CId);
        break;
    }
    // Only the board is stored; the column id in kindState stays as it was.
    kindState.SortInfo.PID = PId;
    kindState.SortInfo.CID = CId;
}

TColSortInfo& TQuoteColumnModel::SortInfoOfTab(int tab)
{
    // Tabs index the array without going through index(). KindCount is 7, so slots 0 to 6 exist,
    // and a tab such as 7 or -1 falls back to slot 0.
    return ColumnModelWithin(tab, 1, 6) ? sortInfo_[std::size_t(tab)] : sortInfo_[0];
}

TSortInfo* TQuoteColumnModel::FindSortInfo(TColSortInfo& list, const QString& caption)
{
    // Captions without an id left entries with an empty name; without this test an empty caption
    // would match the first of them.
    if (caption.isEmpty())
        return nullptr;
    for (TSortInfo& entry : list)
        if (entry.SortColName == caption)
            return &entry;
    return nullptr;
}

}  // namespace SectorQuotes
