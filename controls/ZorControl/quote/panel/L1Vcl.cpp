/*
 * Holds the data and settings of the quote panel and passes the work on: layout_ places the cells,
 * painter_ draws them, input_ handles the mouse. Most setters store a value and call DrawInterface
 * with a mask of one bit per cell, where -1 means all cells; paintEvent then puts the result on
 * the widget. Cell painters may call back into the panel's own Draw methods, which work only while
 * GetCanvasX gives a canvas. The level-1 and level-2 forms number their cells and tabs
 * differently, so isCurL2Form_ decides the meaning of many indexes.
 */
#include "ZorControl/quote/panel/L1Vcl.h"

#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/quote/panel/PanelDefaults.h"
#include "ZorControl/quote/panel/VolumeRate.h"
#include "ZorControl/quote/panel/detail/PanelCells.h"
#include "ZorControl/quote/panel/PricePanRela.h"
#include "ZorControl/quote/panelcharts/PricePanChart.h"

#include "palettehub/ColorThemeInterface.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace ZorControl {

namespace {

constexpr int TabAreaRowHeight = 19;

}  // namespace

// Starts in the level-1 layout with the default notice text.
TL1Vcl::TL1Vcl(QWidget* parent)
    : QWidget(parent), infoArea_(DefaultNoticeText())
{
    // Qt then no longer clears the background before a paint event, so paintEvent has to cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held, and hover colours would not
    // follow the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    layout_.LayOutL1();
}

TL1Vcl::~TL1Vcl() = default;

// Gives 0 for a negative index or one past the end, so the painters can loop over a fixed number
// of rows whatever the length of the data.
float TL1Vcl::valueAt(const std::vector<float>& values, int i)
{
    return i >= 0 && i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 0.0f;
}

// --- Layouts -------------------------------------------------------------

void TL1Vcl::SetIsCurL2Form(bool value)
{
    if (value == isCurL2Form_)
        return;
    // The new value is passed in because isCurL2Form_ still holds the old one until the end of
    // this method.
    SetIcoPostion(GetRelaAvailable(), value, isL2_);
    if (value) {
        resize(L2Width, height());
        SetCellCount(L2CellCount);
        // The chart, the row height and the eight-entry pie arrays are set up before the layout,
        // so they are in place once the level-2 cells are.
        ensureL2Resources();
        shortLineRowHeight_ = ShortLineRowHeight;
        billReviewMode_ = ActiveTradeMode;
        // Keeps entries already present and fills up with zeros.
        pieBillData_.resize(8);
        pieBillData2_.resize(8);
        ResizeL2Stock();
    } else {
        layout_.LayOutL1();
    }
    isCurL2Form_ = value;
}

void TL1Vcl::ResizeL2Stock()
{
    layout_.LayOutL2();
}

// Can be called at each switch to level 2: the chart is created once, and the triangles are
// rebuilt only for another colour.
void TL1Vcl::ensureL2Resources()
{
    SetTriAngleColor(clRed);
    if (!pieChart_)
        pieChart_ = std::make_unique<TPricePanChart>(nullptr);
    pieChart_->SetMargin(3, 0);
}

void TL1Vcl::SetIsIndex(bool value)
{
    if (value == isIndex_)
        return;
    isIndex_ = value;
    layout_.Relayout();
    // -1 stands for no chosen tab, which is kept only in the state SetHistMultState(true) sets;
    // otherwise the first tab is taken.
    if (tabIndex_ == -1 && !gHistMult_)
        tabIndex_ = 0;
    DrawInterface(-1);
}

void TL1Vcl::SetHistMultState(bool value)
{
    gHistMult_ = value;
    tabIndex_ = value ? -1 : 0;
    layout_.Relayout();
}

void TL1Vcl::SetCellCount(int value)
{
    cells_.SetCount(value);
}

// --- Cells ---------------------------------------------------------------

QRect TL1Vcl::GetCellRect(int index) const
{
    return cells_.Rect(index);
}

void TL1Vcl::SetCellRect(int index, const QRect& rect)
{
    cells_.SetRect(index, rect);
}

