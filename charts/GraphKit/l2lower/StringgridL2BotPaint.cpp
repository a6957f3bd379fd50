// The cells of the level-2 lower grid: the tab column, the titles and the
// bodies of the three views.
#include "GraphKit/l2lower/StringgridL2Bot.h"

#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/gridbase/detail/GuardedHandler.h"
#include "GraphKit/l2lower/L2QueueRules.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorShare100/DigitUtils.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace GraphKit {

namespace {

using ZorControl::BottomEdge;
using ZorControl::EdgeRect;
using ZorControl::RightEdge;
using ZorShare100::TDigitUtils;
namespace Canvas = ZorControl::Canvas;

}  // namespace

// The pen set here stays on the canvas afterwards, which later calls without a colour of their own
// depend on; drawQueueTitle draws its numbers that way.
void TStringgridL2Bot::textIn(QPainter& canvas, int x, int y, const QString& value, TColor color)
{
    canvas.setPen(ZorControl::colorOf(color));
    ZorControl::textOut(canvas, x, y, value);
}

void TStringgridL2Bot::textRight(QPainter& canvas, int right, int y, const QString& value, TColor color)
{
    canvas.setPen(ZorControl::colorOf(color));
    Canvas::TextOutRight(canvas, right, value, y);
}

QString TStringgridL2Bot::timeText(std::int32_t time) { return TDigitUtils::FmtDateTime(time, false, u':'); }

// Column 0 is the tab strip. Other columns belong to a half found by halfAtColumn, whose row 0 is
// the title and whose other rows are the body; a column with no half gets only the dividing line.
void TStringgridL2Bot::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState)
{
    GuardedHandler(UnitName, "DrawCell", [&] {
        SetMiniCaptionFont(colors_.Normal);
        if (col == 0) {
            drawTabColumn(rect, row);
        } else if (THalf* half = halfAtColumn(col)) {
            if (row == 0) {
                drawTitle(*half, rect);
            } else {
                drawBody(*half, rect);
                // The lines come after drawBody because its fill and image would cover them. They
                // depend on the view of sale_, whichever half is being drawn.
                if (sale_.view == vwQueue)
                    drawQueueRowLines(rect);
            }
        }
        // Drawn last, since the body fill covers the cell from its left edge and would wipe the
        // divider.
        Canvas::VertLine(Canvas(), rect.left(), col == buy_.column ? colors_.GridLine : colors_.HighlightBK,
                         rect.top(), BottomEdge(rect));
    });
}

// Both rows draw the whole strip.
void TStringgridL2Bot::drawTabColumn(const QRect& rect, int row)
{
    // The strip is laid out by the height of the whole grid, not by rect: half splits it between
    // the upper queue tab and the lower huge-bill tab, so rect gives only the horizontal position.
    QPainter& canvas = Canvas();
    const int half = height() / 2;
    // The fill starts at y 1, so the top border drawn during row 0 survives when row 1 repaints
    // the strip.
    Canvas::FillRect(canvas, EdgeRect(rect.left() + 1, 1, RightEdge(rect), height()), ZorControl::tcolorOf(GetColor()));
    if (row == 0) {
        Canvas::HorzLine(canvas, rect.left(), colors_.Border, RightEdge(rect), 0);
        Canvas::VertLine(canvas, rect.left(), colors_.Border, 0, height());
    }
    // At most one half of the strip is highlighted; when sale_ shows the drawn bills neither is,
    // and both keep the plain background.
    if (sale_.view == vwQueue)
        Canvas::FillRect(canvas, EdgeRect(rect.left() + 1, 1, TabColumnWidth, half), colors_.HighlightBK);
    else if (sale_.view == vwHugeBills)
        Canvas::FillRect(canvas, EdgeRect(rect.left() + 1, half, TabColumnWidth, height()), colors_.HighlightBK);
    const int x = rect.left() + TabCaptionLeft;
    drawTabCaption(x, QueueTabTop, "委", "托", sale_.view == vwQueue,
                   EdgeRect(x, QueueTabTop, x + TabBoxWidth, QueueTabBoxBottom));
    drawTabCaption(x, HugeTabTop, "大", "单", sale_.view == vwHugeBills || buy_.view == vwHugeBills,
                   EdgeRect(x, HugeTabBoxTop, x + TabBoxWidth, HugeTabBoxBottom));
}

