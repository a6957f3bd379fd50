/*
 * Checks the panel by rendering it on an image filled with a marker colour and reading single
 * pixels: where the marker is still there, the panel painted nothing. Most tests use a title 10
 * pixels high, so places in the rows are written as 10 plus the row's offset. Painting can change
 * the panel's height, so several tests take one shot to let the size settle and a second one to
 * look at. The last tests run odd row counts and sizes through the same painting.
 */
#include "ZorControl/general/panel/QmxPanelUnit.h"

#include <QCoreApplication>
#include <QPainter>

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

const QColor unpainted(255, 0, 255);  // the parent, where the panel paints nothing
const QColor titleBlue(0, 0, 200);
const QColor titleCorner(200, 0, 0);
const QColor rowLine(232, 206, 205);
// These values hold blue in the high byte and red in the low one, so 0xC0C000 below is blue and
// green without red.
constexpr TColor highlight1 = 0x00C000;  // green
constexpr TColor highlight2 = 0xC0C000;  // teal

// A title 2 x 10 pixels: blue with a red top-left pixel.
QImage titlePicture()
{
    QImage title(2, 10, QImage::Format_RGB32);
    title.fill(titleBlue);
    // The line under the title takes its colour from this pixel, so a colour found nowhere else in
    // the title shows where the line runs.
    title.setPixelColor(0, 0, titleCorner);
    return title;
}

