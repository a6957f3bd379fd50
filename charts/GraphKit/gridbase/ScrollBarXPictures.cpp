/*
 * Cuts the track and thumb pictures of a scroll bar out of one strip of square tiles and locates
 * arrow tiles in that strip when asked. The strip's height is the tile size, and a tile's offset
 * is its index times that size.
 */
#include "GraphKit/gridbase/ScrollBarXPictures.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTransform>

namespace GraphKit {

namespace {

constexpr int TrackTile[] = {12, 13};  // by TScrollBarKind
constexpr int ThumbTile = 4;
constexpr int HotThumbTile = 10;
constexpr int FirstArrowTile[] = {0, 2};  // by TScrollBarKind
constexpr int InitialTrackSize = 16;

QImage blank(int width, int height)
{
    // Negative sizes are raised to 0, which yields a null image.
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

TScrollBarXPictures::TScrollBarXPictures()
    : style_(blank(TileCount * SystemTileSize(), SystemTileSize())),
      track_(blank(InitialTrackSize, InitialTrackSize))
{
}

int TScrollBarXPictures::SystemTileSize()
{
    const QStyle* style = QApplication::style();
    return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : InitialTrackSize;
}

int TScrollBarXPictures::NormaliseStyle()
{
    const int size = SystemTileSize();
    if (style_.height() != size) {
        // A null image cannot be scaled, so a blank strip stands in for it. The aspect ratio is
        // ignored so that the width always divides into 14 square tiles; smooth scaling may return
        // another format, hence the conversion.
        style_ = style_.isNull() ? blank(TileCount * size, size)
                                 : style_.scaled(TileCount * size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                       .convertToFormat(QImage::Format_RGB32);
    }
    return size;
}

QImage TScrollBarXPictures::tile(int firstTile, int width) const
{
    return style_.copy(firstTile * TileSize(), 0, width, TileSize());
}

void TScrollBarXPictures::SetStyle(const QImage& bitmap, TScrollBarKind kind)
{
    style_ = bitmap.convertToFormat(QImage::Format_RGB32);
    // Scaling has to come before the cuts, whose offsets are multiples of the scaled tile size.
    const int size = NormaliseStyle();
    track_ = tile(TrackTile[kind], size);
    thumb_ = tile(ThumbTile, 2 * size);
    hotThumb_ = tile(HotThumbTile, 2 * size);
    if (kind == sbVertical) {
        // counter-clockwise: the thumb tile's right edge becomes its top
        const QTransform upright = QTransform().rotate(-90);
        thumb_ = thumb_.transformed(upright);
        hotThumb_ = hotThumb_.transformed(upright);
    }
}

void TScrollBarXPictures::CutTrack(TScrollBarKind kind, int breadth)
{
    // The tile is found at breadth times its index, as the bar's breadth is
    // taken for the tile size here.
    track_ = style_.copy(TrackTile[kind] * breadth, 0, std::max(0, breadth), track_.height());
}

QRect TScrollBarXPictures::ArrowTile(TScrollBarKind kind, TZorScrollbarArea arrow, TAreaState state) const
{
    // A hot or pressed vertical saArrowUp gives 2 + 1 + 6 = tile 9, which starts at x = 144 when
    // tiles are 16 pixels wide.
    int index = FirstArrowTile[kind] + (arrow == saArrowUp ? 1 : 0);
    if (state != asCold)
        index += HotTileOffset;
    return {index * TileSize(), 0, TileSize(), TileSize()};
}

}  // namespace GraphKit