void TStringgridL2Bot::drawTabCaption(int x, int y, const char* first, const char* second, bool active,
                                      const QRect& box)
{
    // An active tab keeps the selected colour even under the mouse; the hover colour applies only
    // to an inactive tab whose box contains pointer_.
    const TColor color = active ? colors_.SelectText
                         : box.contains(pointer_) ? colors_.MouseOnTabFontColor
                                                  : colors_.Normal;
    textIn(Canvas(), x, y, QString::fromUtf8(first), color);
    textIn(Canvas(), x, y + TabCaptionStep, QString::fromUtf8(second), color);
}

void TStringgridL2Bot::drawTitle(THalf& half, const QRect& rect)
{
    Canvas::HorzLine(Canvas(), rect.left(), colors_.Border, RightEdge(rect), rect.top());
    // The fill is inset by one pixel at the left and top, which leaves room for the divider from
    // DrawCell and keeps the border line just drawn.
    Canvas::FillRect(Canvas(), rect.adjusted(1, 1, 0, 0), colors_.TitleBarBK);
    // Cleared on each title paint and set again only when drawLink really draws the link, so a
    // half that changes view or becomes too narrow keeps no old link rectangle.
    half.link = {};
    if (half.view == vwQueue) {
        drawQueueTitle(half, rect);
        return;
    }
    // A view other than the three known ones yields a null header and an empty title bar.
    const char* header = half.view == vwDrawnBills ? half.drawnCaption
                         : half.view == vwHugeBills ? half.hugeCaption
                                                    : nullptr;
    if (header)
        textIn(Canvas(), rect.left() + 8, rect.top() + TextTop, QString::fromUtf8(header), colors_.Highlight);
}

// "委卖队列 (" count "笔" average "手/笔 )", the numbers right-aligned in fields
// of four digits.
void TStringgridL2Bot::drawQueueTitle(THalf& half, const QRect& rect)
{
    QPainter& canvas = Canvas();
    const int y = rect.top() + TextTop;
    const int digits = 4 * ZorControl::textWidth(canvas, QStringLiteral("0"));
    const QString caption = QString::fromUtf8(half.queueCaption);
    textIn(canvas, rect.left() + 5, y, caption, colors_.Highlight);
    const int countRight = rect.left() + 5 + ZorControl::textWidth(canvas, caption) + digits + 5;
    // The count comes from the front entry of the queue alone, and an empty queue shows 0.
    const std::int32_t orders = half.queue.empty() ? 0 : half.queue.front().OrderCount;
    Canvas::TextOutRight(canvas, countRight, QString::number(orders), y);
    ZorControl::textOut(canvas, countRight, y, QString::fromUtf8("笔"));
    const int averageRight = countRight + ZorControl::textWidth(canvas, QString::fromUtf8("笔")) + digits + 20;
    // An empty queue is not filtered out before this call, so AverageHandsPerOrder has to cope
    // with one.
    const std::int64_t average = L2Queue::AverageHandsPerOrder(half.queue, half.total, L2Queue::CurrentHandSize());
    Canvas::TextOutRight(canvas, averageRight, TDigitUtils::FmtVolume(double(average)), y);
    const QString tail = QString::fromUtf8("手/笔 )");
    ZorControl::textOut(canvas, averageRight, y, tail);
    drawLink(half, rect, averageRight + ZorControl::textWidth(canvas, tail));
}

// titleRight is where the title text ends. drawTitle has already cleared half.link, so both early
// returns leave the half without a link.
void TStringgridL2Bot::drawLink(THalf& half, const QRect& rect, int titleRight)
{
    if (!linkActive_)
        return;
    QPainter& canvas = Canvas();
    const ZorControl::Canvas::TSavedState saved(canvas);
    QFont font = canvas.font();
    font.setUnderline(true);
    // The underlined font is set before measuring, so the width and height below belong to the
    // text as drawn.
    canvas.setFont(font);
    const QString link = QString::fromUtf8("逐笔委托");
    const int right = RightEdge(rect) - LinkRightMargin;
    const int left = right - ZorControl::textWidth(canvas, link);
    // The link is dropped rather than overlapped with the title. If it would end at x 290 and is
    // 48 wide, it starts at 242: a title ending at 242 still allows it, one ending at 243 does
    // not.
    if (left < titleRight)
        return;
    textRight(canvas, right, rect.top() + TextTop, link, colors_.Highlight);
    half.link = EdgeRect(left, rect.top() + TextTop, right, rect.top() + TextTop + Canvas::TextHeight(canvas, link));
}

