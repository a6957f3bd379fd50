/*
 * Exercises the short-line list from its entries to its pixels: scroll position, arrow buttons,
 * row layout, hit testing, volume text and colours. SetEntries derives the top entry from the
 * entry count and the list height, and presses, rows and double clicks then work from that top.
 * The arrows have to be laid out in the cell before a press can hit them. Most expected numbers
 * follow from the default line height of 18 pixels.
 */
#include "GraphKit/pricepanel/ShortLines.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace GraphKit;

// The list of a 390 x 700 control-form panel: ten lines of 18 pixels and 54 to spare.
const QRect ShortLineCell(0, 466, 195, 234);

// Code and moment both grow with the index, so a test can tell from either which entry it got; the
// kind is the same for the whole list.
TUIBillShortLineDynArray ShortLineAlerts(int count, int kind = 1)
{
    TUIBillShortLineDynArray alerts;
    for (int i = 0; i < count; ++i)
        alerts.push_back({QStringLiteral("浦发银行"), 600000 + i, 93000 + i, kind, 1.5e7f});
    return alerts;
}

TEST(ShortLines, OpensAtTheNewestAndShowsArrowsPastCapacityPlusOne)
{
    // Capacity is the height divided by 18, rounded down, so 180 and 197 both give 10. Thirty
    // entries open at 30 - 10 = 20. Eleven still open at 0 without arrows, because one entry past
    // capacity is tolerated; twelve open at 2.
    const struct {
        int count;
        int listHeight;
        int top;
        bool scrolls;
    } cases[] = {
        {30, 180, 20, true},  {10, 180, 0, false}, {11, 180, 0, false},
        {12, 180, 2, true},   {12, 197, 2, true},  {0, 180, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " entries, height " << c.listHeight);
        TShortLineList list;
        list.SetEntries(ShortLineAlerts(c.count), c.listHeight);
        EXPECT_EQ(list.Top(), c.top);
        EXPECT_EQ(list.Scrolls(c.listHeight), c.scrolls);
    }
}

TEST(ShortLines, ArrowsScrollOneEntryPerPressWithinTheEntries)
{
    TShortLineList list;
    list.SetEntries(ShortLineAlerts(30), 180);
    list.Arrows().Layout(ShortLineCell);
    const QPoint up = list.Arrows().UpRect().center();
    const QPoint down = list.Arrows().DownRect().center();

    for (int expected = 19; expected >= 0; --expected) {
        ASSERT_TRUE(list.Press(up));
        EXPECT_EQ(list.Top(), expected);
    }
    // A press on the arrow counts as handled even when the list can't move further.
    EXPECT_TRUE(list.Press(up));
    EXPECT_EQ(list.Top(), 0);

    for (int i = 0; i < 40; ++i)
        list.Press(down);
    // Scrolling down stops at the last entry, index 29, not at the opening top of 20.
    EXPECT_EQ(list.Top(), 29);
    EXPECT_FALSE(list.Press(QPoint(10, 500)));
    EXPECT_EQ(list.Top(), 29);
}

TEST(ShortLines, ArrowsSitAtTheRightAndLookPressed)
{
    TShortLineArrows arrows;
    arrows.Layout(ShortLineCell);
    EXPECT_EQ(arrows.UpRect(), QRect(181, 468, 11, 7));
    EXPECT_EQ(arrows.DownRect(), QRect(181, 477, 11, 7));

    arrows.Press(TShortLineArrow::Up);
    // A pressed arrow is drawn one pixel right and down, and pressing the other one puts it back.
    EXPECT_EQ(arrows.UpDrawRect(), QRect(182, 469, 11, 7));
    EXPECT_EQ(arrows.DownDrawRect(), arrows.DownRect());
    arrows.Press(TShortLineArrow::Down);
    EXPECT_EQ(arrows.UpDrawRect(), arrows.UpRect());
    EXPECT_EQ(arrows.DownDrawRect(), QRect(182, 478, 11, 7));

    arrows.Layout(ShortLineCell.adjusted(0, 0, 40, 0));  // a resize: moved right, at rest
    EXPECT_EQ(arrows.DownDrawRect(), QRect(221, 477, 11, 7));
    EXPECT_EQ(arrows.HitTest(QPoint(221, 477)), TShortLineArrow::Down);
    // Rows 475 and 476 are the gap between the arrows and belong to neither.
    EXPECT_EQ(arrows.HitTest(QPoint(221, 476)), TShortLineArrow::None);
}

TEST(ShortLines, LineHeightsBelowOneAreIgnored)
{
    const struct {
        int set;
        int kept;
    } cases[] = {{0, 18}, {-5, 18}, {1, 1}, {24, 24}};
    for (const auto& c : cases) {
        TShortLineList list;
        list.SetLineHeight(c.set);
        EXPECT_EQ(list.LineHeight(), c.kept) << c.set;
        list.SetEntries(ShortLineAlerts(3), 180);  // divides by the height
        // Rounded down: a height of 24 gives 7 lines, and the ignored values still give 10.
        EXPECT_EQ(list.Capacity(180), 180 / c.kept);
    }
}

