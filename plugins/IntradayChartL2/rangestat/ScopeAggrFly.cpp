/*
 * Paints a floating one-column table of big-order figures and their bars. SetBillValues stores the
 * figures and invalidates the grid; the grid then calls sgrdBaseDrawCell for its cells, and
 * drawRow turns the row number into a group and a line within it. Group figures are derived from
 * the stored array at paint time, so nothing has to be kept in step with it. Key presses reach
 * FormKeyPress from the window itself or through the event filter on the grid.
 */
#include "IntradayChartL2/rangestat/ScopeAggrFly.h"

#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/infogrids/ScopeAggrParts.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace IntradayChartL2 {

namespace {

using namespace GraphKit;

constexpr ZorControl::TColor ScopeFlyLime = 0x00FF00;
constexpr ZorControl::TColor ScopeFlyCaptionBack = 0x555555;
constexpr int ScopeFlyRowCount = 19;
// Bars are 25 wide, which leaves 23 pixels between them. With the left margin of 6 they start at
// 6, 54, 102 and 150, and the last ends at 175 within the initial width of 200.
constexpr int ScopeFlyBarStep = 48;
// Room for the bar row's figure and the share above the tallest bar.
constexpr int ScopeFlyBarMargin = 28;
constexpr QSize ScopeFlySize{200, 500};

void ScopeFlyText(QPainter& canvas, const QRect& cell, int x, int y, const QString& text)
{
    ZorControl::textOut(canvas, cell.left() + x, cell.top() + y, text);
}

// A bar of the pole picture's half at column: the picture's first row at its
// top, its last at its bottom, the rows between stretched over the rest.
void DrawScopeFlyPole(QPainter& canvas, const QImage& pole, int column, const QRect& bar)
{
    // The edge rows are copied unscaled so that the frame keeps its thickness at any height. With
    // a picture of 50 rows, last is 49 and rows 1 to 48 are stretched. A bar 2 high gets just the
    // two edge rows, and one 1 high just the top row.
    const int last = pole.height() - 1;
    if (bar.height() > 2)
        canvas.drawImage(bar.adjusted(0, 1, 0, -1), pole, QRect(column, 1, bar.width(), last - 1));
    canvas.drawImage(bar.topLeft(), pole, QRect(column, 0, bar.width(), 1));
    if (bar.height() > 1)
        canvas.drawImage(bar.bottomLeft(), pole, QRect(column, last, bar.width(), 1));
}

}  // namespace

TfmScopeAggr::TfmScopeAggr(QWidget* owner)
    : TfmBaseFly(owner),
      FImage1(ScopeAggrPolePicture()),
      FHighlighColor(ZorControl::clYellow),
      FNormalColor(ZorControl::clWhite),
      FUpColor(ZorControl::clRed),
      FDownColor(ScopeFlyLime)
{
    setObjectName(QStringLiteral("fmScopeAggr"));
    sgrdBase().SetColCount(1);
    sgrdBase().SetRowCount(ScopeFlyRowCount);
    // The grid receives the key presses while it has the focus, so Escape has to be caught there
    // as well as in keyPressEvent.
    sgrdBase().installEventFilter(this);
    resize(ScopeFlySize);
    // Qt puts off the resize event of a window not yet shown, so the column is fitted here too.
    sgrdBase().SetColWidths(0, width());
    const QDate today = classlib::chinaToday();
    SetBillValues(today, today, {});
    // Needs the row count and the window height set above.
    AdjustSpace();
}

void TfmScopeAggr::SetBillValues(const QDate& ADate, const QDate& BDate, const TBillFigures& figures)
{
    // The distance between the dates, whichever comes first: 1 March to 5 March gives 4, and a
    // single day gives 0.
    FDays = int(std::abs(ADate.daysTo(BDate)));
    FPeriodText = ScopeRangeText(ADate, BDate);
    FFigures = figures;
    // Painting reads the stored figures, so the new ones appear only once the grid is redrawn.
    sgrdBase().InvalidateGrid();
}

TfmScopeAggr::TSizeFigures TfmScopeAggr::GroupFigures(int group) const
{
    // Elements 0 to 3 are copied as buy and 4 to 7 as sell; the last three play no part in the
    // groups.
    TScopeSizeFigures buy{};
    TScopeSizeFigures sell{};
    std::copy_n(FFigures.begin(), SizeCount, buy.begin());
    std::copy_n(FFigures.begin() + SizeCount, SizeCount, sell.begin());
    return ScopeGroupFigures(group, buy, sell);
}

void TfmScopeAggr::AdjustSpace()
{
    // The heights are worked out from the window's height at this moment, so a later change of
    // height needs another call.
    const std::vector<int> heights = ScopeRowHeights(sgrdBase().GetRowCount(), sgrdBase().GetDefaultRowHeight(), height());
    for (std::size_t row = 0; row < heights.size(); ++row)
        sgrdBase().SetRowHeights(int(row), heights[row]);
}

bool TfmScopeAggr::FormKeyPress(QKeyEvent& event)
{
    if (event.key() != Qt::Key_Escape)
        return false;
    // Hidden rather than destroyed, so the figures are still there when it is shown again.
    hide();
    event.accept();
    return true;
}

