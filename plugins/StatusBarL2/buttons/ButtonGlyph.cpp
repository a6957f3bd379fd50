/*
 * Cuts a strip of glyph cells into one ready-to-draw image per button state and keeps those images
 * in lists shared by all glyphs of the same cell size. A request enters at StateImage, goes to
 * CreateButtonGlyph for a slot, and only on a miss reaches BuildImage, which masks, embosses or
 * recolours one cell. Each glyph remembers its slots in indexes_, where -1 means not built. A
 * change of strip or cell count gives the slots back before the change handler runs, so a repaint
 * started there builds new images.
 */
#include "StatusBarL2/buttons/ButtonGlyph.h"

#include "ZorControl/general/paint/Pictures.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace StatusBarL2 {

namespace {

std::unique_ptr<TGlyphCache>& SharedCache()
{
    static std::unique_ptr<TGlyphCache> cache;
    return cache;
}

constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Grey = 0x808080;

// Drops the alpha byte, so that the result can be compared directly with a pixel masked by
// RGB_MASK.
QRgb RgbOf(TColor color)
{
    return ZorControl::colorOf(color).rgb() & RGB_MASK;
}

// The desktop's button colours the disabled images are drawn in.
struct TFaceColors {
    QRgb highlight;
    QRgb shadow;
};

TFaceColors SystemFaceColors()
{
    const QPalette palette = QGuiApplication::palette();
    return {palette.color(QPalette::Light).rgba(), palette.color(QPalette::Dark).rgba()};
}

// Hands each pixel over by reference, so a callback that assigns to it changes the image. The cast
// needs 32 bits per pixel, which BuildImage ensures by converting the cell to ARGB32 first.
template <typename PerPixel>
void ForEachPixel(QImage& image, PerPixel&& perPixel)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            perPixel(x, y, line[x]);
    }
}

// The cell with the pixels of the key colour left out (when keyed).
QImage Masked(QImage cell, bool keyed, QRgb key)
{
    if (keyed)
        ForEachPixel(cell, [key](int, int, QRgb& pixel) {
            if ((pixel & RGB_MASK) == key)
                pixel = 0;
        });
    return cell;
}

// A single glyph drawn disabled: its shape (what is neither background nor
// white) embossed, once in the highlight one pixel right and down, then in
// the shadow in place.
QImage Embossed(QImage cell, bool keyed, QRgb key, const TFaceColors& colors)
{
    const QSize size = cell.size();
    std::vector<QPoint> shape;
    ForEachPixel(cell, [&](int x, int y, QRgb& pixel) {
        const QRgb rgb = pixel & RGB_MASK;
        // The alpha test comes first because a fully transparent pixel still carries a colour,
        // often black, and would otherwise count as part of the shape.
        if (qAlpha(pixel) != 0 && rgb != White && !(keyed && rgb == key))
            shape.emplace_back(x, y);
    });
    QImage embossed(size, QImage::Format_ARGB32);
    embossed.fill(Qt::transparent);
    for (const QPoint& point : shape)
        if (embossed.valid(point + QPoint(1, 1)))
            embossed.setPixel(point + QPoint(1, 1), colors.highlight);
    // The shadow goes last so that it wins where the two overlap: shape points (3,3) and (4,4) put
    // the highlight at (4,4) and (5,5), then the shadow takes (4,4) back and only (5,5) stays
    // light.
    for (const QPoint& point : shape)
        embossed.setPixel(point, colors.shadow);
    return embossed;
}

// The strip's own disabled cell, its white turned to the highlight, its grey
// to the shadow, its background left out.
QImage Recoloured(QImage cell, bool keyed, QRgb key, const TFaceColors& colors)
{
    ForEachPixel(cell, [&](int, int, QRgb& pixel) {
        const QRgb rgb = pixel & RGB_MASK;
        if (keyed && rgb == key)
            pixel = 0;
        else if (rgb == White && qAlpha(pixel) != 0)
            pixel = colors.highlight;
        else if (rgb == Grey && qAlpha(pixel) != 0)
            pixel = colors.shadow;
    });
    return cell;
}

}  // namespace

int TGlyphList::Add(const QImage& image)
{
    // With slots 0 to 2 in use and slot 1 deleted, the next image gets index 1; with no free slot
    // the search ends at size(), which is the index of the appended entry.
    const auto free = std::find(occupied_.begin(), occupied_.end(), false);
    const auto index = int(free - occupied_.begin());
    if (free == occupied_.end()) {
        occupied_.push_back(true);
        images_.push_back(image);
    } else {
        *free = true;
        images_[index] = image;
    }
    ++count_;
    return index;
}

void TGlyphList::Delete(int index)
{
    if (index < 0 || index >= int(occupied_.size()) || !occupied_[index])
        return;
    // The entry is emptied but not erased, since erasing would shift the indexes that other glyphs
    // hold into this list.
    occupied_[index] = false;
    images_[index] = QImage();
    --count_;
}

