#include "SectorQuotes/table/DetailPainter.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/table/CellFacts.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>

namespace SectorQuotes {

namespace {

const QString DetailPainterNameCaption = QStringLiteral("名称");
const QString DetailPainterRatingCaption = QStringLiteral("岳通评级");

int DetailPainterRowCount(const TDrawRow& cells) { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }

std::vector<int> DetailPainterRows(const TDrawRow& cells, const TDetailPainter::TRows& rows)
{
    if (rows)
        return *rows;
    std::vector<int> all(static_cast<std::size_t>(DetailPainterRowCount(cells)));
    for (std::size_t row = 0; row < all.size(); ++row)
        all[row] = static_cast<int>(row);
    return all;
}

// Where a part lands in the frame buffer: its clip there, and the shift from
// cell coordinates (movable cells unscrolled) to buffer coordinates.
struct TDetailPainterPart {
    QRect clip;
    QPoint shift;

    // The strip of a row within the clip; empty when the page has no such row.
    QRect RowStrip(const TDrawRow& cells, int row) const
    {
        if (cells.empty() || row >= DetailPainterRowCount(cells))
            return {};
        const QRect& cell = cells[0][static_cast<std::size_t>(row)].ARect;
        return QRect(clip.left(), cell.top() + shift.y(), clip.width(), cell.height()).intersected(clip);
    }
};

// The fixed part is copied from its origin to the area's top-left corner;
// the movable part from the scroll offset past the area's left edge.
TDetailPainterPart DetailPainterPartOf(const QRect& area, int titleHeight, int sourceX, const QImage& buffer)
{
    const QPoint target(area.left(), area.top() + titleHeight);
    const QRect clip = QRect(target, QSize(area.right() + 1, area.bottom() + 1)).intersected(buffer.rect());
    return {clip, QPoint(target.x() - sourceX, target.y())};
}

// Whether a column's cells fall in the part's clip (columns scrolled away do not).
bool DetailPainterShown(const QRect& cell, const TDetailPainterPart& part)
{
    const int left = cell.left() + part.shift.x();
    return left <= part.clip.right() && left + cell.width() > part.clip.left();
}

// The part's colour above and below the rows.
void DetailPainterBands(QPainter& painter, const TDetailPainterPart& part, const TPaintScene& scene)
{
    const QColor lowLight = palettehub::toQColor(scene.colors.FLowLightColor);
    const QRect first = part.RowStrip(scene.cells, 0);
    const QRect last = part.RowStrip(scene.cells, DetailPainterRowCount(scene.cells) - 1);
    if (first.isEmpty()) {
        painter.fillRect(part.clip, lowLight);
        return;
    }
    painter.fillRect(QRect(part.clip.topLeft(), QPoint(part.clip.right(), first.top() - 1)), lowLight);
    painter.fillRect(QRect(QPoint(part.clip.left(), last.bottom() + 1), part.clip.bottomRight()), lowLight);
}

// The pixels of a frame buffer of 32-bit pixels, line by line.
class TDetailPainterLines {
public:
    explicit TDetailPainterLines(QImage& frame) : bits_(frame.bits()), bytesPerLine_(frame.bytesPerLine()) {}

    QRgb* Line(int y) const { return reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * bytesPerLine_); }

private:
    uchar* bits_;
    qsizetype bytesPerLine_;
};

// What a row's strip shows under its cells' texts and marks: the part's
// colour, the zebra colour over the cells of columns [firstCol, lastCol) of
// an odd row, and the flash colour over the cells whose value changed.
struct TDetailPainterBackdrop {
    QRect strip;
    QRect span;  // empty: the part's colour throughout
    QRgb low = 0;
    QRgb high = 0;
    std::vector<QRect> flashes;
    QRgb flash = 0;

    friend bool operator==(const TDetailPainterBackdrop&, const TDetailPainterBackdrop&) = default;

