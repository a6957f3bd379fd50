/*
 * Keeps, scrolls and paints the short-line alerts, together with their arrows and title. The list
 * owns the entries and the index of the first one shown, which setting entries, pressing an arrow
 * and painting can each change. The arrows keep separate rectangles for hitting and drawing, both
 * set by Layout, which needs the pictures' sizes and so must run before a press or paint can find
 * them. Painting first works out the rows, which also corrects the first index, then draws each
 * row from its entry.
 */
#include "GraphKit/pricepanel/ShortLines.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/gridbase/SGridExBase.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/quote/l2cells/L2CellTexts.h"
#include "ZorShare100/UnitTables.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace GraphKit {

namespace {

constexpr ZorControl::TColor ShortLineKey = 0xFF00FF;
constexpr int ShortLineArrowRightGap = 3;
constexpr int ShortLineArrowTop = 2;
constexpr int ShortLineArrowGap = 2;
constexpr int ShortLineFirstY = 8;
constexpr int ShortLineTimeX = 4;
constexpr int ShortLineTextX = 42;
constexpr int ShortLineKindX = 95;
constexpr int ShortLineVolumeRightGap = 17;

// The sum is made in 64 bits and clamped afterwards, so coordinates near the int limits do not
// overflow.
int ShortLineOffset(int base, std::int64_t by) { return ZorControl::ClampToInt(base + by); }

QRect PressedArrowRect(const QRect& rect) { return rect.translated(1, 1); }

}  // namespace

QString ShortLineVolumeText(float shares)
{
    // The conversion to double comes before the division, so the division adds no float rounding;
    // 250000 shares become 2500 hands.
    return ZorShare100::formatInUnit(u"########0", double(shares) / 100, ZorShare100::UnitTables::PanelVolumes);
}

// ---- arrows

TShortLineArrows::TShortLineArrows()
    : color_(ZorControl::clRed)
{
    // SetColor returns early for the colour already held, so the first pictures must be built
    // here.
    BuildPictures();
}

void TShortLineArrows::SetColor(ZorControl::TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    BuildPictures();
}

void TShortLineArrows::BuildPictures()
{
    ZorControl::TScrollTriangles triangles = ZorControl::scrollTriangles(color_);
    up_ = std::move(triangles.up);
    down_ = std::move(triangles.down);
}

void TShortLineArrows::Layout(const QRect& list)
{
    // With a list 200 wide from 0 and a picture 9 wide, left is 200 - 9 - 3 = 188. Both arrows
    // share this left edge, taken from the up picture.
    const int left = ShortLineOffset(list.left(), std::int64_t(list.width()) - up_.width() - ShortLineArrowRightGap);
    upRect_ = QRect(QPoint(left, ShortLineOffset(list.top(), ShortLineArrowTop)), up_.size());
    downRect_ = QRect(QPoint(left, ShortLineOffset(upRect_.top(), std::int64_t(up_.height()) + ShortLineArrowGap)),
                      down_.size());
    // Copies the new hit rectangles into the drawing ones; without it the arrows would be painted
    // at their former place.
    Release();
}

TShortLineArrow TShortLineArrows::HitTest(const QPoint& point) const
{
    if (upRect_.contains(point))
        return TShortLineArrow::Up;
    return downRect_.contains(point) ? TShortLineArrow::Down : TShortLineArrow::None;
}

void TShortLineArrows::Press(TShortLineArrow arrow)
{
    // Both drawing rectangles are set each time, so pressing one arrow lets go of the other. The
    // hit rectangles do not move with the press.
    upDrawRect_ = arrow == TShortLineArrow::Up ? PressedArrowRect(upRect_) : upRect_;
    downDrawRect_ = arrow == TShortLineArrow::Down ? PressedArrowRect(downRect_) : downRect_;
}

void TShortLineArrows::Release() { Press(TShortLineArrow::None); }

void TShortLineArrows::Paint(QPainter& canvas) const
{
    ZorControl::drawTransparent(canvas, upDrawRect_, up_, ShortLineKey);
    ZorControl::drawTransparent(canvas, downDrawRect_, down_, ShortLineKey);
}

// ---- list

void TShortLineList::SetEntries(const TUIBillShortLineDynArray& entries, int listHeight)
{
    entries_ = entries;
    // With 18-pixel lines and a height of 180 the capacity is 10: 20 entries start at 10, while 11
    // entries do not scroll yet and start at 0.
    top_ = Scrolls(listHeight) ? static_cast<int>(entries_.size()) - Capacity(listHeight) : 0;
}

void TShortLineList::Clear()
{
    // The first index is left alone; an empty list does not scroll, so the next Rows sets it to 0.
    entries_.clear();
}

void TShortLineList::SetLineHeight(int value)
{
    if (value >= 1)
        lineHeight_ = value;
}

int TShortLineList::Capacity(int listHeight) const { return std::max(0, listHeight / lineHeight_); }

bool TShortLineList::Scrolls(int listHeight) const
{
    return static_cast<std::int64_t>(entries_.size()) > std::int64_t(Capacity(listHeight)) + 1;
}

