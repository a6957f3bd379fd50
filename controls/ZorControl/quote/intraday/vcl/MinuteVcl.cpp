/*
 * Keeps the intraday chart as a picture in a back buffer, which paint events copy to the widget.
 * DrawInterface is the full path: it lays the chart out, clears the buffer, has SetData fill in
 * the values, then draws frame, curves, icon and cursor in that order. Mouse moves with the cursor
 * shown take a shorter path, where BefDrawCursor takes the old cursor off and repaints the margins
 * before the new one goes on. The cursor is part of the buffer's pixels, so code that paints there
 * between two full drawings must erase it first. Measuring, drawing and hit tests are free
 * functions working on the inherited TMinuteData.
 */
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include "ZorControl/quote/intraday/cursor/detail/CursorDraw.h"
#include "ZorControl/quote/intraday/cursor/CursorPosition.h"
#include "ZorControl/quote/intraday/cursor/HitTests.h"
#include "ZorControl/quote/intraday/cursor/detail/RedGreenMarkers.h"
#include "ZorControl/quote/intraday/frame/detail/MinuteFrame.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/lines/detail/MineMarkers.h"
#include "ZorControl/quote/intraday/lines/PriceLines.h"
#include "ZorControl/quote/intraday/lines/detail/VolumeBars.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneCurves.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneScale.h"
#include "ZorControl/quote/intraday/scale/detail/PriceRange.h"
#include "ZorControl/quote/intraday/sessions/detail/MarketSessions.h"
#include "ZorControl/quote/intraday/sessions/TimeAxis.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>

