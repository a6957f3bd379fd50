/*
 * Draws the floating tool bar and keeps its buttons and the chart's drawing mode in step. A click
 * runs through DoClick to the chart, and while the bar is visible a timer brings the chart's mode
 * back through SetCurDrawingMode. Buttons paint themselves from a four-frame strip that is
 * composed from the image list, so they stay blank until SetImageList has supplied the pictures.
 * The bar widens with each button added and is moved by dragging its free area.
 */
#include "IntradayChartL2/drawtool/DrawLineTool.h"

#include "ZorControl/kline/vcl/KLineVcl.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace IntradayChartL2 {

using ZorControl::TDrawingMode;

namespace {

// All modes before dmLine count as "no tool", so a switch between two of them changes no button.
bool DrawToolBelowLine(TDrawingMode mode) { return mode < TDrawingMode::dmLine; }

}  // namespace

void TSpeedButtonEx::SetGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    update();
}

// The order matters: disabled wins over pressed, and pressed over checked. A checked button held
// down therefore shows frame 2, not 3.
int TSpeedButtonEx::GlyphFrame() const
{
    if (!isEnabled())
        return 1;
    if (isDown())
        return 2;
    return isChecked() ? 3 : 0;
}

void TSpeedButtonEx::paintEvent(QPaintEvent*)
{
    if (glyph_.isNull())
        return;
    QPainter canvas(this);
    const int w = width();
    // The base class does not paint, so the strip is the button's whole look. On a 30-pixel button
    // frame 3 is cut from x = 90.
    canvas.drawPixmap(QPoint(0, 0), glyph_, QRect(GlyphFrame() * w, 0, w, glyph_.height()));
}

TDrawLineTool::TDrawLineTool(QWidget* parent) : QWidget(parent)
{
    // Starts as the two margins only, 6 pixels wide, and CreateButton adds each button's width.
    resize(2 * Margin, BarHeight);
    setContentsMargins(Margin, Margin, Margin, Margin);
    setCursor(Qt::SizeAllCursor);
    FSyncTimer.setInterval(SyncInterval);
    QObject::connect(&FSyncTimer, &QTimer::timeout, this, [this] { DoTimer(); });
}

void TDrawLineTool::AddButton(const QString& hint, int selected, int unSelected, int drawingMode)
{
    CreateButton(btButton, hint, selected, unSelected, drawingMode);
}

void TDrawLineTool::AddDelimiter(int picture)
{
    // A delimiter is disabled and so shows frame 1, but both pictures must exist for a strip to be
    // built, hence the same index twice.
    CreateButton(btDelimiter, QString(), picture, picture, TSpeedButtonEx::ModeDelimiter);
}

QList<TSpeedButtonEx*> TDrawLineTool::Buttons() const
{
    return findChildren<TSpeedButtonEx*>(Qt::FindDirectChildrenOnly);
}

void TDrawLineTool::CreateButton(TButtonType type, const QString& hint, int selected, int unSelected, int drawingMode)
{
    auto* button = new TSpeedButtonEx(this);
    button->setToolTip(hint);
    const int buttonWidth = type == btButton ? ButtonWidth : DelimiterWidth;
    // Placed at the bar's right end, before the right margin.
    button->setGeometry(width() - Margin, Margin, buttonWidth, GlyphHeight);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setCheckable(type == btButton);
    button->DrawingMode = drawingMode;
    button->ButtonType = type;
    button->Selected = selected;
    button->UnSelected = unSelected;
    button->setEnabled(type == btButton);
    // clicked arrives after the button has toggled, so isChecked() is the new state. The others
    // are released by hand, which lets a second click on a checked button leave none down.
    // setChecked() emits no clicked, so this does not call itself again.
    QObject::connect(button, &QToolButton::clicked, this, [this, button] {
        if (button->isChecked())
            for (TSpeedButtonEx* other : Buttons())
                if (other != button)
                    other->setChecked(false);
        DoClick(*button);
    });
    button->show();
    // Widened only after the button is placed at the old right end. In an empty bar the first
    // button goes to x = 3 and the width becomes 36, so the next one goes to x = 33.
    resize(width() + buttonWidth, BarHeight);
    SetButtonGlyph(*button);
}

// Frames up and disabled show the unselected picture, clicked and down the
// selected one, each the middle of the picture where it is wider than the button.
void TDrawLineTool::SetButtonGlyph(TSpeedButtonEx& button)
{
    const auto picture = [this](int index) {
        return index >= 0 && index < FImageList.size() ? FImageList[index] : QPixmap();
    };
    const QPixmap selected = picture(button.Selected);
    const QPixmap unSelected = picture(button.UnSelected);
    // With either picture missing the button keeps the strip it had, if any.
    if (selected.isNull() || unSelected.isNull())
        return;
    const int w = button.width();
    QPixmap glyph(4 * w, button.height());
    glyph.fill(Qt::transparent);
    QPainter canvas(&glyph);
    for (int frame = 0; frame < 4; ++frame) {
        const QPixmap& source = frame < 2 ? unSelected : selected;
        // A 40-pixel picture on a 30-pixel button has an excess of 10, so pixels 5 to 34 are
        // shown. A narrower picture is not stretched and sits at the left of its frame.
        const int excess = std::max(0, source.width() - w);
        const QRect from(excess / 2, 0, std::min(w, source.width()), std::min(GlyphHeight, source.height()));
        canvas.drawPixmap(QRect(frame * w, 0, from.width(), from.height()), source, from);
    }
    canvas.end();
    button.SetGlyph(glyph);
}

void TDrawLineTool::SetBackground(const QImage& background)
{
    FBackground = background;
    update();
}