// What the panel paints over a parent of the unpainted colour.
QImage panelShot(TQmxPanel& panel)
{
    // The image gets its size before the panel paints. A height changed by that paint therefore
    // shows only in the next shot.
    QImage image(panel.size(), QImage::Format_RGB32);
    image.fill(unpainted);
    // Empty flags leave out the window background that render would draw by default, which would
    // cover the marker colour.
    panel.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// A panel with a 10-pixel title, three rows of 25 and distinct highlights.
struct PanelFixture : ::testing::Test {
    PanelFixture()
    {
        panel.SetTitle(titlePicture());
        panel.SetRowCount(3);
        panel.SetHighLightBKColor1(highlight1);
        panel.SetHighLightBKColor2(highlight2);
        // Without border lines the outermost pixels show the title and the rows themselves.
        panel.SetBorderLines(0);
    }
    TQmxPanel panel;
};

using QmxPanelTest = PanelFixture;

TEST_F(QmxPanelTest, ItsDefaultsAreThoseOfTheDesign)
{
    // A panel of its own, because the fixture has already changed several properties of the other
    // one.
    TQmxPanel fresh;
    EXPECT_EQ(fresh.GetBKColor(), clBlack);
    EXPECT_EQ(fresh.GetRowCount(), 1);
    EXPECT_EQ(fresh.GetRowHeight(), 25);
    EXPECT_EQ(fresh.GetHighLightBKColor1(), clBtnFace);
    EXPECT_EQ(fresh.GetHighLightBKColor2(), clBtnFace);
    EXPECT_EQ(fresh.GetBorderLines(), blAll);
    EXPECT_EQ(fresh.GetBorderColor(), clBlack);
    EXPECT_TRUE(fresh.GetTitleBotLine());
    EXPECT_TRUE(fresh.GetBottomLineVisible());
    EXPECT_FALSE(fresh.autoFillBackground());
}

TEST_F(QmxPanelTest, ABlackBackgroundWithoutBitmapDrawsNoRowsArea)
{
    const QImage image = panelShot(panel);
    EXPECT_EQ(panel.height(), 41);  // not adjusted
    const int x = panel.width() - 2;  // the column the highlights leave free
    // Row 24 would hold the first ruled line if the rows area were drawn. The highlight at column
    // 5 appears even without that area.
    EXPECT_EQ(image.pixelColor(x, 10 + 24), unpainted);
    EXPECT_EQ(image.pixelColor(5, 10 + 5), colorOf(highlight1));
}

TEST_F(QmxPanelTest, AWhiteBackgroundDrawsRuledRowsAndTakesTheirHeight)
{
    panel.SetBKColor(clWhite);
    // This paint sets the height to the title plus three rows of 25; the shot after it already has
    // the full size.
    panelShot(panel);
    EXPECT_EQ(panel.height(), 10 + 75);

    const QImage image = panelShot(panel);
    const int x = panel.width() - 2;
    // Each row's line is its last pixel row: 24, 49 and 74 for rows of 25.
    for (const int y : {24, 49, 74})
        EXPECT_EQ(image.pixelColor(x, 10 + y), rowLine) << y;
    for (const int y : {0, 23, 25, 48, 73})
        EXPECT_EQ(image.pixelColor(x, 10 + y), QColor(Qt::white)) << y;
    // Offsets 5, 30 and 55 fall in the first, second and third row, so the two highlight colours
    // take turns.
    EXPECT_EQ(image.pixelColor(5, 10 + 5), colorOf(highlight1));
    EXPECT_EQ(image.pixelColor(5, 10 + 30), colorOf(highlight2));
    EXPECT_EQ(image.pixelColor(5, 10 + 55), colorOf(highlight1));
    EXPECT_EQ(image.pixelColor(panel.width() - 3, 10 + 5), colorOf(highlight1));
}

TEST_F(QmxPanelTest, TheTitleIsStretchedWithALineInItsCornerColour)
{
    const QImage image = panelShot(panel);
    EXPECT_EQ(image.pixelColor(150, 5), titleBlue);
    // The title picture is blue in its last row, so red at row 9 can come only from the line.
    EXPECT_EQ(image.pixelColor(150, 9), titleCorner);
    EXPECT_EQ(image.pixelColor(panel.width() - 2, 9), titleCorner);
    EXPECT_EQ(image.pixelColor(panel.width() - 1, 9), titleBlue);  // the line stops short of the end

    panel.SetTitleBotLine(false);
    EXPECT_EQ(panelShot(panel).pixelColor(150, 9), titleBlue);
}

TEST_F(QmxPanelTest, AShownPanelTakesTheHeightOfItsRowsOnItsFirstPaint)
{
    panel.SetBKColor(clWhite);
    panel.show();
    // A shown widget is painted while events are processed, not inside show(). The limit of 100
    // rounds lets the test fail instead of waiting for ever.
    for (int i = 0; i < 100 && panel.height() != 10 + 75; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(panel.height(), 10 + 75);
}

TEST_F(QmxPanelTest, ChangingTheRowCountRebuildsTheRowsButResizingAloneDoesNot)
{
    panel.SetBKColor(clWhite);
    panelShot(panel);
    // Changes the width only, after the rows have been built for 185 pixels.
    panel.resize(300, panel.height());
    QImage image = panelShot(panel);
    EXPECT_EQ(image.pixelColor(298, 10 + 24), unpainted);  // rows still 185 wide
    EXPECT_EQ(image.pixelColor(180, 10 + 24), colorOf(highlight1));

    // A new row count makes the next paint build the rows again, now for the width of 300, so
    // column 298 gets its lines.
    panel.SetRowCount(2);
    panelShot(panel);
    EXPECT_EQ(panel.height(), 10 + 50);
    image = panelShot(panel);
    EXPECT_EQ(image.pixelColor(298, 10 + 24), rowLine);
    EXPECT_EQ(image.pixelColor(298, 10 + 49), rowLine);

    panel.SetRowHeight(20);
    panelShot(panel);
    EXPECT_EQ(panel.height(), 10 + 40);
}

TEST_F(QmxPanelTest, ABitmapIsStretchedOverTheRows)
{
    // The background stays black, so the rows area is drawn here only because of the bitmap. A
    // single pixel stretches to one even colour.
    QImage bitmap(1, 1, QImage::Format_RGB32);
    bitmap.fill(QColor(10, 20, 30));
    panel.SetBitmap(&bitmap);
    panelShot(panel);
    const QImage image = panelShot(panel);
    EXPECT_EQ(image.pixelColor(panel.width() - 2, 10 + 10), QColor(10, 20, 30));
}

TEST_F(QmxPanelTest, WithABottomMarginTheHeightStaysAndTheRestIsFilled)
{
    panel.SetBKColor(clWhite);
    panel.SetMarginBottom(true);
    panel.SetRowCount(1);
    // 120 pixels are 10 for the title, 25 for the one row and 85 left over, which are filled in
    // the background colour.
    panel.resize(185, 120);
    const QImage image = panelShot(panel);
    EXPECT_EQ(panel.height(), 120);
    EXPECT_EQ(image.pixelColor(panel.width() - 2, 10 + 24), rowLine);
    EXPECT_EQ(image.pixelColor(panel.width() - 2, 100), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 100), QColor(Qt::white));  // no highlight below the one row
}

TEST_F(QmxPanelTest, TitleOnlyFillsTheRowsPictureRedOnceItExists)
{
    panel.SetTitleOnly(true);
    EXPECT_EQ(panelShot(panel).pixelColor(panel.width() - 2, 10 + 5), unpainted);  // never built

    panel.SetTitleOnly(false);
    panel.SetBKColor(clWhite);
    // This paint builds the rows picture. Title-only then fills the existing picture with red,
    // while without one, as above, the rows area stays untouched.
    panelShot(panel);
    panel.SetTitleOnly(true);
    EXPECT_EQ(panelShot(panel).pixelColor(panel.width() - 2, 10 + 24), QColor(Qt::red));
}

TEST_F(QmxPanelTest, TheTitleIconIsKeyedByItsBottomLeftPixel)
{
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::yellow);
    // Only the bottom row has the key colour. The icon is drawn from (3, 3), so that row lands at
    // 3 + 15 = 18 and lets the title show through.
    for (int x = 0; x < 16; ++x)
        icon.setPixelColor(x, 15, Qt::magenta);
    // A title of 30 rows has room for the icon, which ends at row 18.
    QImage title(2, 30, QImage::Format_RGB32);
    title.fill(titleBlue);
    panel.SetTitle(title);
    panel.SetTitleIcon(icon);
    const QImage image = panelShot(panel);
    EXPECT_EQ(image.pixelColor(3 + 2, 3 + 2), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(3 + 2, 3 + 15), titleBlue);
}