    // Lays the backdrop over the area: the row's colours, then the flashes.
    void Lay(QPainter& painter, const QRect& area) const
    {
        Split(area, [&painter](const QRect& part, QRgb colour) { painter.fillRect(part, QColor(colour)); });
    }

    // The same into the frame's lines, for the small places where the paint
    // engine's work per call would outweigh the pixels.
    void Lay(const TDetailPainterLines& frame, const QRect& area) const
    {
        Split(area, [&frame](const QRect& part, QRgb colour) {
            for (int y = part.top(); y <= part.bottom(); ++y)
                std::fill_n(frame.Line(y) + part.left(), part.width(), colour);
        });
    }

private:
    template <class TFill>
    void Split(const QRect& area, TFill fill) const
    {
        const QRect laid = area.intersected(strip);
        if (laid.isEmpty())
            return;
        if (span.isEmpty()) {
            fill(laid, low);
        } else {
            const QRect left(strip.topLeft(), QPoint(span.left() - 1, strip.bottom()));
            const QRect right(QPoint(span.right() + 1, strip.top()), strip.bottomRight());
            for (const QRect& lowPart : {left.intersected(laid), right.intersected(laid)}) {
                if (!lowPart.isEmpty())
                    fill(lowPart, low);
            }
            if (const QRect highPart = span.intersected(laid); !highPart.isEmpty())
                fill(highPart, high);
        }
        for (const QRect& cell : flashes) {
            if (const QRect flashed = cell.intersected(laid); !flashed.isEmpty())
                fill(flashed, flash);
        }
    }
};

TDetailPainterBackdrop DetailPainterBackdropOf(const TDetailPainterPart& part, const TPaintScene& scene, int row,
                                               int firstCol, int lastCol)
{
    const TDrawRow& cells = scene.cells;
    TDetailPainterBackdrop backdrop;
    backdrop.strip = part.RowStrip(cells, row);
    backdrop.low = palettehub::toQColor(scene.colors.FLowLightColor).rgb();
    backdrop.high = palettehub::toQColor(scene.colors.FHighLightColor).rgb();
    if (backdrop.strip.isEmpty() || row % 2 == 0 || firstCol >= lastCol || IsCodeNull(cells, row, scene.kind))
        return backdrop;
    const int spanLeft = cells[static_cast<std::size_t>(firstCol)][static_cast<std::size_t>(row)].ARect.left();
    const int spanRight = cells[static_cast<std::size_t>(lastCol - 1)][static_cast<std::size_t>(row)].ARect.right();
    backdrop.span = QRect(QPoint(spanLeft + part.shift.x(), backdrop.strip.top()),
                          QPoint(spanRight + part.shift.x(), backdrop.strip.bottom()))
                        .intersected(backdrop.strip);  // empty when the cells are scrolled away
    return backdrop;
}

// Gives the line's place.
QRect DetailPainterUnderline(QPainter& painter, const QRect& cell, const QColor& color)
{
    painter.setPen(color);
    painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    return QRect(cell.left(), cell.bottom(), cell.width(), 1);
}

// A rating's stars side by side from the cell's left; the rating is
// downloaded data, so the stars stop at the cell's right edge however many
// it claims. Gives the place they may cover.
QRect DetailPainterStars(QPainter& painter, const QRect& cell, const QRect& partClip, int stars, const QImage& star)
{
    const QRect shown = cell.intersected(partClip);
    if (shown.isEmpty() || stars <= 0)
        return {};
    const int top = cell.top() + (cell.height() - star.height()) / 2;
    painter.save();
    painter.setClipRect(shown);
    for (int i = 0, x = cell.left() + 8; i < stars && x <= cell.right(); ++i, x += star.width())
        painter.drawImage(x, top, star);
    painter.restore();
    return shown;
}

}  // namespace

