// The shipped colour sets' pictures: each is drawn here from its set's own
// colours, so that it follows the theme; ZOR_REGENERATE_THEMES=1 rewrites them.
#include "palettehub/ColorTheme.h"
#include "palettehub/ColorThemeEx.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include <gtest/gtest.h>

#include <functional>

namespace themepicturestest {

using palettehub::TColorSet;
using palettehub::toQColor;

const QString PictureSources = QStringLiteral(PALETTEHUB_THEME_SOURCES "/");

struct PictureSet {
    const char* file;
    const char* imageDir;
};
const PictureSet PictureSets[] = {
    {"BlackColorSet.suc", "Images/Black"}, {"RedColorSet.suc", "Images/Red"}, {"BlueColorSet.suc", "Images/Blue"}};

QColor colour(TColorSet& set, const char* name)
{
    return toQColor(set.GetColor(QString::fromLatin1(name)));
}

// The scroll bars' style bitmap: 14 square tiles in a row (arrows left,
// right, up, down; the thumb over two tiles; the same six hot; the tracks).
QImage ScrollBarStyle(TColorSet& set)
{
    constexpr int s = 16;
    QImage style(14 * s, s, QImage::Format_RGB32);
    QPainter painter(&style);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor track = colour(set, "Backgd2");
    const QColor tile = colour(set, "Backgd3");
    const QColor glyph = colour(set, "CoorMiddle");
    const QColor hotGlyph = colour(set, "TitleText");
    const auto arrow = [&](int index, QPolygon shape, const QColor& colour) {
        const QRect cell(index * s, 0, s, s);
        painter.fillRect(cell, tile);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(shape.translated(cell.topLeft()));
    };
    const QPolygon left{{10, 4}, {10, 12}, {5, 8}}, right{{6, 4}, {6, 12}, {11, 8}};
    const QPolygon up{{4, 10}, {12, 10}, {8, 5}}, down{{4, 6}, {12, 6}, {8, 11}};
    const auto thumb = [&](int index, const QColor& colour) {
        const QRect cells(index * s, 0, 2 * s, s);
        painter.fillRect(cells, track);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(cells).adjusted(1.5, 2.5, -1.5, -2.5), 4, 4);
    };
    for (const auto& [first, arrows, thumbs] :
         {std::tuple{0, glyph, glyph.darker(150)}, std::tuple{6, hotGlyph, glyph}}) {
        arrow(first, left, arrows);
        arrow(first + 1, right, arrows);
        arrow(first + 2, up, arrows);
        arrow(first + 3, down, arrows);
        thumb(first + 4, thumbs);
    }
    painter.fillRect(QRect(12 * s, 0, 2 * s, s), track);
    return style;
}

// The login window's background: a banner in the set's title colours with a
// price line over the upper part, and a plain light area for the edits below.
QImage LoginBackground(TColorSet& set)
{
    const QSize size(440, 324);
    constexpr int bannerHeight = 130;
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient banner(0, 0, 0, bannerHeight);
    banner.setColorAt(0, colour(set, "TitleBackgd").darker(140));
    banner.setColorAt(1, colour(set, "TitleBackgd"));
    painter.fillRect(QRect(0, 0, size.width(), bannerHeight), banner);
    const int heights[] = {92, 84, 88, 70, 76, 58, 64, 48, 54, 38, 44, 30};
    const QColor up = colour(set, "PriceUp");
    const QColor down = colour(set, "PriceDown");
    for (int i = 0; i < int(std::size(heights)); ++i) {
        const int x = 40 + i * 30;
        const bool rising = i % 2 == 0;
        painter.fillRect(QRect(x - 4, heights[i], 8, 16), rising ? up : down);
        painter.fillRect(QRect(x, heights[i] - 5, 1, 26), rising ? up : down);
    }
    painter.setPen(QPen(colour(set, "TitleText"), 2));
    QPolygon line;
    for (int i = 0; i < int(std::size(heights)); ++i)
        line << QPoint(40 + i * 30, heights[i] + 8);
    painter.drawPolyline(line);
    painter.fillRect(QRect(0, bannerHeight, size.width(), 2), colour(set, "TitleBackgd").lighter(150));
    return picture;
}

// A JPEG file holds the drawing as the encoder leaves it.
constexpr int JpegQuality = 90;
QImage AsShipped(const QImage& drawn, const QString& path)
{
    if (!path.endsWith(QLatin1String(".jpg")))
        return drawn;
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    drawn.save(&encoded, "JPG", JpegQuality);
    return QImage::fromData(encoded.data(), "JPG").convertToFormat(QImage::Format_RGB32);
}

struct Picture {
    const char* name;
    const char* file;
    std::function<QImage(TColorSet&)> draw;
};
const Picture ShippedPictures[] = {
    {"LoginInForm", "LoginInForm.jpg", LoginBackground},
    {"ScrBarBK", "ScrBarBK.bmp", ScrollBarStyle},
};

TEST(ThemePicturesTest, ShippedPicturesAreDrawnFromTheirSetsColours)
{
    const bool regenerate = qEnvironmentVariableIsSet("ZOR_REGENERATE_THEMES");
    for (const PictureSet& shipped : PictureSets) {
        TColorSet set(PictureSources + QString::fromLatin1(shipped.file), PictureSources);
        const QString folder = PictureSources + QString::fromLatin1(shipped.imageDir) + u'/';
        for (const Picture& picture : ShippedPictures) {
            SCOPED_TRACE(std::string(shipped.file) + " " + picture.name);
            const QString path = folder + QString::fromLatin1(picture.file);
            const QImage drawn = picture.draw(set);
            if (regenerate)
                ASSERT_TRUE(QDir().mkpath(folder) && drawn.save(path, nullptr, JpegQuality));
            EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), AsShipped(drawn, path));
        }
    }
}

// Every picture the pages look up is in every shipped set, and decodes.
TEST(ThemePicturesTest, ShippedSetsHoldEveryNamedPicture)
{
    palettehub::TColorTheme theme;
    for (const PictureSet& shipped : PictureSets)
        ASSERT_TRUE(theme.AddColorSet(QString::fromLatin1(shipped.file))) << shipped.file;
    for (int index = 0; index < theme.GetColorSetCount(); ++index) {
        theme.SetCurColorIndex(index);
        for (const char* name : palettehub::NamedPictures) {
            SCOPED_TRACE(std::to_string(index) + " " + name);
            QBuffer bytes;
            bytes.open(QIODevice::WriteOnly);
            EXPECT_TRUE(theme.GetCurImageSet()->SaveImageToStream(QString::fromLatin1(name), bytes));
            EXPECT_FALSE(QImage::fromData(bytes.data()).isNull());
        }
    }
}

}  // namespace themepicturestest
