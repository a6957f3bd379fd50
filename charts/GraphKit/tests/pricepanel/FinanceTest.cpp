/*
 * Checks the finance tab from raw figures to drawn rows. Figures are taken from a stock object,
 * turned into caption and value rows for a code, a currency factor and a panel form, cut to the
 * rows that fit, and painted. Most tests run the grid form and the control form side by side,
 * because the two differ in the price-earnings factor and in the report period shown without
 * figures. One test needs a quote store and a chart module, since the factor of a live chart is
 * read from both.
 */
#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/pricepanel/Finance.h"
#include "GraphKit/pricepanel/PanelColors.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include "InkBounds.h"
#include "DataCentreFixture.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace GraphKit;

// Lies outside the fund code ranges, so its rows are shown.
constexpr int FinanceStock = 600000;

// Flattens each row to "caption=value", so that one list comparison covers order, captions and
// values.
QStringList FinanceValueTexts(const std::vector<ZorControl::TFinanceRow>& rows)
{
    QStringList texts;
    for (const auto& row : rows)
        texts << row.label + "=" + row.value.text();
    return texts;
}

// Per-share amounts and the price-earnings ratio are in ten-thousandths (125000 is 12.5), growth
// rates in hundredths (1234 is 12.34). The set mixes positive, negative, zero and rounds-to-zero
// values to reach each way of showing a number. Designated initialisers must follow the order of
// the struct's members.
TFinanceFigures SomeFinanceFigures()
{
    return {.reportDateName = "2026-09-30(三季报)",
            .pe = 125000,
            .eps = 12345,
            .netAssetPS = 56780,
            .accumulationFundPS = 45,  // 0.0045 rounds to 0
            .undividedProfit = -12345,
            .operCashFlowPS = 50000,
            .mainIncomeGrowRate = 1234,
            .netProfitGrowRate = -5000,
            .roe = 0};
}

TEST(FinanceRows, CaptionsAndValuesInBothForms)
{
    // Amounts are rounded to two decimals and lose trailing zeros, so 12345 shows as 1.23 and
    // 50000 as 5. A value that is 0 after rounding shows dashes, while negative ones keep their
    // sign here.
    const QStringList expected{"报告期=2026-09-30(三季报)", "市盈率=12.5", "每股收益(摊薄)=1.23",
                               "每股净资产=5.68", "每股公积金=---", "每股未分配利润=-1.23", "每股现金流量=5",
                               "主营收入增长率=12.34", "净利润增长率=-50", "净资产收益率=---"};
    for (const TPanelForm* form : {&GridForm, &ControlForm}) {
        const auto rows = panelFinanceRows(FinanceStock, SomeFinanceFigures(), 1, *form);
        EXPECT_EQ(FinanceValueTexts(rows), expected);
        ASSERT_FALSE(rows.empty());
        EXPECT_TRUE(rows[0].rightPieceInLabelFont);
        // The pieces are stored from right to left, the reverse of the order in which text() joins
        // them.
        EXPECT_EQ(rows[0].value.pieces, QStringList({"(三季报)", "2026-09-30"}));
    }
}

TEST(FinanceRows, FundCodesShowNothing)
{
    // Each range is probed on both sides of its two ends: 1150000 to 1199999, 500000 to 500999 and
    // 510000 to 529999 give no rows, and the codes just outside them do.
    const struct {
        int code;
        bool rows;
    } cases[] = {
        {1149999, true}, {1150000, false}, {1199999, false}, {1200000, true}, {499999, true},  {500000, false},
        {500999, false}, {501000, true},   {509999, true},   {510000, false}, {529999, false}, {530000, true},
    };
    for (const auto& c : cases)
        for (const TPanelForm* form : {&GridForm, &ControlForm})
            EXPECT_EQ(!panelFinanceRows(c.code, SomeFinanceFigures(), 1, *form).empty(), c.rows) << c.code;
}