bool TShortLineList::Press(const QPoint& point)
{
    const TShortLineArrow arrow = arrows_.HitTest(point);
    if (arrow == TShortLineArrow::None)
        return false;
    arrows_.Press(arrow);
    // Scrolling down may go on until the last entry stands alone at the top. For an empty list
    // last is 0, which keeps the index from going negative.
    const int last = std::max(0, static_cast<int>(entries_.size()) - 1);
    top_ = arrow == TShortLineArrow::Up ? std::max(0, top_ - 1) : std::min(last, top_ + 1);
    return true;
}

int TShortLineList::EntryAt(const QRect& list, int y) const
{
    const std::int64_t offset = std::int64_t(y) - list.top();
    // Must be tested before the division, which rounds towards zero: -5 / 18 is 0 and would name
    // the top entry for a point above the list.
    if (offset < 0)
        return -1;
    // With the first index at 5 and 18-pixel lines, an offset of 40 gives 40 / 18 + 5 = 7.
    const std::int64_t entry = offset / lineHeight_ + std::max(0, top_);
    return entry < static_cast<std::int64_t>(entries_.size()) ? static_cast<int>(entry) : -1;
}

void TShortLineList::FitTop(int listHeight)
{
    // A list that stops scrolling, for instance because it grew taller, goes back to its first
    // entry.
    top_ = Scrolls(listHeight) ? std::max(0, top_) : 0;
}

std::vector<TShortLineRow> TShortLineList::Rows(const QRect& list)
{
    FitTop(list.height());
    std::vector<TShortLineRow> rows;
    const std::int64_t bottom = std::int64_t(list.top()) + list.height();
    std::int64_t y = std::int64_t(list.top()) + ShortLineFirstY;
    for (int entry = top_; entry < static_cast<int>(entries_.size()); ++entry, y += lineHeight_) {
        rows.push_back({entry, ZorControl::ClampToInt(y)});
        // Tested after the row is added, so one row past the bottom is included. For a list at 0
        // with height 60 the rows are at 8, 26, 44 and 62, and 62 ends the loop.
        if (y > bottom)
            break;
    }
    return rows;
}

void TShortLineList::Paint(QPainter& canvas, const QRect& list, const TPanelColors& colors)
{
    const std::vector<TShortLineRow> rows = Rows(list);
    if (Scrolls(list.height()))
        arrows_.Paint(canvas);
    const auto x = [&list](std::int64_t fromLeft) { return ShortLineOffset(list.left(), fromLeft); };
    const int right = x(std::int64_t(list.width()) - ShortLineVolumeRightGap);
    for (const TShortLineRow& row : rows) {
        const TUIBillShortLine& e = entries_[row.entry];
        // Set again for each row, because the row before leaves the pen in the volume colour.
        TSGridExBase::SetCanvasMiniCaptionFont(canvas, colors.Normal);
        ZorControl::textOut(canvas, x(ShortLineTimeX), row.y, ZorControl::shortLineTimeText(e.Moment));
        ZorControl::textOut(canvas, x(ShortLineTextX), row.y, e.CodeName);
        canvas.setPen(ZorControl::colorOf(PanelColorOf(colors, ZorControl::shortLineKindColor(e.Kind))));
        ZorControl::textOut(canvas, x(ShortLineKindX), row.y, ZorControl::shortLineKindCaption(e.Kind));
        canvas.setPen(ZorControl::colorOf(colors.Volume2));
        TextOutRight(canvas, right, ShortLineOffset(row.y, -1), ShortLineVolumeText(e.Volume));
    }
}

// ---- title

void TShortLineTitle::Paint(QPainter& canvas, const QRect& cell, const QImage& icon, ZorControl::TColor panelColor,
                            const TPanelColors& colors, const TPanelForm& form)
{
    canvas.fillRect(cell.adjusted(1, 0, 0, -1), ZorControl::colorOf(panelColor));
    TSGridExBase::SetCanvasCaptionFont(canvas, TSGridExBase::NormalCaptionSize, colors.TitleText);
    QFont bold = canvas.font();
    bold.setBold(true);
    canvas.setFont(bold);
    const int x = ShortLineOffset(cell.left(), form.shortLineTitleX);
    ZorControl::textOut(canvas, x, cell.top(), QStringLiteral("短线出击"));
    // The form's vertical shift applies to the drawn picture alone; IconRect, which clicks are
    // tested against, stays unshifted.
    if (ZorControl::hasPicture(icon))
        ZorControl::drawTransparent(canvas, IconRect(cell, icon).translated(0, form.shortLineIconDy), icon,
                                    ShortLineKey);
}

QRect TShortLineTitle::IconRect(const QRect& cell, const QImage& icon)
{
    // A 16-pixel icon in a cell 200 wide from 0 starts at 183 and leaves one pixel free at the
    // right.
    const int left = ShortLineOffset(cell.left(), std::int64_t(cell.width()) - icon.width() - 1);
    return QRect(QPoint(left, cell.top()), icon.size());
}

}  // namespace GraphKit
