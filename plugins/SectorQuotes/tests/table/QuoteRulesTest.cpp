/*
 * Checks the rules for quote rows: stocks, indices, global indices, Hong Kong, futures and foreign
 * exchange. Rows are maps from field index to text, which Page turns into raw data and
 * FillFixture's Fill turns into cells; ExpectCells then compares text, colour and alignment by
 * caption. The change fields arrive without a sign, so much of the checking concerns how sign and
 * colour are derived from the price. The later tests fill the same fixture more than once, because
 * the change flag depends on what the cell held before.
 */
#include "SectorQuotes/rows/QuoteGridHeaders.h"
#include "SectorQuotes/table/RowFill.h"

#include "table/TableFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using namespace tablefakes;
using namespace Qt::StringLiterals;

using TFields = std::map<int, QString>;

struct TExpectedCell {
    QString caption;
    QString text;
    palettehub::TColor color;
    TAlignment alignment;
};

constexpr auto Left = TAlignment::taLeftJustify;
constexpr auto Right = TAlignment::taRightJustify;
constexpr auto Centre = TAlignment::taCenter;

// The fixture's columns are taken from the expected cells, so a caption in the table cannot lack
// its column.
QStringList CaptionsOf(const std::vector<TExpectedCell>& cells)
{
    QStringList captions;
    for (const auto& cell : cells)
        captions << cell.caption;
    return captions;
}

void ExpectCells(const FillFixture& fixture, const std::vector<TExpectedCell>& expected, int row = 0)
{
    for (const TExpectedCell& want : expected) {
        const TRowRectItem& cell = fixture.Cell(want.caption, row);
        EXPECT_EQ(cell.Value, want.text) << want.caption.toStdString();
        EXPECT_EQ(cell.aColor, want.color) << want.caption.toStdString();
        EXPECT_EQ(cell.Alignment, want.alignment) << want.caption.toStdString();
    }
}

// A stock row: code 600000 (code number 1600000) trading at price against a
// previous close of 10.00, its change fields without sign.
TFields StockRow(const QString& price, const QString& code = u"1600000"_s, const QString& name = u"浦发银行"_s)
{
    // Some fields are chosen to reach a special case: the open 10.10 and the low 9.90 lie on
    // either side of the previous close in field 4, field 19 is zero, and field 22 is tiny but not
    // zero. Field 27 carries the code number.
    return {{0, u"1"_s},      {1, u"600000"_s},  {2, name},          {4, u"10.00"_s},  {5, u"10.10"_s},
            {6, price},       {7, u"0.50"_s},    {8, u"5.00"_s},     {9, u"10.60"_s},  {10, u"9.90"_s},
            {11, u"12"_s},    {12, u"12345"_s},  {13, u"678"_s},     {17, u"10.49"_s}, {18, u"10.51"_s},
            {19, u"0"_s},     {20, u"300"_s},    {21, u"1.23"_s},    {22, u"0.0000001"_s},
            {23, u"12.5"_s},  {24, u"8.00"_s},   {25, u"9.00"_s},    {27, code},       {28, u"1.10"_s},
            {29, u"20.00"_s}, {30, u"1.50"_s}};
}

QuoteStore::TRawGridData StockPage(const std::vector<TFields>& rows)
{
    return Page(DefaultStockGridDataHeader(), 31, rows);
}

