#include "SectorQuotes/table/DetailPainter.h"

#include "SectorQuotes/table/CellFacts.h"

#include <QHash>
#include <QPainter>
#include <QStaticText>

#include <algorithm>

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

// Clears what is painted afresh and readies the painter for cell coordinates.
void DetailPainterPrepare(QPainter& painter, const TDetailPainterPart& part, const QColor& background,
                          const TDrawRow& cells, const std::vector<int>& rows, bool whole)
{
    if (whole) {
        painter.fillRect(part.clip, background);
    } else {
        for (const int row : rows)
            painter.fillRect(part.RowStrip(cells, row), background);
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
                decors[row].stars = facts.InvestRate(column[row].CodeNum.trimmed().toInt());
        }
        if (column.front().ColName != DetailPainterNameCaption)
            continue;
        for (std::size_t row = 0; row < column.size(); ++row) {
            TRowRectItem& cell = column[row];
            bool readable = false;
            const int code = cell.CodeNum.trimmed().toInt(&readable);
            const int codeNum = readable ? code : 1;
            if (facts.IsSz(codeNum))
                cell.PreName = facts.PreName(codeNum);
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

// Cell texts laid out once per role font and kept while they recur, as most
// cells show the same text paint after paint.
class TDetailPainter::TTextCache {
public:
    static constexpr int MaxTexts = 8192;

    const QStaticText& Shaped(TFontIndex font, const QString& text, const QFont& painterFont)
    {
        auto& texts = texts_[font];
        if (const auto found = texts.constFind(text); found != texts.cend())
            return *found;
        if (texts.size() >= MaxTexts)
            texts.clear();
        QStaticText shaped(text);
        shaped.setTextFormat(Qt::PlainText);
        shaped.prepare(QTransform(), painterFont);
        return *texts.insert(text, shaped);
    }

    void Clear()
    {
        for (auto& texts : texts_)
            texts.clear();
    }

private:
    std::array<QHash<QString, QStaticText>, FontIndexCount> texts_;
};

TDetailPainter::TDetailPainter() : texts_(std::make_unique<TTextCache>()) {}

TDetailPainter::~TDetailPainter() = default;

void TDetailPainter::ForgetTexts() { texts_->Clear(); }

// Applies role fonts and colours only when they change, and draws cell texts
// on one line, vertically centred, cut with an ellipsis when too wide.
class TDetailPainter::TCellPen {
public:
    TCellPen(QPainter& painter, const TPaintScene& scene, TTextCache& texts)
        : painter_(painter), scene_(scene), texts_(texts)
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

    void Text(const QRect& rect, const QString& text, TAlignment alignment)
    {
        if (text.isEmpty())
            return;
        const QStaticText* shaped = &texts_.Shaped(font_, text, painter_.font());
        QSizeF size = shaped->size();
        if (size.width() > rect.width()) {
            const QString elided = painter_.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
            shaped = &texts_.Shaped(font_, elided, painter_.font());
            size = shaped->size();
        }
        qreal x = rect.left();
        if (alignment == TAlignment::taRightJustify)
            x = rect.right() + 1 - size.width();
        else if (alignment == TAlignment::taCenter)
            x = rect.left() + (rect.width() - size.width()) / 2;
        painter_.drawStaticText(QPointF(x, rect.top() + (rect.height() - size.height()) / 2), *shaped);
    }

private:
    QPainter& painter_;
    const TPaintScene& scene_;
    TTextCache& texts_;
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
        DetailPainterPrepare(painter, part, palettehub::toQColor(colors.FLowLightColor), scene.cells, paintRows, !rows);
        TCellPen pen(painter, scene, *texts_);
        const QColor highLight = palettehub::toQColor(colors.FHighLightColor);
        const QColor underLine = palettehub::toQColor(colors.FUnderLineColor);
        const int columns = std::min(scene.fixedCols, static_cast<int>(scene.cells.size()));
        for (int col = 0; col < columns; ++col) {
            for (const int row : paintRows) {
                if (IsCodeNull(scene.cells, row, scene.kind))
                    continue;
                TRowRectItem& cell = scene.cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
                const QRect& rect = cell.ARect;
                if (row % 2 == 1)
                    painter.fillRect(rect, highLight);
                if (cell.Marked() && !cell.Flag) {
                    painter.setPen(underLine);
                    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
                    pen.Forget();
                }
                pen.Apply(cell);
                const TRowDecor& decor = scene.decors[static_cast<std::size_t>(row)];
                const bool nameColumn = cell.ColName == DetailPainterNameCaption;
                pen.Text(rect, DisplayText(cell), cell.Alignment);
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
    const TDetailPainterPart part = DetailPainterPartOf(area, scene.titleHeight, scene.moveOffset + area.left(), buffer);
    {
        QPainter painter(&buffer);
        DetailPainterPrepare(painter, part, palettehub::toQColor(colors.FLowLightColor), scene.cells, paintRows, !rows);
        TCellPen pen(painter, scene, *texts_);
        const QColor highLight = palettehub::toQColor(colors.FHighLightColor);
        const QColor changed = palettehub::toQColor(colors.FSecQuotesdxChang);
        const QColor underLine = palettehub::toQColor(colors.FUnderLineColor);
        const int last = std::min(scene.lastCol, static_cast<int>(scene.cells.size()));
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
                else if (row % 2 == 1)
                    painter.fillRect(rect, highLight);
                if (cell.Marked()) {
                    painter.setPen(underLine);
                    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
                    pen.Forget();
                }
                pen.Apply(cell);
                pen.Text(rect, cell.Value, cell.Alignment);
            }
        }
    }
}

}  // namespace SectorQuotes
