/*
 * Builds the column descriptions of nine quote tables: caption, number format, visibility,
 * sortability and alignment of each column. Small helpers make single entries, and
 * OpenMarketHeader assembles the three tables that share one layout. Each public function keeps
 * its table in a function-local static, built on the first call and then returned by const
 * reference, so the callers share one copy. Entries are matched to row cells by position, so
 * inserting, removing or swapping one shifts the columns after it against the cells they describe.
 */
#include "SectorQuotes/rows/QuoteGridHeaders.h"

namespace SectorQuotes {

namespace {

using QuoteStore::TGridAlignment;
using QuoteStore::TGridDataHeaderInfo;
using QuoteStore::TGridDataHeaderInfoItem;

// Values for the canSort argument, so that a table line reads as words. Fixed says that the column
// cannot be sorted; it says nothing about its width or place.
constexpr bool Sortable = true;
constexpr bool Fixed = false;

// An entry the table shows. The default alignment suits numbers; text, date and centred columns
// pass their own.
TGridDataHeaderInfoItem QuoteColumn(const char16_t* name, const char16_t* format, bool canSort,
                                    TGridAlignment alignment = TGridAlignment::Right)
{
    return {QString::fromUtf16(name), QString::fromUtf16(format), true, canSort, alignment};
}

// A cell the table does not show: the hidden code number, a spare cell.
TGridDataHeaderInfoItem Hidden(const char16_t* name)
{
    // The entry still takes up its index, which keeps the columns after it level with their cells;
    // dropping it would move each of them one place to the left.
    return {QString::fromUtf16(name), QString(), false, false, TGridAlignment::Right};
}

// The text columns that several tables share, so a change here reaches each of those tables. Their
// formats give a width instead of decimals: the date's 10 is the length of "YYYY-MM-DD", 4 + 1 + 2
// + 1 + 2.
TGridDataHeaderInfoItem CodeColumn() { return QuoteColumn(u"代码", u"%6s", Sortable, TGridAlignment::Left); }
TGridDataHeaderInfoItem NameColumn() { return QuoteColumn(u"名称", u"%8s", Fixed, TGridAlignment::Left); }
TGridDataHeaderInfoItem DateColumn() { return QuoteColumn(u"最新交易日", u"%10s", Fixed, TGridAlignment::Centre); }

// The global-index, Hong Kong and futures tables differ in the formats of
// entries 2 to 8 and in the last column.
TGridDataHeaderInfo OpenMarketHeader(const char16_t* firstChange, const char16_t* secondChange,
                                     const char16_t* changeFormat, const char16_t* priceFormat,
                                     TGridDataHeaderInfoItem last)
{
    // Thirteen entries: twelve built here and the caller's last one. changeFormat goes to the
    // first change column alone, while the second stays at two decimals, so a table with
    // three-decimal prices has to put the absolute change first and the percentage second.
    // priceFormat covers the five columns from 现价 to 最低.
    return {CodeColumn(),
            NameColumn(),
            QuoteColumn(firstChange, changeFormat, Sortable),
            QuoteColumn(secondChange, u"0.00", Sortable),
            QuoteColumn(u"现价", priceFormat, Sortable),
            QuoteColumn(u"昨收", priceFormat, Sortable),
            QuoteColumn(u"今开", priceFormat, Sortable),
            QuoteColumn(u"最高", priceFormat, Fixed),
            QuoteColumn(u"最低", priceFormat, Fixed),
            QuoteColumn(u"成交量", u"0", Fixed),
            QuoteColumn(u"成交额", u"0", Sortable),
            DateColumn(),
            std::move(last)};
}

}  // namespace

// The board and my-stocks layout with 30 entries, index 0 to 29. Entries 26 and 27 are hidden, yet
// 量比 and 总市值 follow them at 28 and 29, so the hidden pair cannot be treated as the end of the
// table.
const TGridDataHeaderInfo& DefaultStockGridDataHeader()
{
    // A local static is initialised once even when several threads make the first call together,
    // and it depends on no other file's start-up order.
    static const TGridDataHeaderInfo header{
        QuoteColumn(u"序号", u"#######0", Fixed, TGridAlignment::Centre),
        CodeColumn(),
        NameColumn(),
        QuoteColumn(u"岳通评级", u"0", Sortable, TGridAlignment::Centre),
        QuoteColumn(u"昨收", u"0.00", Sortable),
        QuoteColumn(u"今开", u"0.00", Sortable),
        QuoteColumn(u"现价", u"0.00", Sortable),
        QuoteColumn(u"涨跌", u"0.00", Sortable),
        QuoteColumn(u"涨跌幅", u"0.00", Sortable),
        QuoteColumn(u"最高", u"0.00", Sortable),
        QuoteColumn(u"最低", u"0.00", Sortable),
        QuoteColumn(u"现手", u"#######0", Sortable),
        QuoteColumn(u"成交量", u"#######0", Sortable),
        QuoteColumn(u"成交额", u"#######0", Sortable),
        QuoteColumn(u"买盘", u"#######0", Sortable),
        QuoteColumn(u"卖盘", u"#######0", Sortable),
        QuoteColumn(u"振幅", u"0.00", Sortable),
        QuoteColumn(u"买一价", u"0.00", Sortable),
        QuoteColumn(u"卖一价", u"0.00", Sortable),
        QuoteColumn(u"买一量", u"#######0", Sortable),
        QuoteColumn(u"卖一量", u"#######0", Sortable),
        QuoteColumn(u"换手率", u"0.00", Sortable),
        QuoteColumn(u"每股收益", u"0.000", Sortable),
        QuoteColumn(u"市盈率", u"0.00", Sortable),
        QuoteColumn(u"流通股本", u"0.00", Sortable),
        QuoteColumn(u"流通市值", u"0.00", Sortable),
        Hidden(u""),
        Hidden(u"代码号"),
        QuoteColumn(u"量比", u"0.00", Sortable),
        QuoteColumn(u"总市值", u"0.00", Sortable),
    };
    return header;
}

// The hidden entry at index 3 stands where the stock table has its rating. Through it 昨收 to 最低
// have the same indexes, 4 to 10, in both tables; from 11 on the two differ, as an index has no 现手
// column.
const TGridDataHeaderInfo& DefaultIndexGridDataHeader()
{
    static const TGridDataHeaderInfo header{
        QuoteColumn(u"序号", u"#######0", Fixed, TGridAlignment::Centre),
        CodeColumn(),
        NameColumn(),
        Hidden(u""),
        QuoteColumn(u"昨收", u"0.00", Sortable),
        QuoteColumn(u"今开", u"0.00", Sortable),
        QuoteColumn(u"现价", u"0.00", Sortable),
        QuoteColumn(u"涨跌", u"0.00", Sortable),
        QuoteColumn(u"涨跌幅", u"0.00", Sortable),
        QuoteColumn(u"最高", u"0.00", Sortable),
        QuoteColumn(u"最低", u"0.00", Sortable),
        QuoteColumn(u"成交量", u"#######0", Sortable),
        QuoteColumn(u"成交额", u"#######0", Sortable),
        QuoteColumn(u"委买量", u"#######0", Sortable),
        QuoteColumn(u"委卖量", u"#######0", Sortable),
        QuoteColumn(u"上涨家数", u"0", Sortable),
        QuoteColumn(u"下跌家数", u"0", Sortable),
        QuoteColumn(u"平盘家数", u"0", Sortable),
    };
    return header;
}

// 统计区间 has an empty format because its cell is text. Each estimate is followed by its number of
// reports, at 11 and 12, then 13 and 14; the third estimate at 15 ends the table, so the report
// count that ReadForecast reads for it has no column.
const TGridDataHeaderInfo& DefaultPredictGridDataHeader()
{
    static const TGridDataHeaderInfo header{
        QuoteColumn(u"序号", u"#######0", Fixed, TGridAlignment::Centre),
        CodeColumn(),
        NameColumn(),
        QuoteColumn(u"统计区间", u"", Fixed, TGridAlignment::Centre),
        QuoteColumn(u"研报数", u"0", Sortable),
        QuoteColumn(u"买入", u"0", Sortable),
        QuoteColumn(u"增持", u"0", Sortable),
        QuoteColumn(u"中性", u"0", Sortable),
        QuoteColumn(u"减持", u"0", Sortable),
        QuoteColumn(u"卖出", u"0", Sortable),
        QuoteColumn(u"最新每股收益", u"0.00", Sortable),
        QuoteColumn(u"预测每股收益1", u"0.00", Sortable),
        QuoteColumn(u"预测家数1", u"0", Sortable),
        QuoteColumn(u"预测每股收益2", u"0.00", Sortable),
        QuoteColumn(u"预测家数2", u"0", Sortable),
        QuoteColumn(u"预测每股收益3", u"0.00", Sortable),
    };
    return header;
}

// The percentage comes first here and the absolute change second, the reverse of the Hong Kong and
// futures tables. Both have two decimals, so the order does not affect the formats.
const TGridDataHeaderInfo& DefaultHQQQIndexGridDataHeader()
{
    static const TGridDataHeaderInfo header =
        OpenMarketHeader(u"涨跌幅", u"涨跌", u"0.00", u"0.00", QuoteColumn(u"现手", u"#######0", Fixed));
    return header;
}

// Change and prices have three decimals. The percentage is passed as the second change column,
// which OpenMarketHeader fixes at two.
const TGridDataHeaderInfo& DefaultHQHkStockGridDataHeader()
{
    static const TGridDataHeaderInfo header =
        OpenMarketHeader(u"涨跌", u"涨跌幅", u"0.000", u"0.000", QuoteColumn(u"现手", u"#######0", Fixed));
    return header;
}

// Same order as Hong Kong but with two decimals throughout the prices, and the first bid price as
// the last column instead of 现手.
const TGridDataHeaderInfo& DefaultHQFutuGridDataHeader()
{
    static const TGridDataHeaderInfo header =
        OpenMarketHeader(u"涨跌", u"涨跌幅", u"0.00", u"0.00", QuoteColumn(u"买一价", u"0.00", Fixed));
    return header;
}

// Not built by OpenMarketHeader, since the order differs: the date stands at index 7, before the
// volumes, and there are no columns for 昨收 and 今开. The absolute change and the prices up to 最低
// have four decimals, so a move from 1.0850 to 1.0853 stays visible as 0.0003.
const TGridDataHeaderInfo& DefaultHQForeGridDataHeader()
{
    static const TGridDataHeaderInfo header{
        CodeColumn(),
        NameColumn(),
        QuoteColumn(u"涨跌幅", u"0.00", Sortable),
        QuoteColumn(u"涨跌", u"0.0000", Sortable),
        QuoteColumn(u"现价", u"0.0000", Sortable),
        QuoteColumn(u"最高", u"0.0000", Fixed),
        QuoteColumn(u"最低", u"0.0000", Fixed),
        DateColumn(),
        QuoteColumn(u"成交量", u"0", Fixed),
        QuoteColumn(u"成交额", u"0", Sortable),
        QuoteColumn(u"换手率", u"0.00", Sortable),
        QuoteColumn(u"现手", u"#######0", Fixed),
        QuoteColumn(u"买一价", u"0.00", Fixed),
    };
    return header;
}

// The percentage precedes the price here, while the DDE table has them the other way round; an
// index for one table does not fit the other. Of the four cumulative columns at 9 to 12, those for
// 2 and 3 days can be sorted and those for 5 and 10 days cannot.
const TGridDataHeaderInfo& DefaultBigStockGridDataHeader()
{
    static const TGridDataHeaderInfo header{
        CodeColumn(),
        NameColumn(),
        QuoteColumn(u"涨跌幅", u"0.00", Sortable),
        QuoteColumn(u"现价", u"0.00", Sortable),
        QuoteColumn(u"换手率", u"0.00", Sortable),
        QuoteColumn(u"5日涨幅", u"0.00", Fixed),
        QuoteColumn(u"5日换手率", u"0.00", Fixed),
        QuoteColumn(u"大单动能", u"0.00", Fixed),
        QuoteColumn(u"连续买入", u"#######0", Fixed),
        QuoteColumn(u"2日累计", u"0.00", Sortable),
        QuoteColumn(u"3日累计", u"0.00", Sortable),
        QuoteColumn(u"5日累计", u"0.00", Fixed),
        QuoteColumn(u"10日累计", u"0.00", Fixed),
        QuoteColumn(u"尾盘异动", u"0.00", Sortable),
        QuoteColumn(u"大单买比", u"0.00", Fixed),
        QuoteColumn(u"大单卖比", u"0.00", Fixed),
    };
    return header;
}

// The DDX family at 4 to 9 has four decimals, the two day counts at 10 and 11 have none, and the
// order shares at 12 to 15 have two. The shares are shown as percentages, which RefreshDDERow has
// already multiplied by 100, so the format adds no scaling.
const TGridDataHeaderInfo& DefaultDDEStockGridDataHeader()
{
    static const TGridDataHeaderInfo header{
        CodeColumn(),
        NameColumn(),
        QuoteColumn(u"现价", u"0.00", Sortable),
        QuoteColumn(u"涨跌幅", u"0.00", Sortable),
        QuoteColumn(u"DDX", u"###0.0000", Sortable),
        QuoteColumn(u"DDY", u"###0.0000", Fixed),
        QuoteColumn(u"DDZ", u"###0.0000", Fixed),
        QuoteColumn(u"5日DDX", u"###0.0000", Fixed),
        QuoteColumn(u"10日DDX", u"###0.0000", Fixed),
        QuoteColumn(u"20日DDX", u"###0.0000", Fixed),
        QuoteColumn(u"DDX10日内飘红", u"###0", Sortable),
        QuoteColumn(u"DDX连续飘红", u"###0", Sortable),
        QuoteColumn(u"特大买", u"###0.00", Fixed),
        QuoteColumn(u"特大卖", u"###0.00", Fixed),
        QuoteColumn(u"大单买", u"###0.00", Sortable),
        QuoteColumn(u"大单卖", u"###0.00", Fixed),
    };
    return header;
}

}  // namespace SectorQuotes