// The first column, from `from`, in which the title band holds caption ink.
int firstInkColumn(const QImage& image, int from, int titleHeight, QColor background)
{
    // Skips the first and the last row of the band, since the line under the title runs in the
    // last. Returns -1 when no other colour is found.
    for (int x = from; x < image.width(); ++x)
        for (int y = 1; y < titleHeight - 1; ++y)
            if (image.pixelColor(x, y) != background)
                return x;
    return -1;
}

TEST_F(QmxPanelTest, ATitleIconMovesTheCaptionToItsWidthPlusTen)
{
    QImage title(2, 30, QImage::Format_RGB32);
    title.fill(titleBlue);
    panel.SetTitle(title);
    panel.SetTitleCaption(QStringLiteral("WWWW"));
    // Keeps the font and changes only the colour, so that the caption stands out from the blue
    // title.
    panel.SetTitleFont(TFont{panel.GetTitleFont().font, clWhite});

    const int plain = firstInkColumn(panelShot(panel), 0, 30, titleBlue);
    EXPECT_GE(plain, 5);
    EXPECT_LT(plain, 12);

    // The icon has the colour of the title, so it leaves no ink and the first column found still
    // belongs to the caption.
    QImage icon(16, 8, QImage::Format_RGB32);
    icon.fill(titleBlue);
    panel.SetTitleIcon(icon);
    const int withIcon = firstInkColumn(panelShot(panel), 0, 30, titleBlue);
    // The caption moves from column 5 to 16 + 10 = 26. Taking the difference removes the gap
    // between the caption's start and the first ink of the W, which depends on the font.
    EXPECT_EQ(withIcon - plain, 26 - 5);
}

// Coordinates are for a panel of 185 x 41, whose last column is 184 and last row 40. The pixel not
// drawn is the end that a line leaves out; the bottom line leaves none out, so a pixel higher up
// the right edge is used.
struct BorderCase {
    const char* name;
    TBorderLine lines;
    QPoint drawn;
    QPoint notDrawn;
};

class QmxPanelBorderTest : public ::testing::TestWithParam<BorderCase> {};

TEST_P(QmxPanelBorderTest, EachBorderLineIsDrawnOnlyWhenAsked)
{
    TQmxPanel panel;  // 185 x 41, no title
    panel.SetBorderColor(clRed);
    panel.SetBorderLines(GetParam().lines);
    const QImage image = panelShot(panel);
    EXPECT_EQ(image.pixelColor(GetParam().drawn), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(GetParam().notDrawn), QColor(Qt::red));
}

