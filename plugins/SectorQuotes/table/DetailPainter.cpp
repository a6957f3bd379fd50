#include "SectorQuotes/table/DetailPainter.h"

#include "SectorQuotes/data/Boards.h"
#include "SectorQuotes/table/CellFacts.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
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

// A row's background across the part: the zebra colour of an odd row over
// the cells of columns [firstCol, lastCol), the part's colour elsewhere.
// Each pixel is written once.
void DetailPainterRowBackground(QPainter& painter, const TDetailPainterPart& part, const TPaintScene& scene, int row,
                                int firstCol, int lastCol)
{
    const QColor lowLight = palettehub::toQColor(scene.colors.FLowLightColor);
    const TDrawRow& cells = scene.cells;
    const QRect strip = part.RowStrip(cells, row);
    if (strip.isEmpty())
        return;
    if (row % 2 == 0 || firstCol >= lastCol || IsCodeNull(cells, row, scene.kind)) {
        painter.fillRect(strip, lowLight);
        return;
    }
    const int spanLeft = cells[static_cast<std::size_t>(firstCol)][static_cast<std::size_t>(row)].ARect.left();
    const int spanRight = cells[static_cast<std::size_t>(lastCol - 1)][static_cast<std::size_t>(row)].ARect.right();
    const QRect span =
        QRect(QPoint(spanLeft + part.shift.x(), strip.top()), QPoint(spanRight + part.shift.x(), strip.bottom()))
            .intersected(strip);
    if (span.isEmpty()) {  // the cells are scrolled away
        painter.fillRect(strip, lowLight);
        return;
    }
    painter.fillRect(QRect(strip.topLeft(), QPoint(span.left() - 1, strip.bottom())), lowLight);
    painter.fillRect(QRect(QPoint(span.right() + 1, strip.top()), strip.bottomRight()), lowLight);
    painter.fillRect(span, palettehub::toQColor(scene.colors.FHighLightColor));
}

void DetailPainterUnderline(QPainter& painter, const QRect& cell, const QColor& color)
{
    painter.setPen(color);
    painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
}