namespace ZorControl {

TMinuteVcl::TMinuteVcl(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background before a paint event, so paintEvent has to cover every
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held, and neither the cursor nor the
    // hover effects would follow the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

TMinuteVcl::~TMinuteVcl() = default;

// --- Setters ------------------------------------------------------------------

void TMinuteVcl::SetCodeNum(const QString& value)
{
    // The margin is chosen from IsForiegnExchange as it stands at this moment, so a page that
    // changes the flag has to do so before this call.
    codeNum_ = value;
    SetMargin(0, IsForiegnExchange ? 70 : 60);
}

void TMinuteVcl::SetShowCursor(bool value)
{
    const bool changed = showCursor_ != value;
    showCursor_ = value;
    redrawIfChanged(changed);
}

void TMinuteVcl::SetTabIndex(TMinuteTab value)
{
    if (tabIndex_ == value)
        return;
    // TechNA is cleared before the redraw, so that the drawing already sees it. Choosing mtVolume
    // while it is the current tab returns above and leaves TechNA as it was.
    tabIndex_ = value;
    if (value == mtVolume)
        TechNA = false;
    DrawInterface();
}

void TMinuteVcl::SetMargin(int index, int value)
{
    // An index outside the margins is dropped without a redraw.
    if (index < 0 || index >= int(margins_.size()))
        return;
    margins_[index] = value;
    DrawInterface();
}

void TMinuteVcl::SetShowDockBtn(bool value)
{
    showDockBtn_ = value;
    // The icon's box is measured from the data rectangle of the last layout: a right edge of 800
    // puts its left edge at 781. Nothing is redrawn here.
    const int right = RightEdge(FDataRect);
    FDockIconRect = EdgeRect(right - 19, 0, right, 20);
}

bool TMinuteVcl::GetHintAvailable() const
{
    return FPricePanHint && FPricePanHint->GetAvailable();
}

void TMinuteVcl::SetHintVisible(bool value)
{
    if (!FPricePanHint)
        return;
    FPricePanHint->setVisible(value);
    if (value)
        FPricePanHint->ShowX();
}

QPoint TMinuteVcl::GetHintPt()
{
    return QCursor::pos();
}

void TMinuteVcl::SetCodeNumTradeTime(int codeNum, bool primary)
{
    // The qualified name is needed: inside the class, the plain name would find this member
    // instead of the free function. The same holds for the other wrappers below.
    ZorControl::SetCodeNumTradeTime(*this, codeNum, primary);
}

void TMinuteVcl::redrawIfChanged(bool changed)
{
    if (changed)
        DrawInterface();
}

// --- Markers ------------------------------------------------------------------

void TMinuteVcl::SetRedGreen(const TRedGreenTriangleDynArray& triangles)
{
    paintUnderCursor([&] { MinuteCursor::SetRedGreen(*this, *this, triangles); });
}

void TMinuteVcl::SetRedGreenState(bool value)
{
    // This changes only the back buffer; the update() after it brings the change to the screen.
    paintUnderCursor([&] { MinuteCursor::SetRedGreenState(*this, value); });
    update();
}

void TMinuteVcl::ClearMine()
{
    ZorControl::ClearMine(*this);
}

void TMinuteVcl::RefreshMineToData()
{
    ZorControl::RefreshMineToData(*this);
}

// --- Redrawing ----------------------------------------------------------------

void TMinuteVcl::DrawInterface()
{
    // The layout comes first, because the buffer's size and the bottom rectangle are taken from
    // it.
    FDataRect = CalcRect(*this, rect());
    const TMinuteGeometry g = MinuteGeometry(*this);
    FBottomRect = EdgeRect(g.L + 1, g.top + g.MT, g.R - 1, g.bottom - g.MB);
    // A buffer of the same size is painted over: a new one costs a fresh
    // allocation whose every page faults in on the fill.
    const QSize bufferSize(std::max(g.right, 1), std::max(g.bottom, 1));
    // On the first call the buffer is null, so its size differs and it is made here. The size is
    // at least 1 by 1, since a QImage without pixels is null and cannot be painted on.
    if (FBackBuffer.size() != bufferSize || FBackBuffer.format() != QImage::Format_RGB32)
        FBackBuffer = QImage(bufferSize, QImage::Format_RGB32);
    FBackBuffer.fill(colorOf(Color));
    QPainter canvas(&FBackBuffer);
    canvas.setPen(colorOf(Color_Border));

    // The handler runs in the middle of the drawing, with a painter open on the buffer. It must
    // not call a setter that redraws, such as SetMargin, as that would lead straight back here.
    if (MultStockMultDays && OnAfterPaintMultStockEvent)
        OnAfterPaintMultStockEvent(this);
    // The range starts inverted, top below bottom, so that nothing of the previous range is left
    // when SetData runs.
    TopPrice = 0;
    BottomPrice = 99999.0F;
    // The fill has wiped the old cursor. Position 0, 0 means that none is drawn; with the old
    // position kept, the next erase would invert lines that are no longer there.
    FCursorOldX = 0;
    FCursorOldY = 0;
    SetData();

    if (OutlineOptions.contains(oloBorder))
        DrawBorder(canvas);
    if (OutlineOptions.contains(oloTitle))
        DrawTitle(canvas);
    DrawGrid(canvas);
    if (OutlineOptions.contains(oloBottomCoor))
        DrawTimeCoor(*this, canvas);
    DrawCoor(canvas);

    DrawPriceLines(*this, canvas);
    DrawVolumeBars(*this, canvas);
    DrawLowerPane(*this, canvas);
    DrawIcon(canvas);

    // The markers' pictures go under the cursor: its lines are taken off by
    // inverting them again, which must find the pixels it inverted.
    MinuteCursor::ResetPosition(*this, canvas);
    if (GetShowCursor() && FCursorEnabled)
        drawCursor(canvas, true);
    canvas.end();
    update();
}

// The event comes after the drawing, while the caller's painter is still open on the buffer. A
// QImage takes one painter at a time, so a handler must not draw the chart again.
void TMinuteVcl::drawCursor(QPainter& canvas, bool withLabels)
{
    MinuteCursor::DrawCursor(*this, canvas, withLabels);
    if (OnDrawFlyDataEvent)
        OnDrawFlyDataEvent(this);
}

void TMinuteVcl::paintUnderCursor(const std::function<void()>& paint)
{
    // This is read before the erase, while the old position still tells whether a cursor is in the
    // buffer.
    const bool drawn = FCursorOldX != 0 || FCursorOldY != 0;
    MinuteCursor::EraseCursor(*this);
    paint();
    // The painter is opened only after paint() has returned, which leaves paint() free to open its
    // own on the same buffer.
    if (drawn && !FBackBuffer.isNull()) {
        QPainter canvas(&FBackBuffer);
        drawCursor(canvas, false);
    }
}

void TMinuteVcl::RefreshMinuteTabs()
{
    DrawInterface();
}

void TMinuteVcl::ResetMultstockInfoPos()
{
    MultStockInfoPos.clear();
    DrawInterface();
}

void TMinuteVcl::BefDrawCursor()
{
    if (FBackBuffer.isNull())
        return;
    // The lower pane's title strip is painted over the cursor's vertical line.
    MinuteCursor::EraseCursor(*this);
    const TMinuteGeometry g = MinuteGeometry(*this);
    QPainter canvas(&FBackBuffer);
    const QColor background = colorOf(Color);
    // The three fills wipe the side margins and the bottom strip, along with whatever the last
    // cursor wrote there. The price field is not filled, which keeps a mouse move cheaper than
    // DrawInterface.
    canvas.fillRect(EdgeRect(g.left + 1, 1, g.L, g.bottom - 2), background);
    canvas.fillRect(EdgeRect(g.R, 1, g.right - 1, g.bottom - 2), background);
    canvas.fillRect(EdgeRect(g.left + 1, g.bottom - g.MB, g.right - 1, g.bottom), background);
    // The fills also took the time labels and the axis texts, so these are drawn again. The grid
    // goes through the free ReDrawGrid, which means that a subclass's DrawGrid is not called on
    // this path.
    if (OutlineOptions.contains(oloBottomCoor))
        DrawTimeCoor(*this, canvas);
    ReDrawGrid(*this, canvas);
    DrawCoor(canvas);
}

void TMinuteVcl::MakeSkin()
{
    TRedGreenHintControl::MakeSkin();
}

void TMinuteVcl::SetData()
{
    ZorControl::SetData(*this);
}

// Called with two different canvases: the back buffer's from DrawInterface and the widget's own
// from paintEvent. An override must not assume either one.
void TMinuteVcl::DrawIcon(QPainter& canvas)
{
    MinuteCursor::DrawIcon(*this, canvas);
}

void TMinuteVcl::DrawTitle(QPainter& canvas)
{
    ZorControl::DrawTitle(*this, canvas);
}

void TMinuteVcl::DrawGrid(QPainter& canvas)
{
    ZorControl::DrawGrid(*this, canvas);
}

void TMinuteVcl::DrawCoor(QPainter& canvas)
{
    ZorControl::DrawCoor(*this, canvas);
}

void TMinuteVcl::DrawBorder(QPainter& canvas)
{
    ZorControl::DrawBorder(*this, canvas);
}

void TMinuteVcl::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    // The data rectangle may end a few columns short of the client's right edge.
    for (const QRect& uncovered : QRegion(rect()) - QRect(QPoint(0, 0), FBackBuffer.size()))
        canvas.fillRect(uncovered, colorOf(Color));
    // Before the first DrawInterface the buffer is null and has no size, so the loop above has
    // already filled the whole widget.
    if (FBackBuffer.isNull())
        return;
    canvas.drawImage(QPoint(0, 0), FBackBuffer);
    // The icon is drawn once more on the widget itself, so a change of FMouseIn needs only
    // update() and no new buffer.
    DrawIcon(canvas);
}

void TMinuteVcl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FDataRect = CalcRect(*this, rect());
    const int right = RightEdge(FDataRect);
    FDockIconRect = EdgeRect(right - 19, 1, right, 21);
    SetGridNum(*this);
    // A hidden chart only takes over the new measures; its drawing is left to a later
    // DrawInterface.
    if (isVisible())
        DrawInterface();
}

