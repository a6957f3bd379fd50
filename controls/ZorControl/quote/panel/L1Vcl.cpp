#include "ZorControl/quote/panel/L1Vcl.h"

#include "ZorControl/quote/panel/PanelCells.h"

#include "ZorControl/quote/panel/PricePanRela.h"
#include "ZorControl/quote/panelcharts/PricePanChart.h"

#include "classlib/IniFile.h"
#include "palettehub/ColorThemeInterface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace ZorControl {

namespace {

constexpr TColor clMagenta = 0xFF00FF;
constexpr int TabAreaRowHeight = 19;
// Cells the frame lines of each layout reach.
constexpr int L1FrameCells = 7;
constexpr int L2FrameCells = 11;

const QString DefaultInfoArea = QStringLiteral(
    "　　产品声明：在本公司所知情的范围内，本公司以及财产上的利害关系人与所评测的证券没有任何利害关系。"
    "本栏目系属计算机计算结果，仅供参考，不构成任何投资和股票买卖的建议或依据，用户据此入市，风险自担。");

// An axis-parallel line from (x1, y1) up to, not including, (x2, y2).
void lineTo(QPainter& painter, int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y2 > y1)
        painter.drawLine(x1, y1, x2, y2 - 1);
    else if (y1 == y2 && x2 > x1)
        painter.drawLine(x1, y1, x2 - 1, y2);
}

void setPen(QPainter& painter, TColor color)
{
    painter.setPen(QPen(colorOf(color), 1));
}

QImage triangle(TColor color, const QPolygon& points)
{
    QImage picture(11, 7, QImage::Format_RGB32);
    picture.fill(colorOf(clMagenta));
    QPainter painter(&picture);
    painter.setPen(colorOf(color));
    painter.setBrush(colorOf(color));
    painter.drawPolygon(points);
    return picture;
}

// The hint text cut into lines of 12 characters.
QString wrapHint(const QString& text)
{
    constexpr int PieceLength = 12;
    QStringList pieces;
    for (int i = 0; i < text.size(); i += PieceLength)
        pieces << text.mid(i, PieceLength);
    return pieces.join(QStringLiteral("\n\r    "));
}

}  // namespace

TL1Vcl::TL1Vcl(QWidget* parent)
    : QWidget(parent), infoArea_(DefaultInfoArea)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    SetL1Rect();
}

TL1Vcl::~TL1Vcl() = default;

float TL1Vcl::valueAt(const std::vector<float>& values, int i)
{
    return i >= 0 && i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 0.0f;
}

// --- Layouts -------------------------------------------------------------

void TL1Vcl::SetIsCurL2Form(bool value)
{
    if (value == isCurL2Form_)
        return;
    SetIcoPostion(GetRelaAvailable(), value, isL2_);
    if (value) {
        resize(L2Width, height());
        SetCellCount(L2CellCount);
        ensureL2Resources();
        shortLineRowHeight_ = ShortLineRowHeight;
        billReviewMode_ = ActiveTradeMode;
        pieBillData_.resize(8);
        pieBillData2_.resize(8);
        ResizeL2Stock();
    } else {
        SetL1Rect();
    }
    isCurL2Form_ = value;
}

void TL1Vcl::SetL1Rect()
{
    resize(L1Width, height());
    SetCellCount(L1CellCount);
    placeIcons();
    nowPriceArea_.resize(5);
    preCloseArea_.resize(4);
    upNumArea_.resize(4);
    if (isIndex_)
        ResizeIndex();
    else
        ResizeStock();
}

void TL1Vcl::Relayout()
{
    if (isCurL2Form_)
        ResizeL2Stock();
    else if (isIndex_)
        ResizeIndex();
    else
        ResizeStock();
}

void TL1Vcl::setCellHeightsFromTop(const std::array<int, L1CellCount>& heights, int width)
{
    int top = 0;
    for (int i = 0; i < L1CellCount; ++i) {
        SetCellRect(i, QRect(0, top, width, heights[static_cast<std::size_t>(i)]));
        top += heights[static_cast<std::size_t>(i)];
    }
}

