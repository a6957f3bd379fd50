#pragma once

#include "GraphKit_export.h"

#include "GraphKit/intraday/GraphMinuteBase.h"

#include <cstdint>
#include <span>
#include <vector>

namespace GraphKit {

// The interactive intraday graph of an index: the owner forwards its paint,
// mouse and key events; the graph moves the crosshair, shows a hover box with
// the cursor minute's values that the mouse can drag, and draws an index's
// leading-line bars in single-day mode. It holds the chart data module while
// it lives, as every graph does, and never frees it under another holder.
class GRAPHKIT_EXPORT TGraphMinute : public TGraphMinuteBase {
public:
    TGraphMinute(QPainter* canvas, std::int32_t codeNum);

    // Fits the bounds into LayoutRect and puts the hover box at the top left.
    void ChangeLayout() override;
    bool GetDragFlyData() override { return DragFly; }
    void MoveLeft(Qt::KeyboardModifiers shift, int step) override;
    void MoveRight(Qt::KeyboardModifiers shift, int step) override;
    void EndKey() override;
    void HomeKey() override;
    // Sends F5 to the focused widget.
    void ReturnDownKey() override;
    void MouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    // The press of a double click, which Qt reports apart from MouseDown.
    void MouseDoubleDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) override { DragFly = false; }
    void DragFlyDataCancel() override;

    // The owner's outer rectangle; the bounds follow it.
    void SetLayoutRect(const QRect& rect);
    const QRect& GetLayoutRect() const { return LayoutRect; }
    // The rectangle whose plotting width is the nearest multiple of the day count.
    void CalcRect(const QRect& in, QRect& out) const;

    void DrawFlyData(QObject* sender);
    void DrawLingXian(QObject* sender);
    void DrawMoveCursor(QObject*) {}

    int GetForeiExchDrawNum();
    void SetDrawPos(int delta, int count);

    bool IsInFlyDataArea(int x, int y) const { return FlyRect.contains(x, y); }
    bool IsInTabArea(int x, int y);
    bool MouseInTimeCoorArea(int x, int y) const;
    bool IsInMultStockInfoArea(int x, int y, std::int32_t& code) const;
    // The value of the first info mine under the point.
    bool IsInMine(int x, int y, int& value) const;
    // CursorX from CursorPos.
    void SetCursorX();

    int ForeiExchDrawNum = 0;
    int DrawPosStart = 0;
    int DrawPosEnd = 0;
    int DrawPosCount = 0;
    int MineIdx = -1;
    int LastMouseX = 0;
    int LastMouseY = 0;
    bool DragFly = false;
    int GrabX = -1;
    int GrabY = 0;
    QRect LayoutRect;

private:
    void Press(int x, int y, bool doubleClick);
    // An overlay's caption was clicked: its intraday page is asked for.
    static void OpenOverlay(std::int32_t code);
    void DragFlyTo(int x, int y);
    void ShowPointer(int x, int y);
    void FollowMines(int x, int y);
    int CursorCount() const;
    void DrawFlyCaptions(const QRect& box, bool severalDays);
    void DrawFlyValues(const QRect& box, int day, int minute, bool severalDays);
};

// The leading line of an index per minute up to `last`: the 3-minute average's
// minute-to-minute moves, scaled by 50 for a Shenzhen index and 100 for
// another, averaged over up to three minutes and shifted by the opening gap;
// 0 where the average did not move.
GRAPHKIT_EXPORT std::vector<float> LeadingLine(std::span<const float> prices, int last, float open,
                                               float prevClose, std::int32_t indexCode);

}  // namespace GraphKit