TEST(QmxPanelBordersTest, NoBorderLinesDrawNone)
{
    TQmxPanel panel;
    panel.SetBorderColor(clRed);
    panel.SetBorderLines(0);
    const QImage image = panelShot(panel);
    for (const QPoint corner : {QPoint(0, 0), QPoint(184, 0), QPoint(0, 40), QPoint(184, 40)})
        EXPECT_NE(image.pixelColor(corner), QColor(Qt::red));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QmxPanelBorderTest,
    ::testing::Values(BorderCase{"LeftStopsShortOfTheBottom", blLeft, {0, 39}, {0, 40}},
                      BorderCase{"RightStopsShortOfTheBottom", blRight, {184, 39}, {184, 40}},
                      BorderCase{"TopStopsShortOfTheRight", blTop, {183, 0}, {184, 0}},
                      BorderCase{"BottomReachesTheRight", blBottom, {184, 40}, {184, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QmxPanelTest, OnDrawRunsLastWithTheCanvas)
{
    QPainter* canvas = nullptr;
    QObject* sender = nullptr;
    panel.SetOnDraw([&](QObject* s) {
        sender = s;
        // The canvas is available only while the handler runs; after the paint GetCanvasX gives
        // null again.
        canvas = panel.GetCanvasX();
        canvas->fillRect(QRect(0, 0, 4, 4), Qt::cyan);
    });
    const QImage image = panelShot(panel);
    EXPECT_EQ(sender, &panel);
    EXPECT_NE(canvas, nullptr);
    EXPECT_EQ(panel.GetCanvasX(), nullptr);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::cyan));  // over the border
}

TEST_F(QmxPanelTest, OnDrawMayClearItselfWhileItRuns)
{
    int draws = 0;
    // The captured string lives in the handler itself, and 64 characters are more than common
    // string types keep without heap memory. Were the panel to run its stored handler directly,
    // clearing it would destroy the string before it is read below.
    panel.SetOnDraw([&, captured = std::string(64, 'x')](QObject*) {
        panel.SetOnDraw({});
        ++draws;
        EXPECT_EQ(captured.size(), 64u);
    });
    panelShot(panel);
    // A second paint finds no handler any more, so the count stays at 1.
    panelShot(panel);
    EXPECT_EQ(draws, 1);
}

struct DegenerateCase {
    const char* name;
    int rowCount;
    int rowHeight;
    QSize size;
    int heightAfter;
};

class QmxPanelDegenerateTest : public ::testing::TestWithParam<DegenerateCase> {};

// No division by a zero row height, no loop over a negative or huge row count,
// no picture of zero or absurd size.
TEST_P(QmxPanelDegenerateTest, OddRowsAndSizesPaintSafely)
{
    TQmxPanel panel;
    panel.SetTitle(titlePicture());
    panel.SetBKColor(clWhite);
    panel.SetRowIcon(QImage(4, 4, QImage::Format_RGB32));
    panel.SetRowCount(GetParam().rowCount);
    panel.SetRowHeight(GetParam().rowHeight);
    panel.resize(GetParam().size);
    // A QImage without width or height is null and cannot be painted on, so each side is at least
    // 1.
    QImage image(std::max(1, panel.width()), std::max(1, panel.height()), QImage::Format_RGB32);
    panel.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(panel.height(), GetParam().heightAfter);
}

// Without usable rows only the title's 10 pixels remain, also when count and height are both
// negative and their product would be a plausible 75. A thousand million rows of 25 do not fit in
// a 32-bit int, and the height stops at 32767. A panel without width keeps its height of 41, while
// a tiny one still takes 10 + 75.
INSTANTIATE_TEST_SUITE_P(
    Cases, QmxPanelDegenerateTest,
    ::testing::Values(DegenerateCase{"ZeroRowHeight", 3, 0, {185, 41}, 10},
                      DegenerateCase{"NegativeRowHeight", 3, -25, {185, 41}, 10},
                      DegenerateCase{"NegativeRowCount", -3, 25, {185, 41}, 10},
                      DegenerateCase{"NegativeRowCountAndHeight", -3, -25, {185, 41}, 10},
                      DegenerateCase{"HugeRowCount", 1000000000, 25, {185, 41}, 32767},
                      DegenerateCase{"ZeroWidth", 3, 25, {0, 41}, 41},
                      DegenerateCase{"TinyPanel", 3, 25, {2, 2}, 85}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
