/*
 * Runs the indicator pane as a widget: full redraws, the quicker repaint under a moving cursor,
 * and the mouse. Both kinds of drawing go into Bitmap and end in update(), and paintEvent copies
 * that image to the screen. The constructor's hooks let the drawing code call back for titles,
 * dates and the finishing step. Mouse moves set the cursor bar first, tell the owner, then
 * repaint. Two flags keep these paths apart: one silences the redraw of a model setter, the other
 * refuses a redraw inside a redraw.
 */
#include "ZorControl/kline/tech/vcl/TechVcl.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/klinedata/BarSearch.h"
#include "ZorControl/kline/tech/draw/TechDraw.h"
#include "ZorControl/kline/tech/readouts/detail/L2Rows.h"
#include "ZorControl/kline/tech/readouts/ReadoutRules.h"
#include "ZorControl/kline/tech/readouts/detail/TechDateStrip.h"
#include "ZorControl/kline/tech/readouts/detail/ValueReadouts.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace ZorControl {

namespace {

const QString kTradingLine = QStringLiteral("操盘线");
constexpr int kTitleRowHeight = 12;

// The links are measured in the level-2 rows' font.
int RowTextWidth(const QString& text)
{
    static const QFont font(QStringLiteral("宋体"), 9);
    return textWidth(font, text);
}

// Sets a flag for its lifetime: keeps a model setter from starting a full
// redraw, or marks a redraw under way.
class TRedrawBlock {
public:
    explicit TRedrawBlock(bool& blocked) : blocked_(blocked), was_(blocked) { blocked_ = true; }
    // The earlier value comes back rather than false, so an inner block does not end an outer one.
    ~TRedrawBlock() { blocked_ = was_; }

private:
    bool& blocked_;
    bool was_;
};

}  // namespace

TTechVcl::TTechVcl(QWidget* parent)
    : QWidget(parent)
{
    // Qt does not clear the background of an opaque widget, so paintEvent has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held and the cursor could not
    // follow the mouse.
    setMouseTracking(true);
    setGeometry(0, 0, 60, 200);
    Bitmap = QImage(60, 200, QImage::Format_RGB32);
    Bitmap.fill(colorOf(Color));
    EventSender = this;
    Hooks.Redraw = [this] {
        if (!redrawBlocked_)
            DrawInterface();
    };
    Hooks.DrawDate = [this](QPainter& canvas) { TechReadouts::DrawDate(canvas, *this); };
    Hooks.DrawTitle = [this](QPainter& canvas) { TechReadouts::DrawTechTitle(canvas, *this); };
    Hooks.DrawL2TitleRow = [this](QPainter& canvas, const QString& name) {
        TechReadouts::DrawDDXYZValueAtPos(canvas, *this, name);
    };
    Hooks.DrawLinkageNames = [this](QPainter& canvas) { TechReadouts::DrawLinkageNames(canvas, *this); };
    Hooks.FinishRedraw = [this] { finishRedraw(); };
}

TTechVcl::~TTechVcl() = default;

// --- Redrawing ----------------------------------------------------------------

void TTechVcl::DrawInterface()
{
    // The events a redraw fires may ask for another one while the back buffer
    // is being painted: the redraw under way paints the pane as it then is.
    if (!isVisible() || drawing_)
        return;
    TRedrawBlock busy(drawing_);
    TechDraw::DrawInterface(*this, rect());
}

void TTechVcl::finishRedraw()
{
    // The picture is new, so the old marks are dropped without drawing; an Erase here would put a
    // stray line on it.
    cursor_.Forget(*this);
    const QString& name = GetTechName();
    // ICI has its values written even without a parameter set; other names need one and must not
    // be a holding name.
    const bool readouts = name == QStringLiteral("ICI") || (CurrentParams() && !IsHoldingName(name));
    if (TechModuleType == TechLayoutSingle && readouts && !Bitmap.isNull()) {
        QPainter canvas(&Bitmap);
        TechReadouts::DrawValueAtPos(canvas, *this, GetCursorPos());
    }
    // The cursor goes on last: nothing may be painted over its line before it is taken off.
    if (GetShowCursor())
        cursor_.Draw(*this);
    update();
}

void TTechVcl::DrawCursor()
{
    cursor_.Draw(*this);
    update();
}

void TTechVcl::DoDrawCursor()
{
    // These are the conditions Draw tests as well. Checking them before anything is erased keeps
    // the old cursor from coming off without a new one going on.
    const int count = int(HisData.size());
    const int cursor = GetCursorPos();
    if (drawing_ || count == 0 || cursor < 0 || cursor >= count || Bitmap.isNull() || ViewEndPos >= count)
        return;
    const int bar = TechCursor::CursorBarInView(*this);
    if (bar < 0 || HisData[std::size_t(bar)].Date == 0)
        return;
    // The model takes the bar kept in view, so that the read-outs and the line agree: with a
    // window of 100 to 150, a cursor at 170 becomes 150.
    placeCursor(bar);
    // The old line comes off before the rows under it are painted again.
    cursor_.Erase(*this);
    {
        // The block ends this painter before Draw opens its own, since an image takes one active
        // painter at a time.
        QPainter canvas(&Bitmap);
        clearTitleStrip(canvas);
        repaintDateStrip(canvas);
        repaintTexts(canvas);
    }
    cursor_.Draw(*this);
    update();
}

