/*
 * Passes typed quote records through the fill functions and compares the text cells they leave in
 * a raw grid. A test puts the shared data package into a list kind and an answered or waiting
 * state, calls a fill, then reads the grid's header and lines. The list kind decides whether a
 * fill acts at all, the answered state decides between real figures and placeholders, and the code
 * number of a record can decide the decimals of its prices. The grid is reused within a test, so a
 * later fill replaces the lines of an earlier one.
 */
#include "SectorQuotes/rows/DisplayRows.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/rows/QuoteGridHeaders.h"

#include "rows/QuoteCentre.h"

#include "QuoteStore/snapshots/GridRows.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using QuoteStore::TGridLine;
using QuoteStore::TRawGridData;

using namespace Qt::StringLiterals;

// The quote centre is declared first, so it is there before the package is built and goes after
// it. The stock, index, Hong Kong, global index, futures and foreign exchange fills accept the
// kind the package starts with; the big-order, DDE and forecast tests have to switch it first.
class DisplayRowsTest : public ::testing::Test {
protected:
    // Tests start in the answered state, since a waiting package turns most figures into
    // placeholders.
    DisplayRowsTest() { Answer(true); }

    // The sorted flag is cleared as well because a sorted reply alone counts as answered. If it
    // stayed set, Answer(false) would not bring the placeholders back.
    void Answer(bool answered)
    {
        package.SetDataReturn(answered);
        package.SetSortDataReturn(false);
    }

    rowstest::QuoteCentre centre;
    TCPDataPackage package{0};
    TRawGridData raw;
};

// The negative change, the fractional volumes and the values above 100,000 make dropped signs,
// rounding and unit scaling visible in the cells. Tests that need another state change single
// fields of a copy.
THQStockGridData2Item PufaRow()
{
    return {.行号 = 7, .代码 = u"600000"_s, .名称 = u"浦发银行"_s, .岳通评级 = 3, .前收 = 10.0F, .今开 = 10.1F,
            .现价 = 10.5F, .涨跌 = -0.5F, .涨跌幅 = -5.0F, .最高 = 10.6F, .最低 = 9.9F, .现手 = 12.0F,
            .成交量 = 12345.6F, .成交额 = 1300.4F, .买盘 = 400.0F, .卖盘 = 500.0F, .振幅 = 7.0F, .买一价 = 10.49F,
            .卖一价 = 10.5F, .买一量 = 30.0F, .卖一量 = 40.0F, .换手率 = 1.25F, .每股收益 = 0.4567F, .市盈率 = 22.9F,
            .流通股本 = 2.0e8F, .流通市值 = 2.1e9F, .CodeNum = rowstest::Pufa, .量比 = 1.5F, .总市值 = 123456.0F,
            .市净率 = 1.234F};
}

TEST_F(DisplayRowsTest, StockRowHoldsEveryCellInItsFormat)
{
    FillStockDataToRawGridData(package, {PufaRow()}, raw);

    EXPECT_EQ(DefaultStockGridDataHeader().size(), raw.Header.size());
    // Cells stand in column order. The change -0.5 and the percentage -5.0 lose their signs, the
    // volume 12345.6 rounds to 12346, and earnings of 0.4567 take three decimals. Large values are
    // divided and get a unit: 2.1e9 / 1e8 gives 21.00亿, 123456 / 1e4 gives 12.35万. Cell 26 stays
    // empty and cell 27 repeats the code number as text.
    const TGridLine expected{u"7"_s,      u"600000"_s, u"浦发银行"_s, u"3"_s,       u"10.00"_s, u"10.10"_s,
                             u"10.50"_s,  u"0.50"_s,   u"5.00"_s,     u"10.60"_s,   u"9.90"_s,  u"12"_s,
                             u"12346"_s,  u"1300"_s,   u"400"_s,      u"500"_s,     u"7.00"_s,  u"10.49"_s,
                             u"10.50"_s,  u"30"_s,     u"40"_s,       u"1.25"_s,    u"0.457"_s, u"22.90"_s,
                             u"2.00亿"_s, u"21.00亿"_s, QString(),     u"600000"_s,  u"1.50"_s,  u"12.35万"_s,
                             u"1.23"_s};
    // Stops the test here when the count is wrong, because the next line indexes the first row.
    ASSERT_EQ(1U, raw.Line.size());
    EXPECT_EQ(expected, raw.Line[0]);
}

