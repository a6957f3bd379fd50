#include "SectorQuotes/table/DetailPainter.h"

#include "SectorQuotes/table/CellFacts.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace SectorQuotes {

namespace {

// Boards whose securities have no information mines: world indices, Hong
// Kong, futures and foreign exchange.
bool DetailPainterBoardHasMines(int boardId)
{
    return !(boardId == 110 || boardId == 1200 || boardId == 1201 || (boardId >= 1301 && boardId <= 1306) ||
             (boardId >= 1401 && boardId <= 1405) || boardId == 1500);
}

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

// The backgrounds of the part: the part's colour, and the zebra colour of
// odd rows across the cells of columns [firstCol, lastCol). Each pixel is
// written once. Then the painter is readied for cell coordinates.
void DetailPainterPrepare(QPainter& painter, const TDetailPainterPart& part, const TPaintScene& scene,
                          const std::vector<int>& rows, bool whole, int firstCol, int lastCol)
{
    const QColor lowLight = palettehub::toQColor(scene.colors.FLowLightColor);
    const QColor highLight = palettehub::toQColor(scene.colors.FHighLightColor);
    const TDrawRow& cells = scene.cells;
    lastCol = std::min(lastCol, static_cast<int>(cells.size()));
    if (whole) {
        // Above and below the rows; the rows' strips follow.
        const QRect first = part.RowStrip(cells, 0);
        const QRect last = part.RowStrip(cells, DetailPainterRowCount(cells) - 1);
        if (first.isEmpty()) {
            painter.fillRect(part.clip, lowLight);
        } else {
            painter.fillRect(QRect(part.clip.topLeft(), QPoint(part.clip.right(), first.top() - 1)), lowLight);
            painter.fillRect(QRect(QPoint(part.clip.left(), last.bottom() + 1), part.clip.bottomRight()), lowLight);
        }
    }
    for (const int row : rows) {
        const QRect strip = part.RowStrip(cells, row);
        if (strip.isEmpty())
            continue;
        if (row % 2 == 0 || firstCol >= lastCol || IsCodeNull(cells, row, scene.kind)) {
            painter.fillRect(strip, lowLight);
            continue;
        }
        const int spanLeft = cells[static_cast<std::size_t>(firstCol)][static_cast<std::size_t>(row)].ARect.left();
        const int spanRight = cells[static_cast<std::size_t>(lastCol - 1)][static_cast<std::size_t>(row)].ARect.right();
        const QRect span = QRect(QPoint(spanLeft + part.shift.x(), strip.top()),
                                 QPoint(spanRight + part.shift.x(), strip.bottom()))
                               .intersected(strip);
        if (span.isEmpty()) {  // the cells are scrolled away
            painter.fillRect(strip, lowLight);
            continue;
        }
        painter.fillRect(QRect(strip.topLeft(), QPoint(span.left() - 1, strip.bottom())), lowLight);
        painter.fillRect(QRect(QPoint(span.right() + 1, strip.top()), strip.bottomRight()), lowLight);
        painter.fillRect(span, highLight);
    }
    painter.setClipRect(part.clip);
    painter.translate(part.shift);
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
    const bool mines = DetailPainterBoardHasMines(boardId);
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

    const QImage& Rendered(TFontIndex font, palettehub::TColor color, const QColor& background, const QString& text,
                           const QPainter& painter)
    {
        const TKey key{text, font, color, background.rgb()};
        if (const auto found = texts_.constFind(key); found != texts_.cend())
            return *found;
        if (texts_.size() >= MaxTexts)
            texts_.clear();
        return *texts_.insert(key, Render(text, painter.font(), painter.pen().color(), background));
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

// Applies role fonts and colours only when they change, and draws cell texts
// on one line, vertically centred, cut with an ellipsis when too wide.
class TDetailPainter::TCellPen {
public:
    // Texts are copied into buffer, shifted and clipped as the part is.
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

    // After the painter's pen was used for something else.
    void Forget() { applied_ = false; }

    void Apply(const TRowRectItem& cell)
    {
        if (applied_ && font_ == cell.FontIndex && color_ == cell.aColor)
            return;
        applied_ = true;
        font_ = cell.FontIndex;
        color_ = cell.aColor;
        if (const auto& role = scene_.fonts[cell.FontIndex]) {
            role->ApplyTo(painter_, cell.aColor);
        } else {
            painter_.setFont(scene_.font);
            painter_.setPen(palettehub::toQColor(cell.aColor));
        }
    }

    // The text over the cell's background colour, which it is copied onto.
    void Text(const QRect& rect, const QString& text, TAlignment alignment, const QColor& background)
    {
        if (text.isEmpty())
            return;
        const QImage* rendered = &texts_.Rendered(font_, color_, background, text, painter_);
        if (rendered->width() > rect.width()) {
            const QString elided = painter_.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
            rendered = &texts_.Rendered(font_, color_, background, elided, painter_);
        }
        int x = rect.left();
        if (alignment == TAlignment::taRightJustify)
            x = rect.right() + 1 - rendered->width();
        else if (alignment == TAlignment::taCenter)
            x = rect.left() + (rect.width() - rendered->width()) / 2;
        Copy(*rendered, QPoint(x, rect.top() + (rect.height() - rendered->height()) / 2));
    }

private:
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
    bool applied_ = false;
    TFontIndex font_ = fiDefault;
    palettehub::TColor color_ = 0;
};

void TDetailPainter::DrawFixCol(QImage& buffer, const QRect& area, const TPaintScene& scene, const TRows& rows)
{
    const TDetailColors& colors = scene.colors;
    const std::vector<int> paintRows = DetailPainterRows(scene.cells, rows);
    const TDetailPainterPart part = DetailPainterPartOf(area, scene.titleHeight, 0, buffer);
    {
        QPainter painter(&buffer);
        const int columns = std::min(scene.fixedCols, static_cast<int>(scene.cells.size()));
        DetailPainterPrepare(painter, part, scene, paintRows, !rows, 0, columns);
        TCellPen pen(painter, scene, *texts_, buffer, part.shift, part.clip);
        const QColor lowLight = palettehub::toQColor(colors.FLowLightColor);
        const QColor highLight = palettehub::toQColor(colors.FHighLightColor);
        const QColor underLine = palettehub::toQColor(colors.FUnderLineColor);
        for (int col = 0; col < columns; ++col) {
            for (const int row : paintRows) {
                if (IsCodeNull(scene.cells, row, scene.kind))
                    continue;
                TRowRectItem& cell = scene.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
                const QRect& rect = cell.ARect;
                pen.Apply(cell);
                const TRowDecor& decor = scene.decors[static_cast<std::size_t>(row)];
                const bool nameColumn = cell.ColName == DetailPainterNameCaption;
                pen.Text(rect, DisplayText(cell), cell.Alignment, row % 2 == 1 ? highLight : lowLight);
                if (cell.Marked() && !cell.Flag) {
                    painter.setPen(underLine);
                    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
                    pen.Forget();
                }
                const QImage& mine = scene.pictures.FMineImage;
                if (nameColumn && decor.mine && !mine.isNull()) {
                    const int x = rect.right() + 1 - mine.width() - scene.pictures.infoWidth - 4;
                    painter.drawImage(x, rect.top() + (rect.height() - mine.height()) / 2, mine);
                }
                const QImage& star = scene.pictures.FStarImage;
                if (cell.ColName == DetailPainterRatingCaption && !star.isNull()) {
                    for (int i = 0; i < decor.stars; ++i)
                        painter.drawImage(rect.left() + 8 + i * star.width(),
                                          rect.top() + (rect.height() - star.height()) / 2, star);
                }
            }
        }
    }
}

void TDetailPainter::DrawCol(QImage& buffer, const QRect& area, const TPaintScene& scene, const TRows& rows)
{
    const TDetailColors& colors = scene.colors;
    const std::vector<int> paintRows = DetailPainterRows(scene.cells, rows);
    const TDetailPainterPart part =
        DetailPainterPartOf(area, scene.titleHeight, scene.moveOffset + area.left(), buffer);
    {
        QPainter painter(&buffer);
        const int last = std::min(scene.lastCol, static_cast<int>(scene.cells.size()));
        DetailPainterPrepare(painter, part, scene, paintRows, !rows, scene.fixedCols, last);
        TCellPen pen(painter, scene, *texts_, buffer, part.shift, part.clip);
        const QColor lowLight = palettehub::toQColor(colors.FLowLightColor);
        const QColor highLight = palettehub::toQColor(colors.FHighLightColor);
        const QColor changed = palettehub::toQColor(colors.FSecQuotesdxChang);
        const QColor underLine = palettehub::toQColor(colors.FUnderLineColor);
        for (int col = scene.fixedCols; col < last; ++col) {
            const TRowRectItems& column = scene.cells[static_cast<std::size_t>(col)];
            if (column.empty() || !DetailPainterShown(column.front().ARect, part))
                continue;
            for (const int row : paintRows) {
                if (IsCodeNull(scene.cells, row, scene.kind))
                    continue;
                const TRowRectItem& cell = scene.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
                const QRect& rect = cell.ARect;
                if (cell.Flag)
                    painter.fillRect(rect, changed);
                pen.Apply(cell);
                pen.Text(rect, cell.Value, cell.Alignment, cell.Flag ? changed : row % 2 == 1 ? highLight : lowLight);
                if (cell.Marked()) {
                    painter.setPen(underLine);
                    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
                    pen.Forget();
                }
            }
        }
    }
}

}  // namespace SectorQuotes