QString DisplayText(const TRowRectItem& cell)
{
    const QString prefix = cell.PreName.trimmed();
    if (cell.ColName != DetailPainterNameCaption || prefix.isEmpty() || prefix == QStringLiteral("...."))
        return cell.Value;
    return cell.Value + QLatin1Char(' ') + cell.PreName;
}

TRowDecors DecorateRows(TDrawRow& cells, int fixedCols, int boardId, TCellFacts& facts)
{
    TRowDecors decors(static_cast<std::size_t>(DetailPainterRowCount(cells)));
    const bool mines = !IsMineFreeBoard(boardId);
    bool ratings = false;
    const int columns = std::min(fixedCols, static_cast<int>(cells.size()));
    for (int col = 0; col < columns; ++col) {
        TRowRectItems& column = cells[static_cast<std::size_t>(col)];
        if (column.empty())
            continue;
        if (column.front().ColName == DetailPainterRatingCaption && !ratings) {
            ratings = true;
            facts.RefreshRates();
            for (std::size_t row = 0; row < column.size(); ++row)
                decors[row].stars = facts.InvestRate(QStringView(column[row].CodeNum).trimmed().toInt());
        }
        if (column.front().ColName != DetailPainterNameCaption)
            continue;
        for (std::size_t row = 0; row < column.size(); ++row) {
            TRowRectItem& cell = column[row];
            bool readable = false;
            const int code = QStringView(cell.CodeNum).trimmed().toInt(&readable);
            const int codeNum = readable ? code : 1;
            // Only Shenzhen names carry a prefix; another security in the row drops it.
            cell.PreName = facts.IsSz(codeNum) ? facts.PreName(codeNum) : QString();
            decors[row].preName = cell.PreName;
            decors[row].mine = mines && facts.HasPriceMine(cell.CodeNum);
        }
    }
    return decors;
}

QImage TDetailPictures::Transparent(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb key = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = 0;
        }
    }
    return image;
}

// Cell texts rendered once per role font, colour and background and kept
// while they recur, as most cells show the same text paint after paint: a
// cell then costs one opaque copy instead of laying out and blending glyphs.
// Only a text's inked part is kept; the rest of its box is its background,
// which the cell shows already.
class TDetailPainter::TTextCache {
public:
    static constexpr int MaxTexts = 4096;

    struct TText {
        QSize box;      // the text's advance and line height
        QPoint inkAt;   // where the ink starts in the box
        QImage ink;     // null when the text leaves its box blank
    };

    const TText* Find(TFontIndex font, palettehub::TColor color, const QColor& background, const QString& text) const
    {
        const auto found = texts_.constFind(TKey{text, font, color, background.rgb()});
        return found == texts_.cend() ? nullptr : &*found;
    }

    // Renders in the painter's font and pen colour, which are the role's.
    const TText& Render(TFontIndex font, palettehub::TColor color, const QColor& background, const QString& text,
                        const QPainter& painter)
    {
        if (texts_.size() >= MaxTexts)
            texts_.clear();
        return *texts_.insert(TKey{text, font, color, background.rgb()},
                              Render(text, painter.font(), painter.pen().color(), background.rgb()));
    }

    void Clear() { texts_.clear(); }

private:
    struct TKey {
        QString text;
        TFontIndex font;
        palettehub::TColor color;
        QRgb background;
        friend bool operator==(const TKey&, const TKey&) = default;
        friend size_t qHash(const TKey& key, size_t seed)
        {
            return qHashMulti(seed, key.text, key.font, key.color, key.background);
        }
    };

    // Drawn at the top left of a scratch image that is kept from text to text,
    // its box laid in the background first; what the text draws past its box
    // is no part of it.
    TText Render(const QString& text, const QFont& font, const QColor& color, QRgb background)
    {
        const QFontMetrics metrics(font);
        const QRect box(0, 0, std::max(metrics.horizontalAdvance(text), 1), std::max(metrics.height(), 1));
        QPainter& painter = Scratch(box.size());
        painter.fillRect(box, QColor(background));
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(0, metrics.ascent(), text);
        return Inked(box, background);
    }

