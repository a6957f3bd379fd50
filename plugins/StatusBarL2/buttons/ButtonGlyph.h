#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QSize>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace StatusBarL2 {

using ZorControl::TColor;

// A button's face state; the same order numbers the cells of a glyph strip
// (cell 0 up, 1 disabled, 2 down, 3 exclusive).
enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
inline constexpr int ButtonStateCount = 4;
inline constexpr int MaxNumGlyphs = 4;

// An image list of one cell size. An added image takes the lowest free slot,
// so that the slots of dropped images are reused.
class TGlyphList {
public:
    TGlyphList(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Answers the slot the image went to.
    int Add(const QImage& image);
    void Delete(int index);
    // An empty image for a free or unknown slot.
    QImage Image(int index) const;
    // The occupied slots.
    int Count() const { return count_; }

private:
    int width_;
    int height_;
    std::vector<QImage> images_;
    std::vector<bool> occupied_;
    int count_ = 0;
};

// The image lists of all buttons, one per cell size. It lives while any
// button's glyph does or any list still holds images.
class TGlyphCache {
public:
    // The list of the cell size, searched from the newest; a new one when none fits.
    TGlyphList* GetList(int width, int height);
    // Takes a list back: one that holds no image any more is freed.
    void ReturnList(TGlyphList* list);
    int ListCount() const { return int(lists_.size()); }

private:
    std::vector<std::unique_ptr<TGlyphList>> lists_;
};

// The glyph strip of one button and the state images built from it, on first
// use, into the shared list of its cell size.
//
// A strip without an alpha channel marks its transparent parts with the colour
// of its bottom-left pixel; one with an alpha channel keeps its own
// transparency. The disabled images are drawn in the desktop's button colours
// and leave their background transparent.
class TButtonGlyph {
public:
    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    const QImage& GetGlyph() const { return original_; }
    // Drops the built images; a strip as wide as 1 to 4 times its height sets
    // NumGlyphs to that count (5 or more: 1); another width leaves it.
    void SetGlyph(const QImage& value);
    int GetNumGlyphs() const { return numGlyphs_; }
    // Kept within 1 to 4; a change drops the built images.
    void SetNumGlyphs(int value);
    TColor GetTransparentColor() const { return transparentColor_; }
    // (0, 0) without a glyph.
    QSize CellSize() const;

    // The slot of the state's image, built on first use; -1 without a glyph.
    int CreateButtonGlyph(TButtonState state);
    // The state's image; an empty image without a glyph.
    QImage StateImage(TButtonState state);
    // The list the images went to; none before the first image is built.
    const TGlyphList* List() const { return list_; }
    // Frees the built images and hands the list back to the cache.
    void Invalidate();

    // Fired after every change of the glyph.
    void SetOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

    // The cache of all glyphs; none while no glyph exists.
    static const TGlyphCache* Cache();

private:
    void GlyphChanged();
    QImage BuildImage(TButtonState state, int cell) const;

    QImage original_;
    TGlyphList* list_ = nullptr;
    std::array<int, ButtonStateCount> indexes_;
    TColor transparentColor_ = 0x008080;  // olive
    int numGlyphs_ = 1;
    std::function<void()> onChange_;
};

}  // namespace StatusBarL2