void TL1Vcl::ResizeStock()
{
    std::array<int, L1CellCount> h{41, 100, 100, 46, 150, 0, 16};
    int rest = 5;
    if (gHistMult_ && tabIndex_ < 0) {
        h[4] = 0;
        rest = 3;
    } else if (gHistMult_) {
        h[1] = h[2] = h[3] = h[4] = 0;
    }
    h[static_cast<std::size_t>(rest)] = 0;
    int others = 0;
    for (int v : h)
        others += v;
    h[static_cast<std::size_t>(rest)] = std::max(0, height() - others);
    setCellHeightsFromTop(h, width());
}

void TL1Vcl::ResizeIndex()
{
    std::array<int, L1CellCount> h{40, 120, 96, 96, 72, height() - 442, 18};
    if (gHistMult_ && tabIndex_ == -1) {
        h[2] = 0;
        h[4] = height() - 274;
        h[5] = 0;
    } else if (gHistMult_) {
        h[1] = h[2] = h[3] = h[4] = 0;
        h[5] = height() - 58;
    }
    setCellHeightsFromTop(h, width());
}

void TL1Vcl::ResizeL2Stock()
{
    const int w = width();
    const int h = height();
    SetCellRect(0, rectLTRB(0, 0, w, 25));
    SetCellRect(1, rectLTRB(0, 25, 19, 238));
    SetCellRect(2, rectLTRB(19, 25, 218, 238));
    SetCellRect(3, rectLTRB(218, 25, w, 238));
    SetCellRect(4, rectLTRB(0, 238, 19, 435));
    SetCellRect(5, rectLTRB(19, 238, 218, 435));
    SetCellRect(6, rectLTRB(218, 238, w, 255));
    SetCellRect(7, rectLTRB(218, 255, w, h - 17));
    SetCellRect(8, rectLTRB(0, 435, 218, 452));
    SetCellRect(9, rectLTRB(0, 452, 218, h));
    SetCellRect(10, rectLTRB(218, h - 17, w, h));
    placeShortLineButtons();
}

void TL1Vcl::placeShortLineButtons()
{
    const QRect content = GetCellRect(L2TabContentCell);
    const QSize size = upTriangle_.size();
    upButtonRest_ = QRect(QPoint(rightOf(content) - size.width() - 2, content.top() + 2), size);
    downButtonRest_ = QRect(QPoint(upButtonRest_.left(), bottomOf(upButtonRest_) + 2), size);
    upButtonDrawn_ = upButtonRest_;
    downButtonDrawn_ = downButtonRest_;
}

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
    Relayout();
    if (tabIndex_ == -1 && !gHistMult_)
        tabIndex_ = 0;
    DrawInterface(-1);
}

void TL1Vcl::SetHistMultState(bool value)
{
    gHistMult_ = value;
    tabIndex_ = value ? -1 : 0;
    Relayout();
}

void TL1Vcl::SetCellCount(int value)
{
    value = std::max(0, value);
    if (value == GetCellCount())
        return;
    cells_.clear();
    for (int i = 0; i < value; ++i)
        cells_.push_back(std::make_unique<TPanCell>());
}

// --- Cells ---------------------------------------------------------------

QRect TL1Vcl::GetCellRect(int index) const
{
    return validCell(index) ? cells_[static_cast<std::size_t>(index)]->GetBoundsRect() : QRect();
}

void TL1Vcl::SetCellRect(int index, const QRect& rect)
{
    if (validCell(index))
        cells_[static_cast<std::size_t>(index)]->SetBoundsRect(rect);
}

int TL1Vcl::GetCellHeights(int index) const
{
    return GetCellRect(index).height();
}

void TL1Vcl::SetCellHeights(int index, int height)
{
    if (validCell(index))
        cells_[static_cast<std::size_t>(index)]->SetBound(TPanCell::bkHeight, height);
}

TPanCell& TL1Vcl::GetPanCells(int index)
{
    if (!validCell(index))
        throw EAssertionFailed("无效的绘制区域索引！");
    return *cells_[static_cast<std::size_t>(index)];
}

int TL1Vcl::MouseToCell(int x, int y)
{
    for (int i = 0; i < GetCellCount(); ++i) {
        if (GetCellRect(i).contains(x, y)) {
            lastMouseCell_ = i;
            return i;
        }
    }
    return -1;
}

int TL1Vcl::GetRowCount() const
{
    // A panel too short for its layout gives the tab area a negative height.
    return std::max(0, GetCellHeights(isCurL2Form_ ? L2TabContentCell : 5) / TabAreaRowHeight);
}

int TL1Vcl::GetDealRowCount() const
{
    return width() < 227 ? 11 : 19;
}

