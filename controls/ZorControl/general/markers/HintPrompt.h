#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/events/PointerAwayHide.h"
#include "ZorControl/general/paint/Colors.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace ZorControl {

// Sender, the marker's kind, its date, where it was pointed at; for the chart controls.
using THintActiveEvent = std::function<void(QObject* sender, QString sMine, QDateTime aDate, int x, int y)>;

enum THintColorType { hctColor, hctTitleFont, hctTitleColor, hctFont, hctSelectColor, hctSelectFont, hctLineColor };

// The rectangle of one row of the hint list.
class ZORCONTROL_EXPORT TPanCellHint {
public:
    enum TBoundKind { bkLeft, bkTop, bkWidth, bkHeight };

    const QRect& GetBoundsRect() const { return rect_; }
    // Reports the resize when the rectangle changes.
    void SetBoundsRect(const QRect& value);
    int GetBound(int kind) const;
    // Left and top move the rectangle without notice; a changed width or
    // height reports the resize. Another kind is ignored.
    void SetBound(int kind, int value);
    void SetOnResize(TNotifyEvent handler) { onResize_ = std::move(handler); }

private:
    QRect rect_;
    TNotifyEvent onResize_;
};

// A pop-up list of 22-pixel rows over a chart: a title row and one row per
// related item ("code=text"). A click on a row reports its code; the list
// hides itself once the mouse has left it, looked at every second.
class ZORCONTROL_EXPORT TPricePanHint : public QWidget {
public:
    static constexpr int CheckMs = TPointerAwayHide::CheckMs;

    explicit TPricePanHint(QWidget* parent = nullptr);
    ~TPricePanHint() override;

    // Written by the caller: the title row's text and the time the list was built for.
    QString title;
    double time = 0;

    void Init();
    void SetWidth(int width);
    int GetCellCount() const { return int(cells_.size()); }
    void SetCellCount(int count);
    int GetRow() const { return row_; }
    void SetRow(int row);
    TColor GetThemeColor(THintColorType type) const { return colors_[type]; }
    void SetThemeColor(THintColorType type, TColor color) { colors_[type] = color; }
    QString GetCells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    QRect GetCellRect(int row) const;
    void SetCellRect(int row, const QRect& rect);
    // Throws EAssertionFailed for a row outside 0 .. count - 1.
    TPanCellHint& GetPanCells(int row) const;
    // The first row whose rectangle holds the point, else -1.
    int MouseToCell(int x, int y) const;
    void ClearCells();
    void SetRelaList(const QStringList& list) { relaList_ = list; }
    const QStringList& GetRelaList() const { return relaList_; }
    bool GetAvailable() const { return !relaList_.isEmpty(); }
    void SetOnClickRow(TOnClickRowEvent handler) { onClickRow_ = std::move(handler); }
    void SetOnGetCodeCNum(TGetVarStrProc handler) { onGetCodeCNum_ = std::move(handler); }
    bool GetIsHCode() const { return isHCode_; }
    void SetIsHCode(bool value) { isHCode_ = value; }
    int GetDefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int value) { defaultRowHeight_ = value; }
    // Shows the list and starts watching the mouse.
    void ShowX();
    bool IsWatching() const { return awayHide_.IsActive(); }

    void Paint(QPainter& canvas);

protected:
    // One look at the mouse: hides the list once the cursor is outside it.
    void CheckMouse() { awayHide_.Check(); }

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool validRow(int row) const { return row >= 0 && row < int(cells_.size()); }

    std::array<TColor, 7> colors_{};
    QStringList rows_;
    std::vector<std::unique_ptr<TPanCellHint>> cells_;
    QStringList relaList_;
    bool isHCode_ = false;
    TOnClickRowEvent onClickRow_;
    TGetVarStrProc onGetCodeCNum_;
    int row_ = -1;
    int defaultRowHeight_ = 0;
    TPointerAwayHide awayHide_{*this};
};

}  // namespace ZorControl
