#include "ZorControl/quote/sidetable/detail/MinRight.h"

#include "ZorControl/general/ehcommon/detail/ControlEhCommon.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/TwoParts.h"
#include "ZorControl/quote/l1cells/NumberFormat.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace ZorControl {

namespace {

constexpr const char* SInvalidCellIndex = "无效的绘制区域索引！";

constexpr int TabBarHeight = 18;
constexpr int OpenPriceHeight = 128;
constexpr int UpDownHeight = 64;
constexpr int RowStep = 20;

enum TSides : unsigned { Top = 0x1, Left = 0x2, Bottom = 0x4, Right = 0x8, AllSides = 0xF };

QFont sideTableFont(int size, bool bold)
{
    QFont font(QStringLiteral("System"), size);
    font.setBold(bold);
    return font;
}

// Lets a painter be reached through a pointer while it lives.
class TCanvasScope {
public:
    TCanvasScope(QPainter*& slot, QPainter& painter) : slot_(slot) { slot_ = &painter; }
    ~TCanvasScope() { slot_ = nullptr; }
    TCanvasScope(const TCanvasScope&) = delete;
    TCanvasScope& operator=(const TCanvasScope&) = delete;

private:
    QPainter*& slot_;
};

// The parts of a split number drawn ending at right, through the shared
// two-part painter; the unit in the font the canvas has on entry.
void drawTwoParts(QPainter& canvas, const TTwoPartsText& number, int right, int top, TColor color, int fontSize)
{
    const QFont normal = sideTableFont(10, false);
    const TTwoPartsStyle style{sideTableFont(10, true), sideTableFont(fontSize, false), QFont(QStringLiteral("Arial"), 10),
                               canvas.font(), normal};
    DrawTwoParts(canvas, {number.integer, number.fraction, number.unit, number.percent}, style, right, top, color);
}

}  // namespace

TMinRight::TMinRight(QWidget* parent)
    : QWidget(parent),
      colorHighLight_(clWhite),
      colorHighlightBK_(190),
      colorTitleText_(16776014),
      colorVolume2_(5306623),
      colorCodeNum_(5263615),
      colorBackGd_(0),
      colorNormal_(0xC0C0C0),
      colorBorder_(262333),
      colorPriceDown_(0x00FF00),
      colorPriceSame_(clWhite),
      colorPriceUp_(5263615),
      colorSelectText_(clWhite),
      stringGrid_(new uMinRight::TStringGrid(this))
{
    resize(174, height());
    SetCellCount(4);

    stringGrid_->setFrameStyle(QFrame::NoFrame);
    stringGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stringGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stringGrid_->SetDefaultRowHeight(20);
    stringGrid_->SetColCount(3);
    stringGrid_->SetRowCount(1);
    stringGrid_->SetFixedCols(0);
    stringGrid_->SetFixedRows(0);
    stringGrid_->SetOptions({});
    stringGrid_->SetColor(colorOf(color_));
    stringGrid_->SetDefaultDrawing(false);
    stringGrid_->SetOnDrawCell([this](QObject* sender, int col, int row, const QRect& rect,
                                      classlib::TGridDrawState state) {
        DoStringGridDrawCell(sender, col, row, rect, state);
    });
    // The columns share the grid's client width, which changes with its scroll bar.
    stringGrid_->viewport()->installEventFilter(this);
}

TMinRight::~TMinRight() = default;

// ---- properties ----

void TMinRight::storeColor(TColor& field, TColor value)
{
    field = value;
    update();
}

void TMinRight::SetColor(TColor value)
{
    stringGrid_->SetColor(colorOf(value));
    storeColor(color_, value);
}

