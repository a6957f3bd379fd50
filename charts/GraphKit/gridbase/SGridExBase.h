#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Fonts.h"
#include "classlib/gui/StringGrid.h"

#include <cstdint>
#include <vector>

namespace GraphKit {

using ZorControl::TColor;

// The colours a host hands to the list grids, copied whole.
struct TSubGridThemeColor {
    TColor Color = 0;  // background
    TColor TitleBk = 0;
    TColor PriceUp = 0;
    TColor PriceDown = 0;
    TColor PriceSame = 0;
    TColor HighLight = 0;
    TColor Title = 0;    // title text
    TColor Caption = 0;  // column names
    TColor FrameColor = 0;
};

// One cancelled order as the level-2 lower grid shows it.
struct TUIBillDrawn {
    QString Name;                 // short name of the security
    std::int32_t Time = 0;        // HHMMSS of the cancellation
    std::int32_t OrderTime = 0;   // HHMMSS at which the order was entered
    float Price = 0;
    float Volume = 0;             // hands
    std::int32_t Direction = 0;   // 1 buy, 2 sell
    float RefPrice = 0;           // the previous close that colours Price
};
using TUIBillDrawnDynArray = std::vector<TUIBillDrawn>;

// The string grid that the list grids and panels draw entirely themselves: no
// border, no lines, no scroll bars of its own (they place skinned ones over
// it), no default drawing. It keeps the caption font its canvas paints with.
class GRAPHKIT_EXPORT TSGridExBase : public classlib::TStringGrid {
public:
    static constexpr int MiniCaptionSize = 9;
    static constexpr int NormalCaptionSize = 11;

    explicit TSGridExBase(QWidget* parent = nullptr);

    // The caption font on a canvas: "宋体" in size points and color, no style,
    // with a clear brush.
    static void SetCanvasCaptionFont(QPainter& canvas, int size, TColor color);
    static void SetNormalCaptionFont(QPainter& canvas, int size, TColor color);
    static void SetCanvasMiniCaptionFont(QPainter& canvas, TColor color);

    // The same on the grid's own canvas: kept for every paint from now on.
    void SetCaptionFont(int size, TColor color);
    void SetMiniCaptionFont(TColor color);
    void SetNormalCaptionFont(TColor color);
    const ZorControl::TFont& CanvasFont() const { return canvasFont_; }

    ZorControl::TNotifyEvent OnVisibleChanged;

protected:
    void Paint(QPainter& painter) override;
    bool event(QEvent* event) override;
    // The grid takes every press, release and move: they never reach its
    // parent, and an owner's handler run after them may free the grid.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    virtual void DoVisibleChanged();

private:
    static void applyFont(QPainter& canvas, const ZorControl::TFont& font);

    ZorControl::TFont canvasFont_;
};

}  // namespace GraphKit
