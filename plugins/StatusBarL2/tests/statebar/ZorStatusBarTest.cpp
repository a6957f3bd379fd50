// The strip control: its slots with their arrows, the marquee's items,
// clicks and repainting, the rotation and the mouse.
#include "StatusBarL2/statebar/ZorStatusBar.h"

#include "StatusBarFakes.h"

#include "EventWait.h"
#include "QStringPrinting.h"

#include "ZorControl/general/paint/Fonts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <optional>

namespace StatusBarL2 {
namespace {

using namespace statusbarfakes;

// Left-aligned, this width gives parts of 230 and a marquee from x 690 to 1199, which the fixed
// mouse points below rely on.
constexpr int Width = 1200;
constexpr int Height = 23;

QColor ColorOf(palettehub::TColor color)
{
    return palettehub::toQColor(color);
}

// Delivers the event synchronously, so its effects can be checked on the next line. A move carries
// no pressed buttons; a press names its button both as the cause and as the held state.
void Send(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, QPointF(point), widget.mapToGlobal(QPointF(point)), button,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Paint events the widget gets, by their rectangles.
class PaintRecorder : public QObject {
public:
    // The filter records from here on, so a test must let the first full paint pass before it
    // makes a recorder.
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // False lets the event go on to the widget, which still paints.
        return false;
    }
    QRegion painted;
};

class ZorStatusBarTest : public ::testing::Test {
protected:
    ZorStatusBarTest()
    {
        bar.resize(Width, Height);
        bar.GetColor();
    }

    // The arrow's pixels of a colour in a slot's value picture: the rightmost
    // eight columns of that exact colour, as rows of counts (top to bottom).
    struct Arrow {
        int top = -1;
        int bottom = -1;
        int widestRow = -1;
        int widest = 0;
    };
    // Finds the rightmost column holding the exact colour, then counts that colour row by row in
    // the eight columns ending there. The arrow stands right of the change's digits, so the window
    // leaves out most of the text. Without a pixel of the colour the result is empty, which also
    // serves to ask whether a colour was drawn at all.
    std::optional<Arrow> ArrowIn(int slot, const QColor& color) const
    {
        const QImage& picture = bar.BackBuffer();
        const QRect part = bar.SlotRect(slot);
        int right = -1;
        for (int x = part.left(); x <= part.right(); ++x)
            for (int y = 0; y < Height; ++y)
                if (picture.pixelColor(x, y) == color)
                    right = x;
        if (right < 0)
            return std::nullopt;
        Arrow arrow;
        for (int y = 0; y < Height; ++y) {
            int count = 0;
            for (int x = right - 7; x <= right; ++x)
                count += picture.pixelColor(x, y) == color ? 1 : 0;
            if (count == 0)
                continue;
            if (arrow.top < 0)
                arrow.top = y;
            arrow.bottom = y;
            // A strict comparison keeps the topmost of equally wide rows.
            if (count > arrow.widest) {
                arrow.widest = count;
                arrow.widestRow = y;
            }
        }
        return arrow;
    }

    // Ticks until the text stands at the position or left of it. The position must not be below
    // minus the text's width: there the text jumps back to the right edge and the loop would not
    // end.
    void ScrollTo(int position)
    {
        while (bar.MarqueePosition() > position)
            bar.MarqueeTick();
    }

    // The gap after a title counts to that title, so it is measured along with it. Font and device
    // have to match those the strip measures with, or the click positions drift off the items.
    int ItemWidth(const QString& item) const
    {
        return ZorControl::textWidth(bar.font(), item + MarqueeItemGap, &MeasureDevice());
    }