void TMinRight::SetColor_HighLight(TColor value) { storeColor(colorHighLight_, value); }
void TMinRight::SetColor_HighlightBK(TColor value) { storeColor(colorHighlightBK_, value); }
void TMinRight::SetColor_TitleText(TColor value) { storeColor(colorTitleText_, value); }
void TMinRight::SetColor_Volume2(TColor value) { storeColor(colorVolume2_, value); }
void TMinRight::SetColor_CodeNum(TColor value) { storeColor(colorCodeNum_, value); }
void TMinRight::SetColor_BackGd(TColor value) { storeColor(colorBackGd_, value); }
void TMinRight::SetColor_Normal(TColor value) { storeColor(colorNormal_, value); }
void TMinRight::SetColor_Border(TColor value) { storeColor(colorBorder_, value); }
void TMinRight::SetColor_PriceDown(TColor value) { storeColor(colorPriceDown_, value); }
void TMinRight::SetColor_PriceSame(TColor value) { storeColor(colorPriceSame_, value); }
void TMinRight::SetColor_PriceUp(TColor value) { storeColor(colorPriceUp_, value); }
void TMinRight::SetColor_SelectText(TColor value) { storeColor(colorSelectText_, value); }

void TMinRight::SetCellCount(int value)
{
    value = std::max(value, 0);
    if (value == GetCellCount())
        return;
    ClearCells();
    for (int i = 0; i < value; ++i)
        cells_.push_back(std::make_unique<TPanCell>());
}

TPanCell& TMinRight::GetPanCells(int index)
{
    if (index < 0 || index >= GetCellCount())
        throw EAssertionFailed(SInvalidCellIndex);
    return *cells_[static_cast<std::size_t>(index)];
}

void TMinRight::ClearCells()
{
    cells_.clear();
}

TColor TMinRight::GetNumberColor(double value, double base) const
{
    return colorOfValue(NumberColour(value, base));
}

float TMinRight::Gethandrate()
{
    handRate_ = TurnoverRate(StockNowData.Volume, CirculateShares);
    return handRate_;
}

// ---- layout ----

void TMinRight::ResizeStock()
{
    const bool values = pageIndex_ == ValuesPage;
    std::array<int, 4> heights{values ? OpenPriceHeight : 0, values ? UpDownHeight : 0, 0, TabBarHeight};
    heights[2] = std::max(height() - heights[0] - heights[1] - heights[3], 0);
    int top = 0;
    for (int i = 0; i < std::min(GetCellCount(), int(heights.size())); ++i) {
        cells_[static_cast<std::size_t>(i)]->SetBoundsRect(QRect(0, top, width(), heights[static_cast<std::size_t>(i)]));
        top += heights[static_cast<std::size_t>(i)];
    }
}

// ---- painting ----

void TMinRight::paintEvent(QPaintEvent*)
{
    Paint();
    QPainter screen(this);
    screen.drawImage(0, 0, backBuffer_);
}

void TMinRight::Paint()
{
    if (backBuffer_.size() != size())
        backBuffer_ = QImage(size(), QImage::Format_RGB32);
    if (backBuffer_.isNull())
        return;
    backBuffer_.fill(colorOf(color_));
    QPainter painter(&backBuffer_);
    const TCanvasScope scope(canvas_, painter);
    ResizeStock();
    stringGrid_->setVisible(pageIndex_ == MinutesPage);
    for (int i = 0; i < GetCellCount(); ++i)
        DrawCell(i);
}

void TMinRight::DrawCell(int index)
{
    const QRect rect = GetPanCells(index).GetBoundsRect();
    if (rect.height() <= 0)
        return;
    if (!canvas_) {
        if (backBuffer_.isNull())
            return;
        QPainter painter(&backBuffer_);
        const TCanvasScope scope(canvas_, painter);
        DrawCell(index);
        return;
    }
    const bool values = pageIndex_ == ValuesPage;
    switch (index) {
    case 0:
        if (values)
            DrawOpenPrice(rect);
        break;
    case 1:
        if (values)
            DrawUpDown(rect);
        break;
    case 2:
        if (values)
            DrawOther(rect);
        else
            DrawMinData(rect);
        break;
    case 3: DrawBottomTab(rect); break;
    default: break;
    }
}

void TMinRight::drawBorder(const QRect& rect, unsigned sides)
{
    const QColor border = colorOf(colorBorder_);
    if (sides & Top)
        canvas().fillRect(rect.x(), rect.y(), rect.width(), 1, border);
    if (sides & Left)
        canvas().fillRect(rect.x(), rect.y(), 1, rect.height(), border);
    if (sides & Bottom)
        canvas().fillRect(rect.x(), bottomOf(rect) - 1, rect.width(), 1, border);
    if (sides & Right)
        canvas().fillRect(rightOf(rect) - 1, rect.y(), 1, rect.height(), border);
}