    QPainter& Scratch(QSize size)
    {
        if (scratch_.width() < size.width() || scratch_.height() < size.height()) {
            scratchPainter_.reset();
            scratch_ = QImage(size.expandedTo(scratch_.size()).expandedTo(QSize(256, 64)), QImage::Format_RGB32);
        }
        if (!scratchPainter_)
            scratchPainter_ = std::make_unique<QPainter>(&scratch_);
        return *scratchPainter_;
    }

    // The smallest part of the box holding every pixel that is not the background.
    TText Inked(const QRect& box, QRgb background) const
    {
        const QRgb opaque = background | 0xFF000000U;
        const int width = box.width();
        int top = box.height();
        int bottom = -1;
        int left = width;
        int right = -1;
        for (int y = 0; y < box.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(scratch_.constScanLine(y));
            int first = 0;
            while (first < width && line[first] == opaque)
                ++first;
            if (first == width)
                continue;
            int last = width - 1;
            while (line[last] == opaque)
                --last;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, first);
            right = std::max(right, last);
        }
        if (bottom < 0)
            return {box.size(), {}, {}};
        const QRect ink(QPoint(left, top), QPoint(right, bottom));
        return {box.size(), ink.topLeft(), scratch_.copy(ink)};
    }

    QHash<TKey, TText> texts_;
    QImage scratch_;
    std::unique_ptr<QPainter> scratchPainter_;  // on scratch_
};

// A text's ink placed in the frame: where it lands within the part, and which
// cached image it is (0 for a mark drawn by the paint engine).
struct TDetailPainterInk {
    QRect place;
    QPoint at;     // the image's top left, unclipped
    QImage image;  // shared with the cache, which may drop it meanwhile
    qint64 serial = 0;
    bool shown = false;  // the frame shows it there already
};

// What the frame buffer shows of each row of each part: the backdrop laid
// last, and the inks and marks drawn over it since. A row whose backdrop
// stays only needs the places of those it does not draw again laid afresh;
// any other row is laid whole.
class TDetailPainter::TShownRows {
public:
    enum TPart { Fixed, Movable };

    // Starts a paint of the part into the frame; a frame it did not paint last shows nothing known.
    void Begin(const QImage& frame)
    {
        const qint64 serial = frame.cacheKey() >> 32;  // which image data, not which change of it
        if (serial == frame_)
            return;
        frame_ = serial;
        for (auto& rows : rows_)
            rows.clear();
    }

    // Rows from rowCount on were covered by the part's colour.
    void Truncate(TPart part, int rowCount) { rows_[part].resize(static_cast<std::size_t>(rowCount)); }

    // Puts the backdrop under the row's cells and marks the texts about to be
    // drawn that the frame shows already.
    void Lay(QPainter& painter, const TDetailPainterLines& frame, TPart part, int row,
             TDetailPainterBackdrop backdrop, std::vector<TDetailPainterInk>& texts)
    {
        auto& rows = rows_[part];
        if (static_cast<std::size_t>(row) >= rows.size())
            rows.resize(static_cast<std::size_t>(row) + 1);
        TRow& shown = rows[static_cast<std::size_t>(row)];
        if (shown.laid && shown.backdrop == backdrop) {
            LayOver(frame, backdrop, shown.drawn, texts);
        } else {
            backdrop.Lay(painter, backdrop.strip);
        }
        shown.backdrop = std::move(backdrop);
        shown.drawn.clear();
        shown.laid = true;
    }

    // A text was drawn over the row's backdrop.
    void Drawn(TPart part, int row, const TDetailPainterInk& ink) { Drawn(part, row, ink.place, ink.serial); }

