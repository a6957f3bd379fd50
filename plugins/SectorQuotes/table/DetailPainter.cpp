#include "SectorQuotes/table/DetailPainter.h"

#include "SectorQuotes/table/CellFacts.h"

#include <QPainter>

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

Qt::Alignment DetailPainterAlignFlags(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight;
    case TAlignment::taCenter:
        return Qt::AlignHCenter;
    case TAlignment::taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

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

// The strip of a row in the part's bitmap; empty when the page has no such row.
QRect DetailPainterRowStrip(const TDrawRow& cells, int row, const QRect& area)
{
    if (cells.empty() || row >= DetailPainterRowCount(cells))
        return {};
    const QRect& cell = cells[0][static_cast<std::size_t>(row)].ARect;
    return {area.left(), cell.top(), area.width(), cell.height()};
}

// Sizes the bitmap and clears what is painted afresh.
void DetailPainterPrepare(QImage& bitmap, const QRect& area, const QColor& background, const TDrawRow& cells,
                          const std::vector<int>& rows, bool whole)
{
    const QSize size(std::max(area.right() + 1, 1), std::max(area.bottom() + 1, 1));
    if (bitmap.size() != size) {
        bitmap = QImage(size, QImage::Format_RGB32);
        whole = true;
    }
    if (whole) {
        bitmap.fill(background);
        return;
    }
    QPainter painter(&bitmap);
    for (const int row : rows)
        painter.fillRect(DetailPainterRowStrip(cells, row, area), background);
}

// Copies the bitmap, or the rows' strips of it, into the frame buffer;
// sourceX is where the part starts in its bitmap.
void DetailPainterCompose(const QImage& bitmap, const QRect& area, int sourceX, int titleHeight, QImage& buffer,
                          const TDrawRow& cells, const std::vector<int>& rows, bool whole)
{
    QPainter painter(&buffer);
    const QPoint target(area.left(), area.top() + titleHeight);
    if (whole) {
        painter.drawImage(target, bitmap, QRect(sourceX, 0, area.right() + 1, area.bottom() + 1));
        return;
    }
    for (const int row : rows) {
        const QRect strip = DetailPainterRowStrip(cells, row, area);
        if (!strip.isEmpty())
            painter.drawImage(QPoint(target.x(), target.y() + strip.top()), bitmap,
                              QRect(sourceX, strip.top(), area.right() + 1, strip.height()));
    }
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

// Applies role fonts and colours only when they change, and draws cell texts
// on one line, vertically centred, cut with an ellipsis when too wide.
class TDetailPainter::TCellPen {
public:
    TCellPen(QPainter& painter, const TPaintScene& scene) : painter_(painter), scene_(scene) {}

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
        const QFontMetrics metrics = painter_.fontMetrics();
        const bool fits = metrics.horizontalAdvance(text) <= rect.width();
        painter_.drawText(rect, DetailPainterAlignFlags(alignment) | Qt::AlignVCenter | Qt::TextSingleLine,
                          fits ? text : metrics.elidedText(text, Qt::ElideRight, rect.width()));
    }

private:
    QPainter& painter_;
    const TPaintScene& scene_;
    bool applied_ = false;
    TFontIndex font_ = fiDefault;
    palettehub::TColor color_ = 0;
};

void TDetailPainter::DrawFixCol(QImage& bitmap, const QRect& area, QImage& buffer, const TPaintScene& scene,
                                const TRows& rows)
{
    const TDetailColors& colors = scene.colors;
    const std::vector<int> paintRows = DetailPainterRows(scene.cells, rows);
    DetailPainterPrepare(bitmap, area, palettehub::toQColor(colors.FLowLightColor), scene.cells, paintRows, !rows);
    {
        QPainter painter(&bitmap);
        TCellPen pen(painter, scene);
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
    DetailPainterCompose(bitmap, area, 0, scene.titleHeight, buffer, scene.cells, paintRows, !rows);
}

void TDetailPainter::DrawCol(QImage& bitmap, const QRect& area, QImage& buffer, const TPaintScene& scene,
                             const TRows& rows)
{
    const TDetailColors& colors = scene.colors;
    const std::vector<int> paintRows = DetailPainterRows(scene.cells, rows);
    DetailPainterPrepare(bitmap, area, palettehub::toQColor(colors.FLowLightColor), scene.cells, paintRows, !rows);
    {
        QPainter painter(&bitmap);
        TCellPen pen(painter, scene);
        const QColor highLight = palettehub::toQColor(colors.FHighLightColor);
        const QColor changed = palettehub::toQColor(colors.FSecQuotesdxChang);
        const QColor underLine = palettehub::toQColor(colors.FUnderLineColor);
        const int last = std::min(scene.lastCol, static_cast<int>(scene.cells.size()));
        for (int col = scene.fixedCols; col < last; ++col) {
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
    DetailPainterCompose(bitmap, area, scene.moveOffset + area.left(), scene.titleHeight, buffer, scene.cells,
                         paintRows, !rows);
}

}  // namespace SectorQuotes
