// The quote table's fixed headers and the stock header's page rules.
#include "SectorQuotes/header/QuoteHeaders.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

// Checks the column layouts that the header builders return, then the visibility rules applied to
// the stock header for a page tag. The plain builders take no argument and are compared with one
// table of captions and widths. The stock header is built from a board number, so it has its own
// tests for its columns, its rating column and its refresh. RefreshHQGridHeader works in place on
// the columns of a layout that was built first, and the tests pass the same tag to both calls.
QStringList HeadersCaptionsOf(const TQuoteHeaderLayout& layout)
{
    QStringList captions;
    for (const TQuoteColumn& column : layout.Columns)
        captions << column.Caption;
    return captions;
}

std::vector<int> HeadersWidthsOf(const TQuoteHeaderLayout& layout)
{
    std::vector<int> widths;
    for (const TQuoteColumn& column : layout.Columns)
        widths.push_back(column.Width);
    return widths;
}

// Returns a reference into the given layout. With a temporary layout it is valid only until the
// end of the full expression, so read the field at once, as the checks below do, and do not store
// the reference. A missing name throws, which gtest reports as a failure of the running test.
const TQuoteColumn& HeadersNamed(const TQuoteHeaderLayout& layout, const QString& name)
{
    for (const TQuoteColumn& column : layout.Columns)
        if (column.Name == name)
            return column;
    throw std::logic_error("no column " + name.toStdString());
}

// Splits at every single space and keeps empty parts, so a caption in the tables must not contain
// a space, and a doubled space would add an empty caption. A list broken over two literals needs
// the space at the end of the first one.
QStringList HeadersSplit(const char* captions) { return QString::fromUtf8(captions).split(u' '); }

// One row of the table below. The captions are one space-separated string, and the widths stand in
// the same order as the captions.
struct TQuoteHeadersCase {
    const char* header;
    TQuoteHeaderLayout layout;
    const char* captions;
    std::vector<int> widths;
};

TEST(QuoteHeadersTest, EachHeaderHasItsCaptionsAndWidthsInOrder)
{
    const TQuoteHeadersCase cases[] = {
        {"index", FillHQIndexGridHeader(),
         "序号 代码 名称 涨跌幅 现价 涨跌 最高 最低 今开 昨收 成交额 成交量 委买量 委卖量 上涨家数 下跌家数 平盘家数",
         {51, 65, 150, 72, 83, 74, 83, 70, 74, 81, 94, 85, 81, 78, 75, 75, 74}},
        {"global index", FillHQQQIndexGridHeader(), "序号 代码 名称 涨跌幅 涨跌 现价 昨收 今开 最高 最低 最新交易日",
         {51, 65, 150, 72, 74, 83, 81, 74, 83, 70, 100}},
        {"Hong Kong", FillHQHkStockGridHeader(),
         "序号 代码 名称 涨跌 涨跌幅 现价 昨收 今开 最高 最低 成交量 成交额 最新交易日 现手",
         {51, 70, 150, 74, 72, 83, 83, 90, 90, 90, 90, 100, 100, 77}},
        {"futures", FillHQFutuGridHeader(),
         "序号 代码 名称 涨跌 涨跌幅 现价 昨收 今开 最高 最低 成交量 成交额 最新交易日 买一价",
         {51, 65, 150, 74, 72, 83, 83, 90, 90, 90, 90, 100, 100, 90}},
        {"foreign exchange", FillHQForeGridHeader(), "序号 代码 名称 涨跌幅 涨跌 现价 最高 最低 最新交易日",
         {51, 65, 150, 72, 74, 83, 83, 70, 100}},
        {"big order", FillBigGridHeader(),
         "序号 代码 名称 涨跌幅 现价 大单动能 连续买入 2日累计 3日累计 5日累计 10日累计 尾盘异动 大买单比(%) 大卖单比(%) "
         "换手率 5日涨幅 5日换手率",
         {51, 65, 150, 72, 83, 77, 74, 77, 77, 83, 70, 74, 81, 77, 77, 72, 77}},
        {"DDE", FillDDEGridHeader(),
         "序号 代码 名称 现价 涨跌幅 DDX DDY DDZ 5日DDX 10日DDX 20日DDX DDX10日内飘红 DDX连续飘红 特大买(%) 特大卖(%) "
         "大单买(%) 大单卖(%)",
         {51, 65, 150, 83, 75, 77, 72, 77, 85, 95, 95, 110, 95, 95, 95, 95, 95}},
    };
    for (const TQuoteHeadersCase& c : cases) {
        // Adds the row's name to each failure message, since all rows share the same checks.
        SCOPED_TRACE(c.header);
        EXPECT_EQ(HeadersCaptionsOf(c.layout), HeadersSplit(c.captions));
        EXPECT_EQ(HeadersWidthsOf(c.layout), c.widths);
        EXPECT_EQ(c.layout.FixedCols, 3);
        for (std::size_t i = 0; i < c.layout.Columns.size(); ++i) {
            const TQuoteColumn& column = c.layout.Columns[i];
            // The band of each column has to agree with FixedCols: indexes 0 to 2 are fixed and
            // everything from 3 on is movable.
            EXPECT_EQ(column.Band, i < 3 ? THeaderBand::Fixed : THeaderBand::Movable) << i;
            EXPECT_TRUE(column.Visible) << i;
        }
    }
}