// --- Redraw --------------------------------------------------------------

void TL1Vcl::DrawInterface(int mask)
{
    if (canvas_) {
        // A handler called while the cells draw asks for a redraw: it follows
        // this one; what the follow-up asks for in turn is dropped, so that a
        // handler that always asks cannot keep the panel drawing.
        pendingMask_ |= static_cast<unsigned>(mask);
        return;
    }
    pendingMask_ = 0;
    redraw(static_cast<unsigned>(mask));
    if (const unsigned followUp = std::exchange(pendingMask_, 0u); followUp != 0) {
        redraw(followUp);
        pendingMask_ = 0;
    }
    update(clientRect_);
}

void TL1Vcl::redraw(unsigned mask)
{
    clientRect_ = rect();
    if (backBuffer_.size() != clientRect_.size())
        resizeBackBuffer();
    if (backBuffer_.isNull())
        return;
    QPainter painter(&backBuffer_);
    beginCanvas(painter);
    const int cellCount = std::min(GetCellCount(), 32);
    for (int i = 0; i < cellCount; ++i) {
        if ((mask >> i & 1u) == 0)
            continue;
        const QRect cell = GetCellRect(i);
        if (cell.isEmpty())
            continue;  // also a cell the index layout gives a negative height on a short panel
        painter.setClipRect(cell);
        painter.fillRect(cell, colorOf(color_));
        painter.save();
        DrawCell(i);
        painter.restore();
    }
    painter.setClipping(false);
    drawFrameLines(painter);
    endCanvas();
}

void TL1Vcl::beginCanvas(QPainter& painter)
{
    canvas_ = &painter;
    if (pieChart_)
        pieChart_->SetCanvas(&painter);
}

void TL1Vcl::endCanvas()
{
    canvas_ = nullptr;
    if (pieChart_)
        pieChart_->SetCanvas(nullptr);
}

void TL1Vcl::resizeBackBuffer()
{
    if (clientRect_.isEmpty()) {
        backBuffer_ = QImage();
        return;
    }
    QImage resized(clientRect_.size(), QImage::Format_RGB32);
    resized.fill(colorOf(color_));
    if (!backBuffer_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, backBuffer_);
    }
    backBuffer_ = std::move(resized);
}

void TL1Vcl::InvalidateCell(int index)
{
    if (index >= 0 && index < 32)
        DrawInterface(static_cast<int>(1u << index));
}

void TL1Vcl::DrawData()
{
    if (canvas_ || backBuffer_.isNull())
        return;
    QPainter painter(&backBuffer_);
    beginCanvas(painter);
    for (int i = 0; i < GetCellCount(); ++i)
        DrawCell(i);
    endCanvas();
}

void TL1Vcl::DrawCell(int index)
{
    if (!canvas_ || GetCellRect(index).isEmpty())
        return;
    if (index == 0)
        placeIcons();
    if (isCurL2Form_) {
        TL2Cells::Draw(*this, index, *canvas_);
        return;
    }
    setPen(*canvas_, colorBorder_);
    TL1Cells::Draw(*this, index, *canvas_);
}

void TL1Vcl::DrawL2BottomTab(const QRect& rect)
{
    if (canvas_)
        TL1Cells::DrawBottomTab(*this, rect, *canvas_);
}

void TL1Vcl::DrawIndexOrL1StockTab(const QRect& rect)
{
    if (canvas_)
        TL1Cells::DrawIndexOrL1StockTab(*this, rect, *canvas_);
}

void TL1Vcl::DrawAccount(const QRect& rect)
{
    if (canvas_)
        TL1Cells::DrawAccount(*this, rect, *canvas_);
}

void TL1Vcl::DrawNowRealTitle(const QRect& rect)
{
    if (canvas_)
        TL2Cells::DrawNowRealTitle(*this, rect, *canvas_);
}

void TL1Vcl::drawFrameLines(QPainter& painter) const
{
    if (isCurL2Form_)
        drawL2FrameLines(painter);
    else
        drawL1FrameLines(painter);
}