void TTechVcl::repaintDateStrip(QPainter& canvas)
{
    if (!PlaceDateRect())
        return;
    const int stripTop = DateRect.Top;
    // The frame lines along the strip's top and left edge stay; the labels lie inside them.
    canvas.fillRect(QRect(QPoint(DateRect.Left + 1, stripTop + 1), QPoint(DateRect.Right - 1, DateRect.Bottom - 1)),
                    colorOf(Color));
    TechReadouts::DrawDate(canvas, *this);
}

void TTechVcl::clearTitleStrip(QPainter& canvas)
{
    // Rows 0 to TechTitleHeight - 1 are cleared, 0 to 13 for a height of 14. Both corners of the
    // QRect are included, hence the - 1.
    const int right = PaneRect.Right - MarginRight - 2;
    canvas.fillRect(QRect(QPoint(L0() + 1, 0), QPoint(right, TechTitleHeight - 1)), colorOf(Color));
}

void TTechVcl::repaintTexts(QPainter& canvas)
{
    const auto rows = [&](std::initializer_list<const char*> names) {
        for (std::size_t i = 0; const char* name : names) {
            // The row painter reads its numbers from TechValue, so each sub-pane's values are
            // loaded first. The order of the names must match the indexes of GetMultTechValue;
            // afterwards TechValue holds the last row's values.
            TechValue = GetMultTechValue(int(i++));
            TechReadouts::DrawDDXYZValueAtPos(canvas, *this, QString::fromUtf8(name));
        }
    };
    if (TechModuleType == TechLayoutDDXYZ)
        return rows({"DDX", "DDY", "DDZ"});
    if (TechModuleType == TechLayoutMajorRetail)
        return rows({"主力持仓", "散户线"});
    if (GetTechName() == QStringLiteral("联动系数"))
        return TechReadouts::DrawLinkageNames(canvas, *this);
    if (GetTechNA())
        return;
    TechReadouts::DrawTechTitle(canvas, *this);
    TechReadouts::DrawValueAtPos(canvas, *this, GetCursorPos());
}

void TTechVcl::placeCursor(int bar)
{
    // SetCursorPos can ask for a redraw through Hooks.Redraw, which does nothing while this flag
    // is set.
    TRedrawBlock block(redrawBlocked_);
    SetCursorPos(bar);
}

// --- Cursor position ------------------------------------------------------------

int TTechVcl::GetCursorPos(int x, int) const
{
    return TechCursor::GetCursorPos(*this, x);
}

void TTechVcl::SetCursorDate()
{
    const int count = std::min(KLineLen, int(HisData.size()));
    // Comparing with the first and last bar relies on dates in ascending order. A date outside
    // them leaves the cursor where it is.
    if (count == 0 || CursorDate < HisData.front().Date || CursorDate > HisData[std::size_t(count - 1)].Date)
        return;
    int index = 0;
    BarSearch::QuickFind(HisData, CursorDate, 0, index, count - 1);
    placeCursor(index);
}

bool TTechVcl::IsInTechParamArea(int, int y, QString& name) const
{
    // Both limits are exclusive: with Top 0 the row is y 1 to 11. The name is written only when
    // the answer is true.
    if (y <= PaneRect.Top || y >= PaneRect.Top + kTitleRowHeight || TechModuleType != TechLayoutSingle)
        return false;
    name = GetTechName();
    return true;
}

bool TTechVcl::IsInTechNAArea(int, int y) const
{
    return y > PaneRect.Top && y < PaneRect.Bottom - RectDateHight;
}

// --- Painting -------------------------------------------------------------------

void TTechVcl::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    // The image is drawn unscaled, so a widget larger than Bitmap shows the pane's colour in the
    // rest.
    for (const QRect& uncovered : QRegion(rect()) - QRect(QPoint(0, 0), Bitmap.size()))
        canvas.fillRect(uncovered, colorOf(Color));
    canvas.drawImage(QPoint(0, 0), Bitmap);
}

void TTechVcl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!isVisible())
        return;
    // Fired ahead of the redraw, so that what a handler changes in the pane is already in the new
    // picture.
    fireEvent(OnBeforeResize, this);
    DrawInterface();
}

// --- Mouse ----------------------------------------------------------------------

