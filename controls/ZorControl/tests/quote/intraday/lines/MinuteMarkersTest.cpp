/*
 * Checks how dated entries become icons on a one-day price chart and how they are found again by
 * position or by time. add() fills chart.MineList; drawStock() then gives the chart prices and a
 * minute series, calls RefreshMineToData to tie the entries to their slots and renders, which
 * leaves the boxes of the drawn icons in chart.MineRect. Entries therefore have to be added before
 * drawStock(). The time-to-slot mapping and IndexOfMine are checked without drawing.
 */
#include "MinuteLinesFixture.h"

#include "ZorControl/quote/intraday/lines/detail/MineMarkers.h"
#include "ZorControl/quote/intraday/lines/PriceLines.h"

namespace ZorControl {
namespace {

class MinuteMarkers : public MinuteLinesFixture {
protected:
    // The icons differ in size and colour, so a box or a pixel tells which one was drawn: 8 by 6
    // red for kind 1, 10 by 10 blue for kind 2.
    MinuteMarkers()
    {
        chart.RecDate = 20261214;
        chart.DrawMine = true;
        chart.MineKmBmp = QImage(8, 6, QImage::Format_RGB32);
        chart.MineKmBmp.fill(Qt::red);
        chart.MineZyBmp = QImage(10, 10, QImage::Format_RGB32);
        chart.MineZyBmp.fill(Qt::blue);
    }
    void add(const QString& id, const QString& dateTime, int kind)
    {
        auto entry = std::make_unique<TMineEntry>();
        entry->Id = id;
        entry->DateTime = QDateTime::fromString(dateTime, QStringLiteral("yyyy-MM-dd hh:mm"));
        entry->Kind = kind;
        chart.MineList.push_back({id, std::move(entry)});
    }
    void drawStock()
    {
        chart.PreClose = 10;
        chart.TopPrice = 11;
        chart.BottomPrice = 9;
        chart.FStockNowData[0].NowPrice = 10.2F;
        chart.FStockMinuteData[0] =
            std::make_shared<TStockMinuteDataItems>(242, TStockMinuteDataItem{10.2F, 10.1F, 0});
        chart.LastOffset = 200;
        RefreshMineToData(chart);
        render(DrawPriceLines);
    }
};

// 09:30 is slot 0, the morning ends at 120 and 13:00 takes 121, so 14:00 is 121 + 60 = 181. 11:35
// still counts as 120 while 11:36 drops to 0, and 15:01 lands on 240, one before the closing slot
// 241.
TEST_F(MinuteMarkers, TimesFallOnTheirSlots)
{
    struct Case {
        int hour, minute, slot;
    } const cases[] = {{9, 20, 0},  {9, 29, 0},  {9, 30, 0},   {10, 0, 30},  {11, 30, 120}, {11, 35, 120},
                       {11, 36, 0}, {12, 55, 121}, {13, 0, 121}, {14, 0, 181}, {15, 0, 241},  {15, 1, 240},
                       {20, 0, 240}, {8, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MineSlotOfTime(QTime(c.hour, c.minute)), c.slot) << c.hour << ":" << c.minute;
}

TEST_F(MinuteMarkers, OnlyTheFirstEntryOfASlotIsDrawn)
{
    add("a", "2026-12-14 10:00", 1);
    add("b", "2026-12-14 10:00", 1);
    add("c", "2026-12-14 11:00", 2);
    drawStock();

    // Index is the position in MineList, not in MineRect: b shares slot 30 with a and gets no box,
    // so the second box names entry 2. A box has the size of its icon and starts 3 pixels left of
    // the slot.
    const int x30 = OneDaySlotX(chart, 30);
    const int x90 = OneDaySlotX(chart, 90);
    ASSERT_EQ(chart.MineRect.size(), 2u);
    EXPECT_EQ((std::tuple{chart.MineRect[0].Left, chart.MineRect[0].Top, chart.MineRect[0].Right,
                          chart.MineRect[0].Bottom, chart.MineRect[0].Index}),
              (std::tuple{x30 - 3, 32, x30 + 5, 38, 0}));
    EXPECT_EQ((std::tuple{chart.MineRect[1].Left, chart.MineRect[1].Right, chart.MineRect[1].Bottom,
                          chart.MineRect[1].Index}),
              (std::tuple{x90 - 3, x90 + 7, 42, 2}))
        << "an excerpt of the day has its own icon and box";
    EXPECT_EQ(at(x30 - 3, 32), QColor(Qt::red).rgb());
    EXPECT_EQ(at(x90, 40), QColor(Qt::blue).rgb());

    // Right and bottom edges are exclusive, so x30 + 5 and y 38 already miss the box.
    int index = -1;
    EXPECT_TRUE(IsInMine(chart, x30, 35, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(IsInMine(chart, x30 + 5, 35, index));
    EXPECT_FALSE(IsInMine(chart, x30, 38, index));
}

TEST_F(MinuteMarkers, NoMarkersWithoutTheSwitchOrIcon)
{
    add("a", "2026-12-14 10:00", 1);
    chart.DrawMine = false;
    drawStock();
    EXPECT_TRUE(chart.MineRect.empty());

    chart.DrawMine = true;
    chart.MineKmBmp = QImage();
    drawStock();
    EXPECT_TRUE(chart.MineRect.empty());
}

TEST_F(MinuteMarkers, ClearMineEmptiesEntriesAndBoxes)
{
    add("a", "2026-12-14 10:00", 1);
    drawStock();
    ASSERT_FALSE(chart.MineRect.empty());
    ClearMine(chart);
    EXPECT_TRUE(chart.MineList.empty());
    EXPECT_TRUE(chart.MineRect.empty());
    image.fill(Qt::black);
    render(DrawPriceLines);  // the slots still name the freed entries
    EXPECT_TRUE(chart.MineRect.empty());
}

// Without byDate the first argument is a day; with it, a time on the day given as yyyyMMdd. "Last"
// means list order: the lunch case returns e7 at 11:31, not e4 at 12:10. No match gives -1, and so
// does an unreadable date.
TEST_F(MinuteMarkers, IndexOfMineFindsEntriesByDayOrByTime)
{
    add("e0", "2026-12-14 09:25", 1);
    add("e1", "2026-12-14 09:30", 3);
    add("e2", "2026-12-14 10:15", 1);
    add("e3", "2026-12-14 10:15", 4);
    add("e4", "2026-12-14 12:10", 1);
    add("e5", "2026-12-14 15:05", 2);
    add("e6", "2026-12-13 10:15", 1);
    add("e7", "2026-12-14 11:31", 5);
    struct Case {
        const char* time;
        bool byDate;
        const char* date;
        int index, kind;
    } const cases[] = {
        {"2026-12-14", false, "", 4, 1},         // the last entry of kind 1 that day
        {"2026-12-13", false, "", 6, 1},
        {"2026-12-12", false, "", -1, 0},
        {"09:30", true, "20261214", 1, 3},       // up to 09:30: the last of them
        {"09:31", true, "20261214", 1, 3},
        {"10:15", true, "20261214", 2, 1},       // an exact time: the first
        {"10:15", true, "20261213", 6, 1},
        {"11:31", true, "20261214", 7, 5},       // the lunch break: 11:31 to 12:59, the last
        {"14:59", true, "20261214", 5, 2},       // the close and after
        {"10:16", true, "20261214", -1, 0},
        {"10:15", true, "bad", -1, 0},
    };
    for (const Case& c : cases) {
        int kind = 0;
        EXPECT_EQ(IndexOfMine(chart, QString::fromLatin1(c.time), c.byDate, kind, QString::fromLatin1(c.date)), c.index)
            << c.time << " " << c.date;
        EXPECT_EQ(kind, c.kind) << c.time << " " << c.date;
    }
}

}  // namespace
}  // namespace ZorControl
