#pragma once

#include "GraphKit_export.h"

#include "GraphKit/gridbase/SGridExBase.h"
#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/events/PointerAwayHide.h"
#include "ZorControl/quote/panel/RelaColors.h"

#include <QStringList>

#include <array>

namespace GraphKit {

// The colour slots of ZorControl's related-codes pop-up, which this grid shares.
using TRelaColorType2 = ZorControl::TRelaColorType;
using enum ZorControl::TRelaColorType;
using ZorControl::TOnClickRowEvent;

// A small pop-up list titled "关联品种" of the securities related to a price
// panel's: row 0 is the title, then one row per security, its code number in
// column 0 (shown as its display code) and a text of the owner's in column 1.
// The row under the pointer is selected; a click hides the list and reports
// the row's code. The list also hides on Esc, and once the pointer has left it.
// ZorControl's TPricePanRela is the quote panel's list of the same kind.
class GRAPHKIT_EXPORT TStringgridRela : public TSGridExBase {
public:
    static constexpr int ClientWidth = 152;
    static constexpr int ClientHeight = 108;
    static constexpr int RowHeight = 22;
    static constexpr int CodeColWidth = 52;
    static constexpr int InitialRowCount = 5;

    explicit TStringgridRela(QWidget* parent = nullptr);

    // The size, rows, columns and title; the owner fills the other cells.
    void Init();

    // The related codes the owner hands in, copied.
    void SetRelaList(const QStringList& list) { relaList_ = list; }
    const QStringList& GetRelaList() const { return relaList_; }
    bool GetAvailable() const { return !relaList_.isEmpty(); }
    // Column 0 holds Hong Kong code numbers: a click reports the six-digit local code.
    bool GetIsHCode() const { return isHCode_; }
    void SetIsHCode(bool value) { isHCode_ = value; }
    void SetOnClickRow(TOnClickRowEvent handler) { onClickRow_ = std::move(handler); }
    // All 0 until set; a slot outside the seven reads 0 and takes nothing.
    TColor GetThemeColor(TRelaColorType2 type) const;
    void SetThemeColor(TRelaColorType2 type, TColor color);

    // Shows the list and watches the pointer, once a second.
    void ShowX();
    bool IsWatchingPointer() const { return awayHide_.IsActive(); }

protected:
    // One look at the pointer, as a tick of the watch takes it.
    void CheckPointer() { awayHide_.Check(); }

    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isDataRow(int row) const { return row > 0 && row < GetRowCount(); }
    int rowAt(QPoint point) const;
    void selectRow(int row);
    QString shownText(int col, int row) const;
    QString clickedCode(int row) const;
    void paintCell(int col, int row, const QRect& rect, classlib::TGridDrawState state);
    void paintLines(const QRect& rect, int col, int row);

    std::array<TColor, ZorControl::RelaColorCount> colors_{};
    TOnClickRowEvent onClickRow_;
    bool isHCode_ = false;
    QStringList relaList_;
    ZorControl::TPointerAwayHide awayHide_{*this};
};

}  // namespace GraphKit