TEST_F(DisplayRowsTest, StockRowBeforeTheFirstReplyHoldsZerosInItsFigures)
{
    // The record still carries its figures, so the zeros below come from the waiting state and not
    // from the data.
    Answer(false);
    FillStockDataToRawGridData(package, {PufaRow()}, raw);

    // What identifies the stock survives the wait: row number, code, name, previous close (cell
    // 4), circulating shares (cell 24) and code number. The rating turns blank. A placeholder does
    // not always match the column's later format: the first bid volume waits as 0.00 and then
    // shows 30, the price-earnings ratio waits as 0 and then shows 22.90.
    const TGridLine expected{u"7"_s,     u"600000"_s, u"浦发银行"_s, QString(),     u"10.00"_s, u"0.00"_s,
                             u"0.00"_s,  u"0.00"_s,   u"0.00"_s,     u"0.00"_s,    u"0.00"_s,  u"0"_s,
                             u"0"_s,     u"0"_s,      u"0"_s,        u"0"_s,       u"0.00"_s,  u"0.00"_s,
                             u"0.00"_s,  u"0.00"_s,   u"0.00"_s,     u"0.00"_s,    u"0.00"_s,  u"0"_s,
                             u"2.00亿"_s, u"0.00"_s,  QString(),      u"600000"_s,  u"0.00"_s,  u"0.00"_s,
                             u"0.00"_s};
    EXPECT_EQ(expected, raw.Line.at(0));
}

// Before the day's first trade (the call auction) the open, high and low are 0: blank, not 0.00.
TEST_F(DisplayRowsTest, TheDaysPricesAreBlankBeforeTheFirstTrade)
{
    // The package is answered here, so a zero in these three prices means "no trade yet" and not
    // "no reply yet". The current price keeps its figure, which shows that the blank applies per
    // cell and not to the whole row.
    THQStockGridData2Item stock = PufaRow();
    stock.今开 = stock.最高 = stock.最低 = 0;
    FillStockDataToRawGridData(package, {stock}, raw);
    const TGridLine& line = raw.Line.at(0);
    EXPECT_EQ(line[5], QString()) << "今开";
    EXPECT_EQ(line[9], QString()) << "最高";
    EXPECT_EQ(line[10], QString()) << "最低";
    EXPECT_EQ(line[6], u"10.50"_s) << "现价";

    // The open, high and low are not named in the initializer and so are 0. In index rows they sit
    // in the same cells 5, 9 and 10 as in stock rows.
    const THQIndexGridData2Item index{.代码 = u"000001"_s, .名称 = u"上证指数"_s, .前收 = 3000.0F, .现价 = 3000.0F,
                                      .CodeNum = rowstest::Composite};
    FillIndexDataToRawGridData(package, {index}, raw);
    for (const int cell : {5, 9, 10})
        EXPECT_EQ(raw.Line.at(0)[static_cast<std::size_t>(cell)], QString()) << cell;
}

TEST_F(DisplayRowsTest, ASortedReplyCountsAsAnswered)
{
    package.SetDataReturn(false);
    package.SetSortDataReturn(true);
    // With the plain flag off and the sorted flag on, the price cell must hold 10.50 and not the
    // placeholder 0.00.
    FillStockDataToRawGridData(package, {PufaRow()}, raw);
    EXPECT_EQ(u"10.50"_s, raw.Line.at(0).at(6));
}

TEST_F(DisplayRowsTest, ShanghaiBSharePricesShowThreeDecimals)
{
    // Changing just the code number switches the price format: the same fill writes 10.50 for the
    // original stock and 0.500 for a price of 0.5 under the B share's code.
    THQStockGridData2Item row = PufaRow();
    row.CodeNum = rowstest::ShanghaiB;
    row.现价 = 0.5F;
    FillStockDataToRawGridData(package, {row}, raw);
    EXPECT_EQ(u"0.500"_s, raw.Line.at(0).at(6));
}

TEST_F(DisplayRowsTest, RowsWithoutCodeStayEmptyAndEveryRecordKeepsItsRow)
{
    FillStockDataToRawGridData(package, {THQStockGridData2Item{}, PufaRow()}, raw);
    ASSERT_EQ(2U, raw.Line.size());
    EXPECT_EQ(TGridLine(StockRowCells), raw.Line[0]);
    EXPECT_EQ(u"600000"_s, raw.Line[1][1]);
}