QImage TGlyphList::Image(int index) const
{
    if (index < 0 || index >= int(occupied_.size()) || !occupied_[index])
        return {};
    return images_[index];
}

TGlyphList* TGlyphCache::GetList(int width, int height)
{
    for (auto list = lists_.rbegin(); list != lists_.rend(); ++list)
        if ((*list)->Width() == width && (*list)->Height() == height)
            return list->get();
    // The lists are held by pointer, so the address returned here stays valid when the vector
    // grows.
    return lists_.emplace_back(std::make_unique<TGlyphList>(width, height)).get();
}

void TGlyphCache::ReturnList(TGlyphList* list)
{
    // A list that still counts images is in use by other glyphs of the same cell size and must
    // stay.
    if (!list || list->Count() != 0)
        return;
    std::erase_if(lists_, [list](const auto& held) { return held.get() == list; });
}

TButtonGlyph::TButtonGlyph()
{
    indexes_.fill(-1);
    if (!SharedCache())
        SharedCache() = std::make_unique<TGlyphCache>();
}

TButtonGlyph::~TButtonGlyph()
{
    Invalidate();
    if (SharedCache() && SharedCache()->ListCount() == 0)
        SharedCache().reset();
}

const TGlyphCache* TButtonGlyph::Cache()
{
    return SharedCache().get();
}

void TButtonGlyph::SetGlyph(const QImage& value)
{
    Invalidate();
    original_ = value;
    if (original_.height() > 0 && original_.width() % original_.height() == 0) {
        const int count = original_.width() / original_.height();
        // A 64x16 strip gives 4 cells and an 80x16 strip would give 5, so it is taken as one wide
        // cell; 40x16 does not divide and keeps the former count.
        numGlyphs_ = count > MaxNumGlyphs ? 1 : std::max(count, 1);
    }
    GlyphChanged();
}

void TButtonGlyph::SetNumGlyphs(int value)
{
    value = std::clamp(value, 1, MaxNumGlyphs);
    if (value == numGlyphs_)
        return;
    numGlyphs_ = value;
    GlyphChanged();
}

void TButtonGlyph::GlyphChanged()
{
    // An empty strip has no bottom-left pixel to read, so the former colour stays.
    if (original_.height() > 0)
        transparentColor_ = ZorControl::pixelColor(original_, 0, original_.height() - 1);
    Invalidate();
    if (onChange_)
        onChange_();
}

QSize TButtonGlyph::CellSize() const
{
    if (!ZorControl::hasPicture(original_))
        return {0, 0};
    // Integer division: a 50 pixel wide strip of 3 cells has cells of 16, and its last 2 columns
    // are not used.
    return {original_.width() / numGlyphs_, original_.height()};
}

void TButtonGlyph::Invalidate()
{
    for (int& index : indexes_) {
        if (index != -1 && list_)
            list_->Delete(index);
        index = -1;
    }
    // Comes after the slots are deleted, because the cache frees a list only once its count is 0.
    // The pointer is cleared next, as the list may be gone.
    if (list_ && SharedCache())
        SharedCache()->ReturnList(list_);
    list_ = nullptr;
}

int TButtonGlyph::CreateButtonGlyph(TButtonState state)
{
    // Without a third cell the pressed face equals the raised one, so both share a single slot.
    if (state == TButtonState::bsDown && numGlyphs_ < 3)
        state = TButtonState::bsUp;
    int& index = indexes_[int(state)];
    if (index != -1)
        return index;
    const QSize cell = CellSize();
    if (cell.isEmpty())
        return -1;
    if (!list_)
        list_ = SharedCache()->GetList(cell.width(), cell.height());
    // A state beyond the strip falls back to cell 0: bsExclusive is 3, so a strip of 3 cells shows
    // its first.
    const int cellNo = int(state) < numGlyphs_ ? int(state) : 0;
    index = list_->Add(BuildImage(state, cellNo));
    return index;
}

QImage TButtonGlyph::StateImage(TButtonState state)
{
    // Must run before list_ is tested, since the first build is what sets list_.
    const int index = CreateButtonGlyph(state);
    return list_ ? list_->Image(index) : QImage();
}

QImage TButtonGlyph::BuildImage(TButtonState state, int cellNo) const
{
    const QSize cell = CellSize();
    const QImage source =
        original_.copy(cellNo * cell.width(), 0, cell.width(), cell.height()).convertToFormat(QImage::Format_ARGB32);
    // Asked of the original strip, because the converted cell has an alpha channel in every case.
    const bool keyed = !original_.hasAlphaChannel();
    const QRgb key = RgbOf(transparentColor_);
    if (state != TButtonState::bsDisabled)
        return Masked(source, keyed, key);
    if (numGlyphs_ == 1)
        return Embossed(source, keyed, key, SystemFaceColors());
    return Recoloured(source, keyed, key, SystemFaceColors());
}

}  // namespace StatusBarL2
