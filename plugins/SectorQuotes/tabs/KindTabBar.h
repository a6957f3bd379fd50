#pragma once

// The kind-tab bar at the bottom of the quote form: one tab per kind of the
// kind menus, of equal width, each with a small upward button when its kind
// has a menu; a press on a tab pops its board menu up, its bottom on the
// bar's top edge, or, for a kind without boards, opens the kind itself.

#include <QImage>

class QAction;
class QPainter;
class QRect;

namespace ZorControl {
class TKvtTabSet;
}

namespace SectorQuotes {

class TKindMenus;

class TKindTabBarHost {
public:
    virtual ~TKindTabBarHost() = default;
    // The kind tab that holds the current board (FTabIndex).
    virtual int CurrentKindIndex() = 0;
    virtual void OpenItem(QAction& item) = 0;
    virtual void ResetHorizontalScroll() = 0;
};

class TKindTabBar {
public:
    static constexpr int ButtonWidth = 10;

    // All three must outlive the bar; the bar's drawing, measuring and mouse
    // presses become this object's.
    TKindTabBar(ZorControl::TKvtTabSet& bar, TKindMenus& menus, TKindTabBarHost& host);

    // Rebuilds the kinds and, when that succeeds, the tabs; the A+H groups
    // only with the function switch "支持a+h" on.
    bool CreateBottomTabControl();
    bool CreateBottomTabControl(bool withAPlusH);
    // Selects a tab without firing the bar's click event.
    void SetTabIndex(int index);
    // The tabs share the bar's client width (pnl_BottomResize).
    void Layout();
    void SetBackgrounds(const QImage& selected, const QImage& unselected);

    void MeasureTab(int index, int& tabWidth) const;
    void DrawTab(QPainter& painter, const QRect& rect, int index, bool selected) const;
    // A press at x in the bar.
    void MouseDown(int x);
    // The tab a press at x selects: (x - 24) div the tab width.
    int PressedTab(int x) const;
    // The rectangle of a tab's menu button, within the tab's rect.
    static QRect ButtonRect(const QRect& tabRect);

private:
    ZorControl::TKvtTabSet& bar_;
    TKindMenus& menus_;
    TKindTabBarHost& host_;
    QImage selectedBackground_;
    QImage unselectedBackground_;
};

}  // namespace SectorQuotes