TEST_F(DisplayRowsTest, AnotherKindLeavesTheRawGridAsItWas)
{
    // A marker line and an untouched header show that a fill which does not match the package's
    // kind returns before it clears or writes anything.
    raw.Line = {{u"kept"_s}};
    package.SetDataType(cdtBig);
    FillStockDataToRawGridData(package, {PufaRow()}, raw);
    // The forecast fill is held to the same rule: the big-order kind is not its own kind either.
    FillPredictDataToRawGridData(package, {TForecastOfEarning{.CodeNum = u"600000"_s}}, raw);
    EXPECT_TRUE(raw.Header.empty());
    EXPECT_EQ((QuoteStore::TGridLines{{u"kept"_s}}), raw.Line);
}

TEST_F(DisplayRowsTest, IndexRowsUseTheHeadersFormats)
{
    // The change and its percentage are negative and the amount has a fraction, so the cells show
    // the sign being dropped (-9.5 becomes 9.50) and whole-number rounding (678.9 becomes 679).
    const THQIndexGridData2Item row{.行号 = 1, .代码 = u"000001"_s, .名称 = u"上证指数"_s, .前收 = 3000.0F,
                                    .今开 = 3010.0F, .现价 = 2990.5F, .涨跌 = -9.5F, .涨跌幅 = -0.32F, .最高 = 3020.0F,
                                    .最低 = 2980.0F, .成交量 = 12345.4F, .成交额 = 678.9F, .委买量 = 10.0F,
                                    .委卖量 = 20.0F, .上涨家数 = 700, .下跌家数 = 300, .平盘家数 = 20,
                                    .CodeNum = rowstest::Composite};
    FillIndexDataToRawGridData(package, {row}, raw);
    // Cells 3 and 18 have no value in an index row and stay empty, which keeps the price columns
    // aligned with those of stock rows. The last cell is the code number, which equals the row
    // number in this record.
    const TGridLine expected{u"1"_s,    u"000001"_s, u"上证指数"_s, QString(),   u"3000.00"_s, u"3010.00"_s,
                             u"2990.50"_s, u"9.50"_s, u"0.32"_s,    u"3020.00"_s, u"2980.00"_s, u"12345"_s,
                             u"679"_s,  u"10"_s,     u"20"_s,       u"700"_s,    u"300"_s,     u"20"_s,
                             QString(),  u"1"_s};
    EXPECT_EQ(expected, raw.Line.at(0));

    // The same record is filled again in the waiting state. The previous close in cell 4 stays,
    // while prices turn to 0.00 and volumes and member counts to 0.
    Answer(false);
    FillIndexDataToRawGridData(package, {row}, raw);
    const TGridLine placeholder{u"1"_s,    u"000001"_s, u"上证指数"_s, QString(), u"3000.00"_s, u"0.00"_s, u"0.00"_s,
                                u"0.00"_s, u"0.00"_s,   u"0.00"_s,     u"0.00"_s, u"0"_s,      u"0"_s,    u"0"_s,
                                u"0"_s,    u"0"_s,      u"0"_s,        u"0"_s,    QString(),    u"1"_s};
    EXPECT_EQ(placeholder, raw.Line.at(0));
}

