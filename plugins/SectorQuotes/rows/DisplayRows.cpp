/*
 * Turns typed quote records into rows of cell texts for the tables. Each public routine picks its
 * kind's header and row width and hands them to FillRows with two lambdas, one telling whether a
 * record has a code and one writing its row. The row writers address cells by fixed position, so
 * these positions, the header entries used for formats and the row width have to change together.
 * TCellTexts is created per call and shared by its rows.
 */
#include "SectorQuotes/rows/DisplayRows.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/rows/NumberFormats.h"
#include "SectorQuotes/rows/QuoteGridHeaders.h"
#include "SectorQuotes/rows/detail/NumberTexts.h"

#include "QuoteStore/snapshots/GridRows.h"
#include "ZorControl/quote/l1cells/L1Texts.h"

#include <initializer_list>

namespace SectorQuotes {

namespace {

using QuoteStore::TGridDataHeaderInfo;
using QuoteStore::TGridLine;
using QuoteStore::TRawGridData;

// Serves both as the placeholder text of unanswered cells and as a number pattern with two
// decimals, for instance in the forecast rows.
const QString ZeroPrice = QStringLiteral("0.00");
const QString ZeroCount = QStringLiteral("0");

QString Integer(int value) { return QString::number(value); }

// Writes one text into several cells. The positions are not checked here, so each has to lie below
// the row width that FillRows was given.
void Put(TGridLine& line, std::initializer_list<int> at, const QString& text)
{
    for (const int cell : at)
        line[static_cast<std::size_t>(cell)] = text;
}

// The common frame: the kind's header, one row per record, each of the
// kind's width, filled unless the record has no code.
template <class Item, class HasCode, class FillRow>
void FillRows(TCPDataPackage& package, TSecQuotesDataType kind, const TGridDataHeaderInfo& header, int width,
              const std::vector<Item>& items, TRawGridData& raw, HasCode hasCode, FillRow fillRow)
{
    // Tested before raw is touched. Stock, index, global-index, Hong Kong, futures and
    // foreign-exchange rows share cdtHQ, so this test does not tell them apart; the caller has to
    // choose the routine that fits its records.
    if (package.GetDataType() != kind)
        return;
    raw.Header = header;
    // Drops the earlier lines and starts each cell empty, so a position no row writer sets shows
    // blank. A record without a code still takes its line, which keeps raw line i in step with
    // items[i].
    raw.Line.assign(items.size(), TGridLine(static_cast<std::size_t>(width)));
    for (std::size_t row = 0; row < items.size(); ++row) {
        if (hasCode(items[row]))
            fillRow(items[row], raw.Line[row]);
    }
}

// The number formats of a kind's header entries.
class THeaderFormats {
public:
    // Keeps a reference only, so the header has to outlive this object and the lambdas using it.
    // The number passed to the call operator is a header entry, which in several kinds is one
    // lower than the cell it formats.
    explicit THeaderFormats(const TGridDataHeaderInfo& header) : header_(header) {}
    const QString& operator()(int entry) const { return header_[static_cast<std::size_t>(entry)].FormatStr; }

private:
    const TGridDataHeaderInfo& header_;
};

// Either flag is enough. The fills read this once before their loop, so all rows of one pass are
// either placeholders or figures, even if an answer arrives meanwhile.
bool Answered(TCPDataPackage& package) { return package.GetDataReturn() || package.GetSortDataReturn(); }

// 今开, 最高 and 最低 stay blank before the day's first trade, as in the price panels.
QString DayPrice(TCellTexts& cells, double price, const QString& pattern)
{
    return ZorControl::dayPriceMade(price) ? cells.Number(price, pattern) : QString();
}

// Identity, previous close and circulating shares are written before the answered test and so
// appear at once. Cell 27 carries the code number, and cell 26 is never set. Prices take their
// decimals from the security through GetFormat, other figures mostly from the header entry of the
// same number as the cell.
void FillStockRow(TCellTexts& cells, const THQStockGridData2Item& r, bool answered, const THeaderFormats& h,
                  TGridLine& line)
{
    QString price;
    QString eps;
    GetFormat(r.CodeNum, price, eps);
    line[0] = Integer(r.行号);
    line[1] = r.代码.Text();
    line[2] = r.名称.Text();
    line[4] = cells.Number(r.前收, price);
    line[24] = cells.Big(r.流通股本, h(24));
    line[27] = Integer(r.CodeNum);
    // The two lists and the cells already written leave only 3 and 26 blank. A cell added to the
    // answered part below also needs a place in one of these lists, or it stays empty until the
    // servers reply.
    if (!answered) {
        Put(line, {5, 6, 7, 8, 9, 10, 16, 17, 18, 19, 20, 21, 22, 25, 28, 29, 30}, ZeroPrice);
        Put(line, {11, 12, 13, 14, 15, 23}, ZeroCount);
        return;
    }
    line[3] = Integer(r.岳通评级);
    line[5] = DayPrice(cells, r.今开, price);
    line[6] = cells.Number(r.现价, price);
    line[7] = cells.Unsigned(r.涨跌, price);
    line[8] = cells.Unsigned(r.涨跌幅, h(8));
    line[9] = DayPrice(cells, r.最高, price);
    line[10] = DayPrice(cells, r.最低, price);
    line[11] = cells.Number(r.现手, h(11));
    line[12] = cells.Number(r.成交量, h(12));
    line[13] = cells.Number(r.成交额, h(13));
    line[14] = cells.Number(r.买盘, h(14));
    line[15] = cells.Number(r.卖盘, h(15));
    line[16] = cells.Number(r.振幅, h(16));
    line[17] = cells.Number(r.买一价, price);
    line[18] = cells.Number(r.卖一价, price);
    line[19] = cells.Number(r.买一量, h(19));
    line[20] = cells.Number(r.卖一量, h(20));
    line[21] = cells.Number(r.换手率, h(21));
    // Earnings per share has its own pattern from GetFormat, because its decimals are configured
    // apart from those of the price.
    line[22] = cells.Number(r.每股收益, eps);
    line[23] = cells.Number(r.市盈率, h(23));
    line[25] = cells.Big(r.流通市值, h(25));
    // This cell and the next use the security's price pattern instead of a header entry, so their
    // decimals can differ from row to row; cell 30 has two decimals in each row.
    line[28] = cells.Number(r.量比, price);
    line[29] = cells.Big(r.总市值, price);
    line[30] = cells.Number(r.市净率, ZeroPrice);
}

// All formats come from the header, with entry and cell numbers equal, so no lookup by code is
// needed. Cells 3 and 18 are never set, and 19 carries the code number.
void FillIndexRow(TCellTexts& cells, const THQIndexGridData2Item& r, bool answered, const THeaderFormats& h,
                  TGridLine& line)
{
    line[0] = Integer(r.行号);
    line[1] = r.代码.Text();
    line[2] = r.名称.Text();
    line[4] = cells.Number(r.前收, h(4));
    line[19] = Integer(r.CodeNum);
    if (!answered) {
        // Prices and changes get a decimal zero, volumes and the counts of rising, falling and
        // level shares a plain one. The previous close in cell 4 is already in place.
        Put(line, {5, 6, 7, 8, 9, 10}, ZeroPrice);
        Put(line, {11, 12, 13, 14, 15, 16, 17}, ZeroCount);
        return;
    }
    line[5] = DayPrice(cells, r.今开, h(5));
    line[6] = cells.Number(r.现价, h(6));
    line[7] = cells.Unsigned(r.涨跌, h(7));
    line[8] = cells.Unsigned(r.涨跌幅, h(8));
    line[9] = DayPrice(cells, r.最高, h(9));
    line[10] = DayPrice(cells, r.最低, h(10));
    line[11] = cells.Number(r.成交量, h(11));
    line[12] = cells.Number(r.成交额, h(12));
    line[13] = cells.Number(r.委买量, h(13));
    line[14] = cells.Number(r.委卖量, h(14));
    line[15] = cells.Number(r.上涨家数, h(15));
    line[16] = cells.Number(r.下跌家数, h(16));
    line[17] = cells.Number(r.平盘家数, h(17));
}

// The global-index, Hong Kong and futures rows in one shape: the two change
// fields in the order of their header, the last column (现手 or 买一价).
struct TOpenMarketRow {
    // The three callers fill this struct by position in braces, so a reordered or inserted field
    // silently shifts values unless each of those lists is changed too.
    std::int32_t row;
    QString code;
    QString name;
    // The global-index list puts 涨跌幅 here and 涨跌 second; the Hong Kong and futures lists pass them
    // the other way round.
    double firstChange;
    double secondChange;
    double price;
    double prevClose;
    double open;
    double high;
    double low;
    double volume;
    double amount;
    QString date;
    double last;
    std::int32_t codeNum;
};

// There is no answered test for these kinds: the record's figures are written as they stand. Cell
// 14 stays blank and 15 carries the code number.
void FillOpenMarketRow(TCellTexts& cells, const TOpenMarketRow& r, const THeaderFormats& h, TGridLine& line)
{
    line[0] = Integer(r.row);
    line[1] = r.code;
    line[2] = r.name;
    // From here the header entry is one lower than the cell: cell 3 uses entry 2, cell 13 uses
    // entry 12. The date in cell 12 is finished text, so entry 11 is not used for a format.
    line[3] = cells.Unsigned(r.firstChange, h(2));
    line[4] = cells.Unsigned(r.secondChange, h(3));
    line[5] = cells.Number(r.price, h(4));
    line[6] = cells.Number(r.prevClose, h(5));
    line[7] = cells.Number(r.open, h(6));
    line[8] = cells.Number(r.high, h(7));
    line[9] = cells.Number(r.low, h(8));
    line[10] = cells.Number(r.volume, h(9));
    line[11] = cells.Number(r.amount, h(10));
    line[12] = r.date;
    line[13] = cells.Number(r.last, h(12));
    line[15] = Integer(r.codeNum);
}

// As in the open-market rows, the figures have no placeholder stage and entries run one below
// their cells. The set of columns differs, so this kind has its own writer; cell 15 stays blank
// and 16 carries the code number.
void FillForeRow(TCellTexts& cells, const THQForeGridDataItem& r, const THeaderFormats& h, TGridLine& line)
{
    line[0] = Integer(r.W行号);
    line[1] = r.W代码.Text();
    line[2] = r.W名称.Text();
    line[3] = cells.Unsigned(r.W涨跌幅, h(2));
    line[4] = cells.Unsigned(r.W涨跌, h(3));
    line[5] = cells.Number(r.W现价, h(4));
    line[6] = cells.Number(r.W最高, h(5));
    line[7] = cells.Number(r.W最低, h(6));
    line[8] = r.W最新交易日.Text();
    line[9] = cells.Number(r.W成交量, h(8));
    line[10] = cells.Number(r.W成交额, h(9));
    line[11] = cells.Number(r.W换手率, h(10));
    line[12] = cells.Number(r.W现手, h(11));
    line[13] = cells.Number(r.W买一价, h(12));
    line[14] = cells.Number(r.W昨收, h(4));  // in the price column's format
    line[16] = Integer(r.WCodeNum);
}

// Before the answer only the row number, code, name and code number are real. Cell 18 is never
// set, and the code number sits in 19.
void FillBigStockRow(TCellTexts& cells, const TBigStockGridDataItem& r, bool answered, const THeaderFormats& h,
                     TGridLine& line)
{
    line[0] = Integer(r.B行号);
    line[1] = r.B代码.Text();
    line[2] = r.B名称.Text();
    line[19] = Integer(r.BCodeNum);
    if (!answered) {
        Put(line, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, ZeroPrice);
        return;
    }
    QString price;
    // Looked up after the early return, since placeholder rows need no price pattern. The overload
    // without the earnings pattern is enough here.
    GetFormat(r.BCodeNum, price);
    // Written with Number where the stock rows use Unsigned: the value still contains its
    // ChangeOffset, which the drawing table needs intact. Entries again run one below the cells,
    // so cell 3 uses entry 2.
    line[3] = cells.Number(r.B涨跌幅, h(2));
    line[4] = cells.Number(r.B现价, price);
    line[5] = cells.Number(r.B换手率, h(4));
    line[6] = cells.Number(r.B5日涨幅, h(5));
    line[7] = cells.Number(r.B5日换手率, h(6));
    line[8] = cells.Number(r.B大单动能, h(7));
    line[9] = cells.Number(r.B连续买入, h(8));
    line[10] = cells.Number(r.B2日累计, h(9));
    line[11] = cells.Number(r.B3日累计, h(10));
    line[12] = cells.Number(r.B5日累计, h(11));
    line[13] = cells.Number(r.B10日累计, h(12));
    line[14] = cells.Number(r.B当日增量, h(13));
    line[15] = cells.Number(r.B大买单比, h(14));
    line[16] = cells.Number(r.B大卖单比, h(15));
    // The previous close has a fixed two-decimal pattern, not the security's own as the price in
    // cell 4 has.
    line[17] = cells.Number(r.B昨收, ZeroPrice);
}

// Follows the big-order row: identity first, placeholders until answered, then figures with
// entries one below their cells. All 18 cells are set, and the code number is in the last one, 17.
void FillDDEStockRow(TCellTexts& cells, const TDDEStockGridDataItem& r, bool answered, const THeaderFormats& h,
                     TGridLine& line)
{
    line[0] = Integer(r.DDE行号);
    line[1] = r.DDE代码.Text();
    line[2] = r.DDE名称.Text();
    line[17] = Integer(r.DDECodeNum);
    if (!answered) {
        Put(line, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, ZeroPrice);
        return;
    }
    QString price;
    GetFormat(r.DDECodeNum, price);
    // The change keeps its ChangeOffset here too, hence Number and not Unsigned.
    line[3] = cells.Number(r.DDE涨跌幅, h(2));
    line[4] = cells.Number(r.DDE现价, price);
    line[5] = cells.Number(r.DDX, h(4));
    line[6] = cells.Number(r.DDY, h(5));
    line[7] = cells.Number(r.DDZ, h(6));
    line[8] = cells.Number(r.DDX5, h(7));
    line[9] = cells.Number(r.DDX10, h(8));
    line[10] = cells.Number(r.DDX20, h(9));
    line[11] = cells.Number(r.Up10, h(10));
    line[12] = cells.Number(r.UpDays, h(11));
    line[13] = cells.Number(r.LagerBuy, h(12));
    line[14] = cells.Number(r.BigBuy, h(13));
    line[15] = cells.Number(r.LagerSell, h(14));
    line[16] = cells.Number(r.BigSell, h(15));
}

// Needs no header formats: counts are whole numbers and the earnings figures have two decimals.
// The row is 28 cells wide but only 0 to 17 are set, so the rest stay blank.
void FillPredictRow(TCellTexts& cells, const TForecastOfEarning& r, TGridLine& line)
{
    line[0] = Integer(r.NO);
    line[1] = r.CodeNum;
    line[2] = r.CodeName;
    line[3] = r.DateRange;
    line[4] = Integer(r.ReportNo);
    line[5] = Integer(r.ReportBuy);
    line[6] = Integer(r.ReportIncrease);
    line[7] = Integer(r.ReportNeutral);
    line[8] = Integer(r.ReportDecrease);
    line[9] = Integer(r.ReportSell);
    line[10] = cells.Number(r.LatestEPS, ZeroPrice);
    line[11] = cells.Number(r.PredictEPS1, ZeroPrice);
    line[12] = Integer(r.PredictEPS1ReportNo);
    line[13] = cells.Number(r.PredictEPS2, ZeroPrice);
    line[14] = Integer(r.PredictEPS2ReportNo);
    line[15] = cells.Number(r.PredictEPS3, ZeroPrice);
    line[16] = Integer(r.PredictEPS3ReportNo);
    // Unlike the other kinds, the closing code cell repeats the short code text of cell 1; the
    // numeric PreCodeNum is not put into the row.
    line[17] = r.CodeNum;
}

}  // namespace

void FillStockDataToRawGridData(TCPDataPackage& package, const std::vector<THQStockGridData2Item>& vData,
                                TRawGridData& vRawGridData)
{
    TCellTexts cells;
    // Taken before FillRows runs. The lambdas capture this and the other locals by reference,
    // which works because FillRows calls them before it returns and does not keep them.
    const bool answered = Answered(package);
    const TGridDataHeaderInfo& header = DefaultStockGridDataHeader();
    const THeaderFormats h(header);
    FillRows(package, cdtHQ, header, StockRowCells, vData, vRawGridData,
             [](const THQStockGridData2Item& r) { return r.CodeNum != 0; },
             [&](const THQStockGridData2Item& r, TGridLine& line) { FillStockRow(cells, r, answered, h, line); });
}

void FillIndexDataToRawGridData(TCPDataPackage& package, const std::vector<THQIndexGridData2Item>& vData,
                                TRawGridData& vRawGridData)
{
    TCellTexts cells;
    const bool answered = Answered(package);
    const TGridDataHeaderInfo& header = DefaultIndexGridDataHeader();
    const THeaderFormats h(header);
    FillRows(package, cdtHQ, header, IndexRowCells, vData, vRawGridData,
             [](const THQIndexGridData2Item& r) { return r.CodeNum != 0; },
             [&](const THQIndexGridData2Item& r, TGridLine& line) { FillIndexRow(cells, r, answered, h, line); });
}

void FillHQQQIndexDataToRawGridData(TCPDataPackage& package, const std::vector<THQQQIndexGridDataItem>& vData,
                                    TRawGridData& vRawGridData)
{
    TCellTexts cells;
    const TGridDataHeaderInfo& header = DefaultHQQQIndexGridDataHeader();
    const THeaderFormats h(header);
    FillRows(package, cdtHQ, header, OpenMarketRowCells, vData, vRawGridData,
             [](const THQQQIndexGridDataItem& r) { return r.QCodeNum != 0; },
             [&](const THQQQIndexGridDataItem& r, TGridLine& line) {
                 // Braced in the field order of TOpenMarketRow, with 涨跌幅 ahead of 涨跌 to match this
                 // kind's header.
                 FillOpenMarketRow(cells,
                                   {r.Q行号, r.Q代码.Text(), r.Q名称.Text(), r.Q涨跌幅, r.Q涨跌, r.Q现价, r.Q昨收,
                                    r.Q今开, r.Q最高, r.Q最低, r.Q成交量, r.Q成交额, r.Q最新交易日.Text(), r.Q现手,
                                    r.QCodeNum},
                                   h, line);
             });
}

void FillHQHkStockDataToRawGridData(TCPDataPackage& package, const std::vector<THQHkStockGridDataItem>& vData,
                                    TRawGridData& vRawGridData)
{
    TCellTexts cells;
    const TGridDataHeaderInfo& header = DefaultHQHkStockGridDataHeader();
    const THeaderFormats h(header);
    FillRows(package, cdtHQ, header, OpenMarketRowCells, vData, vRawGridData,
             [](const THQHkStockGridDataItem& r) { return r.HCodeNum != 0; },
             [&](const THQHkStockGridDataItem& r, TGridLine& line) {
                 // Here 涨跌 comes first and 涨跌幅 second, the reverse of the global-index list.
                 FillOpenMarketRow(cells,
                                   {r.H行号, r.H代码.Text(), r.H名称.Text(), r.H涨跌, r.H涨跌幅, r.H现价, r.H昨收,
                                    r.H今开, r.H最高, r.H最低, r.H成交量, r.H成交额, r.H最新交易日.Text(), r.H现手,
                                    r.HCodeNum},
                                   h, line);
             });
}

void FillHQFutuDataToRawGridData(TCPDataPackage& package, const std::vector<THQFutuGridDataItem>& vData,
                                 TRawGridData& vRawGridData)
{
    TCellTexts cells;
    const TGridDataHeaderInfo& header = DefaultHQFutuGridDataHeader();
    const THeaderFormats h(header);
    FillRows(package, cdtHQ, header, OpenMarketRowCells, vData, vRawGridData,
             [](const THQFutuGridDataItem& r) { return r.FCodeNum != 0; },
             [&](const THQFutuGridDataItem& r, TGridLine& line) {
                 // Change order as for Hong Kong, but the last figure is 买一价, where the other two
                 // lists pass 现手.
                 FillOpenMarketRow(cells,
                                   {r.F行号, r.F代码.Text(), r.F名称.Text(), r.F涨跌, r.F涨跌幅, r.F现价, r.F昨收,
                                    r.F今开, r.F最高, r.F最低, r.F成交量, r.F成交额, r.F最新交易日.Text(), r.F买一价,
                                    r.FCodeNum},
                                   h, line);
             });
}

void FillHQForeDataToRawGridData(TCPDataPackage& package, const std::vector<THQForeGridDataItem>& vData,
                                 TRawGridData& vRawGridData)
{
    TCellTexts cells;
    const TGridDataHeaderInfo& header = DefaultHQForeGridDataHeader();
    const THeaderFormats h(header);
    FillRows(package, cdtHQ, header, ForeRowCells, vData, vRawGridData,
             [](const THQForeGridDataItem& r) { return r.WCodeNum != 0; },
             [&](const THQForeGridDataItem& r, TGridLine& line) { FillForeRow(cells, r, h, line); });
}

void FillBigStockDataToRawGridData(TCPDataPackage& package, const std::vector<TBigStockGridDataItem>& vData,
                                   TRawGridData& vRawGridData)
{
    // Needs the package to hold cdtBig, so a late call after a switch to another table changes
    // nothing.
    TCellTexts cells;
    const bool answered = Answered(package);
    const TGridDataHeaderInfo& header = DefaultBigStockGridDataHeader();
    const THeaderFormats h(header);
    FillRows(package, cdtBig, header, BigStockRowCells, vData, vRawGridData,
             [](const TBigStockGridDataItem& r) { return r.BCodeNum != 0; },
             [&](const TBigStockGridDataItem& r, TGridLine& line) { FillBigStockRow(cells, r, answered, h, line); });
}

void FillDDEStockDataToRawGridData(TCPDataPackage& package, const std::vector<TDDEStockGridDataItem>& vData,
                                   TRawGridData& vRawGridData)
{
    TCellTexts cells;
    const bool answered = Answered(package);
    const TGridDataHeaderInfo& header = DefaultDDEStockGridDataHeader();
    const THeaderFormats h(header);
    FillRows(package, cdtDDE, header, DDEStockRowCells, vData, vRawGridData,
             [](const TDDEStockGridDataItem& r) { return r.DDECodeNum != 0; },
             [&](const TDDEStockGridDataItem& r, TGridLine& line) { FillDDEStockRow(cells, r, answered, h, line); });
}

void FillPredictDataToRawGridData(TCPDataPackage& package, const std::vector<TForecastOfEarning>& vData,
                                  TRawGridData& vRawGridData)
{
    TCellTexts cells;
    // A record counts as empty by its short code text, not by a number. ForecastRowsFor leaves
    // that text empty when there is no code service, and such rows then come out blank.
    FillRows(package, cdtPredict, DefaultPredictGridDataHeader(), PredictRowCells, vData, vRawGridData,
             [](const TForecastOfEarning& r) { return !r.CodeNum.isEmpty(); },
             [&](const TForecastOfEarning& r, TGridLine& line) { FillPredictRow(cells, r, line); });
}

}  // namespace SectorQuotes
