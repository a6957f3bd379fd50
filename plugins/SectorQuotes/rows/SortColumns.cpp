/*
 * Maps the header column ids of seven list kinds to enumeration members, and builds from a row and
 * a member the TSortKey by which the row sorts. An id is translated first; one without a member
 * becomes None, which SortKeyOf sends to its default case, so the row gets an empty key. Each
 * SortKeyOf wraps the code text of its row in a TRowKeys, which adds that text to the number keys,
 * while the case picks the field, the digit width and whether the change offset applies. Nothing
 * is kept between calls.
 */
#include "SectorQuotes/rows/SortColumns.h"

#include <array>
#include <charconv>
#include <utility>

namespace SectorQuotes {

namespace {

// The member of a run of consecutive column ids starting at member 1.
template <class Column>
Column InRun(int colId, int firstId, int lastId)
{
    // Both bounds belong to the run. The test must come before the cast, which would turn an id
    // outside the run into an unrelated value.
    if (colId < firstId || colId > lastId)
        return Column::None;
    // Adding 1 skips member 0, the row number, which no id of a run reaches: with firstId 1201, id
    // 1201 gives 1 (Q代码) and id 1203 gives 3 (Q涨跌幅).
    return static_cast<Column>(colId - firstId + 1);
}

// Serves the lists whose ids have gaps or follow another order than their enumeration. N must
// equal the number of pairs written in the table: spare elements would be zero-filled, and id 0
// would then match member 0.
template <class Column, std::size_t N>
Column InTable(int colId, const std::array<std::pair<int, Column>, N>& table)
{
    for (const auto& [id, column] : table)
        if (id == colId)
            return column;
    return Column::None;
}

// The keys of one row: its code text ends every number key.
class TRowKeys {
public:
    explicit TRowKeys(QByteArrayView code) : code_(code) {}