    // A mark of the paint engine was drawn over the row's backdrop there.
    void Drawn(TPart part, int row, const QRect& place, qint64 serial = 0)
    {
        if (!place.isEmpty())
            rows_[part][static_cast<std::size_t>(row)].drawn.push_back({place, serial});
    }

private:
    struct TDrawn {
        QRect place;
        qint64 serial = 0;
    };

    struct TRow {
        TDetailPainterBackdrop backdrop;
        std::vector<TDrawn> drawn;
        bool laid = false;
    };

    // A text drawn again where it is keeps its pixels, unless a place laid
    // afresh crossed it.
    static void LayOver(const TDetailPainterLines& frame, const TDetailPainterBackdrop& backdrop,
                        const std::vector<TDrawn>& drawn, std::vector<TDetailPainterInk>& texts)
    {
        std::vector<QRect> laid;
        std::size_t next = 0;  // texts come in the order they were drawn last
        for (const TDrawn& old : drawn) {
            const auto same = [&old](const TDetailPainterInk& text) {
                return !text.shown && old.serial != 0 && text.serial == old.serial && text.place == old.place;
            };
            auto found = std::find_if(texts.begin() + static_cast<std::ptrdiff_t>(std::min(next, texts.size())),
                                      texts.end(), same);
            if (found == texts.end())
                found = std::find_if(texts.begin(), texts.end(), same);
            if (found != texts.end()) {
                found->shown = true;
                next = static_cast<std::size_t>(found - texts.begin()) + 1;
                continue;
            }
            backdrop.Lay(frame, old.place);
            laid.push_back(old.place);
        }
        for (TDetailPainterInk& text : texts) {
            const auto crosses = [&text](const QRect& place) { return place.intersects(text.place); };
            if (text.shown && std::any_of(laid.begin(), laid.end(), crosses))
                text.shown = false;
        }
    }

    qint64 frame_ = -1;
    std::array<std::vector<TRow>, 2> rows_;
};

TDetailPainter::TDetailPainter() : texts_(std::make_unique<TTextCache>()), shown_(std::make_unique<TShownRows>()) {}

TDetailPainter::~TDetailPainter() = default;

void TDetailPainter::ForgetTexts() { texts_->Clear(); }

// Draws cell texts on one line, vertically centred, cut with an ellipsis
// when too wide; the role font and colour reach the painter only when a
// text is not yet in the cache.
class TDetailPainter::TCellPen {
public:
    // Texts are copied into buffer at their cell's place shifted as the part is, within clip.
    TCellPen(QPainter& painter, const TPaintScene& scene, TTextCache& texts, const TDetailPainterLines& frame,
             QPoint shift, const QRect& clip)
        : painter_(painter),
          scene_(scene),
          texts_(texts),
          frame_(frame),
          shift_(shift),
          clip_(clip)
    {
    }

    // Where the text's ink lands over the cell's background colour, which
    // it is copied onto; nothing for a blank text.
    TDetailPainterInk Place(const TRowRectItem& cell, const QString& text, const QColor& background)
    {
        if (text.isEmpty())
            return {};
        const QRect& rect = cell.ARect;
        const TTextCache::TText* rendered = &Rendered(cell, background, text);
        if (rendered->box.width() > rect.width()) {
            ApplyFont(cell);
            const QString elided = painter_.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
            rendered = &Rendered(cell, background, elided);
        }
        const QSize box = rendered->box;
        int x = rect.left();
        if (cell.Alignment == TAlignment::taRightJustify)
            x = rect.right() + 1 - box.width();
        else if (cell.Alignment == TAlignment::taCenter)
            x = rect.left() + (rect.width() - box.width()) / 2;
        if (rendered->ink.isNull())
            return {};
        const QPoint at = QPoint(x, rect.top() + (rect.height() - box.height()) / 2) + rendered->inkAt + shift_;
        // The ink stays in its cell: the rows around keep their pixels when this row changes.
        const QRect place = QRect(at, rendered->ink.size()).intersected(clip_).intersected(rect.translated(shift_));
        return {place, at, rendered->ink, rendered->ink.cacheKey() >> 32};
    }

