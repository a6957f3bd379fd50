/*
 * Checks the panel's number text, arrow and background drawing by painting into small in-memory
 * images and comparing pixels, and checks how the panel colours are read. Each drawing goes
 * through one helper that supplies a fresh black image, and integer values are compared with
 * references drawn by the lower-level canvas calls. The colour test puts a theme into a shared
 * service and takes it out again.
 */
#include "GraphKit/pricepanel/PanelColors.h"
#include "GraphKit/pricepanel/PanelText.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "ThemeFakes.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace paneltexttest {
namespace {

using namespace GraphKit;

constexpr TColor PanelTextInk = 0x00FFFF;

QImage Drawn(const std::function<void(QPainter&)>& draw)
{
    QImage image(200, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter canvas(&image);
    draw(canvas);
    return image;
}

// Font, pen and position must match what DrawIntegerValue uses for whole numbers, since one
// differing pixel fails the comparison.
QImage DrawnWhole(std::int64_t value)
{
    return Drawn([value](QPainter& canvas) {
        QFont font(QStringLiteral("System"));
        font.setPointSize(12);
        canvas.setFont(font);
        canvas.setPen(ZorControl::colorOf(PanelTextInk));
        TextOutRight(canvas, 150, 5, QString::number(value));
    });
}

QImage DrawnTwoParts(std::int64_t value)
{
    return Drawn([value](QPainter& canvas) {
        DrawTwoPartsFloatPoint(canvas, static_cast<double>(value), 150, 5, PanelTextInk, 2, false, 2, 10);
    });
}

// Up to ±100000 the value is a whole number; past it the two-part number with its unit.
TEST(PanelText, IntegerValuesSwitchToTwoPartsPastOneHundredThousand)
{
    // The limit itself still counts as whole on both sides of zero; 100001 and -100001 are the
    // first to switch.
    const struct {
        std::int64_t value;
        bool twoParts;
    } cases[] = {{0, false}, {100000, false}, {-100000, false}, {100001, true}, {-100001, true},
                 {123456789, true}};
    for (const auto& c : cases) {
        const QImage drawn = Drawn([&c](QPainter& canvas) {
            TPanelText::DrawIntegerValue(canvas, 150, 5, c.value, PanelTextInk, 2);
        });
        EXPECT_EQ(drawn, c.twoParts ? DrawnTwoParts(c.value) : DrawnWhole(c.value)) << c.value;
    }
}

// Coordinates beyond 32 bits are held at the canvas limits instead of wrapping onto the panel.
TEST(PanelText, FarCoordinatesDrawNothingOnThePanel)
{
    const QImage drawn = Drawn([](QPainter& canvas) {
        TPanelText::DrawIntegerValue(canvas, std::numeric_limits<std::int64_t>::max(), 5, 42, PanelTextInk, 2);
        // Cut to its low 32 bits this y would be 0, and with x 150 in view the text would land on
        // the image.
        TPanelText::DrawIntegerValue(canvas, 150, std::numeric_limits<std::int64_t>::min(), 42, PanelTextInk, 2);
    });
    EXPECT_EQ(drawn, Drawn([](QPainter&) {}));
}

TEST(PanelText, ArrowsPointByDirection)
{
    const auto arrow = [](bool up) {
        return Drawn([up](QPainter& canvas) { TPanelText::DrawArrow(canvas, 10, 5, PanelTextInk, up); });
    };
    EXPECT_NE(arrow(true), arrow(false));
    // The arrows could differ with the up one blank, so it is also held against an untouched
    // image.
    EXPECT_NE(arrow(true), Drawn([](QPainter&) {}));
}

TEST(PanelText, CanvasBackLeavesTheCellsOuterPixels)
{
    // The rectangle spans x 10 to 29 and y 10 to 19, so the fill runs from (11, 11) to (28, 18)
    // and leaves a one-pixel rim.
    const QImage drawn = Drawn([](QPainter& canvas) {
        TPanelText::FillCanvasBack(canvas, QRect(10, 10, 20, 10), PanelTextInk);
    });
    EXPECT_EQ(drawn.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(drawn.pixelColor(11, 11), ZorControl::colorOf(PanelTextInk));
    EXPECT_EQ(drawn.pixelColor(28, 18), ZorControl::colorOf(PanelTextInk));
    EXPECT_EQ(drawn.pixelColor(29, 19), QColor(Qt::black));
}

TEST(PanelColors, ReadByTheirKeysOrDefaultWithoutATheme)
{
    EXPECT_EQ(ReadPanelColors().HighlightBK, TPanelColors{}.HighlightBK);

    auto theme = std::make_shared<themefakes::FakeTheme>();
    // Each key gets its own number, so a field that read another's key would show up.
    theme->colors->colors = {{"TitleText", 1}, {"CodeNum", 2},   {"Normal", 3},      {"Volume2", 4},
                             {"Border", 5},    {"PriceUp", 6},   {"PriceDown", 7},   {"PriceSame", 8},
                             {"Highlight", 9}, {"HighlightBK", 10}, {"Backgd", 11}, {"SelectText", 12}};
    palettehub::ColorThemeServices.set(theme);
    const TPanelColors colors = ReadPanelColors();
    // Reset ahead of the checks so that later tests start without this theme.
    palettehub::ColorThemeServices.reset();

    const TColor read[] = {colors.TitleText, colors.CodeNum,   colors.Normal,    colors.Volume2,
                           colors.Border,    colors.PriceUp,   colors.PriceDown, colors.PriceSame,
                           colors.Highlight, colors.HighlightBK, colors.Backgd,  colors.SelectText};
    for (TColor i = 0; i < 12; ++i)
        EXPECT_EQ(read[i], i + 1);
}

}  // namespace
}  // namespace paneltexttest