void TL1Vcl::drawL1FrameLines(QPainter& painter) const
{
    if (GetCellCount() < L1FrameCells)
        return;
    const int w = clientRect_.width();
    const int h = clientRect_.height();
    const auto cell = [this](int i) { return GetCellRect(i); };
    setPen(painter, colorBorderGray_);
    for (int i = 2; i <= 6; ++i)
        lineTo(painter, 1, cell(i).top(), w - 2, cell(i).top());
    setPen(painter, colorBorder_);
    lineTo(painter, 0, cell(0).top(), 0, h);
    lineTo(painter, w - 1, cell(0).top(), w - 1, bottomOf(cell(6)));
    lineTo(painter, 0, cell(0).top(), w, cell(0).top());
    lineTo(painter, 0, cell(1).top(), w, cell(1).top());
    lineTo(painter, 0, bottomOf(cell(6)) + 1, w, bottomOf(cell(6)) + 1);
}

void TL1Vcl::drawL2FrameLines(QPainter& painter) const
{
    if (GetCellCount() < L2FrameCells)
        return;
    const int w = clientRect_.width();
    const int h = clientRect_.height();
    const auto cell = [this](int i) { return GetCellRect(i); };
    setPen(painter, colorBorderGray_);
    const int levelsTop = cell(2).top() + 1;
    const int levelsBottom = bottomOf(cell(5)) - 1;
    lineTo(painter, cell(2).left(), levelsTop, cell(2).left(), levelsBottom);
    lineTo(painter, rightOf(cell(2)) - 64, levelsTop, rightOf(cell(2)) - 64, levelsBottom);
    lineTo(painter, cell(3).left(), cell(3).top() + 1, cell(3).left(), bottomOf(cell(10)) - 1);
    lineTo(painter, 0, cell(4).top(), cell(6).left() - 1, cell(4).top());
    lineTo(painter, cell(7).left(), cell(7).top(), w - 1, cell(7).top());
    lineTo(painter, cell(10).left(), cell(10).top(), w - 1, cell(10).top());
    lineTo(painter, 0, cell(9).top(), cell(7).left(), cell(9).top());
    setPen(painter, colorBorder_);
    lineTo(painter, 0, cell(0).top(), 0, h);
    lineTo(painter, w - 1, cell(0).top(), w - 1, bottomOf(cell(10)));
    lineTo(painter, 0, cell(0).top(), w, cell(0).top());
    lineTo(painter, 0, cell(1).top(), w, cell(1).top());
    lineTo(painter, cell(6).left(), cell(6).top(), w - 1, cell(6).top());
    lineTo(painter, 0, cell(8).top(), cell(7).left() - 1, cell(8).top());
}

void TL1Vcl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (backBuffer_.isNull())
        painter.fillRect(rect(), colorOf(color_));
    else
        painter.drawImage(clientRect_.topLeft(), backBuffer_);
}

void TL1Vcl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
    DrawInterface(-1);
}

// --- Data ----------------------------------------------------------------

void TL1Vcl::SetCodeNum(const QString& value)
{
    if (value != codeNum_)
        preName_.clear();
    codeNum_ = value;
}

void TL1Vcl::SetPreName(const QString& value)
{
    preName_ = value;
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
    SetCodeNum(codeNum);
    codeName_ = codeName;
    SetIsIndex(isIndex);
    RefreshInterface(1);
}

void TL1Vcl::ClearData()
{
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
    pieChart_->ClearData();
    for (int i = 0; i < 8; ++i) {
        const auto value = i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 0;
        pieChart_->UpdateData(i, std::abs(value / 100.0));
    }
}

void TL1Vcl::SetShortLineList(const TUIBillShortLineDynArray& list)
{
    shortLines_ = list;
    std::stable_sort(shortLines_.begin(), shortLines_.end(),
                     [](const TUIBillShortLine& a, const TUIBillShortLine& b) { return a.Moment < b.Moment; });
    selectedShortLine_ = -1;
    const int count = static_cast<int>(shortLines_.size());
    const int visible = shortLineRowHeight_ > 0 ? GetCellHeights(L2TabContentCell) / shortLineRowHeight_ : 0;
    SetShortLineTop(visible + 1 < count ? count - visible : 0);
    DrawInterface(-1);
}

void TL1Vcl::ClearShortLine()
{
    shortLines_.clear();
    shortLineTop_ = 0;
    selectedShortLine_ = -1;
    DrawInterface(128);
}