    // An opaque text image needs no blending: its lines are copied, which
    // spares the paint engine's work per call on a page of a thousand cells.
    void Put(const TDetailPainterInk& ink) const
    {
        const QRect& area = ink.place;
        if (area.isEmpty())
            return;
        const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* from =
                reinterpret_cast<const QRgb*>(ink.image.constScanLine(y - ink.at.y())) + (area.left() - ink.at.x());
            std::memcpy(frame_.Line(y) + area.left(), from, bytes);
        }
    }

private:
    const TTextCache::TText& Rendered(const TRowRectItem& cell, const QColor& background, const QString& text)
    {
        if (const TTextCache::TText* cached = texts_.Find(cell.FontIndex, cell.aColor, background, text))
            return *cached;
        ApplyFont(cell);
        return texts_.Render(cell.FontIndex, cell.aColor, background, text, painter_);
    }

    void ApplyFont(const TRowRectItem& cell)
    {
        if (const auto& role = scene_.fonts[cell.FontIndex]) {
            role->ApplyTo(painter_, cell.aColor);
        } else {
            painter_.setFont(scene_.font);
            painter_.setPen(palettehub::toQColor(cell.aColor));
        }
    }

    QPainter& painter_;
    const TPaintScene& scene_;
    TTextCache& texts_;
    const TDetailPainterLines& frame_;
    QPoint shift_;
    QRect clip_;
};

// Row by row, so that a row's strip of the buffer stays in the cache while
// its background and its cells are written.
void TDetailPainter::DrawFixCol(QImage& buffer, const QRect& area, const TPaintScene& scene, const TRows& rows)
{
    constexpr TShownRows::TPart shownPart = TShownRows::Fixed;
    const TDetailColors& colors = scene.colors;
    const TDetailPainterPart part = DetailPainterPartOf(area, scene.titleHeight, 0, buffer);
    shown_->Begin(buffer);
    QPainter painter(&buffer);
    painter.setClipRect(part.clip);
    if (!rows) {
        DetailPainterBands(painter, part, scene);
        shown_->Truncate(shownPart, DetailPainterRowCount(scene.cells));
    }
    const TDetailPainterLines frame(buffer);
    TCellPen pen(painter, scene, *texts_, frame, part.shift, part.clip);
    const QColor lowLight = palettehub::toQColor(colors.FLowLightColor);
    const QColor highLight = palettehub::toQColor(colors.FHighLightColor);
    const QColor underLine = palettehub::toQColor(colors.FUnderLineColor);
    const int columns = std::min(scene.fixedCols, static_cast<int>(scene.cells.size()));
    std::vector<TDetailPainterInk> texts;
    for (const int row : DetailPainterRows(scene.cells, rows)) {
        const bool codeNull = IsCodeNull(scene.cells, row, scene.kind);
        texts.clear();
        for (int col = 0; col < columns && !codeNull; ++col) {
            const TRowRectItem& cell = scene.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
            texts.push_back(pen.Place(cell, DisplayText(cell), row % 2 == 1 ? highLight : lowLight));
        }
        shown_->Lay(painter, frame, shownPart, row, DetailPainterBackdropOf(part, scene, row, 0, columns), texts);
        for (const TDetailPainterInk& text : texts) {
            if (!text.shown)
                pen.Put(text);
            shown_->Drawn(shownPart, row, text);
        }
        if (codeNull)
            continue;
        const auto drawn = [&](const QRect& place) {
            shown_->Drawn(shownPart, row, place.intersected(part.clip));
        };
        const TRowDecor& decor = scene.decors[static_cast<std::size_t>(row)];
        for (int col = 0; col < columns; ++col) {
            const TRowRectItem& cell = scene.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
            const QRect rect = cell.ARect.translated(part.shift);
            if (cell.Marked() && !cell.Flag)
                drawn(DetailPainterUnderline(painter, rect, underLine));
            const QImage& mine = scene.pictures.FMineImage;
            if (decor.mine && cell.ColName == DetailPainterNameCaption && !mine.isNull()) {
                const QPoint at(rect.right() + 1 - mine.width() - scene.pictures.infoWidth - 4,
                                rect.top() + (rect.height() - mine.height()) / 2);
                painter.drawImage(at, mine);
                drawn(QRect(at, mine.size()));
            }
            const QImage& star = scene.pictures.FStarImage;
            if (cell.ColName == DetailPainterRatingCaption && !star.isNull())
                drawn(DetailPainterStars(painter, rect, part.clip, decor.stars, star));
        }
    }
}

