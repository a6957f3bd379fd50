/*
 * Draws a pie chart's legend, one caption and colour box per item of the data list inside a frame,
 * and lets the user pick a row. rowTop, itemRect and GetMaxCapLen give the geometry that painting
 * and hit testing share, so a change to one must suit both. A mouse move records the row under the
 * pointer in hoverIndex_, and a press turns that into selectedIndex_ and fires the click event
 * without looking at its own position.
 */
#include "ZorControl/general/piechart/detail/ZORPieCaption.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/piechart/detail/ZorChartDatas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace ZorControl {

namespace {

constexpr int RowGap = 8;
constexpr int FirstRowTop = 5;
constexpr int CaptionLeft = 5;

}  // namespace

// The setters call legend_->update() unchecked, so the legend must be set and must outlive this
// object.
TZORPieCaptionProp::TZORPieCaptionProp(QWidget* legend)
    : legend_(legend), font_(makeFont(QStringLiteral("宋体"), 9, clBlack))
{
}

void TZORPieCaptionProp::SetFont(const TFont& value)
{
    font_ = value;
    legend_->update();
}

void TZORPieCaptionProp::SetFrameColor(TColor value)
{
    frameColor_ = value;
    legend_->update();
}

void TZORPieCaptionProp::SetGraphWidth(int value)
{
    graphWidth_ = value;
    legend_->update();
}

void TZORPieCaptionProp::SetGraphHeight(int value)
{
    graphHeight_ = value;
    legend_->update();
}

TZORPieCaption::TZORPieCaption(QWidget* parent)
    : TQMXGraph(parent), captionProp_(this)
{
    // Without tracking, Qt reports moves only while a button is down, and hoverIndex_ would not
    // follow the pointer before a press.
    setMouseTracking(true);
}

void TZORPieCaption::SetCaptionProp(const TZORPieCaptionProp* value)
{
    if (!value)
        return;
    // Copies the font and two colours; the size of the colour box stays as it was.
    captionProp_.SetFont(value->GetFont());
    captionProp_.SetSelectColor(value->GetSelectColor());
    captionProp_.SetFrameColor(value->GetFrameColor());
}

int TZORPieCaption::lineHeight() const
{
    return QFontMetrics(captionProp_.GetFont().font).height();
}

int TZORPieCaption::rowTop(int index) const
{
    // A 12-pixel line makes rows 20 apart, with tops at 5, 25 and 45.
    return index * (lineHeight() + RowGap) + FirstRowTop;
}

QRect TZORPieCaption::ItemRect(int index) const
{
    return itemRect(index, GetMaxCapLen());
}

// From the caption's left to the colour box's right, one line high.
QRect TZORPieCaption::itemRect(int index, int capLen) const
{
    // With capLen 60 and a box 20 wide the width is 82, covering x = 5 to 86, where the box ends.
    return QRect(CaptionLeft, rowTop(index), capLen + captionProp_.GetGraphWidth() + 7 - CaptionLeft, lineHeight());
}

int TZORPieCaption::GetMaxCapLen() const
{
    const QFont& font = captionProp_.GetFont().font;
    int widest = 0;
    if (const TZorChartDatas* datas = GetDatas())
        for (int i = 0; i < datas->GetCount(); ++i)
            widest = std::max(widest, textWidth(font, datas->GetPieDataItems(i)->GetCaption().trimmed()));
    return widest + 1;
}

void TZORPieCaption::setCanvasFontColor(QPainter& canvas, int index) const
{
    // The selected row keeps the select colour while another is hovered, so two rows can be
    // marked.
    const bool marked = index == selectedIndex_ || index == hoverIndex_;
    canvas.setPen(colorOf(marked ? captionProp_.GetSelectColor() : captionProp_.GetFont().color));
}

// Qt's widgets are double-buffered already: nothing to switch on in the parent.
void TZORPieCaption::Paint(QPainter& canvas)
{
    const TZorChartDatas* datas = filledDatas();
    if (!datas)
        return;
    canvas.setFont(captionProp_.GetFont().font);
    // Measured once for the whole paint, since it walks all captions.
    const int capLen = GetMaxCapLen();
    for (int i = 0; i < datas->GetCount(); ++i)
        paintItem(canvas, *datas, i, capLen);

    // Three rows of 12-pixel text give 20 x 3 + 4 = 64, below the last row's text at 45 to 56.
    const int bottom = (lineHeight() + RowGap) * datas->GetCount() + 4;
    const int right = capLen + captionProp_.GetGraphWidth() + 9;
    canvas.setPen(colorOf(captionProp_.GetFrameColor()));
    const QPoint frame[] = {{1, 1}, {1, bottom}, {right, bottom}, {right, 1}, {1, 1}};
    canvas.drawPolyline(frame, 5);
}

void TZORPieCaption::paintItem(QPainter& canvas, const TZorChartDatas& datas, int index, int capLen) const
{
    const int top = rowTop(index);
    const int graphWidth = captionProp_.GetGraphWidth();
    const int graphHeight = captionProp_.GetGraphHeight();
    canvas.setBrush(Qt::NoBrush);
    setCanvasFontColor(canvas, index);
    textOut(canvas, CaptionLeft, top, datas.GetPieDataItems(index)->GetCaption());

    // The box and its inside cover their left and top edges but not their right
    // and bottom ones; Qt's outline of a w x h rectangle is w + 1 pixels wide.
    canvas.setPen(Qt::white);
    // A 20 x 10 box is outlined with 19 x 9 and its inside filled with 18 x 8.
    canvas.drawRect(capLen + 7, top, graphWidth - 1, graphHeight - 1);
    canvas.fillRect(capLen + 8, top + 1, graphWidth - 2, graphHeight - 2,
                    colorOf(datas.GetPieDataItems(index)->GetColor()));
}

int TZORPieCaption::itemAt(QPoint point) const
{
    const TZorChartDatas* datas = GetDatas();
    if (!datas)
        return -1;
    const int capLen = GetMaxCapLen();
    int found = -1;
    // The gaps between rows belong to none, so a point there gives -1.
    for (int i = 0; i < datas->GetCount(); ++i)
        if (itemRect(i, capLen).contains(point))
            found = i;
    return found;
}

void TZORPieCaption::mouseMoveEvent(QMouseEvent* event)
{
    const int hovered = itemAt(event->position().toPoint());
    if (hovered >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // Repaints only when the row changes, not on every move.
    if (hovered != hoverIndex_) {
        hoverIndex_ = hovered;
        update();
    }
}

// A hover index left over from a list that has since shrunk reports nothing.
void TZORPieCaption::mousePressEvent(QMouseEvent*)
{
    if (hoverIndex_ < 0 || !GetDatas() || hoverIndex_ >= GetDatas()->GetCount())
        return;
    selectedIndex_ = hoverIndex_;
    const QPointer<TZORPieCaption> alive(this);  // the handler may close the page showing the legend
    fireEvent(onCaptionClick_, this, GetDatas(), selectedIndex_);
    if (alive)
        update();
}

}  // namespace ZorControl
