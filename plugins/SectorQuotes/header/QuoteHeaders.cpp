#include "SectorQuotes/header/QuoteHeaders.h"

#include "SectorQuotes/data/Boards.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace SectorQuotes {

namespace {

constexpr bool QuoteHeadersWithin(int value, int first, int last) { return value >= first && value <= last; }

// A data column of the movable band: right-justified, in the default font.
TQuoteColumn Data(const char* name, const char* caption, int width)
{
    TQuoteColumn column;
    column.Name = QString::fromLatin1(name);
    column.Caption = QString::fromUtf8(caption);
    column.Width = width;
    return column;
}

// The last-trading-day column: left-aligned, in the code font.
TQuoteColumn NewDate()
{
    TQuoteColumn column = Data("dxGridColumnNewDate", "最新交易日", 100);
    column.Align = TCellAlign::Left;
    column.Font = TColumnFont::Code;
    return column;
}

TQuoteColumn ValueFont(TQuoteColumn column)
{
    column.Font = TColumnFont::Value;
    return column;
}

TQuoteHeaderLayout WithFixedColumns(std::initializer_list<TQuoteColumn> data, int codeWidth = 65)
{
    TQuoteHeaderLayout layout{FixedQuoteColumns(codeWidth), 3};
    layout.Columns.insert(layout.Columns.end(), data);
    return layout;
}

// The price columns of the global-index, Hong Kong, futures and foreign-exchange headers.
TQuoteColumn UpDownPer() { return Data("dxGridColumnUpDownPer", "涨跌幅", 72); }
TQuoteColumn NowPrice() { return Data("dxGridColumnNowPrice", "现价", 83); }
TQuoteColumn UpDown() { return Data("dxGridColumnUpDown", "涨跌", 74); }
TQuoteColumn TodayHigh() { return Data("dxGridColumnTodayHigh", "最高", 83); }
TQuoteColumn TodayLow() { return Data("dxGridColumnTodayLow", "最低", 70); }
TQuoteColumn TodayOpen() { return Data("dxGridColumnTodayOpen", "今开", 74); }
TQuoteColumn PrevClose() { return Data("dxGridColumnPrevClose", "昨收", 81); }

// The Hong Kong and futures headers differ in the code width and the last column.
TQuoteHeaderLayout OverseasHeader(int codeWidth, const TQuoteColumn& last)
{
    return WithFixedColumns({UpDown(), UpDownPer(), NowPrice(), Data("dxGridColumnPrevClose", "昨收", 83),
                             Data("dxGridColumnTodayOpen", "今开", 90), Data("dxGridColumnTodayHigh", "最高", 90),
                             Data("dxGridColumnTodayLow", "最低", 90), Data("dxGridColumnVolume", "成交量", 90),
                             Data("dxGridColumnAmount", "成交额", 100), NewDate(), last},
                            codeWidth);
}

// A visibility rule of the stock header: the columns it names are visible
// exactly when it says so for the tag.
struct TQuoteHeadersRule {
    QStringList names;
    std::function<bool(int tag)> visible;
};

bool IsIndexList(int tag) { return QuoteHeadersWithin(tag, 100, 105); }
bool IsHongKongTag(int tag) { return QuoteHeadersWithin(tag, 1300, 1306); }

// The circulation, earnings and valuation columns: hidden on the index
// lists, bonds (600..607), 700, 800..803, Hong Kong and the user sectors,
// and on the fund pages (500..599), whose securities have none of these
// figures; shown on every other page, all of them stock lists.
bool ShowsValuation(int tag)
{
    return !(IsIndexList(tag) || QuoteHeadersWithin(tag, 500, 607) || tag == 700
             || QuoteHeadersWithin(tag, 800, 803) || IsHongKongTag(tag) || IsUserSectorBoard(tag));
}

const std::vector<TQuoteHeadersRule>& StockHeaderRules()
{
    static const std::vector<TQuoteHeadersRule> rules{
        {{u"dxGridColumnNowVol"_qs, u"dxGridColumnVolume"_qs, u"dxGridColumnAmount"_qs},
         [](int tag) { return !IsIndexList(tag); }},
        {{u"dxGridColumnBuyPrice1"_qs, u"dxGridColumnSellPrice1"_qs, u"dxGridColumnHandRate"_qs, u"dxc_VolPercent"_qs},
         [](int tag) { return !IsIndexList(tag) && !IsHongKongTag(tag); }},
        {{u"dxGridColumnBuyVol"_qs, u"dxGridColumnSellVol"_qs, u"dxc_TotalValue"_qs, u"dxc_MarketNetRate"_qs},
         [](int tag) { return !IsIndexList(tag) && !IsHongKongTag(tag) && tag != 1200 && tag != 1201; }},
        {{u"dxGridColumnIndexAmount"_qs, u"dxGridColumnIndexVolume"_qs, u"dxGridColumnIndexTotalBuyVol"_qs,
          u"dxGridColumnIndexTotalSellVol"_qs, u"dxGridColumnIndexUpNum"_qs, u"dxGridColumnIndexDownNum"_qs,
          u"dxGridColumnIndexSameNum"_qs},
         IsIndexList},
        {{u"dxc_CircAmount"_qs, u"dxc_CircVolume"_qs, u"dxc_EPS"_qs, u"dxc_SYL"_qs}, ShowsValuation},
    };
    return rules;
}

}  // namespace