void TL1Vcl::SetShortLineTop(int value)
{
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
    if (trianglesBuilt_ && color == triangleColor_)
        return;
    upTriangle_ = triangle(color, QPolygon({QPoint(1, 5), QPoint(5, 1), QPoint(9, 5)}));
    downTriangle_ = triangle(color, QPolygon({QPoint(1, 1), QPoint(9, 1), QPoint(5, 5)}));
    triangleColor_ = color;
    trianglesBuilt_ = true;
}

int TL1Vcl::GetRate() const
{
    switch (marketType_) {
    case 3: return 10;
    case 4:
    case 7:
    case 13:
    case 14:
    case 15: return 1;
    default: return 100;
    }
}

// --- Name-prefix hint ----------------------------------------------------

void TL1Vcl::SetPreNameIniFile(const QString& path)
{
    preNameIniPath_ = path;
    if (!preNameIni_)
        preNameIni_ = std::make_unique<classlib::IniFile>(path);
}

QString TL1Vcl::ReadPreNameHint(int position, int marketType, QChar letter) const
{
    if (!preNameIni_)
        return {};
    const QString section = QStringLiteral("Pre") + QString::number(position);
    QString text = preNameIni_->readString(section, letter, {});
    if (text.isEmpty())
        text = preNameIni_->readString(section, letter + QString::number(marketType), {});
    if (text.isEmpty())
        return {};
    return letter + QStringLiteral(":") + wrapHint(text);
}

QString TL1Vcl::PreNameHintText() const
{
    const bool hintMarket = marketType_ == 0 || marketType_ == 1 || marketType_ == 2 || marketType_ == 8;
    if (!hintMarket || preName_ == QStringLiteral("....") || preName_.size() <= 3)
        return {};
    const QString first = ReadPreNameHint(1, marketType_, preName_[0]);
    if (first.isEmpty())
        return {};
    QString text = first;
    for (int i = 2; i <= preName_.size(); ++i) {
        const QString line = ReadPreNameHint(i, marketType_, preName_[i - 1]);
        if (!line.isEmpty())
            text += QStringLiteral("\r\n");
        text += line;
    }
    return QStringLiteral("证券简称说明") + QStringLiteral("\t") + text;
}

void TL1Vcl::showPreNameHint(const QPoint& point)
{
    const QString hint = PreNameHintText();
    if (hint.isEmpty())
        return;
    setToolTip(hint);
    QToolTip::showText(mapToGlobal(point - QPoint(10, 10)), hint, this);
}

void TL1Vcl::hidePreNameHint()
{
    if (toolTip().isEmpty())
        return;
    setToolTip({});
    QToolTip::hideText();
}

// --- Tabs ----------------------------------------------------------------

int TL1Vcl::GetStockTabIndex() const
{
    return isCurL2Form_ ? 2 : 1;
}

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
    const bool tabArea = isCurL2Form_ ? cell == L2TabContentCell : cell + 2 == GetCellCount();
    if (!tabArea || !validCell(cell))
        return false;
    rect = GetCellRect(cell);
    return true;
}

bool TL1Vcl::CheckDrawFina(int cell, QRect& rect) const
{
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
    bool need = false;
    fireEvent(onNeedDealData_, need);
    return need;
}

// --- Icons and the related-codes popup -----------------------------------

void TL1Vcl::SetIcoPostion(bool relaAvailable, bool isL2Form, bool isL2)
{
    hideIconRect_ = QRect();
    l1l2IconRect_ = isL2Form || isL2 ? rectLTRB(1, 1, 19, 19) : QRect();
    if (!relaAvailable)
        relaIconRect_ = QRect();
    else if (isL2Form)
        relaIconRect_ = rectLTRB(rightOf(l1l2IconRect_) + 1, l1l2IconRect_.top(), rightOf(l1l2IconRect_) + 19,
                                 l1l2IconRect_.top() + 18);
    else
        relaIconRect_ = rectLTRB(l1l2IconRect_.left(), bottomOf(l1l2IconRect_) + 1, l1l2IconRect_.left() + 18,
                                 bottomOf(l1l2IconRect_) + 19);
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
    return QPoint(x() + relaIconRect_.left(), y() + relaIconRect_.top() + 16);
}

void TL1Vcl::SetRelaVisible(bool value)
{
    if (!PricePanRela)
        return;
    if (value) {
        PricePanRela->ShowX();
        PricePanRela->move(GetRelaPt());
    } else {
        PricePanRela->hide();
    }
}

bool TL1Vcl::IsMouseOver(const QRect& rect) const
{
    return rect.contains(mousePoint_);
}