    // Declared before the bar, so the theme is assigned before the bar is built and outlives it.
    AssignedTheme theme_{StatusBarTheme()};
    TZorStatusBar bar;
};

TEST_F(ZorStatusBarTest, ARiseHasARedArrowPointingUp)
{
    bar.SetTextSH({"上证", skFirst, 3010.5f, 10.5f, 0.0035f, 2500.f});
    bar.Refresh();
    const std::optional<Arrow> arrow = ArrowIn(0, Qt::red);
    ASSERT_TRUE(arrow);
    // The head spans y+0 to y+3 and the shaft reaches y+11, y being 4.
    EXPECT_EQ(arrow->top, 4);
    EXPECT_EQ(arrow->bottom, 15);
    EXPECT_GE(arrow->widest, 6);
    EXPECT_LE(arrow->widestRow, 7) << "the wide head is on top";
    // The colour follows the sign of the change, so a rise must leave no pixel of the falling
    // colour in its slot.
    EXPECT_FALSE(ArrowIn(0, ColorOf(DownColor)));
}

TEST_F(ZorStatusBarTest, AFallHasAnArrowPointingDownInTheFallingColour)
{
    bar.SetTextSZ({"深证", skSecond, 9990.f, -10.f, -0.001f, 3000.f});
    bar.Refresh();
    const std::optional<Arrow> arrow = ArrowIn(1, ColorOf(DownColor));
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->bottom, 17);
    // Only pixels of the exact colour count, so blended edge pixels are missing from the width;
    // the bound is therefore a minimum.
    EXPECT_GE(arrow->widest, 6);
    EXPECT_GE(arrow->widestRow, 14) << "the wide head is at the bottom";
    EXPECT_FALSE(ArrowIn(1, Qt::red));
}

TEST_F(ZorStatusBarTest, NoChangeHasNoArrow)
{
    bar.SetText300({"沪深", skThird, 3500.f, 0.f, 0.f, 1000.f});
    bar.Refresh();
    EXPECT_FALSE(ArrowIn(2, Qt::red));
    EXPECT_FALSE(ArrowIn(2, ColorOf(DownColor)));
    // Shows that the slot was drawn; otherwise an empty picture would pass the two checks above.
    EXPECT_TRUE(ArrowIn(2, ColorOf(VolumeColor))) << "the amount is drawn";
}

TEST_F(ZorStatusBarTest, ASlotUpdateRedrawsOnlyItsSlot)
{
    bar.Refresh();
    // A copy, not a reference: QImage shares its pixels until the bar paints again and then
    // detaches, so this keeps the old state.
    const QImage before = bar.BackBuffer();
    bar.SetTextSZ({"深证", skSecond, 9990.f, 5.f, 0.f, 3000.f});
    bar.RefreshSZ();
    const QImage& after = bar.BackBuffer();
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y)
            if (!bar.SlotRect(1).contains(x, y)) {
                ASSERT_EQ(before.pixel(x, y), after.pixel(x, y)) << x << "," << y;
            }
    EXPECT_TRUE(ArrowIn(1, Qt::red));
}

TEST_F(ZorStatusBarTest, NarrowPartsShowOnlyTheLabels)
{
    // Centred parts are a quarter of the width: 124 gives 31, below the 32 that slot values need,
    // and 128 gives exactly 32, where the value picture has no columns left to draw in.
    bar.SetAlignment(ZorControl::taCenter);
    bar.resize(124, Height);  // parts of 31
    bar.SetTextSH({"上证", skFirst, 3010.5f, 10.5f, 0.f, 2500.f});
    bar.Refresh();
    EXPECT_FALSE(ArrowIn(0, Qt::red));
    EXPECT_FALSE(ArrowIn(0, ColorOf(VolumeColor)));
    bar.resize(128, Height);  // parts of 32: pictures of no width
    bar.Refresh();
    EXPECT_FALSE(ArrowIn(0, ColorOf(VolumeColor)));
}

TEST_F(ZorStatusBarTest, BelowSixHundredNinetyOneLeftAlignedThereIsNoMarquee)
{
    // The marquee is what remains after three parts of 230: 690 leaves nothing, 691 leaves one
    // column.
    bar.resize(690, Height);
    EXPECT_TRUE(bar.MarqueeRect().isEmpty());
    bar.resize(691, Height);
    EXPECT_EQ(bar.MarqueeRect(), QRect(690, 0, 1, Height));
}