int TL1Vcl::GetCellHeights(int index) const
{
    return GetCellRect(index).height();
}

void TL1Vcl::SetCellHeights(int index, int height)
{
    cells_.SetHeight(index, height);
}

TPanCell& TL1Vcl::GetPanCells(int index)
{
    return cells_.Cell(index);
}

int TL1Vcl::MouseToCell(int x, int y)
{
    return input_.CellAt(x, y);
}

// Counts whole rows only: a tab area 200 high gives 200 / 19 = 10.
int TL1Vcl::GetRowCount() const
{
    // A panel too short for its layout gives the tab area a negative height.
    return std::max(0, GetCellHeights(isCurL2Form_ ? L2TabContentCell : 5) / TabAreaRowHeight);
}

int TL1Vcl::GetDealRowCount() const
{
    return DealRowCountOfWidth(width());
}

// --- Redraw --------------------------------------------------------------

void TL1Vcl::DrawInterface(int mask)
{
    painter_.DrawInterface(mask);
}

void TL1Vcl::InvalidateCell(int index)
{
    // Bit n of the mask stands for cell n, so cell 7 gives 128. The limit of 32 is the number of
    // bits, and the unsigned shift keeps bit 31 well defined.
    if (index >= 0 && index < 32)
        DrawInterface(static_cast<int>(1u << index));
}

void TL1Vcl::DrawData()
{
    painter_.DrawData();
}

void TL1Vcl::DrawCell(int index)
{
    painter_.DrawCell(index);
}

// This and the three methods below serve cell drawing in progress; with no current canvas they do
// nothing.
void TL1Vcl::DrawL2BottomTab(const QRect& rect)
{
    if (QPainter* canvas = GetCanvasX())
        TL1Cells::DrawBottomTab(*this, rect, *canvas);
}

void TL1Vcl::DrawIndexOrL1StockTab(const QRect& rect)
{
    if (QPainter* canvas = GetCanvasX())
        TL1Cells::DrawIndexOrL1StockTab(*this, rect, *canvas);
}

void TL1Vcl::DrawAccount(const QRect& rect)
{
    if (QPainter* canvas = GetCanvasX())
        TL1Cells::DrawAccount(*this, rect, *canvas);
}

void TL1Vcl::DrawNowRealTitle(const QRect& rect)
{
    if (QPainter* canvas = GetCanvasX())
        TL2Cells::DrawNowRealTitle(*this, rect, *canvas);
}

void TL1Vcl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter_.PaintOnto(painter);
}

void TL1Vcl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The cells must have their new places before the redraw that follows uses them.
    layout_.Relayout();
    DrawInterface(-1);
}

// --- Data ----------------------------------------------------------------

void TL1Vcl::SetCodeNum(const QString& value)
{
    // The name prefix belongs to the old code, so it is dropped on a change; setting the same code
    // again keeps it.
    if (value != codeNum_)
        preName_.clear();
    codeNum_ = value;
}

void TL1Vcl::SetPreName(const QString& value)
{
    preName_ = value;
    // Clearing the prefix does not ask for a redraw by itself.
    if (!value.isEmpty())
        DrawInterface(-1);
}

void TL1Vcl::SetCodeTypeKind(TCodeTypeKind value)
{
    if (value == codeTypeKind_)
        return;
    codeTypeKind_ = value;
    DrawInterface(-1);
}

void TL1Vcl::SetIsAbbrTabCap(bool value)
{
    if (value == isAbbrTabCap_)
        return;
    isAbbrTabCap_ = value;
    DrawInterface(-1);
}

void TL1Vcl::SetRate(int value)
{
    if (value >= 1)
        rate_ = value;
}

void TL1Vcl::SetMargin(int value)
{
    if (value < -1 || value == margin_)
        return;
    margin_ = value;
    DrawInterface(-1);
}

void TL1Vcl::SetStockInfo(const QString& codeNum, const QString& codeName, bool isIndex)
{
    // Goes first, so that the old code's prefix is gone before SetIsIndex can trigger a redraw.
    SetCodeNum(codeNum);
    codeName_ = codeName;
    SetIsIndex(isIndex);
    RefreshInterface(1);
}

