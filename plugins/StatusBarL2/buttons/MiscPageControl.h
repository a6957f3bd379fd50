#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>

class QTabWidget;

namespace StatusBarL2 {

using ZorControl::TColor;

enum class TTabPosition { tpTop, tpBottom, tpLeft, tpRight };

// Asked before a click changes the tab: false in allowChange keeps the current one.
using TTabClickEvent = std::function<void(QObject* sender, int index, bool& allowChange)>;

// The tab panel of the information settings: a panel that takes over the page
// control (QTabWidget) placed on it as its first child, hides the page
// control's own tabs and paints a row of picture tabs above it, along the top
// edge (the only tab position laid out). The captions are the pages' captions,
// taken on the first layout that finds the first page's tab still shown, or
// those given with SetTabs.
class TPanel : public QWidget {
public:
    explicit TPanel(QWidget* parent = nullptr);

    int GetActiveIndex() const { return activeIndex_; }
    // Not checked against the captions.
    void SetActiveIndex(int index);
    // The frame colour becomes the picture's pixel at (3, height - 1).
    void SetActivePage(const QImage& picture);
    // These store without repainting.
    void SetInactivePage(const QImage& picture) { inactivePage_ = picture; }
    void SetBackground(const QImage& picture) { background_ = picture; }
    void SetColor(TColor value) { color_ = value; }
    TColor GetColor() const { return color_; }
    void SetFrameColor(TColor value) { frameColor_ = value; }
    TColor GetFrameColor() const { return frameColor_; }
    void SetDrawClientBack(bool value) { drawClientBack_ = value; }
    void SetTabPosition(TTabPosition value) { tabPosition_ = value; }

    int GetTabWidth() const { return tabWidth_; }
    void SetTabWidth(int value);
    int GetTabHeight() const { return tabHeight_; }
    void SetTabHeight(int value);
    const QStringList& GetTabs() const { return tabs_; }
    void SetTabs(const QStringList& captions);
    void SetOnTabClick(TTabClickEvent handler) { onTabClick_ = std::move(handler); }

    // Lays the strip and the page control out again and repaints.
    void RedrawTab();
    // The band the tabs are painted in.
    QRect StripRect() const { return stripRect_; }

    // Written directly by the callers.
    TColor ActiveFontColor = ZorControl::clWindow;
    TColor InactiveFontColor = ZorControl::clWindowText;
    TColor TabStripColor = 0xCCCCFF;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CheckLayout();
    // The first child when it is a page control.
    QTabWidget* PageControl() const;
    int StripBottom() const { return stripRect_.y() + stripRect_.height(); }
    void PaintStrip(QPainter& canvas) const;
    void PaintTab(QPainter& canvas, int index) const;

    QRect stripRect_;
    QImage activePage_;
    QImage inactivePage_;
    TTabClickEvent onTabClick_;
    QStringList tabs_;
    int activeIndex_ = 0;
    QImage background_;
    TColor frameColor_ = 0xA4A0A0;
    TTabPosition tabPosition_ = TTabPosition::tpTop;
    TColor color_ = ZorControl::clWhite;
    bool drawClientBack_ = false;
    int tabWidth_ = 60;
    int tabHeight_ = 23;
};

}  // namespace StatusBarL2