// A rating's stars side by side from the cell's left; the rating is
// downloaded data, so the stars stop at the cell's right edge however many
// it claims.
void DetailPainterStars(QPainter& painter, const QRect& cell, const QRect& partClip, int stars, const QImage& star)
{
    const QRect shown = cell.intersected(partClip);
    if (shown.isEmpty())
        return;
    const int top = cell.top() + (cell.height() - star.height()) / 2;
    painter.save();
    painter.setClipRect(shown);
    for (int i = 0, x = cell.left() + 8; i < stars && x <= cell.right(); ++i, x += star.width())
        painter.drawImage(x, top, star);
    painter.restore();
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
class TDetailPainter::TTextCache {
public:
    static constexpr int MaxTexts = 4096;

    const QImage* Find(TFontIndex font, palettehub::TColor color, const QColor& background, const QString& text) const
    {
        const auto found = texts_.constFind(TKey{text, font, color, background.rgb()});
        return found == texts_.cend() ? nullptr : &*found;
    }

    // Renders in the painter's font and pen colour, which are the role's.
    const QImage& Render(TFontIndex font, palettehub::TColor color, const QColor& background, const QString& text,
                         const QPainter& painter)
    {
        if (texts_.size() >= MaxTexts)
            texts_.clear();
        return *texts_.insert(TKey{text, font, color, background.rgb()},
                              Render(text, painter.font(), painter.pen().color(), background));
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

    static QImage Render(const QString& text, const QFont& font, const QColor& color, const QColor& background)
    {
        const QFontMetrics metrics(font);
        QImage image(std::max(metrics.horizontalAdvance(text), 1), std::max(metrics.height(), 1),
                     QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(0, metrics.ascent(), text);
        return image;
    }

    QHash<TKey, QImage> texts_;
};

TDetailPainter::TDetailPainter() : texts_(std::make_unique<TTextCache>()) {}

TDetailPainter::~TDetailPainter() = default;

void TDetailPainter::ForgetTexts() { texts_->Clear(); }

// Draws cell texts on one line, vertically centred, cut with an ellipsis
// when too wide; the role font and colour reach the painter only when a
// text is not yet in the cache.
class TDetailPainter::TCellPen {
public:
    // Texts are copied into buffer at their cell's place shifted as the part is, within clip.
    TCellPen(QPainter& painter, const TPaintScene& scene, TTextCache& texts, QImage& buffer, QPoint shift,
             const QRect& clip)
        : painter_(painter),
          scene_(scene),
          texts_(texts),
          bits_(buffer.bits()),
          bytesPerLine_(buffer.bytesPerLine()),
          shift_(shift),
          clip_(clip)
    {
    }

    // The text over the cell's background colour, which it is copied onto.
    void Text(const TRowRectItem& cell, const QString& text, const QColor& background)
    {
        if (text.isEmpty())
            return;
        const QRect& rect = cell.ARect;
        const QImage* rendered = &Rendered(cell, background, text);
        if (rendered->width() > rect.width()) {
            ApplyFont(cell);
            const QString elided = painter_.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
            rendered = &Rendered(cell, background, elided);
        }
        int x = rect.left();
        if (cell.Alignment == TAlignment::taRightJustify)
            x = rect.right() + 1 - rendered->width();
        else if (cell.Alignment == TAlignment::taCenter)
            x = rect.left() + (rect.width() - rendered->width()) / 2;
        Copy(*rendered, QPoint(x, rect.top() + (rect.height() - rendered->height()) / 2));
    }

private:
    const QImage& Rendered(const TRowRectItem& cell, const QColor& background, const QString& text)
    {
        if (const QImage* cached = texts_.Find(cell.FontIndex, cell.aColor, background, text))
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

    // An opaque text image needs no blending: its lines are copied, which
    // spares the paint engine's work per call on a page of a thousand cells.
    void Copy(const QImage& image, QPoint at)
    {
        const QRect target(at + shift_, image.size());
        const QRect area = target.intersected(clip_);
        if (area.isEmpty())
            return;
        const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y - target.top())) +
                               (area.left() - target.left());
            std::memcpy(bits_ + static_cast<qsizetype>(y) * bytesPerLine_ + area.left() * sizeof(QRgb), from, bytes);
        }
    }

    QPainter& painter_;
    const TPaintScene& scene_;
    TTextCache& texts_;
    uchar* bits_;
    qsizetype bytesPerLine_;
    QPoint shift_;
    QRect clip_;
};

// Row by row, so that a row's strip of the buffer stays in the cache while
// its background and its cells are written.
void TDetailPainter::DrawFixCol(QImage& buffer, const QRect& area, const TPaintScene& scene, const TRows& rows)
{
    const TDetailColors& colors = scene.colors;
    const TDetailPainterPart part = DetailPainterPartOf(area, scene.titleHeight, 0, buffer);
    QPainter painter(&buffer);
    painter.setClipRect(part.clip);
    if (!rows)
        DetailPainterBands(painter, part, scene);
    TCellPen pen(painter, scene, *texts_, buffer, part.shift, part.clip);
    const QColor lowLight = palettehub::toQColor(colors.FLowLightColor);
    const QColor highLight = palettehub::toQColor(colors.FHighLightColor);
    const QColor underLine = palettehub::toQColor(colors.FUnderLineColor);
    const int columns = std::min(scene.fixedCols, static_cast<int>(scene.cells.size()));
    for (const int row : DetailPainterRows(scene.cells, rows)) {
        DetailPainterRowBackground(painter, part, scene, row, 0, columns);
        if (IsCodeNull(scene.cells, row, scene.kind))
            continue;
        const TRowDecor& decor = scene.decors[static_cast<std::size_t>(row)];
        for (int col = 0; col < columns; ++col) {
            const TRowRectItem& cell = scene.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
            const QRect rect = cell.ARect.translated(part.shift);
            pen.Text(cell, DisplayText(cell), row % 2 == 1 ? highLight : lowLight);
            if (cell.Marked() && !cell.Flag)
                DetailPainterUnderline(painter, rect, underLine);
            const QImage& mine = scene.pictures.FMineImage;
            if (decor.mine && cell.ColName == DetailPainterNameCaption && !mine.isNull()) {
                const int x = rect.right() + 1 - mine.width() - scene.pictures.infoWidth - 4;
                painter.drawImage(x, rect.top() + (rect.height() - mine.height()) / 2, mine);
            }
            const QImage& star = scene.pictures.FStarImage;
            if (cell.ColName == DetailPainterRatingCaption && !star.isNull())
                DetailPainterStars(painter, rect, part.clip, decor.stars, star);
        }
    }
}

void TDetailPainter::DrawCol(QImage& buffer, const QRect& area, const TPaintScene& scene, const TRows& rows)
{
    const TDetailColors& colors = scene.colors;
    const TDetailPainterPart part =
        DetailPainterPartOf(area, scene.titleHeight, scene.moveOffset + area.left(), buffer);
    QPainter painter(&buffer);
    painter.setClipRect(part.clip);
    if (!rows)
        DetailPainterBands(painter, part, scene);
    TCellPen pen(painter, scene, *texts_, buffer, part.shift, part.clip);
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
    for (const int row : DetailPainterRows(scene.cells, rows)) {
        DetailPainterRowBackground(painter, part, scene, row, scene.fixedCols, last);
        if (IsCodeNull(scene.cells, row, scene.kind))
            continue;
        for (const int col : shown) {
            const TRowRectItem& cell = scene.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
            const QRect rect = cell.ARect.translated(part.shift);
            if (cell.Flag)
                painter.fillRect(rect, changed);
            pen.Text(cell, cell.Value, cell.Flag ? changed : row % 2 == 1 ? highLight : lowLight);
            if (cell.Marked())
                DetailPainterUnderline(painter, rect, underLine);
        }
    }
}

}  // namespace SectorQuotes