void TL1Vcl::ClearData()
{
    // Overwrites the values but keeps each array's length. nowReal_ below is instead brought to
    // its full count.
    const auto zero = [](auto& values) { std::fill(values.begin(), values.end(), 0); };
    zero(saleTop10Price_);
    zero(saleTop10Volum_);
    zero(buyTop10Price_);
    zero(buyTop10Volum_);
    zero(nowPriceAreaLeft_);
    zero(nowPriceAreaRight_);
    nowReal_.assign(NowRealCount, 0.0f);
    SellVolTrend = BuyVolTrend = SellAvgTrend = 0;
    BuyAvgTrend = 0;
    preClose_ = 0;
    deltaVol_ = 0;
    // Depends on isL2_, not on the form currently shown. The deal lists and the short-line list
    // are left alone in both cases.
    if (isL2_) {
        BuyOrderCount = SellOrderCount = 0;
        zero(pieBillData_);
        zero(pieBillData2_);
    } else {
        zero(nowPriceArea_);
        zero(preCloseArea_);
        zero(upNumArea_);
    }
    DrawInterface(-1);
}

// A negative length is ignored. A shorter one drops the entries at the end, a longer one appends
// default ones.
void TL1Vcl::SetDealL2ListsLength(int n)
{
    if (n >= 0)
        dealL2Lists_.resize(static_cast<std::size_t>(n));
}

void TL1Vcl::SetDealL2LargeListsLength(int n)
{
    if (n >= 0)
        dealL2LargeLists_.resize(static_cast<std::size_t>(n));
}

void TL1Vcl::UpdatePieBillData(const std::vector<int>& values)
{
    if (!pieChart_)
        return;
    // Old sections are cleared first, then all eight are written, with 0 for those missing from
    // values. Amounts go in without sign and divided by 100: -2550 becomes 25.5.
    pieChart_->ClearData();
    for (int i = 0; i < 8; ++i) {
        const auto value = i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 0;
        pieChart_->UpdateData(i, std::abs(value / 100.0));
    }
}

void TL1Vcl::SetShortLineList(const TUIBillShortLineDynArray& list)
{
    shortLines_ = list;
    // The sort is stable, so records of the same moment stay in the order they arrived.
    std::stable_sort(shortLines_.begin(), shortLines_.end(),
                     [](const TUIBillShortLine& a, const TUIBillShortLine& b) { return a.Moment < b.Moment; });
    // The old index could point to a different record after the new list is sorted.
    selectedShortLine_ = -1;
    const int count = static_cast<int>(shortLines_.size());
    const int visible = shortLineRowHeight_ > 0 ? GetCellHeights(L2TabContentCell) / shortLineRowHeight_ : 0;
    // Scrolls to the latest records: with 10 visible rows and 30 records the top becomes 20. When
    // the list is at most one row too long, it starts at 0 instead.
    SetShortLineTop(visible + 1 < count ? count - visible : 0);
    DrawInterface(-1);
}

void TL1Vcl::ClearShortLine()
{
    shortLines_.clear();
    shortLineTop_ = 0;
    selectedShortLine_ = -1;
    // 128 is the bit of cell 7, the level-2 tab content, so only that cell is redrawn.
    DrawInterface(128);
}

void TL1Vcl::SetShortLineTop(int value)
{
    // For an empty list this is 0, not -1, as std::clamp needs an upper limit no lower than the
    // lower one.
    const int last = std::max(0, static_cast<int>(shortLines_.size()) - 1);
    shortLineTop_ = std::clamp(value, 0, last);
}

void TL1Vcl::SetNA(bool value)
{
    if (value == na_)
        return;
    na_ = value;
    DrawInterface(-1);
}

void TL1Vcl::SetTriAngleColor(TColor color)
{
    // The flag is needed for the first call: the wanted colour may equal the initial
    // triangleColor_ while no pictures exist yet.
    if (trianglesBuilt_ && color == triangleColor_)
        return;
    TScrollTriangles triangles = scrollTriangles(color);
    upTriangle_ = std::move(triangles.up);
    downTriangle_ = std::move(triangles.down);
    triangleColor_ = color;
    trianglesBuilt_ = true;
}