TEST(QuoteHeadersTest, FixedColumnsAndTheirLooks)
{
    const TQuoteHeaderLayout layout = FillDDEGridHeader();
    const TQuoteColumn& no = HeadersNamed(layout, u"dxGridColumnNo"_qs);
    EXPECT_EQ(no.MinWidth, 50);
    EXPECT_EQ(no.Align, TCellAlign::Center);
    EXPECT_EQ(HeadersNamed(layout, u"dxGridColumnCodeNum"_qs).Align, TCellAlign::Left);
    EXPECT_EQ(HeadersNamed(layout, u"dxGridColumnCodeNum"_qs).Font, TColumnFont::Code);
    EXPECT_EQ(HeadersNamed(layout, u"dxGridColumnName"_qs).Align, TCellAlign::Left);
    EXPECT_EQ(HeadersNamed(layout, u"dxGridColumnNowPrice"_qs).Align, TCellAlign::Right);
    // The layout here is a temporary. It lives until the whole check has been evaluated, so
    // reading the field from the returned reference is valid.
    EXPECT_EQ(HeadersNamed(FillHQForeGridHeader(), u"dxGridColumnNewDate"_qs).Align, TCellAlign::Left);
    EXPECT_EQ(HeadersNamed(FillHQForeGridHeader(), u"dxGridColumnNewDate"_qs).Font, TColumnFont::Code);
    // Only the stock header limits the name column.
    EXPECT_EQ(HeadersNamed(FillHQGridHeader(200), u"dxGridColumnName"_qs).MinWidth, 70);
    EXPECT_EQ(HeadersNamed(layout, u"dxGridColumnName"_qs).MinWidth, TQuoteColumn::DefaultMinWidth);
}

TEST(QuoteHeadersTest, ColumnFonts)
{
    const ZorControl::TFont code = ColumnFontOf(TColumnFont::Code);
    EXPECT_EQ(code.font.family(), u"宋体"_qs);
    EXPECT_EQ(code.font.pixelSize(), 14);
    EXPECT_FALSE(code.font.bold());
    // The three colour bytes are equal, so this value reads the same whichever way red and blue
    // are ordered.
    EXPECT_EQ(code.color, 0xC0C0C0u);
    const ZorControl::TFont value = ColumnFontOf(TColumnFont::Value);
    EXPECT_EQ(value.font.family(), u"System"_qs);
    EXPECT_EQ(value.font.pixelSize(), 16);
    EXPECT_TRUE(value.font.bold());
    EXPECT_EQ(value.color, ZorControl::clWindow);
}

TEST(QuoteHeadersTest, StockHeaderColumns)
{
    const TQuoteHeaderLayout layout = FillHQGridHeader(200);
    // The count is an ASSERT because columns are read by index below, up to 27.
    ASSERT_EQ(layout.Columns.size(), 34u);
    EXPECT_EQ(HeadersCaptionsOf(layout).mid(3, 10), HeadersSplit("岳通评级 涨跌幅 现价 现手 涨跌 买一价 卖一价 最高 最低 今开"));
    // The column at index 3 belongs to the fixed band even on board 200, where it is hidden and
    // FixedCols is 3. The band therefore does not depend on visibility, while the fixed count
    // does.
    EXPECT_EQ(layout.Columns[3].Band, THeaderBand::Fixed);
    EXPECT_EQ(layout.Columns[4].Band, THeaderBand::Movable);
    // This column has an empty caption, so it is picked by position and then confirmed by name.
    const TQuoteColumn& codeStr7 = layout.Columns[27];
    EXPECT_EQ(codeStr7.Name, u"dxc_CodeStr7"_qs);
    EXPECT_TRUE(codeStr7.Caption.isEmpty());
    EXPECT_FALSE(codeStr7.Visible);
    EXPECT_EQ(HeadersNamed(layout, u"dxc_VolPercent"_qs).Font, TColumnFont::Value);
    EXPECT_EQ(HeadersNamed(layout, u"dxc_MarketNetRate"_qs).Font, TColumnFont::Value);
    EXPECT_EQ(HeadersNamed(layout, u"dxGridColumnVolume"_qs).Font, TColumnFont::None);
    EXPECT_EQ(HeadersNamed(layout, u"dxGridColumnIndexAmount"_qs).Width, 94);
    EXPECT_EQ(HeadersNamed(layout, u"dxGridColumnAmount"_qs).Width, 77);
}

