/*
 * Paints a scrolling list of news lines with a highlighted row and reports a click on a line with
 * the item's index. rowIndex_ is a position on screen, not in the data; the scroll bar supplies
 * the first item shown, and painting and clicking combine the two. New data, a tab change and a
 * resize on tab 0 go through CheckLayout, which sets the bar's range and returns the list to its
 * top. The painting and mouse work of the event handlers runs inside guardedPanel.
 */
#include "GraphKit/newsgrids/PanelRelaInfo.h"

#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/gridbase/detail/GuardedHandler.h"
#include "GraphKit/newsgrids/RelaInfoItem.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "palettehub/Amplification.h"
#include "palettehub/ColorThemeInterface.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace GraphKit {

using ZorControl::BottomEdge;
using ZorControl::EdgeRect;
using ZorControl::RightEdge;

const TPanelRelaInfoTheme TPanelRelaInfo::DefaultTheme{
    ZorControl::clBlack, 0x333333, 0xC0C0C0, ZorControl::clWhite, 0x0000CC, 0x0000CC, 0x1045F0, 0};

namespace {

// Each unit's own name: the library is compiled in unity batches.
void guardedPanel(const char* routine, auto&& body)
{
    GuardedHandler("unTPanelRelaInfo", routine, std::forward<decltype(body)>(body));
}

constexpr int ScrollBarLargeChange = 5;
constexpr int MarkerSize = 7;
constexpr TColor MarkerColor = 0x101099;
constexpr TColor MarkerTransparent = 0xFF00FF;  // fuchsia

// The row marker: a small double arrow pointing right.
QImage makeRowIndi()
{
    QImage marker(MarkerSize, MarkerSize, QImage::Format_RGB32);
    marker.fill(ZorControl::colorOf(MarkerTransparent));
    const QRgb ink = ZorControl::colorOf(MarkerColor).rgb();
    // Column x is filled from y = x to 6 - x, which makes 7, 5, 3 and 1 pixels.
    for (int x = 0; x <= 3; ++x) {  // the filled triangle (0,0)-(3,3)-(0,6)
        for (int y = x; y <= 6 - x; ++y)
            marker.setPixel(x, y, ink);
    }
    // The strokes end at (5,2) and (5,4); their common tip is set once after the loop.
    for (int step = 0; step < 3; ++step) {  // (3,0)-(6,3) and (3,6)-(6,3)
        marker.setPixel(3 + step, step, ink);
        marker.setPixel(3 + step, 6 - step, ink);
    }
    marker.setPixel(6, 3, ink);
    return marker;
}

// A line is at least one pixel high and never higher than a widget can be,
// so that the lines' edges stay within int.
int validRowHeight(double height) { return height >= 1 ? int(std::min(height, double(QWIDGETSIZE_MAX))) : 1; }

}  // namespace

// Where the lines of one paint go.
struct TPanelRelaInfo::TRowsLayout {
    QRect data;
    int markerX = 0;  // x0: the left margin of the lines
    int textX = 0;    // x1
    // Where the headlines end, left of the scroll bar when that is shown.
    int right = 0;    // R
    int textHeight = 0;
};

TPanelRelaInfo::TPanelRelaInfo(QWidget* parent)
    : QWidget(parent), scrollBar_(new TZorScrollBarX(this)), rowIndi_(makeRowIndi()),
      captionUp_(QStringLiteral("财经资讯")), captionDn_(QStringLiteral("网站资讯"))
{
    setMouseTracking(true);
    scrollBar_->hide();
    // Scrolling leaves rowIndex_ alone, so the highlight keeps its place on screen while the items
    // move beneath it.
    scrollBar_->OnChange = [this](QObject*) { RefreshDataArea(); };
    scrollBar_->SetLargeChange(ScrollBarLargeChange);
}

TPanelRelaInfo::~TPanelRelaInfo() = default;

void TPanelRelaInfo::SetData(TRelaInfoData data)
{
    // Equal data returns early and so keeps the scroll position, which CheckLayout would set to 0.
    if (data == data_)
        return;
    data_ = std::move(data);
    CheckLayout();
    RefreshDataArea();
}

int TPanelRelaInfo::itemCount() const { return data_ ? ZorControl::ClampToInt(data_->size()) : 0; }

void TPanelRelaInfo::CheckLayout()
{
    // The division needs rowHeight_ to be at least 1, which validRowHeight ensures wherever it is
    // set here.
    const int wholeLines = height() / rowHeight_;
    // With 30 items, a height of 200 and rows of 20, ten lines fit and the last position is 20,
    // showing items 20 to 29. The subtraction is done in 64 bits and then clamped to int.
    scrollBar_->SetMax(ZorControl::ClampToInt(qint64(itemCount()) - wholeLines));
    scrollBar_->SetPosition(0);
    const bool overflows = wholeLines < itemCount() && tabIndex_ == 0;
    scrollBar_->setVisible(overflows);
    if (overflows) {
        const int barWidth = scrollBar_->width();
        // Leaves 2 pixels free above and below the bar; a panel lower than 4 pixels gives it
        // height 0, not a negative one.
        scrollBar_->setGeometry(width() - barWidth, 2, barWidth, std::max(0, height() - 4));
        scrollBar_->raise();
    }
}