int TL1Vcl::GetRate() const { return VolumeRateOfMarketType(marketType_); }

// --- Name-prefix hint ----------------------------------------------------

void TL1Vcl::SetPreNameIniFile(const QString& path)
{
    preNameHints_.Open(path);
}

QString TL1Vcl::ReadPreNameHint(int position, int marketType, QChar letter) const
{
    return preNameHints_.Read(position, marketType, letter);
}

QString TL1Vcl::PreNameHintText() const
{
    return preNameHints_.TextFor(preName_, marketType_);
}

// --- Tabs ----------------------------------------------------------------

int TL1Vcl::GetStockTabIndex() const
{
    return isCurL2Form_ ? 2 : 1;
}

// The level-1 form with short captions has one tab fewer before this one, so the index drops from
// 2 to 1.
int TL1Vcl::GetIndexTabIndex() const
{
    if (isCurL2Form_)
        return 5;
    return isAbbrTabCap_ ? 1 : 2;
}

int TL1Vcl::GetDealTabIndex() const
{
    return isCurL2Form_ ? 1 : 0;
}

// Covers the level-1 tabs only: the last of 3 is 2, of 4 is 3 and of 5 is 4. Callers test for the
// level-2 form first, as CheckDrawInfo does.
bool TL1Vcl::IsLastTab() const
{
    if (isAbbrTabCap_)
        return tabIndex_ == 2;
    return tabIndex_ == (isIndex_ ? 3 : 4);
}

int TL1Vcl::GetTabCount() const
{
    if (isCurL2Form_)
        return L2TabCount;
    if (isAbbrTabCap_)
        return 3;
    return isIndex_ ? 4 : 5;
}

void TL1Vcl::ShowEveryBill()
{
    tabIndex_ = L2TickTab;
    DrawInterface(-1);
}

void TL1Vcl::ShowHugeBill()
{
    tabIndex_ = L2BigOrderTab;
    DrawInterface(-1);
}

void TL1Vcl::ShowPercentBill()
{
    tabIndex_ = L2StatisticsTab;
    DrawInterface(-1);
}

bool TL1Vcl::CheckTabClientArea(int cell, QRect& rect) const
{
    // On level 1 the tab area is the last cell but one, so with 7 cells it is cell 5. rect is
    // written only when the result is true.
    const bool tabArea = isCurL2Form_ ? cell == L2TabContentCell : cell + 2 == GetCellCount();
    if (!tabArea || !validCell(cell))
        return false;
    rect = GetCellRect(cell);
    return true;
}

bool TL1Vcl::CheckDrawFina(int cell, QRect& rect) const
{
    // Tab 3 is finance only for a level-1 stock with full captions. For an index it is the last
    // tab, the notes, and with short captions there is no tab 3.
    const bool finance =
        isCurL2Form_ ? tabIndex_ == L2FinanceTab : tabIndex_ == 3 && !isIndex_ && !isAbbrTabCap_;
    return finance && CheckTabClientArea(cell, rect);
}

bool TL1Vcl::CheckDrawInfo(int cell, QRect& rect) const
{
    const bool notes = isCurL2Form_ ? tabIndex_ == 7 : IsLastTab();
    return notes && CheckTabClientArea(cell, rect);
}

bool TL1Vcl::GetNeedDealData() const
{
    // Stays false when no handler is set; otherwise the handler's answer comes back in this
    // variable.
    bool need = false;
    fireEvent(onNeedDealData_, need);
    return need;
}

// --- Icons and the related-codes popup -----------------------------------

void TL1Vcl::SetIcoPostion(bool relaAvailable, bool isL2Form, bool isL2)
{
    layout_.PlaceIcons(relaAvailable, isL2Form, isL2);
}

void TL1Vcl::placeIcons()
{
    SetIcoPostion(GetRelaAvailable(), isCurL2Form_, isL2_);
}