TEST_F(ZorStatusBarTest, ATickRepaintsTheMarqueeRectangleOnly)
{
    bar.show();
    bar.SetRightText("甲@#$乙@#$丙");
    ASSERT_TRUE(testsupport::waitUntil([&] { return bar.isVisible(); }));
    // The pending first paint covers the whole strip and has to be handled before the recorder
    // starts.
    QApplication::processEvents();
    PaintRecorder recorder(bar);
    const QImage before = bar.BackBuffer();
    bar.SetMouseLeaveScrolling(false);
    for (int tick = 0; tick < 20; ++tick)
        bar.MarqueeTick();
    QApplication::processEvents();
    // The recorder unites the rectangles of the ticks, so equality means that the whole marquee
    // was repainted and nothing beside it.
    EXPECT_EQ(recorder.painted, QRegion(bar.MarqueeRect()));
    const QImage& after = bar.BackBuffer();
    for (int x = 0; x < bar.MarqueeRect().left(); ++x)
        for (int y = 0; y < Height; ++y)
            ASSERT_EQ(before.pixel(x, y), after.pixel(x, y)) << x << "," << y;
}

TEST_F(ZorStatusBarTest, TheMarqueeTextScrollsInFromTheRightEdge)
{
    bar.SetRightText("一条消息");
    const QRect marquee = bar.MarqueeRect();
    // A new text starts just outside the marquee, one text start past its last column, so no pixel
    // of it shows yet.
    EXPECT_EQ(bar.MarqueePosition(), marquee.width());
    EXPECT_TRUE(bar.MarqueeRunning());
    const auto textPixels = [&] {
        int count = 0;
        // The right end is left out of the count because the icon, 16 wide, stands there.
        for (int x = marquee.left(); x < marquee.right() - 20; ++x)
            for (int y = 0; y < Height; ++y)
                count += bar.BackBuffer().pixelColor(x, y) == ColorOf(ScrollTextColor) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(textPixels(), 0);
    ScrollTo(100);
    EXPECT_GT(textPixels(), 0);
    int last = bar.MarqueePosition();
    // Ticks until the position grows, which is the jump back to the right; last then holds the
    // lowest position reached.
    for (bar.MarqueeTick(); bar.MarqueePosition() < last; bar.MarqueeTick())
        last = bar.MarqueePosition();
    EXPECT_EQ(last, -ZorControl::textWidth(bar.font(), bar.RightText(), &MeasureDevice()))
        << "the whole text has left on the left";
    // With a marquee of 510 and an icon of 16 this is 493, unlike the first start at 510.
    EXPECT_EQ(bar.MarqueePosition(), marquee.width() - bar.IconWidth() - 1) << "back at the right edge";
}

TEST_F(ZorStatusBarTest, ThreeTitlesAreThreeItemsAndAClickFindsTheItem)
{
    std::vector<TStatBarArea> clicks;
    bar.SetOnClick([&](TZorStatusBar&, TStatBarArea area) { clicks.push_back(area); });
    bar.SetRightText("甲标题@#$乙标题@#$丙标题");
    EXPECT_EQ(bar.RightText(), "甲标题   乙标题   丙标题");
    EXPECT_EQ(bar.MarqueeItemList(), QStringList({"甲标题", "乙标题", "丙标题"}));
    ScrollTo(10);
    // Click offsets are counted from the text's left edge, here 10 pixels into the marquee, not
    // from the marquee's own edge.
    const int textLeft = bar.MarqueeRect().left() + bar.MarqueePosition();

    Send(bar, QEvent::MouseButtonPress, {textLeft + 10, 10}, Qt::LeftButton);
    EXPECT_TRUE(clicks.empty()) << "a click 10 pixels into the text is dropped";

    // The first item ends at 20 plus its width with the gap, so 5 more falls into the second.
    Send(bar, QEvent::MouseButtonPress, {textLeft + 20 + ItemWidth("甲标题") + 5, 10}, Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], TStatBarArea::sbaScroll);
    EXPECT_EQ(bar.ClickedItem(), 2);

    Send(bar, QEvent::MouseButtonPress, {textLeft + 21, 10}, Qt::LeftButton);
    EXPECT_EQ(bar.ClickedItem(), 1);
}

