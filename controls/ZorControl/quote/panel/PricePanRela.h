#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/ehcommon/detail/ControlEhCommon.h"
#include "ZorControl/general/events/PointerAwayHide.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/PanCell.h"
#include "ZorControl/quote/panel/RelaColors.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

namespace ZorControl {

// The popup list of the codes related to the panel's code: a caption row
// "关联品种", then one row per code ("name=value": column 0 and column 1).
// A click on a row hands its code to the owner and hides the list; the list
// hides itself once the mouse has been away from it for a second.
class ZORCONTROL_EXPORT TPricePanRela : public QWidget {
public:
    static constexpr int RowHeight = 22;
    static constexpr int HideCheckInterval = TPointerAwayHide::CheckMs;

    explicit TPricePanRela(QWidget* parent = nullptr);
    ~TPricePanRela() override;

    // Size 152 x 108, two rows.
    void Init();
    int GetCellCount() const { return cells_.Count(); }
    // A different count rebuilds the rows: the caption and count - 1 empty ones.
    void SetCellCount(int count);
    // Row index: with append its name part followed by text, else text followed by the old entry.
    void SetCells(bool append, int index, const QString& text);
    // Column 0 or 1 of a row (row 0: the caption); "" for anything else.
    QString GetCells(int column, int row) const;
    const QStringList& GetItems() const { return items_; }

    void SetRelaList(const QStringList& list) { relaList_ = list; }
    const QStringList& GetRelaList() const { return relaList_; }
    // At least one related code.
    bool GetAvailable() const { return !relaList_.isEmpty(); }

    int GetRow() const { return row_; }
    void SetRow(int row);
    TColor GetThemeColor(TRelaColorType kind) const;
    void SetThemeColor(TRelaColorType kind, TColor color);
    int GetDefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int value) { defaultRowHeight_ = value; }
    bool GetIsHCode() const { return isHCode_; }
    void SetIsHCode(bool value) { isHCode_ = value; }
    void SetOnClickRow(TOnClickRowEvent handler) { onClickRow_ = std::move(handler); }
    // Turns a row's column-0 text into the text shown.
    void SetOnGetCodeCNum(TGetVarStrProc handler) { onGetCodeCNum_ = std::move(handler); }

    // Index outside the rows: an empty rectangle, nothing stored.
    QRect GetCellRect(int index) const;
    void SetCellRect(int index, const QRect& rect);
    // Index outside the rows throws EAssertionFailed.
    TPanCell& GetPanCells(int index);
    // The row holding the point, else -1.
    int MouseToCell(int x, int y) const;
    void ClearCells();

    // Shows the list and starts watching the mouse: once a second, a list the
    // mouse is not over hides.
    void ShowX();
    bool IsHideTimerActive() const { return awayHide_.IsActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void drawCell(QPainter& painter, int row) const;
    QString shownName(int row) const;

    std::array<TColor, RelaColorCount> themeColors_{};
    QStringList items_;
    TPanCells cells_;
    QStringList relaList_;
    bool isHCode_ = false;
    int row_ = -1;
    int defaultRowHeight_ = 0;
    TOnClickRowEvent onClickRow_;
    TGetVarStrProc onGetCodeCNum_;
    TPointerAwayHide awayHide_{*this};
};

}  // namespace ZorControl