TEST(QuoteRulesTest, RisingStockRowTakesEachColumnsRule)
{
    // Open, high and low are coloured by their own comparison with 10.00, so the low of 9.90 falls
    // in a rising row. The turnover rate follows the price instead. The change is rewritten with
    // three decimals, 0.50 to 0.500, and 成交额 only gains its unit. The rating has no text.
    const std::vector<TExpectedCell> expected{
        {u"序号"_s, u"1"_s, C.FSecQuotesdxGridFont, Centre},
        {u"代码"_s, u"600000"_s, C.FSecQuotesColumnName, Left},
        {u"名称"_s, u"浦发银行"_s, C.FSecQuotesColumnName, Left},
        {u"岳通评级"_s, QString(), C.FSecQuotesColumnName, Centre},
        {u"涨跌幅"_s, u"5.00%"_s, C.FPriceUp, Right},
        {u"昨收"_s, u"10.00"_s, C.FSecQuotesdxGridFont, Right},
        {u"今开"_s, u"10.10"_s, C.FPriceUp, Right},
        {u"现价"_s, u"10.50"_s, C.FPriceUp, Right},
        {u"涨跌"_s, u"0.500"_s, C.FPriceUp, Right},
        {u"成交量"_s, u"12345"_s, C.FSecQuotesColumnNowVol, Right},
        {u"换手率%"_s, u"1.23"_s, C.FPriceUp, Right},
        {u"最高"_s, u"10.60"_s, C.FPriceUp, Right},
        {u"最低"_s, u"9.90"_s, C.FPriceDown, Right},
        {u"现手"_s, u"12"_s, C.FSecQuotesColumnNowVol, Right},
        {u"成交额"_s, u"678万"_s, C.FSecQuotesColumnNowVol, Right},
        {u"买一价"_s, u"10.49"_s, C.FPriceUp, Right},
        {u"卖一价"_s, u"10.51"_s, C.FPriceUp, Right},
        {u"买一量"_s, u"－"_s, C.FSecQuotesColumnNowVol, Right},
        {u"卖一量"_s, u"300"_s, C.FSecQuotesColumnNowVol, Right},
        {u"每股收益"_s, u"－"_s, C.FSecQuotesColumnName, Right},
        {u"流通股本"_s, u"8.00"_s, C.FSecQuotesColumnName, Right},
        {u"流通市值"_s, u"9.00"_s, C.FSecQuotesColumnName, Right},
        {u"市盈率"_s, u"12.5"_s, C.FSecQuotesColumnName, Right},
        {u"量比"_s, u"1.10"_s, C.FSecQuotesColumnNowVol, Right},
        {u"总市值"_s, u"20.00"_s, C.FSecQuotesColumnNowVol, Right},
        {u"市净率"_s, u"1.50"_s, C.FSecQuotesColumnNowVol, Right},
    };
    FillFixture fixture(CaptionsOf(expected));
    fixture.Fill(StockPage({StockRow(u"10.50"_s)}), StockRules());
    ExpectCells(fixture, expected);
    // Cells outside the code and name columns carry the row's code and name too.
    EXPECT_EQ(fixture.Cell(u"涨跌"_s).CodeNum, u"1600000"_s);
    EXPECT_EQ(fixture.Cell(u"涨跌"_s).CodeName, u"浦发银行"_s);
}

TEST(QuoteRulesTest, PriceOfZeroShowsTheEmptyTextButKeepsChangeAndPreviousClose)
{
    // A price of 0.00 lies below the close of 10.00, so the change of 0.50 becomes -0.500. The
    // percentage shows the dash but keeps the falling colour, whereas the figures of the day's
    // trading take the neutral one.
    const std::vector<TExpectedCell> expected{
        {u"涨跌幅"_s, u"－"_s, C.FPriceDown, Right},
        {u"今开"_s, u"－"_s, C.FSecQuotesPriceSame, Right},
        {u"最高"_s, u"－"_s, C.FSecQuotesPriceSame, Right},
        {u"最低"_s, u"－"_s, C.FSecQuotesPriceSame, Right},
        {u"换手率%"_s, u"－"_s, C.FSecQuotesPriceSame, Right},
        {u"现价"_s, u"－"_s, C.FSecQuotesPriceSame, Right},
        {u"涨跌"_s, u"-0.500"_s, C.FPriceDown, Right},
        {u"昨收"_s, u"10.00"_s, C.FSecQuotesdxGridFont, Right},
    };
    FillFixture fixture(CaptionsOf(expected));
    fixture.Fill(StockPage({StockRow(u"0.00"_s)}), StockRules());
    ExpectCells(fixture, expected);
}