void TMinRight::DrawMinData(const QRect& rect)
{
    placeGrid(rect);
    drawBorder(rect, Top | Left | Right);
}

void TMinRight::placeGrid(const QRect& rect)
{
    const QRect area(rect.x() + 1, rect.y() + 1, rect.width() - 2, rect.height() - 2);
    if (stringGrid_->geometry() != area)
        stringGrid_->setGeometry(area);
    stringGrid_->SetRowCount(MinuteItemCount(*this));
    fitColumns();
}

void TMinRight::fitColumns()
{
    const int third = stringGrid_->viewport()->width() / 3;
    const std::array<int, 3> widths{third - 15, third + 10, third + 5};
    for (int col = 0; col < int(widths.size()); ++col)
        if (stringGrid_->GetColWidths(col) != widths[static_cast<std::size_t>(col)])
            stringGrid_->SetColWidths(col, widths[static_cast<std::size_t>(col)]);
}

bool TMinRight::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == stringGrid_->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void TMinRight::drawValueRows(const QRect& rect, const std::vector<TValueRow>& rows)
{
    const int valueRight = rightOf(rect) - 12;
    int top = rect.y() + 4;
    for (const TValueRow& row : rows) {
        SetCaptionFont(12, colorNormal_);
        textOut(canvas(), rect.x() + 8, top, row.caption);
        const TColor color = colorOfValue(row.colour);
        switch (row.kind) {
        case TValueRow::Number: drawTwoParts(canvas(), row.number, valueRight, top, color, 10); break;
        case TValueRow::UnitText:
            SetCanvasUnitFont(canvas(), 10, color);
            TextOutRight(canvas(), valueRight, top, row.text);
            break;
        case TValueRow::Integer: DrawIntPoint(canvas(), row.integer, rightOf(rect), top, color); break;
        }
        top += RowStep;
    }
}

TColor TMinRight::colorOfValue(TValueColour colour) const
{
    switch (colour) {
    case TValueColour::PriceUp: return colorPriceUp_;
    case TValueColour::PriceSame: return colorPriceSame_;
    case TValueColour::PriceDown: return colorPriceDown_;
    case TValueColour::Volume2: break;
    }
    return colorVolume2_;
}

void TMinRight::DrawOpenPrice(const QRect& rect)
{
    drawValueRows(rect, OpenPriceRows(*this, accuracy_));
    drawBorder(rect, AllSides);
}

void TMinRight::DrawUpDown(const QRect& rect)
{
    drawValueRows(rect, UpDownRows(*this, accuracy_));
    drawBorder(rect, Bottom | Left | Right);
}

void TMinRight::DrawOther(const QRect& rect)
{
    drawValueRows(rect, OtherRows(*this, Gethandrate()));
    drawBorder(rect, Bottom | Left | Right);
}

void TMinRight::DrawBottomTab(const QRect& rect)
{
    canvas().fillRect(rect, colorOf(color_));
    const int half = rect.width() / 2 - 1;
    if (half > 0) {
        const int tabLeft = rect.x() + pageIndex_ * half + 1;
        const int tabRight = rect.x() + (pageIndex_ + 1) * half + 1;
        canvas().fillRect(tabLeft, rect.y(), tabRight - tabLeft, rect.height(), colorOf(colorHighlightBK_));
        const int lineX = pageIndex_ == ValuesPage ? tabRight - 1 : tabRight;
        canvas().fillRect(lineX, rect.y(), 1, rect.height(), colorOf(colorBorder_));
        drawTabCaption(QRect(rect.x() + 1, rect.y(), half, rect.height()), QStringLiteral("分  钟"),
                       pageIndex_ == MinutesPage);
        drawTabCaption(QRect(rect.x() + 1 + half, rect.y(), half, rect.height()), QStringLiteral("数  值"),
                       pageIndex_ == ValuesPage);
    }
    drawBorder(rect, AllSides);
}