void TDrawLineTool::SetImageList(const QList<QPixmap>& images)
{
    FImageList = images;
    // The strips are composed copies of the pictures, so each must be built again for the new
    // list.
    for (TSpeedButtonEx* button : Buttons())
        SetButtonGlyph(*button);
}

void TDrawLineTool::SetCurDrawingMode(TDrawingMode value)
{
    if (value == FCurDrawingMode || (DrawToolBelowLine(value) && DrawToolBelowLine(FCurDrawingMode)))
        return;
    FCurDrawingMode = value;
    // Modes after dmText have no button here: they are remembered, but the buttons stay as they
    // are.
    if (value > TDrawingMode::dmText)
        return;
    for (TSpeedButtonEx* button : Buttons()) {
        if (DrawToolBelowLine(value)) {
            if (button->isChecked()) {
                // setChecked() emits no clicked, so following the chart does not send a mode back
                // to it.
                button->setChecked(false);
                return;
            }
            continue;
        }
        if (button->DrawingMode == int(value)) {
            button->setChecked(true);
            return;
        }
        button->setChecked(false);
    }
}

void TDrawLineTool::DoTimer()
{
    // FKLine is a QPointer and turns null when the chart is destroyed, so a later tick does
    // nothing.
    if (FKLine)
        SetCurDrawingMode(FKLine->GetDrawingMode());
}

void TDrawLineTool::DoClick(TSpeedButtonEx& button)
{
    // Negative modes are commands of the bar, not modes of the chart, and must not reach the cast
    // below.
    if (button.DrawingMode < 0) {
        FCurDrawingMode = TDrawingMode::dmNone;
        if (button.DrawingMode == TSpeedButtonEx::ModeClose) {
            hide();
            // The close button is checkable like the tools, so it is released here to be up when
            // the bar is shown again.
            button.setChecked(false);
            setKLineMode(TDrawingMode::dmNone);
        }
        return;
    }
    if (!FKLine)
        return;
    setKLineMode(button.isChecked() ? TDrawingMode(button.DrawingMode) : TDrawingMode::dmNone);
    // Reads back the mode the chart really has, so the next tick compares against that and not
    // against the request.
    FCurDrawingMode = FKLine->GetDrawingMode();
}

void TDrawLineTool::setKLineMode(TDrawingMode mode)
{
    if (FKLine)
        FKLine->SetDrawingMode(mode);
}

void TDrawLineTool::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    if (!FBackground.isNull())
        canvas.drawImage(rect(), FBackground);
    canvas.setPen(ZorControl::colorOf(FBorderColor));
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the right
    // and bottom edges are pulled in to stay visible.
    canvas.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TDrawLineTool::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The chart is polled only while the bar is visible. A mode changed meanwhile is taken over at
    // the first tick after showing.
    FSyncTimer.start();
}

void TDrawLineTool::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FSyncTimer.stop();
}

void TDrawLineTool::mousePressEvent(QMouseEvent* event)
{
    FDragging = true;
    FDragOrigin = pos();
    // Global coordinates are used because the bar moves under the mouse, which would shift local
    // ones during the drag.
    FDragMouse = event->globalPosition().toPoint();
    QWidget::mousePressEvent(event);
}

void TDrawLineTool::mouseMoveEvent(QMouseEvent* event)
{
    if (FDragging && parentWidget()) {
        // Measured from the press, not from the last move: a bar at (100, 50), pressed at (500,
        // 400) and dragged to (520, 390), goes to (120, 40).
        const QPoint moved = FDragOrigin + event->globalPosition().toPoint() - FDragMouse;
        const QSize room = parentWidget()->size() - size();
        // In a parent 800 wide, a 191-pixel bar may go to x = 609 at most. The inner max keeps the
        // upper limit from falling below 0 when the parent is smaller than the bar, which
        // std::clamp does not allow.
        move(std::clamp(moved.x(), 0, std::max(0, room.width())), std::clamp(moved.y(), 0, std::max(0, room.height())));
    }
    QWidget::mouseMoveEvent(event);
}

void TDrawLineTool::mouseReleaseEvent(QMouseEvent* event)
{
    FDragging = false;
    QWidget::mouseReleaseEvent(event);
}

TDrawLineTool* MakeDrawLineTool(QWidget& parent, ZorControl::TKLineVcl& kLine)
{
    // The parent owns the bar and deletes it.
    auto* bar = new TDrawLineTool(&parent);
    bar->setObjectName(QStringLiteral("DrawLineTool"));
    bar->hide();
    bar->SetKLine(&kLine);
    // The selected picture comes first, then the unselected one: this tool shows picture 6 when
    // down and 0 when up. The indices used here run from 0 to 12, so the image list needs 13
    // pictures. The finished bar is 6 + 6 * 30 + 5 = 191 pixels wide.
    bar->AddButton(QStringLiteral("直线"), 6, 0, int(TDrawingMode::dmLine));
    bar->AddButton(QStringLiteral("平行线"), 7, 1, int(TDrawingMode::dmPLine));
    bar->AddButton(QStringLiteral("黄金分割线"), 8, 2, int(TDrawingMode::dmGoldLine));
    bar->AddButton(QStringLiteral("甘氏线"), 9, 3, int(TDrawingMode::dmGanLine));
    bar->AddButton(QStringLiteral("文字"), 10, 4, int(TDrawingMode::dmText));
    bar->AddDelimiter(12);
    bar->AddButton(QStringLiteral("关闭"), 11, 5, TSpeedButtonEx::ModeClose);
    return bar;
}

}  // namespace IntradayChartL2