TEST(QuoteRulesTest, OpenMarketChangesAreResignedInTheirHeadersFormats)
{
    // Global indices, Hong Kong and futures rows: 涨跌幅/涨跌 order differs.
    struct TCase {
        const char* name;
        const TKindRules& rules;
        const QuoteStore::TGridDataHeaderInfo& header;
        int percentField;
        int changeField;
        QString code;
        QString change;
    };
    const TCase cases[] = {
        {"global", HQQQIndexRules(), DefaultHQQQIndexGridDataHeader(), 3, 4, u"DJI123"_s, u"-0.50"_s},
        {"hongkong", HkStockRules(), DefaultHQHkStockGridDataHeader(), 4, 3, u"0700012"_s, u"-0.500"_s},
        {"futures", FutuRules(), DefaultHQFutuGridDataHeader(), 4, 3, u"IF1203"_s, u"-0.50"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        FillFixture fixture({u"代码"_s, u"涨跌幅"_s, u"涨跌"_s, u"现价"_s, u"成交量"_s, u"成交额"_s});
        // Fields 3 and 4 swap their meaning between the kinds, so reading them the wrong way round
        // would show 5.00 as the change. The price 9.50 in field 5 is below 10.00, which makes
        // both negative.
        const TFields row{{0, u"1"_s},          {1, u"XX"_s + c.code}, {2, u"指数"_s}, {c.percentField, u"5.00"_s},
                          {c.changeField, u"0.50"_s}, {5, u"9.50"_s}, {6, u"10.00"_s}, {10, u"0"_s},
                          {11, u"0"_s},          {15, u"42"_s}};
        fixture.Fill(Page(c.header, 16, {row}), c.rules);
        // The two leading characters of the code field are cut off. A volume or turnover of zero
        // stays 0 and 0万 here, unlike the zero bid volume of a stock, which becomes the dash.
        ExpectCells(fixture, {{u"代码"_s, c.code, C.FSecQuotesColumnName, Left},
                              {u"涨跌幅"_s, u"-5.00%"_s, C.FPriceDown, Right},
                              {u"涨跌"_s, c.change, C.FPriceDown, Right},
                              {u"现价"_s, u"9.50"_s, C.FPriceDown, Right},
                              {u"成交量"_s, u"0"_s, C.FSecQuotesColumnNowVol, Right},
                              {u"成交额"_s, u"0万"_s, C.FSecQuotesColumnNowVol, Right}});
    }
}

TEST(QuoteRulesTest, ForeignExchangePriceTakesTheSignOfItsChange)
{
    FillFixture fixture({u"现价"_s, u"涨跌"_s, u"成交额"_s, u"最新交易日"_s});
    // The price 6.9000 lies 0.0070 below the 6.9070 in field 14, so the unsigned change is shown
    // as -0.0070, with its four decimals kept.
    const TFields row{{0, u"1"_s},        {1, u"USDCNY"_s}, {2, u"美元"_s}, {3, u"0.10"_s}, {4, u"0.0070"_s},
                      {5, u"6.9000"_s},   {8, u"20240102"_s}, {10, u"12"_s}, {14, u"6.9070"_s}, {16, u"7"_s}};
    fixture.Fill(Page(DefaultHQForeGridDataHeader(), 17, {row}), ForeRules());
    ExpectCells(fixture, {{u"现价"_s, u"6.9000"_s, C.FPriceDown, Right},
                          {u"涨跌"_s, u"-0.0070"_s, C.FPriceDown, Right},
                          {u"成交额"_s, u"12万"_s, C.FSecQuotesColumnNowVol, Right},
                          {u"最新交易日"_s, u"20240102"_s, C.FSecQuotesColumnName, Centre}});
}

TEST(QuoteRulesTest, IndexRowsReadTheirOwnFields)
{
    FillFixture fixture({u"成交量"_s, u"成交额"_s, u"委买量"_s, u"上涨家数"_s});
    const TFields row{{0, u"1"_s},   {1, u"000001"_s}, {2, u"上证指数"_s}, {4, u"3000"_s}, {6, u"3010"_s},
                      {11, u"900"_s}, {12, u"800"_s},   {13, u"700"_s},     {15, u"600"_s}, {19, u"1000001"_s}};
    // Volume and turnover come from fields 11 and 12, where a stock row has them in 12 and 13, and
    // the code number from field 19 instead of 27. The values all differ, so a wrong field would
    // show.
    fixture.Fill(Page(DefaultIndexGridDataHeader(), 20, {row}), IndexRules());
    ExpectCells(fixture, {{u"成交量"_s, u"900"_s, C.FSecQuotesColumnNowVol, Right},
                          {u"成交额"_s, u"800万"_s, C.FSecQuotesColumnNowVol, Right},
                          {u"委买量"_s, u"700"_s, C.FSecQuotesColumnNowVol, Right},
                          {u"上涨家数"_s, u"600"_s, C.FSecQuotesColumnNowVol, Right}});
    EXPECT_EQ(fixture.Cell(u"成交量"_s).CodeNum, u"1000001"_s);
}

// The change flag of a price cell over two fills.
TEST(QuoteRulesTest, ChangedPriceOfTheSameSecurityFlashes)
{
    struct TCase {
        const char* name;
        TFields second;
        bool online;
        bool flagged;
    };
    const TCase cases[] = {
        {"price changed", StockRow(u"10.60"_s), true, true},
        {"price unchanged", StockRow(u"10.50"_s), true, false},
        {"another security in the row", StockRow(u"10.60"_s, u"1600004"_s, u"白云机场"_s), true, false},
        {"offline", StockRow(u"10.60"_s), false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        FillFixture fixture({u"代码"_s, u"名称"_s, u"现价"_s});
        // The first price goes into an empty cell, which is no change, so Fill reports none.
        EXPECT_FALSE(fixture.Fill(StockPage({StockRow(u"10.50"_s)}), StockRules()));
        EXPECT_FALSE(fixture.Cell(u"现价"_s).Flag);
        // The connection is switched after the first fill, so the offline case has an earlier
        // price and is still not flagged.
        fixture.facts.online = c.online;
        fixture.now = 500;
        // Fill returns whether this fill found a change. A different code in the row rules that
        // out even though 10.50 became 10.60, since the two prices belong to different securities.
        EXPECT_EQ(fixture.Fill(StockPage({c.second}), StockRules()), c.flagged);
        EXPECT_EQ(fixture.Cell(u"现价"_s).Flag, c.flagged);
        if (c.flagged) {
            EXPECT_EQ(fixture.Cell(u"现价"_s).FlagSince, 500);
        }
    }
}

TEST(QuoteRulesTest, FlagOutlivesAnUnchangedOrZeroPrice)
{
    FillFixture fixture({u"代码"_s, u"名称"_s, u"现价"_s});
    fixture.Fill(StockPage({StockRow(u"10.50"_s)}), StockRules());
    fixture.Fill(StockPage({StockRow(u"10.60"_s)}), StockRules());
    ASSERT_TRUE(fixture.Cell(u"现价"_s).Flag);

    // The result speaks of new changes alone: it is false here while the flag of the earlier
    // change is still set.
    EXPECT_FALSE(fixture.Fill(StockPage({StockRow(u"10.60"_s)}), StockRules()));
    EXPECT_TRUE(fixture.Cell(u"现价"_s).Flag);
    fixture.Fill(StockPage({StockRow(u"0"_s)}), StockRules());
    EXPECT_EQ(fixture.Cell(u"现价"_s).Value, u"－"_s);
    EXPECT_TRUE(fixture.Cell(u"现价"_s).Flag);
    // From the empty text a price is new, not a change.
    fixture.Fill(StockPage({StockRow(u"10.70"_s)}), StockRules());
    // The flag was still set before this fill, so a new price after the dash has to clear it, not
    // merely leave it alone.
    EXPECT_FALSE(fixture.Cell(u"现价"_s).Flag);
}

TEST(QuoteRulesTest, UnknownCaptionKeepsItsTextButTakesCodeNameAndFocus)
{
    FillFixture fixture({u"代码"_s, u"名称"_s, u"自选备注"_s});
    fixture.para.FocuseCodeStr = u"1600000"_s;
    fixture.Fill(StockPage({StockRow(u"10.50"_s)}), StockRules());
    // No rule matches this caption, so no text is written, yet the cell must still be tied to its
    // security and marked when that security has the focus, as the other cells of the row are.
    const TRowRectItem& cell = fixture.Cell(u"自选备注"_s);
    EXPECT_TRUE(cell.Value.isEmpty());
    EXPECT_EQ(cell.CodeNum, u"1600000"_s);
    EXPECT_EQ(cell.CodeName, u"浦发银行"_s);
    EXPECT_EQ(cell.DrawState, gdFocused);
}

}  // namespace