// --- Fonts ---------------------------------------------------------------

void TL1Vcl::SetCaptionFont(int size, TColor color)
{
    if (!canvas_)
        return;
    switch (size) {
    case 9:
    case 10:
    case 11:
    case 90: SetCanvasCaptionFont(*canvas_, QStringLiteral("CaptionFont") + QString::number(size), color); break;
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
    const auto fontSet = theme ? theme->GetCurFontSet() : nullptr;
    if (const auto font = fontSet ? fontSet->GetFont(fontName) : nullptr)
        font->ApplyTo(canvas, color);
}

// --- Mouse ---------------------------------------------------------------

// Presses, releases and moves end at the panel: the base handlers would pass
// them on to the window beneath, which would act on them a second time.
void TL1Vcl::mousePressEvent(QMouseEvent* event)
{
    handlePress(event, false);
}

void TL1Vcl::mouseDoubleClickEvent(QMouseEvent* event)
{
    handlePress(event, true);
    if (event->button() == Qt::LeftButton)
        fireEvent(onDblClick_, this);
}

void TL1Vcl::handlePress(QMouseEvent* event, bool doubleClick)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const int cell = MouseToCell(point.x(), point.y());
    placeIcons();
    if (cell < 0)
        return;
    if (cell == tabStripCell()) {
        clickTab(point.x());
        return;
    }
    if (cell == 0) {
        clickTitle(point);
        return;
    }
    if (!isCurL2Form_)
        return;
    if (tabIndex_ == L2StatisticsTab && cell == L2TabCaptionCell)
        clickStatisticsMode(point.x());
    else if (tabIndex_ == L2ShortLineTab && cell == L2TabCaptionCell && shortLineOptionRect().contains(point))
        fireEvent(onShortLineOptClick_, this);
    else if (tabIndex_ == L2ShortLineTab && cell == L2TabContentCell)
        clickShortLines(point, doubleClick);
}

void TL1Vcl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int cell = MouseToCell(point.x(), point.y());
    if (isCurL2Form_ && tabIndex_ == L2ShortLineTab && cell == L2TabContentCell) {
        upButtonDrawn_ = upButtonRest_;
        downButtonDrawn_ = downButtonRest_;
        RefreshInterface(128);
    }
    if (event->button() == Qt::LeftButton && rect().contains(point))
        fireEvent(onClick_, this);
}

int TL1Vcl::tabStripCell() const
{
    return isCurL2Form_ ? L2TabStripCell : GetCellCount() - 1;
}

void TL1Vcl::clickTab(int x)
{
    const int left = GetCellRect(tabStripCell()).left();
    if (x < left)
        return;
    const int tab = (x - left) / (isCurL2Form_ ? L2TabWidth : L1TabWidth);
    if (tab >= GetTabCount())
        return;
    if (isCurL2Form_)
        clickL2Tab(tab);
    else
        clickL1Tab(tab);
}

void TL1Vcl::clickL1Tab(int tab)
{
    if (!gHistMult_ || tabIndex_ == -1)
        askTabChange(tab);
    else
        tabIndex_ = tab == tabIndex_ ? -1 : tab;
    if (gHistMult_)
        Relayout();
    DrawInterface(-1);
}

void TL1Vcl::clickL2Tab(int tab)
{
    askTabChange(tab);
    RefreshInterface(1216);
}

void TL1Vcl::askTabChange(int tab)
{
    if (tab == tabIndex_)
        return;
    bool allow = true;
    fireEvent(onTabChange_, this, tab, canvas_, allow);
    if (allow)
        tabIndex_ = tab;
}

void TL1Vcl::clickTitle(const QPoint& point)
{
    if (hideIconRect_.contains(point)) {
        fireEvent(onHideClick_, this);
        return;
    }
    if (isCurL2Form_) {
        if (l1l2IconRect_.contains(point))
            fireEvent(onChangeL1L2Click_, this);
        else if (relaIconRect_.contains(point) && GetRelaAvailable())
            fireEvent(onRelaClick_, this);
        return;
    }
    if (gHistMult_)
        return;
    if (relaIconRect_.contains(point) && GetRelaAvailable())
        fireEvent(onRelaClick_, this);
    else if (isL2_ && l1l2IconRect_.contains(point))
        fireEvent(onChangeL1L2Click_, this);
}

