/*
 * Checks how mine records, each a time and a kind, are matched to bars and drawn. On day bars,
 * RefreshMineToData fills BarMineIndex with one list index per bar, which CheckMine then uses. On
 * minute bars no refresh is called, and the record is found by the bar's time. CheckMine paints
 * the picture of the kind and records its rectangle in MineRect, which MineIndexOf needs for its
 * hit test, so drawing has to come first. An index of -1 stands for no mine throughout.
 */
#include "ZorControl/kline/overlays/InfoMines.h"

#include "OverlayTestChart.h"

#include <gtest/gtest.h>

#include <limits>

namespace ZorControl::KLineOverlays {
namespace {

using OverlayTest::DayBars;
using OverlayTest::TOverlayChart;

// Every record gets the same id, so the tests tell records apart by their index in MineList.
TMineRecord mine(const QString& moment, int kind)
{
    return {QStringLiteral("id"), QDateTime::fromString(moment, Qt::ISODate), kind};
}

TMineRecord mine(const char* moment, int kind)
{
    return mine(QString::fromLatin1(moment), kind);
}

class KLineMineTest : public ::testing::Test {
protected:
    KLineMineTest() { chart.setBars(DayBars(10)); }  // 20240102 .. 20240111

    QImage picture(QColor colour, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    TOverlayChart chart;
};

TEST_F(KLineMineTest, EachBarGetsTheEarliestDayMineOfItsDate)
{
    // Bar i has the date 20240102 + i. Two records fall on bar 1, and the expected index 0 is the
    // first in list order although record 1 has the earlier time. Record 2 is of kind 2 and leaves
    // bar 3 at -1, record 3 lies after the last bar, and record 4 lands on bar 6.
    chart.MineList = {mine("2024-01-03T10:00:00", 1), mine("2024-01-03T09:00:00", 1), mine("2024-01-05T08:00:00", 2),
                      mine("2024-01-20T08:00:00", 1), mine("2024-01-08T23:59:00", 1)};
    RefreshMineToData(chart, chart.Data.HisData);
    EXPECT_EQ(chart.BarMineIndex, (std::vector<int>{-1, 0, -1, -1, -1, -1, 4, -1, -1, -1}));

    // BarMineIndex takes the length of the bars passed in: ten entries, then one, then ten again.
    RefreshMineToData(chart, THisData(DayBars(1)));
    EXPECT_EQ(chart.BarMineIndex, std::vector<int>{-1}) << "one bar gets no mine";
    chart.MineList.clear();
    RefreshMineToData(chart, chart.Data.HisData);
    EXPECT_EQ(chart.BarMineIndex, std::vector<int>(10, -1));
}

TEST_F(KLineMineTest, MineTextsAreTheValuesOfTheirLines)
{
    SetMineInfo(chart, 2, QStringLiteral("地雷"));
    ASSERT_EQ(chart.MineInfo.size(), 3U);
    EXPECT_EQ(GetMineInfo(chart, 2), QStringLiteral("地雷"));
    EXPECT_EQ(GetMineInfo(chart, 0), QString());
    EXPECT_EQ(GetMineInfo(chart, 3), QString());
    EXPECT_EQ(GetMineInfo(chart, -1), QString());
    // The value starts after the first equals sign, so a later one belongs to the value. Setting
    // the line replaces the value and keeps the name in front.
    chart.MineInfo[1] = QStringLiteral("name=old=part");
    EXPECT_EQ(GetMineInfo(chart, 1), QStringLiteral("old=part"));
    SetMineInfo(chart, 1, QStringLiteral("new"));
    EXPECT_EQ(chart.MineInfo[1], QStringLiteral("name=new"));
    // The last usable index is MaxMineInfoLines - 1. For the largest int, index + 1 would
    // overflow, so the range has to be checked before the list is grown.
    for (int index : {-1, MaxMineInfoLines, std::numeric_limits<int>::max()})
        SetMineInfo(chart, index, QStringLiteral("x"));
    EXPECT_EQ(chart.MineInfo.size(), 3U) << "indexes out of reach add no lines";
    SetMineInfo(chart, MaxMineInfoLines - 1, QStringLiteral("last"));
    EXPECT_EQ(GetMineInfo(chart, MaxMineInfoLines - 1), QStringLiteral("last"));
}

TEST_F(KLineMineTest, TheDayFormFindsTheLastDayMineOfTheDay)
{
    // Unlike the refresh for day bars, this lookup takes the last match: index 1 wins over index
    // 0. Index 2 is later still but is of kind 2, so it does not count.
    chart.MineList = {mine("2024-01-03T10:00:00", 1), mine("2024-01-03T11:00:00", 1), mine("2024-01-03T12:00:00", 2)};
    const TMineMatch found = IndexOfMine(chart, QStringLiteral("2024-01-03"));
    EXPECT_EQ(found.Index, 1);
    EXPECT_EQ(found.Kind, 1);
    EXPECT_EQ(IndexOfMine(chart, QStringLiteral("2024-01-04")).Index, -1);
}

struct TMinuteCase {
    const char* bar;
    std::vector<const char*> mines;  // times of 2024-01-03
    int index;
};

class KLineMineMinuteTest : public KLineMineTest, public ::testing::WithParamInterface<TMinuteCase> {};

TEST_P(KLineMineMinuteTest, MinuteBarsTakeTheMinesOfTheirTime)
{
    for (const char* time : GetParam().mines)
        chart.MineList.push_back(mine(QStringLiteral("2024-01-03T%1").arg(QLatin1String(time)), 3));
    // These two records come after those of the case, so their indexes are higher than any
    // expected one. Choosing either would fail the test.
    chart.MineList.push_back(mine("2024-01-04T10:00:00", 3));  // another day
    chart.MineList.push_back({QStringLiteral("no time"), QDateTime(), 3});
    EXPECT_EQ(IndexOfMine(chart, QString::fromLatin1(GetParam().bar), 20240103).Index, GetParam().index);
    // Month 13 makes no valid date. The record without a time must not match it just because both
    // are invalid.
    EXPECT_EQ(IndexOfMine(chart, QString::fromLatin1(GetParam().bar), 20241301).Index, -1) << "no such day";
}

// A record in the bar's own minute wins, with its seconds ignored: 10:00:30 belongs to 10:00.
// Without one, 09:30 and 09:31 take the latest earlier record of the morning, 11:31 takes the
// latest of the lunch break before 13:00, and 14:59 takes the latest after it, even 18:30. A bar
// such as 13:05 has no such fallback and gets -1.
INSTANTIATE_TEST_SUITE_P(
    Rules, KLineMineMinuteTest,
    ::testing::Values(TMinuteCase{"10:00", {"09:59:00", "10:00:30", "10:01:00"}, 1},
                      TMinuteCase{"09:30", {"08:00:00", "09:15:00", "09:31:00"}, 1},
                      TMinuteCase{"09:31", {"09:20:00", "09:30:59"}, 1},
                      TMinuteCase{"09:31", {"09:20:00", "09:31:00", "09:25:00"}, 1},
                      TMinuteCase{"11:31", {"11:30:00", "11:31:00", "12:30:00"}, 1},
                      TMinuteCase{"11:31", {"11:30:00", "12:30:00", "12:59:59", "13:00:00"}, 2},
                      TMinuteCase{"14:59", {"14:58:00", "15:00:00", "18:30:00"}, 2},
                      TMinuteCase{"14:59", {"15:30:00", "14:59:10", "16:00:00"}, 1},
                      TMinuteCase{"13:05", {"13:04:00", "13:06:00"}, -1},
                      TMinuteCase{"10:00", {}, -1}));

TEST(KLineMineDays, AMinuteBarLiesInTheYearOfTheTradingDate)
{
    // A minute stamp holds month, day, hour and minute but no year: 1030935 is January 3, 09:35.
    // December 29 would lie after the trading date January 15 if it were in 2024, so it is put in
    // 2023.
    EXPECT_EQ(MinuteBarDay(1030935, 20240115), 20240103);
    EXPECT_EQ(MinuteBarDay(12290935, 20240115), 20231229);
    EXPECT_EQ(MinuteBarDay(1151500, 20240115), 20240115);
}

TEST_F(KLineMineTest, ADrawnMineIsRecordedForTheHitTest)
{
    chart.DrawMine = true;
    chart.MinePictures.MineKmBmp = picture(Qt::red, 12, 9);
    chart.MinePictures.MineJcBmp = picture(Qt::green, 20, 20);
    chart.MineList = {mine("2024-01-05T10:00:00", 1)};
    RefreshMineToData(chart, chart.Data.HisData);
    QPainter canvas(&chart.BackBuffer);
    for (int bar = 0; bar < 10; ++bar)
        CheckMine(chart, canvas, bar);
    canvas.end();
    // Bar 3 is at x = 63 + 6 * 3 = 81. The picture of 12 x 9 starts at (78, 32) and covers x 78 to
    // 89 and y 32 to 40, so x + 8 is its last column and x + 9 is outside.
    const int x = chart.BarX(3);
    ASSERT_EQ(chart.MineRect.size(), 1U);
    EXPECT_EQ(chart.MineRect[0].Rect, QRect(x - 3, 32, 12, 9));
    EXPECT_EQ(chart.MineRect[0].MineIndex, 0);
    EXPECT_EQ(chart.MineXs, std::vector<int>{x});
    EXPECT_EQ(chart.pixel(x - 3, 32), QColor(Qt::red));
    EXPECT_EQ(chart.pixel(x + 8, 40), QColor(Qt::red));
    EXPECT_NE(chart.pixel(x + 9, 40), QColor(Qt::red));
    // The hit test gets y = 0, above the picture, and still finds the mine by its x. Six pixels
    // further is the next bar, which has none.
    EXPECT_EQ(MineIndexOf(chart, x, 0), 0);
    EXPECT_EQ(MineIndexOf(chart, x + 6, 0), -1);

    ClearMine(chart);
    EXPECT_TRUE(chart.MineRect.empty());
    EXPECT_EQ(MineOfBar(chart, 3).Index, -1);
}

TEST_F(KLineMineTest, MinesNeedTheFlagAndThePicture)
{
    chart.MineList = {mine("2024-01-05T10:00:00", 1)};
    RefreshMineToData(chart, chart.Data.HisData);
    QPainter canvas(&chart.BackBuffer);
    // The first call lacks the flag and the second the picture, so neither records a rectangle. Of
    // the last three calls only bar 3 exists, which leaves one entry.
    CheckMine(chart, canvas, 3);
    chart.DrawMine = true;
    CheckMine(chart, canvas, 3);
    EXPECT_TRUE(chart.MineRect.empty());
    chart.MinePictures.MineKmBmp = picture(Qt::red, 12, 9);
    CheckMine(chart, canvas, 3);
    CheckMine(chart, canvas, -1);
    CheckMine(chart, canvas, 99);
    EXPECT_EQ(chart.MineRect.size(), 1U);
}

TEST_F(KLineMineTest, MinuteBarsShowTheirMinesWithThePictureOfTheKind)
{
    THisData bars;
    for (std::uint32_t time : {1030930U, 1030935U, 1031000U})
        bars.push_back({time, 10, 11, 9, 10, 1, 1});
    // The bar stamps carry no year, so the trading date is needed to place them in 2024.
    chart.Data.RecDate = 20240103;
    chart.Data.SetPeriod(hpMin5);
    chart.setBars(bars);
    chart.DrawMine = true;
    chart.MinePictures.MineKmBmp = picture(Qt::red, 12, 9);
    chart.MinePictures.MineZyBmp = picture(Qt::blue, 10, 10);
    // The first bar, 09:30, has no record. Bar 1 takes record 0 of kind 2 with the blue picture,
    // and bar 2 takes record 1, so MineRect follows the order of the bars drawn.
    chart.MineList = {mine("2024-01-03T09:35:00", 2), mine("2024-01-03T10:00:00", 1)};
    QPainter canvas(&chart.BackBuffer);
    for (int bar = 0; bar < 3; ++bar)
        CheckMine(chart, canvas, bar);
    canvas.end();
    ASSERT_EQ(chart.MineRect.size(), 2U);
    EXPECT_EQ(chart.MineRect[0].Kind, 2);
    EXPECT_EQ(chart.MineRect[0].Rect.size(), QSize(10, 10));
    EXPECT_EQ(chart.MineRect[1].MineIndex, 1);
    EXPECT_EQ(chart.pixel(chart.BarX(1) - 3, 32), QColor(Qt::blue));
}

}  // namespace
}  // namespace ZorControl::KLineOverlays
