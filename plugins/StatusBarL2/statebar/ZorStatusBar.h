#pragma once

#include "StatusBarL2/statebar/MarqueeStrip.h"
#include "StatusBarL2/statebar/SlotPainter.h"
#include "StatusBarL2/statebar/StatusBarGeometry.h"
#include "StatusBarL2/statebar/StatusBarValues.h"

#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

// The painted strip of the status bar: three index slots, the marquee of
// information titles whose items can be clicked, and an icon at its right
// end. It knows nothing of quotes or files: the status-bar window feeds it
// values, the marquee text and the rotation list, and handles its events.
//
// Everything is drawn into a back buffer first: each slot into a picture of
// its own, the marquee from its text drawn once (TMarqueeStrip). A marquee
// tick redraws and repaints the marquee rectangle only, a slot update its
// slot only.
namespace StatusBarL2 {

class TZorStatusBar : public QWidget {
public:
    using TStatBarNotifyEvent = std::function<void(TZorStatusBar& sender, TStatBarArea area)>;
    using TOnDrawStatusEvent = std::function<void()>;

    explicit TZorStatusBar(QWidget* parent = nullptr);
    ~TZorStatusBar() override;

    // The first, second and third slot (kinds 1, 0 and 2).
    void SetTextSH(const TZorStatusBarValues& values);
    void SetTextSZ(const TZorStatusBarValues& values);
    void SetText300(const TZorStatusBarValues& values);
    const TZorStatusBarValues& SlotValues(int slot) const { return slots_[slot]; }

    // Redraw everything, or one slot, and repaint at once.
    void Refresh();
    void RefreshSH() { RefreshSlot(0); }
    void RefreshSZ() { RefreshSlot(1); }
    void Refresh300() { RefreshSlot(2); }

    // The marquee text, its items split at "@#$"; scrolling restarts at the right edge.
    void SetRightText(const QString& text);
    const QString& RightText() const { return rightText_; }
    const QStringList& MarqueeItemList() const { return items_; }
    // The marquee timer's interval is 100 - speed milliseconds, at least 1.
    void SetScrollSpeed(int speed);
    int ScrollSpeed() const { return scrollSpeed_; }
    int MarqueeInterval() const { return marqueeTimer_.interval(); }
    bool MarqueeRunning() const { return marqueeTimer_.isActive(); }
    // Starts (true) or stops (false) the marquee.
    void SetMouseLeaveScrolling(bool scrolling);
    // One step of the marquee: a pixel to the left, and its rectangle repainted.
    void MarqueeTick();
    int MarqueePosition() const { return position_; }
    // The item (from 1) of the last left click on the marquee.
    int ClickedItem() const { return clickedItem_; }

    void SetRowID(int row) { rowId_ = row; }
    int RowID() const { return rowId_; }
    void SetMaxRowID(int row) { maxRowId_ = row; }
    int MaxRowID() const { return maxRowId_; }
    // The code number the third slot shows.
    void SetCurrCodeNum(int code) { currCodeNum_ = code; }
    int CurrCodeNum() const { return currCodeNum_; }
    // The codes the third slot turns through.
    void SetRotationList(const QStringList& codes) { rotation_ = codes; }
    const QStringList& RotationList() const { return rotation_; }
    int GetNextCodeNum(int code) const;
    // Turns the third slot to the next code: a moment later the current code
    // moves on and OnDrawStatusEvent asks for it to be drawn.
    void StartRotation();
    bool Scrolling() const { return scrolling_; }

    void SetAlignment(TAlignment alignment);
    TAlignment Alignment() const { return alignment_; }
    TStatusBarLayout Layout() const { return LayoutOf(alignment_, width()); }

    // The index area's background, the marquee's background and the right icon.
    void SetBackground(const QImage& picture);
    void SetBackground2(const QImage& picture);
    void SetRightTitle(const QImage& picture);
    int IconWidth() const { return icon_.width(); }

    // Reads the theme's colours and fonts.
    void GetColor();

    TStatBarArea MouseRectType(QPoint point) const;

    void SetOnClick(TStatBarNotifyEvent handler) { onClick_ = std::move(handler); }
    void SetOnRightClick(TStatBarNotifyEvent handler) { onRightClick_ = std::move(handler); }
    void SetOnDrawStatusEvent(TOnDrawStatusEvent handler) { onDrawStatus_ = std::move(handler); }
    void SetOnMouseLeave(std::function<void()> handler) { onMouseLeave_ = std::move(handler); }

    // The slot's rectangle and the marquee's in the strip.
    QRect SlotRect(int slot) const;
    QRect MarqueeRect() const;
    // The back buffer as last drawn.
    const QImage& BackBuffer() const { return buffer_; }

    static constexpr int StripHeight = 23;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetSlot(int slot, const TZorStatusBarValues& values);
    void RefreshSlot(int slot);
    void RotationTick();
    void LeftClick(QPoint point, TStatBarArea area);
    void RedrawMarquee();

    // The work pictures follow the size, the backgrounds and the theme.
    void RebuildPictures();
    void MeasureMarquee();
    void PaintSlotPicture(int slot);
    void DrawAll();
    void DrawSlotPart(QPainter& canvas, int slot);
    void DrawMarquee(QPainter& canvas);

    std::array<TZorStatusBarValues, 3> slots_;
    std::array<QImage, 3> slotPictures_;
    QString rightText_;
    QStringList items_;
    std::vector<int> itemWidths_;
    TMarqueeStrip strip_;
    int position_ = 0;
    int clickedItem_ = 0;
    int scrollSpeed_ = 75;

    int rowId_ = 0;
    int maxRowId_ = 0;
    int currCodeNum_ = 0;
    QStringList rotation_;
    bool scrolling_ = false;

    TAlignment alignment_ = ZorControl::taLeftJustify;
    TStatusBarLayout layout_;
    TStatusBarLook look_;
    QImage background_;
    QImage background2_;
    QImage icon_;
    QImage indexBackground_;    // the background across the index area
    QImage marqueeBackground_;  // the marquee background across the marquee
    QImage buffer_;

    QTimer marqueeTimer_;
    QTimer timerLeft_;
    TStatBarNotifyEvent onClick_;
    TStatBarNotifyEvent onRightClick_;
    TOnDrawStatusEvent onDrawStatus_;
    std::function<void()> onMouseLeave_;
};

}  // namespace StatusBarL2