TEST_F(DisplayRowsTest, OpenMarketRowsDropTheSignsAndKeepTheDateText)
{
    // This code's prices and its change take three decimals, so 5.6234 becomes 5.623 and -0.1234
    // becomes 0.123, while the percentage keeps two. The trading day is copied as text without
    // being reformatted.
    const THQHkStockGridDataItem hk{.H行号 = 2, .H代码 = u"HK0939"_s, .H名称 = u"建设银行"_s, .H涨跌 = -0.1234F,
                                    .H涨跌幅 = -2.5F, .H现价 = 5.5F, .H昨收 = 5.6234F, .H今开 = 5.6F, .H最高 = 5.7F,
                                    .H最低 = 5.4F, .H成交量 = 1000.0F, .H成交额 = 5500.0F,
                                    .H最新交易日 = u"2026-12-16"_s, .H现手 = 12.0F, .HCodeNum = 5000939};
    FillHQHkStockDataToRawGridData(package, {hk}, raw);
    const TGridLine expected{u"2"_s,      u"HK0939"_s, u"建设银行"_s, u"0.123"_s, u"2.50"_s, u"5.500"_s,
                             u"5.623"_s,  u"5.600"_s,  u"5.700"_s,    u"5.400"_s, u"1000"_s, u"5500"_s,
                             u"2026-12-16"_s, u"12"_s, QString(),      u"5000939"_s};
    EXPECT_EQ(expected, raw.Line.at(0));

    // Global index rows put the percentage in cell 3 and the change in cell 4, the reverse of the
    // Hong Kong and futures rows, so the column order cannot be shared between these lists.
    const THQQQIndexGridDataItem qq{.Q行号 = 1, .Q涨跌幅 = -1.5F, .Q涨跌 = -300.0F, .Q现价 = 20000.0F,
                                    .QCodeNum = 7000001};
    FillHQQQIndexDataToRawGridData(package, {qq}, raw);
    EXPECT_EQ(OpenMarketRowCells, int(raw.Line.at(0).size()));
    EXPECT_EQ(u"1.50"_s, raw.Line[0][3]);
    EXPECT_EQ(u"300.00"_s, raw.Line[0][4]);

    // Fields left out of the record are 0; the checks read just the change and the first bid
    // price. The header size shows that the fill also replaced the header of the list before it.
    const THQFutuGridDataItem futures{.F涨跌 = -2.0F, .F买一价 = 3500.5F, .FCodeNum = 8000001};
    FillHQFutuDataToRawGridData(package, {futures}, raw);
    EXPECT_EQ(u"2.00"_s, raw.Line.at(0)[3]);
    EXPECT_EQ(u"3500.50"_s, raw.Line[0][13]);
    EXPECT_EQ(DefaultHQFutuGridDataHeader().size(), raw.Header.size());
}

TEST_F(DisplayRowsTest, ForeignExchangeRowShowsThePreviousCloseInThePriceFormat)
{
    // The change is a double here. Prices, change and previous close take four decimals (7.13
    // becomes 7.1300), but the first bid price takes two, so 7.12 stays 7.12. The name is not set
    // and gives an empty cell.
    const THQForeGridDataItem row{.W行号 = 1, .W代码 = u"USDCNY"_s, .W涨跌幅 = -0.1F, .W涨跌 = -0.0071,
                                  .W现价 = 7.1234F, .W最高 = 7.13F, .W最低 = 7.11F, .W最新交易日 = u"2026-12-16"_s,
                                  .W成交量 = 0.0F, .W成交额 = 0.0F, .W换手率 = 0.0F, .W现手 = 0.0F, .W买一价 = 7.12F,
                                  .W昨收 = 7.1305F, .WCodeNum = 4000001};
    FillHQForeDataToRawGridData(package, {row}, raw);
    const TGridLine expected{u"1"_s,      u"USDCNY"_s, QString(),   u"0.10"_s,   u"0.0071"_s, u"7.1234"_s,
                             u"7.1300"_s, u"7.1100"_s, u"2026-12-16"_s, u"0"_s, u"0"_s,      u"0.00"_s,
                             u"0"_s,      u"7.12"_s,   u"7.1305"_s, QString(),  u"4000001"_s};
    EXPECT_EQ(expected, raw.Line.at(0));
}

TEST_F(DisplayRowsTest, BigOrderRowsCarryTheirOffsetAndZerosBeforeTheReply)
{
    package.SetDataType(cdtBig);
    // Changes are stored with ChangeOffset added, and the fill formats the stored sum without
    // taking the offset off. The cells below correspond to an offset of 99999: 99999 + 1.5 gives
    // 100000.50 and 99999 - 2 gives 99997.00.
    const TBigStockGridDataItem row{.B行号 = 3, .B代码 = u"600000"_s, .B名称 = u"浦发银行"_s,
                                    .B涨跌幅 = ChangeOffset + 1.5, .B现价 = 10.5F, .B换手率 = 1.0F,
                                    .B5日涨幅 = ChangeOffset - 2.0, .B连续买入 = 4.0F, .B大买单比 = 12.5F,
                                    .B昨收 = 10.0F, .BCodeNum = rowstest::Pufa};
    FillBigStockDataToRawGridData(package, {row}, raw);
    const TGridLine& line = raw.Line.at(0);
    // The length is checked before any cell is indexed. The code number goes into cell 19, behind
    // an empty cell 18.
    ASSERT_EQ(BigStockRowCells, int(line.size()));
    EXPECT_EQ(u"100000.50"_s, line[3]);
    EXPECT_EQ(u"10.50"_s, line[4]);
    EXPECT_EQ(u"99997.00"_s, line[6]);
    EXPECT_EQ(u"4"_s, line[9]);
    EXPECT_EQ(u"12.50"_s, line[15]);
    EXPECT_EQ(u"10.00"_s, line[17]);
    EXPECT_EQ(QString(), line[18]);
    EXPECT_EQ(u"600000"_s, line[19]);

    // Unlike stock rows, a waiting big-order row zeroes the previous close in cell 17 too, and
    // columns that later show whole numbers, such as cell 9, also wait as 0.00.
    Answer(false);
    FillBigStockDataToRawGridData(package, {row}, raw);
    for (int cell = 3; cell <= 17; ++cell)
        EXPECT_EQ(u"0.00"_s, raw.Line.at(0)[cell]) << cell;
}