void TStringgridL2Bot::drawBody(THalf& half, const QRect& rect)
{
    Canvas::FillRect(Canvas(), rect, ZorControl::tcolorOf(GetColor()));
    switch (half.view) {
    case vwQueue: {
        if (half.queue.empty() || half.queueImage.isNull())
            return;
        const std::int64_t top = std::int64_t{firstShownLine(half)} * lineHeight_;
        const int sourceTop = static_cast<int>(std::min<std::int64_t>(top, half.queueImage.height()));
        Canvas().drawImage(rect.topLeft(), half.queueImage,
                           QRect(0, sourceTop, std::min(half.queueImage.width(), rect.width()),
                                 std::min(half.queueImage.height() - sourceTop, rect.height())));
        return;
    }
    case vwDrawnBills: drawDrawnBills(half, rect); return;
    case vwHugeBills:
        // Without the active flag the body stays blank, so the scroll bar is hidden as well.
        if (numOneHugeActive_)
            drawHugeBills(half, rect);
        else
            HideScrollBar();
        return;
    default: return;
    }
}

// Shared by both bill lists: shown picks the items and drawRow paints one at the given y.
// Positions count only the shown items, so they match the scroll bar. With position 2 and items A,
// B, C, D where B is not shown, A is 0, C is 1, and D, at 2, becomes the top row.
template <typename Item, typename Shown, typename DrawRow>
void TStringgridL2Bot::drawListRows(const THalf& half, const QRect& rect, const std::vector<Item>& items, Shown shown,
                                    DrawRow drawRow)
{
    const bool scrolled = half.bar && !half.bar->isHidden();
    const int skipped = scrolled ? half.bar->GetPosition() : 0;
    // While the bar is shown, its maximum is also the index of the last row that may be drawn;
    // without it only the cell height sets the limit.
    const int last = scrolled ? half.bar->GetMax() : std::numeric_limits<int>::max();
    int index = -1;
    int y = rect.top() + TextTop;
    for (const Item& item : items) {
        // The order of the two tests matters: index advances only when the item is shown.
        if (!shown(item) || ++index < skipped)
            continue;
        // A row that would cross the bottom edge is left out whole, and the walk ends there.
        if (index > last || y + lineHeight_ > BottomEdge(rect))
            return;
        drawRow(item, y);
        y += lineHeight_;
    }
}

void TStringgridL2Bot::drawDrawnBills(const THalf& half, const QRect& rect)
{
    QPainter& canvas = Canvas();
    const int left = rect.left();
    // Both halves draw from the one drawnBills_ list, each keeping the bills of its own direction.
    const auto ofSide = [&half](const TUIBillDrawn& bill) { return bill.Direction == half.direction; };
    drawListRows(half, rect, drawnBills_, ofSide, [&](const TUIBillDrawn& bill, int y) {
        textIn(canvas, left + 8, y, bill.Name, colors_.Normal);
        textRight(canvas, left + 116, y, timeText(bill.Time), colors_.Normal);
        textRight(canvas, left + 174, y, timeText(bill.OrderTime), colors_.Normal);
        textRight(canvas, left + 228, y, TDigitUtils::FmtPrice(bill.Price),
                  THQDrawColor::ColorByPriceEx(bill.Price, bill.RefPrice));
        // The volume column needs its right end strictly inside the cell: a right edge 276 pixels
        // from the left drops it, 277 shows it.
        if (left + 276 < RightEdge(rect))
            textRight(canvas, left + 276, y, TDigitUtils::FmtVolume(L2Queue::CappedHands(bill.Volume)),
                      colors_.Volume2);
    });
}

void TStringgridL2Bot::drawHugeBills(const THalf& half, const QRect& rect)
{
    QPainter& canvas = Canvas();
    const int left = rect.left();
    // The bills are already kept per half, so no direction test is needed. Prices are coloured
    // against preClose_, not against a reference carried by the bill as in drawDrawnBills.
    drawListRows(half, rect, half.hugeBills, L2Queue::IsListedHugeBill, [&](const TUIDayDealHugeBill& bill, int y) {
        textRight(canvas, left + 48, y, QString::fromUtf8(bill.Kind == 1 ? "特大单" : "大单"), colors_.Normal);
        textRight(canvas, left + 120, y, timeText(bill.Time), colors_.Normal);
        textRight(canvas, left + 190, y, TDigitUtils::FmtPrice(bill.Price),
                  THQDrawColor::ColorByPriceEx(bill.Price, preClose_));
        textRight(canvas, left + 276, y, TDigitUtils::FmtVolume(bill.Volume), colors_.Volume2);
    });
}

