/*
 * Builds a frameless window filled by one grid and lets the user drag it by the first row. The
 * grid calls back for each cell, which descendants can extend by overriding sgrdBaseDrawCell.
 * Mouse events reach the window through an event filter on the grid's viewport. Moves choose the
 * cursor, and a press starts a drag only while that cursor is the hand, so the two handlers share
 * the grid's cursor as their state.
 */
#include "IntradayChartL2/rangestat/BaseFly.h"

#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/infogrids/SGridExDragBase.h"
#include "GraphKit/infogrids/GridOuterLines.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QWindow>

namespace IntradayChartL2 {

namespace {

// Names the routine in the report of an exception, so that a failing handler can be told apart.
template <typename Body>
void RunBaseFlyGuarded(const char* routine, Body&& body)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("IntradayChartL2"), QStringLiteral("wnBaseFly"),
                                 QString::fromLatin1(routine), std::forward<Body>(body));
}

}  // namespace

Qt::CursorShape FlyGridCursor(QPoint at, int row, int gridWidth, int firstRowHeight, Qt::CursorShape current)
{
    // For a grid 166 wide with a first row of 20, the grab area has the edges 2, 2, 164 and 16.
    if (row == 0)
        return ZorControl::EdgeRect(2, 2, gridWidth - 2, firstRowHeight - 4).contains(at) ? Qt::PointingHandCursor
                                                                                           : Qt::ArrowCursor;
    // Only the hand is taken back, so a cursor set by other code survives in the lower rows.
    return current == Qt::PointingHandCursor ? Qt::ArrowCursor : current;
}

TfmBaseFly::TfmBaseFly(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FGrid(new GraphKit::TSGridExBase(this)),
      FLineColor(GraphKit::TSGridExDragBase::FrameColor())
{
    setObjectName(QStringLiteral("fmBaseFly"));
    FGrid->setObjectName(QStringLiteral("sgrdBase"));
    FGrid->SetFixedRows(0);
    FGrid->SetFixedCols(0);
    FGrid->SetColCount(2);
    FGrid->SetDefaultRowHeight(RowHeight);
    FGrid->SetColWidths(0, 89);
    FGrid->SetColWidths(1, 77);
    // The call is virtual and made at paint time, so a descendant's override is the one that runs.
    FGrid->SetOnDrawCell([this](QObject*, int col, int row, const QRect& rect, classlib::TGridDrawState state) {
        RunBaseFlyGuarded("sgrdBaseDrawCell", [&] { sgrdBaseDrawCell(col, row, rect, state); });
    });
    // The viewport receives the mouse events, not the grid widget itself, so the filter has to sit
    // there.
    FGrid->viewport()->installEventFilter(this);
    // The width is the sum of the two column widths, 166, and the height that of the rows the grid
    // has at this moment.
    resize(89 + 77, FGrid->GetRowCount() * RowHeight);
    FGrid->setGeometry(rect());
}

// The grid is a child widget, which Qt deletes with the window.
TfmBaseFly::~TfmBaseFly() = default;

void TfmBaseFly::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A hidden window gets its resize event only when shown: the grid follows here as well.
    FGrid->setGeometry(rect());
}

void TfmBaseFly::SetColor(ZorControl::TColor value)
{
    FColor = value;
    FGrid->InvalidateGrid();
}

void TfmBaseFly::sgrdBaseDrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState)
{
    QPainter& canvas = FGrid->Canvas();
    ZorControl::Canvas::FillRect(canvas, rect, FColor);
    // Drawn after the fill, which would otherwise cover the lines.
    GraphKit::DrawGridOuterLines(canvas, rect, col, row, FGrid->GetColCount(), FGrid->GetRowCount(), FLineColor);
}

bool TfmBaseFly::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FGrid->viewport())
        return QWidget::eventFilter(watched, event);
    // Stays false for moves and for presses that start no drag, so the grid still handles those
    // events. True stops the press from reaching it.
    bool moving = false;
    if (event->type() == QEvent::MouseMove)
        RunBaseFlyGuarded("sgrdBaseMouseMove",
                          [&] { sgrdBaseMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint()); });
    else if (event->type() == QEvent::MouseButtonPress)
        RunBaseFlyGuarded("sgrdBaseMouseDown",
                          [&] { moving = sgrdBaseMouseDown(*static_cast<QMouseEvent*>(event)); });
    return moving;
}

// The cursor is the grid's own rather than the whole application's, so that
// leaving the window from the first row cannot leave the hand behind elsewhere.
void TfmBaseFly::sgrdBaseMouseMove(QPoint at)
{
    const int row = FGrid->MouseToCell(at.x(), at.y()).Y;
    const Qt::CursorShape current = FGrid->cursor().shape();
    const Qt::CursorShape next = FlyGridCursor(at, row, FGrid->width(), FGrid->GetRowHeights(0), current);
    // Skips setting the same cursor again on every mouse move.
    if (next == current)
        return;
    // Dropping the grid's own cursor lets it inherit the window's again.
    if (next == Qt::ArrowCursor)
        FGrid->unsetCursor();
    else
        FGrid->setCursor(next);
}

bool TfmBaseFly::sgrdBaseMouseDown(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    // Demands the left button alone, without modifier keys, over the first row. The hand shows
    // that the last move was inside the grab area, so its edges need no second test.
    if (event.button() != Qt::LeftButton || event.buttons() != Qt::LeftButton ||
        event.modifiers() != Qt::NoModifier || FGrid->cursor().shape() != Qt::PointingHandCursor ||
        FGrid->MouseToCell(at.x(), at.y()).Y != 0)
        return false;
    // The window system's move loop takes the pointer over from the grid.
    QWindow* window = windowHandle();
    // False without a native window or when the platform refuses the move; the press then goes on
    // to the grid.
    return window && window->startSystemMove();
}

}  // namespace IntradayChartL2