Qt::CursorShape TTechVcl::hoverCursorAt(QPoint pos) const
{
    QString name;
    const bool overTitle = IsInTechParamArea(pos.x(), pos.y(), name);
    // This shape also decides what a press does: the hand leads to the not-available click, the
    // horizontal arrows start a drag. A change here changes both.
    if (GetTechName() != kTradingLine && (overTitle || (GetTechNA() && IsInTechNAArea(pos.x(), pos.y()))))
        return Qt::PointingHandCursor;
    if (EdgeRect(DateRect.Left, DateRect.Top, DateRect.Right, DateRect.Bottom).contains(pos))
        return Qt::SizeHorCursor;
    return Qt::ArrowCursor;
}

Qt::CursorShape TTechVcl::linkCursorAt(QPoint pos) const
{
    for (const auto& link : TechReadouts::InfoLinks(*this, RowTextWidth))
        if (link.Rect.contains(pos))
            return Qt::PointingHandCursor;
    return Qt::ArrowCursor;
}

bool TTechVcl::clickInfoLink(QPoint pos)
{
    // The rectangles are worked out anew for each click, so they follow the present layout and
    // values.
    for (const auto& link : TechReadouts::InfoLinks(*this, RowTextWidth)) {
        if (link.Rect.contains(pos)) {
            fireEvent(OnTechInfoClickEvent, this, link.Name);
            return true;
        }
    }
    return false;
}

void TTechVcl::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    event->accept();
    const QPoint pos = event->position().toPoint();
    // Links answer to any mouse button; everything after this takes the left one only.
    if (clickInfoLink(pos) || event->button() != Qt::LeftButton)
        return;
    QString name;
    // Tested before the title row, because the hand shape covers title and plot alike while the
    // indicator is not available.
    if (GetTechNA() && hoverCursorAt(pos) == Qt::PointingHandCursor)
        fireEvent(OnTechNAClickEvent, this);
    else if (IsInTechParamArea(pos.x(), pos.y(), name)) {
        if (name != kTradingLine)
            fireEvent(OnTechAreaClickEvent, this, name);
    } else
        pressOnPlot(pos);
}

void TTechVcl::pressOnPlot(QPoint pos)
{
    const int bar = GetCursorPos(pos.x(), pos.y());
    placeCursor(bar);
    // Stays fixed during the drag: dragTo measures each step from this bar.
    CursorDragPos = bar;
    // Without bars the position is 0, which is no valid index then.
    if (bar < int(HisData.size()))
        CursorDate = HisData[std::size_t(bar)].Date;
    SetCursorDate();
    if (hoverCursorAt(pos) == Qt::SizeHorCursor)
        Dragging = true;
}

void TTechVcl::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    event->accept();
    // followMouse reads the bar's date without a check and depends on this return.
    if (HisData.empty())
        return;
    const QPoint pos = event->position().toPoint();
    HoverCursor = hoverCursorAt(pos);
    const Qt::CursorShape own = TechModuleType == TechLayoutSingle ? Qt::ArrowCursor : linkCursorAt(pos);
    if (Dragging)
        dragTo(pos.x());
    else if (GetShowCursor())
        followMouse(pos.x());
    setCursor(HoverCursor != Qt::ArrowCursor ? HoverCursor : own);
}

// One step of a drag: the window moves by the bars between the grabbed bar
// and the bar under x; dragging right shows older bars.
void TTechVcl::dragTo(int x)
{
    if (x < L0() + CandleHalf || x > PaneRect.Right - CandleHalf)
        return;
    const int bar = GetCursorPos(x, 0);
    if (bar == CursorDragPos)
        return;
    // Grabbed bar 120 with bar 123 under the mouse adds -3, which moves the window to older bars.
    // The offset adds up over the steps, while CursorDragPos stays.
    MoveOffset += CursorDragPos - bar;
    if (ViewEndPos + MoveOffset >= int(HisData.size())) {
        MoveOffset = 0;
        return;
    }
    const int oldStart = ViewStartPos;
    // The arguments name the window at the newest bars; the shift is not in them but in
    // MoveOffset.
    SetDrawPos(KLineLen - KLineDrawNum, KLineLen - 1);
    fireEvent(OnKLineDrawPosEvent, this, ViewStartPos, ViewEndPos, MoveOffset);
    placeCursor(CursorDragPos + oldStart - ViewStartPos);
    // The date has the last word: when CursorDate lies within the bars, its bar replaces the
    // position just set.
    SetCursorDate();
    DrawInterface();
}

void TTechVcl::followMouse(int x)
{
    const int bar = GetCursorPos(x, 0);
    placeCursor(bar);
    CursorDate = HisData[std::size_t(bar)].Date;
    CursorX = BarX(bar);
    // The owner hears of the new bar before the repaint, so values it sets in the handler appear
    // in the read-outs.
    fireEvent(OnMouseMovePosEvent, this, bar, CursorX, CursorDate);
    DoDrawCursor();
}

void TTechVcl::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    event->accept();
    Dragging = false;
}

}  // namespace ZorControl
