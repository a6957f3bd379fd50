/*
 * Checks text drawn along an angle by looking at the pixels it leaves, and the settings object
 * that holds the angle and offsets. The drawing tests render black text from a fixed origin onto a
 * white square and reduce the picture to the bounding box of its ink, so they compare proportions
 * and position and not exact glyphs, which vary with the installed font. The settings test counts
 * change notifications.
 */
#include "ZorControl/general/tabs/detail/OrientationFontSet.h"
#include "ZorControl/general/tabs/detail/VerticalText.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <climits>

using namespace ZorControl;

namespace {

TEST(VerticalTextTest, AnglesAbove360LoseWholeTurns)
{
    // A positive multiple of 360 stays 360 and does not become 0, while zero and negative angles
    // pass unchanged. The positive cases fit (degree - 1) % 360 + 1: 750 gives 749 % 360 + 1 = 30,
    // and 720 gives 359 + 1 = 360.
    const std::pair<int, int> cases[] = {{750, 30},   {270, 270}, {360, 360}, {361, 1},
                                         {720, 360},  {0, 0},     {-90, -90}, {INT_MAX, (INT_MAX - 1) % 360 + 1}};
    for (const auto& [degree, reduced] : cases)
        EXPECT_EQ(reducedDegree(degree), reduced) << degree;
}

// The box around the pixels that are not white.
QRect inkOf(const QImage& image)
{
    // A null rectangle united with a pixel gives that pixel, so an image without ink returns an
    // empty box.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QImage written(const QString& text, int degree, bool upright)
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(Qt::black);
    drawTextAlong(painter, QPoint(60, 10), text, degree, upright);
    return image;
}

TEST(VerticalTextTest, At270DegreesTheLineRunsDownwardLeftOfTheOrigin)
{
    for (bool upright : {false, true}) {
        SCOPED_TRACE(upright);
        const QRect ink = inkOf(written("MMMM", 270, upright));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.height(), ink.width());
        // The origin is (60, 10); the bounds leave one pixel of slack for glyph edges.
        EXPECT_LE(ink.right(), 61);
        EXPECT_GE(ink.top(), 9);
    }
}

TEST(VerticalTextTest, UprightCharactersKeepTheirShapeWhileATurnedLineTurnsThem)
{
    // A dash is wider than high when upright.
    const QRect turned = inkOf(written("-", 270, false));
    const QRect upright = inkOf(written("-", 270, true));
    ASSERT_FALSE(turned.isEmpty());
    ASSERT_FALSE(upright.isEmpty());
    EXPECT_GT(turned.height(), turned.width());
    EXPECT_GT(upright.width(), upright.height());
}

TEST(VerticalTextTest, AnEmptyTextWritesNothing)
{
    EXPECT_TRUE(inkOf(written("", 270, true)).isEmpty());
    EXPECT_TRUE(inkOf(written("", 270, false)).isEmpty());
}

TEST(OrientationFontSetTest, DefaultsAndEverySetterThatChangesAValueFiresOnChange)
{
    TOrientationFontSet set;
    EXPECT_TRUE(set.GetIsOrientationChar());
    EXPECT_EQ(set.GetLeft(), 15);
    EXPECT_EQ(set.GetTop(), 0);
    EXPECT_EQ(set.GetOrientationDegree(), 270);

    int changes = 0;
    set.SetOnChange([&](QObject* sender) {
        EXPECT_EQ(sender, &set);
        ++changes;
    });
    // Writing the value already held must stay silent, so these four calls repeat the defaults.
    set.SetIsOrientationChar(true);
    set.SetLeft(15);
    set.SetTop(0);
    set.SetOrientationDegree(270);
    EXPECT_EQ(changes, 0);
    set.SetIsOrientationChar(false);
    set.SetLeft(3);
    set.SetTop(4);
    set.SetOrientationDegree(90);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(set.GetLeft(), 3);
    EXPECT_EQ(set.GetTop(), 4);
    EXPECT_EQ(set.GetOrientationDegree(), 90);
}

}  // namespace
