/*
 * Keeps the state that graphs share and the behaviour built on it: code changes, layout inputs,
 * dock buttons and mines. Most setters that alter the picture only ask the form to repaint, while
 * SetActive draws at once. SetBoundsRect places the dock rectangles that DrawDockBtn and the hot
 * tests read, so the icon list has to be set before it. DrawMineFlag records the positions that
 * CheckMineHint later searches, so hints work only for mines already drawn.
 */
#include "GraphKit/graphbase/GraphBase.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "ZorControl/general/paint/Canvas.h"
#include "GraphKit/types/ChartGlobals.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QCursor>
#include <QPainter>
#include <QToolTip>

#include <stdexcept>

namespace GraphKit {

int TGraphBase::guardedDepth_ = 0;

// The count is fixed at 14 here and in the header: an extra entry fails to compile, and a missing
// one would leave a null key at the end.
const std::array<TThemeColorKey, 14> ThemeColorKeys{{
    {"PriceLine", &TGraphThemeColors::PriceLine},
    {"KeyGDebtC", &TGraphThemeColors::KeyGDebtC},
    {"Normal", &TGraphThemeColors::Normal},
    {"Highlight", &TGraphThemeColors::Highlight},
    {"Cursor", &TGraphThemeColors::Cursor},
    {"Grid", &TGraphThemeColors::Grid},
    {"GridX", &TGraphThemeColors::GridX},
    {"Border", &TGraphThemeColors::Border},
    {"CodeNum", &TGraphThemeColors::CodeNum},
    {"FlyDataShadow", &TGraphThemeColors::FlyDataShadow},
    {"FlyDataBorder", &TGraphThemeColors::FlyDataBorder},
    {"NormalTitle", &TGraphThemeColors::NormalTitle},
    {"Volume", &TGraphThemeColors::Volume},
    {"SelBuyAvg", &TGraphThemeColors::SelBuyAvg},
}};

namespace {

// Where the mines stand on the canvas.
constexpr int MineTop = 32;

// The dock icons by state.
constexpr int ZoomIcon = 1;
// Each hot icon lies five places after its plain one, so the host's list needs nine images for all
// of them to show.
constexpr int ZoomIconHot = 6;
constexpr int ToLevel2Icon = 2;
constexpr int ToLevel2IconHot = 7;
constexpr int ToLevel1Icon = 3;
constexpr int ToLevel1IconHot = 8;

bool HasLevelButtons(TDockBtnType type)
{
    return type.contains(dbtL1) || type.contains(dbtL2);
}

}  // namespace

TGraphBase::TGraphBase(QPainter* canvas, std::int32_t codeNum)
    : CodeNum(codeNum),
      Canvas(canvas)
{
}

TGraphBase::~TGraphBase() = default;

void TGraphBase::SetIsMajor(bool value)
{
    IsMajor = value;
    DataIndex = value ? 0 : 1;
}

void TGraphBase::MoveLeft(Qt::KeyboardModifiers, int)
{
    KeyMoved = true;
}

void TGraphBase::MoveRight(Qt::KeyboardModifiers, int)
{
    KeyMoved = true;
}

TMinuteGraphDM& TGraphBase::DataModule()
{
    if (!dataModule_)
        dataModule_ = AcquireMinuteGraphDM();
    return *dataModule_;
}

bool TGraphBase::DrawsOnChartWindow() const
{
    if (!DrawingForm)
        return false;
    // The meta-object name may carry a namespace, so only the part after the last "::" is
    // compared; a name without one is taken whole. The match is on the exact class name, not on
    // inheritance.
    const QString name = QString::fromLatin1(DrawingForm->metaObject()->className());
    return name.section(QStringLiteral("::"), -1) == QStringLiteral("TfmGraph");
}

void TGraphBase::SetCodeNum(std::int32_t codeNum)
{
    // Saved before the overwrite. Setting the same code twice therefore makes the previous code
    // equal to the current one.
    PrevCodeNum = CodeNum;
    CodeNum = codeNum;
    CursorPos = 0;
    // A graph only ever loads slot 0; the chart window loads slot 1.
    if (TMinuteGraphDM& module = DataModule(); module.GetLock() == 0)
        module.ChangCodeNum(QString::number(CodeNum), 0);
    // Called last, so the handler sees the new code, the reset cursor and a data module that has
    // already been told of the change.
    if (OnAfterCodeNumChanged)
        OnAfterCodeNumChanged(this, CodeNum);
}

// Changes the two numbers only: no data is loaded, the cursor stays and no event is raised.
void TGraphBase::SetEqCodeNum(std::int32_t codeNum)
{
    PrevCodeNum = CodeNum;
    CodeNum = codeNum;
}

int TGraphBase::GetMargin(int index) const
{
    return Margin.at(std::size_t(index));
}

void TGraphBase::SetMargin(int index, int value)
{
    Margin.at(std::size_t(index)) = value;
    Invalidate();
}

void TGraphBase::SetHeightMajor(int height)
{
    // With bounds 400 high and the default margins of 20 and 22, the limit is 358. It is taken
    // from the bounds and margins of the moment, so set those first.
    HeightMajor = std::min(height, BoundsRect.height() - Margin[3] - Margin[1]);
    Invalidate();
}

void TGraphBase::SetBoundsRect(const QRect& rect)
{
    // An unchanged rectangle skips the layout too, so passing the same bounds again does not place
    // the dock buttons for an icon list set later.
    if (rect == BoundsRect)
        return;
    BoundsRect = rect;
    ChangeLayout();
    if (IsMajor && DockIconList) {
        const QSize icon = DockIconSize();
        const int right = rect.x() + rect.width();
        const int bottom = rect.y() + rect.height();
        // Room for two icons side by side with 4 pixels to spare: for icons 16 wide and a right
        // edge at 800, it runs from 759 to 795.
        DockBtnRect = ZorControl::EdgeRect(right - 2 * icon.width() - 9, rect.y() + 1, right - 5,
                                           rect.y() + icon.height() + 2);
        // The bottom handle hugs the canvas's left edge, not the bounds'.
        const int lower = IsHistoryGraph ? 15 : 0;
        DockBotRect = ZorControl::EdgeRect(-1, bottom - 76 - lower, rect.x() + 15, bottom - lower);
    }
    Invalidate();
}

void TGraphBase::SetDockBtnType(TDockBtnType type)
{
    if (type == DockBtnType)
        return;
    DockBtnType = type;
    Invalidate();
}

void TGraphBase::SetVisible(bool value)
{
    if (value == Visible)
        return;
    Visible = value;
    Invalidate();
}

void TGraphBase::SetActive(bool value)
{
    Active = value;
    Draw();
}

void TGraphBase::SetMinuteGraphDays(int days)
{
    MinuteGraphDays = days == 0 ? 1 : days;
}

void TGraphBase::Invalidate() const
{
    // DrawingForm is a guarded pointer that turns null when the form is destroyed, so a graph that
    // outlives its form does nothing here.
    if (DrawingForm)
        DrawingForm->update(BoundsRect);
}

void TGraphBase::SetMultStock(int index, const QString& code)
{
    if (index >= 0 && index < int(MultStock.size()))
        MultStock[std::size_t(index)] = code;
}

QString TGraphBase::GetMultStock(int index) const
{
    return index >= 0 && index < int(MultStock.size()) ? MultStock[std::size_t(index)] : QString();
}

QSize TGraphBase::DockIconSize() const
{
    // The first icon's size stands for the whole list. With no icons the result is an invalid
    // QSize, whose width and height are -1, not 0.
    return DockIconList && !DockIconList->empty() ? DockIconList->front().size() : QSize();
}

void TGraphBase::DrawDockIcon(int index, int x, int y) const
{
    // Only the upper bound is tested, so index must not be negative. An icon beyond the end of the
    // list is skipped.
    if (Canvas && DockIconList && index < int(DockIconList->size()))
        Canvas->drawImage(x, y, (*DockIconList)[std::size_t(index)]);
}

void TGraphBase::DrawDockBtn(int mouseX, int mouseY)
{
    if ((GHideTradeAnaly == 1 && GHistKMult == 0) || !IsMajor || !HasLevelButtons(DockBtnType))
        return;
    const int right = DockBtnRect.x() + DockBtnRect.width();
    if (GHistKMult == 0 && IsL2) {
        const bool hot = HotDockBtnL1L2(mouseX, mouseY);
        // When the type holds both level kinds, dbtL1 wins and the level 1 icon is shown.
        const int icon = DockBtnType.contains(dbtL1) ? (hot ? ToLevel1IconHot : ToLevel1Icon)
                                                     : (hot ? ToLevel2IconHot : ToLevel2Icon);
        DrawDockIcon(icon, right - DockIconSize().width(), DockBtnRect.y());
    }
    DrawDockIcon(HotDockBtnZoom(mouseX, mouseY) ? ZoomIconHot : ZoomIcon, DockBtnRect.x(), DockBtnRect.y());
}

bool TGraphBase::HotDockBtnL1L2(int x, int y) const
{
    if (!IsMajor || !HasLevelButtons(DockBtnType))
        return false;
    const QRect& r = DockBtnRect;
    // The level button is the right part of the rectangle. For icons 16 wide in a 36-wide
    // rectangle it starts 21 pixels from the left, while the zoom button ends after 15, so the
    // strip between them belongs to neither.
    return ZorControl::EdgeRect(r.x() + DockIconSize().width() + 5, r.y(), ZorControl::RightEdge(r),
                                ZorControl::BottomEdge(r))
        .contains(x, y);
}

bool TGraphBase::HotDockBtnZoom(int x, int y) const
{
    const QRect& r = DockBtnRect;
    const int right = ZorControl::RightEdge(r) - DockIconSize().width() - 5;
    // A right limit of zero or less also covers a rectangle that has not been placed yet.
    if (!DockIconList || right <= 0 || !IsMajor || !HasLevelButtons(DockBtnType))
        return false;
    return ZorControl::EdgeRect(r.x(), r.y(), right, ZorControl::BottomEdge(r)).contains(x, y);
}

bool TGraphBase::DrawMineFlag(int x, bool isPriceMine, int, int, int kind, int mineId)
{
    // Red is the default, and a mine that is not a price mine keeps it whatever its kind. For a
    // price mine the AH picture comes before the green one of kind 4; it needs both the picture
    // and the service, which is asked about its own current code, not this graph's CodeNum.
    const QImage* picture = &MineRed;
    if (isPriceMine) {
        const auto codes = ZorPlugInterface::CodeNumServices.get();
        if (MineAhBmp && codes && codes->IsAHCode(codes->GetCurCodeNum()))
            picture = MineAhBmp;
        else if (kind == 4)
            picture = &MineGreen;
    }
    if (Canvas)
        Canvas->drawImage(x - 3, MineTop, *picture);
    const QSize box = isPriceMine ? MineRed.size() : MineGreen.size();
    // Recorded even without a canvas. Each call adds one entry to both lists and neither is
    // emptied here, so a redraw that does not clear them first leaves old positions behind.
    Mines.push_back({x - 3, MineTop, x - 3 + box.width(), MineTop + box.height(), mineId});
    MineX.push_back(x);
    return true;
}

bool TGraphBase::CheckMineHint(int x, int y, const QString& hint)
{
    if (!DrawingForm)
        return false;
    // The form's cursor shape serves as the memory of whether a hint is up; the graph keeps no
    // flag of its own.
    const bool handShown = DrawingForm->cursor().shape() == Qt::PointingHandCursor;
    if (!handShown) {
        for (const int mineX : MineX) {
            if (!ZorControl::EdgeRect(mineX, MineTop, mineX + MineRed.width(), MineTop + MineRed.height())
                     .contains(x, y))
                continue;
            DrawingForm->setCursor(Qt::PointingHandCursor);
            DrawingForm->setToolTip(hint);
            QToolTip::showText(DrawingForm->mapToGlobal(QPoint(x, y)), hint, DrawingForm);
            return true;
        }
    }
    // Resets the form only when there is a hand or a tip to take down, so ordinary mouse moves
    // leave its cursor alone.
    if (handShown || !DrawingForm->toolTip().isEmpty()) {
        DrawingForm->unsetCursor();
        DrawingForm->setToolTip(QString());
        QToolTip::hideText();
    }
    return false;
}

TThemeColorType TGraphBase::NowtThemeColorType() const
{
    // Blue is recognised by this one colour and tested first, so the black test decides only
    // between the other two. Until ThemeColors is loaded its CodeNum is 0, which never counts as
    // blue.
    if (ThemeColors.CodeNum == BlueThemeCodeNumColor)
        return tctBlue;
    return IsBlackTheme() ? tctBlack : tctRed;
}

}  // namespace GraphKit
