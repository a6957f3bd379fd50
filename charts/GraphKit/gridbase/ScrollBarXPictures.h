#pragma once

#include "GraphKit_export.h"

#include "GraphKit/gridbase/ScrollBarXModel.h"

#include <QImage>

namespace GraphKit {

// The pictures of the skinned scroll bar, cut from one style bitmap of 14
// square tiles in a row: 0-1 horizontal arrows, 2-3 vertical arrows, 4-5 the
// thumb, 6-11 the same when hot or pressed, 12 the horizontal track, 13 the
// vertical track.
class GRAPHKIT_EXPORT TScrollBarXPictures {
public:
    static constexpr int TileCount = 14;
    // Six tiles on from an arrow or thumb tile is its hot picture.
    static constexpr int HotTileOffset = 6;

    // Blank pictures of the system's scroll-bar width.
    TScrollBarXPictures();

    // The system's scroll-bar width: the tile size every style bitmap is scaled to.
    static int SystemTileSize();

    const QImage& Style() const { return style_; }
    const QImage& Track() const { return track_; }
    const QImage& Thumb(bool hot) const { return hot ? hotThumb_ : thumb_; }
    // The tile size of the style bitmap.
    int TileSize() const { return style_.height(); }

    // Takes a copy of bitmap scaled to 14 tiles of the system width and cuts
    // the track and thumbs for kind; a vertical bar's thumbs are turned upright.
    void SetStyle(const QImage& bitmap, TScrollBarKind kind);
    // A new kind cuts the track anew, breadth pixels wide, from the bar's tile.
    void CutTrack(TScrollBarKind kind, int breadth);
    // Scales the style bitmap to the system tile size when its height differs.
    int NormaliseStyle();
    // The tile for an arrow in a state.
    QRect ArrowTile(TScrollBarKind kind, TZorScrollbarArea arrow, TAreaState state) const;

private:
    QImage tile(int firstTile, int width) const;

    QImage style_;
    QImage track_;
    QImage thumb_;
    QImage hotThumb_;
};

}  // namespace GraphKit