TEST_F(ZorStatusBarTest, ClicksAndTheMouseReportTheirArea)
{
    std::vector<TStatBarArea> clicks, rightClicks;
    int leaves = 0;
    bar.SetOnClick([&](TZorStatusBar&, TStatBarArea area) { clicks.push_back(area); });
    bar.SetOnRightClick([&](TZorStatusBar&, TStatBarArea area) { rightClicks.push_back(area); });
    bar.SetOnMouseLeave([&] { ++leaves; });
    Send(bar, QEvent::MouseButtonPress, {100, 10}, Qt::LeftButton);
    Send(bar, QEvent::MouseButtonPress, {Width - 5, 10}, Qt::LeftButton);
    Send(bar, QEvent::MouseButtonPress, {300, 10}, Qt::RightButton);
    // The right click reaches its own handler and leaves no entry among the left clicks.
    EXPECT_EQ(clicks, std::vector<TStatBarArea>({TStatBarArea::sbaSH, TStatBarArea::sbaIcon}));
    EXPECT_EQ(rightClicks, std::vector<TStatBarArea>({TStatBarArea::sbaSZ}));

    bar.SetRightText("甲@#$乙");
    ScrollTo(10);
    ASSERT_TRUE(bar.MarqueeRunning());
    // The text starts 10 into the marquee, so 15 lies on it; the bare marquee beside the text
    // would not count as sbaScroll.
    Send(bar, QEvent::MouseMove, {bar.MarqueeRect().left() + 15, 10});
    EXPECT_FALSE(bar.MarqueeRunning()) << "the mouse over the marquee holds it";
    EXPECT_EQ(bar.cursor().shape(), Qt::PointingHandCursor);
    Send(bar, QEvent::MouseMove, {100, 10});
    EXPECT_EQ(bar.cursor().shape(), Qt::ArrowCursor);
    // Moving on to a slot restores the cursor but does not restart the marquee.
    EXPECT_FALSE(bar.MarqueeRunning());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(leaves, 1);
}

TEST_F(ZorStatusBarTest, TheSpeedSetsTheMarqueeIntervalOfAtLeastOneMillisecond)
{
    struct Case {
        int speed;
        int interval;
    };
    // The interval is 100 less the speed: 75 gives 25. From 99 up it stays at 1, since a Qt timer
    // of 0 or less would not pace the text: 0 fires on every pass of the event loop.
    for (const Case& c : {Case{75, 25}, Case{85, 15}, Case{99, 1}, Case{100, 1}, Case{150, 1}, Case{0, 100}}) {
        bar.SetScrollSpeed(c.speed);
        EXPECT_EQ(bar.MarqueeInterval(), c.interval) << c.speed;
    }
}

TEST_F(ZorStatusBarTest, ARotationMovesToTheNextCodeAndAsksForItsDrawing)
{
    int drawn = 0;
    int codeWhenDrawn = 0;
    // The handler runs inside the rotation: the code has already moved on, while Scrolling() still
    // holds.
    bar.SetOnDrawStatusEvent([&] {
        ++drawn;
        codeWhenDrawn = bar.CurrCodeNum();
        EXPECT_TRUE(bar.Scrolling());
    });
    bar.SetRotationList({"000300", "1399005"});
    bar.SetCurrCodeNum(300);
    bar.SetRowID(2);
    bar.StartRotation();
    EXPECT_TRUE(bar.Scrolling());
    // The rotation advances through the event loop, so the test has to spin it until the end.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !bar.Scrolling(); }));
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(codeWhenDrawn, 1399005);
    EXPECT_EQ(bar.RowID(), 1);
    bar.StartRotation();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !bar.Scrolling(); }));
    // The second rotation starts from the last entry and wraps to the first, "000300" read as 300.
    EXPECT_EQ(bar.CurrCodeNum(), 300);
    EXPECT_EQ(drawn, 2);
}

TEST_F(ZorStatusBarTest, ABlankIconLeavesNoIconArea)
{
    EXPECT_EQ(bar.IconWidth(), 16);
    // A null image has width 0, so the hit test finds no icon even at the far right, where it
    // stood before.
    bar.SetRightTitle(QImage());
    EXPECT_EQ(bar.IconWidth(), 0);
    EXPECT_NE(bar.MouseRectType({Width - 5, 10}), TStatBarArea::sbaIcon);
}

}  // namespace
}  // namespace StatusBarL2