// Takes row height and font size from the theme, and keeps both without a font set. The scroll
// range is not recomputed here; it follows at the next CheckLayout.
void TPanelRelaInfo::ResetFont()
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto fontSet = theme ? theme->GetCurFontSet() : nullptr;
    if (!fontSet)
        return;
    // The scaled height is cut, not rounded: 22.8 becomes 22.
    rowHeight_ =
        validRowHeight(std::trunc(double(palettehub::UsableAmplification(fontSet->GetAmplification())) * DefaultRowHeight));
    // pointSize() is -1 for a font set in pixels; the present size is then kept.
    if (const auto content = fontSet->GetFont(QStringLiteral("content")); content && content->Font().pointSize() > 0)
        fontSize_ = content->Font().pointSize();
}

void TPanelRelaInfo::SetROW_HEIGHT(int value) { rowHeight_ = validRowHeight(value); }

QRect TPanelRelaInfo::GetDataArea() const { return EdgeRect(0, 1, width(), height() - 4); }

QRect TPanelRelaInfo::TabCapArea(bool upper) const
{
    const int middle = height() / 2;
    return upper ? EdgeRect(4, 8, -2, middle - 8) : EdgeRect(4, middle + 12, -2, height() - 8);
}

void TPanelRelaInfo::SetRowIndex(int index)
{
    // Mouse moves within one line end here and cause no repaint.
    if (index == rowIndex_)
        return;
    rowIndex_ = index;
    RefreshDataArea();
}

// The tab index decides whether the list and its bar show, so both follow it.
void TPanelRelaInfo::SetTabIndex(int index)
{
    if (index == tabIndex_)
        return;
    tabIndex_ = index;
    RefreshTabArea();
    CheckLayout();
    RefreshDataArea();
}

void TPanelRelaInfo::SetCaptionUp(const QString& caption)
{
    if (caption == captionUp_)
        return;
    captionUp_ = caption;
    RefreshTabArea();
}

void TPanelRelaInfo::SetCaptionDn(const QString& caption)
{
    if (caption == captionDn_)
        return;
    captionDn_ = caption;
    RefreshTabArea();
}

QImage TPanelRelaInfo::GetScrBarStyleBitmap() const { return scrollBar_->GetStyleBitmap(); }

void TPanelRelaInfo::SetScrBarStyleBitmap(const QImage& bitmap) { scrollBar_->SetStyleBitmap(bitmap); }

// The bar's own flag: the panel may itself be hidden.
bool TPanelRelaInfo::barShown() const { return !scrollBar_->isHidden(); }

// With the bar hidden the list starts at item 0, whatever position the bar holds.
int TPanelRelaInfo::firstShownItem() const { return barShown() ? scrollBar_->GetPosition() : 0; }

QFont TPanelRelaInfo::lineFont() const { return ZorControl::makeFont(QStringLiteral("宋体"), fontSize_, 0).font; }

// The height a line of text takes, Chinese glyphs included.
int TPanelRelaInfo::lineTextHeight() const { return QFontMetrics(lineFont(), this).height(); }

TPanelRelaInfo::TRowsLayout TPanelRelaInfo::rowsLayout() const
{
    TRowsLayout layout;
    layout.data = GetDataArea();
    layout.markerX = layout.data.left() + rowLeftMargin_;
    layout.textX = layout.markerX + 8;
    layout.right = RightEdge(layout.data) - (barShown() ? scrollBar_->width() + 1 : 0);
    layout.textHeight = lineTextHeight();
    return layout;
}

void TPanelRelaInfo::paintEvent(QPaintEvent*)
{
    guardedPanel("Paint", [this] {
        QPainter painter(this);
        ZorControl::Canvas::FillRect(painter, rect(), theme_.BackColor);
        painter.setFont(lineFont());
        // Tab 1 shows the bare background.
        if (tabIndex_ != 1)
            paintRows(painter);
    });
}

void TPanelRelaInfo::paintRows(QPainter& painter) const
{
    const TRowsLayout layout = rowsLayout();
    const int first = firstShownItem();
    int y = layout.data.top() + 2;
    for (int item = first; item < itemCount(); ++item) {
        paintRow(painter, layout, data_->at(item), y, item - first == rowIndex_);
        y += rowHeight_;
        // Tested after drawing, so the first line appears however low the panel is. A later line
        // needs room for its text only, not for its whole row: with the bottom edge at 196, rows
        // of 20 and text 14 high, the last line starts at 163, because 183 + 14 passes 196.
        if (BottomEdge(layout.data) < y + layout.textHeight)
            break;
    }
}