TEST(ShortLines, RowsRunOneLinePastTheBottom)
{
    TShortLineList list;
    list.SetEntries(ShortLineAlerts(30), ShortLineCell.height());
    list.Arrows().Layout(ShortLineCell);
    ASSERT_EQ(list.Top(), 17);  // thirteen lines fit
    for (int i = 0; i < 9; ++i)
        list.Press(list.Arrows().UpRect().topLeft());
    ASSERT_EQ(list.Top(), 8);

    const std::vector<TShortLineRow> rows = list.Rows(ShortLineCell);
    // The cell holds 234 / 18 = 13 lines, and one more is laid out. Rows begin 8 pixels below the
    // cell's top, at 474, so the last one, entry 21, starts at 708, past the cell's end at 700.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows.front(), (TShortLineRow{8, 474}));
    EXPECT_EQ(rows.back(), (TShortLineRow{21, 474 + 13 * 18}));
}

TEST(ShortLines, DoubleClickFindsTheEntryOnTheLine)
{
    const struct {
        std::string what;
        int count;
        int dy;  // below the list's top
        int entry;
    } cases[] = {
        {"first line", 5, 0, 0},       {"end of the first", 5, 17, 0}, {"second line", 5, 18, 1},
        {"below the last", 5, 90, -1}, {"above the list", 5, -1, -1},  {"scrolled to 20", 30, 18 * 3, 23},
    };
    for (const auto& c : cases) {
        TShortLineList list;
        list.SetEntries(ShortLineAlerts(c.count), 180);
        EXPECT_EQ(list.EntryAt(ShortLineCell, ShortLineCell.top() + c.dy), c.entry) << c.what;
    }
}

TEST(ShortLines, VolumesInHandsWithTheirUnit)
{
    // A hand is 100 shares, so 1.5e7 shares are 150000 hands, shown as 15万. The unit starts at
    // exactly 100000 hands for positive volumes, but -100000 is still written out and only larger
    // negative ones are shortened.
    const struct {
        float shares;
        const char* text;
    } cases[] = {
        {1.5e7f, "15万"}, {1e7f, "10万"},  {9999900, "99999"}, {2e11f, "20亿"},
        {-1e7f, "-100000"}, {-2e7f, "-20万"}, {4900, "49"},     {0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortLineVolumeText(c.shares), QString::fromUtf8(c.text)) << c.shares;
}

TEST(ShortLines, EntriesKeepTheirCodeNumbers)
{
    TShortLineList list;
    list.SetEntries(ShortLineAlerts(3), 180);
    ASSERT_EQ(list.Entries().size(), 3u);
    EXPECT_EQ(list.Entries()[2].CodeNum, 600002);
    EXPECT_EQ(list.Entries()[2].Moment, 93002);
    list.Clear();
    EXPECT_TRUE(list.Entries().empty());
}

// Pixels of a list of one kind: the kind column in the price-up or price-down colour's hue.
struct TKindProbe {
    QImage image{200, 700, QImage::Format_RGB32};

    void Paint(int kind)
    {
        image.fill(Qt::black);
        TShortLineList list;
        list.SetEntries(ShortLineAlerts(1, kind), ShortLineCell.height());
        QPainter canvas(&image);
        list.Paint(canvas, ShortLineCell, TPanelColors{});
    }

    // Pixels of the kind column whose red (or green) stands out.
    int Count(bool red) const
    {
        int n = 0;
        // This window covers the kind column of the first row, whose y is 474.
        for (int x = 95; x < 140; ++x)
            for (int y = 474; y < 490; ++y) {
                const QColor c = image.pixelColor(x, y);
                const int a = red ? c.red() : c.green();
                const int b = red ? c.green() : c.red();
                // The main channel must be bright and more than twice the other, so grey or white
                // pixels, with both equal, count for neither colour.
                n += a > 120 && b < a / 2;
            }
        return n;
    }
};

TEST(ShortLines, KindsInUpOrDownColours)
{
    TKindProbe probe;
    for (const int kind : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(kind);
        probe.Paint(kind);
        // Odd kinds are expected in the red hue and even kinds in the green one, with no pixel of
        // the opposite hue.
        const bool buying = kind % 2 == 1;
        EXPECT_GT(probe.Count(buying), 0);
        EXPECT_EQ(probe.Count(!buying), 0);
    }
}

TEST(ShortLines, TitleIconAtTheRightBelowTheTopByForm)
{
    const QRect title(0, 450, 195, 16);
    QImage icon(12, 10, QImage::Format_RGB32);
    icon.fill(ZorControl::colorOf(0xFF0000));
    // The right edge stays one pixel inside the title: 195 - 12 - 1 = 182. The form's vertical
    // offset isn't part of this rectangle; it shows only in the painted result.
    EXPECT_EQ(TShortLineTitle::IconRect(title, icon), QRect(182, 450, 12, 10));
    for (const TPanelForm& form : {GridForm, ControlForm}) {
        QImage image(200, 480, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            // The inner scope ends the painter before the image is read.
            QPainter canvas(&image);
            TShortLineTitle::Paint(canvas, title, icon, 0x000000, TPanelColors{}, form);
        }
        int firstIconRow = -1;
        // Starts ten rows above the title, so an icon drawn too high is found as well; column 185
        // lies within the icon's 182 to 193.
        for (int y = 440; y < 480 && firstIconRow < 0; ++y)
            if (ZorControl::tcolorOf(image.pixelColor(185, y)) == 0xFF0000)
                firstIconRow = y;
        EXPECT_EQ(firstIconRow, title.top() + form.shortLineIconDy);
    }
}

}  // namespace