// --- Keys ---------------------------------------------------------------------

void TMinuteVcl::afterKeyMove(MinuteCursor::TCursorKeyResult result)
{
    // The field is set directly because SetShowCursor would redraw at once, before SetCursorX
    // below has placed the cursor.
    if (result.showCursor)
        showCursor_ = true;
    if (!result.showCursor && !result.redraw)
        return;
    MinuteCursor::SetCursorX(*this);
    DrawInterface();
}

void TMinuteVcl::HomeKey()
{
    afterKeyMove(MinuteCursor::HomeKey(*this));
}

void TMinuteVcl::EndKey()
{
    afterKeyMove(MinuteCursor::EndKey(*this));
}

void TMinuteVcl::MoveLeft(Qt::KeyboardModifiers, int)
{
    afterKeyMove(MinuteCursor::MoveLeft(*this));
}

void TMinuteVcl::MoveRight(Qt::KeyboardModifiers, int)
{
    afterKeyMove(MinuteCursor::MoveRight(*this));
}

void TMinuteVcl::MoveUp(Qt::KeyboardModifiers, int)
{
    // QCursor::pos() is in screen coordinates, while the chart works in the widget's own, hence
    // the mapping.
    MinuteCursor::MoveUp(*this, mapFromGlobal(QCursor::pos()));
}

