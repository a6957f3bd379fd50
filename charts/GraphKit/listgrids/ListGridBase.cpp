/*
 * Provides the common base of the list grids: a matrix of data, a colour theme and a scroll bar
 * that normally lives beside the grid in its parent. Painting, wheel turns and bar changes run
 * through a guard that passes the unit and routine names along. The bar's position is the index of
 * the top line, so scrolling, hit testing and data changes all meet there. Derived grids supply
 * the cell painting and layout, and decide whether a wheel turn is theirs.
 */
#include "GraphKit/listgrids/ListGridBase.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <QEvent>
#include <QWheelEvent>

namespace GraphKit {

namespace {

// The colours a list grid starts with, as $BBGGRR.
TSubGridThemeColor initialTheme()
{
    TSubGridThemeColor theme;
    theme.Color = 0x040404;
    theme.TitleBk = 0x393939;
    theme.PriceUp = 0x5050FF;
    theme.PriceDown = 0x00FF66;
    theme.PriceSame = 0xFFFFFF;
    theme.HighLight = 0x33FFFF;
    theme.Title = 0xF1F1F1;
    theme.Caption = 0x99FFFF;
    theme.FrameColor = 0;
    return theme;
}

constexpr int BarLargeChange = 5;

}  // namespace

TSGridListBase::TSGridListBase(QWidget* parent, const char* unitName)
    : TSGridExBase(parent), unitName_(unitName), matrix_(std::make_unique<TMatrixList>()), theme_(initialTheme())
{
    SetColor(Qt::black);
    SetFixedCols(0);
    SetFixedRows(0);
    // As a child of the parent, the bar is placed in the parent's coordinates; OriginForBar gives
    // the matching offset.
    bar_ = new TZorScrollBarX(parent ? parent : this);
    bar_->hide();
    bar_->SetLargeChange(BarLargeChange);
    bar_->OnChange = [this](QObject*) { Guarded("FOnScrollBarChanged", [this] { ScrollBarChanged(); }); };
}

// The bar lives in the parent beside the grid, so the grid removes it with itself.
TSGridListBase::~TSGridListBase() { delete bar_.data(); }

void TSGridListBase::runGuarded(const char* routine, const std::function<void()>& body)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QString::fromLatin1(unitName_),
                                 QString::fromLatin1(routine), body);
}

void TSGridListBase::ReplaceData(std::unique_ptr<TMatrixList> list)
{
    // A null list is ignored, so matrix_ stays valid for the methods that use it unchecked.
    if (list)
        matrix_ = std::move(list);
}

QImage TSGridListBase::GetScrBarStyleBitmap() const { return bar_ ? bar_->GetStyleBitmap() : QImage(); }

void TSGridListBase::SetScrBarStyleBitmap(const QImage& bitmap)
{
    if (bar_)
        bar_->SetStyleBitmap(bitmap);
}

int TSGridListBase::GetTopIndex() const { return ScrollBarShown() ? bar_->GetPosition() : 0; }

void TSGridListBase::SetTopIndex(int index)
{
    if (!bar_)
        return;
    bar_->SetPosition(index);
    if (ScrollBarShown())
        bar_->update();
}

void TSGridListBase::HideScrollBar()
{
    if (ScrollBarShown() && bar_->parentWidget())
        bar_->hide();
}

void TSGridListBase::SortCol(bool, int ACol)
{
    // A negative column repeats the current sort, if there is one, for instance after the data
    // changed; any other column drops the old sort and becomes the sort column.
    if (ACol < 0) {
        if (matrix_->SortCol() >= 0)
            matrix_->RefreshSort();
        return;
    }
    matrix_->ResetSort();
    matrix_->SetSortCol(ACol);
}

QPoint TSGridListBase::OriginForBar() const
{
    return bar_ && bar_->parentWidget() == this ? QPoint(0, 0) : pos();
}

void TSGridListBase::PlaceBar(const QRect& bounds)
{
    if (!bar_)
        return;
    bar_->setGeometry(bounds.normalized());
    bar_->raise();
}