TEST(FinanceRows, PeAtOrBelowZeroShowsDashesAndTheFactorScalesIt)
{
    // The ratio is pe times factor over 10000, so 100000 with 7.3 gives 73. Up to four decimals
    // are kept here, against two for the per-share amounts. A pe of 1 with 0.4 is 0.00004, which
    // rounds to 0 and shows dashes, as does a factor of 0.
    const struct {
        std::int64_t pe;
        double factor;
        QString text;
    } cases[] = {
        {0, 1, "---"},     {-50000, 1, "---"},  {125000, 1, "12.5"}, {100000, 7.3, "73"},
        {100000, 0.94, "9.4"}, {1, 0.4, "---"}, {125000, 0, "---"},  {123456789, 1, "12345.6789"},
    };
    for (const auto& c : cases) {
        TFinanceFigures figures = SomeFinanceFigures();
        figures.pe = c.pe;
        EXPECT_EQ(panelFinanceRows(FinanceStock, figures, c.factor, GridForm)[1].value.text(), c.text)
            << c.pe << " x " << c.factor;
    }
}

// Missing figures still give all ten rows. Only the report period differs: blank in the grid form,
// dashes in the control form.
TEST(FinanceRows, WithoutAccountFiguresEachFormShowsItsOwnReportPeriod)
{
    const QStringList dashes{"市盈率=---",       "每股收益(摊薄)=---", "每股净资产=---",
                             "每股公积金=---",   "每股未分配利润=---", "每股现金流量=---",
                             "主营收入增长率=---", "净利润增长率=---",   "净资产收益率=---"};
    const struct {
        const TPanelForm* form;
        QString reportPeriod;
    } cases[] = {{&GridForm, "报告期="}, {&ControlForm, "报告期=---"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FinanceValueTexts(panelFinanceRows(FinanceStock, std::nullopt, 1, *c.form)),
                  QStringList{c.reportPeriod} + dashes);
    }
}

// Figures with an empty report date are a different case from no figures: here the control form
// shows a blank too, not dashes.
TEST(FinanceRows, AnEmptyReportPeriodShowsNothing)
{
    TFinanceFigures figures = SomeFinanceFigures();
    figures.reportDateName.clear();
    for (const TPanelForm* form : {&GridForm, &ControlForm})
        EXPECT_TRUE(panelFinanceRows(FinanceStock, figures, 1, *form)[0].value.pieces.isEmpty());
}

TEST(FinanceRows, RowsStopAtTheFirstThatDoesNotFit)
{
    // Rows start 10 pixels below the top and are 22 apart, and a row fits only if the next one
    // would start strictly above the bottom. At height 32 the next start, 10 + 22, is on the
    // bottom, so nothing fits, and one more pixel admits the row. Heights 120 and 121 give 4 and 5
    // in the same way.
    const struct {
        QRect rect;
        int rowCount;
        int fitting;
    } cases[] = {
        {QRect(0, 0, 195, 32), 10, 0},        // the next row would start at the bottom
        {QRect(0, 0, 195, 33), 10, 1},
        {QRect(0, 100, 195, 32 + 22 * 4), 10, 4},
        {QRect(0, 100, 195, 33 + 22 * 4), 10, 5},
        {QRect(0, 0, 195, 1000), 10, 10},
        {QRect(0, 0, 195, 1000), 0, 0},
        {QRect(0, 0, 195, 0), 10, 0},
        {QRect(0, 2147483000, 195, 600), 10, 10},  // computed wide
    };
    for (const auto& c : cases)
        EXPECT_EQ(financeRowsFitting(c.rect, c.rowCount), c.fitting) << c.rect.height();
}