// The boards sit on both sides of each limit: 10001 and 19000 have the rating column, while 10000
// and 19001 do not. 1100 has it as well, but 1000 does not. Where the column is visible it adds
// one to the fixed count, making 4 instead of 3.
TEST(QuoteHeadersTest, RatingColumnAndFixedCountFollowTheUserSectors)
{
    const struct {
        int board;
        bool rated;
    } cases[] = {{1100, true},   {10001, true}, {19000, true}, {10000, false},
                 {19001, false}, {1000, false}, {200, false}};
    for (const auto& c : cases) {
        const TQuoteHeaderLayout layout = FillHQGridHeader(c.board);
        EXPECT_EQ(HeadersNamed(layout, u"dxGridColumnytpj"_qs).Visible, c.rated) << c.board;
        EXPECT_EQ(layout.FixedCols, c.rated ? 4 : 3) << c.board;
    }
}

// Which of the stock header's rule groups are visible on a tag.
struct TQuoteHeadersRefreshCase {
    // The number is used twice, as the board for the builder and as the tag for the refresh.
    int tag;
    bool volumes;    // 现手, 成交量, 成交额 (the stock variants)
    bool quotes;     // 买一价, 卖一价, 换手率%, 量比
    bool depth;      // 买一量, 卖一量, 总市值, 市净率
    bool index;      // the index columns
    bool valuation;  // 流通市值, 流通股本, 每股收益, 市盈率
};

TEST(QuoteHeadersTest, RefreshShowsTheColumnsOfThePage)
{
    // In these rows the index columns and the stock volume columns exclude each other. The other
    // groups vary separately: 1200 hides the depth columns but keeps valuation, 1300 keeps only
    // the volumes, and 601 loses only valuation among the stock groups.
    const TQuoteHeadersRefreshCase cases[] = {
        {100, false, false, false, true, false},  {105, false, false, false, true, false},
        {200, true, true, true, false, true},     {499, true, true, true, false, true},
        {1200, true, true, false, false, true},   {1201, true, true, false, false, true},
        {1300, true, false, false, false, false}, {601, true, true, true, false, false},
        {700, true, true, true, false, false},    {802, true, true, true, false, false},
        {10003, true, true, true, false, false},  {1000, true, true, true, false, true},
        {1100, true, true, true, false, true},    {100012, true, true, true, false, true},
        {514, true, true, true, false, false},
    };
    using TCase = TQuoteHeadersRefreshCase;
    // Pairs a column name with a pointer to the flag that holds its expected visibility, so one
    // loop covers all groups. Each group is sampled by two columns. A new rule group needs a flag
    // in the struct, a value in every row and entries here.
    const std::pair<const char*, bool TCase::*> groups[] = {
        {"dxGridColumnNowVol", &TCase::volumes},     {"dxGridColumnAmount", &TCase::volumes},
        {"dxGridColumnBuyPrice1", &TCase::quotes},   {"dxc_VolPercent", &TCase::quotes},
        {"dxGridColumnBuyVol", &TCase::depth},       {"dxc_MarketNetRate", &TCase::depth},
        {"dxGridColumnIndexAmount", &TCase::index},  {"dxGridColumnIndexSameNum", &TCase::index},
        {"dxc_CircAmount", &TCase::valuation},       {"dxc_SYL", &TCase::valuation},
    };
    for (const TQuoteHeadersRefreshCase& c : cases) {
        // A fresh layout for each tag, because the refresh changes the columns in place and
        // visibility left by the previous tag could hide a missing rule.
        TQuoteHeaderLayout layout = FillHQGridHeader(c.tag);
        RefreshHQGridHeader(layout.Columns, c.tag);
        for (const auto& [name, group] : groups)
            EXPECT_EQ(HeadersNamed(layout, QString::fromLatin1(name)).Visible, c.*group) << c.tag << " " << name;
        // Columns without a rule keep what the builder set.
        EXPECT_TRUE(HeadersNamed(layout, u"dxGridColumnNowPrice"_qs).Visible);
        // Both kinds of untouched column are checked: one the builder made visible and one it made
        // hidden. A refresh that showed or hid everything without a rule would fail one of the
        // two.
        EXPECT_FALSE(HeadersNamed(layout, u"dxc_CodeStr7"_qs).Visible);
    }
}

}  // namespace
