/*
 * Paints the level-1 strip, the level-2 strip and the level-2 title into small images in memory
 * and checks the result pixel by pixel. Single probes tell backgrounds, edges and separators apart
 * by exact colour, while captions are judged by the strongest pure colour inside their rectangle.
 * The caption rectangles come from the same slot functions that TabSlots tests, so probe and hover
 * points follow the layout. Selection and hover go in as arguments of each drawing, and no image
 * depends on an earlier one.
 */
#include "GraphKit/pricepanel/TabStrip.h"

#include "GraphKit/pricepanel/PanelForm.h"
#include "GraphKit/pricepanel/TabSlots.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace tabstriptest {
namespace {

using namespace GraphKit;

// Colours the probes tell apart: captions in pure green, red or blue.
TPanelColors StripColors()
{
    // Each role gets a colour of its own, so one pixel shows which role painted it. The greys have
    // equal channels and yellow has two full ones, so InkIn takes none of them for a caption.
    TPanelColors colors;
    colors.Normal = ZorControl::tcolorOf(Qt::green);
    colors.Highlight = ZorControl::tcolorOf(Qt::red);
    colors.SelectText = ZorControl::tcolorOf(Qt::blue);
    colors.HighlightBK = ZorControl::tcolorOf(QColor(0x30, 0x30, 0x30));
    colors.Backgd = ZorControl::tcolorOf(QColor(0x60, 0x60, 0x60));
    colors.Border = ZorControl::tcolorOf(QColor(0x90, 0x90, 0x90));
    colors.TitleText = ZorControl::tcolorOf(Qt::yellow);
    return colors;
}

const TPanelColors Colors = StripColors();
// The strips are 18 high from y 0, so row 17 is their last and row 18 the first below them. The
// level-2 strip starts at x 195, which is why its probes are written as 195 plus an offset.
const QRect L1Strip(0, 0, 226, 18);
const QRect L2Strip(195, 0, 195, 18);
const QRect L2Title(195, 0, 195, 20);

// Turns a TColor into what pixelColor returns. 0 becomes black, the fill of the image, so a case
// with colour 0 expects nothing painted there.
QColor Of(ZorControl::TColor color) { return ZorControl::colorOf(color); }

// The strip drawn on black, with two rows below it to see where separators end.
QImage Drawn(const std::function<void(QPainter&)>& draw)
{
    QImage image(390, 22, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter canvas(&image);
    draw(canvas);
    return image;
}

// Draws the five-caption list, so its slots are those of L1TabSlots(L1Strip, 5), each 46 wide.
QImage L1Drawn(int selected, std::optional<QPoint> hover = std::nullopt)
{
    return Drawn([&](QPainter& canvas) {
        TTabStripPainter(canvas, Colors, 0).DrawL1(L1Strip, L1TabCaptions(false), {selected, hover});
    });
}

// The control form is the default, so a call that gives only a selection tests that form.
QImage L2Drawn(int selected, const TPanelForm& form = ControlForm, std::optional<QPoint> hover = std::nullopt)
{
    return Drawn([&](QPainter& canvas) {
        TTabStripPainter(canvas, Colors, 0).DrawL2(L2Strip, form, {selected, hover});
    });
}

QImage TitleDrawn(int selected, bool orderView, std::optional<QPoint> hover = std::nullopt)
{
    return Drawn([&](QPainter& canvas) {
        TL2TabTitlePainter(canvas, Colors, 0).Draw(L2Title, {selected, hover}, orderView);
    });
}

// The caption colour inked in rect: the pure colour with the strongest pixel.
std::string InkIn(const QImage& image, const QRect& rect)
{
    // Smoothed text may hold no pixel of the exact caption colour, so the strongest clearly
    // coloured pixel decides. A pixel counts when its other two channels add up to less than half
    // of the main one: (0, 200, 40) counts as green with 200, while the grey (48, 48, 48) fails
    // because 96 is not below 24. With no such pixel the result stays "none".
    int strongest = 0;
    std::string ink = "none";
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const struct {
                int level;
                int others;
                const char* name;
            } channels[] = {{c.red(), c.green() + c.blue(), "red"},
                            {c.green(), c.red() + c.blue(), "green"},
                            {c.blue(), c.red() + c.green(), "blue"}};
            for (const auto& channel : channels)
                if (channel.level > strongest && channel.others < channel.level / 2) {
                    strongest = channel.level;
                    ink = channel.name;
                }
        }
    return ink;
}

// Matches the exact colour, so blended pixels at the edge of a letter do not count.
bool Contains(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

TEST(TabStrip, Captions)
{
    // The flag drops the two middle tabs 大盘 and 财务, leaving the three-tab strip.
    EXPECT_EQ(L1TabCaptions(false).join(','), QStringLiteral("明细,走势,大盘,财务,说明"));
    EXPECT_EQ(L1TabCaptions(true).join(','), QStringLiteral("明细,走势,说明"));
    QString letters;
    // Runs one step past each end. Those two calls must add nothing, or the joined letters would
    // not match.
    for (int tab = -1; tab <= L2TabCount; ++tab)
        letters += L2TabLetter(tab);
    EXPECT_EQ(letters, QStringLiteral("笔细势单统盘财注"));
    const struct {
        int tab;
        const char* title;
    } titles[] = {{-1, ""}, {0, "逐 笔 成 交"}, {4, "成 交 分 布"}, {7, " 说    明 "}, {8, ""}};
    for (const auto& t : titles)
        EXPECT_EQ(L2TabTitle(t.tab), QString::fromUtf8(t.title)) << t.tab;
}

// Pixels of the selected slot's background and its edge: the level-1 strip in five 46-pixel slots
// from x 0, the level-2 strip in 25-pixel slots from x 195.
TEST(TabStrip, StripsHighlightTheSelectedSlot)
{
    enum TStrip { L1, L2 };
    // Level-1 tab 1 owns x 46 to 91: highlighted up to 90, edge at 91. Tab 4 would end at 229,
    // beyond the 226-pixel strip, so its edge moves 4 pixels in to 225. Level-2 tab 3 starts at
    // offset 75: highlighted from 73, edge at 75 + 20 = 95. The same sum for tab 7 gives 195, just
    // outside the strip, so its edge sits at 194.
    const struct {
        const char* what;
        TStrip strip;
        int selected;
        // Most probes use row 16, just below the caption rectangle (rows 2 to 15), so no letter
        // can cover the probed pixel.
        QPoint at;
        ZorControl::TColor color;
    } cases[] = {
        {"tab 1 highlighted right of tab 0's separator", L1, 1, {50, 16}, Colors.HighlightBK},
        {"tab 1 highlighted up to slot end - 2", L1, 1, {90, 16}, Colors.HighlightBK},
        {"tab 1 edge", L1, 1, {91, 16}, Colors.Border},
        {"tab 0 unselected", L1, 1, {5, 16}, 0},
        {"first tab highlighted from 1", L1, 0, {1, 16}, Colors.HighlightBK},
        {"last tab's edge 4 pixels in", L1, 4, {225, 16}, Colors.Border},
        {"last tab highlighted on both sides of its edge", L1, 4, {224, 16}, Colors.HighlightBK},
        {"no tab: background", L1, -1, {100, 16}, Colors.Backgd},
        {"no tab: edge at the left", L1, -1, {0, 5}, Colors.Border},
        {"a tab past the strip: background", L1, 8, {100, 16}, Colors.Backgd},
        {"separator after an unselected tab, one row below the strip", L1, 1, {49, 18}, Colors.Border},
        {"no separator after the selected tab", L1, 1, {95, 18}, 0},
        {"level-2 tab 3 from slot - 2", L2, 3, {195 + 73, 16}, Colors.HighlightBK},
        {"level-2 tab 3 edge", L2, 3, {195 + 95, 16}, Colors.Border},
        {"level-2 tab 2's separator before it", L2, 3, {195 + 72, 16}, Colors.Border},
        {"level-2 nothing between", L2, 3, {195 + 71, 16}, 0},
        {"level-2 tab 0 from 1", L2, 0, {196, 16}, Colors.HighlightBK},
        {"level-2 tab 7 edge one further left", L2, 7, {195 + 194, 16}, Colors.Border},
        {"level-2 tab 7 highlighted left of its edge", L2, 7, {195 + 193, 16}, Colors.HighlightBK},
    };
    for (const auto& c : cases) {
        const QImage image = c.strip == L1 ? L1Drawn(c.selected) : L2Drawn(c.selected);
        EXPECT_EQ(image.pixelColor(c.at), Of(c.color)) << c.what;
    }
}

TEST(TabStrip, CaptionsShowSelectionAndHover)
{
    // The count of 5 must match the captions L1Drawn paints, otherwise the hover point and the ink
    // rectangles would lie on other slots.
    const TTabSlots l1 = L1TabSlots(L1Strip, 5);
    const TTabSlots l2 = L2TabSlots(L2Strip, ControlForm);
    const QPoint overL1Tab3 = l1.CaptionRect(3).center();
    const QPoint overL2Tab5 = l2.CaptionRect(5).center();
    // Selection wins over hover: tab 3, both selected and under the mouse, stays blue instead of
    // turning red.
    const struct {
        const char* what;
        QImage image;
        QRect caption;
        const char* ink;
    } cases[] = {
        {"level-1 selected", L1Drawn(1, overL1Tab3), l1.CaptionRect(1), "blue"},
        {"level-1 hovered", L1Drawn(1, overL1Tab3), l1.CaptionRect(3), "red"},
        {"level-1 other", L1Drawn(1, overL1Tab3), l1.CaptionRect(4), "green"},
        {"level-1 selected and hovered", L1Drawn(3, overL1Tab3), l1.CaptionRect(3), "blue"},
        {"level-2 selected", L2Drawn(0, ControlForm, overL2Tab5), l2.CaptionRect(0), "blue"},
        {"level-2 hovered", L2Drawn(0, ControlForm, overL2Tab5), l2.CaptionRect(5), "red"},
        {"level-2 other", L2Drawn(0, ControlForm, overL2Tab5), l2.CaptionRect(7), "green"},
        {"level-2 no tab", L2Drawn(-1), l2.CaptionRect(0), "green"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InkIn(c.image, c.caption), c.ink) << c.what;
}

// A selected tab outside the eight highlights nothing and draws no edge for it.
TEST(TabStrip, L2StripWithoutAValidTabHighlightsNothing)
{
    for (const int selected : {-1, 8, 100}) {
        const QImage image = L2Drawn(selected);
        EXPECT_FALSE(Contains(image, Of(Colors.HighlightBK))) << selected;
        // Tab -1 put through the edge sum, slot start + 20, would give 195 - 25 + 20 = 190. This
        // pixel left of the strip must therefore stay black.
        EXPECT_EQ(image.pixelColor(195 - 5, 5), QColor(Qt::black)) << selected;
    }
}

TEST(TabStrip, L2SeparatorsEndByForm)
{
    // The caption starts 4 pixels into the slot and is 15 wide, and the separator follows 3
    // further on, at x 217. Tab 2 is selected, so tab 0 keeps its ordinary separator. The control
    // form ends it on the strip's last row, 17, while the grid form carries it on to row 18.
    const int separator = 195 + 4 + 15 + 3;
    EXPECT_EQ(L2Drawn(2, ControlForm).pixelColor(separator, 17), Of(Colors.Border));
    EXPECT_EQ(L2Drawn(2, ControlForm).pixelColor(separator, 18), QColor(Qt::black));
    EXPECT_EQ(L2Drawn(2, GridForm).pixelColor(separator, 18), Of(Colors.Border));
}

TEST(TabStrip, TitleShowsTheTabOrTheDistributionViews)
{
    const QPoint overOrderView = OrderViewCaptionRect(L2Title).center();
    // orderView chooses which of the two captions has the highlighted background. Hover alone adds
    // no background, as the last case shows; it only turns the caption red, which the InkIn checks
    // below cover.
    const struct {
        const char* what;
        QImage image;
        QPoint at;
        ZorControl::TColor color;
    } cases[] = {
        {"deal view active", TitleDrawn(L2DistributionTab, false), {195 + 10, 17}, Colors.HighlightBK},
        {"order view inactive", TitleDrawn(L2DistributionTab, false), {195 + 175, 17}, 0},
        {"order view active", TitleDrawn(L2DistributionTab, true), {195 + 175, 17}, Colors.HighlightBK},
        {"deal view inactive", TitleDrawn(L2DistributionTab, true), {195 + 10, 17}, 0},
        {"hover over the order view", TitleDrawn(L2DistributionTab, false, overOrderView), {195 + 175, 17}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.image.pixelColor(c.at), Of(c.color)) << c.what;

    EXPECT_EQ(InkIn(TitleDrawn(L2DistributionTab, false), DealViewCaptionRect(L2Title)), "blue");
    EXPECT_EQ(InkIn(TitleDrawn(L2DistributionTab, false), OrderViewCaptionRect(L2Title)), "green");
    EXPECT_EQ(InkIn(TitleDrawn(L2DistributionTab, false, overOrderView), OrderViewCaptionRect(L2Title)), "red");
    EXPECT_NE(TitleDrawn(0, false), TitleDrawn(1, false));
}

TEST(TabStrip, TitleOfNoTabIsEmpty)
{
    const QImage empty = TitleDrawn(-1, false);
    EXPECT_FALSE(Contains(empty, Of(Colors.TitleText)));
    // Whole images are compared, so -1 and 8 must give the same picture to the pixel. Tab 7 must
    // still differ from it, which shows that the upper limit does not cut off the last tab.
    EXPECT_EQ(TitleDrawn(8, false), empty);
    EXPECT_NE(TitleDrawn(7, false), empty);
}

TEST(TabStrip, TitleClickPicksTheOrderViewFrom78PixelsIn)
{
    // 272 is 77 pixels into the title and still the deal view; 273 is 78 in and the first pixel of
    // the order view. 195 and 389 are the title's first and last pixels.
    const struct {
        int x;
        bool orderView;
    } cases[] = {{195, false}, {272, false}, {273, true}, {389, true}};
    for (const auto& c : cases)
        EXPECT_EQ(OrderViewAt(L2Title, c.x), c.orderView) << c.x;
}

}  // namespace
}  // namespace tabstriptest