void TDetailPainter::DrawCol(QImage& buffer, const QRect& area, const TPaintScene& scene, const TRows& rows)
{
    constexpr TShownRows::TPart shownPart = TShownRows::Movable;
    const TDetailColors& colors = scene.colors;
    const TDetailPainterPart part =
        DetailPainterPartOf(area, scene.titleHeight, scene.moveOffset + area.left(), buffer);
    shown_->Begin(buffer);
    QPainter painter(&buffer);
    painter.setClipRect(part.clip);
    if (!rows) {
        DetailPainterBands(painter, part, scene);
        shown_->Truncate(shownPart, DetailPainterRowCount(scene.cells));
    }
    const TDetailPainterLines frame(buffer);
    TCellPen pen(painter, scene, *texts_, frame, part.shift, part.clip);
    const QColor lowLight = palettehub::toQColor(colors.FLowLightColor);
    const QColor highLight = palettehub::toQColor(colors.FHighLightColor);
    const QColor changed = palettehub::toQColor(colors.FSecQuotesdxChang);
    const QColor underLine = palettehub::toQColor(colors.FUnderLineColor);
    const int last = std::min(scene.lastCol, static_cast<int>(scene.cells.size()));
    std::vector<int> shown;
    for (int col = scene.fixedCols; col < last; ++col) {
        const TRowRectItems& column = scene.cells[static_cast<std::size_t>(col)];
        if (!column.empty() && DetailPainterShown(column.front().ARect, part))
            shown.push_back(col);
    }
    std::vector<TDetailPainterInk> texts;
    for (const int row : DetailPainterRows(scene.cells, rows)) {
        const bool codeNull = IsCodeNull(scene.cells, row, scene.kind);
        TDetailPainterBackdrop backdrop = DetailPainterBackdropOf(part, scene, row, scene.fixedCols, last);
        backdrop.flash = changed.rgb();
        for (const int col : shown) {
            const TRowRectItem& cell = scene.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
            if (cell.Flag && !codeNull)
                backdrop.flashes.push_back(cell.ARect.translated(part.shift).intersected(part.clip));
        }
        texts.clear();
        for (std::size_t at = 0; at < shown.size() && !codeNull; ++at) {
            const TRowRectItem& cell = scene.cells[static_cast<std::size_t>(shown[at])][static_cast<std::size_t>(row)];
            texts.push_back(pen.Place(cell, cell.Value, cell.Flag ? changed : row % 2 == 1 ? highLight : lowLight));
        }
        shown_->Lay(painter, frame, shownPart, row, std::move(backdrop), texts);
        for (const TDetailPainterInk& text : texts) {
            if (!text.shown)
                pen.Put(text);
            shown_->Drawn(shownPart, row, text);
        }
        for (const int col : shown) {
            const TRowRectItem& cell = scene.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
            if (cell.Marked() && !codeNull) {
                const QRect line = DetailPainterUnderline(painter, cell.ARect.translated(part.shift), underLine);
                shown_->Drawn(shownPart, row, line.intersected(part.clip));
            }
        }
    }
}

}  // namespace SectorQuotes
