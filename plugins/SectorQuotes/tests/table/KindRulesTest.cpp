/*
 * Checks how the rules of the kinds other than plain quotes turn raw field texts into cell texts
 * and colours. A row is a sparse map from field index to text, built by Frame and With; Page wraps
 * it in the kind's header, and the fixture's Fill applies the kind's rules to it. Kinds whose
 * cells share one colour go through ExpectTexts, while big orders and DDE have their own loops
 * because their colours depend on the figures.
 */
#include "SectorQuotes/processors/GridDataHeaders.h"
#include "SectorQuotes/rows/QuoteGridHeaders.h"
#include "SectorQuotes/table/RowFill.h"

#include "table/TableFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using namespace tablefakes;
using namespace Qt::StringLiterals;

using TFields = std::map<int, QString>;


// The code number sits in the last field of a page, whose index differs by kind, so the caller
// passes it; the other three fields have fixed places.
TFields Frame(int codeNumField, const QString& codeNum = u"1600000"_s)
{
    return {{0, u"1"_s}, {1, u"SH600000"_s}, {2, u"浦发银行"_s}, {codeNumField, codeNum}};
}

TFields With(TFields fields, const TFields& more)
{
    for (const auto& [field, text] : more)
        fields[field] = text;
    return fields;
}

struct TTextCase {
    QString caption;
    QString field;
    QString text;
};

// One row per case: the caption's field holds the case's text.
void ExpectTexts(const TKindRules& rules, const QuoteStore::TGridDataHeaderInfo& header, int width, int codeNumField,
                 const std::map<QString, int>& fields, const TFields& common, const std::vector<TTextCase>& cases)
{
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + " " + c.field.toStdString());
        FillFixture fixture({u"序号"_s, u"代码"_s, u"名称"_s, c.caption});
        // The case's own field is merged last and so wins over Frame and common. A caption missing
        // from fields makes at() throw.
        const TFields row = With(With(Frame(codeNumField), common), {{fields.at(c.caption), c.field}});
        fixture.Fill(Page(header, width, {row}), rules);
        EXPECT_EQ(fixture.Cell(c.caption).Value, c.text);
        EXPECT_EQ(fixture.Cell(c.caption).aColor, C.FSecQuotesColumnName);
        // The code column shows the last seven characters of the field, so SH600000 appears as
        // H600000.
        EXPECT_EQ(fixture.Cell(u"代码"_s).Value, u"SH600000"_s.right(7));
        EXPECT_EQ(fixture.Cell(u"序号"_s).Alignment, TAlignment::taCenter);
    }
}

TEST(KindRulesTest, FinanceFiguresWithReportMarksUnitsAndEmptyValues)
{
    const std::map<QString, int> fields{{u"每股收益"_s, 3}, {u"净利润增长率"_s, 4}, {u"净资产收益率"_s, 5},
                                        {u"总资产"_s, 11},  {u"行业"_s, 21},        {u"每股净资产"_s, 17}};
    // Field 25 holds the report mark, which is appended to 每股收益 and 净资产收益率 but not to the growth
    // rate. Large amounts are scaled to two decimals: 1234567890 / 100000000 = 12.35亿 and 250000 /
    // 10000 = 25.00万, while 99999 is still written out in full.
    ExpectTexts(FinaRules(), DefaultAccountGridDataHeader(), 28, 27, fields, {{25, u"(三)"_s}},
                {
                    {u"每股收益"_s, u"0.45"_s, u"0.45(三)"_s},
                    {u"净资产收益率"_s, u"12.10"_s, u"12.10(三)"_s},
                    {u"净利润增长率"_s, u"8.5"_s, u"8.5%"_s},
                    {u"每股收益"_s, u"0.0000001"_s, u"－"_s},
                    {u"总资产"_s, u"1234567890"_s, u"12.35亿"_s},
                    {u"总资产"_s, u"250000"_s, u"25.00万"_s},
                    {u"总资产"_s, u"99999"_s, u"99999.00"_s},
                    {u"总资产"_s, u"0"_s, u"－"_s},
                    {u"每股净资产"_s, u""_s, u"－"_s},
                    {u"行业"_s, u"银行"_s, u"银行"_s},
                });
}

TEST(KindRulesTest, StatisticsDashTinyFiguresExceptTheConsecutiveDays)
{
    const std::map<QString, int> fields{{u"连续涨跌天数"_s, 13}, {u"5日涨跌幅"_s, 4}, {u"昨收"_s, 3},
                                        {u"最近半年换手率"_s, 21}};
    // A zero is a real answer for 连续涨跌天数 and stays 0; for the previous close and the 5-day change
    // it becomes the dash.
    ExpectTexts(StatRules(), DefaultTotalGridDataHeader(), 27, 26, fields, {},
                {
                    {u"连续涨跌天数"_s, u"0"_s, u"0"_s},
                    {u"5日涨跌幅"_s, u"3.50"_s, u"3.50%"_s},
                    {u"5日涨跌幅"_s, u"0.00"_s, u"－"_s},
                    {u"昨收"_s, u"0"_s, u"－"_s},
                    {u"最近半年换手率"_s, u"40.1"_s, u"40.1%"_s},
                });
}