void TStringgridL2Bot::drawQueueRowLines(const QRect& rect)
{
    // Only whole lines count: 170 pixels below the title with lines of 16 give 10, the last at
    // 160. lineHeight_ must not be zero; a grid shorter than its title draws none.
    const int lines = (height() - TitleHeight) / lineHeight_;
    Canvas::TLineBatch batch(Canvas(), Canvas::ThinPen(colors_.RowLine));
    for (int k = 1; k <= lines; ++k) {
        const int y = TitleHeight + k * lineHeight_;
        batch.AddWindowsLine({rect.left(), y}, {RightEdge(rect), y});
    }
}

// Paints on the canvas it is given, not on the grid's own. LayOutFlatQueue assigns each label and
// volume a row and a cell, and this turns them into pixels.
void TStringgridL2Bot::BDrawNumOne(QPainter& canvas, const QRect& rect, std::vector<std::int32_t>& volumes,
                                   const std::vector<float>& prices)
{
    constexpr int Indent = 4;
    const int cellWidth = std::max(0, (GetColWidths(1) - 2) / L2Queue::VolumesPerLine);
    for (const L2Queue::TFlatQueueCell& cell : L2Queue::LayOutFlatQueue(volumes)) {
        const int x = rect.left() + Indent + cell.cell * cellWidth;
        const int y = rect.top() + cell.row * lineHeight_;
        if (cell.kind == L2Queue::TFlatQueueCell::fcLevel) {
            textIn(canvas, x, y, LevelLabel(B_NUMS, std::size_t(cell.level)), colors_.Normal);
            // A level beyond the end of prices shows its label without a price.
            if (std::size_t(cell.level) < prices.size()) {
                const float price = prices[std::size_t(cell.level)];
                // The price takes the cell to the right of the label, so the layout must keep that
                // cell free.
                textIn(canvas, x + cellWidth, y, classlib::format(u"%3.2f", {double(price)}),
                       THQDrawColor::ColorByPriceEx(price, preClose_));
            }
            continue;
        }
        // The first volume of a row is padded to four characters and the others to five, which
        // leaves a gap between neighbours: 37 becomes two spaces and 37, or three spaces and 37.
        const QString text = classlib::format(cell.firstInRow ? u"%4d" : u"%5d", {cell.volume});
        textIn(canvas, x, y, text, colors_.Volume2);
    }
}

void TStringgridL2Bot::DrawDrawnBillEx(QPainter& canvas, const QRect& rect, const TUIDayDealHugeBillDynArray& bills)
{
    constexpr int FirstRowOffset = 32;
    constexpr int RowStep = 16;
    constexpr int TextLeftInset = 20;
    constexpr int VolumeRightInset = 32;
    // These kind numbers differ from those in drawHugeBills, where 1 is the largest, so the two
    // wordings cannot be shared.
    const auto kindWord = [](std::int32_t kind) {
        switch (kind) {
        case 3: return QStringLiteral("特大");
        case 2: return QStringLiteral("大单");
        case 1: return QStringLiteral("中单");
        default: return QStringLiteral("小单");
        }
    };
    long long y = rect.top() + FirstRowOffset;
    for (const TUIDayDealHugeBill& bill : bills) {
        // Checked before y is cast and advanced, so each y passed on fits an int. With rect.top()
        // 0 the rows start at 32, 48, 64 and so on.
        if (y > std::numeric_limits<int>::max() - RowStep)
            break;
        // An eight-character stamp gets two leading spaces, which separate it from the kind word.
        const QString stamp = TDigitUtils::FmtDateTime(bill.Stamp, true, u':').rightJustified(10);
        textIn(canvas, rect.left() + TextLeftInset, int(y), kindWord(bill.Kind) + stamp, colors_.Normal);
        textRight(canvas, RightEdge(rect) - VolumeRightInset, int(y), classlib::format(u"%10d", {bill.Volume}),
                  colors_.Volume2);
        y += RowStep;
    }
}

}  // namespace GraphKit
