/*
 * Builds the column lists of the quote table. Every Fill function returns a layout that begins
 * with the three fixed columns and goes on with data columns in display order, put together from
 * small builders that each make one column or one group. The stock header holds the columns of all
 * its pages at once; RefreshHQGridHeader then switches them on or off for a page tag through a
 * table of rules. The rules find columns by Name, so a name changed in a builder must be changed
 * in the rules too, or the column stops following the page.
 */
#include "SectorQuotes/header/QuoteHeaders.h"

#include "SectorQuotes/data/Boards.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace SectorQuotes {

namespace {

// Both ends belong to the range: with first 100 and last 105, the value 105 is inside and 106 is
// not.
constexpr bool QuoteHeadersWithin(int value, int first, int last) { return value >= first && value <= last; }

// A data column of the movable band: right-justified, in the default font.
TQuoteColumn HeadersData(const char* name, const char* caption, int width)
{
    // Whatever is not set here keeps the defaults of TQuoteColumn, so the callers change only the
    // fields in which their column differs.
    TQuoteColumn column;
    column.Name = QString::fromLatin1(name);
    // The captions hold Chinese text in UTF-8; read as Latin-1, each byte would become a character
    // of its own.
    column.Caption = QString::fromUtf8(caption);
    column.Width = width;
    return column;
}

// The last-trading-day column: left-aligned, in the code font.
TQuoteColumn HeadersNewDate()
{
    TQuoteColumn column = HeadersData("dxGridColumnNewDate", "最新交易日", 100);
    column.Align = TCellAlign::Left;
    column.Font = TColumnFont::Code;
    return column;
}

// Takes the column by value and hands back the changed copy, so it can wrap a HeadersData call
// inside a column list.
TQuoteColumn HeadersValueFont(TQuoteColumn column)
{
    column.Font = TColumnFont::Value;
    return column;
}

// Puts the fixed columns in front of the data columns. The index of a data column in the finished
// layout is therefore its place in data plus 3.
TQuoteHeaderLayout HeadersWithFixedColumns(const std::vector<TQuoteColumn>& data, int codeWidth = 65)
{
    // The 3 must equal the number of columns that FixedQuoteColumns returns. A header with a
    // further fixed column raises the count itself, as FillHQGridHeader does.
    TQuoteHeaderLayout layout{FixedQuoteColumns(codeWidth), 3};
    layout.Columns.insert(layout.Columns.end(), data.begin(), data.end());
    return layout;
}

// Joins the groups in the order given, which becomes the order on screen. The groups are copied,
// since the elements of an initializer_list are const and cannot be moved from.
std::vector<TQuoteColumn> HeadersJoined(std::initializer_list<std::vector<TQuoteColumn>> parts)
{
    std::vector<TQuoteColumn> joined;
    for (const std::vector<TQuoteColumn>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// The price columns that several headers share.
TQuoteColumn HeadersUpDownPer() { return HeadersData("dxGridColumnUpDownPer", "涨跌幅", 72); }
TQuoteColumn HeadersNowPrice() { return HeadersData("dxGridColumnNowPrice", "现价", 83); }
TQuoteColumn HeadersUpDown() { return HeadersData("dxGridColumnUpDown", "涨跌", 74); }
TQuoteColumn HeadersTodayHigh() { return HeadersData("dxGridColumnTodayHigh", "最高", 83); }
TQuoteColumn HeadersTodayLow() { return HeadersData("dxGridColumnTodayLow", "最低", 70); }
TQuoteColumn HeadersTodayOpen() { return HeadersData("dxGridColumnTodayOpen", "今开", 74); }
TQuoteColumn HeadersPrevClose() { return HeadersData("dxGridColumnPrevClose", "昨收", 81); }

// The index lists' own columns: the index header's, and the stock header's on the index list.
std::vector<TQuoteColumn> HeadersIndexColumns()
{
    // These names differ from the plain dxGridColumnAmount and dxGridColumnVolume although the
    // captions are the same. The stock header holds both sets, and the rules show one while they
    // hide the other.
    return {HeadersData("dxGridColumnIndexAmount", "成交额", 94),
            HeadersData("dxGridColumnIndexVolume", "成交量", 85),
            HeadersData("dxGridColumnIndexTotalBuyVol", "委买量", 81),
            HeadersData("dxGridColumnIndexTotalSellVol", "委卖量", 78),
            HeadersData("dxGridColumnIndexUpNum", "上涨家数", 75),
            HeadersData("dxGridColumnIndexDownNum", "下跌家数", 75),
            HeadersData("dxGridColumnIndexSameNum", "平盘家数", 74)};
}

// The Hong Kong and futures headers differ in the code width and the last column.
TQuoteHeaderLayout HeadersOverseasHeader(int codeWidth, const TQuoteColumn& last)
{
    // Previous close, open, high and low are written out here because their widths are 83, 90, 90
    // and 90, where the shared builders give 81, 74, 83 and 70. With the three fixed columns the
    // header has 14 columns, and last stands at index 13.
    return HeadersWithFixedColumns({HeadersUpDown(),
                                    HeadersUpDownPer(),
                                    HeadersNowPrice(),
                                    HeadersData("dxGridColumnPrevClose", "昨收", 83),
                                    HeadersData("dxGridColumnTodayOpen", "今开", 90),
                                    HeadersData("dxGridColumnTodayHigh", "最高", 90),
                                    HeadersData("dxGridColumnTodayLow", "最低", 90),
                                    HeadersData("dxGridColumnVolume", "成交量", 90),
                                    HeadersData("dxGridColumnAmount", "成交额", 100),
                                    HeadersNewDate(),
                                    last},
                                   codeWidth);
}

// A visibility rule of the stock header: the columns it names are visible
// exactly when it says so for the tag.
struct TQuoteHeadersRule {
    // Compared whole and with letter case against TQuoteColumn::Name; a name that no column bears
    // has no effect.
    QStringList names;
    std::function<bool(int tag)> visible;
};

bool HeadersIsIndexList(int tag) { return QuoteHeadersWithin(tag, 100, 105); }
bool HeadersIsHongKongTag(int tag) { return QuoteHeadersWithin(tag, 1300, 1306); }

// The circulation, earnings and valuation columns: hidden on the index
// lists, bonds (600..607), 700, 800..803, Hong Kong and the user sectors,
// and on the fund pages (500..599), whose securities have none of these
// figures; shown on every other page, all of them stock lists.
bool HeadersShowsValuation(int tag)
{
    // The range 500..607 takes the fund pages 500..599 and the bonds 600..607 in one test. Tag 550
    // falls inside it and hides the columns; 608 is just outside and goes on to the other tests.
    return !(HeadersIsIndexList(tag) || QuoteHeadersWithin(tag, 500, 607) || tag == 700
             || QuoteHeadersWithin(tag, 800, 803) || HeadersIsHongKongTag(tag) || IsUserSectorBoard(tag));
}

// No column name stands in two rules, so their order does not matter; if one did, the later rule
// would win. Columns that no rule names, such as the prices, keep the visibility they were built
// with. For tag 1200 the first two rules show their columns, while the third hides the first bid
// and ask volumes, total value and net rate.
const std::vector<TQuoteHeadersRule>& HeadersStockHeaderRules()
{
    // Built on the first call and kept, so the name lists are not made anew at each refresh.
    static const std::vector<TQuoteHeadersRule> rules{
        {{u"dxGridColumnNowVol"_qs, u"dxGridColumnVolume"_qs, u"dxGridColumnAmount"_qs},
         [](int tag) { return !HeadersIsIndexList(tag); }},
        {{u"dxGridColumnBuyPrice1"_qs, u"dxGridColumnSellPrice1"_qs, u"dxGridColumnHandRate"_qs, u"dxc_VolPercent"_qs},
         [](int tag) { return !HeadersIsIndexList(tag) && !HeadersIsHongKongTag(tag); }},
        {{u"dxGridColumnBuyVol"_qs, u"dxGridColumnSellVol"_qs, u"dxc_TotalValue"_qs, u"dxc_MarketNetRate"_qs},
         [](int tag) { return !HeadersIsIndexList(tag) && !HeadersIsHongKongTag(tag) && tag != 1200 && tag != 1201; }},
        {{u"dxGridColumnIndexAmount"_qs, u"dxGridColumnIndexVolume"_qs, u"dxGridColumnIndexTotalBuyVol"_qs,
          u"dxGridColumnIndexTotalSellVol"_qs, u"dxGridColumnIndexUpNum"_qs, u"dxGridColumnIndexDownNum"_qs,
          u"dxGridColumnIndexSameNum"_qs},
         HeadersIsIndexList},
        {{u"dxc_CircAmount"_qs, u"dxc_CircVolume"_qs, u"dxc_EPS"_qs, u"dxc_SYL"_qs}, HeadersShowsValuation},
    };
    return rules;
}

}  // namespace

// Only the width of the code column varies between headers. The order number, code, name is relied
// on by FillHQGridHeader, which reaches the name column by its index.
std::vector<TQuoteColumn> FixedQuoteColumns(int codeWidth)
{
    TQuoteColumn no = HeadersData("dxGridColumnNo", "序号", 51);
    no.MinWidth = 50;
    no.Align = TCellAlign::Center;
    TQuoteColumn code = HeadersData("dxGridColumnCodeNum", "代码", codeWidth);
    code.Align = TCellAlign::Left;
    code.Font = TColumnFont::Code;
    TQuoteColumn name = HeadersData("dxGridColumnName", "名称", 150);
    name.Align = TCellAlign::Left;
    std::vector<TQuoteColumn> columns{no, code, name};
    // Runs over the vector by reference, since no, code and name were copied into it and changing
    // them now would have no effect.
    for (TQuoteColumn& column : columns)
        column.Band = THeaderBand::Fixed;
    return columns;
}

// Makes one header for all pages of the stock table, so the plain volume columns and the index
// columns are both in it. Only the rating column and dxc_CodeStr7 get their visibility here; the
// rest waits for RefreshHQGridHeader with the page's tag.
TQuoteHeaderLayout FillHQGridHeader(int boardId)
{
    // Decides both whether the rating column shows and how many columns are fixed; the two must
    // agree.
    const bool rated = IsMyStockBoard(boardId);
    TQuoteColumn rating = HeadersData("dxGridColumnytpj", "岳通评级", 100);
    // The rating comes first among the data columns, at index 3, so it directly follows the other
    // fixed columns. It stays in the list when hidden, which keeps the indexes of later columns
    // the same on every board.
    rating.Band = THeaderBand::Fixed;
    rating.Visible = rated;
    TQuoteColumn codeStr7;
    codeStr7.Name = u"dxc_CodeStr7"_qs;
    // No rule names this column, so RefreshHQGridHeader leaves it hidden on every page.
    codeStr7.Visible = false;
    TQuoteHeaderLayout layout = HeadersWithFixedColumns(HeadersJoined({
        {rating,
         HeadersUpDownPer(),
         HeadersNowPrice(),
         HeadersData("dxGridColumnNowVol", "现手", 77),
         HeadersUpDown(),
         HeadersData("dxGridColumnBuyPrice1", "买一价", 77),
         HeadersData("dxGridColumnSellPrice1", "卖一价", 77),
         HeadersTodayHigh(),
         HeadersTodayLow(),
         HeadersTodayOpen(),
         HeadersPrevClose(),
         HeadersData("dxGridColumnHandRate", "换手率%", 100),
         HeadersData("dxGridColumnBuyVol", "买一量", 77),
         HeadersData("dxGridColumnSellVol", "卖一量", 77),
         HeadersValueFont(HeadersData("dxc_VolPercent", "量比", 80)),
         HeadersData("dxGridColumnVolume", "成交量", 77),
         HeadersData("dxGridColumnAmount", "成交额", 77)},
        HeadersIndexColumns(),
        {codeStr7,
         HeadersValueFont(HeadersData("dxc_CircAmount", "流通市值", 80)),
         HeadersValueFont(HeadersData("dxc_TotalValue", "总市值", 80)),
         HeadersValueFont(HeadersData("dxc_CircVolume", "流通股本", 80)),
         HeadersValueFont(HeadersData("dxc_EPS", "每股收益", 80)),
         HeadersValueFont(HeadersData("dxc_SYL", "市盈率", 80)),
         HeadersValueFont(HeadersData("dxc_MarketNetRate", "市净率", 80))},
    }));
    // Index 2 is the name column, after number and code.
    layout.Columns[2].MinWidth = 70;
    // When the rating is hidden, the count stops before it at 3; when it shows, it is the fourth
    // fixed column.
    layout.FixedCols = rated ? 4 : 3;
    return layout;
}

TQuoteHeaderLayout FillHQIndexGridHeader()
{
    // The braces form two groups, the seven price columns and the seven index columns, which with
    // the fixed three make 17 columns.
    return HeadersWithFixedColumns(HeadersJoined({{HeadersUpDownPer(), HeadersNowPrice(), HeadersUpDown(),
                                                   HeadersTodayHigh(), HeadersTodayLow(), HeadersTodayOpen(),
                                                   HeadersPrevClose()},
                                                  HeadersIndexColumns()}));
}

TQuoteHeaderLayout FillHQQQIndexGridHeader()
{
    return HeadersWithFixedColumns({HeadersUpDownPer(), HeadersUpDown(), HeadersNowPrice(), HeadersPrevClose(),
                                    HeadersTodayOpen(), HeadersTodayHigh(), HeadersTodayLow(), HeadersNewDate()});
}

TQuoteHeaderLayout FillHQHkStockGridHeader()
{
    return HeadersOverseasHeader(70, HeadersData("dxGridColumnNowVol", "现手", 77));
}

TQuoteHeaderLayout FillHQFutuGridHeader()
{
    return HeadersOverseasHeader(65, HeadersData("dxGridColumnBuyPrice1", "买一价", 90));
}

TQuoteHeaderLayout FillHQForeGridHeader()
{
    return HeadersWithFixedColumns({HeadersUpDownPer(), HeadersUpDown(), HeadersNowPrice(), HeadersTodayHigh(),
                                    HeadersTodayLow(), HeadersNewDate()});
}

TQuoteHeaderLayout FillBigGridHeader()
{
    // dxGridColumnHandRate is captioned without the percent sign here and with it in the stock
    // header; code that looks for the column must go by the name.
    return HeadersWithFixedColumns({HeadersUpDownPer(),
                                    HeadersNowPrice(),
                                    HeadersData("dxGridColumnBigEng", "大单动能", 77),
                                    HeadersData("dxGridColumnLxBuy", "连续买入", 74),
                                    HeadersData("dxGridColumnBigEng2", "2日累计", 77),
                                    HeadersData("dxGridColumnBigEng3", "3日累计", 77),
                                    HeadersData("dxGridColumnBigEng5", "5日累计", 83),
                                    HeadersData("dxGridColumnBigEng10", "10日累计", 70),
                                    HeadersData("dxGridColumnDayInc", "尾盘异动", 74),
                                    HeadersData("dxGridColumnBuyBig", "大买单比(%)", 81),
                                    HeadersData("dxGridColumnSelBig", "大卖单比(%)", 77),
                                    HeadersData("dxGridColumnHandRate", "换手率", 77),
                                    HeadersData("dxGridColumnUpDownPer5", "5日涨幅", 72),
                                    HeadersData("dxGridColumnHandRate5", "5日换手率", 77)});
}

TQuoteHeaderLayout FillDDEGridHeader()
{
    // The percentage column is written out for its width of 75, as HeadersUpDownPer gives 72.
    return HeadersWithFixedColumns({HeadersNowPrice(),
                                    HeadersData("dxGridColumnUpDownPer", "涨跌幅", 75),
                                    HeadersData("dxGridColumnHandDDX", "DDX", 77),
                                    HeadersData("dxGridColumnDDY", "DDY", 72),
                                    HeadersData("dxGridColumnHandDDZ", "DDZ", 77),
                                    HeadersData("dxGridColumn5DayDDX", "5日DDX", 85),
                                    HeadersData("dxGridColumn10DayDDX", "10日DDX", 95),
                                    HeadersData("dxGridColumn20DayDDX", "20日DDX", 95),
                                    HeadersData("dxGridColumn10DayUp", "DDX10日内飘红", 110),
                                    HeadersData("dxGridColumnDaysUp", "DDX连续飘红", 95),
                                    HeadersData("dxGridColumnBigBuy", "特大买(%)", 95),
                                    HeadersData("dxGridColumnBigSell", "特大卖(%)", 95),
                                    HeadersData("dxGridColumnBigOrdBuy", "大单买(%)", 95),
                                    HeadersData("dxGridColumnBigOrdSell", "大单卖(%)", 95)});
}

ZorControl::TFont ColumnFontOf(TColumnFont font)
{
    // The three colour bytes are equal, so the value is the same grey whichever end red is stored
    // at.
    constexpr ZorControl::TColor Silver = 0xC0C0C0;
    ZorControl::TFont look;
    // There is no default branch, so a TColumnFont value added later gets the empty font until it
    // has a case of its own.
    switch (font) {
    case TColumnFont::None:
        break;
    case TColumnFont::Code:
        look.font.setFamily(QStringLiteral("宋体"));
        // Sized in pixels, not points, so the text height does not follow the screen's DPI.
        look.font.setPixelSize(14);
        look.color = Silver;
        break;
    case TColumnFont::Value:
        look.font.setFamily(QStringLiteral("System"));
        look.font.setPixelSize(16);
        look.font.setBold(true);
        look.color = ZorControl::clWindow;
        break;
    }
    return look;
}

// Sets the flag both ways, so the result depends on the tag alone and the function can run at each
// change of page. Tag 100 shows the seven index columns and hides the fifteen columns of the other
// four rules.
void RefreshHQGridHeader(std::vector<TQuoteColumn>& columns, int aTag)
{
    for (const TQuoteHeadersRule& rule : HeadersStockHeaderRules()) {
        const bool visible = rule.visible(aTag);
        for (TQuoteColumn& column : columns)
            if (rule.names.contains(column.Name))
                column.Visible = visible;
    }
}

}  // namespace SectorQuotes