void TL1Vcl::clickStatisticsMode(int x)
{
    setBillReviewMode(x > 295 ? OrderIncludingMode : ActiveTradeMode);
    RefreshRightBot();
}

void TL1Vcl::setBillReviewMode(int mode)
{
    if (mode == billReviewMode_)
        return;
    billReviewMode_ = mode;
    fireEvent(onBillReviewChanged_, this);
    UpdatePieBillData(mode == OrderIncludingMode ? pieBillData2_ : pieBillData_);
}

QRect TL1Vcl::shortLineOptionRect() const
{
    const QRect caption = GetCellRect(L2TabCaptionCell);
    const QSize size = shortLineOptIcon_.size();
    return QRect(QPoint(rightOf(caption) - 1 - size.width(), caption.top()), size);
}

void TL1Vcl::clickShortLines(const QPoint& point, bool doubleClick)
{
    if (upButtonRest_.contains(point)) {
        upButtonDrawn_ = upButtonRest_.translated(1, 1);
        downButtonDrawn_ = downButtonRest_;
        SetShortLineTop(shortLineTop_ - 1);
        RefreshInterface(128);
    } else if (downButtonRest_.contains(point)) {
        downButtonDrawn_ = downButtonRest_.translated(1, 1);
        upButtonDrawn_ = upButtonRest_;
        SetShortLineTop(shortLineTop_ + 1);
        RefreshInterface(128);
    } else if (doubleClick && shortLineRowHeight_ > 0) {
        const int row = (point.y() - GetCellRect(L2TabContentCell).top()) / shortLineRowHeight_ + shortLineTop_;
        if (row < 0 || row >= static_cast<int>(shortLines_.size()))
            return;
        DrawInterface(-1);
        selectedShortLine_ = row;
        QString code = QString::number(shortLines_[static_cast<std::size_t>(row)].CodeNum);
        fireEvent(onDblClickShortLine_, code);
    }
}

void TL1Vcl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const bool wasOverL1L2 = IsMouseOver(l1l2IconRect_);
    const bool wasOverRela = IsMouseOver(relaIconRect_);
    mousePoint_ = point;
    placeIcons();
    if (preNameRect_.contains(point))
        showPreNameHint(point);
    else
        hidePreNameHint();

    const int previousCell = lastMouseCell_;
    const int cell = MouseToCell(point.x(), point.y());
    int mask = 0;
    if (wasOverL1L2 != IsMouseOver(l1l2IconRect_) || wasOverRela != IsMouseOver(relaIconRect_))
        mask |= 1;
    const int strip = tabStripCell();
    if (isCurL2Form_ && (cell == L2TabCaptionCell || previousCell == L2TabCaptionCell))
        mask |= 1 << L2TabCaptionCell;
    if (strip >= 0 && strip < 32 && (cell == strip || previousCell == strip))
        mask |= 1 << strip;
    if (mask != 0)
        DrawInterface(mask);

    const bool overIcon = IsMouseOver(l1l2IconRect_) || IsMouseOver(relaIconRect_) || IsMouseOver(hideIconRect_);
    const bool overOption = isCurL2Form_ && tabIndex_ == L2ShortLineTab && cell == L2TabCaptionCell &&
                            shortLineOptionRect().contains(point);
    if (overIcon || overOption)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TL1Vcl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    mousePoint_ = QPoint(-1, -1);
    lastMouseCell_ = -1;
    DrawInterface(1);
}

TRects TL1Vcl::MouseWheelRect() const
{
    if (isCurL2Form_ && tabIndex_ == L2ShortLineTab)
        return {GetCellRect(L2TabContentCell)};
    return {};
}

bool TL1Vcl::ReceiveMouseWheel(const QPoint& screenPoint)
{
    if (!isVisible() || !isEnabled())
        return false;
    const QPoint point = mapFromGlobal(screenPoint);
    const TRects rects = MouseWheelRect();
    return std::any_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.contains(point); });
}

void TL1Vcl::wheelEvent(QWheelEvent* event)
{
    if (!ReceiveMouseWheel(event->globalPosition().toPoint())) {
        QWidget::wheelEvent(event);
        return;
    }
    SetShortLineTop(shortLineTop_ + (event->angleDelta().y() < 0 ? 1 : -1));
    RefreshInterface(128);
    event->accept();
}

void TL1Vcl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        DrawInterface(-1);
}

}  // namespace ZorControl