std::vector<TQuoteColumn> FixedQuoteColumns(int codeWidth)
{
    TQuoteColumn no = Data("dxGridColumnNo", "序号", 51);
    no.MinWidth = 50;
    no.Align = TCellAlign::Center;
    TQuoteColumn code = Data("dxGridColumnCodeNum", "代码", codeWidth);
    code.Align = TCellAlign::Left;
    code.Font = TColumnFont::Code;
    TQuoteColumn name = Data("dxGridColumnName", "名称", 150);
    name.Align = TCellAlign::Left;
    std::vector<TQuoteColumn> columns{no, code, name};
    for (TQuoteColumn& column : columns)
        column.Band = THeaderBand::Fixed;
    return columns;
}

TQuoteHeaderLayout FillHQGridHeader(int boardId)
{
    const bool rated = IsMyStockBoard(boardId);
    TQuoteColumn rating = Data("dxGridColumnytpj", "岳通评级", 100);
    rating.Band = THeaderBand::Fixed;
    rating.Visible = rated;
    TQuoteColumn codeStr7;
    codeStr7.Name = u"dxc_CodeStr7"_qs;
    codeStr7.Visible = false;
    TQuoteHeaderLayout layout = WithFixedColumns({
        rating,
        Data("dxGridColumnUpDownPer", "涨跌幅", 72),
        Data("dxGridColumnNowPrice", "现价", 83),
        Data("dxGridColumnNowVol", "现手", 77),
        Data("dxGridColumnUpDown", "涨跌", 74),
        Data("dxGridColumnBuyPrice1", "买一价", 77),
        Data("dxGridColumnSellPrice1", "卖一价", 77),
        Data("dxGridColumnTodayHigh", "最高", 83),
        Data("dxGridColumnTodayLow", "最低", 70),
        Data("dxGridColumnTodayOpen", "今开", 74),
        Data("dxGridColumnPrevClose", "昨收", 81),
        Data("dxGridColumnHandRate", "换手率%", 100),
        Data("dxGridColumnBuyVol", "买一量", 77),
        Data("dxGridColumnSellVol", "卖一量", 77),
        ValueFont(Data("dxc_VolPercent", "量比", 80)),
        Data("dxGridColumnVolume", "成交量", 77),
        Data("dxGridColumnAmount", "成交额", 77),
        Data("dxGridColumnIndexAmount", "成交额", 94),
        Data("dxGridColumnIndexVolume", "成交量", 85),
        Data("dxGridColumnIndexTotalBuyVol", "委买量", 81),
        Data("dxGridColumnIndexTotalSellVol", "委卖量", 78),
        Data("dxGridColumnIndexUpNum", "上涨家数", 75),
        Data("dxGridColumnIndexDownNum", "下跌家数", 75),
        Data("dxGridColumnIndexSameNum", "平盘家数", 74),
        codeStr7,
        ValueFont(Data("dxc_CircAmount", "流通市值", 80)),
        ValueFont(Data("dxc_TotalValue", "总市值", 80)),
        ValueFont(Data("dxc_CircVolume", "流通股本", 80)),
        ValueFont(Data("dxc_EPS", "每股收益", 80)),
        ValueFont(Data("dxc_SYL", "市盈率", 80)),
        ValueFont(Data("dxc_MarketNetRate", "市净率", 80)),
    });
    layout.Columns[2].MinWidth = 70;
    layout.FixedCols = rated ? 4 : 3;
    return layout;
}

