/*
 * Paints a TPanel into an off-screen image and compares single pixels and properties with what the
 * panel's settings should give. All painting goes through panelShot, and under a title the first
 * shot also builds the rows and may change the panel's height. A fixture test that samples pixels
 * therefore takes one shot to settle the panel and judges a later one. The fixture starts each
 * test with a 30-pixel title, three rows and two band colours, so expected heights are 30 plus a
 * multiple of 25.
 */
#include "QMXSYShare/panel/PanelEx.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace QMXSYShare;
using ZorControl::colorOf;

namespace {

constexpr TColor Band1 = 0x00C000;
// A TColor keeps blue in its high byte and red in its low one, so this is blue plus green, not
// yellow.
constexpr TColor Band2 = 0xC0C000;
const QColor TitleBlue(0, 0, 200);
const QColor TitleCorner(200, 0, 0);

QImage panelShot(TPanel& panel)
{
    QImage image(panel.size(), QImage::Format_RGB32);
    // A pixel the panel leaves unpainted stays magenta, a colour none of the equality checks below
    // accepts.
    image.fill(Qt::magenta);
    // Empty flags drop the window background and the children that render draws by default, so the
    // image holds just what the panel paints itself.
    panel.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// A title picture 2 pixels wide and height high: blue, with a red top-left pixel.
QImage titlePicture(int height)
{
    QImage title(2, height, QImage::Format_RGB32);
    title.fill(TitleBlue);
    title.setPixelColor(0, 0, TitleCorner);
    return title;
}

TEST(PanelExDefaults, OnlyThePlainPanelAndOneBandThenOnDraw)
{
    TPanel panel;
    EXPECT_EQ(panel.size(), QSize(185, 41));
    EXPECT_EQ(panel.GetBKColor(), ZorControl::clBlack);
    EXPECT_EQ(panel.GetRowCount(), 1);
    EXPECT_EQ(panel.GetRowHeight(), 25);
    EXPECT_EQ(panel.GetHighLightBKColor1(), panel.GetColor());
    EXPECT_EQ(panel.GetBorderLines(), ZorControl::blAll);
    EXPECT_TRUE(panel.GetTitleBotLine());
    EXPECT_TRUE(panel.GetBottomLineVisible());
    EXPECT_EQ(panel.GetTitle(), nullptr);

    panel.SetHighLightBKColor1(Band1);
    panel.SetBorderColor(ZorControl::clRed);
    QPainter* drawnOn = nullptr;
    // The canvas exists just while the panel draws, so the handler has to note the pointer during
    // painting; afterwards GetCanvas is null again.
    panel.SetOnDraw([&](QObject*) { drawnOn = panel.GetCanvas(); });
    const QImage image = panelShot(panel);
    EXPECT_NE(drawnOn, nullptr);
    EXPECT_EQ(panel.GetCanvas(), nullptr);
    EXPECT_EQ(panel.height(), 41);
    EXPECT_EQ(image.pixelColor(5, 5), colorOf(Band1));
    EXPECT_EQ(image.pixelColor(5, 24), colorOf(Band1));
    EXPECT_EQ(image.pixelColor(5, 30), colorOf(panel.GetColor()));  // below the band: the panel
    EXPECT_EQ(image.pixelColor(183, 5), colorOf(panel.GetColor()));  // right of it
    for (const QPoint edge : {QPoint(0, 20), QPoint(184, 20), QPoint(90, 0), QPoint(90, 40)})
        EXPECT_NE(image.pixelColor(edge), QColor(Qt::red)) << edge.x() << "," << edge.y();
}

// A white-backed panel with a 30-pixel title and three rows of 25.
class PanelExRows : public ::testing::Test {
protected:
    PanelExRows() : title(titlePicture(30))
    {
        panel.SetTitle(&title);
        panel.SetRowCount(3);
        panel.SetBKColor(ZorControl::clWhite);
        panel.SetHighLightBKColor1(Band1);
        panel.SetHighLightBKColor2(Band2);
    }
    // The panel is handed this picture's address, so the picture is declared first: it is built
    // before the panel and destroyed after it.
    QImage title;
    TPanel panel;
};

TEST_F(PanelExRows, ARebuildTakesTheHeightOfTitleAndRows)
{
    panelShot(panel);  // builds the rows, and the panel takes their height
    EXPECT_EQ(panel.height(), 105);
    // panelShot sizes its image before it paints, so the first image was still 41 high. This one
    // has the full 30 + 3 * 25 = 105.
    const QImage image = panelShot(panel);
    EXPECT_EQ(image.pixelColor(100, 5), TitleBlue);
    // The line takes its colour from the title picture's top-left pixel, the one red pixel
    // titlePicture sets.
    EXPECT_EQ(image.pixelColor(100, 29), TitleCorner);  // the line under the title
    EXPECT_EQ(image.pixelColor(100, 30 + 5), colorOf(Band1));
    EXPECT_EQ(image.pixelColor(100, 30 + 30), colorOf(Band2));
    const int free = panel.width() - 2;  // the column the bands leave
    // The first row covers y = 30 to 54, so its rule lies on 54, visible in the column beside the
    // bands.
    EXPECT_EQ(image.pixelColor(free, 30 + 24), colorOf(ZorControl::TPanelRows::RuleColor));
    EXPECT_EQ(image.pixelColor(free, 30 + 10), QColor(Qt::white));
}

TEST_F(PanelExRows, WithABottomMarginTheHeightStays)
{
    panel.SetMarginBottom(true);
    panelShot(panel);
    EXPECT_EQ(panel.height(), 41);
}

TEST_F(PanelExRows, TheSameRowCountKeepsTheRowsAnotherBuildsThemAgain)
{
    panelShot(panel);
    const int free = panel.width() - 2;
    panel.SetBKColor(0xFF0000);  // blue: not seen until the rows are built again
    panel.SetRowCount(3);
    EXPECT_EQ(panelShot(panel).pixelColor(free, 30 + 10), QColor(Qt::white));
    // A count that differs from the present one is what triggers the rebuild: 30 + 4 * 25 = 130,
    // now with the new background.
    panel.SetRowCount(4);
    panelShot(panel);
    EXPECT_EQ(panel.height(), 130);
    EXPECT_EQ(panelShot(panel).pixelColor(free, 30 + 10), QColor(Qt::blue));
}

TEST_F(PanelExRows, TheFrameIsDrawnUnderATitleOnly)
{
    panel.SetBorderColor(ZorControl::clRed);
    panel.SetBorderLines(ZorControl::blLeft | ZorControl::blBottom);
    panelShot(panel);
    QImage image = panelShot(panel);
    EXPECT_EQ(image.pixelColor(0, 60), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(90, 104), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(184, 60), QColor(Qt::red));

    panel.SetTitle(nullptr);
    panel.SetBorderLines(ZorControl::blAll);
    image = panelShot(panel);
    for (const QPoint edge : {QPoint(0, 60), QPoint(184, 60), QPoint(90, 0), QPoint(90, 104)})
        EXPECT_NE(image.pixelColor(edge), QColor(Qt::red)) << edge.x() << "," << edge.y();
}

TEST_F(PanelExRows, TitleOnlyFillsTheBuiltRowsRed)
{
    panelShot(panel);
    // The rows were built white by the shot above, so red in the free column can come from this
    // flag alone.
    panel.SetTitleOnly(true);
    EXPECT_EQ(panelShot(panel).pixelColor(panel.width() - 2, 30 + 10), QColor(Qt::red));
}

TEST_F(PanelExRows, TheTitleIconSitsAtTheCornerKeyedByItsBottomLeftPixel)
{
    QImage icon(12, 12, QImage::Format_RGB32);
    icon.fill(Qt::yellow);
    for (int x = 0; x < 12; ++x)
        icon.setPixelColor(x, 11, Qt::magenta);
    panel.SetTitleIcon(icon);
    panelShot(panel);
    const QImage image = panelShot(panel);
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::yellow));
    // The icon's last row is magenta like its bottom-left pixel, so it counts as transparent and
    // the title shows through at y = 11.
    EXPECT_EQ(image.pixelColor(5, 11), TitleBlue);
}

}  // namespace