TEST_F(DisplayRowsTest, DDERowsCarryTheirOffset)
{
    package.SetDataType(cdtDDE);
    // The offset applies here as well: 99999 - 1.25 gives 99997.75. DDX takes four decimals, so
    // 0.12345 becomes 0.1235, while Up10 and UpDays are written as whole numbers.
    const TDDEStockGridDataItem row{.DDE行号 = 1, .DDE代码 = u"000001"_s, .DDE涨跌幅 = ChangeOffset - 1.25,
                                    .DDE现价 = 12.0F, .DDX = 0.12345F, .Up10 = 6.0F, .UpDays = 2.0F,
                                    .LagerBuy = 12.5F, .DDECodeNum = rowstest::PingAn};
    FillDDEStockDataToRawGridData(package, {row}, raw);
    const TGridLine& line = raw.Line.at(0);
    ASSERT_EQ(DDEStockRowCells, int(line.size()));
    EXPECT_EQ(u"99997.75"_s, line[3]);
    EXPECT_EQ(u"12.00"_s, line[4]);
    EXPECT_EQ(u"0.1235"_s, line[5]);
    EXPECT_EQ(u"6"_s, line[11]);
    EXPECT_EQ(u"2"_s, line[12]);
    EXPECT_EQ(u"12.50"_s, line[13]);
    // The last checked cell holds the numeric code 1000001, not the six-digit display code 000001.
    EXPECT_EQ(u"1000001"_s, line[17]);

    // Cells 3 to 16 fall back to 0.00 whatever their answered format is. The loop ends before cell
    // 17, which holds the code number.
    Answer(false);
    FillDDEStockDataToRawGridData(package, {row}, raw);
    for (int cell = 3; cell <= 16; ++cell)
        EXPECT_EQ(u"0.00"_s, raw.Line.at(0)[cell]) << cell;
}

TEST_F(DisplayRowsTest, ForecastRowsSkipRecordsWithoutCode)
{
    package.SetDataType(cdtPredict);
    const TForecastOfEarning row{.NO = 1, .CodeNum = u"600000"_s, .CodeName = u"浦发银行"_s,
                                 .DateRange = u"近六个月"_s, .ReportNo = 9, .ReportBuy = 5, .ReportIncrease = 2,
                                 .ReportNeutral = 1, .ReportDecrease = 1, .ReportSell = 0,
                                 .LatestEPSTitle = u"2025"_s, .LatestEPS = 1.456F, .PredictEPS1 = 1.5F,
                                 .PredictEPS1ReportNo = 8, .PredictEPS2 = 1.6F, .PredictEPS2ReportNo = 7,
                                 .PredictEPS3 = 1.7F, .PredictEPS3ReportNo = 6};
    // The second record has a row number but no code. Its line stays in place with blank cells,
    // and even the row number is not written.
    FillPredictDataToRawGridData(package, {row, TForecastOfEarning{.NO = 2}}, raw);
    ASSERT_EQ(2U, raw.Line.size());
    TGridLine expected{u"1"_s,    u"600000"_s, u"浦发银行"_s, u"近六个月"_s, u"9"_s,    u"5"_s,
                       u"2"_s,    u"1"_s,      u"1"_s,        u"0"_s,       u"1.46"_s, u"1.50"_s,
                       u"8"_s,    u"1.60"_s,   u"7"_s,        u"1.70"_s,    u"6"_s,    u"600000"_s};
    // The 18 listed cells are padded with empty ones to the full row width, since the fill sizes
    // its lines by PredictRowCells and the comparison includes their length.
    expected.resize(PredictRowCells);
    EXPECT_EQ(expected, raw.Line[0]);
    EXPECT_EQ(TGridLine(PredictRowCells), raw.Line[1]);
    EXPECT_EQ(DefaultPredictGridDataHeader().size(), raw.Header.size());
}

}  // namespace