void TSGridListBase::KeepBarPosition(bool clampToMax)
{
    if (!bar_)
        return;
    // Read before SetMax, which may move the position. With 100 lines and 20 shown the maximum is
    // 80, so a position of 30 is put back if it moved. With 40 lines the maximum is 20, so 30 is
    // not restored, and clampToMax brings a position still above 20 down to it.
    const int position = bar_->GetPosition();
    bar_->SetMax(matrix_->Count() - ShownLines);
    if (position < bar_->GetMax() && position != bar_->GetPosition())
        bar_->SetPosition(position);
    if (clampToMax && bar_->GetPosition() > bar_->GetMax())
        bar_->SetPosition(bar_->GetMax());
}

int TSGridListBase::LineUnder(int y, const QRect& dataCell) const
{
    return (y - dataCell.top()) / std::max(GetDefaultRowHeight(), 1) + GetTopIndex();
}

void TSGridListBase::SetColWidth(int col, int width)
{
    width = std::max(width, 0);
    // An unchanged width is not set again, which spares the grid needless work. Col must not be
    // negative.
    if (col < GetColCount() && GetColWidths(col) != width)
        SetColWidths(col, width);
}

void TSGridListBase::SetRowHeight(int row, int height)
{
    height = std::max(height, 0);
    if (row < GetRowCount() && GetRowHeights(row) != height)
        SetRowHeights(row, height);
}

void TSGridListBase::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    Guarded("DrawCell", [&] {
        // The order matters: the fill covers what the base class painted, and the caption font is
        // set last so that PaintCell starts from it.
        TSGridExBase::DrawCell(col, row, rect, state);
        CheckLayout();
        ZorControl::Canvas::FillRect(Canvas(), rect, theme_.Color);
        SetMiniCaptionFont(theme_.Caption);
        PaintCell(col, row, rect);
    });
}

void TSGridListBase::SetTextColor(TColor color) { SetMiniCaptionFont(color); }

void TSGridListBase::TextRight(int x, int y, const QString& text)
{
    ZorControl::Canvas::TextOutRight(Canvas(), x, text, y);
}

void TSGridListBase::TextAt(int x, int y, const QString& text) { ZorControl::textOut(Canvas(), x, y, text); }

bool TSGridListBase::OverDataRow(const QPoint& mousePos) const
{
    if (isHidden() || !isEnabled())
        return false;
    const QPoint at = viewport()->mapFromGlobal(mousePos);
    // Only grid row 1 counts as data; LineUnder then finds the line inside that cell.
    return viewport()->rect().contains(at) && MouseToCell(at.x(), at.y()).Y == 1;
}

bool TSGridListBase::ReceiveMouseWheel(const QPoint&) { return false; }

// A turn over the data rows moves them one line a notch; any other goes on to
// the parent, as Qt passes an ignored wheel event up.
void TSGridListBase::wheelEvent(QWheelEvent* event)
{
    // Ignored first, so every early exit leaves the event to the parent.
    event->ignore();
    Guarded("DoMouseWheel", [&] {
        if (!ReceiveMouseWheel(event->globalPosition().toPoint()))
            return;
        event->accept();
        const int notches = wheel_.Take(event->angleDelta().y());
        // Qt reports a turn away from the user as positive, so subtracting moves back towards the
        // first line.
        if (ScrollBarShown())
            bar_->SetPosition(bar_->GetPosition() - notches);
    });
}

void TSGridListBase::DoVisibleChanged()
{
    TSGridExBase::DoVisibleChanged();
    if (bar_)
        bar_->setVisible(!isHidden());
}

bool TSGridListBase::event(QEvent* event)
{
    const bool handled = TSGridExBase::event(event);
    // Qt sends this event after the parent has changed, so adoptBar already sees the new one.
    if (event->type() == QEvent::ParentChange)
        Guarded("SetParent", [this] { adoptBar(); });
    return handled;
}

// The bar follows the grid into its new parent and keeps its visibility.
void TSGridListBase::adoptBar()
{
    if (!bar_)
        return;
    QWidget* const home = parentWidget() ? parentWidget() : this;
    if (bar_->parentWidget() == home)
        return;
    // Remembered first because setParent hides a widget.
    const bool shown = !bar_->isHidden();
    bar_->setParent(home);
    bar_->setVisible(shown);
}

}  // namespace GraphKit