TEST(KindRulesTest, MainForceTraceUnits)
{
    const std::map<QString, int> fields{{u"总股本"_s, 3}, {u"股东户数"_s, 5}, {u"占比增减幅度"_s, 10},
                                        {u"人均持股"_s, 7}};
    // The share capital only gains its unit, 12.3 to 12.3亿, without being scaled, and a negative
    // percentage is not taken for a tiny figure.
    ExpectTexts(MHTRules(), DefaultMHTGridDataHeader(), 12, 11, fields, {},
                {
                    {u"总股本"_s, u"12.3"_s, u"12.3亿"_s},
                    {u"股东户数"_s, u"0"_s, u"－"_s},
                    {u"股东户数"_s, u"5300"_s, u"5300"_s},
                    {u"占比增减幅度"_s, u"-1.2"_s, u"-1.2%"_s},
                    {u"人均持股"_s, u"800"_s, u"800"_s},
                });
}

TEST(KindRulesTest, ForecastFieldsAreShownUnchanged)
{
    const std::map<QString, int> fields{{u"卖出家数"_s, 9}, {u"2012预测家数"_s, 14}, {u"统计日期"_s, 3}};
    ExpectTexts(PredictRules(), DefaultPredictGridDataHeader(), 28, 17, fields, {},
                {
                    {u"卖出家数"_s, u"2"_s, u"2"_s},
                    {u"2012预测家数"_s, u"0"_s, u"0"_s},
                    {u"统计日期"_s, u"2012-01-01"_s, u"2012-01-01"_s},
                });
}

TEST(KindRulesTest, BigOrderChangesAreDecodedAndColouredBySign)
{
    struct TCase {
        QString field;
        QString text;
        palettehub::TColor color;
    };
    // A fall arrives as an offset from 99999: 99996.5 - 99999 = -2.5, shown as -2.50%. 99999
    // itself therefore means no change, and a small figure such as 3.2 is taken as it stands.
    const TCase cases[] = {
        {u"99996.5"_s, u"-2.50%"_s, C.FPriceDown},
        {u"3.2"_s, u"3.20%"_s, C.FPriceUp},
        {u"99999"_s, u"0.00%"_s, C.FPriceSame},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        FillFixture fixture({u"代码"_s, u"名称"_s, u"涨跌幅"_s, u"5日涨幅"_s});
        const TFields row = With(Frame(19), {{3, c.field}, {4, u"10.00"_s}, {6, c.field}});
        fixture.Fill(Page(DefaultBigStockGridDataHeader(), 20, {row}), BigStockRules());
        EXPECT_EQ(fixture.Cell(u"涨跌幅"_s).Value, c.text);
        EXPECT_EQ(fixture.Cell(u"涨跌幅"_s).aColor, c.color);
        EXPECT_EQ(fixture.Cell(u"5日涨幅"_s).Value, c.text);
    }
}

TEST(KindRulesTest, BigOrderChangeOfASuspendedStockIsEmpty)
{
    FillFixture fixture({u"代码"_s, u"名称"_s, u"涨跌幅"_s, u"现价"_s, u"尾盘异动"_s});
    // Field 3 holds the same text that reads -2.50% in the test above; the zero in field 4 is what
    // suspends the row and turns its change into the dash.
    const TFields row = With(Frame(19), {{3, u"99996.5"_s}, {4, u"0"_s}, {14, u"0"_s}, {17, u"10.00"_s}});
    fixture.Fill(Page(DefaultBigStockGridDataHeader(), 20, {row}), BigStockRules());
    EXPECT_EQ(fixture.Cell(u"涨跌幅"_s).Value, u"－"_s);
    EXPECT_EQ(fixture.Cell(u"现价"_s).Value, u"－"_s);
    EXPECT_EQ(fixture.Cell(u"尾盘异动"_s).Value, u"－"_s);
}

TEST(KindRulesTest, DdePriceIsColouredByTheStoresPreviousClose)
{
    struct TCase {
        const char* name;
        QString codeNum;
        palettehub::TColor color;
    };
    const TCase cases[] = {
        {"known code", u"1600000"_s, C.FPriceUp},
        {"row without code", QString(), C.FSecQuotesColumnName},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        FillFixture fixture({u"代码"_s, u"名称"_s, u"现价"_s, u"DDX"_s, u"特大买(%)"_s});
        // The close is known in both cases, so the empty code number alone makes the difference:
        // 10.50 against 10.0 is rising, while a row without a code cannot be looked up and keeps
        // the plain colour.
        fixture.facts.prevCloses[1600000] = 10.0F;
        const TFields row = With(Frame(17, c.codeNum), {{4, u"10.50"_s}, {5, u"0"_s}, {13, u"1.5"_s}});
        fixture.Fill(Page(DefaultDDEStockGridDataHeader(), 18, {row}), DDEStockRules());
        EXPECT_EQ(fixture.Cell(u"现价"_s).Value, u"10.50"_s);
        EXPECT_EQ(fixture.Cell(u"现价"_s).aColor, c.color);
        EXPECT_EQ(fixture.Cell(u"DDX"_s).Value, u"－"_s);
        EXPECT_EQ(fixture.Cell(u"特大买(%)"_s).Value, u"1.5"_s);
    }
}

}  // namespace