bool TL1Vcl::GetRelaAvailable() const
{
    return PricePanRela && PricePanRela->GetAvailable();
}

bool TL1Vcl::GetRelaVisible() const
{
    return PricePanRela && PricePanRela->isVisible();
}

QPoint TL1Vcl::GetRelaPt() const
{
    // Adds the panel's own position, so the point is in the parent's coordinates, 16 pixels below
    // the icon's top.
    return QPoint(x() + relaIconRect_.left(), y() + relaIconRect_.top() + 16);
}

void TL1Vcl::SetRelaVisible(bool value)
{
    if (!PricePanRela)
        return;
    if (value) {
        PricePanRela->ShowX();
        // Moved after ShowX, so the popup ends up at the icon whatever position it had when shown.
        PricePanRela->move(GetRelaPt());
    } else {
        PricePanRela->hide();
    }
}

// --- Fonts ---------------------------------------------------------------

void TL1Vcl::SetCaptionFont(int size, TColor color)
{
    if (!GetCanvasX())
        return;
    // Size 8 is accepted only by SetNormalCaptionFont. Any other size leaves the canvas font as it
    // was.
    switch (size) {
    case 9:
    case 10:
    case 11:
    case 90: SetCanvasCaptionFont(*GetCanvasX(), QStringLiteral("CaptionFont") + QString::number(size), color); break;
    default: break;
    }
}

void TL1Vcl::SetNormalCaptionFont(QPainter& canvas, int size, TColor color) const
{
    switch (size) {
    case 8:
    case 9:
    case 10:
    case 11:
    case 90: SetCanvasCaptionFont(canvas, QStringLiteral("CaptionFont") + QString::number(size), color); break;
    default: break;
    }
}

void TL1Vcl::SetCanvasCaptionFont(QPainter& canvas, const QString& fontName, TColor color) const
{
    const auto theme = palettehub::ColorThemeServices.get();
    // The theme, its font set and the named font may each be missing; the canvas then keeps its
    // present font and colour.
    const auto fontSet = theme ? theme->GetCurFontSet() : nullptr;
    if (const auto font = fontSet ? fontSet->GetFont(fontName) : nullptr)
        font->ApplyTo(canvas, color);
}

// --- Mouse ---------------------------------------------------------------

// Presses, releases and moves end at the panel: the base handlers would pass
// them on to the window beneath, which would act on them a second time.
void TL1Vcl::mousePressEvent(QMouseEvent* event)
{
    input_.Press(event, false);
    fireMouseDown(*event);
}

void TL1Vcl::mouseDoubleClickEvent(QMouseEvent* event)
{
    input_.Press(event, true);
    fireMouseDown(*event);
    // The mouse-down event above is sent for any button, the double-click event only for the left
    // one.
    if (event->button() == Qt::LeftButton)
        fireEvent(onDblClick_, this);
}

// After the panel's own handling, as a control's inherited mouse-down: an
// owner that reads the tab reads the one just clicked.
void TL1Vcl::fireMouseDown(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    fireEvent(onMouseDown_, this, event.button(), event.modifiers(), at.x(), at.y());
}

void TL1Vcl::mouseReleaseEvent(QMouseEvent* event)
{
    input_.Release(event);
}

void TL1Vcl::mouseMoveEvent(QMouseEvent* event)
{
    input_.Move(event);
}

void TL1Vcl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    input_.Leave();
}

TRects TL1Vcl::MouseWheelRect() const
{
    return input_.WheelRects();
}

bool TL1Vcl::ReceiveMouseWheel(const QPoint& screenPoint)
{
    return input_.ReceivesWheel(screenPoint);
}

void TL1Vcl::wheelEvent(QWheelEvent* event)
{
    // A wheel turn the panel does not use goes to the base handler, which ignores the event and so
    // lets the parent have it.
    if (!input_.Wheel(event))
        QWidget::wheelEvent(event);
}

void TL1Vcl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only changes of the enabled state or the font ask for a full redraw; the rest end with the
    // base handler.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        DrawInterface(-1);
}

}  // namespace ZorControl