bool TfmScopeAggr::eventFilter(QObject* watched, QEvent* event)
{
    // False for any key but Escape lets the grid handle it as usual. The base class's filter does
    // not see the grid's key presses.
    if (watched == &sgrdBase() && event->type() == QEvent::KeyPress)
        return FormKeyPress(*static_cast<QKeyEvent*>(event));
    return TfmBaseFly::eventFilter(watched, event);
}

void TfmScopeAggr::keyPressEvent(QKeyEvent* event)
{
    if (!FormKeyPress(*event))
        TfmBaseFly::keyPressEvent(event);
}

void TfmScopeAggr::resizeEvent(QResizeEvent* event)
{
    TfmBaseFly::resizeEvent(event);
    // Only the column follows the new size here; the rows keep the heights AdjustSpace last gave
    // them.
    sgrdBase().SetColWidths(0, width());
}

void TfmScopeAggr::sgrdBaseDrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    // The base class draws first, so the row's text and bars come on top of its cell. The font and
    // colour are set again for each cell, because the lines below the title set no text colour of
    // their own.
    TfmBaseFly::sgrdBaseDrawCell(col, row, rect, state);
    TSGridExBase::SetCanvasCaptionFont(sgrdBase().Canvas(), TSGridExBase::NormalCaptionSize, FNormalColor);
    drawRow(row, rect);
}

void TfmScopeAggr::drawRow(int row, const QRect& rect)
{
    QPainter& canvas = sgrdBase().Canvas();
    if (row == 0) {
        canvas.setPen(ZorControl::colorOf(FHighlighColor));
        ScopeFlyText(canvas, rect, 6, 4, classlib::format(u"大单区域统计(%D天)：", {FDays}));
        return;
    }
    const int group = (row - 1) / ScopeRowsPerGroup;
    switch ((row - 1) % ScopeRowsPerGroup) {
    case 0: drawGroupCaption(group, rect); break;
    case 1: ScopeFlyText(canvas, rect, 1, 2, FPeriodText); break;
    case ScopeBarLine: drawBars(group, rect); break;
    case 3: ScopeFlyText(canvas, rect, 8, 2, ScopeSizeCaptions(u"%6S%6S%6S%6S")); break;
    default: break;
    }
}

void TfmScopeAggr::drawGroupCaption(int group, const QRect& rect)
{
    QPainter& canvas = sgrdBase().Canvas();
    const int right = ZorControl::RightEdge(rect);
    ZorControl::Canvas::HorzLine(canvas, rect.left(), LineColor(), right, rect.top());
    ZorControl::Canvas::HorzLine(canvas, rect.left(), LineColor(), right, ZorControl::BottomEdge(rect) - 1);
    // Inset by one pixel on each side, so the line along the top stays visible although the fill
    // comes after it.
    ZorControl::Canvas::FillRect(canvas, rect.adjusted(1, 1, -1, -1), ScopeFlyCaptionBack);
    ScopeFlyText(canvas, rect, 6, 2, ScopeGroupName(group));
    ScopeFlyText(canvas, rect, 130, 2, QStringLiteral("单位：手"));
}

// Each bar stands against the largest size of its group. The net group may
// hold figures below 0: bars and shares go by the figures' sizes, so that a
// net sale stands as a sell bar as tall as its volume warrants.
void TfmScopeAggr::drawBars(int group, const QRect& rect)
{
    QPainter& canvas = sgrdBase().Canvas();
    // The last stored figure does not depend on the group, so the same number stands in each bar
    // row.
    ScopeFlyText(canvas, rect, 6, 0, QString::number(FFigures[10]));
    const TSizeFigures figures = GroupFigures(group);
    // Net figures of 300, -600, 150 and 0 give a max of 600 and shares of 50, 100, 25 and 0
    // percent.
    std::int64_t max = 0;
    for (const std::int64_t figure : figures)
        max = std::max(max, std::abs(figure));
    const int bottom = ZorControl::BottomEdge(rect);
    for (int i = 0; i < SizeCount; ++i) {
        const std::int64_t figure = figures[std::size_t(i)];
        const double size = double(std::abs(figure));
        // A row 128 high leaves 100 for the bars after the margin of 28.
        const int h = ScopeBarHeight(size, double(max), rect.height() - ScopeFlyBarMargin);
        const int x = rect.left() + 6 + ScopeFlyBarStep * i;
        // A group with all figures 0 would divide by zero here, so its shares are set to 0.
        const double share = max == 0 ? 0.0 : size / double(max) * 100;
        ZorControl::textOut(canvas, x, bottom - h - 14, ScopeShareText(share, QStringLiteral("%")));
        // The signed figure picks the picture's column, since size has lost the sign that tells a
        // net sale from a net purchase. A bar without height leaves only its share text.
        if (h > 0)
            DrawScopeFlyPole(canvas, FImage1, ScopePoleColumn(group, figure), QRect(x, bottom - h, BarWidth, h));
    }
}

}  // namespace IntradayChartL2
