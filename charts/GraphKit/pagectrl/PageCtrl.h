#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/tabs/KvtTabSet.h"
#include "ZorControl/general/tabs/TabStrip.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace GraphKit {

using ZorControl::TTabPosition;
// Asked before a click makes another tab active; may refuse.
using TTabClickEvent = ZorControl::TTabChangeEvent;

// A panel with a row of picture tabs along its top and its first child laid
// out as the page below them. Each tab is drawn from the active or the inactive
// picture (magenta is transparent) with its caption centred on it.
class GRAPHKIT_EXPORT TPanel : public QWidget {
public:
    explicit TPanel(QWidget* parent = nullptr);

    const QStringList& GetTabs() const { return tabs_; }
    void SetTabs(const QStringList& value);
    const QImage& GetActivePage() const { return activePage_; }
    // Also takes FrameColor from the picture's pixel at (3, height - 1).
    void SetActivePage(const QImage& value);
    const QImage& GetInactivePage() const { return inactivePage_; }
    void SetInactivePage(const QImage& value) { inactivePage_ = value; }
    const QImage& GetBackground() const { return background_; }
    void SetBackground(const QImage& value) { background_ = value; }

    int GetActiveIndex() const { return activeIndex_; }
    // OnTabClick may refuse the change.
    void SetActiveIndex(int value);
    TTabPosition GetTabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition value) { tabPosition_ = value; }
    bool GetDrawClientBack() const { return drawClientBack_; }
    void SetDrawClientBack(bool value) { drawClientBack_ = value; }
    ZorControl::TColor GetColor() const { return pageColor_; }
    void SetColor(ZorControl::TColor value) { pageColor_ = value; }
    ZorControl::TColor GetFrameColor() const { return frameColor_; }
    void SetFrameColor(ZorControl::TColor value) { frameColor_ = value; }
    const TTabClickEvent& GetOnTabClick() const { return onTabClick_; }
    void SetOnTabClick(TTabClickEvent handler) { onTabClick_ = std::move(handler); }

    const QRect& TabBand() const { return band_; }
    // Places the band (along the top only) and the first child below it.
    void CheckLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Asks OnTabClick and takes the index when allowed; answers whether it did
    // (false too when the handler freed the panel).
    bool changeActive(int index);
    void paintBackground(QPainter& canvas);
    void paintTabs(QPainter& canvas);
    void releaseAt(QPoint point);

    QRect band_;
    QImage activePage_{100, 28, QImage::Format_RGB32};
    QImage inactivePage_{100, 28, QImage::Format_RGB32};
    TTabClickEvent onTabClick_;
    QStringList tabs_;
    int activeIndex_ = 0;
    QImage background_;
    TTabPosition tabPosition_ = TTabPosition::tpTop;
    bool drawClientBack_ = false;
    ZorControl::TColor pageColor_ = ZorControl::clWhite;
    ZorControl::TColor frameColor_ = 0xA4A0A0;  // the desktop's medium grey
};

}  // namespace GraphKit
