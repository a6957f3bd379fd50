#pragma once

#include "GraphKit_export.h"

#include "GraphKit/gridbase/ScrollBarXModel.h"
#include "GraphKit/gridbase/ScrollBarXPictures.h"
#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"

#include <QTimer>
#include <QWidget>

namespace GraphKit {

// A scroll bar painted from a style bitmap of 14 tiles, so that it follows the
// colour theme. The grids place it over their own client area and map their
// top row to Position. Holding an arrow or the track repeats a step every
// ScrollInterval milliseconds; the thumb can be dragged.
class GRAPHKIT_EXPORT TZorScrollBarX : public QWidget {
public:
    static constexpr int DefaultScrollInterval = 20;
    static constexpr int DefaultLength = 150;

    explicit TZorScrollBarX(QWidget* parent = nullptr);

    TScrollBarKind GetKind() const { return model_.GetKind(); }
    void SetKind(TScrollBarKind kind);
    int GetMin() const { return model_.GetMin(); }
    void SetMin(int value);
    int GetMax() const { return model_.GetMax(); }
    void SetMax(int value);
    int GetPosition() const { return model_.GetPosition(); }
    // Clamped to Min .. Max (or dropped outside it, by the model's rule); a new
    // position repaints the thumb and tracks and runs ScrollerChanged.
    void SetPosition(int value);
    int GetSmallChange() const { return model_.GetSmallChange(); }
    void SetSmallChange(int value) { model_.SetSmallChange(value); }
    int GetLargeChange() const { return model_.GetLargeChange(); }
    void SetLargeChange(int value) { model_.SetLargeChange(value); }
    int GetScrollInterval() const { return repeat_.interval(); }
    // Takes 1 to 9999 only.
    void SetScrollInterval(int value);
    const QImage& GetStyleBitmap() const { return pictures_.Style(); }
    // The owner repaints after a new style.
    void SetStyleBitmap(const QImage& bitmap);
    ZorControl::TColor GetTrackColor() const { return trackColor_; }
    // The track's colour while the track picture is empty.
    void SetTrackColor(ZorControl::TColor color) { trackColor_ = color; }

    const TScrollBarXModel& Model() const { return model_; }
    // Clamp (the grids) or drop (StatusBarL2's TZorScrollBar) positions outside Min .. Max.
    void SetOutOfRange(TOutOfRangePosition rule) { model_.SetOutOfRange(rule); }
    bool Repeating() const { return repeat_.isActive(); }

    ZorControl::TNotifyEvent OnChange;
    ZorControl::TNotifyEvent OnMouseIn;
    ZorControl::TNotifyEvent OnMouseOut;
    ZorControl::TMouseEvent OnMouseDown;
    ZorControl::TMouseMoveEvent OnMouseMove;
    ZorControl::TMouseEvent OnMouseUp;

protected:
    // One tick of the repeat timer.
    void DoScrollTimer();
    // After a position change: fires OnChange. StatusBarL2's TZorScrollBar
    // scrolls its master control first.
    virtual void ScrollerChanged();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void recalculateAreas();
    void paintArea(QPainter& painter, TZorScrollbarArea area);
    void repaintAreas(const std::vector<TZorScrollbarArea>& areas);
    void applyPointer(const TScrollBarXModel::TPointerResult& result);
    void moveOver(QPoint point, Qt::MouseButtons buttons);
    void repeatStep();

    TScrollBarXModel model_;
    TScrollBarXPictures pictures_;
    ZorControl::TColor trackColor_ = ZorControl::clBlack;
    QTimer repeat_;
    QPoint lastPoint_;
    Qt::MouseButtons lastButtons_;
};

}  // namespace GraphKit
