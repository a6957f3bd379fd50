/*
 * Defines the fixed column lists of the finance, statistics and main-trace tables. Each list is
 * built on the first call of its function and then handed out by reference, so callers share one
 * constant object. The columns follow the order of the cell enums in GridDataItems.h, which start
 * with a row number that has no column here. Column i therefore matches cell i + 1: 总资产 is column
 * 10 and cell 11. Adding or moving a column on one side only breaks this match.
 */
#include "SectorQuotes/processors/GridDataHeaders.h"

namespace SectorQuotes {

namespace {

using QuoteStore::TGridAlignment;
using QuoteStore::TGridDataHeaderInfo;
using QuoteStore::TGridDataHeaderInfoItem;

constexpr auto Left = TGridAlignment::Left;
constexpr auto Right = TGridAlignment::Right;
constexpr auto Centre = TGridAlignment::Centre;

// No column of these tables sorts by a click on its header: the column model
// decides that.
TGridDataHeaderInfoItem Column(const char16_t* name, const char16_t* format, bool shown, TGridAlignment alignment)
{
    // The values go in by position: the literal false is the sort flag and must stay between shown
    // and alignment.
    return {QString::fromUtf16(name), QString::fromUtf16(format), shown, false, alignment};
}

}  // namespace

const TGridDataHeaderInfo& DefaultAccountGridDataHeader()
{
    // Of the 24 columns only 总股本 is marked as not shown. It keeps its place in the list, so the
    // positions after it still match the cells. The rating, attention and industry columns hold
    // text and have an empty number format.
    static const TGridDataHeaderInfo header{
        Column(u"代码", u"&6s", true, Left),
        Column(u"名称", u"&8s", true, Left),
        Column(u"每股收益", u"0.00", true, Right),
        Column(u"净利润增长率", u"0.00", true, Right),
        Column(u"净资产收益率", u"0.00", true, Right),
        Column(u"机构评级", u"", true, Centre),
        Column(u"机构关注度", u"", true, Centre),
        Column(u"每股收益预测均值", u"0.00", true, Right),
        Column(u"每股收益预测最高值", u"0.00", true, Right),
        Column(u"每股收益预测最低值", u"0.00", true, Right),
        Column(u"总资产", u"0.00", true, Right),
        Column(u"总股本", u"0.00", false, Right),
        Column(u"流通A股", u"0.00", true, Right),
        Column(u"营业收入", u"0.00", true, Right),
        Column(u"利润总额", u"0.00", true, Right),
        Column(u"净利润", u"0.00", true, Right),
        Column(u"每股净资产", u"0.00", true, Right),
        Column(u"资产负债率", u"0.00", true, Right),
        Column(u"每股公积金", u"0.00", true, Right),
        Column(u"每股未分配", u"0.00", true, Right),
        Column(u"行业", u"", true, Left),
        Column(u"股东权益", u"0.00", true, Right),
        Column(u"资本公积", u"0.00", true, Right),
        Column(u"流通B股", u"0.00", true, Right),
    };
    return header;
}

const TGridDataHeaderInfo& DefaultTotalGridDataHeader()
{
    // The previous close and the 5, 10 and 20 day changes are not shown, which leaves 20 of 24
    // columns. 连续上涨天数 is a count of days and is the one number formatted without decimals. 一年最高价
    // and 一年最低价 stand at the places of the cells T周最高 and T周最低, so match them by position, not by
    // name.
    static const TGridDataHeaderInfo header{
        Column(u"代码", u"&6s", true, Left),
        Column(u"名称", u"&8s", true, Left),
        Column(u"昨收", u"0.00", false, Right),
        Column(u"5日涨跌幅", u"0.00", false, Right),
        Column(u"10日涨跌幅", u"0.00", false, Right),
        Column(u"20日涨跌幅", u"0.00", false, Right),
        Column(u"20日最高价", u"0.00", true, Right),
        Column(u"20日最低价", u"0.00", true, Right),
        Column(u"5日换手率", u"0.00", true, Right),
        Column(u"20日换手率", u"0.00", true, Right),
        Column(u"一年最高价", u"0.00", true, Right),
        Column(u"一年最低价", u"0.00", true, Right),
        Column(u"连续上涨天数", u"0", true, Right),
        Column(u"今年以来涨跌幅", u"0.00", true, Right),
        Column(u"最近3个月涨跌幅", u"0.00", true, Right),
        Column(u"最近半年涨跌幅", u"0.00", true, Right),
        Column(u"最近一年涨跌", u"0.00", true, Right),
        Column(u"累计涨跌（基期）", u"0.00", true, Right),
        Column(u"最近一个月换手率", u"0.00", true, Right),
        Column(u"最近三个月换手率", u"0.00", true, Right),
        Column(u"最近半年换手率", u"0.00", true, Right),
        Column(u"β系数", u"0.00", true, Right),
        Column(u"日标准差", u"0.00", true, Right),
        Column(u"年标准差", u"0.00", true, Right),
    };
    return header;
}

const TGridDataHeaderInfo& DefaultMHTGridDataHeader()
{
    // Only the code, the name and the last column are shown; the seven between them are listed but
    // hidden. Counts and share numbers use "0", percentages "0.00".
    static const TGridDataHeaderInfo header{
        Column(u"代码", u"&6s", true, Left),
        Column(u"名称", u"&8s", true, Left),
        Column(u"总股本", u"0", false, Right),
        Column(u"流通盘", u"0", false, Right),
        Column(u"股东户数", u"0", false, Right),
        Column(u"股东户数增减幅度", u"0.00", false, Right),
        Column(u"人均持股", u"0", false, Right),
        Column(u"人均持股增减幅度", u"0.00", false, Right),
        Column(u"前十大流通股股东占比", u"0.00", false, Right),
        Column(u"占比增减幅度", u"0.00", true, Right),
    };
    return header;
}

}  // namespace SectorQuotes
