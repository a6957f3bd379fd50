/*
 * Checks the functions that turn minute and day records into the texts, colours and rows of the
 * side table, without building a widget. TwoPartsText splits a number into integer, fraction and
 * unit, and the number rows of the values page are compared through its joined text. The minute
 * functions take a TMinRightData and a row index, and read either the stock or the index records
 * depending on IsIndex. The values page functions return lists of TValueRow, which expectRows
 * compares in order. NaN, zero bases and rows outside the data have defined results that the tests
 * pin down.
 */
#include "ZorControl/quote/sidetable/detail/MinRightTexts.h"

#include "NotANumber.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ZorControl;

namespace {

using testsupport::NaN;
constexpr double Inf = std::numeric_limits<double>::infinity();

// One call of TwoPartsText with the three texts expected from it. The texts are UTF-8 and are
// converted before the comparison.
struct TwoPartsCase {
    double value;
    int accuracy;
    bool percent;
    const char* integer;
    const char* fraction;
    const char* unit;
};

class MinRightTwoPartsTextTest : public testing::TestWithParam<TwoPartsCase> {};

TEST_P(MinRightTwoPartsTextTest, SplitsIntoIntegerFractionAndUnit)
{
    const TwoPartsCase& c = GetParam();
    const TTwoPartsText text = TwoPartsText(c.value, c.accuracy, c.percent);
    EXPECT_EQ(text.integer, QString::fromUtf8(c.integer));
    EXPECT_EQ(text.fraction, QString::fromUtf8(c.fraction));
    EXPECT_EQ(text.unit, QString::fromUtf8(c.unit));
    // The percent flag is handed through unchanged, and Text places the sign between fraction and
    // unit.
    EXPECT_EQ(text.percent, c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, MinRightTwoPartsTextTest,
    testing::Values(TwoPartsCase{12.3f, 2, false, "12.", "30", ""},
                    TwoPartsCase{3.2f, 3, false, "3.", "200", ""},
                    TwoPartsCase{3.2f, 4, false, "3.", "200", ""},
                    // 10 million, not 100 million, starts 亿 for positive values
                    TwoPartsCase{50000000, 2, false, "0.", "50", "亿"},
                    TwoPartsCase{-50000000, 2, false, "-5000.", "00", "万"},
                    TwoPartsCase{10000000, 2, false, "1000.", "00", "万"},
                    TwoPartsCase{10000001, 2, false, "0.", "10", "亿"},
                    TwoPartsCase{100000, 2, false, "100000.", "00", ""},
                    TwoPartsCase{100001, 2, false, "10.", "00", "万"},
                    TwoPartsCase{-100000, 2, false, "-100000.", "00", ""},
                    TwoPartsCase{-100000001, 2, false, "-1.", "00", "亿"},
                    // halves go to the even neighbour
                    TwoPartsCase{0.125, 2, false, "0.", "12", ""},
                    TwoPartsCase{0.375, 2, false, "0.", "38", ""},
                    TwoPartsCase{5.5, 3, true, "5.", "50", ""},
                    TwoPartsCase{-2.25, 2, true, "-2.", "25", ""},
                    // three decimals leave none in 万 and write the thousandths as "00" in 亿
                    TwoPartsCase{1234567, 3, false, "123", "", "万"},
                    TwoPartsCase{50000000, 3, false, "0.", "500", "亿"},
                    TwoPartsCase{-1.5, 3, false, "-1.", "500", ""},
                    // any other accuracy writes no number, only the unit
                    TwoPartsCase{3.2, 0, false, "", "", ""},
                    TwoPartsCase{150000, 5, false, "", "", "万"},
                    // a negative value that rounds to nothing keeps its sign
                    TwoPartsCase{-0.001, 2, false, "-0.", "00", ""},
                    TwoPartsCase{NaN, 2, false, "0.", "00", ""},
                    TwoPartsCase{Inf, 2, true, "0.", "00", ""},
                    TwoPartsCase{-Inf, 3, false, "0.", "000", ""},
                    TwoPartsCase{1e30, 2, false, "0.", "00", "亿"}));

TEST(MinRightTwoPartsText, TextJoinsThePartsInDrawingOrder)
{
    EXPECT_EQ(TwoPartsText(12.3f, 2, false).Text(), "12.30");
    // 150000 is above 100000, so it is divided by 10000 to 15.00 before the percent sign and the
    // unit are added.
    EXPECT_EQ(TwoPartsText(150000, 2, true).Text(), QStringLiteral("15.00%万"));
}

TEST(MinRightNumberColour, ComparesWithTheBase)
{
    EXPECT_EQ(NumberColour(10.5, 10), TValueColour::PriceUp);
    EXPECT_EQ(NumberColour(10, 10), TValueColour::PriceSame);
    EXPECT_EQ(NumberColour(9.5, 10), TValueColour::PriceDown);
    // NaN is neither above nor equal to the base, so it gets the colour that is left, PriceDown.
    EXPECT_EQ(NumberColour(NaN, 10), TValueColour::PriceDown);
}

TEST(MinRightMinuteClockText, FollowsTheTwoSessionsOfTheDay)
{
    // Rows 0 to 120 run from 09:30 to 11:30, and row 121 jumps over the break to 13:00. Row 241 is
    // 120 minutes later, 15:00, which makes 242 rows a day. Rows outside that range stop at the
    // first or last minute.
    const std::pair<int, const char*> cases[] = {{0, "09:30"},   {1, "09:31"},   {29, "09:59"},  {30, "10:00"},
                                                 {120, "11:30"}, {121, "13:00"}, {180, "13:59"}, {181, "14:00"},
                                                 {240, "14:59"}, {241, "15:00"}, {300, "15:00"}, {-5, "09:30"}};
    for (const auto& [row, text] : cases)
        EXPECT_EQ(MinuteClockText(row), text) << row;
}

TMinRightData stockDay(std::initializer_list<TStockMinuteDataItem> items, float prevClose = 10)
{
    TMinRightData data;
    data.StockMinuteItems = items;
    data.StockNowData.PrevClose = prevClose;
    return data;
}

TEST(MinRightMinuteVolume, IsTheRiseOfTheCumulativeVolume)
{
    // The third number is cumulative. Row 0 has no predecessor and gives its full 100, row 1 gives
    // 300 - 100 = 200, and row 3 gives 400 - 250 = 150. Row 2 falls from 300 to 250 and is held at
    // 0 instead of -50. Rows before the first or after the last item give 0.
    const TMinRightData data = stockDay({{10, 10, 100}, {10, 10, 300}, {10, 10, 250}, {10, 10, 400}});
    const std::pair<int, float> cases[] = {{0, 100}, {1, 200}, {2, 0}, {3, 150}, {4, 0}, {-1, 0}};
    for (const auto& [row, volume] : cases)
        EXPECT_EQ(MinuteVolume(data, row), volume) << row;
}

TEST(MinRightMinuteVolume, ReadsTheIndexItemsForAnIndex)
{
    // The stock item is left in place to show that it is ignored once IsIndex is set: two items
    // are counted, and 800 - 500 = 300.
    TMinRightData data = stockDay({{10, 10, 100}});
    data.IsIndex = true;
    data.IndexMinuteItems = {{3000, 3000, 500, 0, 0, 0}, {3001, 3000, 800, 0, 0, 0}};
    EXPECT_EQ(MinuteItemCount(data), 2);
    EXPECT_EQ(MinuteVolume(data, 1), 300);
}

TEST(MinRightMinuteVolumeText, CountsInHandsExceptForShareMarkets)
{
    // A hand is 100 shares, so 15000 is written as 150. For the markets 3, 4, 5, 13 and 15 the
    // number is written undivided; 2, 6, 12 and 16 mark the edges around them.
    const std::pair<int, const char*> cases[] = {{0, "150"},    {2, "150"},    {3, "15000"}, {4, "15000"},
                                                 {5, "15000"},  {6, "150"},    {12, "150"},  {13, "15000"},
                                                 {15, "15000"}, {16, "150"}};
    for (const auto& [market, text] : cases)
        EXPECT_EQ(MinuteVolumeText(15000, market), text) << market;
    EXPECT_EQ(MinuteVolumeText(std::numeric_limits<float>::quiet_NaN(), 0), "0");
}

TEST(MinRightMinuteRow, WritesClockPriceAndVolumeOfAStockMinute)
{
    const TMinRightData data = stockDay({{10.5f, 10, 1000}, {9.8f, 10, 3000}});
    const auto first = MinuteRow(data, 3, 0);
    // MinuteRow returns an empty result for a row without an item, so it has to be tested before
    // it is dereferenced; ASSERT ends the test here instead of reading nothing.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->clock, "09:30");
    EXPECT_EQ(first->price.Text(), "10.500");
    EXPECT_EQ(first->priceColour, TValueColour::PriceUp);
    EXPECT_EQ(first->volume, "10");
    const auto second = MinuteRow(data, 3, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->price.Text(), "9.800");
    EXPECT_EQ(second->priceColour, TValueColour::PriceDown);
    // The rise is 3000 - 1000 = 2000 shares, which is 20 hands.
    EXPECT_EQ(second->volume, "20");
    EXPECT_FALSE(MinuteRow(data, 3, 2));
    EXPECT_FALSE(MinuteRow(data, 3, -1));
    EXPECT_FALSE(MinuteRow(TMinRightData{}, 2, 0));
}

TEST(MinRightMinuteRow, AnIndexHasTwoDecimalsAndItsOwnPreviousClose)
{
    TMinRightData data;
    data.IsIndex = true;
    data.IndexMinuteItems = {{3000.25f, 0, 100, 0, 0, 0}};
    // 3000.25 is exact in a float, so price and previous close compare as equal. StockNowData is
    // left unset, which shows that the base comes from the index record.
    data.IndexNowData.PrevClose = 3000.25f;
    const auto row = MinuteRow(data, 3, 0);
    // The accuracy of 3 passed in applies to stocks only; the index price keeps two decimals.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->price.Text(), "3000.25");
    EXPECT_EQ(row->priceColour, TValueColour::PriceSame);
}

TEST(MinRightDayVolumeText, WritesHandsInTheirUnit)
{
    // The volume is divided by 100 first and the unit is chosen from the hands. 10000000 shares
    // are 100000 hands, which is not above the limit and stays in 手, while 20000000 shares are
    // 200000 hands and become 20万. Once 万 or 亿 is written, 手 is left out.
    const std::pair<float, const char*> cases[] = {{5000000, "50000手"}, {20000000, "20万"}, {10000000, "100000手"},
                                                   {2e11f, "20亿"},      {0, "0手"},         {-500, "-5手"}};
    for (const auto& [volume, text] : cases)
        EXPECT_EQ(DayVolumeText(volume), QString::fromUtf8(text)) << volume;
    EXPECT_EQ(DayVolumeText(std::numeric_limits<float>::quiet_NaN()), QStringLiteral("0手"));
}

TEST(MinRightDayAmountText, WritesTheAmountInItsUnit)
{
    const std::pair<float, const char*> cases[] = {
        {2e9f, "20亿"}, {1e9f, "100000万"}, {150000, "15万"}, {100000, "100000"}, {0, "0"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(DayAmountText(amount), QString::fromUtf8(text)) << amount;
}

TEST(MinRightChangeFigures, APreviousCloseOfNothingGivesNothing)
{
    // The change is (11 - 10) / 10 * 100 = 10, and the amplitude below is (12 - 9) / 10 * 100 =
    // 30. A base of zero or less gives 0 instead of a division.
    EXPECT_DOUBLE_EQ(ChangePercent(11, 10), 10);
    EXPECT_DOUBLE_EQ(ChangePercent(11, 0), 0);
    EXPECT_DOUBLE_EQ(ChangePercent(11, -1), 0);
    EXPECT_DOUBLE_EQ(Amplitude(12, 9, 10), 30);
    EXPECT_DOUBLE_EQ(Amplitude(12, 9, 0), 0);
    EXPECT_FLOAT_EQ(TurnoverRate(500, 10000), 5);
    // A share count as small as 1e-6 is treated like zero; dividing by it would give an enormous
    // rate.
    EXPECT_FLOAT_EQ(TurnoverRate(500, 1e-6f), 0);
    EXPECT_FLOAT_EQ(TurnoverRate(500, 0), 0);
    EXPECT_FLOAT_EQ(TurnoverRate(500, std::numeric_limits<float>::quiet_NaN()), 0);
}

// A stock that closed at 10 and now stands at 10.5, with round figures whose percentages can be
// worked out by hand. Tests change single fields of the copy they get.
TMinRightData stockValues()
{
    TMinRightData data;
    TLocadStockNowData& d = data.StockNowData;
    d.PrevClose = 10;
    d.TodayOpen = 10;
    d.TodayHigh = 11;
    d.TodayLow = 9;
    d.NowPrice = 10.5f;
    d.Volume = 5000000;
    d.Amount = 50000000;
    data.TotalShares = 1e9f;
    data.CirculateShares = 5e8f;
    return data;
}

struct RowExpect {
    const char* caption;
    TValueRow::TKind kind;
    const char* value;
    TValueColour colour;
};

void expectRows(const std::vector<TValueRow>& rows, std::initializer_list<RowExpect> expected)
{
    // The loop steps through rows without checking for its end, so the sizes must match first. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(rows.size(), expected.size());
    auto row = rows.begin();
    for (const RowExpect& e : expected) {
        EXPECT_EQ(row->caption, QString::fromUtf8(e.caption));
        EXPECT_EQ(row->kind, e.kind) << e.caption;
        // Only the member that belongs to the row's kind is compared; all three are brought to one
        // text so that a single expected string is enough.
        const QString value = row->kind == TValueRow::Number    ? row->number.Text()
                              : row->kind == TValueRow::Integer ? QString::number(row->integer)
                                                                : row->text;
        EXPECT_EQ(value, QString::fromUtf8(e.value)) << e.caption;
        EXPECT_EQ(row->colour, e.colour) << e.caption;
        ++row;
    }
}

TEST(MinRightValuesPage, OpenPriceRowsOfAStock)
{
    // Prices are coloured against the previous close of 10, while volume and amount have a fixed
    // colour. 5000000 shares are 50000 hands, and the amount of 50000000 is 5000万.
    expectRows(OpenPriceRows(stockValues(), 2), {{"开盘价", TValueRow::Number, "10.00", TValueColour::PriceSame},
                                                 {"最高价", TValueRow::Number, "11.00", TValueColour::PriceUp},
                                                 {"最低价", TValueRow::Number, "9.00", TValueColour::PriceDown},
                                                 {"收盘价", TValueRow::Number, "10.50", TValueColour::PriceUp},
                                                 {"成交量", TValueRow::UnitText, "50000手", TValueColour::Volume2},
                                                 {"成交额", TValueRow::UnitText, "5000万", TValueColour::Volume2}});
}

TEST(MinRightValuesPage, StockPricesFollowTheAccuracyAndIndexPricesHaveTwoDecimals)
{
    EXPECT_EQ(OpenPriceRows(stockValues(), 3)[3].number.Text(), "10.500");
    TMinRightData index;
    index.IsIndex = true;
    index.IndexNowData.NowPrice = 3012.5f;
    index.IndexNowData.PrevClose = 3000;
    EXPECT_EQ(OpenPriceRows(index, 3)[3].number.Text(), "3012.50");
    // 3012.5 - 3000 = 12.5, again with two decimals in spite of the accuracy of 3.
    EXPECT_EQ(UpDownRows(index, 3)[0].number.Text(), "12.50");
}

TEST(MinRightValuesPage, UpDownRowsOfAStock)
{
    // The change is 10.5 - 10 = 0.50, or 5% of 10. The amplitude is (11 - 9) / 10 = 20% and is not
    // coloured by direction.
    expectRows(UpDownRows(stockValues(), 2), {{"涨跌", TValueRow::Number, "0.50", TValueColour::PriceUp},
                                              {"涨幅", TValueRow::Number, "5.00%", TValueColour::PriceUp},
                                              {"振幅", TValueRow::Number, "20.00%", TValueColour::Volume2}});
}

TEST(MinRightValuesPage, TheDaysPricesAreBlankBeforeTheFirstTrade)
{
    TMinRightData data = stockValues();
    data.StockNowData.TodayOpen = 0;
    data.StockNowData.TodayHigh = 0;
    data.StockNowData.TodayLow = 0;
    const std::vector<TValueRow> rows = OpenPriceRows(data, 2);
    // A zero price changes the kind of the row from Number to an empty UnitText, so code that
    // reads these rows must look at kind before number. Only the open, high and low are covered
    // here.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(rows[row].kind, TValueRow::UnitText) << rows[row].caption.toStdString();
        EXPECT_TRUE(rows[row].text.isEmpty()) << rows[row].caption.toStdString();
    }
}

TEST(MinRightValuesPage, AZeroPreviousCloseGivesNoPercentages)
{
    TMinRightData data = stockValues();
    data.StockNowData.PrevClose = 0;
    // The difference still counts from zero, 10.5 - 0 = 10.50. The percentage reads 0.00% but
    // stays coloured as a rise, so its colour does not come from the number shown.
    expectRows(UpDownRows(data, 2), {{"涨跌", TValueRow::Number, "10.50", TValueColour::PriceUp},
                                     {"涨幅", TValueRow::Number, "0.00%", TValueColour::PriceUp},
                                     {"振幅", TValueRow::Number, "0.00%", TValueColour::Volume2}});
}

TEST(MinRightValuesPage, NaNInTheRecordWritesNothingButZeros)
{
    TMinRightData data = stockValues();
    data.StockNowData.NowPrice = std::numeric_limits<float>::quiet_NaN();
    data.StockNowData.PrevClose = std::numeric_limits<float>::quiet_NaN();
    data.StockNowData.Volume = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(OpenPriceRows(data, 2)[3].number.Text(), "0.00");
    EXPECT_EQ(OpenPriceRows(data, 2)[4].text, QStringLiteral("0手"));
    EXPECT_EQ(UpDownRows(data, 2)[1].number.Text(), "0.00%");
    EXPECT_EQ(UpDownRows(data, 2)[2].number.Text(), "0.00%");
}

TEST(MinRightValuesPage, OtherRowsOfAStockAndOfAnIndex)
{
    // The rate is the second argument and is not computed here: the volume and circulating shares
    // of this stock would give 1%, yet 5.00% is written.
    expectRows(OtherRows(stockValues(), 5), {{"换手率", TValueRow::Number, "5.00%", TValueColour::Volume2},
                                             {"总股本", TValueRow::Number, "10.00亿", TValueColour::Volume2},
                                             {"流通股", TValueRow::Number, "5.00亿", TValueColour::Volume2}});
    TMinRightData index;
    index.IsIndex = true;
    index.IndexNowData.UpNum = 500;
    index.IndexNowData.DownNum = 300;
    // An index has two rows of whole numbers instead of three, and the rate passed in does not
    // appear.
    expectRows(OtherRows(index, 0), {{"涨家数", TValueRow::Integer, "500", TValueColour::PriceUp},
                                     {"跌家数", TValueRow::Integer, "300", TValueColour::PriceDown}});
}

}  // namespace