TEST(FinancePeFactor, ForeignCurrencyByMarketTypeInTheGridFormOnly)
{
    // Rates are in ten-thousandths: market type 11 takes the US dollar rate, 73000 or 7.3, and
    // type 1 the Hong Kong dollar rate, 9400 or 0.94. Other types, and the control form
    // throughout, use 1.
    const QuoteStore::TCurrencyRates rates{.USDRate = 73000, .HKDRate = 9400};
    const struct {
        int marketType;
        double grid;
        double control;
    } cases[] = {{11, 7.3, 1}, {1, 0.94, 1}, {10, 1, 1}, {0, 1, 1}, {-1, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(peCurrencyFactor(GridForm, rates, c.marketType), c.grid) << c.marketType;
        EXPECT_DOUBLE_EQ(peCurrencyFactor(ControlForm, rates, c.marketType), c.control) << c.marketType;
    }
}

// The grid form reads the market type of the chart module's first slot and the quote store's rates.
TEST(FinancePeFactor, ReadsTheChartsFirstSlotAndTheQuoteStore)
{
    constexpr int ShanghaiB = 900901;
    const graphkittest::DataCentre centre(false);
    centre.store->AddSecurity(11, ShanghaiB, QStringLiteral("LJGB"), QStringLiteral("陆家B股"), 0.5F);
    centre.store->USDRate = 71000;
    // This must run before the chart module is acquired below, because it checks the fallback to
    // 1.
    EXPECT_DOUBLE_EQ(ChartPeCurrencyFactor(GridForm), 1);  // no chart module
    const auto chart = AcquireMinuteGraphDM();
    chart->ChangCodeNum(QString::number(ShanghaiB), 0);
    // Confirms that the slot took its market type from the security added above; without 11 the
    // factor below would not be the dollar rate of 71000, or 7.1.
    ASSERT_EQ(chart->GetMarkType(0), 11);
    EXPECT_DOUBLE_EQ(ChartPeCurrencyFactor(GridForm), 7.1);
    EXPECT_DOUBLE_EQ(ChartPeCurrencyFactor(ControlForm), 1);
}

// A plain stock object and a null pointer both give no figures. The derived object's values are
// passed on unscaled and with their sign, so -700 stays -700.
TEST(FinanceFigures, OnlyStockObjectsWithAccountInformationHaveThem)
{
    QuoteStore::TStockData plain;
    EXPECT_FALSE(AccountFiguresOf(&plain).has_value());
    EXPECT_FALSE(AccountFiguresOf(nullptr).has_value());

    QuoteStore::TNStockData stock;
    QuoteStore::TAccountData data{};
    data.EPS = 12345;
    data.ROE = -700;
    stock.GetAccountInfo().SetAccountData(data);
    const auto figures = AccountFiguresOf(&stock);
    ASSERT_TRUE(figures.has_value());
    EXPECT_EQ(figures->eps, 12345);
    EXPECT_EQ(figures->roe, -700);
}

TEST(FinancePainter, DrawsRowsThatFitAndNothingForFunds)
{
    TPanelColors colors;
    const QRect tab(0, 0, 195, 76);  // rows 0 and 1 fit: y 10 and 32; row 2 would end at 76
    // Gives the bounding rectangle of whatever the painter draws for a code, which is empty when
    // nothing is drawn.
    const auto inked = [&](int codeNum) {
        return pricepaneltest::InkBounds([&](QPainter& canvas) {
            TFinancePainter(canvas, colors, GridForm).Draw({codeNum, SomeFinanceFigures(), 1}, tab);
        });
    };
    const QRect stock = inked(FinanceStock);
    ASSERT_FALSE(stock.isEmpty());
    EXPECT_GE(stock.left(), 9);
    EXPECT_LE(stock.right(), 195 - 8);
    EXPECT_GE(stock.top(), 10);
    // Row 1 ends at 10 + 2 * 22 = 54, so ink at or below that would mean a third row was drawn.
    EXPECT_LT(stock.bottom(), 54);
    // 510050 falls in the fund range 510000 to 529999, so it has no rows to paint.
    EXPECT_TRUE(inked(510050).isEmpty());
}

}  // namespace