void TMinRight::drawTabCaption(const QRect& half, const QString& caption, bool chosen)
{
    SetMiniCaptionFont(chosen ? colorSelectText_ : colorNormal_);
    canvas().setBackgroundMode(Qt::TransparentMode);
    canvas().drawText(half, Qt::AlignCenter, caption);
}

void TMinRight::DoStringGridDrawCell(QObject*, int col, int row, const QRect& rect, classlib::TGridDrawState)
{
    QPainter& canvas = stringGrid_->Canvas();
    canvas.setFont(sideTableFont(10, true));
    const std::optional<TMinuteRow> minute = MinuteRow(*this, accuracy_, row);
    if (!minute)
        return;
    canvas.fillRect(rect, colorOf(color_));
    switch (col) {
    case 0:
        canvas.setPen(colorOf(colorNormal_));
        textOut(canvas, rect.x() + 5, rect.y(), minute->clock);
        break;
    case 1: drawTwoParts(canvas, minute->price, rect.x() + 55, rect.y(), colorOfValue(minute->priceColour), 10); break;
    case 2:
        canvas.setPen(colorOf(colorVolume2_));
        TextOutRight(canvas, rightOf(rect) - 5, rect.y(), minute->volume);
        break;
    default: break;
    }
}

void TMinRight::DoStringGrid1SelectCell(QObject*, int, int, bool& canSelect)
{
    canSelect = false;
}

// ---- drawing helpers ----

void TMinRight::TextOutRight(QPainter& canvas, int right, int top, const QString& text)
{
    drawRightAligned(canvas, text, right, top);
}

void TMinRight::DrawIntPoint(QPainter& canvas, int value, int right, int top, TColor color)
{
    canvas.setFont(sideTableFont(10, true));
    canvas.setPen(colorOf(color));
    TextOutRight(canvas, right - 12, top, QString::number(value));
}

void TMinRight::DrawTwoPartsFloatPoint(QPainter& canvas, double value, int right, int top, TColor color,
                                       int accuracy, bool percent, int fontSize)
{
    drawTwoParts(canvas, TwoPartsText(value, accuracy, percent), right, top, color, fontSize);
}

void TMinRight::SetCanvasCaptionFont(QPainter& canvas, int size, TColor color)
{
    canvas.setFont(QFont(QStringLiteral("宋体"), size));
    canvas.setPen(colorOf(color));
}

void TMinRight::SetCanvasUnitFont(QPainter& canvas, int size, TColor color)
{
    canvas.setFont(QFont(QStringLiteral("System"), size));
    canvas.setPen(colorOf(color));
}

void TMinRight::SetCaptionFont(int size, TColor color)
{
    SetCanvasCaptionFont(canvas(), size, color);
}

void TMinRight::SetMiniCaptionFont(TColor color)
{
    SetCaptionFont(9, color);
}

// ---- mouse ----

void TMinRight::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    fireEvent(onMouseDown_, this, event->button(), event->modifiers(), at.x(), at.y());
    if (GetCellCount() > 3 && cells_[3]->GetBoundsRect().contains(at))
        choosePageAt(at.x());
    update();
}

// The second press of a double click is a mouse down like the first.
void TMinRight::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void TMinRight::choosePageAt(int x)
{
    const QRect& tabBar = cells_[3]->GetBoundsRect();
    const int tabWidth = tabBar.width() / 2;
    if (tabWidth <= 0)
        return;
    // The last pixel column of an odd-width bar belongs to the values page.
    pageIndex_ = std::clamp((x - tabBar.x()) / tabWidth, int(MinutesPage), int(ValuesPage));
}

void TMinRight::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    fireEvent(onMouseUp_, this, event->button(), event->modifiers(), at.x(), at.y());
}

void TMinRight::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    fireEvent(onMouseMove_, this, event->buttons(), event->modifiers(), at.x(), at.y());
}

void TMinRight::enterEvent(QEnterEvent*)
{
    fireEvent(onMouseEnter_, this);
}

void TMinRight::leaveEvent(QEvent*)
{
    fireEvent(onMouseLeave_, this);
}

}  // namespace ZorControl
