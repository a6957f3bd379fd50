#include "L2MainMenu/rows/CaptionText.h"
#include "L2MainMenu/rows/TabFaces.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace L2MainMenu;

namespace {

const QString RowTextIdeographic(1, QChar(0x3000));

}  // namespace

TEST(CaptionText, SecondRowCaptionsLoseBlanksThenIdeographicSpacesAtBothEnds)
{
    struct Case {
        QString caption;
        QString shown;
        bool withIcon;
    };
    const Case cases[] = {
        {QStringLiteral("我的股票"), QStringLiteral("我的股票"), false},
        {QStringLiteral("我的股票") + RowTextIdeographic, QStringLiteral("我的股票"), false},
        {RowTextIdeographic + RowTextIdeographic + QStringLiteral("行情") + RowTextIdeographic, QStringLiteral("行情"), false},
        {QStringLiteral(" \t行情") + RowTextIdeographic + QStringLiteral(" "), QStringLiteral("行情"), false},
        // The blanks go first, once: blanks inside the ideographic spaces stay.
        {RowTextIdeographic + QStringLiteral(" 行情 ") + RowTextIdeographic, QStringLiteral(" 行情 "), false},
        {QStringLiteral("行") + RowTextIdeographic + QStringLiteral("情"), QStringLiteral("行") + RowTextIdeographic + QStringLiteral("情"), false},
        {QStringLiteral("/*自选"), QStringLiteral("自选"), true},
        {RowTextIdeographic + QStringLiteral(" /*自选"), QStringLiteral(" /*自选"), false},
        {QStringLiteral(" ") + RowTextIdeographic + QStringLiteral("/*自选"), QStringLiteral("自选"), true},
        {QStringLiteral("自选/*"), QStringLiteral("自选/*"), false},
        {RowTextIdeographic, QString(), false},
    };
    for (const Case& c : cases) {
        const TShownCaption shown = ShownCaption(DisplayCaption(c.caption));
        EXPECT_EQ(shown.text, c.shown) << c.caption.toStdString();
        EXPECT_EQ(shown.withIcon, c.withIcon) << c.caption.toStdString();
    }
    // QString::trimmed would fail here, because it takes U+3000 for a space too; TrimBlanks has to
    // leave that character to the second step.
    EXPECT_EQ(TrimBlanks(RowTextIdeographic + QStringLiteral(" x\r\n")), RowTextIdeographic + QStringLiteral(" x"));
}

TEST(TabFaces, TextIconAndMarkerFollowTheRowsFormulas)
{
    // Tab (L, T, R, B) = (100, 0, 181, 43): halves round toward zero.
    const QRect tab(100, 0, 81, 43);
    const QSize text(40, 14);
    const QSize marker(7, 4);
    const QSize icon(16, 16);
    struct Case {
        const char* what;
        QRect tab;
        bool group;
        QSize icon;
        QRect iconAt;
        QPoint textAt;
        QPoint markerAt;
    };
    // R and B lie one past the last pixel, unlike QRect::right() and bottom(). For the plain tab,
    // (100 + 181 - 40) / 2 = 120, less 1 is 119; downwards, (0 + 43 - 14) / 2 = 14.
    const Case cases[] = {
        // (L + R - text) / 2 - 1
        {"plain", tab, false, {}, {}, {119, 14}, {}},
        // (L + R - text - marker - 5) / 2 - 1; marker at text end + 5
        {"group", tab, true, {}, {}, {113, 14}, {158, 19}},
        // (L + R - text - icon - 4) / 2 - 1; text after the icon and 4 pixels
        {"plain with icon", tab, false, icon, {109, 13, 16, 16}, {129, 14}, {}},
        // (L + R - text - marker - icon - 9) / 2 - 1
        {"group with icon", tab, true, icon, {103, 13, 16, 16}, {123, 14}, {168, 19}},
        // A negative half rounds toward zero: (0 + 31 - 40 - 7 - 5) / 2 = -10.
        {"narrow group", QRect(0, 1, 31, 20), true, {}, {}, {-11, 4}, {34, 9}},
    };
    for (const Case& c : cases) {
        const TTabTextLayout layout = LayOutTabText(c.tab, {text, c.group, marker, c.icon});
        EXPECT_EQ(layout.icon, c.iconAt) << c.what;
        EXPECT_EQ(layout.text, c.textAt) << c.what;
        if (c.group) {
            EXPECT_EQ(layout.marker, c.markerAt) << c.what;
        }
    }
}

TEST(TabFaces, GroupWidthsMakeRoomForTheMarkerAndTheIcon)
{
    // text + indent + marker + 5
    EXPECT_EQ(GroupTabWidth(40, 30, 7, 0, 12), 82);
    // ... + icon + 4 - the mark's width
    EXPECT_EQ(GroupTabWidth(40, 30, 7, 16, 12), 90);
}

TEST(TabFaces, APictureKeepsItsOuterColumnsAndStretchesItsMiddle)
{
    // Between the red and the blue edge column lie two green ones, which have to fill 18 of the 20
    // target columns.
    QImage picture(4, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    for (int y = 0; y < 10; ++y) {
        picture.setPixelColor(0, y, Qt::red);
        picture.setPixelColor(3, y, Qt::blue);
    }
    QImage canvas(40, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        DrawTabPicture(painter, QRect(5, 2, 20, 16), picture, 16);
    }
    // The target spans x 5 to 24 and y 2 to 17; the samples sit on its border pixels, next to them
    // and just outside.
    EXPECT_EQ(canvas.pixelColor(4, 10), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(5, 2), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(5, 17), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(6, 10), QColor(Qt::green));
    EXPECT_EQ(canvas.pixelColor(23, 2), QColor(Qt::green));
    EXPECT_EQ(canvas.pixelColor(24, 10), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(25, 10), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(10, 18), QColor(Qt::white));
}
