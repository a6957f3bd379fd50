/*
 * Turns a plain tab set into the row of kind tabs by installing handlers for measuring, drawing,
 * hit testing and presses. Tab i stands for kind i of the kind menus, so captions and menus are
 * rebuilt together. A press selects the tab silently, then pops up that kind's menu or hands its
 * action to the host. Layout sets the tab width from the kind count, and both hit testing and
 * popup placement depend on that width.
 */
#include "SectorQuotes/tabs/KindTabBar.h"

#include "SectorQuotes/tabs/BoardItems.h"
#include "SectorQuotes/tabs/DataTabs.h"
#include "SectorQuotes/tabs/KindMenus.h"

#include "ZorControl/general/tabs/KvtTabSet.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace SectorQuotes {

namespace {

constexpr int KindTabBarWideTab = 13;
constexpr int KindTabBarWideTabWidth = 90;
constexpr int KindTabBarClickOffset = 24;
constexpr int CaptionGap = 2;

}  // namespace

TKindTabBar::TKindTabBar(ZorControl::TKvtTabSet& bar, TKindMenus& menus, TKindTabBarHost& host)
    : bar_(bar), menus_(menus), host_(host)
{
    bar_.SetOnMeasureTab([this](QObject*, int index, int& width) { MeasureTab(index, width); });
    bar_.SetOnDrawTab([this](QObject*, QPainter& painter, const QRect& rect, int position, bool selected,
                             bool& handled) {
        DrawTab(painter, rect, bar_.AbsIndex(position), selected);
        handled = true;
    });
    bar_.SetOnMouseDown([this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int) { MouseDown(x); });
    // The bar's own hit test agrees with MouseDown, so that its selection after a press changes nothing.
    bar_.SetOnTabHitProc([this](QObject*, int& position, QPoint along) {
        const int index = PressedTab(along.x());
        position = index < menus_.Count() ? index : -1;
    });
}

int TKindTabBar::PressedTab(int x) const
{
    const int width = bar_.GetTabWidth();
    // Integer division truncates toward zero: at width 80, x = 103 gives 79 / 80 = 0 and x = 104
    // gives 1, while x = 10 gives -14 / 80 = 0, so a press left of the offset still lands on tab
    // 0.
    return width > 0 ? (x - KindTabBarClickOffset) / width : -1;
}

bool TKindTabBar::CreateBottomTabControl() { return CreateBottomTabControl(FunctionSwitchOn(QStringLiteral("支持a+h"))); }

bool TKindTabBar::CreateBottomTabControl(bool withAPlusH)
{
    // A failed rebuild returns before the tabs are touched. After a success the kind count may
    // differ, but the tab width stays as it was until Layout runs again.
    if (!menus_.MakeSecuKindEx(withAPlusH))
        return false;
    bar_.LockUpdate();
    bar_.GetTabs().Clear();
    bar_.GetTabs().AddStrings(menus_.Captions());
    bar_.UnLockUpdate();
    bar_.update();
    return true;
}

void TKindTabBar::SetTabIndex(int index)
{
    // The click handler is taken off for the change and put back afterwards; a return in between
    // would leave the bar without one.
    const auto onClick = bar_.GetOnClick();
    bar_.SetOnClick(nullptr);
    if (index >= -1 && index < bar_.GetTabs().Count())
        bar_.SetTabIndex(index);
    bar_.SetOnClick(onClick);
}

void TKindTabBar::Layout()
{
    if (menus_.Count() > 0)
        bar_.SetTabWidth(bar_.width() / menus_.Count());
}

void TKindTabBar::SetBackgrounds(const QImage& selected, const QImage& unselected)
{
    selectedBackground_ = selected;
    unselectedBackground_ = unselected;
    bar_.update();
}

void TKindTabBar::MeasureTab(int index, int& tabWidth) const
{
    if (index == KindTabBarWideTab)
        tabWidth = KindTabBarWideTabWidth;
}

QRect TKindTabBar::ButtonRect(const QRect& tabRect)
{
    // QRect::right() is the last pixel inside, hence the + 1: a tab over pixels 0 to 79 gets its
    // button over 70 to 79.
    return QRect(tabRect.right() + 1 - ButtonWidth, tabRect.top(), ButtonWidth, tabRect.height());
}

void TKindTabBar::DrawTab(QPainter& painter, const QRect& rect, int index, bool selected) const
{
    const QImage& background = selected ? selectedBackground_ : unselectedBackground_;
    if (background.isNull())
        painter.fillRect(rect, ZorControl::colorOf(selected ? bar_.GetSelectedColor() : bar_.GetUnselectedColor()));
    else
        painter.drawImage(rect, background);
    const QColor text = ZorControl::colorOf((selected ? bar_.GetFontSel() : bar_.GetFontNoSel()).color);
    QRect textRect = rect;
    // The range test must come first, as it guards the Popup call.
    if (index >= 0 && index < menus_.Count() && !menus_.Popup(index).actions().isEmpty()) {
        const QRect button = ButtonRect(rect);
        // For the width of 10, half is 3 and low is int(1.73) = 1. With y growing downwards, the
        // corners (-3, 1), (3, 1) and (0, -2) make a triangle that points up.
        const int half = (button.width() - 4) / 2;
        const int low = int(half / 1.732);
        const QPoint centre = button.center();
        painter.setPen(text);
        painter.setBrush(text);
        painter.drawPolygon(QPolygon({centre + QPoint(-half, low), centre + QPoint(half, low), centre + QPoint(0, -2)}));
        textRect.setRight(button.left() - 1);
    }
    painter.setPen(text);
    painter.setFont((selected ? bar_.GetFontSel() : bar_.GetFontNoSel()).font);
    // A caption wider than its tab ends in an ellipsis, a gap clear of the buttons beside it.
    const QString caption = painter.fontMetrics().elidedText(bar_.GetTabs().Get(index), Qt::ElideRight,
                                                             std::max(0, textRect.width() - 2 * CaptionGap));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, caption);
}

void TKindTabBar::MouseDown(int x)
{
    const int width = bar_.GetTabWidth();
    if (width <= 0)
        return;
    const int index = PressedTab(x);
    SetTabIndex(index);
    bar_.update();
    if (index < 0 || index >= menus_.Count())
        return;
    const QPoint anchor =
        bar_.mapToGlobal(QPoint(index * width + (index > KindTabBarWideTab ? 8 : 0), 0));
    QMenu& popup = menus_.Popup(index);
    // The user's own boards are filled in at each press, before the menu is tested for emptiness
    // and measured for its height.
    if (menus_.RootTag(index) == UserModuleKindTag)
        menus_.CreateCustomPM(popup);
    // An empty menu leads to OpenItem only for a kind other than the current one. popup() does not
    // wait for a choice, so the scroll reset below runs while the menu is still open.
    if (!popup.actions().isEmpty() || index == host_.CurrentKindIndex())
        popup.popup(QPoint(anchor.x(), anchor.y() - popup.sizeHint().height()));
    else
        host_.OpenItem(*popup.menuAction());
    host_.ResetHorizontalScroll();
}

}  // namespace SectorQuotes