TQuoteHeaderLayout FillHQIndexGridHeader()
{
    return WithFixedColumns({UpDownPer(), NowPrice(), UpDown(), TodayHigh(), TodayLow(), TodayOpen(), PrevClose(),
                             Data("dxGridColumnIndexAmount", "成交额", 94),
                             Data("dxGridColumnIndexVolume", "成交量", 85),
                             Data("dxGridColumnIndexTotalBuyVol", "委买量", 81),
                             Data("dxGridColumnIndexTotalSellVol", "委卖量", 78),
                             Data("dxGridColumnIndexUpNum", "上涨家数", 75),
                             Data("dxGridColumnIndexDownNum", "下跌家数", 75),
                             Data("dxGridColumnIndexSameNum", "平盘家数", 74)});
}

TQuoteHeaderLayout FillHQQQIndexGridHeader()
{
    return WithFixedColumns({UpDownPer(), UpDown(), NowPrice(), PrevClose(), TodayOpen(), TodayHigh(), TodayLow(), NewDate()});
}

TQuoteHeaderLayout FillHQHkStockGridHeader()
{
    return OverseasHeader(70, Data("dxGridColumnNowVol", "现手", 77));
}

TQuoteHeaderLayout FillHQFutuGridHeader()
{
    return OverseasHeader(65, Data("dxGridColumnBuyPrice1", "买一价", 90));
}

TQuoteHeaderLayout FillHQForeGridHeader()
{
    return WithFixedColumns({UpDownPer(), UpDown(), NowPrice(), TodayHigh(), TodayLow(), NewDate()});
}

TQuoteHeaderLayout FillBigGridHeader()
{
    return WithFixedColumns({UpDownPer(), NowPrice(), Data("dxGridColumnBigEng", "大单动能", 77),
                             Data("dxGridColumnLxBuy", "连续买入", 74), Data("dxGridColumnBigEng2", "2日累计", 77),
                             Data("dxGridColumnBigEng3", "3日累计", 77), Data("dxGridColumnBigEng5", "5日累计", 83),
                             Data("dxGridColumnBigEng10", "10日累计", 70), Data("dxGridColumnDayInc", "尾盘异动", 74),
                             Data("dxGridColumnBuyBig", "大买单比(%)", 81), Data("dxGridColumnSelBig", "大卖单比(%)", 77),
                             Data("dxGridColumnHandRate", "换手率", 77), Data("dxGridColumnUpDownPer5", "5日涨幅", 72),
                             Data("dxGridColumnHandRate5", "5日换手率", 77)});
}

TQuoteHeaderLayout FillDDEGridHeader()
{
    return WithFixedColumns({NowPrice(), Data("dxGridColumnUpDownPer", "涨跌幅", 75),
                             Data("dxGridColumnHandDDX", "DDX", 77), Data("dxGridColumnDDY", "DDY", 72),
                             Data("dxGridColumnHandDDZ", "DDZ", 77), Data("dxGridColumn5DayDDX", "5日DDX", 85),
                             Data("dxGridColumn10DayDDX", "10日DDX", 95), Data("dxGridColumn20DayDDX", "20日DDX", 95),
                             Data("dxGridColumn10DayUp", "DDX10日内飘红", 110),
                             Data("dxGridColumnDaysUp", "DDX连续飘红", 95), Data("dxGridColumnBigBuy", "特大买(%)", 95),
                             Data("dxGridColumnBigSell", "特大卖(%)", 95), Data("dxGridColumnBigOrdBuy", "大单买(%)", 95),
                             Data("dxGridColumnBigOrdSell", "大单卖(%)", 95)});
}

void RefreshHQGridHeader(std::vector<TQuoteColumn>& columns, int aTag)
{
    for (const TQuoteHeadersRule& rule : StockHeaderRules()) {
        const bool visible = rule.visible(aTag);
        for (TQuoteColumn& column : columns)
            if (rule.names.contains(column.Name))
                column.Visible = visible;
    }
}

}  // namespace SectorQuotes