void TPanelRelaInfo::paintRow(QPainter& painter, const TRowsLayout& layout, const QString& item, int y,
                              bool hot) const
{
    const auto drawMarker = [&](int x, int markerY) {
        ZorControl::drawTransparent(painter, QRect(QPoint(x, markerY), rowIndi_.size()), rowIndi_, MarkerTransparent);
    };
    if (hot) {
        drawMarker(layout.data.left() + 7, y + 1);
        painter.setPen(ZorControl::colorOf(theme_.TabHotFontColor));
        // The band starts 2 pixels above the text and is one row high. It runs past the widget's
        // right edge, where the painter clips it, and is filled before the text so that the text
        // stays on top.
        const QRect band = EdgeRect(layout.markerX + 2, y - 2, RightEdge(layout.data) + 20, y - 2 + rowHeight_);
        ZorControl::Canvas::FillRect(painter, band, theme_.SelectColor);
    } else {
        drawMarker(layout.markerX - 11, y + 5);
        painter.setPen(ZorControl::colorOf(theme_.RowFontColor));
    }
    const TRelaInfoItem shown = SplitRelaInfoItem(item);
    ZorControl::textOut(painter, layout.textX - 4, y, shown.Time);
    // Starts 8 pixels after the time: with textX at 20 and a time 30 wide, the time covers 16 to
    // 46 and the headline begins at 54.
    const QRect headline =
        EdgeRect(layout.textX + ZorControl::textWidth(painter, shown.Time) + 4, y, layout.right, y + rowHeight_);
    // In a narrow panel nothing may be left beside the time; the headline is then skipped.
    if (headline.width() > 0) {
        const QString fitted = painter.fontMetrics().elidedText(shown.Headline, Qt::ElideRight, headline.width());
        painter.drawText(headline, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, fitted);
    }
}

void TPanelRelaInfo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    guardedPanel("WMSize", [this] {
        // Other tabs can skip this, because SetTabIndex runs CheckLayout when the list comes back.
        if (tabIndex_ == 0)
            CheckLayout();
    });
}

void TPanelRelaInfo::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    guardedPanel("MouseMove", [&] {
        const QPoint point = event->position().toPoint();
        // With rows of 20, y from 4 to 23 gives row 0 and 24 gives row 1; the pixels above 4 also
        // give 0, as the division truncates towards zero. The row may lie beyond the last item,
        // which clickAt checks.
        if (tabIndex_ == 0 && GetDataArea().contains(point))
            SetRowIndex((point.y() - 4) / rowHeight_);
    });
}

// The whole lines of the data area, and the part line below them when the
// text still fits there.
QRect TPanelRelaInfo::clickArea() const
{
    const QRect data = GetDataArea();
    // At a height of 205 with rows of 20 and text 14 high, 9 whole lines end at 183. Since 183 +
    // 14 = 197 still fits above the data area's edge at 201, the clickable area ends at 197.
    const int wholeLines = (data.height() - 2) / rowHeight_;
    int bottom = ZorControl::ClampToInt(qint64(data.top()) + qint64(wholeLines) * rowHeight_ + 2);
    if (bottom + lineTextHeight() <= BottomEdge(data))
        bottom += lineTextHeight();
    return EdgeRect(data.left(), data.top(), RightEdge(data), bottom);
}

void TPanelRelaInfo::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Has to follow the base call, because QWidget's own handler ignores the press and it would go
    // on to the parent.
    event->accept();
    guardedPanel("MouseDown", [&] { clickAt(event->position().toPoint()); });
}

// A click below the last item reports nothing: there is no item to report.
void TPanelRelaInfo::clickAt(QPoint point)
{
    // The item comes from the highlighted row, not from point: first item 20 and row 3 report 23.
    // The sum is 64-bit so that it cannot overflow, and a negative row fails the check below.
    const qint64 item = qint64(firstShownItem()) + rowIndex_;
    if (clickArea().contains(point) && tabIndex_ == 0 && item >= 0 && item < itemCount()) {
        // A false result ends the click at once, before the panel's state is read for the focus.
        if (!FireOwnerEvent(*this, onRowClick_, int(item)))
            return;
    }
    // Clicks beside the items take the focus too.
    if (isEnabled() && isVisible())
        setFocus(Qt::MouseFocusReason);
}

bool TPanelRelaInfo::ReceiveMouseWheel(QPoint globalPos) const
{
    return isVisible() && isEnabled() && rect().contains(mapFromGlobal(globalPos));
}

void TPanelRelaInfo::wheelEvent(QWheelEvent* event)
{
    guardedPanel("DoMouseWheel", [&] {
        if (!ReceiveMouseWheel(event->globalPosition().toPoint())) {
            // Qt offers an ignored wheel event to the parent widget.
            event->ignore();
            return;
        }
        event->accept();
        const int notches = wheel_.Take(event->angleDelta().y());
        // The delta has gone into wheel_ even when no bar is shown. A positive count lowers the
        // position, towards the first item.
        if (barShown())
            scrollBar_->SetPosition(scrollBar_->GetPosition() - notches);
    });
}

}  // namespace GraphKit