    // Sorts codes by their numeric value, with the code text deciding ties. 00700 counts as 700,
    // while a code that is not a plain number counts as 0, so such codes stand together and are
    // ordered by their text.
    TSortKey Code() const
    {
        int value = 0;
        // An empty text or a number too large for an int reports an error. A text such as 12A does
        // not: parsing stops at the A, and only the comparison of end with the end of the code
        // rejects it.
        const auto [end, error] = std::from_chars(code_.begin(), code_.end(), value);
        const bool isNumber = error == std::errc() && end == code_.end();
        return Number(8, isNumber ? value : 0);
    }
    // The width is the least number of digits in the key text, and the last four of them are
    // decimals: 12.34 at width 10 is written 0000123400, then the code. Rows are compared by the
    // value itself, so the width shapes the stored text and not the order.
    TSortKey Number(int width, double value) const { return TSortKey::Number(code_, width, value); }
    // A value that may be negative, lifted by the change offset.
    TSortKey Signed(double value) const { return Number(10, value + ChangeOffset); }
    // Takes no code text, so rows with the same name or date compare equal and stay in list order.
    static TSortKey Text(const QString& text) { return TSortKey::Text(text); }

private:
    QByteArrayView code_;  // of the row, which outlives its keys
};

}  // namespace

// The four run maps rely on the enumerators' order: one inserted inside a run would shift the
// columns after it. Here 1213 ends at member 13, Q现手.
THQQQIndexGridDataIndex GetHQQQIndexColIndex(int colId) { return InRun<THQQQIndexGridDataIndex>(colId, 1201, 1213); }
// Change and change percent stand the other way round than in the index list: 1303 is H涨跌, 1203 is
// Q涨跌幅.
THQHkStockGridDataIndex GetHQHKStockColIndex(int colId) { return InRun<THQHkStockGridDataIndex>(colId, 1301, 1313); }
THQFutuGridDataIndex GetHQFutuColIndex(int colId) { return InRun<THQFutuGridDataIndex>(colId, 1401, 1413); }
// This run has fourteen ids, one more than the other three, because W昨收 is member 14 and is
// reached by 1514.
THQForeGridDataIndex GetHQForeColIndex(int colId) { return InRun<THQForeGridDataIndex>(colId, 1501, 1514); }

THQStockGridData2Indexs GetHQStockIndex(int colId)
{
    using enum THQStockGridData2Indexs;
    // The ids do not follow the enumeration (103 is S涨跌幅, member 8), so a cast as in InRun would
    // pick wrong fields. Ids 123 to 125 have no entry and give None.
    static constexpr std::array<std::pair<int, THQStockGridData2Indexs>, 28> table{{
        {101, S代码}, {102, S名称}, {103, S涨跌幅}, {104, S前收}, {105, S今开}, {106, S现价}, {107, S成交量},
        {108, S涨跌}, {109, S换手率}, {110, S最高}, {111, S最低}, {112, S现手}, {113, S成交额}, {114, S买一价},
        {115, S买一量}, {116, S卖一价}, {117, S卖一量}, {118, S每股收益}, {119, S流通股本}, {120, S市盈率},
        {121, S买盘}, {122, S卖盘}, {126, S流通市值}, {127, S振幅}, {128, S量比}, {129, S总市值}, {130, S市净率},
        {131, S岳通评级},
    }};
    return InTable(colId, table);
}

TBigStockGridDataIndexs GetBigStockIndex(int colId)
{
    using enum TBigStockGridDataIndexs;
    // Code and name come last here, as ids 15 and 16, although they are members 1 and 2. Other
    // lists use the same small ids for other columns, so an id means something only together with
    // its list kind.
    static constexpr std::array<std::pair<int, TBigStockGridDataIndexs>, 16> table{{
        {1, B涨跌幅}, {2, B5日涨幅}, {3, B现价}, {4, B换手率}, {5, B5日换手率}, {6, B大单动能}, {7, B2日累计},
        {8, B3日累计}, {9, B5日累计}, {10, B10日累计}, {11, B连续买入}, {12, B当日增量}, {13, B大买单比},
        {14, B大卖单比}, {15, B代码}, {16, B名称},
    }};
    return InTable(colId, table);
}

TDDEStockGridDataItemIndex GetDDEStockIndex(int colId)
{
    using enum TDDEStockGridDataItemIndex;
    // Ids 8, 9, 17 and 19 are gaps and give None. BigBuy and LagerSell also stand in the opposite
    // order to the enumeration.
    static constexpr std::array<std::pair<int, TDDEStockGridDataItemIndex>, 16> table{{
        {1, DDE代码}, {2, DDE名称}, {3, DDE现价}, {4, DDE涨跌幅}, {5, DDX}, {6, DDY}, {7, DDZ}, {10, Up10},
        {11, UpDays}, {12, LagerBuy}, {13, BigBuy}, {14, LagerSell}, {15, BigSell}, {16, DDX5}, {18, DDX10},
        {20, DDX20},
    }};
    return InTable(colId, table);
}

TSortKey SortKeyOf(const THQQQIndexGridDataItem& row, THQQQIndexGridDataIndex column)
{
    // Only a view of the code bytes is held, so the row has to stay in place until the key is
    // built.
    const TRowKeys keys(row.Q代码.Bytes());
    switch (column) {
    using enum THQQQIndexGridDataIndex;
    case Q代码: return keys.Code();
    case Q名称: return keys.Text(row.Q名称.Text());
    // Changes can be negative. The lift is the same for each row of the column, so it alters the
    // key text without reordering the rows.
    case Q涨跌幅: return keys.Signed(row.Q涨跌幅);
    case Q涨跌: return keys.Signed(row.Q涨跌);
    case Q现价: return keys.Number(10, row.Q现价);
    case Q昨收: return keys.Number(10, row.Q昨收);
    case Q今开: return keys.Number(10, row.Q今开);
    case Q最高: return keys.Number(10, row.Q最高);
    case Q最低: return keys.Number(10, row.Q最低);
    case Q成交量: return keys.Number(15, row.Q成交量);
    case Q成交额: return keys.Number(15, row.Q成交额);
    case Q最新交易日: return keys.Text(row.Q最新交易日.Text());
    case Q现手: return keys.Number(12, row.Q现手);
    // Reached by None and by members without a sort column, such as the row number, the change
    // flag and the code number. When each row gets this empty key, the stable sort leaves the list
    // as it was.
    default: return {};
    }
}

TSortKey SortKeyOf(const THQHkStockGridDataItem& row, THQHkStockGridDataIndex column)
{
    const TRowKeys keys(row.H代码.Bytes());
    switch (column) {
    using enum THQHkStockGridDataIndex;
    case H代码: return keys.Code();
    case H名称: return keys.Text(row.H名称.Text());
    case H涨跌: return keys.Signed(row.H涨跌);
    case H涨跌幅: return keys.Signed(row.H涨跌幅);
    case H现价: return keys.Number(10, row.H现价);
    case H昨收: return keys.Number(10, row.H昨收);
    case H今开: return keys.Number(10, row.H今开);
    case H最高: return keys.Number(10, row.H最高);
    case H最低: return keys.Number(10, row.H最低);
    case H成交量: return keys.Number(15, row.H成交量);
    case H成交额: return keys.Number(15, row.H成交额);
    case H最新交易日: return keys.Text(row.H最新交易日.Text());
    // Twelve digits leave eight before the four decimals, where the prices above have six.
    case H现手: return keys.Number(12, row.H现手);
    default: return {};
    }
}

TSortKey SortKeyOf(const THQFutuGridDataItem& row, THQFutuGridDataIndex column)
{
    const TRowKeys keys(row.F代码.Bytes());
    switch (column) {
    using enum THQFutuGridDataIndex;
    case F代码: return keys.Code();
    case F名称: return keys.Text(row.F名称.Text());
    case F涨跌: return keys.Signed(row.F涨跌);
    case F涨跌幅: return keys.Signed(row.F涨跌幅);
    case F现价: return keys.Number(10, row.F现价);
    case F昨收: return keys.Number(10, row.F昨收);
    case F今开: return keys.Number(10, row.F今开);
    case F最高: return keys.Number(10, row.F最高);
    case F最低: return keys.Number(10, row.F最低);
    case F成交量: return keys.Number(15, row.F成交量);
    case F成交额: return keys.Number(15, row.F成交额);
    case F最新交易日: return keys.Text(row.F最新交易日.Text());
    case F买一价: return keys.Number(12, row.F买一价);
    default: return {};
    }
}

TSortKey SortKeyOf(const THQForeGridDataItem& row, THQForeGridDataIndex column)
{
    const TRowKeys keys(row.W代码.Bytes());
    switch (column) {
    using enum THQForeGridDataIndex;
    case W代码: return keys.Code();
    case W名称: return keys.Text(row.W名称.Text());
    case W涨跌幅: return keys.Signed(row.W涨跌幅);
    case W涨跌: return keys.Signed(row.W涨跌);
    case W现价: return keys.Number(10, row.W现价);
    case W最高: return keys.Number(10, row.W最高);
    case W最低: return keys.Number(10, row.W最低);
    case W最新交易日: return keys.Text(row.W最新交易日.Text());
    case W成交量: return keys.Number(15, row.W成交量);
    case W成交额: return keys.Number(15, row.W成交额);
    case W换手率: return keys.Number(10, row.W换手率);
    case W现手: return keys.Number(10, row.W现手);
    case W买一价: return keys.Number(12, row.W买一价);
    case W昨收: return keys.Number(10, row.W昨收);
    default: return {};
    }
}

TSortKey SortKeyOf(const THQStockGridData2Item& row, THQStockGridData2Indexs column)
{
    const TRowKeys keys(row.代码.Bytes());
    switch (column) {
    using enum THQStockGridData2Indexs;
    case S代码: return keys.Code();
    case S名称: return keys.Text(row.名称.Text());
    // Eight digits leave four before the decimals.
    case S岳通评级: return keys.Number(8, row.岳通评级);
    case S涨跌: return keys.Signed(row.涨跌);
    case S涨跌幅: return keys.Signed(row.涨跌幅);
    // Earnings per share can be a loss, hence the lift that the prices below do without.
    case S每股收益: return keys.Signed(row.每股收益);
    case S前收: return keys.Number(10, row.前收);
    case S今开: return keys.Number(10, row.今开);
    case S现价: return keys.Number(10, row.现价);
    case S最高: return keys.Number(10, row.最高);
    case S最低: return keys.Number(10, row.最低);
    case S买盘: return keys.Number(10, row.买盘);
    case S卖盘: return keys.Number(10, row.卖盘);
    case S振幅: return keys.Number(10, row.振幅);
    case S买一价: return keys.Number(10, row.买一价);
    case S卖一价: return keys.Number(10, row.卖一价);
    case S买一量: return keys.Number(10, row.买一量);
    case S卖一量: return keys.Number(10, row.卖一量);
    case S换手率: return keys.Number(10, row.换手率);
    case S市盈率: return keys.Number(10, row.市盈率);
    case S现手: return keys.Number(12, row.现手);
    case S成交量: return keys.Number(15, row.成交量);
    case S成交额: return keys.Number(15, row.成交额);
    case S流通股本: return keys.Number(15, row.流通股本);
    case S流通市值: return keys.Number(15, row.流通市值);
    case S量比: return keys.Number(15, row.量比);
    case S市净率: return keys.Number(15, row.市净率);
    // Thirty digits leave at most two of the 32 stored bytes for the code text. The order does not
    // suffer, because ties are decided on the key's own code and not on the stored text.
    case S总市值: return keys.Number(30, row.总市值);
    default: return {};
    }
}

TSortKey SortKeyOf(const TBigStockGridDataItem& row, TBigStockGridDataIndexs column)
{
    const TRowKeys keys(row.B代码.Bytes());
    switch (column) {
    using enum TBigStockGridDataIndexs;
    case B代码: return keys.Code();
    case B名称: return keys.Text(row.B名称.Text());
    // Signed would add the offset a second time.
    case B涨跌幅: return keys.Number(10, row.B涨跌幅);  // stored with the offset
    case B5日涨幅: return keys.Number(10, row.B5日涨幅);
    case B现价: return keys.Signed(row.B现价);
    case B换手率: return keys.Signed(row.B换手率);
    case B5日换手率: return keys.Signed(row.B5日换手率);
    case B大单动能: return keys.Signed(row.B大单动能);
    case B连续买入: return keys.Signed(row.B连续买入);
    case B2日累计: return keys.Signed(row.B2日累计);
    case B3日累计: return keys.Signed(row.B3日累计);
    case B5日累计: return keys.Signed(row.B5日累计);
    case B10日累计: return keys.Signed(row.B10日累计);
    case B当日增量: return keys.Signed(row.B当日增量);
    case B大买单比: return keys.Signed(row.B大买单比);
    case B大卖单比: return keys.Signed(row.B大卖单比);
    default: return {};
    }
}

TSortKey SortKeyOf(const TDDEStockGridDataItem& row, TDDEStockGridDataItemIndex column)
{
    const TRowKeys keys(row.DDE代码.Bytes());
    switch (column) {
    using enum TDDEStockGridDataItemIndex;
    case DDE代码: return keys.Code();
    case DDE名称: return keys.Text(row.DDE名称.Text());
    // As in the big-order list, the row's value is already lifted, while the DDX, DDY and DDZ
    // figures below are lifted here.
    case DDE涨跌幅: return keys.Number(10, row.DDE涨跌幅);  // stored with the offset
    case DDE现价: return keys.Number(10, row.DDE现价);
    case DDX: return keys.Signed(row.DDX);
    case DDY: return keys.Signed(row.DDY);
    case DDZ: return keys.Signed(row.DDZ);
    case DDX5: return keys.Signed(row.DDX5);
    case DDX10: return keys.Signed(row.DDX10);
    case DDX20: return keys.Signed(row.DDX20);
    case Up10: return keys.Number(10, row.Up10);
    case UpDays: return keys.Number(10, row.UpDays);
    case LagerBuy: return keys.Number(10, row.LagerBuy);
    case BigBuy: return keys.Number(10, row.BigBuy);
    case LagerSell: return keys.Number(10, row.LagerSell);
    case BigSell: return keys.Number(10, row.BigSell);
    default: return {};
    }
}

}  // namespace SectorQuotes
