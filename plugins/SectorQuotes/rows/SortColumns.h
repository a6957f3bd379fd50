#pragma once

// The columns of the client-sorted lists: each enumeration names its record's
// fields in declaration order (the global-index, Hong Kong, futures and
// foreign-exchange ones without the rating), the maps turn the column ids of
// the table header into members, and SortKeyOf gives a row's key in a column.

#include "SectorQuotes/data/SectorQuotesConst.h"
#include "SectorQuotes/rows/SortKeys.h"

#include <cstdint>

namespace SectorQuotes {

// The column index of a column id that has no member.
inline constexpr std::uint8_t NoSortColumn = 255;

enum class THQQQIndexGridDataIndex : std::uint8_t {
    Q行号, Q代码, Q名称, Q涨跌幅, Q涨跌, Q现价, Q昨收, Q今开, Q最高, Q最低, Q成交量, Q成交额, Q最新交易日, Q现手,
    Q变更, QCodeNum, None = NoSortColumn
};
enum class THQHkStockGridDataIndex : std::uint8_t {
    H行号, H代码, H名称, H涨跌, H涨跌幅, H现价, H昨收, H今开, H最高, H最低, H成交量, H成交额, H最新交易日, H现手,
    H变更, HCodeNum, None = NoSortColumn
};
enum class THQFutuGridDataIndex : std::uint8_t {
    F行号, F代码, F名称, F涨跌, F涨跌幅, F现价, F昨收, F今开, F最高, F最低, F成交量, F成交额, F最新交易日, F买一价,
    F变更, FCodeNum, None = NoSortColumn
};
enum class THQForeGridDataIndex : std::uint8_t {
    W行号, W代码, W名称, W涨跌幅, W涨跌, W现价, W最高, W最低, W最新交易日, W成交量, W成交额, W换手率, W现手, W买一价,
    W昨收, W变更, WCodeNum, None = NoSortColumn
};
enum class THQStockGridData2Indexs : std::uint8_t {
    S行号, S代码, S名称, S岳通评级, S前收, S今开, S现价, S涨跌, S涨跌幅, S最高, S最低, S现手, S成交量, S成交额, S买盘,
    S卖盘, S振幅, S买一价, S卖一价, S买一量, S卖一量, S换手率, S每股收益, S市盈率, S流通股本, S流通市值, S变更,
    SCodeNum, S量比, S总市值, S市净率, S股票前缀, None = NoSortColumn
};
enum class TBigStockGridDataIndexs : std::uint8_t {
    B行号, B代码, B名称, B涨跌幅, B现价, B换手率, B5日涨幅, B5日换手率, B大单动能, B连续买入, B2日累计, B3日累计,
    B5日累计, B10日累计, B当日增量, B大买单比, B大卖单比, B昨收, B变更, BCodeNum, None = NoSortColumn
};
enum class TDDEStockGridDataItemIndex : std::uint8_t {
    DDE行号, DDE代码, DDE名称, DDE涨跌幅, DDE现价, DDX, DDY, DDZ, DDX5, DDX10, DDX20, Up10, UpDays, LagerBuy,
    LagerSell, BigBuy, BigSell, DDECodeNum, None = NoSortColumn
};

THQQQIndexGridDataIndex GetHQQQIndexColIndex(int colId);
THQHkStockGridDataIndex GetHQHKStockColIndex(int colId);
THQFutuGridDataIndex GetHQFutuColIndex(int colId);
THQForeGridDataIndex GetHQForeColIndex(int colId);
THQStockGridData2Indexs GetHQStockIndex(int colId);
TBigStockGridDataIndexs GetBigStockIndex(int colId);
TDDEStockGridDataItemIndex GetDDEStockIndex(int colId);

TSortKey SortKeyOf(const THQQQIndexGridDataItem& row, THQQQIndexGridDataIndex column);
TSortKey SortKeyOf(const THQHkStockGridDataItem& row, THQHkStockGridDataIndex column);
TSortKey SortKeyOf(const THQFutuGridDataItem& row, THQFutuGridDataIndex column);
TSortKey SortKeyOf(const THQForeGridDataItem& row, THQForeGridDataIndex column);
TSortKey SortKeyOf(const THQStockGridData2Item& row, THQStockGridData2Indexs column);
TSortKey SortKeyOf(const TBigStockGridDataItem& row, TBigStockGridDataIndexs column);
TSortKey SortKeyOf(const TDDEStockGridDataItem& row, TDDEStockGridDataItemIndex column);

}  // namespace SectorQuotes
