#pragma once

#include "L2MainMenu/rows/CaptionButtons.h"

#include "ZorControl/general/tabs/KvtTabSet.h"

#include <QPointer>

#include <functional>
#include <vector>

class QAction;

namespace L2MainMenu {

class ICaptionWindow;

// A tab of a menu row: its caption, the menu item it stands for (none for a
// custom button) and whether it is shown.
struct TMenuTab {
    QString caption;
    QAction* item = nullptr;
    bool shown = true;
};

// A tab row of the main menu. Each tab carries its menu item. With its
// caption buttons switched on the row is also the main window's caption: it
// keeps the window's buttons, and a press right of its last tab moves the
// window, or with a double click maximises or restores it.
class TMenuTabSet : public ZorControl::TKvtTabSet {
public:
    explicit TMenuTabSet(ICaptionWindow& window, QWidget* parent = nullptr);

    // Replaces the tabs in one step; nothing is selected afterwards.
    void SetMenuTabs(const std::vector<TMenuTab>& tabs);
    // Shows exactly the tabs marked, in one step; nothing is selected afterwards.
    void ShowTabs(const std::vector<bool>& shown);
    // The menu item of the tab at a list index; null for none or a deleted one.
    QAction* ItemAt(int index) const;

    void SetCaptionButtonsOn(bool on) { captionButtonsOn_ = on; }
    TCaptionButtons& CaptionButtons() { return captionButtons_; }
    // The right edge of the last tab laid out; the start margin when there is none.
    int LastTabRight() const;

    // Draws a picture as the row draws its tab pictures.
    void DrawPicture(QPainter& canvas, const QRect& rect, const QImage& picture);
    void SetOnResize(std::function<void()> handler) { onResize_ = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void pressCaption(const QMouseEvent& event);
    void hoverCaptionButton(TCaptionButton* button);
    void releaseCaptionButton(TCaptionButton& button);

    ICaptionWindow& window_;
    std::vector<QPointer<QAction>> items_;
    bool captionButtonsOn_ = false;
    TCaptionButtons captionButtons_;
    std::function<void()> onResize_;
};

}  // namespace L2MainMenu