void TMinuteVcl::MoveDown(Qt::KeyboardModifiers, int)
{
    MinuteCursor::MoveDown(*this, mapFromGlobal(QCursor::pos()));
}

void TMinuteVcl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home: HomeKey(); break;
    case Qt::Key_End: EndKey(); break;
    case Qt::Key_Left: MoveLeft(event->modifiers(), event->key()); break;
    case Qt::Key_Right: MoveRight(event->modifiers(), event->key()); break;
    case Qt::Key_Up: MoveUp(event->modifiers(), event->key()); break;
    case Qt::Key_Down: MoveDown(event->modifiers(), event->key()); break;
    // Other keys go to QWidget, and the return skips accept(), so that the parent can still get
    // them.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

// --- Mouse --------------------------------------------------------------------

const TMineEntry* TMinuteVcl::mineEntryAt(QPoint pos) const
{
    // Null means no marker at this point, or a marker without an entry. The pointer is borrowed
    // from MineList and must not be kept once the list changes.
    int index = -1;
    if (!IsInMine(*this, pos.x(), pos.y(), index) || index < 0 || index >= int(MineList.size()))
        return nullptr;
    return MineList[index].Entry.get();
}

void TMinuteVcl::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    event->accept();  // the chart handles its mouse; the page under it does not
    const QPoint pos = event->position().toPoint();
    int code = 0;
    // The first area that matches takes the click, even when no handler is set for it. The cursor
    // moves only if names, tabs and dock icon are all missed.
    if (!IsAHCode && MinuteCursor::IsInMultStockInfoArea(*this, pos.x(), pos.y(), code)) {
        if (MultCodeClickNotifyEvent)
            MultCodeClickNotifyEvent(code);
    } else if (TechNA && MinuteCursor::IsInTabArea(*this, pos.x(), pos.y())) {
        if (TabAreaClickNotifyEvent)
            TabAreaClickNotifyEvent();
    } else if (MinuteCursor::PtInRect(*this, pos.x(), pos.y())) {
        if (OnHideClick)
            OnHideClick(this);
    } else {
        pressOnChart(pos);
        update();
    }
}

void TMinuteVcl::pressOnChart(QPoint pos)
{
    if (GetShowCursor() && MinuteCursor::IsInFlyDataArea(*this, pos.x(), pos.y())) {
        // The grip is kept relative to the box: a press at x 130 on a box starting at 100 gives
        // FDragDX 30. The early return leaves the cursor where it was.
        const QRect box = MinuteCursor::GetDataRect(*this);
        FDragging = true;
        FDragDX = pos.x() - box.left();
        FDragDY = pos.y() - box.top();
        return;
    }
    FCursorX = pos.x();
    FCursorY = pos.y();
    // The hand shape set by pointAtMarker serves as the sign that a marker can be clicked. Names
    // of other securities use the same shape, so the position is tested again. Entries of kind 2
    // raise no event.
    if (DrawMine && cursor().shape() == Qt::PointingHandCursor) {
        const TMineEntry* entry = mineEntryAt(pos);
        if (entry && entry->Kind != 2 && OnMineHintClickEvent)
            OnMineHintClickEvent(this, GetCodeNum(), entry->Id);
    }
    if (GetShowCursor())
        CursorOffset = MinuteCursor::MouseDownOffset(*this, pos.x());
}

void TMinuteVcl::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    event->accept();
    FDragging = false;
}

void TMinuteVcl::leaveEvent(QEvent* event)
{
    FMouseIn = false;
    update();
    QWidget::leaveEvent(event);
}

void TMinuteVcl::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    event->accept();
    const QPoint pos = event->position().toPoint();
    // FInMouseMove is true while no move is being handled, contrary to its name. A move that
    // arrives while a handler is still running is dropped, as is one to the same position.
    if (pos == QPoint(FMouseX, FMouseY) || !FInMouseMove)
        return;
    FInMouseMove = false;
    // The destructor sets the flag again however moveOverChart ends, even by an exception;
    // otherwise all later moves would be ignored.
    struct Restore {
        bool& idle;
        ~Restore() { idle = true; }
    } restore{FInMouseMove};
    moveOverChart(pos);
}

void TMinuteVcl::setScreenCursor(Qt::CursorShape shape)
{
    if (cursor().shape() != shape)
        setCursor(shape);
}

void TMinuteVcl::moveOverChart(QPoint pos)
{
    FMouseX = pos.x();
    FMouseY = pos.y();
    const bool overDock = MinuteCursor::PtInRect(*this, pos.x(), pos.y());
    if (overDock != FMouseIn) {
        FMouseIn = overDock;
        update(FDockIconRect);
    }
    if (GetShowCursor()) {
        // The cursor line stops one pixel before the right margin: with R at 700, a mouse at 750
        // gives 699. The slot below is still looked up with the unclamped x.
        FCursorX = std::min(pos.x(), MinuteGeometry(*this).R - 1);
        FCursorY = pos.y();
        CursorOffset = MinuteCursor::MouseMoveOffset(*this, pos.x());
        BefDrawCursor();
    }
    int code = 0;
    const bool overName = MinuteCursor::IsInMultStockInfoArea(*this, pos.x(), pos.y(), code);
    // The shape is set anew on each move, so pointAtMarker can take anything but an arrow to mean
    // that the mouse is over a name.
    setScreenCursor(overName ? Qt::PointingHandCursor : Qt::ArrowCursor);

    // With the cursor shown the move ends here, and markers are not tested.
    if (GetShowCursor()) {
        FLeafY = 0;
        FTimeBoxLeft = 0;
        if (!FBackBuffer.isNull()) {
            QPainter canvas(&FBackBuffer);
            drawCursor(canvas, true);
        }
        update();
        return;
    }
    pointAtMarker(pos);
}

void TMinuteVcl::pointAtMarker(QPoint pos)
{
    if (!DrawMine || cursor().shape() != Qt::ArrowCursor) {
        FMineIndex = -1;
        hideMineHint();
        return;
    }
    int index = -1;
    if (!IsInMine(*this, pos.x(), pos.y(), index) || index < 0 || index >= int(MineList.size())) {
        hideMineHint();
        setScreenCursor(Qt::ArrowCursor);
        return;
    }
    FMineIndex = index;
    const TMineEntry* entry = MineList[index].Entry.get();
    FMineKind = entry ? entry->Kind : 0;
    // Without an available hint the arrow stays, and pressOnChart therefore does not report a
    // click on this marker either.
    if (!GetHintAvailable()) {
        update();
        return;
    }
    setScreenCursor(Qt::PointingHandCursor);
    if (OnHintClick)
        OnHintClick(this, QStringLiteral("[%1]信息地雷").arg(CodeName), entry ? entry->DateTime : QDateTime(),
                    pos.x(), pos.y());
}

void TMinuteVcl::hideMineHint()
{
    // The empty text keeps the tooltip from coming up again; hideText() removes one already on the
    // screen.
    setToolTip(QString());
    QToolTip::hideText();
}

}  // namespace ZorControl
